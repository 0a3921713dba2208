#include "ui/desktop_services.h"

#include "ui/update_dialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QUrl>

#include <cstdio>

namespace {

QMessageBox::Icon iconOf(unsigned flags)
{
    switch (flags & platform::kMbIconMask) {
    case platform::kMbIconError:
        return QMessageBox::Critical;
    case platform::kMbIconQuestion:
        return QMessageBox::Question;
    case platform::kMbIconWarning:
        return QMessageBox::Warning;
    case platform::kMbIconInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

struct ButtonSet {
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton escape;
};

ButtonSet buttonsOf(unsigned flags)
{
    switch (flags & platform::kMbButtonMask) {
    case platform::kMbOkCancel:
        return {QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel};
    case platform::kMbYesNoCancel:
        return {QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel};
    case platform::kMbYesNo:
        return {QMessageBox::Yes | QMessageBox::No, QMessageBox::No};
    default:
        return {QMessageBox::Ok, QMessageBox::Ok};
    }
}

int idOf(int button)
{
    switch (button) {
    case QMessageBox::Yes:
        return platform::kIdYes;
    case QMessageBox::No:
        return platform::kIdNo;
    case QMessageBox::Cancel:
        return platform::kIdCancel;
    default:
        return platform::kIdOk;
    }
}

// Window systems that end every window title with the application's display name (X11 and
// Wayland do; the window makes that name "Brenmoor (1.0.0.0)") showed the caption
// "Brenmoor" as "Brenmoor — Brenmoor (1.0.0.0)". A caption the display name already holds
// gives way to the display name, which they show as it stands.
QString titleFor(const QString& caption)
{
    const QString displayName = QGuiApplication::applicationDisplayName();
    return !caption.isEmpty() && displayName.contains(caption) ? displayName : caption;
}

class MessageBoxPrompter final : public platform::Prompter {
public:
    int messageBox(const QString& text, const QString& caption, unsigned flags) override
    {
        const ButtonSet set = buttonsOf(flags);
        // Without a window system (quiet conversions from a script) the text goes to the
        // error stream and the safe answer is taken.
        if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(text));
            return idOf(set.escape);
        }
        QMessageBox box(iconOf(flags), titleFor(caption), text, set.buttons);
        box.setEscapeButton(set.escape);
        // A message during a long task (a failed file of a load) waits for the user: it
        // shows the ordinary pointer, not the task's busy cursor.
        const bool busy = QGuiApplication::overrideCursor() != nullptr;
        if (busy)
            QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
        const int answer = box.exec();
        if (busy)
            QGuiApplication::restoreOverrideCursor();
        return idOf(answer);
    }
};

class DesktopShell final : public platform::Shell {
public:
    bool open(const QString& target, const QString& verb, const QStringList& parameters) override
    {
        if (verb == QLatin1String("runas"))
            return QProcess::startDetached(target, parameters);
        const QUrl url = QFileInfo::exists(target) ? QUrl::fromLocalFile(target) : QUrl::fromUserInput(target);
        return url.isValid() && QDesktopServices::openUrl(url);
    }
};

}  // namespace

platform::Prompter& desktopPrompter()
{
    static MessageBoxPrompter prompter;
    return prompter;
}

platform::Shell& desktopShell()
{
    static DesktopShell shell;
    return shell;
}

TUpdateDialogs desktopUpdateDialogs()
{
    return TUpdateDialogs{TfmSelfUpdate::ShowUpdate, TfmUpdateCheck::CheckForUpdate, ShowUpdateAnswer};
}

ScopedDesktopServices::ScopedDesktopServices()
    : m_prompter(desktopPrompter()), m_shell(desktopShell()), m_updateDialogs(updateDialogs(), desktopUpdateDialogs())
{
}
