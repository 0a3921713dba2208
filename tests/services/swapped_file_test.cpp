// A file read whole that someone replaces with a FIFO after the program looked at its name
// and before it opens it (the reader's hook does the swap, so no race is needed). The open
// of a FIFO waits for a writer that never comes; the settings and the language files are
// opened without waiting and judged as what they turned out to be.

#include "fakes/recording_window.h"
#include "platform/process_state.h"
#include "platform/special_folders.h"
#include "platform/user_locale.h"
#include "services/storage.h"
#include "services/translator.h"
#include "support/fifo_swap.h"
#include "support/file_problem_printer.h"
#include "support/whole_files.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testenv::ScopedFifoSwap;

TEST(FifoSwappedIn, ForTheSettingsFileIsReportedNotWaitedOn)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Brenmoor.ini"));
    ASSERT_TRUE(testenv::writeAll(file, "[main]\nlanguage=de\n"));
    const ScopedFifoSwap swap(file);
    TStorage store;
    store.AssignFile(file);
    EXPECT_TRUE(swap.swapped());
    EXPECT_EQ(store.ReadFailure(), platform::FileProblem::notRegular(platform::FileProblem::Type::Untold));
    EXPECT_EQ(store.ReadString(QStringLiteral("language"), QStringLiteral("none")), QStringLiteral("none"));
}

TEST(FifoSwappedIn, ForALanguageFileGivesWayToTheBuiltInOne)
{
    platform::resetProcessState();
    QTemporaryDir exeDir;
    QTemporaryDir userDir;
    const platform::ScopedExecutablePath exe(exeDir.filePath(QStringLiteral("brenmoor")));
    const platform::ScopedUserLocale locale(QLocale(QStringLiteral("de_DE")));
    const QString file = userDir.filePath(QStringLiteral("de.lng"));
    ASSERT_TRUE(testenv::writeAll(file, "[TfmMain]\n10003 = from the file\n"));
    SetTranslatorAppName(QStringLiteral("Brenmoor"));
    TDunmereTranslator& translator = Translator();
    AddTranslationPath(userDir.path() + QLatin1Char('/'));
    translator.SetLanguage(QStringLiteral("de"));
    const ScopedFifoSwap swap(file);
    fakes::RecordingWindow window(QStringLiteral("TfmMain"));
    translator.Translate(&window);
    translator.RemoveForm(&window);
    EXPECT_TRUE(swap.swapped());
    EXPECT_EQ(window.text(10003), QStringLiteral("Durchsuchen"));
    platform::resetProcessState();
}

}  // namespace
