#pragma once

// The column-mapping dialog: one row per mappable field with a list of the file's column
// titles, the output account type and number, a preview of the file as a table, and the
// name of the profile the mapping is saved under. It edits a TCSVConfig in place and is not
// translated, except for the row captions, which are the transaction column captions of the
// current language. The decisions live in ui/csv_mapping_rows.h.

#include "formats/csv_config.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QSplitter;
class QTableWidget;
class QWidget;

class TfmCSVMapper : public QDialog {
    Q_OBJECT

public:
    // Shows the dialog modally over CSV (the file's lines, which stay as they are). On
    // "Save": CSVConfig takes the chosen columns and output account, profilename the trimmed
    // name, and the result is true. On "Cancel" neither changes and the result is false.
    static bool DoCSVMapping(const QStringList& CSV, TCSVConfig& CSVConfig, QString& profilename);

    TfmCSVMapper(const QStringList& CSV, const TCSVConfig& CSVConfig, QWidget* parent = nullptr);

    // Puts the name into the profile box; the placeholder appears only once the box is left empty.
    void setProfileName(const QString& profilename);
    // Writes the rows' choices, the output account and the trimmed profile name.
    void WriteMapping(TCSVConfig& CSVConfig, QString& profilename) const;

    void PreviewHeader(const QStringList& Header);
    bool PreviewRow(quint32 RowNumber, const QStringList& Header, const QStringList& Row,
                    const TCSVConfig& CSVConfig, const QString& aLabel);
    // The TAB character for "[TAB]", anything else unchanged.
    static QString IfTab(const QString& s);

    // The list of mapping row i (in CSVMappingRows() order).
    QComboBox* mappingList(int row) const { return m_lists.value(row); }
    QLabel* mappingLabel(int row) const { return m_labels.value(row); }
    const QStringList& columnTitles() const { return m_titles; }

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    QWidget* buildTopPanel();
    QWidget* buildBottomPanel();
    void buildRows(const TCSVConfig& CSVConfig);
    void addRow(int index, QLabel* label, QWidget* field);
    QComboBox* newPickList(const QStringList& items, int selected);
    void fillPreview(const TCSVConfig& CSVConfig);
    void fitHeight();
    void edProfileChange();
    void edProfileEnter();
    void edProfileExit();

    QStringList m_csvLines;  // prepared copy: leading blank lines dropped
    TCSVConfig m_conf;       // the mapping as it was when the dialog opened
    QStringList m_titles;
    QList<QComboBox*> m_lists;
    QList<QLabel*> m_labels;

    QWidget* paTop = nullptr;
    QSpinBox* edStartLine = nullptr;
    QComboBox* cbFieldSeparator = nullptr;
    QCheckBox* ckHasHeader = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    QWidget* m_rowsHost = nullptr;
    QSplitter* Splitter1 = nullptr;
    QTableWidget* CSVView = nullptr;
    QLineEdit* edProfile = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* Button1 = nullptr;
    QComboBox* AccountOFXType = nullptr;
    QLineEdit* AccountID = nullptr;
    int m_nextRowTop = 10;
};
