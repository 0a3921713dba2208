// The language files built into the program, loaded the way a window gets them: through the
// translator, section by section. Each translation must answer every key the English file
// answers, with a text that keeps the English placeholders and accelerator marks, so that
// a switch of language never leaves a caption half English or a message that formats wrong.

#include "fakes/recording_window.h"
#include "services/language_file.h"
#include "services/translator.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

namespace {

using Received = QList<QPair<quint16, QString>>;

struct BuiltInCase {
    const char* code;
    bool bomAndCrLf;             // how the shipped file is written
    QList<const char*> lacking;  // sections this language does not translate
    bool translated = true;      // false for the English files themselves
};

void PrintTo(const BuiltInCase& c, std::ostream* os)
{
    *os << c.code;
}

// Format placeholders in the Delphi style the texts use (%s, %d, %0:s, %-8.2f, %%), in
// order and joined by blanks.
std::string placeholdersOf(const QString& text)
{
    static const QRegularExpression placeholder(QStringLiteral("%(?:\\d+:)?-?\\d*(?:\\.\\d+)?[a-zA-Z%]"));
    QStringList found;
    for (const auto& match : placeholder.globalMatch(text))
        found << match.captured();
    return found.join(QLatin1Char(' ')).toStdString();
}

QByteArray resourceBytes(const QString& code)
{
    EXPECT_TRUE(TDunmereTranslator::IsResourceLanguageFileAvailable(code)) << qPrintable(code);
    QFile file(QStringLiteral(":/lng/") + TDunmereTranslator::GetResourceLanguageFileName(code));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(file.fileName());
    return file.readAll();
}

// Section names of the English file, in file order.
QStringList englishSections()
{
    QStringList names;
    for (const TLanguageSection& section : ParseLanguageSections(SplitLanguageFileLines(resourceBytes(QStringLiteral("en")))))
        names << section.Name;
    return names;
}

// What a window of each section receives in the language. The translator has no search
// folder, so only the built-in files can serve.
std::map<QString, Received> receivedIn(const QString& code, const QStringList& sections)
{
    TDunmereTranslator translator(QStringLiteral("Brenmoor"));
    translator.SetLanguage(code);
    std::map<QString, Received> result;
    for (const QString& name : sections) {
        fakes::RecordingWindow window(name);
        translator.Translate(&window);
        translator.RemoveForm(&window);
        result[name] = window.received();
    }
    return result;
}

class BuiltInLanguageFile : public testing::TestWithParam<BuiltInCase> {
protected:
    QString code() const { return QString::fromLatin1(GetParam().code); }
    bool lacks(const QString& section) const
    {
        for (const char* name : GetParam().lacking)
            if (section == QLatin1String(name))
                return true;
        return false;
    }
};

TEST_P(BuiltInLanguageFile, AnswersEveryEnglishKeyWithMatchingPlaceholders)
{
    const QStringList sections = englishSections();
    ASSERT_FALSE(sections.isEmpty());
    const auto english = receivedIn(QStringLiteral("en"), sections);
    const auto theirs = receivedIn(code(), sections);
    int identical = 0, total = 0;
    for (const QString& section : sections) {
        SCOPED_TRACE(qPrintable(code() + QLatin1Char(' ') + section));
        const Received& want = english.at(section);
        const Received& got = theirs.at(section);
        ASSERT_FALSE(want.isEmpty());
        if (lacks(section)) {
            EXPECT_TRUE(got.isEmpty());  // the window keeps its own English texts
            continue;
        }
        ASSERT_EQ(got.size(), want.size());
        for (qsizetype i = 0; i < want.size(); ++i) {
            SCOPED_TRACE(qPrintable(QString::number(want[i].first) + QStringLiteral(" = ") + got[i].second));
            EXPECT_EQ(got[i].first, want[i].first);
            EXPECT_FALSE(got[i].second.isEmpty());
            EXPECT_EQ(placeholdersOf(got[i].second), placeholdersOf(want[i].second));
            EXPECT_EQ(got[i].second.count(QLatin1Char('&')), want[i].second.count(QLatin1Char('&')));
            if (section != QLatin1String("credits")) {
                ++total;
                identical += got[i].second == want[i].second;
            }
        }
    }
    // A few words are the same in both languages ("Original", "auto"); a file that is
    // mostly English is a copy that was never translated.
    if (GetParam().translated) {
        EXPECT_LT(identical * 10, total) << identical << " of " << total << " texts are the English ones";
    }
}

// The shipped form: the credits first (the translator's name, then a contact), then
// sections of "key = text" lines divided by empty lines, in valid UTF-8 with the file's
// own byte-order mark and line ends.
TEST_P(BuiltInLanguageFile, IsWrittenInTheShippedForm)
{
    const QByteArray bytes = resourceBytes(code());
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_EQ(bytes.startsWith("\xEF\xBB\xBF"), GetParam().bomAndCrLf);
    EXPECT_EQ(bytes.count("\r\n"), GetParam().bomAndCrLf ? bytes.count('\n') : 0);
    EXPECT_EQ(bytes.count('\r'), bytes.count("\r\n"));  // no lone CR
    EXPECT_TRUE(bytes.endsWith('\n'));
    QStringDecoder utf8(QStringConverter::Utf8);
    (void)utf8.decode(bytes);
    EXPECT_FALSE(utf8.hasError());

    const QStringList lines = SplitLanguageFileLines(bytes);
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("[credits]"));
    EXPECT_EQ(lines[1], QStringLiteral("1 = Valdoria"));
    EXPECT_EQ(lines[2], QStringLiteral("2 = support@valdoria.example"));
    static const QRegularExpression shipped(QStringLiteral("^(?:\\[[A-Za-z]+\\]|[1-9][0-9]* = \\S(?:.*\\S)?|)$"));
    QSet<QString> headers;
    for (const QString& line : lines) {
        EXPECT_TRUE(shipped.match(line).hasMatch()) << qPrintable(code() + QStringLiteral(": ") + line);
        // Every text reaches its window whole: none is as long as the bound that cuts the
        // texts of files from elsewhere.
        EXPECT_LT(line.size() - line.indexOf(QLatin1Char('=')) - 2, kCaptionLengthLimit)
            << qPrintable(code() + QStringLiteral(": ") + line.left(20));
        if (!line.startsWith(QLatin1Char('[')))
            continue;
        EXPECT_FALSE(headers.contains(line)) << qPrintable(code() + QStringLiteral(": ") + line);
        headers.insert(line);
    }
    // No section beyond the English ones: its keys would go unchecked.
    QStringList expected;
    for (const QString& section : englishSections())
        if (!lacks(section))
            expected << QLatin1Char('[') + section + QLatin1Char(']');
    QStringList found = headers.values();
    expected.sort();
    found.sort();
    EXPECT_EQ(found.join(QLatin1Char(' ')).toStdString(), expected.join(QLatin1Char(' ')).toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Languages, BuiltInLanguageFile,
    testing::Values(BuiltInCase{"en", true, {}, false},              // the reference itself
                    BuiltInCase{"en-ca", true, {}, false},           //
                    BuiltInCase{"de", false, {"TfmUpdateCheck"}},    // no mark, LF only
                    BuiltInCase{"es", true, {}},                     //
                    BuiltInCase{"fr", true, {}},                     //
                    BuiltInCase{"it", true, {}},                     //
                    BuiltInCase{"pl", true, {}},                     //
                    BuiltInCase{"pt", true, {"TfmUpdateCheck"}},     //
                    BuiltInCase{"ru", true, {}},                     //
                    BuiltInCase{"uk", true, {}}),                    // Ukrainian
    [](const testing::TestParamInfo<BuiltInCase>& info) {
        return QString::fromLatin1(info.param.code).replace(QLatin1Char('-'), QLatin1Char('_')).toStdString();
    });

// Habits a language file keeps in every text, which reviewers found broken in single
// texts: French sets a no-break space before ":", ";", "?", "!" and "»" and after "«";
// Russian writes "е" for "ё"; Portuguese says "salvar" for saving a file.
struct HabitCase {
    const char* name;
    const char* code;
    const char* broken;  // a pattern no text of the file matches
};

void PrintTo(const HabitCase& c, std::ostream* os)
{
    *os << c.name;
}

class LanguageFileHabit : public testing::TestWithParam<HabitCase> {};

TEST_P(LanguageFileHabit, IsKeptInEveryText)
{
    const QRegularExpression broken(QString::fromUtf8(GetParam().broken));
    ASSERT_TRUE(broken.isValid());
    const QStringList lines = SplitLanguageFileLines(resourceBytes(QString::fromLatin1(GetParam().code)));
    ASSERT_FALSE(lines.isEmpty());
    for (const QString& line : lines)
        EXPECT_FALSE(broken.match(line).hasMatch()) << qPrintable(line);
}

INSTANTIATE_TEST_SUITE_P(Habits, LanguageFileHabit,
                         testing::Values(HabitCase{"FrenchPunctuationAfterANoBreakSpace", "fr", " [:;?!»]|« "},
                                         HabitCase{"FrenchPunctuationNotStuckToTheWord", "fr", "\\w[;?!»]|«\\w"},
                                         HabitCase{"RussianWithoutYo", "ru", "[ёЁ]"},
                                         HabitCase{"PortugueseSaveIsSalvar", "pt", "\\b(?:guard|gravad|gravou)"}),
                         [](const testing::TestParamInfo<HabitCase>& info) { return std::string(info.param.name); });

}  // namespace
