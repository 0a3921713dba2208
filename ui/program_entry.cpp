#include "ui/program_entry.h"

#include "platform/standard_error_prompter.h"
#include "services/app_helpers.h"
#include "services/my_app.h"
#include "services/self_updater_system.h"
#include "ui/command_line.h"
#include "ui/desktop_services.h"
#include "ui/main_window.h"
#include "ui/tarnwick_window.h"
#include "ui/usage.h"
#include "ui/window_services.h"

#include <QApplication>
#include <QCoreApplication>
#include <QList>

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

const char kDescription[] = "Brenmoor statement converter";

// The exit status of a window start that finds no display, and of an unknown option.
constexpr int kExitNoDisplay = 2;
constexpr int kExitUnknownOption = 2;
// The exit status of a command line naming a file that cannot be represented: as for any
// conversion that wrote nothing.
constexpr int kExitRefusedName = 1;
// The exit status of a "setup" hand-off that failed with administrator rights.
constexpr int kExitHandOffFailed = 1;

enum class UsageRequest { None, Help, Version, UnknownOption };

struct Options {
    UsageRequest request = UsageRequest::None;
    QString unknown;  // the first unknown option
};

// Takes the options off the front of the command line: "--help" ("-h"), "--version", and
// "--", which ends the options and is dropped, so a file whose name begins with dashes can
// still be named. Any other argument beginning with "--" before it is an unknown option: a
// script with a mistyped option fails instead of having it taken for a file name.
Options takeOptions(QStringList& parameters)
{
    Options options;
    for (qsizetype i = 0; i < parameters.size(); ++i) {
        const QString& parameter = parameters.at(i);
        if (parameter == QLatin1String("--")) {
            parameters.removeAt(i);
            break;
        }
        const bool help = parameter == QLatin1String("--help") || parameter == QLatin1String("-h");
        if (help || parameter == QLatin1String("--version")) {
            if (options.request == UsageRequest::None)
                options.request = help ? UsageRequest::Help : UsageRequest::Version;
        } else if (parameter.startsWith(QLatin1String("--"))) {
            options.request = UsageRequest::UnknownOption;
            options.unknown = parameter;
            break;
        }
    }
    return options;
}

void writeTo(std::FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

void reportNoDisplay()
{
    writeTo(stderr, NoDisplayText() + QLatin1Char('\n') + ConversionUsageText());
}

// Qt ends the process with abort() and a page of plugin advice when its platform plugin
// cannot start, as when DISPLAY names an X server that is not there. While the application
// object is made, that fatal message becomes the program's own report and exit status;
// the platform's warnings before it are held back and passed on only when the start
// succeeds, so a failed start says one thing once.
class NoDisplayGuard {
public:
    NoDisplayGuard() { previous() = qInstallMessageHandler(&NoDisplayGuard::handle); }
    ~NoDisplayGuard()
    {
        qInstallMessageHandler(previous());
        for (const Held& message : std::as_const(held())) {
            const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
            previous()(message.type, context, message.text);
        }
        held().clear();
    }
    NoDisplayGuard(const NoDisplayGuard&) = delete;
    NoDisplayGuard& operator=(const NoDisplayGuard&) = delete;

private:
    struct Held {
        QtMsgType type;
        QByteArray category;
        QString text;
    };
    static QtMessageHandler& previous()
    {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
    static QList<Held>& held()
    {
        static QList<Held> messages;
        return messages;
    }
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (type == QtFatalMsg) {
            reportNoDisplay();
            std::_Exit(kExitNoDisplay);
        }
        held().append({type, QByteArray(context.category ? context.category : "default"), text});
    }
};

// A display is there to try when the platform is named or an X or Wayland display is set.
bool displayConfigured()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

int printUsage(int argc, char** argv, const Options& options)
{
    // The version and the folders need the application object, not a display.
    QCoreApplication core(argc, argv);
    InitApplicationIdentity();
    if (options.request == UsageRequest::UnknownOption) {
        writeTo(stderr, UnknownOptionText(options.unknown) + QLatin1String("\n\n") + UsageText());
        return kExitUnknownOption;
    }
    writeTo(stdout, options.request == UsageRequest::Help ? UsageText() : VersionLine() + QLatin1Char('\n'));
    return EXIT_SUCCESS;
}

// A name that cannot be taken as given would be read as another name (and an output
// written under it), so the whole command is refused before anything is read or written.
int refuseUnrepresentable(const QStringList& names)
{
    for (const QString& name : names)
        writeTo(stderr, QStringLiteral("%1: the name %2 cannot be used: it is not valid UTF-8 text (the bytes shown "
                                       "as \\xHH), and would be read as another name. Nothing was done.\n")
                            .arg(kProgramName, name));
    return kExitRefusedName;
}

bool isHandOff(const QStringList& parameters)
{
    // Only the exact word: "Setup" is an ordinary file name.
    return parameters.size() == 2 && parameters.first() == QStringLiteral("setup");
}

int runQuiet(int argc, char** argv, const TCommandLine& commandLine)
{
    // A conversion from a script needs no display; Qt's offscreen platform serves.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InitApplicationIdentity();
    platform::StandardErrorPrompter prompter;
    platform::ScopedPrompter prompterGuard(prompter);
    TfmTarnwick window;
    return window.Convert(commandLine);
}

int runWindow(int argc, char** argv)
{
    if (!displayConfigured()) {
        reportNoDisplay();
        return kExitNoDisplay;
    }
    std::optional<NoDisplayGuard> guard(std::in_place);
    QApplication app(argc, argv);
    guard.reset();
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
    const ScopedDesktopServices desktop;
    QStringList unrepresentable;
    CommandLineParameters() = ParametersFromArguments(argc, argv, &unrepresentable);
    if (!unrepresentable.isEmpty())
        return refuseUnrepresentable(unrepresentable);
    if (isHandOff(CommandLineParameters())) {
        // The copy needs no window; the elevated helper that starts us may have no display.
        // A refusal goes to the error stream under the program's name.
        QCoreApplication core(argc, argv);
        InitApplicationIdentity();
        if (RunSelfInstallHandOff(CommandLineParameters(), QCoreApplication::applicationFilePath()))
            return EXIT_SUCCESS;
        // With administrator rights the hand-off has said why it failed, and ends there: the
        // updater waits for it and shows that reason. Going on as a normal start opened a
        // window as root, which wrote root's settings and never ended for the waiting updater.
        if (updater::elevationQuery()())
            return kExitHandOffFailed;
    }
    // Asking how to start needs no display, so it is answered before any window exists.
    // After a failed hand-off the command line counts for nothing, options included.
    if (!SetupFailed) {
        if (const Options options = takeOptions(CommandLineParameters()); options.request != UsageRequest::None)
            return printUsage(argc, argv, options);
    }
    // The start the command line asks for, read as the window reads it for the files it
    // names; the conversion without a window takes this reading as it is.
    if (const TCommandLine commandLine = ReadCommandLine(EffectiveParameters()); commandLine.quiet())
        return runQuiet(argc, argv, commandLine);
    return runWindow(argc, argv);
}
