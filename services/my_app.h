#pragma once

// Who the program is: its name, its version and the addresses of the maker's services.
// InitApplicationIdentity() fills it in before the first window exists; the message-box
// caption becomes the program's name at the same time.

#include <QString>

// The program's name: the identity's name, the caption of message boxes, and the name of
// the executable an update may replace.
inline const QString kProgramName = QStringLiteral("Brenmoor");

// The maker's addresses.
inline const QString kDownloadHost = QStringLiteral("https://download.valdoria.example/");
inline const QString kWebHost = QStringLiteral("https://www.valdoria.example/");
inline const QString kProductHomeURL = QStringLiteral("https://www.valdoria.example/brenmoor/");
inline const QString kInstallNoticeURL = QStringLiteral("https://www.valdoria.example/lib/install.php");
inline const QString kSupportEmail = QStringLiteral("support@valdoria.example");

class TMyApp {
public:
    QString Name;
    QString Version;
    QString VersionURL;
    QString DownloadURL;
    QString DownloadWebURL;
    QString SetupFileName;
    QString ManualURL;
    QString InstallNoticeURL;

    // "Name (Version)": the main window's caption.
    QString Caption() const;
};

// The one identity, created empty on first use; it lives until the process ends.
TMyApp& MyApp();

// The version text of the running program, kept beside the identity for the About box,
// the translation editor and the translation upload.
extern QString AppVersionText;

// Fills in the identity and sets the message-box caption. The version text, which may
// carry a suffix from "origin.txt", is percent-encoded where it enters an address.
void InitApplicationIdentity();
