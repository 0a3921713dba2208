#pragma once

// The About box: product name, version, the product's web page, the maker's home page and
// the copyright years, under the program's icon. Its texts are fixed English.

#include <QDialog>
#include <QIcon>

class QLabel;
class QPushButton;

// The program's icon (the resource "MAINICON"); the main window shows it too.
QIcon ProgramIcon();

class TfmAbout final : public QDialog {
    Q_OBJECT
public:
    explicit TfmAbout(QWidget* parent = nullptr);

    // Shows the box modally, centred on the parent (the main window) when one is given.
    static void ShowForm(const QString& ProductName, const QString& ProductVersion, const QString& ProductURL,
                         int FirstYear, QWidget* parent = nullptr);
    // "Copyright © 2008-2025 Valdoria", or a single year while the current one is the first.
    static QString GetCopyright(int FirstYear);

    // Fills the box as ShowForm does, without showing it.
    void Prepare(const QString& ProductName, const QString& ProductVersion, const QString& ProductURL, int FirstYear);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* makeLink(const QString& name, const QString& text);
    static void openLink(const QLabel* link);

    QLabel* m_image = nullptr;
    QLabel* m_productName = nullptr;
    QLabel* m_version = nullptr;
    QLabel* m_copyright = nullptr;
    QLabel* m_www = nullptr;
    QLabel* m_makerURL = nullptr;
    QPushButton* m_ok = nullptr;
};
