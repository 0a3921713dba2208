/*
 * Checks the translator against fake windows that record the texts they receive. The areas covered
 * are how the starting language is picked from locale, installer value and available files, and
 * how translating, changing language and removing windows interact. It also covers how language
 * files are looked up, parsed and cut at the read limit, and the names and locale descriptions it
 * builds. The fixture points the executable path at a fresh temporary folder and resets process
 * state before each test. start() fixes the locale and only then reaches the shared Translator().
 * Every test removes its windows before they go out of scope.
 */
#include "fakes/recording_window.h"
#include "platform/process_state.h"
#include "platform/special_folders.h"
#include "platform/user_locale.h"
#include "platform/user_registry.h"
#include "services/language_file.h"
#include "services/translator.h"
#include "support/whole_files.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>

#include <memory>

namespace {

using testenv::writeAll;

// A translator created the way the program creates it: the executable's folder (a fresh
// temporary folder here) first, the user's locale fixed.
class TranslatorTest : public testing::Test {
protected:
    // Both folders must exist, because the executable path and the language files point into them.
    // Process state is reset before the test gets to start().
    void SetUp() override
    {
        ASSERT_TRUE(m_exeDir.isValid() && m_userDir.isValid());
        platform::resetProcessState();
    }

    // The locale override must be in place before Translator() is reached, since the tests expect
    // the starting language to follow it. m_locale keeps the override alive until the fixture
    // ends. The application name is the same one the installer tests store their value under.
    TDunmereTranslator& start(const char* localeName)
    {
        m_locale = std::make_unique<platform::ScopedUserLocale>(QLocale(QString::fromLatin1(localeName)));
        SetTranslatorAppName(QStringLiteral("Brenmoor"));
        return Translator();
    }
    // Both folders end in a slash, the same form in which PathList and GetPathToWrite report them.
    QString exeFolder() const { return m_exeDir.path() + QLatin1Char('/'); }
    QString userFolder() const { return m_userDir.path() + QLatin1Char('/'); }

    QTemporaryDir m_exeDir;
    QTemporaryDir m_userDir;
    // Members are initialised in declaration order, so m_exeDir exists before the executable path
    // is pointed into it.
    platform::ScopedExecutablePath m_exe{m_exeDir.filePath(QStringLiteral("brenmoor"))};
    std::unique_ptr<platform::ScopedUserLocale> m_locale;
};

TEST_F(TranslatorTest, BuiltInEnglishTranslatesAndRegistersTheWindow)
{
    TDunmereTranslator& translator = start("en_US");
    EXPECT_EQ(translator.Language(), QStringLiteral("en"));
    fakes::RecordingWindow window(QStringLiteral("TfmMain"));
    EXPECT_TRUE(translator.Translate(&window));
    EXPECT_EQ(window.text(10003), QStringLiteral("Browse"));
    EXPECT_EQ(window.text(10421), QStringLiteral("auto"));
    // There is one post per translation pass, counted apart from the texts. Later tests expect 2
    // and 3 after each language change.
    EXPECT_EQ(window.postCount(), 1);
    EXPECT_TRUE(translator.IsRegistered(&window));
    // 10053 and 10427 share a column; the file lists 10427 later.
    const auto& got = window.received();
    // Gives the position of the first text received for a key, or -1 if none arrived. Comparing
    // positions checks the order of delivery, so the key listed later in the file is the one that
    // lands last in the shared column.
    const auto index = [&](quint16 key) {
        for (qsizetype i = 0; i < got.size(); ++i)
            if (got[i].first == key)
                return i;
        return qsizetype(-1);
    };
    EXPECT_LT(index(10053), index(10427));
    // The translator keeps windows by address, so each test unregisters its stack windows before
    // they are destroyed. Otherwise a later pass could reach them.
    translator.RemoveForm(&window);
    EXPECT_FALSE(translator.IsRegistered(&window));
    // A null window is accepted and reported as success.
    EXPECT_TRUE(translator.Translate(nullptr));
}

TEST_F(TranslatorTest, UpdateOfferDialogKeysShareTheFilesNumbering)
{
    TDunmereTranslator& translator = start("en_US");
    fakes::RecordingWindow dialog(QStringLiteral("TfmSelfUpdate"));
    // The built-in English file supplies the update dialog's 12000-range keys. The %s is delivered
    // as literal text for the caller to fill in.
    translator.Translate(&dialog);
    EXPECT_EQ(dialog.text(12001), QStringLiteral("Auto Update"));
    EXPECT_EQ(dialog.text(12002), QStringLiteral("New version %s is available!"));
    EXPECT_EQ(dialog.text(12007), QStringLiteral("Updates are not available at this moment"));
    translator.RemoveForm(&dialog);
}

struct StartCase {
    const char* locale;
    // An empty string means no file is written, because the split skips empty parts.
    const char* files;  // comma-separated .lng files put beside the executable
    const char* want;
};

// gtest uses this to name a failing case by its locale and the files it wrote.
void PrintTo(const StartCase& c, std::ostream* os)
{
    *os << c.locale << " [" << c.files << "]";
}


// Reuses TranslatorTest, so each case gets fresh folders and a reset process before its files are
// written.
class StartLanguage : public TranslatorTest, public testing::WithParamInterface<StartCase> {};

TEST_P(StartLanguage, FirstAvailableOfLocaleWithAndWithoutCountry)
{
    // The files are written before start(), so the language search made at start sees them. Their
    // content does not matter to the choice.
    for (const QString& name : QString::fromLatin1(GetParam().files).split(QLatin1Char(','), Qt::SkipEmptyParts))
        writeAll(exeFolder() + name, "[TfmMain]\n10003 = x\n");
    EXPECT_EQ(start(GetParam().locale).Language(), QString::fromLatin1(GetParam().want));
}

// The cases show the search order. The locale with its country comes first, then the language
// alone, each looked for as a file beside the executable and as a built-in file, and "default"
// comes last. For example, de_AT with de.lng and de-at.lng picks de-at, while de_AT with no files
// falls to the built-in de.
INSTANTIATE_TEST_SUITE_P(Locales, StartLanguage,
                         testing::Values(StartCase{"en_US", "", "en"},        // no en-us: English
                                         StartCase{"en_CA", "", "en-ca"},     // the Canadian built-in file
                                         StartCase{"de_DE", "", "de"},        // the German built-in file
                                         StartCase{"de_AT", "", "de"},        //
                                         StartCase{"uk_UA", "", "uk"},        // Ukrainian, not the United Kingdom
                                         StartCase{"nl_NL", "", "default"},   // no Dutch translation
                                         StartCase{"nl_NL", "nl.lng", "nl"},  // a file beside the executable
                                         StartCase{"nl_BE", "nl.lng", "nl"},  //
                                         StartCase{"de_AT", "de.lng,de-at.lng", "de-at"}));

TEST_F(TranslatorTest, InstallerLocaleComesBeforeTheUsersLocale)
{
    writeAll(exeFolder() + QStringLiteral("fr.lng"), "[TfmMain]\n10003 = Parcourir\n");
    // The installer value is a locale number stored as text under the application's name. Here it
    // outranks the en_CA user locale.
    platform::ScopedUserValue installer(QStringLiteral("Brenmoor"), QStringLiteral("Installer Language"), QStringLiteral("3084"));
    EXPECT_EQ(start("en_CA").Language(), QStringLiteral("fr"));  // French (Canada): no fr-ca, so fr
}

TEST_F(TranslatorTest, InstallerLocaleFallsBackToTheBuiltInLanguageWithoutCountry)
{
    platform::ScopedUserValue installer(QStringLiteral("Brenmoor"), QStringLiteral("Installer Language"), QStringLiteral("3084"));
    TDunmereTranslator& translator = start("en_US");
    EXPECT_EQ(translator.Language(), QStringLiteral("fr"));  // no fr-ca: the built-in French file
    // With no file anywhere the French text comes from the built-in resource, which
    // GetTranslationType reports.
    EXPECT_EQ(translator.GetTranslationType(QString()), TTranslationLanguageFileType::tlftResource);
}

TEST_F(TranslatorTest, InstallerLocaleThatIsNotANumberLeavesTheUsersLocale)
{
    // The value cannot be read as a number, so it is ignored and the en_CA locale decides.
    platform::ScopedUserValue installer(QStringLiteral("Brenmoor"), QStringLiteral("Installer Language"), QStringLiteral("French"));
    EXPECT_EQ(start("en_CA").Language(), QStringLiteral("en-ca"));
}

TEST_F(TranslatorTest, ChangingLanguageTranslatesEveryRegisteredWindowAgain)
{
    TDunmereTranslator& translator = start("en_US");
    // The file starts with a byte order mark and uses CRLF line ends. The expected texts below
    // match without either, so both are stripped on reading.
    writeAll(userFolder() + QStringLiteral("de.lng"), "\xEF\xBB\xBF[TfmMain]\r\n10003 = Durchsuchen\r\n[TfmSelfUpdate]\r\n12004 = Jetzt aktualisieren\r\n");
    AddTranslationPath(userFolder());
    fakes::RecordingWindow main(QStringLiteral("TfmMain"));
    fakes::RecordingWindow update(QStringLiteral("TfmSelfUpdate"));
    translator.Translate(&main);
    translator.Translate(&update);
    // Changing the language translates both registered windows again. It sends only what the
    // German file holds, so 10011 keeps the English text from the first pass.
    translator.SetLanguage(QStringLiteral("de"));
    EXPECT_EQ(main.text(10003), QStringLiteral("Durchsuchen"));
    EXPECT_EQ(main.text(10011), QStringLiteral("Select &All"));  // missing in German: English stays
    EXPECT_EQ(update.text(12004), QStringLiteral("Jetzt aktualisieren"));
    EXPECT_EQ(main.postCount(), 2);
    // A language without any file changes nothing but still becomes current.
    main.clearReceived();
    // "xx" has no file in any folder. No texts arrive, but a pass still happens and is posted.
    translator.SetLanguage(QStringLiteral("xx"));
    EXPECT_EQ(translator.Language(), QStringLiteral("xx"));
    EXPECT_TRUE(main.received().isEmpty());
    EXPECT_EQ(main.postCount(), 3);
    // A removed window is left alone.
    translator.RemoveForm(&update);
    // Back in English, the removed dialog keeps its German text while the main window gets the
    // built-in English again.
    translator.SetLanguage(QStringLiteral("en"));
    EXPECT_EQ(update.text(12004), QStringLiteral("Jetzt aktualisieren"));
    EXPECT_EQ(main.text(10003), QStringLiteral("Browse"));
    translator.RemoveForm(&main);
}

TEST_F(TranslatorTest, FileBeatsTheBuiltInFileWholly)
{
    TDunmereTranslator& translator = start("en_US");
    writeAll(userFolder() + QStringLiteral("en.lng"), "[TfmMain]\n10003 = Look\n");
    AddTranslationPath(userFolder());
    EXPECT_EQ(translator.GetTranslationType(QString()), TTranslationLanguageFileType::tlftFile);
    fakes::RecordingWindow window(QStringLiteral("TfmMain"));
    translator.Translate(&window);
    // The user's en.lng replaces the built-in English completely. Only its single pair arrives,
    // with none of the built-in keys.
    EXPECT_EQ(window.received(), (QList<QPair<quint16, QString>>{{10003, QStringLiteral("Look")}}));
    translator.RemoveForm(&window);
}

TEST_F(TranslatorTest, UnreadableLanguageFileFallsBackToBuiltInFile)
{
    TDunmereTranslator& translator = start("en_US");
    // A directory stands where en.lng would be. It cannot be read as a file, so the source stays
    // the built-in resource and translating neither throws nor loses texts.
    QDir().mkpath(userFolder() + QStringLiteral("en.lng"));  // a folder where the file should be
    AddTranslationPath(userFolder());
    EXPECT_EQ(translator.GetTranslationType(QStringLiteral("en")), TTranslationLanguageFileType::tlftResource);
    fakes::RecordingWindow window(QStringLiteral("TfmMain"));
    EXPECT_NO_THROW(translator.Translate(&window));
    EXPECT_EQ(window.text(10003), QStringLiteral("Browse"));
    translator.RemoveForm(&window);
}

TEST_F(TranslatorTest, MissingSectionServesTheDefaultSection)
{
    TDunmereTranslator& translator = start("en_US");
    // "1 = lead" comes before any header, so it forms the default section. "[tfmmain]" matches the
    // window name without regard to case, while the spaced header does not match.
    writeAll(userFolder() + QStringLiteral("xx.lng"), "1 = lead\n[ TfmMain ]\n10003 = spaced\n[tfmmain]\n10003 = lower\n");
    AddTranslationPath(userFolder());
    translator.SetLanguage(QStringLiteral("xx"));
    fakes::RecordingWindow main(QStringLiteral("TfmMain"));
    fakes::RecordingWindow other(QStringLiteral("TfmFiDir"));
    translator.Translate(&main);
    translator.Translate(&other);
    EXPECT_EQ(main.text(10003), QStringLiteral("lower"));  // "[ TfmMain ]" names another section
    // TfmFiDir has no section of its own, so it gets the default section's key 1.
    EXPECT_EQ(other.text(1), QStringLiteral("lead"));
    // The yy file has only section A and a key line without "=". It has no default section, so
    // TfmMain gets nothing.
    writeAll(userFolder() + QStringLiteral("yy.lng"), "[A]\n10003\n");
    translator.SetLanguage(QStringLiteral("yy"));  // no default section: nothing for TfmMain
    // The pass for yy is still posted, and the window keeps the "lower" text from before.
    EXPECT_EQ(main.postCount(), 2);
    EXPECT_EQ(main.text(10003), QStringLiteral("lower"));
    translator.RemoveForm(&main);
    translator.RemoveForm(&other);
}

// No more than the read limit of a language file is read, whatever its size: a file that
// ends at the limit is read whole, one byte more is cut, and a character that the cut
// splits is left out rather than shown as a replacement mark.
struct ReadLimitCase {
    const char* name;
    QByteArray ending;  // the file's last bytes, after its padding
    qint64 beyondLimit;  // how far the file reaches past the limit
    const char* want;  // the text of key 10011
};

void PrintTo(const ReadLimitCase& c, std::ostream* os)
{
    *os << c.name;
}

class LanguageFileReadLimit : public TranslatorTest, public testing::WithParamInterface<ReadLimitCase> {};

TEST_P(LanguageFileReadLimit, ReadsUpToTheLimit)
{
    const ReadLimitCase& c = GetParam();
    const QByteArray head = "[TfmMain]\n10003 = ";
    const QByteArray tail = "\n10011 = " + c.ending;
    // The head is 18 bytes, and with ending "AB" the tail is 11 bytes. The padding is therefore
    // limit + beyondLimit - 29, which makes the file exactly limit + beyondLimit bytes. With
    // beyondLimit 1 the final "B" falls past the limit and 10011 reads "A".
    const qint64 padding = kLanguageFileReadLimit + c.beyondLimit - head.size() - tail.size();
    writeAll(userFolder() + QStringLiteral("en.lng"), head + QByteArray(padding, 'x') + tail);
    // Unlike the other tests, the file is written before start(). It is found once the user folder
    // is added below.
    TDunmereTranslator& translator = start("en_US");
    AddTranslationPath(userFolder());
    fakes::RecordingWindow window(QStringLiteral("TfmMain"));
    translator.Translate(&window);
    EXPECT_EQ(window.text(10011), QString::fromUtf8(c.want));
    // The 10003 value is the padding, and it arrives cut to exactly the caption limit.
    EXPECT_EQ(window.text(10003).size(), kCaptionLengthLimit);
    translator.RemoveForm(&window);
}

// The two "Character" cases end in a two-byte character. With one byte over, its last byte lies
// past the limit and the whole character is dropped.
INSTANTIATE_TEST_SUITE_P(Files, LanguageFileReadLimit,
                         testing::Values(ReadLimitCase{"EndsAtTheLimit", "AB", 0, "AB"},
                                         ReadLimitCase{"OneByteOver", "AB", 1, "A"},
                                         ReadLimitCase{"CharacterEndsAtTheLimit", "A\xC3\xBC", 0, "A\xC3\xBC"},
                                         ReadLimitCase{"CharacterCutByTheLimit", "A\xC3\xBC", 1, "A"}),
                         [](const testing::TestParamInfo<ReadLimitCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(TranslatorTest, FileNamesAndSearchFolders)
{
    TDunmereTranslator& translator = start("en_US");
    // A fresh translator searches only the executable's folder.
    EXPECT_EQ(translator.PathList(), QStringList{exeFolder()});
    AddTranslationPath(userFolder());
    AddTranslationPath(userFolder().toUpper());  // same folder by name without case: kept once
    AddTranslationPath(exeFolder());
    // Added folders go in front. A name that differs only in case is not added again, and
    // re-adding the executable folder neither repeats it nor moves it forward.
    EXPECT_EQ(translator.PathList(), QStringList({userFolder(), exeFolder()}));
    EXPECT_EQ(translator.GetPathToWrite(), userFolder());
    // Given a folder, GetFileName just joins the folder, the language and ".lng", without checking
    // that the file exists.
    EXPECT_EQ(translator.GetFileName(QStringLiteral("de"), QStringLiteral("/x/")), QStringLiteral("/x/de.lng"));
    EXPECT_EQ(translator.GetFileName(QStringLiteral("de")), exeFolder() + QStringLiteral("de.lng"));  // last candidate
    writeAll(exeFolder() + QStringLiteral("de.lng"), "[A]\n1 = x\n");
    EXPECT_EQ(translator.GetFileName(QStringLiteral("de")), exeFolder() + QStringLiteral("de.lng"));
    writeAll(userFolder() + QStringLiteral("de.lng"), "[A]\n1 = y\n");
    // Once the user folder holds the file, it wins as the first folder in the list.
    EXPECT_EQ(translator.GetFileName(QStringLiteral("de")), userFolder() + QStringLiteral("de.lng"));
    // A translator built directly searches no folders, so it has no file name and no folder to
    // write to.
    TDunmereTranslator bare(QStringLiteral("Brenmoor"));
    EXPECT_EQ(bare.GetFileName(QStringLiteral("de")), QString());
    EXPECT_EQ(bare.GetPathToWrite(), QString());
}

TEST_F(TranslatorTest, RawLanguageFileForTheEditor)
{
    TDunmereTranslator& translator = start("en_US");
    QStringList list{QStringLiteral("untouched")};
    // An unknown language leaves the list as it was rather than clearing it.
    translator.GetLanguageFile(QStringLiteral("zz"), list);
    EXPECT_EQ(list, QStringList{QStringLiteral("untouched")});
    translator.GetLanguageFile(QStringLiteral("en-ca"), list);
    // The built-in en-ca file comes back line by line as raw text, starting with its first section
    // header.
    EXPECT_EQ(list.first(), QStringLiteral("[credits]"));
    EXPECT_TRUE(list.contains(QString()));  // empty lines stay for the editor
}

TEST(TranslatorResources, NamesOfBuiltInFiles)
{
    // The resource name is "LNG_" followed by the upper-cased language with the hyphen turned into
    // an underscore.
    EXPECT_EQ(TDunmereTranslator::GetResourceLanguageFileName(QStringLiteral("en-ca")), QStringLiteral("LNG_EN_CA"));
    // Only the first hyphen becomes an underscore: "a-b-c" gives "A_B-C".
    EXPECT_EQ(TDunmereTranslator::GetResourceLanguageName(QStringLiteral("a-b-c")), QStringLiteral("A_B-C"));
    EXPECT_TRUE(TDunmereTranslator::IsResourceLanguageFileAvailable(QStringLiteral("en")));
    EXPECT_TRUE(TDunmereTranslator::IsResourceLanguageFileAvailable(QStringLiteral("en-ca")));
    EXPECT_TRUE(TDunmereTranslator::IsResourceLanguageFileAvailable(QStringLiteral("de")));
    EXPECT_FALSE(TDunmereTranslator::IsResourceLanguageFileAvailable(QStringLiteral("nl")));
    EXPECT_FALSE(TDunmereTranslator::IsResourceLanguageFileAvailable(QStringLiteral("de-at")));
    // Only en, en-ca and de exist as built-in files here, and an empty name matches none.
    EXPECT_FALSE(TDunmereTranslator::IsResourceLanguageFileAvailable(QString()));
}

TEST(TranslatorLocales, LocaleDescriptionsForTheLanguageLists)
{
    platform::ScopedUserLocale locale(QLocale(QStringLiteral("en_CA")));
    // This translator is built directly rather than through Translator(), so it needs only the
    // locale override and not the fixture.
    TDunmereTranslator translator(QStringLiteral("Brenmoor"));
    EXPECT_EQ(translator.GetDefaultLanguage(), QStringLiteral("en-ca"));
    EXPECT_EQ(translator.GetDefaultCountry(), QStringLiteral("ca"));
    const TMyLocaleInfo withCountry = translator.GetMyLocaleInfo(platform::kUserDefaultLocaleId, true);
    EXPECT_EQ(withCountry.CountryLanguage, QStringLiteral("en-ca"));
    // With the country flag the caption takes the form "code - language ( country )", and the
    // language code keeps its country.
    EXPECT_EQ(withCountry.Caption, QStringLiteral("en - English ( Canada )"));
    const TMyLocaleInfo german = TDunmereTranslator::GetMyLocaleInfo(QLocale(QStringLiteral("de_AT")), false);
    EXPECT_EQ(german.CountryLanguage, QStringLiteral("de"));
    // Without the flag the country is dropped from both the code and the caption, and the language
    // is named in its own language.
    EXPECT_EQ(german.Caption, QStringLiteral("de - Deutsch"));
    EXPECT_EQ(translator.MyGetLocaleStr(4105, LOCALE_SISO3166CTRYNAME, QStringLiteral("?")), QStringLiteral("CA"));
    // A locale id it cannot resolve yields the default passed in.
    EXPECT_EQ(translator.MyGetLocaleStr(77777, LOCALE_SISO639LANGNAME, QStringLiteral("?")), QStringLiteral("?"));
}

}  // namespace
