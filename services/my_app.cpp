#include "services/my_app.h"

#include "platform/process_state.h"
#include "services/app_helpers.h"

#include <QUrl>

QString AppVersionText;

namespace {

// Empty until InitApplicationIdentity(), as in a fresh process.
const platform::ProcessStateReset kStateReset([] {
    MyApp() = TMyApp();
    AppVersionText.clear();
});

}  // namespace

QString TMyApp::Caption() const
{
    return Name + QStringLiteral(" (") + Version + QLatin1Char(')');
}

TMyApp& MyApp()
{
    static TMyApp identity;
    return identity;
}

void InitApplicationIdentity()
{
    AppVersionText = GetAppVersion();
    TMyApp& app = MyApp();
    app.Name = kProgramName;
    app.Version = AppVersionText;
    app.InstallNoticeURL = kInstallNoticeURL;
    // The suffix of "origin.txt" is free text (a distributor's tag may hold blanks, "&" or
    // "#"), so it must not be able to end the query or add parameters of its own.
    const QString version = QString::fromLatin1(QUrl::toPercentEncoding(AppVersionText));
    app.VersionURL = kDownloadHost + QStringLiteral("brenmoor.inf?version=") + version;
    app.DownloadURL = kDownloadHost + QStringLiteral("brenmoor.zip?version=") + version;
    app.DownloadWebURL = kWebHost + QStringLiteral("brenmoor/download");
    app.SetupFileName = QStringLiteral("Brenmoor.zip");
    app.ManualURL = kWebHost + QStringLiteral("brenmoor/help");
    SetAppTitle(kProgramName);
}
