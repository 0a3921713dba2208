/*
 * Tests the self-translation editor and the translation grid behind it. The grid pairs each line
 * of a target language file with the base text that has the same key, and saving writes the edited
 * lines back with their layout unchanged. The fixture fixes the executable path, user locale,
 * prompter and file dialogs for each test, and puts a temporary user folder on the translation
 * search path for the editor to save into. Modal runs are driven by whenShown, which must be
 * called before ShowSelfTranslate or AddEditTranslation. Prompter answers and save-dialog paths
 * are queued before the call that uses them, and the recorded questions and requests are checked
 * afterwards.
 */
#include "support/qstring_printer.h"
#include "ui/self_translate_dialog.h"

#include "fakes/fake_file_dialogs.h"
#include "fakes/fake_prompter.h"
#include "platform/process_state.h"
#include "platform/special_folders.h"
#include "platform/user_locale.h"
#include "services/storage.h"
#include "services/translator.h"
#include "support/file_size_limit.h"
#include "support/unprivileged_user.h"
#include "support/whole_files.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using testenv::readAll;
using testenv::writeAll;

// Rows of the grid as "original|translation".
QStringList gridRows(QTableWidget* grid)
{
    // Every row needs an item in both columns, because QTableWidget::item returns null for a cell
    // that has none.
    QStringList rows;
    for (int i = 0; i < grid->rowCount(); ++i)
        rows.append(grid->item(i, 0)->text() + QLatin1Char('|') + grid->item(i, 1)->text());
    return rows;
}

int rowOf(QTableWidget* grid, const QString& translation)
{
    // Returns the first row whose translation column matches, or -1 when no row does, so callers
    // assert the result before they use it.
    for (int i = 0; i < grid->rowCount(); ++i)
        if (grid->item(i, 1)->text() == translation)
            return i;
    return -1;
}

// Translator, language folders, locales and settings fixed per test; a user folder on top
// of the search path that the editor saves into.
class SelfTranslateTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Both temporary folders are checked before any path is built from them.
        ASSERT_TRUE(m_exeDir.isValid() && m_userDir.isValid());
        // Translator() and AppStorage() are shared by the whole process, so process state is reset
        // before each test.
        platform::resetProcessState();
        // Settings go to a file in this test's user folder, which keeps a stored language from
        // reaching another test.
        AppStorage().AssignFile(m_userDir.filePath(QStringLiteral("Brenmoor.ini")));
    }

    void start(const char* localeName)
    {
        // These are the locales the editor can offer. The tests rely on en-ca being offered as a
        // base and on de-at not being offered, since it has no translation.
        const QList<QLocale> system = {QLocale(QStringLiteral("de_DE")), QLocale(QStringLiteral("de_AT")),
                                       QLocale(QStringLiteral("en_US")), QLocale(QStringLiteral("en_CA")),
                                       QLocale(QStringLiteral("fr_FR"))};
        // start runs after SetUp, so the locale is held through a pointer and lasts until the
        // fixture is destroyed.
        m_locale = std::make_unique<platform::ScopedUserLocale>(QLocale(QString::fromLatin1(localeName)), system);
        SetTranslatorAppName(QStringLiteral("Brenmoor"));
        // userFolder ends in a slash, the form the search path is given in here.
        AddTranslationPath(userFolder());
    }
    // A German user without a German translation, who picked English from the menu.
    void startGermanReadingEnglish()
    {
        // Under this locale there is no German translation, so the editor is expected to propose
        // creating de-de.
        start("de_DE");
        // English is the menu choice here, and the editor offers it as the base text.
        Translator().SetLanguage(QStringLiteral("en"));
    }
    // The trailing slash lets callers append a file name directly, as in userFolder() +
    // "de-de.lng".
    QString userFolder() const { return m_userDir.path() + QLatin1Char('/'); }

    // Runs the action on the modal window of type T once it shows.
    template <typename T>
    static void whenShown(std::function<void(T*)> action)
    {
        // A zero timer fires only once the event loop runs, which is inside the dialog's modal
        // exec, so the dialog is the active modal widget by then.
        QTimer::singleShot(0, [action = std::move(action)] {
            auto* window = qobject_cast<T*>(QApplication::activeModalWidget());
            // An ASSERT inside the lambda returns only from the lambda, not from the test, and the
            // modal call still has to finish.
            ASSERT_NE(window, nullptr);
            action(window);
            // A failed expectation must not leave the test waiting on an open window.
            QTimer::singleShot(5000, window, [window] {
                if (window->isVisible())
                    static_cast<QDialog*>(window)->reject();
            });
        });
    }
    // T defaults to QWidget for checks such as isVisible. findChild searches by object name and
    // gives null when nothing matches.
    template <typename T = QWidget>
    static T* child(QWidget* parent, const char* name)
    {
        return parent->findChild<T*>(QString::fromLatin1(name));
    }

    // These are the English lines the grid is expected to show, one row for each line.
    static QStringList englishLines()
    {
        QStringList lines;
        Translator().GetLanguageFile(QStringLiteral("en"), lines);
        return lines;
    }

    // This folder is declared before m_exe, and members are initialised in declaration order, so
    // the path it gives m_exe is ready in time.
    QTemporaryDir m_exeDir;
    QTemporaryDir m_userDir;
    platform::ScopedExecutablePath m_exe{m_exeDir.filePath(QStringLiteral("brenmoor"))};
    // start chooses the locale after construction, so it lives behind a pointer.
    std::unique_ptr<platform::ScopedUserLocale> m_locale;
    // The prompter is declared before the scope that installs it. Members are destroyed in reverse
    // order, so it is uninstalled before it goes away.
    fakes::FakePrompter m_prompter;
    platform::ScopedPrompter m_scopedPrompter{m_prompter};
    // The same order applies here as for the prompter and its scope.
    fakes::FakeFileDialogs m_dialogs;
    platform::ScopedFileDialogs m_scopedDialogs{m_dialogs};
};

TEST(TranslationGrid, EntryRowsShowTheBaseTextAndKeepTheirLayoutWhenSaved)
{
    TTranslationGrid grid;
    // Load takes the target lines first and the base lines second.
    grid.Load({"[TfmMain]", "10003 = Parcourir", "", "10004=Convertir", "99 = only here"},
              {"[TfmMain]", "10003 = Browse", "10004 = Convert", "10004 = Later duplicate"});
    // There is one row for each target line, the empty one included, and the duplicate key in the
    // base adds no row.
    ASSERT_EQ(grid.Rows().size(), 5);
    EXPECT_FALSE(grid.Rows()[0].entry);
    EXPECT_EQ(grid.Rows()[0].original, QStringLiteral("[TfmMain]"));
    EXPECT_EQ(grid.Rows()[1].original, QStringLiteral("Browse"));
    EXPECT_EQ(grid.Rows()[1].text, QStringLiteral("Parcourir"));
    EXPECT_EQ(grid.Rows()[3].original, QStringLiteral("Convert"));  // the first line of the key
    // Key 99 has no line in the base, so its original is the target's own text.
    EXPECT_EQ(grid.Rows()[4].original, QStringLiteral("only here"));
    grid.SetText(1, QStringLiteral("Feuilleter"));
    grid.SetText(3, QStringLiteral("Convertir!"));
    grid.SetText(2, QStringLiteral("ignored"));  // empty lines are not editable
    // Lines keeps each line's own spacing around "=", as "10004=Convertir!" shows, and replaces
    // only the value.
    EXPECT_EQ(grid.Lines(), (QStringList{"[TfmMain]", "10003 = Feuilleter", "", "10004=Convertir!", "99 = only here"}));
}

TEST(TranslationGrid, SavedFileIsUtf8WithByteOrderMarkAndCrLf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.lng"));
    // Each line, the last included, is followed by CRLF, and the byte order mark comes first.
    ASSERT_TRUE(SaveLanguageFile(path, {QStringLiteral("[TfmMain]"), QString(), QStringLiteral("1 = Grüße")}));
    // The string is split after \x9F so that the e is not read as another hex digit.
    EXPECT_EQ(readAll(path), QByteArray("\xEF\xBB\xBF[TfmMain]\r\n\r\n1 = Gr\xC3\xBC\xC3\x9F" "e\r\n"));
    // When the parent folder is missing the save returns false, and the folder is not created.
    EXPECT_FALSE(SaveLanguageFile(dir.filePath(QStringLiteral("missing/x.lng")), {QStringLiteral("a")}));
}

// The file was emptied before the new text was written, so a write that failed half-way
// lost the user's translation.
TEST(TranslationGrid, FailedWriteKeepsTheOldLanguageFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("de.lng"));
    const QByteArray old = "\xEF\xBB\xBF[TfmMain]\r\n10003 = Durchsuchen\r\n";
    writeAll(path, old);
    // 200 such lines come to well over the 64-byte limit, so the write must fail part-way.
    const QStringList lines(200, QStringLiteral("10003 = Feuilleter"));
    bool saved = true;
    {
        // The limit holds only inside this block, so the old file is read back without it.
        const testenv::ScopedFileSizeLimit limit(64);
        saved = SaveLanguageFile(path, lines);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(QString::fromUtf8(readAll(path)), QString::fromUtf8(old));
    // The folder holds only the original file after the failed save, with no partly written file
    // left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("de.lng")}) << "no stray file";
}

TEST_F(SelfTranslateTest, GermanUserCreatesGermanFromEnglishAndSaves)
{
    startGermanReadingEnglish();
    const QStringList english = englishLines();
    ASSERT_FALSE(english.isEmpty());
    // This answers the question asked after the save, which is checked at the end of the test.
    m_prompter.queueAnswer(platform::kIdNo);  // do not send
    whenShown<TfmSelfTranslate>([&](TfmSelfTranslate* editor) {
        EXPECT_TRUE(child<QRadioButton>(editor, "rbCreateNewTranslation")->isChecked());
        EXPECT_TRUE(child(editor, "cbLanguageLocale")->isVisible());
        EXPECT_TRUE(child(editor, "laBasedOn")->isVisible());
        EXPECT_EQ(editor->SelectedLanguage(), QStringLiteral("de-de"));
        auto* existing = child<QComboBox>(editor, "cbExistingLanguageLocale");
        EXPECT_EQ(existing->currentData().toString(), QStringLiteral("en"));
        // en-ca has a translation, so it is offered as a base text.
        EXPECT_GE(existing->findData(QStringLiteral("en-ca")), 0);
        for (int i = 0; i < existing->count(); ++i)  // only languages with a translation
            EXPECT_TRUE(Translator().IsTranslationAvailable(existing->itemData(i).toString()));
        // de-at has no translation, so it cannot be chosen as the base.
        EXPECT_LT(existing->findData(QStringLiteral("de-at")), 0);
        auto* grid = child<QTableWidget>(editor, "listTranslation");
        ASSERT_EQ(grid->rowCount(), english.size());
        const int row = rowOf(grid, QStringLiteral("Browse"));
        ASSERT_GE(row, 0);
        EXPECT_EQ(grid->item(row, 0)->text(), QStringLiteral("Browse"));
        grid->item(row, 1)->setText(QStringLiteral("Durchsuchen"));
        // Editing a cell in the translation column marks the editor as changed.
        EXPECT_TRUE(editor->Dirty());
        child<QPushButton>(editor, "btSave")->click();
    });
    // This runs the editor modally and returns the language of the saved file.
    const QString result = TfmSelfTranslate::ShowSelfTranslate(
        QStringLiteral("en"), QStringLiteral("Brenmoor"), QStringLiteral("1.0"), QStringLiteral("https://h.example/"));
    EXPECT_EQ(result, QStringLiteral("de-de"));
    const QByteArray saved = readAll(userFolder() + QStringLiteral("de-de.lng"));
    // The expected file is the English file with the value of one key replaced. trimmed allows for
    // spaces around the line.
    QStringList expected = english;
    for (QString& line : expected)
        if (line.trimmed() == QStringLiteral("10003 = Browse"))
            line.replace(QStringLiteral("Browse"), QStringLiteral("Durchsuchen"));
    // The lines are joined with CRLF and end with one more CRLF, after the byte order mark.
    EXPECT_EQ(saved, "\xEF\xBB\xBF" + expected.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
    ASSERT_EQ(m_prompter.questions().size(), 1);
    // The flags of the one question asked after saving are compared as a raw value.
    EXPECT_EQ(m_prompter.questions()[0].flags, 36u);
}

TEST_F(SelfTranslateTest, CanadianUserEditsTheBuiltInTranslation)
{
    // en_CA has its own translation, so the editor opens on editing it and hides the
    // target-language and base choices.
    start("en_CA");
    ASSERT_EQ(Translator().Language(), QStringLiteral("en-ca"));
    QStringList canadian;
    Translator().GetLanguageFile(QStringLiteral("en-ca"), canadian);
    m_prompter.queueAnswer(platform::kIdNo);
    whenShown<TfmSelfTranslate>([&](TfmSelfTranslate* editor) {
        EXPECT_TRUE(child<QRadioButton>(editor, "rbEditExistingTranslation")->isChecked());
        EXPECT_FALSE(child(editor, "cbLanguageLocale")->isVisible());
        EXPECT_FALSE(child(editor, "laBasedOn")->isVisible());
        EXPECT_EQ(editor->SelectedLanguage(), QStringLiteral("en-ca"));
        EXPECT_EQ(child<QTableWidget>(editor, "listTranslation")->rowCount(), canadian.size());
        EXPECT_EQ(child<QPushButton>(editor, "btSave")->text(), QStringLiteral("Save"));
        // The label text comes from the loaded language file and not from the form.
        EXPECT_EQ(child<QLabel>(editor, "laStep3")->text(), QStringLiteral("Translation"));  // from the file
        child<QPushButton>(editor, "btSave")->click();
    });
    EXPECT_EQ(TfmSelfTranslate::ShowSelfTranslate(QStringLiteral("en-ca"), QStringLiteral("Brenmoor"),
                                                  QStringLiteral("1.0"), QStringLiteral("https://h.example/")),
              QStringLiteral("en-ca"));
    // Saving without an edit writes the Canadian lines back in the same order.
    EXPECT_EQ(readAll(userFolder() + QStringLiteral("en-ca.lng")),
              "\xEF\xBB\xBF" + canadian.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
}

TEST_F(SelfTranslateTest, ExistingTargetShowsItsLinesBesideTheBaseTexts)
{
    startGermanReadingEnglish();
    // A French file exists only in the user folder. Its key 77 has no English line.
    writeAll(userFolder() + QStringLiteral("fr.lng"), "\xEF\xBB\xBF[TfmMain]\r\n10003 = Parcourir\r\n\r\n77 = seul\r\n");
    TfmSelfTranslate editor;
    auto* target = child<QComboBox>(&editor, "cbLanguageLocale");
    target->setCurrentIndex(target->findData(QStringLiteral("fr")));
    auto* grid = child<QTableWidget>(&editor, "listTranslation");
    // The section header has an empty translation and the empty line gives "|". Key 77 shows its
    // own text as the original.
    EXPECT_EQ(gridRows(grid), (QStringList{"[TfmMain]|", "Browse|Parcourir", "|", "seul|seul"}));
    // Header rows and the base-text column are read-only, so only translations can be edited.
    EXPECT_FALSE(grid->item(0, 1)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(grid->item(1, 0)->flags() & Qt::ItemIsEditable);

    // After an edit, another choice does not reload; "Load" does and drops the edit.
    grid->item(1, 1)->setText(QStringLiteral("Feuilleter"));
    // Changing the target after an edit leaves the grid as it is.
    target->setCurrentIndex(target->findData(QStringLiteral("de-de")));
    EXPECT_EQ(grid->item(1, 1)->text(), QStringLiteral("Feuilleter"));
    child<QPushButton>(&editor, "btLoad")->click();
    // Load rebuilds the grid, which then has as many rows as the English file has lines.
    EXPECT_EQ(grid->rowCount(), englishLines().size());
}

TEST_F(SelfTranslateTest, LanguageListIsSortedAlphabeticallyNotByCharacterCode)
{
    // "Österreich" belongs among the O's, not after "Schweiz" where its character code
    // would put it.
    platform::ScopedUserLocale locale(QLocale(QStringLiteral("de_DE")),
                                      {QLocale(QStringLiteral("de_CH")), QLocale(QStringLiteral("de_AT")),
                                       QLocale(QStringLiteral("de_DE"))});
    SetTranslatorAppName(QStringLiteral("Brenmoor"));
    AddTranslationPath(userFolder());
    TfmSelfTranslate editor;
    auto* languages = child<QComboBox>(&editor, "cbLanguageLocale");
    QStringList codes;
    for (int i = 0; i < languages->count(); ++i)
        codes.append(languages->itemData(i).toString());
    // The bare language comes first, then the user's own country, then the other countries by name
    // in locale-aware order.
    EXPECT_EQ(codes, (QStringList{"de", "de-de", "de-at", "de-ch"}));
    EXPECT_EQ(editor.SelectedLanguage(), QStringLiteral("de-de"));
}

TEST_F(SelfTranslateTest, WriteFailureOffersTheSaveDialog)
{
    startGermanReadingEnglish();
    // A folder with the file's name makes the write to the usual place fail.
    ASSERT_TRUE(QDir().mkpath(userFolder() + QStringLiteral("de-de.lng")));  // a folder in the way
    QTemporaryDir elsewhere;
    const QString chosen = elsewhere.filePath(QStringLiteral("mine.lng"));
    // The first answer acknowledges the error. The second declines the question that follows the
    // save at the chosen path.
    m_prompter.queueAnswer(platform::kIdOk);
    m_prompter.queueAnswer(platform::kIdNo);
    // This is the path the save dialog returns once the editor opens it.
    m_dialogs.queueSave(chosen);
    TfmSelfTranslate editor;
    editor.btSaveClick();
    ASSERT_EQ(m_dialogs.saveRequests().size(), 1);
    const platform::SaveFileRequest& request = m_dialogs.saveRequests()[0];
    EXPECT_EQ(request.title, QStringLiteral("Save the language file"));
    // initialFolder has no trailing slash, so one is added before comparing.
    EXPECT_EQ(request.initialFolder + QLatin1Char('/'), userFolder());
    EXPECT_EQ(request.fileName, QStringLiteral("de-de.lng"));
    EXPECT_TRUE(request.overwritePrompt);
    ASSERT_GE(m_prompter.questions().size(), 1);
    EXPECT_EQ(m_prompter.questions()[0].text,
              QStringLiteral("Could not save the language file. Please select another location\n(%1: not a regular "
                             "file but a folder)")
                  .arg(userFolder() + QStringLiteral("de-de.lng")));
    // The flags of the error message are compared as a raw value.
    EXPECT_EQ(m_prompter.questions()[0].flags, 16u);
    // The file at the chosen path begins with the byte order mark, which shows the save there went
    // through.
    EXPECT_TRUE(readAll(chosen).startsWith("\xEF\xBB\xBF"));
    // Saving at another place still counts as a save, so the editor is accepted.
    EXPECT_EQ(editor.result(), QDialog::Accepted);
}

// A language file the user may not change: the editor says so and offers another place;
// cancelling that leaves the file as it was.
TEST_F(SelfTranslateTest, ReadOnlyLanguageFileIsReportedAndKeptAsItWas)
{
    // This folder holds a file that the save below will not be allowed to change.
    testenv::UnprivilegedFolder folder;
    ASSERT_TRUE(folder.isValid());
    startGermanReadingEnglish();
    // The folder is added after start, and the editor saves its file here.
    AddTranslationPath(folder.path() + QLatin1Char('/'));  // where the editor saves
    const QString target = folder.filePath(QStringLiteral("de-de.lng"));
    const QByteArray old = "\xEF\xBB\xBF[TfmMain]\r\n10003 = Durchsuchen\r\n";
    writeAll(target, old);
    // Only read permissions remain on the existing file.
    ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    // OK acknowledges the error. No save path is queued, and the test expects the offered dialog
    // to end without a save.
    m_prompter.queueAnswer(platform::kIdOk);
    TfmSelfTranslate editor;
    ASSERT_GT(child<QTableWidget>(&editor, "listTranslation")->rowCount(), 0);
    {
        // Only the save in this block runs as the unprivileged user.
        const testenv::ScopedUnprivilegedUser nobody;
        editor.btSaveClick();
    }
    ASSERT_EQ(m_prompter.questions().size(), 1);
    EXPECT_EQ(m_prompter.questions()[0].text,
              QStringLiteral(
                  "Could not save the language file. Please select another location\n(%1: Permission denied)")
                  .arg(target));
    ASSERT_EQ(m_dialogs.saveRequests().size(), 1);
    EXPECT_EQ(m_dialogs.saveRequests()[0].fileName, QStringLiteral("de-de.lng"));
    EXPECT_EQ(QString::fromUtf8(readAll(target)), QString::fromUtf8(old));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("de-de.lng")}) << "no stray file";
    // Nothing was saved, so the editor is not accepted.
    EXPECT_NE(editor.result(), QDialog::Accepted);
}

TEST_F(SelfTranslateTest, EmptyGridKeepsOfferingTheSaveDialogUntilCancelled)
{
    startGermanReadingEnglish();
    // No file exists for "xx", so the grid is left empty.
    Translator().SetLanguage(QStringLiteral("xx"));  // nothing to load
    TfmSelfTranslate editor;
    ASSERT_EQ(child<QTableWidget>(&editor, "listTranslation")->rowCount(), 0);
    QTemporaryDir elsewhere;
    const QString chosen = elsewhere.filePath(QStringLiteral("empty.lng"));
    // Two paths are queued, and the third request finds none.
    m_dialogs.queueSave(chosen);
    m_dialogs.queueSave(chosen);  // then cancelled
    editor.btSaveClick();
    // Three requests show that an empty grid is not written and that the dialog is offered again
    // until it returns nothing.
    EXPECT_EQ(m_dialogs.saveRequests().size(), 3);
    EXPECT_FALSE(QFile::exists(chosen));
    // No question comes up, neither about the error nor about sending the file.
    EXPECT_TRUE(m_prompter.questions().isEmpty());
    EXPECT_NE(editor.result(), QDialog::Accepted);
}

TEST_F(SelfTranslateTest, LanguageSavedInEditorIsStoredLikeALanguageMenuChoice)
{
    startGermanReadingEnglish();
    m_prompter.queueAnswer(platform::kIdNo);
    // A save without edits still counts, and the queued No answers the question that follows it.
    whenShown<TfmSelfTranslate>([](TfmSelfTranslate* editor) { editor->btSaveClick(); });
    // AddEditTranslation runs the editor modally and switches to the language it saved, as the
    // next two checks show.
    AddEditTranslation();
    EXPECT_EQ(Translator().Language(), QStringLiteral("de-de"));
    EXPECT_EQ(AppStorage().ReadString(QStringLiteral("language"), QString()), QStringLiteral("de-de"));

    // Closing without a save keeps the language and stores nothing new.
    AppStorage().DeleteValue(QStringLiteral("language"));
    whenShown<TfmSelfTranslate>([](TfmSelfTranslate* editor) { editor->reject(); });
    AddEditTranslation();
    EXPECT_EQ(Translator().Language(), QStringLiteral("de-de"));
    EXPECT_FALSE(AppStorage().ValueStored(QStringLiteral("language")));
}

// Under the C locale no language is preselected in either mode; a user who picked only
// the base language and pressed Save got a file named ".lng" and an offer to send it.
TEST_F(SelfTranslateTest, SaveWithoutALanguageOnlyAsksForOne)
{
    // The C locale has no translation, so no language is preselected.
    start("C");
    ASSERT_FALSE(Translator().IsTranslationAvailable(Translator().Language()));
    TfmSelfTranslate editor;
    auto* base = child<QComboBox>(&editor, "cbExistingLanguageLocale");
    // With only the base chosen, the target language is still empty.
    base->setCurrentIndex(base->findData(QStringLiteral("en")));
    ASSERT_GT(child<QTableWidget>(&editor, "listTranslation")->rowCount(), 0);
    ASSERT_TRUE(editor.SelectedLanguage().isEmpty());
    editor.btSaveClick();
    // A save without a language is refused, and the editor stays open and is not accepted.
    EXPECT_NE(editor.result(), QDialog::Accepted);

    child<QRadioButton>(&editor, "rbEditExistingTranslation")->click();
    // An index of -1 clears the base choice, which in edit mode leaves no language.
    base->setCurrentIndex(-1);
    ASSERT_TRUE(editor.SelectedLanguage().isEmpty());
    editor.btSaveClick();
    EXPECT_NE(editor.result(), QDialog::Accepted);

    // There are exactly two questions, so no question followed a refused save.
    ASSERT_EQ(m_prompter.questions().size(), 2);
    for (const auto& question : m_prompter.questions())
        EXPECT_EQ(question.text, QStringLiteral("Choose a language first."));
    // Hidden is included so that a file named ".lng" would also be found.
    EXPECT_TRUE(QDir(userFolder()).entryList({QStringLiteral("*.lng")}, QDir::Files | QDir::Hidden).isEmpty());

    // Once a language is chosen, Save writes its file.
    child<QRadioButton>(&editor, "rbCreateNewTranslation")->click();
    base->setCurrentIndex(base->findData(QStringLiteral("en")));
    auto* language = child<QComboBox>(&editor, "cbLanguageLocale");
    // Choosing a target is enough. The base is chosen again above after the mode switch.
    language->setCurrentIndex(language->findData(QStringLiteral("fr-fr")));
    m_prompter.queueAnswer(platform::kIdNo);
    editor.btSaveClick();
    // The file is named after the chosen code, and the editor is accepted.
    EXPECT_TRUE(QFile::exists(userFolder() + QStringLiteral("fr-fr.lng")));
    EXPECT_EQ(editor.result(), QDialog::Accepted);
}

}  // namespace
