#pragma once

// The notice shown once after the first start: the settings to check before converting,
// and a button that opens the manual. Its texts are fixed English.

#include <QString>

class QDialog;
class QWidget;

class TConverterFirstNotice {
public:
    TConverterFirstNotice() = delete;

    // Builds the notice, shows it modally over the main window (300 by 200 without one)
    // and frees it when closed.
    static void Show(QWidget* mainWindow = nullptr);
    // The guide button: opens the manual's address, the notice stays open.
    static void OpenGuideClick();

    // The notice's text: seven lines with their line-break mark-up.
    static QString NoticeText();
    // The notice as Show builds it, not yet shown; the caller owns it.
    static QDialog* Build(QWidget* mainWindow);
};
