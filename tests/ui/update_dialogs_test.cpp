/*
 * Exercises the update offer dialog, the localized answer texts, the reminder dialog and the guard
 * that installs the desktop services. Each dialog test queues steps on a ModalScript, which acts
 * on a dialog while it is open. It then calls the static entry point and checks the integer result
 * against the control that ended the dialog and what the proceed operation returned. Fixtures
 * reset the process state first. Scoped guards route link clicks and message boxes into a
 * recording shell and a fake prompter, so nothing reaches the desktop and each request can be
 * counted afterwards.
 */
#include "ui/update_dialogs.h"

#include "fakes/fake_prompter.h"
#include "fakes/recording_shell.h"
#include "modal_script.h"
#include "ui/desktop_services.h"
#include "platform/process_state.h"
#include "services/translator.h"
#include "support/qstring_printer.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace {

using updatetest::ModalScript;

// Looks a button up by its object name through ModalScript::child, so tests address controls by
// the names the dialog gives them.
QPushButton* button(QWidget* dialog, const char* name)
{
    return ModalScript::child<QPushButton>(dialog, name);
}

// Each guard member is declared after the fake it installs. It is therefore built once the fake
// exists, and in reverse destruction order it is removed before the fake goes away.
class OfferDialog : public testing::Test {
protected:
    void SetUp() override { platform::resetProcessState(); }

    // Wraps ShowUpdate with version 3.1, a fixed link caption and a fixed download page. proceed
    // is the operation the Update button runs, handed a progress, a cancel and a failure callback;
    // upgrade switches the dialog to its upgrade wording.
    int show(const TUpdateProceedProc& proceed, bool upgrade = false, const QString& description = QString())
    {
        return TfmSelfUpdate::ShowUpdate(QStringLiteral("3.1"), description, proceed, QStringLiteral("Download page"),
                                         QStringLiteral("https://www.valdoria.example/brenmoor/download"), upgrade);
    }

    ModalScript m_script;
    fakes::RecordingShell m_shell;
    platform::ScopedShell m_installedShell{m_shell};
    fakes::FakePrompter m_prompter;
    platform::ScopedPrompter m_installedPrompter{m_prompter};
    // Counts runs of the proceed operation, for tests that must tell whether it was called at all.
    int m_proceeds = 0;
};

TEST_F(OfferDialog, ShowsTheOfferAndTheLinkOpensTheProductPage)
{
    QString heading, memo, link;
    // One step reads the heading, the empty description and the link text, clicks the link, then
    // answers Later. The click must show up as exactly one shell request for the download page.
    m_script.then([&](QWidget* dialog) {
        heading = ModalScript::child<QLabel>(dialog, "laVersion")->text();
        memo = ModalScript::child<QPlainTextEdit>(dialog, "meDescription")->toPlainText();
        QLabel* www = ModalScript::child<QLabel>(dialog, "www");
        link = www->text();
        QTest::mouseClick(www, Qt::LeftButton);
        button(dialog, "btLater")->click();
    });
    // Result 2 is the Later answer. m_proceeds staying 0 shows the operation never ran, since the
    // lambda would have raised it to 1.
    EXPECT_EQ(show([this](auto, auto, auto) { return ++m_proceeds > 0; }), 2);
    EXPECT_EQ(heading, QStringLiteral("New version 3.1 is available!"));
    EXPECT_EQ(memo, QString());
    EXPECT_EQ(link, QStringLiteral("Download page"));
    ASSERT_EQ(m_shell.requests().size(), 1);
    EXPECT_EQ(m_shell.requests()[0].target, QStringLiteral("https://www.valdoria.example/brenmoor/download"));
    EXPECT_EQ(m_proceeds, 0);
}

TEST_F(OfferDialog, EscAndCloseBoxAnswerLater)
{
    // Escape and the window's close box end the dialog like Later, with 2. A null proceed is
    // enough because no Update click ever reaches it.
    m_script.then([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    EXPECT_EQ(show(nullptr), 2);
    m_script.then([](QWidget* dialog) { dialog->close(); });
    EXPECT_EQ(show(nullptr), 2);
}

TEST_F(OfferDialog, ResultFollowsTheProceedOperation)
{
    // The failure callback runs before the operation returns true, yet the result is 1: the
    // returned value decides. The second run returns false and ends with 3.
    m_script.then([](QWidget* dialog) { button(dialog, "btUpdate")->click(); });
    EXPECT_EQ(show([](auto, auto, const TUpdateFailureProc& failure) {
                  failure();  // the updater always reports last; success overrides it
                  return true;
              }),
              1);
    m_script.then([](QWidget* dialog) { button(dialog, "btUpdate")->click(); });
    EXPECT_EQ(show([](auto, auto, const TUpdateFailureProc& failure) {
                  failure();
                  return false;
              }),
              3);
}

TEST_F(OfferDialog, LaterDuringTheDownloadStopsItAndEndsAsFailed)
{
    int reports = 0;
    bool barShown = false;
    // The second step carries a condition on the progress bar, a value of at least 10, so Later is
    // clicked only once the download is under way.
    m_script.then([](QWidget* dialog) { button(dialog, "btUpdate")->click(); })
        .then([&](QWidget* dialog) {
            barShown = ModalScript::child<QProgressBar>(dialog, "ProgressBar1")->isVisible();
            button(dialog, "btLater")->click();
        }, [](QWidget* dialog) { return ModalScript::child<QProgressBar>(dialog, "ProgressBar1")->value() >= 10; });
    // Reports progress capped at 100 every 2 ms, for up to 1999 rounds, and polls cancel each
    // round. Once Later sets it, failure is reported and false returned, giving 3. Reaching 10
    // takes ten rounds, about 20 ms, so the loop ends long before reports hits 2000, as the last
    // check confirms.
    const int result = show([&](const TUpdateProgressProc& progress, const TUpdateCancelProc& cancel,
                                const TUpdateFailureProc& failure) {
        for (reports = 1; reports < 2000; ++reports) {
            progress(std::min(reports, 100));
            if (cancel()) {
                failure();
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    });
    EXPECT_EQ(result, 3);
    EXPECT_TRUE(barShown);
    EXPECT_LT(reports, 2000);
}

TEST_F(OfferDialog, UnexpectedErrorOfTheUpdateIsShownAndEndsAsFailed)
{
    m_script.then([](QWidget* dialog) { button(dialog, "btUpdate")->click(); });
    // An exception thrown by the operation ends the dialog as failed, 3, and its message reaches
    // the prompter as the only question asked.
    EXPECT_EQ(show([](auto, auto, auto) -> bool { throw std::runtime_error("Cannot create file /tmp/Brenmoor.zip"); }), 3);
    ASSERT_EQ(m_prompter.questions().size(), 1);
    EXPECT_EQ(m_prompter.questions()[0].text, QStringLiteral("Cannot create file /tmp/Brenmoor.zip"));
}

TEST_F(OfferDialog, UpgradeModeOffersTheUpgradeLinkAndAlwaysAnswersLater)
{
    QString memo, caption;
    // In upgrade mode the description is followed by a newline and MajorUpgradeText, and the
    // Update button reads Learn more. Clicking it runs the operation once, yet the answer is still
    // Later, 2.
    m_script.then([&](QWidget* dialog) {
        memo = ModalScript::child<QPlainTextEdit>(dialog, "meDescription")->toPlainText();
        caption = button(dialog, "btUpdate")->text();
        button(dialog, "btUpdate")->click();
    });
    EXPECT_EQ(show([this](auto, auto, auto) { return ++m_proceeds > 0; }, true, QStringLiteral("Big news")), 2);
    EXPECT_EQ(memo, QStringLiteral("Big news\n") + MajorUpgradeText);
    EXPECT_EQ(caption, QStringLiteral("Learn more"));
    EXPECT_EQ(m_proceeds, 1);
}

TEST_F(OfferDialog, TranslatedThroughItsSectionAndRegisteredWhileOpen)
{
    // With English selected, constructing the dialog applies its translated captions and registers
    // it with the Translator; destroying it must remove the registration.
    Translator().SetLanguage(QStringLiteral("en"));
    auto dialog = std::make_unique<TfmSelfUpdate>();
    EXPECT_EQ(dialog->objectName(), QStringLiteral("fmSelfUpdate"));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Auto Update"));
    EXPECT_EQ(dialog->laDescription->text(), QStringLiteral("Details"));
    EXPECT_EQ(dialog->btUpdate->text(), QStringLiteral("Update Now"));
    EXPECT_TRUE(Translator().IsRegistered(dialog.get()));
    // Kept only to ask the Translator after destruction; it is never dereferenced once the dialog
    // is gone.
    const ITranslatable* gone = dialog.get();
    dialog.reset();
    EXPECT_FALSE(Translator().IsRegistered(gone));
}

// What a check that makes no offer tells, in the window's language, read from its language
// file when it is told: no update dialog need have been open (a check without network
// opens none). Failures give their reason; a postponed offer tells nothing.
struct AnswerCase {
    const char* name;
    const char* language;
    // The result code passed to UpdateAnswerText, one of the kUpdate constants.
    quint16 result;
    TUpdateFailureKind kind;
    // Inserted into the wording: a server's error text, a missing program's name, a folder, a
    // status or a size in bytes.
    const char* detail;
    const char* text;
    // A second detail, placed after a colon in the folder case.
    const char* reason = "";
};

// Prints only the case name, so a failing parameter is identified by name in the test output.
void PrintTo(const AnswerCase& c, std::ostream* os)
{
    *os << c.name;
}

class UpdateAnswer : public testing::TestWithParam<AnswerCase> {
protected:
    // The language each case sets is process state, so it is reset on both sides to keep it from
    // leaking into other tests.
    void SetUp() override { platform::resetProcessState(); }
    void TearDown() override { platform::resetProcessState(); }
};

TEST_P(UpdateAnswer, IsWordedInTheWindowsLanguage)
{
    const AnswerCase& c = GetParam();
    Translator().SetLanguage(QString::fromLatin1(c.language));
    // The failure info is built from kind, detail and reason, and the result must match the
    // expected UTF-8 text exactly.
    EXPECT_EQ(UpdateAnswerText(c.result, {c.kind, QString::fromUtf8(c.detail), QString::fromUtf8(c.reason)}),
              QString::fromUtf8(c.text));
}

// ProgramOverItsBoundInFrench shows how a size is worded: 1572864 bytes is 1.5 × 1048576, hence
// 1,5 Mo with the French decimal comma, and 268435456 is 256 × 1048576, hence 256 MB. Postponed,
// kUpdateNoAnswer with no failure, tells nothing. StoppedInGerman, kUpdateFailed with no failure,
// gets the general unavailable text.
INSTANTIATE_TEST_SUITE_P(
    Answers, UpdateAnswer,
    testing::Values(
        AnswerCase{"UpToDate", "en", kUpdateUpToDate, TUpdateFailureKind::None, "", "The application is up to date"},
        AnswerCase{"NoNetworkInGerman", "de", kUpdateNoAnswer, TUpdateFailureKind::NoConnection, "Connection refused",
                   "Der Update-Server hat nicht geantwortet (Connection refused). Bitte prüfen Sie die Verbindung zum "
                   "Internet."},
        AnswerCase{"DamagedProgramInRussian", "ru", kUpdateFailed, TUpdateFailureKind::DamagedProgram,
                   "CRC-32 mismatch in zip entry Brenmoor.exe",
                   "Программа в пакете обновления повреждена (CRC-32 mismatch in zip entry Brenmoor.exe)."},
        AnswerCase{"RightsRefusedInUkrainian", "uk", kUpdateFailed, TUpdateFailureKind::HandOffRefused, "",
                   "Нову версію не встановлено, оскільки права адміністратора не надано."},
        AnswerCase{"PkexecMissingInFrench", "fr", kUpdateFailed, TUpdateFailureKind::HandOffUnavailable, "pkexec",
                   "La nouvelle version n'a pas pu être installée\u00a0: le programme qui demande les droits "
                   "d'administrateur, pkexec, n'est pas installé."},
        AnswerCase{"NoFolderForTheUpdateInPolish", "pl", kUpdateFailed, TUpdateFailureKind::NoUpdateFolder,
                   "/home/ann/tmp", "Aktualizacja nie mogła utworzyć własnego folderu w folderze tymczasowym "
                   "/home/ann/tmp: Not a directory", "Not a directory"},
        // The "setup" run said nothing: how it ended is told in the window's language.
        AnswerCase{"HandOffEndedWithAStatusInGerman", "de", kUpdateFailed, TUpdateFailureKind::HandOffEnded, "3",
                   "Die neue Version konnte nicht installiert werden: Die Installation endete mit dem Status 3"},
        AnswerCase{"HandOffEndedAbnormallyInSpanish", "es", kUpdateFailed, TUpdateFailureKind::HandOffCrashed, "",
                   "No se ha podido instalar la nueva versión: la instalación ha terminado de forma anómala"},
        // Sizes in the language's units and with its decimal sign.
        AnswerCase{"ProgramOverItsBoundInFrench", "fr", kUpdateFailed, TUpdateFailureKind::ProgramTooLarge,
                   "1572864", "Le programme contenu dans le paquet de mise à jour dépasse 1,5 Mo\u00a0; il n'a donc "
                   "pas été décompressé."},
        AnswerCase{"PackageOverItsBound", "en", kUpdateFailed, TUpdateFailureKind::PackageTooLarge, "268435456",
                   "The update package is larger than 256 MB, so it was not downloaded."},
        // "Later" during the download: the update failed for no reason to tell.
        AnswerCase{"StoppedInGerman", "de", kUpdateFailed, TUpdateFailureKind::None, "",
                   "Updates sind derzeit nicht verfügbar"},
        AnswerCase{"Postponed", "en", kUpdateNoAnswer, TUpdateFailureKind::None, "", ""}),
    [](const testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

// The built-in English texts are those of the English file, so an answer reads the same
// before any translation and after one.
TEST(UpdateAnswerTexts, BuiltInTextsAreTheEnglishFilesOnes)
{
    platform::resetProcessState();
    // Collects the text of each failure kind from 0 through kLastUpdateFailureKind inclusive, each
    // with the detail X. A kind added past the last one is covered only if kLastUpdateFailureKind
    // moves with it.
    const auto every = [] {
        QStringList texts;
        for (int kind = 0; kind <= static_cast<int>(kLastUpdateFailureKind); ++kind)
            texts << UpdateAnswerText(kUpdateFailed, {static_cast<TUpdateFailureKind>(kind), QStringLiteral("X")});
        return texts;
    };
    // The default language yields the built-in texts and en those read from the English file; the
    // two lists must match item by item.
    Translator().SetLanguage(QStringLiteral("default"));
    const QStringList builtIn = every();
    Translator().SetLanguage(QStringLiteral("en"));
    EXPECT_EQ(every(), builtIn);
    // Putting the texts into a set and comparing sizes shows that no two kinds share a text.
    EXPECT_EQ(QSet<QString>(builtIn.begin(), builtIn.end()).size(), builtIn.size()) << "a text of its own each";
    platform::resetProcessState();
}

// The reminder: "Check" and "Close" (also Esc) store both boxes, the close box nothing.
struct ReminderCase {
    const char* name;
    // The action that ends the dialog.
    std::function<void(QWidget*)> answer;
    // What CheckForUpdate is expected to return.
    bool check;
    // Whether the answer writes both boxes back into the settings.
    bool stored;
};

void PrintTo(const ReminderCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReminderDialog : public testing::TestWithParam<ReminderCase> {
protected:
    void SetUp() override { platform::resetProcessState(); }
};

TEST_P(ReminderDialog, StoresTheBoxesOnAnAnswer)
{
    ModalScript script;
    script.then([](QWidget* dialog) {
        // Both boxes are flipped away from their defaults. A stored answer therefore shows as
        // DoChecks false and DoQuietly true, and an unstored one leaves both defaults; hence the
        // checks against !stored and stored.
        ModalScript::child<QCheckBox>(dialog, "ckDoChecks")->setChecked(false);
        ModalScript::child<QCheckBox>(dialog, "ckDoQuietly")->setChecked(true);
        GetParam().answer(dialog);
    });
    TUpdateSettings settings;  // DoChecks true, DoQuietly false
    EXPECT_EQ(TfmUpdateCheck::CheckForUpdate(settings), GetParam().check);
    EXPECT_EQ(settings.DoChecks, !GetParam().stored);
    EXPECT_EQ(settings.DoQuietly, GetParam().stored);
}

// Only Check returns true. Escape stores like Close, and the close box alone leaves the settings
// as they were.
INSTANTIATE_TEST_SUITE_P(
    Answers, ReminderDialog,
    testing::Values(ReminderCase{"Check", [](QWidget* d) { button(d, "btCheck")->click(); }, true, true},
                    ReminderCase{"Close", [](QWidget* d) { button(d, "btClose")->click(); }, false, true},
                    ReminderCase{"Esc", [](QWidget* d) { QTest::keyClick(d, Qt::Key_Escape); }, false, true},
                    ReminderCase{"CloseBox", [](QWidget* d) { d->close(); }, false, false}),
    [](const testing::TestParamInfo<ReminderCase>& info) { return std::string(info.param.name); });

// The updater reaches these dialogs, the message box and the desktop only through what the
// program installs for its run.
TEST(DesktopServices, AreInPlaceForTheLifetimeOfTheGuard)
{
    // Before the guard exists no showUpdate is installed. The guard fills the dialogs and both
    // service slots with the desktop ones, and its destruction empties them again.
    ASSERT_FALSE(updateDialogs().showUpdate);
    {
        const ScopedDesktopServices desktop;
        EXPECT_TRUE(updateDialogs().showUpdate);
        EXPECT_TRUE(updateDialogs().askToCheck);
        EXPECT_EQ(platform::serviceSlot<platform::Prompter>(), &desktopPrompter());
        EXPECT_EQ(platform::serviceSlot<platform::Shell>(), &desktopShell());
    }
    EXPECT_FALSE(updateDialogs().showUpdate);
    EXPECT_EQ(platform::serviceSlot<platform::Prompter>(), nullptr);
    EXPECT_EQ(platform::serviceSlot<platform::Shell>(), nullptr);
}

}  // namespace
