// Settings files out of reach at start-up, at the first-run mark and at closing, in the real
// window offscreen and in the built program's quiet conversion: the program never ends
// because of them, says once what is wrong and with which file, and leaves the file as it
// was. Each case runs as an unprivileged user, since root passes every permission check.

#include "window_test_support.h"

#include "platform/user_locale.h"
#include "services/app_helpers.h"
#include "services/my_app.h"
#include "services/storage.h"
#include "services/translator.h"
#include "support/fifo_watchdog.h"
#include "support/settings_access.h"
#include "support/unprivileged_user.h"
#include "ui/command_line.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

namespace {

using testenv::SettingsAccess;

const QByteArray kStored("[main]\nINTUBID=77\n");

enum class Said { Nothing, Unreadable, MarkRefused, CloseRefused };

struct AccessCase {
    SettingsAccess access;
    const char* reason;  // the system's reason the message gives
    Said atStart;
    Said atClose;
    bool firstRun;     // the start counts as the first (no readable mark)
    bool readsStored;  // the stored INTUBID reaches the window
    bool written;      // the mark and the closing values reach the file
};

void PrintTo(const AccessCase& c, std::ostream* os)
{
    *os << testenv::settingsAccessName(c.access);
}

std::string caseName(const testing::TestParamInfo<AccessCase>& info)
{
    return testenv::settingsAccessName(info.param.access);
}

QString expectedText(Said said, const QString& file, const QString& reason)
{
    switch (said) {
    case Said::Nothing:
        return QString();
    case Said::Unreadable:
        return QStringLiteral("The settings file %1 cannot be read (%2). Brenmoor starts with its default settings "
                              "and leaves that file as it is.")
            .arg(file, reason);
    case Said::MarkRefused:
        return QStringLiteral("Unable to write to %1 (%2). Brenmoor goes on, but cannot keep its settings.").arg(file, reason);
    case Said::CloseRefused:
        return QStringLiteral("Unable to write to %1 (%2). The settings of this session are not saved.").arg(file, reason);
    }
    return QString();
}

QStringList textsOf(const QList<fakes::FakePrompter::Question>& questions, qsizetype from)
{
    QStringList texts;
    for (qsizetype i = from; i < questions.size(); ++i)
        texts.append(questions[i].text);
    return texts;
}

QStringList expectedTexts(Said said, const QString& file, const QString& reason)
{
    return said == Said::Nothing ? QStringList() : QStringList{expectedText(said, file, reason)};
}

// The settings live in <root>/Valdoria/Brenmoor.ini; root stands for the user's
// application-data folder.
class SettingsLayout {
protected:
    QString folder() const { return m_root.filePath(QStringLiteral("Valdoria")); }
    QString file() const { return folder() + QStringLiteral("/Brenmoor.ini"); }

    // What the file holds afterwards, read once every lock is lifted.
    void expectFileAfterwards(const AccessCase& c)
    {
        testenv::unlockTree(m_root.path());
        const QFileInfo info(file());
        switch (c.access) {
        case SettingsAccess::DirectoryInPlace:
            EXPECT_TRUE(info.isDir());
            return;
        case SettingsAccess::PipeInPlace:
            EXPECT_TRUE(info.exists() && !info.isFile() && !info.isDir());
            return;
        case SettingsAccess::ReadOnlyFolderWithoutFile:
        case SettingsAccess::ReadOnlyHome:
            EXPECT_FALSE(info.exists());
            return;
        default:
            break;
        }
        const QByteArray bytes = testenv::readAll(file());
        if (c.written)
            EXPECT_TRUE(bytes.startsWith("[main]\nINTUBID=77\ninstalled=45306\n")) << bytes.toStdString();
        else
            EXPECT_EQ(bytes, kStored);
    }

    testenv::UnprivilegedFolder m_root;
};

// The real window with its settings under the folder of the layout, for a user of that locale.
class WindowSettings : protected uitest::ProcessState, protected SettingsLayout {
protected:
    explicit WindowSettings(const QLocale& locale = QLocale(QLocale::English, QLocale::UnitedStates))
        : ProcessState(uitest::usSettings()), m_locale(locale), m_savedConfig(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", m_root.path().toLocal8Bit());
        InitApplicationIdentity();
    }
    ~WindowSettings()
    {
        m_window.reset();
        qputenv("XDG_CONFIG_HOME", m_savedConfig);
    }

    platform::ScopedUserLocale m_locale;
    QByteArray m_savedConfig;
    std::unique_ptr<TfmMain> m_window;
};

class WindowSettingsAccess : public testing::TestWithParam<AccessCase>, protected WindowSettings {};

// Before, the refused first-run mark and the refused closing writes escaped as an error
// that ended the program, and an unreadable file was replaced by the values of one run.
TEST_P(WindowSettingsAccess, StartsAndClosesSayingOnceWhatIsWrong)
{
    const AccessCase& c = GetParam();
    ASSERT_TRUE(m_root.isValid());
    {
        testenv::ScopedUnprivilegedUser nobody;
        testenv::prepareSettingsAccess(c.access, folder(), file(), kStored);
        const testenv::FifoWatchdog watchdog(file());
        m_window = std::make_unique<TfmMain>();
        EXPECT_EQ(textsOf(m_prompter.questions(), 0), expectedTexts(c.atStart, file(), QString::fromUtf8(c.reason)));
        EXPECT_EQ(m_window->firstTimeRun(), c.firstRun);
        // The install notice goes out only once a mark is kept, so it is not sent anew at
        // every start.
        EXPECT_EQ(m_services.installNotices.size(), c.written ? 1 : 0);
        EXPECT_EQ(m_window->findChild<QComboBox*>(QStringLiteral("edINTUBID"))->currentText(),
                  c.readsStored ? QStringLiteral("77") : QStringLiteral("3000"));

        const qsizetype before = m_prompter.questions().size();
        m_window->show();
        EXPECT_TRUE(m_window->close());
        EXPECT_FALSE(m_window->isVisible());
        m_window.reset();
        EXPECT_EQ(textsOf(m_prompter.questions(), before),
                  expectedTexts(c.atClose, file(), QString::fromUtf8(c.reason)));
    }
    expectFileAfterwards(c);
}

const AccessCase kCases[] = {
    {SettingsAccess::UnreadableFile, "Permission denied", Said::Unreadable, Said::Nothing, false, false, false},
    {SettingsAccess::DirectoryInPlace, "Is a directory", Said::Unreadable, Said::Nothing, false, false, false},
    {SettingsAccess::PipeInPlace, "Not a regular file", Said::Unreadable, Said::Nothing, false, false, false},
    {SettingsAccess::ReadOnlyFile, "Permission denied", Said::MarkRefused, Said::CloseRefused, true, true, false},
    {SettingsAccess::ReadOnlyFolderWithoutFile, "Permission denied", Said::MarkRefused, Said::CloseRefused, true, false,
     false},
    // A fresh account whose home is locked: the settings folder itself cannot be made.
    {SettingsAccess::ReadOnlyHome, "No such file or directory", Said::MarkRefused, Said::CloseRefused, true, false, false},
    // The file itself takes writes; only the replacement beside it cannot be made.
    {SettingsAccess::ReadOnlyFolderWithFile, "", Said::Nothing, Said::Nothing, true, true, true},
};

INSTANTIATE_TEST_SUITE_P(Settings, WindowSettingsAccess, testing::ValuesIn(kCases), caseName);

TEST_F(WindowSettingsAccess, RefusedLanguageChoiceIsToldAndTheLanguageStillChanges)
{
    ASSERT_TRUE(m_root.isValid());
    {
        testenv::ScopedUnprivilegedUser nobody;
        testenv::prepareSettingsAccess(SettingsAccess::ReadOnlyFile, folder(), file(), "[main]\ninstalled=45000\n");
        m_window = std::make_unique<TfmMain>();
        ASSERT_TRUE(m_prompter.questions().isEmpty());
        QAction german;
        german.setData(QStringLiteral("de"));
        m_window->LanguageItemClick(&german);
        EXPECT_EQ(Translator().Language(), QStringLiteral("de"));
        // What follows for the user is said in the language just chosen.
        EXPECT_EQ(textsOf(m_prompter.questions(), 0),
                  QStringList{QStringLiteral("In %1 kann nicht geschrieben werden (Permission denied). Die Sprache "
                                             "wird für den nächsten Start nicht gespeichert.")
                                  .arg(file())});
        m_window.reset();
    }
    testenv::unlockTree(m_root.path());
    EXPECT_EQ(testenv::readAll(file()), QByteArray("[main]\ninstalled=45000\n"));
}

// What went wrong with the settings at start-up was said before the window had its texts,
// so it was English whatever the user's language; it waits for them now. The stored
// language is out of reach (or none is stored yet at a first start), so the locale's
// language speaks. The system's part of the message stays as the system words it.
struct LocaleCase {
    SettingsAccess access;
    const char* want;  // %1: the settings file
};

void PrintTo(const LocaleCase& c, std::ostream* os)
{
    *os << testenv::settingsAccessName(c.access);
}

class SettingsProblemInTheLocalesLanguage : public testing::TestWithParam<LocaleCase>, protected WindowSettings {
protected:
    SettingsProblemInTheLocalesLanguage() : WindowSettings(QLocale(QLocale::German, QLocale::Germany)) {}
};

TEST_P(SettingsProblemInTheLocalesLanguage, IsToldOnceTheWindowHasItsTexts)
{
    ASSERT_TRUE(m_root.isValid());
    {
        testenv::ScopedUnprivilegedUser nobody;
        testenv::prepareSettingsAccess(GetParam().access, folder(), file(), kStored);
        const testenv::FifoWatchdog watchdog(file());
        m_window = std::make_unique<TfmMain>();
        EXPECT_EQ(Translator().Language(), QStringLiteral("de"));
        EXPECT_EQ(textsOf(m_prompter.questions(), 0), QStringList{QString::fromUtf8(GetParam().want).arg(file())});
        m_window.reset();
    }
    testenv::unlockTree(m_root.path());
}

INSTANTIATE_TEST_SUITE_P(
    Settings, SettingsProblemInTheLocalesLanguage,
    testing::Values(LocaleCase{SettingsAccess::DirectoryInPlace,
                               "Die Einstellungsdatei %1 kann nicht gelesen werden (Is a directory). Brenmoor startet "
                               "mit den Standardeinstellungen und lässt die Datei unverändert."},
                    // The program's own reason in the language's words.
                    LocaleCase{SettingsAccess::PipeInPlace,
                               "Die Einstellungsdatei %1 kann nicht gelesen werden (Keine reguläre Datei). Brenmoor "
                               "startet mit den Standardeinstellungen und lässt die Datei unverändert."},
                    LocaleCase{SettingsAccess::ReadOnlyFile,
                               "In %1 kann nicht geschrieben werden (Permission denied). Brenmoor läuft weiter, kann "
                               "seine Einstellungen aber nicht speichern."}),
    [](const testing::TestParamInfo<LocaleCase>& info) { return testenv::settingsAccessName(info.param.access); });

// The built program converting without a window, run as the unprivileged user. It writes
// no setting, not even the first-run mark, so it has no write to be refused: it names only
// a file it cannot read.
class QuietSettingsAccess : public testing::TestWithParam<AccessCase>, protected SettingsLayout {
protected:
    struct Run {
        int exitCode = -1;
        QString standardError;
    };

    Run convert(const QString& output) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        environment.insert(QStringLiteral("HOME"), m_work.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_root.path());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), m_work.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), m_work.filePath(QStringLiteral("cache")));
        QString program = QStringLiteral(BRENMOOR_EXECUTABLE);
        QStringList arguments{testenv::dataPath(QStringLiteral("ofx/bank_sgml.ofx")), output};
        testenv::unprivilegedCommand(program, arguments);
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(m_work.path());
        process.start(program, arguments);
        Run run;
        if (!process.waitForFinished(120000))
            return run;
        run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.standardError = QString::fromLocal8Bit(process.readAllStandardError());
        return run;
    }

    testenv::UnprivilegedFolder m_work;
};

TEST_P(QuietSettingsAccess, ConvertsSayingOnceWhatIsWrong)
{
    const AccessCase& c = GetParam();
    ASSERT_TRUE(m_root.isValid() && m_work.isValid());
    {
        testenv::ScopedUnprivilegedUser nobody;
        testenv::prepareSettingsAccess(c.access, folder(), file(), kStored);
    }
    const testenv::FifoWatchdog watchdog(file());
    const QString output = m_work.filePath(QStringLiteral("out.qfx"));
    const Run run = convert(output);
    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    EXPECT_TRUE(QFileInfo(output).isFile());
    const bool unreadable = c.atStart == Said::Unreadable;
    const QString said = expectedText(c.atStart, file(), QString::fromUtf8(c.reason));
    if (unreadable) {
        EXPECT_EQ(run.standardError.count(said), 1) << run.standardError.toStdString();
    }
    EXPECT_EQ(run.standardError.count(QStringLiteral("Unable to write to")) +
                  run.standardError.count(QStringLiteral("cannot be read")),
              unreadable ? 1 : 0)
        << run.standardError.toStdString();
    // The stored output options still reach the file when they can be read.
    QFile written(output);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll().contains("<INTU.BID>77\r\n"), c.readsStored);
    AccessCase untouched = c;
    untouched.written = false;
    expectFileAfterwards(untouched);
}

INSTANTIATE_TEST_SUITE_P(Settings, QuietSettingsAccess, testing::ValuesIn(kCases), caseName);

}  // namespace
