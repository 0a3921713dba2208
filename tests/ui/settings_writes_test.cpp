// A settings file that refuses what the windows write to it: said once, in a message box,
// with which file and why, in the user's language, and the program goes on.

#include "fakes/fake_prompter.h"
#include "platform/process_state.h"
#include "platform/prompter.h"
#include "services/storage.h"
#include "services/translator.h"
#include "support/unprivileged_user.h"
#include "support/whole_files.h"
#include "ui/settings_writes.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using testenv::readAll;
using testenv::writeAll;

const QByteArray kStoredBefore("[main]\nkeep=1\n");

TEST(WriteSettingsRefused, SaysOnceWhichFileAndWhyAndGoesOn)
{
    platform::resetProcessState();
    fakes::FakePrompter prompter;
    platform::ScopedPrompter prompterGuard(prompter);
    testenv::UnprivilegedFolder root;
    const QString file = root.filePath(QStringLiteral("Brenmoor.ini"));
    {
        testenv::ScopedUnprivilegedUser nobody;
        writeAll(file, kStoredBefore);
        ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner));
        TStorage store;
        store.AssignFile(file);
        const bool written = WriteSettings(
            store,
            [](TStorage& s) {
                for (int i = 0; i < 20; ++i)
                    s.WriteInteger(QStringLiteral("k%1").arg(i), i);
                s.WriteStringList(QStringLiteral("rules"), {"a", "b"});
            },
            QStringLiteral("Nothing is kept."));
        EXPECT_FALSE(written);
    }
    ASSERT_EQ(prompter.questions().size(), 1);
    EXPECT_EQ(prompter.questions()[0].text,
              QStringLiteral("Unable to write to %1 (Permission denied). Nothing is kept.").arg(file));
    EXPECT_EQ(prompter.questions()[0].flags, platform::kMbIconWarning);
    testenv::unlockTree(root.path());
    EXPECT_EQ(readAll(file), kStoredBefore);
}

// The file was read when it was assigned, and a FIFO has taken its place since: the write is
// refused because the file no longer reads, and the message says so in the user's language,
// the reason begun with a capital as the system's reasons are. The consequence is the
// caller's, already in that language.
struct RefusalCase {
    const char* language;
    const char* consequence;
    const char* want;  // %1: the file
};

void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << c.language;
}

class WriteSettingsRefusedInALanguage : public testing::TestWithParam<RefusalCase> {
protected:
    void SetUp() override { platform::resetProcessState(); }
    void TearDown() override { platform::resetProcessState(); }
};

TEST_P(WriteSettingsRefusedInALanguage, NamesTheFileAndWhyInThatLanguage)
{
    const RefusalCase& c = GetParam();
    Translator().SetLanguage(QString::fromLatin1(c.language));
    fakes::FakePrompter prompter;
    platform::ScopedPrompter prompterGuard(prompter);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Brenmoor.ini"));
    ASSERT_TRUE(writeAll(file, kStoredBefore));
    TStorage store;
    store.AssignFile(file);
    ASSERT_TRUE(store.ReadFailure().isNone());
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    EXPECT_FALSE(WriteSetting(store, QStringLiteral("language"), QStringLiteral("de"),
                              QString::fromUtf8(c.consequence)));
    ASSERT_EQ(prompter.questions().size(), 1);
    EXPECT_EQ(prompter.questions()[0].text, QString::fromUtf8(c.want).arg(file));
}

INSTANTIATE_TEST_SUITE_P(
    Languages, WriteSettingsRefusedInALanguage,
    testing::Values(
        RefusalCase{"en", "Nothing is kept.",
                    "Unable to write to %1 (it cannot be read: Not a regular file). Nothing is kept."},
        RefusalCase{"de", "Nichts wird gespeichert.",
                    "In %1 kann nicht geschrieben werden (die Datei kann nicht gelesen werden: Keine reguläre Datei). "
                    "Nichts wird gespeichert."},
        RefusalCase{"fr", "Rien n'est conservé.",
                    "Impossible d'écrire dans %1 (il ne peut pas être lu\u00a0: Ce n'est pas un fichier ordinaire). "
                    "Rien n'est conservé."}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.language); });

}  // namespace
