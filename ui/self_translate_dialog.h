#pragma once

// The translation editor: a user writes a translation for a language that has none, or
// edits an existing one, beside the texts of a base language; saves it as a language file
// in the user's language folder; and may send it to the maker. Also the two commands of
// the Language menu that use it.

#include "platform/file_problem.h"
#include "services/translatable.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

// The rows of a language file as the editor shows them: every line, section headers and
// empty lines included, in file order. Entry lines ("key = text") show the base
// language's text for their key beside their own text, which the user edits.
class TTranslationGrid {
public:
    struct Row {
        QString line;      // as loaded
        bool entry = false;  // holds "="
        QString key;       // the part before the first "=", as loaded
        QString original;  // the base language's text for the key (the row's own when none)
        QString text;      // the row's own text, trimmed
        bool edited = false;
    };

    void Load(const QStringList& lines, const QStringList& baseLines);
    const QList<Row>& Rows() const { return m_rows; }
    bool IsEmpty() const { return m_rows.isEmpty(); }
    void SetText(int row, const QString& text);
    // The lines to save: untouched rows as loaded, edited ones as key "=" new text.
    QStringList Lines() const;

private:
    QList<Row> m_rows;
};

// Writes lines as UTF-8 with a byte-order mark, each followed by CR LF; false on failure,
// with the reason in *problem.
bool SaveLanguageFile(const QString& fileName, const QStringList& lines, platform::FileProblem* problem = nullptr);

class TfmSelfTranslate final : public QDialog, public ITranslatable {
    Q_OBJECT
public:
    explicit TfmSelfTranslate(QWidget* parent = nullptr);
    ~TfmSelfTranslate() override;

    // Opens the editor modally; the language saved when it closed after a save, else aLanguage.
    static QString ShowSelfTranslate(const QString& aLanguage, const QString& AppInternalName,
                                     const QString& AppVersion, const QString& aUrlHome, QWidget* parent = nullptr);
    // Uploads the file to aUrlHome + "lib/translate.php" and shows the reply or the failure;
    // true when the request completed.
    static bool SendLanguageFile(const QString& aLanguage, const QString& aFileName, const QString& AppInternalName,
                                 const QString& AppVersion, const QString& aUrlHome);

    // The language the active list selects: the new one in the create mode, the edited one
    // in the edit mode.
    QString SelectedLanguage() const;
    bool Dirty() const { return FDirty; }
    // The editor's messages back to their built-in English (tests only).
    static void resetMessagesForTests();

    void btLoadClick();
    void btSaveClick();

    QString UrlHome;
    QString AppName;
    QString AppVer;

    void Translate(quint16 iKey, const QString& value) override;
    QString GetTranslateSectionName() const override { return QStringLiteral("TfmSelfTranslate"); }
    void PostTranslate() override {}

private:
    void buildControls();
    void fillLists();
    void showGrid();
    void cbExistingLanguageLocaleChange();
    void rbCreateNewTranslationClick();
    void rbEditExistingTranslationClick();
    void listTranslationSetEditText(int row, int column);
    // Writes the grid to the file; false when nothing was written, after saying why unless
    // the grid is empty.
    bool writeTo(const QString& fileName);
    QString askForFileName(const QString& proposed);
    static QString languageOf(const QComboBox* list);

    QRadioButton* rbCreateNewTranslation = nullptr;
    QRadioButton* rbEditExistingTranslation = nullptr;
    QComboBox* cbLanguageLocale = nullptr;
    QLabel* laBasedOn = nullptr;
    QComboBox* cbExistingLanguageLocale = nullptr;
    QPushButton* btLoad = nullptr;
    QLabel* laStep3 = nullptr;
    QTableWidget* listTranslation = nullptr;
    QPushButton* btSave = nullptr;

    TTranslationGrid m_grid;
    bool FDirty = false;
    bool m_showingGrid = false;
};

// Language > "Add/Edit translation...": opens the editor for the current language and
// switches to (and remembers, as a choice from the Language menu would) the language saved.
void AddEditTranslation(QWidget* parent = nullptr);
// Language > "Submit selected translation": sends the current language's file.
void SubmitSelectedTranslation();
