#include "ui/program_entry.h"

#include "platform/standard_error_prompter.h"
#include "services/app_helpers.h"
#include "services/my_app.h"
#include "ui/command_line.h"
#include "ui/main_window.h"
#include "ui/tarnwick_window.h"
#include "ui/window_services.h"

#include <QApplication>
#include <QCoreApplication>

#include <cstdlib>

namespace {

const char kDescription[] = "Brenmoor statement converter";

QStringList parametersOf(int argc, char** argv)
{
    QStringList parameters;
    for (int i = 1; i < argc; ++i)
        parameters.append(QString::fromLocal8Bit(argv[i]));
    return parameters;
}

bool isHandOff(const QStringList& parameters)
{
    // Only the exact word: "Setup" is an ordinary file name.
    return parameters.size() == 2 && parameters.first() == QStringLiteral("setup");
}

int runQuiet(int argc, char** argv)
{
    // A conversion from a script needs no display; Qt's offscreen platform serves.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InitApplicationIdentity();
    platform::StandardErrorPrompter prompter;
    platform::ScopedPrompter prompterGuard(prompter);
    TfmTarnwick window;
    // A profile name and the output file alone ask for no conversion at all.
    if (!window.quietConversionRan())
        MsgBox(QStringLiteral("No statement file was named, so nothing was written."), platform::kMbIconError);
    return window.quietExitCode();
}

int runWindow(int argc, char** argv)
{
    QApplication app(argc, argv);
    InitApplicationIdentity();
    QGuiApplication::setApplicationDisplayName(QString::fromLatin1(kDescription));
    TfmMain window;
    window.show();
    return app.exec();
}

}  // namespace

bool RunSelfInstallHandOff(const QStringList& parameters, const QString& runningExecutable)
{
    if (!isHandOff(parameters))
        return false;
    const TSelfInstallServices& services = selfInstallServices();
    if (services.copyMe(runningExecutable, parameters[1]) && services.startMe(parameters[1]))
        return true;
    SetupFailed = true;
    return false;
}

int RunProgram(int argc, char** argv)
{
    CommandLineParameters() = parametersOf(argc, argv);
    if (isHandOff(CommandLineParameters())) {
        // The copy needs no window; the elevated helper that starts us may have no display.
        QCoreApplication core(argc, argv);
        if (RunSelfInstallHandOff(CommandLineParameters(), QCoreApplication::applicationFilePath()))
            return EXIT_SUCCESS;
    }
    if (TfmMain::isCommandLineQuiet())
        return runQuiet(argc, argv);
    return runWindow(argc, argv);
}
