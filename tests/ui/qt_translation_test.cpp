// Qt's own texts in the window's language: the translation Qt ships for each built-in
// language is found, and the real message box and file dialog show their buttons and
// labels in the language chosen in the window, changing with it.

#include "message_box_answers.h"
#include "modal_script.h"
#include "window_test_support.h"

#include "services/translator.h"
#include "ui/desktop_file_dialogs.h"
#include "ui/qt_translation.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>

#include <algorithm>

#include <ostream>

namespace {

struct QtFileCase {
    const char* language;  // one of our language codes
    const char* file;  // the file Qt's texts come from; empty: Qt's English
};

void PrintTo(const QtFileCase& c, std::ostream* os)
{
    *os << c.language;
}

class QtTranslationFiles : public testing::TestWithParam<QtFileCase> {};

TEST_P(QtTranslationFiles, EachLanguageFindsQtsTranslation)
{
    TQtTranslation translation;
    EXPECT_EQ(translation.follow(QString::fromLatin1(GetParam().language)), *GetParam().file != '\0');
    EXPECT_EQ(QFileInfo(translation.fileName()).fileName(), QString::fromLatin1(GetParam().file));
}

INSTANTIATE_TEST_SUITE_P(BuiltInLanguages, QtTranslationFiles,
                         testing::Values(QtFileCase{"de", "qtbase_de.qm"}, QtFileCase{"en", "qtbase_en.qm"},
                                         QtFileCase{"en-ca", "qtbase_en.qm"},  // Canada's English is English
                                         QtFileCase{"es", "qtbase_es.qm"}, QtFileCase{"fr", "qtbase_fr.qm"},
                                         QtFileCase{"it", "qtbase_it.qm"}, QtFileCase{"pl", "qtbase_pl.qm"},
                                         QtFileCase{"pt", "qtbase_pt_BR.qm"},  // the Portuguese Qt ships
                                         QtFileCase{"ru", "qtbase_ru.qm"}, QtFileCase{"uk", "qtbase_uk.qm"},
                                         QtFileCase{"default", ""},  // no language: Qt's English
                                         QtFileCase{"tlh", ""}),  // a language Qt has no texts of
                         [](const testing::TestParamInfo<QtFileCase>& info) {
                             std::string name = info.param.language;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// The texts of the real dialogs while the window shows.
class QtTextsInTheWindow : public testing::Test, protected uitest::ProcessState {
protected:
    QtTextsInTheWindow() : ProcessState(uitest::usSettings()) { m_window = std::make_unique<TfmMain>(); }
    ~QtTextsInTheWindow() override { m_window.reset(); }

    static QStringList questionButtons() { return uitest::yesNoAnswers(QStringLiteral("?")); }

    // The labels and buttons of the open dialog, as it shows them.
    static QStringList openDialogTexts()
    {
        QStringList texts;
        updatetest::ModalScript script;
        script.then([&texts](QWidget* dialog) {
            for (const QLabel* label : dialog->findChildren<QLabel*>()) {
                if (label->isVisible())
                    texts << label->text();
            }
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            for (const QAbstractButton* button : buttons->buttons())
                texts << button->text();
            static_cast<QDialog*>(dialog)->reject();
        });
        platform::OpenFilesRequest request;
        request.title = QStringLiteral("Open");
        desktopFileDialogs().openFiles(request);
        EXPECT_TRUE(script.finished());
        return texts;
    }

    std::unique_ptr<TfmMain> m_window;
};

// After a language was chosen the Open dialog still said "Look in", "File name", "Open"
// and "Cancel", and message boxes "Yes" and "No".
TEST_F(QtTextsInTheWindow, StandardDialogsFollowTheChosenLanguage)
{
    m_window->show();
    Translator().SetLanguage(QStringLiteral("de"));
    EXPECT_EQ(questionButtons(), (QStringList{QStringLiteral("&Ja"), QStringLiteral("&Nein")}));
    const QStringList german = openDialogTexts();
    for (const char* text : {"Suchen in:", "Datei&name:", "&Öffnen", "Abbrechen"})
        EXPECT_TRUE(german.contains(QString::fromUtf8(text))) << text << " in " << german.join(u'|').toStdString();

    Translator().SetLanguage(QStringLiteral("ru"));
    EXPECT_EQ(questionButtons(), (QStringList{QStringLiteral("&Да"), QStringLiteral("&Нет")}));
    // A language without texts of ours leaves the window's texts, and Qt's, as they were.
    Translator().SetLanguage(QStringLiteral("tlh"));
    EXPECT_EQ(questionButtons(), (QStringList{QStringLiteral("&Да"), QStringLiteral("&Нет")}));
    Translator().SetLanguage(QStringLiteral("en"));
    EXPECT_EQ(questionButtons(), (QStringList{QStringLiteral("&Yes"), QStringLiteral("&No")}));
    const QStringList english = openDialogTexts();
    for (const char* text : {"Look in:", "File &name:", "&Open", "Cancel"})
        EXPECT_TRUE(english.contains(QString::fromUtf8(text))) << text << " in " << english.join(u'|').toStdString();
}

TEST_F(QtTextsInTheWindow, AWindowStartedInItsStoredLanguageShowsQtsTextsInIt)
{
    m_window.reset();
    Translator().SetLanguage(QStringLiteral("pl"));
    m_window = std::make_unique<TfmMain>();
    EXPECT_EQ(questionButtons(), (QStringList{QStringLiteral("&Tak"), QStringLiteral("&Nie")}));
    // Gone with the window: Qt's English again.
    m_window.reset();
    EXPECT_EQ(questionButtons(), (QStringList{QStringLiteral("&Yes"), QStringLiteral("&No")}));
}

}  // namespace
