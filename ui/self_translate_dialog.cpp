/*
 * Lets the user create or edit a translation of the program's captions and send it for inclusion.
 * The dialog fills two language lists from the system locales. It then loads the target language's
 * lines, or the base language's when the target has none, into a TTranslationGrid that pairs each
 * line with the base text of its key. Edits in the table's second column go into the grid and mark
 * the dialog dirty, after which list changes no longer reload it. Save writes the grid's lines,
 * asking for other file names until a write succeeds or the user cancels, then offers to upload
 * the file.
 */
#include "ui/self_translate_dialog.h"

#include "platform/http_client.h"
#include "platform/process_state.h"
#include "platform/prompter.h"
#include "platform/user_locale.h"
#include "platform/whole_file.h"
#include "services/app_helpers.h"
#include "services/http_client.h"
#include "services/language_file.h"
#include "services/my_app.h"
#include "services/storage.h"
#include "services/translator.h"
#include "ui/desktop_file_dialogs.h"
#include "ui/file_problem_text.h"
#include "ui/language_texts.h"
#include "ui/settings_writes.h"

#include <QCollator>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Messages, replaced by the keys 32011 to 32014 of the editor's section.
const QString kBuiltInCannotSave = QStringLiteral("Could not save the language file. Please select another location");
// The g copies start as the built-in texts. Translate overwrites them for every later message box,
// including those of the static SendLanguageFile, and they stay replaced until
// resetMessagesForTests runs.
const QString kBuiltInReceived = QStringLiteral("Received response:");
const QString kBuiltInUnableToSend = QStringLiteral("Unable to send the file.\nPlease send it by e-mail to ") + kSupportEmail;
const QString kBuiltInAskToSend =
    QStringLiteral("Would you like to send the language file to us to be included on the official release?");
QString gCannotSave = kBuiltInCannotSave;
QString gReceived = kBuiltInReceived;
QString gUnableToSend = kBuiltInUnableToSend;
QString gAskToSend = kBuiltInAskToSend;
const QString kSaveDialogTitle = QStringLiteral("Save the language file");
// Save and Send without a language would name the file ".lng" (or nothing at all).
const QString kChooseLanguage = QStringLiteral("Choose a language first.");
const QString kProjectName = QStringLiteral("Brenmoor");
// 30000 ms, half a minute, for the upload's reply.
constexpr int kUploadReadTimeoutMs = 30000;

// Everything before the first "=", trimmed, so "10003 = Browse" gives "10003". The callers shown
// pass only lines that contain "=".
QString keyOf(const QString& line)
{
    return line.left(line.indexOf(QLatin1Char('='))).trimmed();
}

// Everything after the first "=", untrimmed, so the line above gives " Browse".
QString textOf(const QString& line)
{
    return line.mid(line.indexOf(QLatin1Char('=')) + 1);
}

// The text of the first line with that key; none when the base has no such line.
QString baseText(const QStringList& baseLines, const QString& key, bool* found)
{
    // Keys compare without regard to case, and the first match wins. Lines without "=" are
    // skipped.
    for (const QString& line : baseLines) {
        if (line.contains(QLatin1Char('=')) && keyOf(line).compare(key, Qt::CaseInsensitive) == 0) {
            *found = true;
            return textOf(line).trimmed();
        }
    }
    *found = false;
    return QString();
}

// Sorted the way the user reads the captions: letter case aside and accented letters
// beside their plain ones ("Österreich" before "Schweiz").
void sortByCaption(QComboBox* list)
{
    // Each caption travels with its language code, so the item data survives the clear and the
    // re-adding.
    struct Item {
        QString caption;
        QVariant code;
    };
    QList<Item> items;
    items.reserve(list->count());
    for (int i = 0; i < list->count(); ++i)
        items.append({list->itemText(i), list->itemData(i)});
    QCollator collator(platform::userLocale());
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // The stable sort keeps captions that the collator calls equal in the order fillLists added
    // them.
    std::stable_sort(items.begin(), items.end(),
                     [&collator](const Item& a, const Item& b) { return collator.compare(a.caption, b.caption) < 0; });
    list->clear();
    for (const Item& item : items)
        list->addItem(item.caption, item.code);
}

void sortAndSelect(QComboBox* list, const QString& language)
{
    sortByCaption(list);
    // The list is cleared first, so a language missing from it leaves nothing selected.
    // SelectedLanguage then answers empty, and Save refuses to write.
    list->setCurrentIndex(-1);
    for (int i = 0; i < list->count(); ++i) {
        if (list->itemData(i).toString() == language) {
            list->setCurrentIndex(i);
            break;
        }
    }
}

}  // namespace

void TTranslationGrid::Load(const QStringList& lines, const QStringList& baseLines)
{
    m_rows.clear();
    m_rows.reserve(lines.size());
    for (const QString& line : lines) {
        Row row;
        row.line = line;
        // Lines without "=" are kept but cannot be edited, and their whole line shows as the
        // original.
        row.entry = line.contains(QLatin1Char('='));
        if (row.entry) {
            // The key keeps its own spacing, untrimmed, so Lines can rebuild the line as the file
            // wrote it.
            row.key = line.left(line.indexOf(QLatin1Char('=')));
            // The grid shows texts as the window would: cut to the caption limit. An
            // unedited line is saved as it stands.
            row.text = CutCaption(textOf(line).trimmed());
            bool found = false;
            const QString base = baseText(baseLines, keyOf(line), &found);
            // Without a matching base line, the original column shows the line's own text.
            row.original = found ? CutCaption(base) : row.text;
        } else {
            row.original = line;
        }
        m_rows.append(row);
    }
}

void TTranslationGrid::SetText(int row, const QString& text)
{
    // Out-of-range rows and lines without "=" ignore the edit.
    if (row < 0 || row >= m_rows.size() || !m_rows[row].entry)
        return;
    m_rows[row].text = text;
    m_rows[row].edited = true;
}

QStringList TTranslationGrid::Lines() const
{
    QStringList lines;
    lines.reserve(m_rows.size());
    for (const Row& row : m_rows) {
        // Unedited rows come back exactly as loaded, even when the grid showed a cut text.
        if (!row.edited) {
            lines.append(row.line);
            continue;
        }
        // Keep the file's own spacing around "=" ("10003 = Browse").
        const bool blankAfter = textOf(row.line).startsWith(QLatin1Char(' '));
        // "10003 = Browse" edited to "Parcourir" becomes the key "10003 ", then "=", the kept
        // blank and the text: "10003 = Parcourir".
        lines.append(row.key + QLatin1Char('=') + (blankAfter ? QStringLiteral(" ") : QString()) + row.text);
    }
    return lines;
}

bool SaveLanguageFile(const QString& fileName, const QStringList& lines, platform::FileProblem* problem)
{
    // Every line, the last one included, is ended with CR LF and written as UTF-8 after the
    // leading bytes.
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QString& line : lines)
        bytes += line.toUtf8() + "\r\n";
    // A write that fails half-way leaves the user's translation as it was.
    return platform::writeFileAtomically(fileName, bytes, problem);
}

TfmSelfTranslate::TfmSelfTranslate(QWidget* parent) : QDialog(parent)
{
    // The widgets must exist before the lists are filled and the first grid is loaded. Translate
    // runs last so that it finds every widget to retitle, and the destructor's RemoveForm pairs
    // with it.
    buildControls();
    // FormCreate
    fillLists();
    btLoadClick();
    Translator().Translate(this);
}

TfmSelfTranslate::~TfmSelfTranslate()
{
    Translator().RemoveForm(this);
}

void TfmSelfTranslate::buildControls()
{
    setObjectName(QStringLiteral("fmSelfTranslate"));
    setWindowTitle(QStringLiteral("Translate yourself! (Thank you in advance!)"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(640, 480);
    rbCreateNewTranslation = new QRadioButton(QStringLiteral("Create New Translation"), this);
    rbCreateNewTranslation->setObjectName(QStringLiteral("rbCreateNewTranslation"));
    rbCreateNewTranslation->setChecked(true);
    rbEditExistingTranslation = new QRadioButton(QStringLiteral("Edit Existing Translation"), this);
    rbEditExistingTranslation->setObjectName(QStringLiteral("rbEditExistingTranslation"));
    cbLanguageLocale = new QComboBox(this);
    cbLanguageLocale->setObjectName(QStringLiteral("cbLanguageLocale"));
    laBasedOn = new QLabel(QStringLiteral("Based on:"), this);
    laBasedOn->setObjectName(QStringLiteral("laBasedOn"));
    cbExistingLanguageLocale = new QComboBox(this);
    cbExistingLanguageLocale->setObjectName(QStringLiteral("cbExistingLanguageLocale"));
    btLoad = new QPushButton(QStringLiteral("Load"), this);
    btLoad->setObjectName(QStringLiteral("btLoad"));
    laStep3 = new QLabel(QStringLiteral("Translation:"), this);
    laStep3->setObjectName(QStringLiteral("laStep3"));
    listTranslation = new QTableWidget(0, 2, this);
    listTranslation->setObjectName(QStringLiteral("listTranslation"));
    listTranslation->setHorizontalHeaderLabels({QStringLiteral("Original"), QStringLiteral("Translation")});
    listTranslation->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    listTranslation->verticalHeader()->hide();
    btSave = new QPushButton(QStringLiteral("Save"), this);
    btSave->setObjectName(QStringLiteral("btSave"));

    auto* modes = new QHBoxLayout;
    modes->addWidget(rbCreateNewTranslation);
    modes->addWidget(rbEditExistingTranslation);
    modes->addStretch();
    auto* languages = new QHBoxLayout;
    languages->addWidget(cbLanguageLocale, 1);
    languages->addWidget(laBasedOn);
    languages->addWidget(cbExistingLanguageLocale, 1);
    languages->addWidget(btLoad);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(btSave);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(modes);
    layout->addLayout(languages);
    layout->addWidget(laStep3);
    layout->addWidget(listTranslation, 1);
    layout->addLayout(bottom);

    connect(rbCreateNewTranslation, &QRadioButton::clicked, this, [this] { rbCreateNewTranslationClick(); });
    connect(rbEditExistingTranslation, &QRadioButton::clicked, this, [this] { rbEditExistingTranslationClick(); });
    // Both lists reload the grid through the same handler, whichever one the user changes.
    for (QComboBox* list : {cbLanguageLocale, cbExistingLanguageLocale})
        connect(list, &QComboBox::currentIndexChanged, this, [this] { cbExistingLanguageLocaleChange(); });
    connect(btLoad, &QPushButton::clicked, this, [this] { btLoadClick(); });
    connect(btSave, &QPushButton::clicked, this, [this] { btSaveClick(); });
    connect(listTranslation, &QTableWidget::cellChanged, this,
            [this](int row, int column) { listTranslationSetEditText(row, column); });
}

void TfmSelfTranslate::fillLists()
{
    TDunmereTranslator& translator = Translator();
    // The signals are blocked so that adding and sorting items does not reload the grid, and the
    // constructor loads it once afterwards.
    const QSignalBlocker blockExisting(cbExistingLanguageLocale);
    const QSignalBlocker blockNew(cbLanguageLocale);
    for (const QLocale& locale : platform::systemLocales()) {
        // Each locale is offered as a language alone and with its country. findText drops captions
        // already present, and only the base list requires an available translation.
        for (const bool withCountry : {false, true}) {
            const TMyLocaleInfo info = TDunmereTranslator::GetMyLocaleInfo(locale, withCountry);
            if (cbExistingLanguageLocale->findText(info.Caption) < 0 &&
                translator.IsTranslationAvailable(info.CountryLanguage))
                cbExistingLanguageLocale->addItem(info.Caption, info.CountryLanguage);
            if (cbLanguageLocale->findText(info.Caption) < 0)
                cbLanguageLocale->addItem(info.Caption, info.CountryLanguage);
        }
    }
    // The base list starts on the current language, and the new-language list on the default
    // language.
    sortAndSelect(cbExistingLanguageLocale, translator.Language());
    sortAndSelect(cbLanguageLocale, translator.GetDefaultLanguage());
}

QString TfmSelfTranslate::languageOf(const QComboBox* list)
{
    // No selection gives an empty code.
    return list->currentIndex() < 0 ? QString() : list->currentData().toString();
}

QString TfmSelfTranslate::SelectedLanguage() const
{
    // In edit mode the base list is also the target.
    return languageOf(rbEditExistingTranslation->isChecked() ? cbExistingLanguageLocale : cbLanguageLocale);
}

void TfmSelfTranslate::btLoadClick()
{
    TDunmereTranslator& translator = Translator();
    const QString base = languageOf(cbExistingLanguageLocale);
    const QString target = SelectedLanguage();
    QStringList baseLines;
    // The base lines supply the original column, and the target's own file is loaded for editing.
    if (translator.IsTranslationAvailable(base))
        translator.GetLanguageFile(base, baseLines);
    QStringList lines;
    if (translator.IsTranslationAvailable(target))
        translator.GetLanguageFile(target, lines);
    // A target without a translation yet starts from the base language's texts. With neither, the
    // grid and the table stay as they were.
    if (lines.isEmpty() && translator.IsTranslationAvailable(base))
        translator.GetLanguageFile(base, lines);
    if (lines.isEmpty())
        return;
    m_grid.Load(lines, baseLines);
    showGrid();
}

void TfmSelfTranslate::showGrid()
{
    // m_showingGrid tells listTranslationSetEditText that the cellChanged signals raised while
    // filling are not edits.
    m_showingGrid = true;
    const QList<TTranslationGrid::Row>& rows = m_grid.Rows();
    // Setting zero rows first drops every old item before the new ones are made.
    listTranslation->setRowCount(0);
    listTranslation->setRowCount(static_cast<int>(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        auto* original = new QTableWidgetItem(rows[i].original);
        original->setFlags(original->flags() & ~Qt::ItemIsEditable);
        auto* text = new QTableWidgetItem(rows[i].entry ? rows[i].text : QString());
        if (!rows[i].entry)
            text->setFlags(text->flags() & ~Qt::ItemIsEditable);
        listTranslation->setItem(i, 0, original);
        listTranslation->setItem(i, 1, text);
    }
    m_showingGrid = false;
}

void TfmSelfTranslate::listTranslationSetEditText(int row, int column)
{
    if (m_showingGrid || column != 1)
        return;
    // The grid takes the edit as typed, without the caption cut that Load applies.
    m_grid.SetText(row, listTranslation->item(row, column)->text());
    FDirty = true;
}

void TfmSelfTranslate::cbExistingLanguageLocaleChange()
{
    // After the first edit only "Load" replaces the grid, so no edit is lost by a click.
    if (!FDirty)
        btLoadClick();
}

void TfmSelfTranslate::rbCreateNewTranslationClick()
{
    // Create mode shows the new-language list and its "Based on" label. Edit mode hides them,
    // leaving the base list as the only choice.
    laBasedOn->setVisible(true);
    cbLanguageLocale->setVisible(true);
}

void TfmSelfTranslate::rbEditExistingTranslationClick()
{
    laBasedOn->setVisible(false);
    cbLanguageLocale->setVisible(false);
}

bool TfmSelfTranslate::writeTo(const QString& fileName)
{
    // An empty grid returns false without a message.
    if (m_grid.IsEmpty())
        return false;
    platform::FileProblem problem;
    if (SaveLanguageFile(fileName, m_grid.Lines(), &problem))
        return true;
    // The file and the reason tell a full disk from a folder the user may not write.
    MsgBox(gCannotSave + QStringLiteral("\n(%1: %2)").arg(fileName, FileProblemText(problem)),
           platform::kMbOk | platform::kMbIconError);
    return false;
}

QString TfmSelfTranslate::askForFileName(const QString& proposed)
{
    // The dialog opens in the folder of the name that failed, proposes the same file name and asks
    // before overwriting. An empty answer ends the save in btSaveClick.
    platform::SaveFileRequest request;
    request.title = kSaveDialogTitle;
    request.initialFolder = QFileInfo(proposed).path();
    request.fileName = QFileInfo(proposed).fileName();
    request.overwritePrompt = true;
    return activeFileDialogs().saveFile(request);
}

void TfmSelfTranslate::btSaveClick()
{
    if (SelectedLanguage().isEmpty()) {
        MsgBox(kChooseLanguage, platform::kMbOk | platform::kMbIconInformation);
        return;
    }
    // The first try is the translator's write folder with the language code as the name, so "de"
    // gives "de.lng" there. Each failure asks for another name until a write succeeds or the user
    // cancels.
    QString fileName = Translator().GetPathToWrite() + SelectedLanguage() + QStringLiteral(".lng");
    bool written = writeTo(fileName);
    while (!written) {
        fileName = askForFileName(fileName);
        if (fileName.isEmpty())
            return;
        written = writeTo(fileName);
    }
    // The upload is offered only when the written path is a regular file. The dialog closes as
    // accepted whether or not the file is sent.
    if (QFileInfo(fileName).isFile() &&
        MsgBox(gAskToSend, platform::kMbYesNo | platform::kMbIconQuestion) == platform::kIdYes)
        SendLanguageFile(SelectedLanguage(), fileName, AppName, AppVer, UrlHome);
    accept();
}

void TfmSelfTranslate::Translate(quint16 iKey, const QString& value)
{
    switch (iKey) {
    // Keys up to 32010 retitle widgets, while 32011 to 32014 replace the namespace message texts
    // shared by every dialog.
    case 32001: setWindowTitle(value); break;
    case 32002: rbCreateNewTranslation->setText(value); break;
    case 32003: rbEditExistingTranslation->setText(value); break;
    case 32005: laStep3->setText(value); break;
    case 32007: btLoad->setText(value); break;
    case 32008: listTranslation->horizontalHeaderItem(0)->setText(value); break;
    case 32009: listTranslation->horizontalHeaderItem(1)->setText(value); break;
    case 32010: btSave->setText(value); break;
    case 32011: gCannotSave = value; break;
    case 32012: gReceived = value; break;
    case 32013: gUnableToSend = value; break;
    case 32014: gAskToSend = value; break;
    default: break;
    }
}

QString TfmSelfTranslate::ShowSelfTranslate(const QString& aLanguage, const QString& AppInternalName,
                                            const QString& AppVersion, const QString& aUrlHome, QWidget* parent)
{
    // Cancelling returns the language passed in; accepting after a save returns the language that
    // was saved.
    QString result = aLanguage;
    TfmSelfTranslate editor(parent);
    editor.UrlHome = aUrlHome;
    editor.AppName = AppInternalName;
    editor.AppVer = AppVersion;
    if (Translator().Language() == Translator().GetDefaultLanguage()) {
        // When the current language is the default one, the dialog opens in edit mode. setChecked
        // does not emit clicked, so the handler that hides the new-language controls is called
        // directly.
        const QSignalBlocker blocker(editor.rbEditExistingTranslation);
        editor.rbEditExistingTranslation->setChecked(true);
        editor.rbEditExistingTranslationClick();
    }
    if (editor.exec() == QDialog::Accepted)
        result = editor.SelectedLanguage();
    return result;
}

bool TfmSelfTranslate::SendLanguageFile(const QString& aLanguage, const QString& aFileName,
                                        const QString& AppInternalName, const QString& AppVersion,
                                        const QString& aUrlHome)
{
    platform::HttpRequest request;
    // A multipart POST to the home URL's translate script, carrying the program name, version and
    // language fields and the file under "file".
    request.url = aUrlHome + QStringLiteral("lib/translate.php");
    // The window waits for the reply; a server that stops answering must not hold it forever.
    request.readTimeoutMs = kUploadReadTimeoutMs;
    const QList<platform::HttpFormField> fields = {
        {QStringLiteral("type"), AppInternalName},
        {QStringLiteral("version"), AppVersion},
        {QStringLiteral("language"), aLanguage},
    };
    const platform::HttpReply reply =
        httpClient().postMultipart(request, fields, platform::HttpFilePart{QStringLiteral("file"), aFileName});
    // A failed request shows the text with the e-mail alternative. Otherwise the server's reply
    // body is shown, read as UTF-8.
    if (!reply.ok) {
        MsgBox(gUnableToSend, platform::kMbOk | platform::kMbIconInformation);
        return false;
    }
    MsgBox(gReceived + QLatin1Char('\n') + QString::fromUtf8(reply.body),
           platform::kMbOk | platform::kMbIconInformation);
    return true;
}

void TfmSelfTranslate::resetMessagesForTests()
{
    // Puts back the built-in messages that Translate replaced.
    gCannotSave = kBuiltInCannotSave;
    gReceived = kBuiltInReceived;
    gUnableToSend = kBuiltInUnableToSend;
    gAskToSend = kBuiltInAskToSend;
}

namespace {

// Handed to platform::ProcessStateReset when the program's static objects are built.
const platform::ProcessStateReset kStateReset(TfmSelfTranslate::resetMessagesForTests);

}  // namespace

void AddEditTranslation(QWidget* parent)
{
    const QString current = Translator().Language();
    const QString language =
        TfmSelfTranslate::ShowSelfTranslate(current, kProjectName, AppVersionText, kProductHomeURL, parent);
    // An empty answer from the dialog changes nothing.
    if (language.isEmpty())
        return;
    // The language is set even when it is unchanged. The setting is written only when the language
    // differs, with text 10488 of the TfmMain section passed as its message.
    Translator().SetLanguage(language);
    // Kept for the next start, as a language picked from the Language menu is.
    if (language != current)
        WriteSetting(AppStorage(), QStringLiteral("language"), language,
                     TLanguageTexts(QStringLiteral("TfmMain"), {{10488, "The language is not kept for the next start."}})
                         .text(10488));
}

void SubmitSelectedTranslation()
{
    const QString current = Translator().Language();
    // "default" is the translator's word for no language (the C locale, for one).
    if (current.isEmpty() || current == QLatin1String("default") || !Translator().IsTranslationAvailable(current)) {
        MsgBox(kChooseLanguage, platform::kMbOk | platform::kMbIconInformation);
        return;
    }
    // The current language's file is sent as it is, without opening the dialog.
    const QString fileName = Translator().GetFileName(current);
    // The menu offers the command only for a language whose translation is a file.
    if (!QFileInfo(fileName).isFile())
        return;
    TfmSelfTranslate::SendLanguageFile(current, fileName, kProjectName, AppVersionText, kProductHomeURL);
}
