// The window's messages in the chosen language: a refusal of a file, the question before a
// file is replaced and the answers the message box offers, and the transactions a conversion
// leaves out, in German, Russian and English, with the built-in language files.

#include "window_test_support.h"

#include "message_box_answers.h"
#include "services/translator.h"

#include <ostream>

namespace {

// One language's expected texts, written as UTF-8 in the source. notStatement and replace contain
// %1, which expected() replaces with the file's path before the comparison.
struct LanguageCase {
    const char* language;
    const char* notStatement;  // %1: the file's path
    const char* replace;  // %1: the file's path
    const char* yes;
    const char* no;
    const char* leftOut;  // Convert of a statement with two transactions without a date
};

// Lets gtest name a case by its language code alone when it prints a failing parameter.
void PrintTo(const LanguageCase& c, std::ostream* os)
{
    *os << c.language;
}

class WindowLanguages : public uitest::WindowTest, public testing::WithParamInterface<LanguageCase> {
protected:
    // The language is switched in the constructor, before the test body, so every message the
    // window builds during the test comes from that language's built-in file.
    WindowLanguages() { Translator().SetLanguage(QString::fromLatin1(GetParam().language)); }

    // QString::arg replaces %1. For the "en" case with a path ending in notes.txt, this gives that
    // path followed by " is not an OFX, QFX, QBO or QIF file.".
    static QString expected(const char* text, const QString& path) { return QString::fromUtf8(text).arg(path); }
};

// These messages were English whatever language was chosen.
TEST_P(WindowLanguages, MessagesAndTheirAnswersAreInTheChosenLanguage)
{
    const LanguageCase& c = GetParam();
    // A text file whose content is no statement. Browsing to it must yield the refusal as the
    // first recorded question.
    const QString notes = uitest::writeBytes(m_folder, QStringLiteral("notes.txt"), "no statement");
    browse({notes});
    // ASSERT ends the test when the count is wrong, so first() is never called on an empty list.
    ASSERT_EQ(m_prompter.questions().size(), 1);
    EXPECT_EQ(m_prompter.questions().first().text, expected(c.notStatement, notes));

    // The save dialog below answers out.txt, but the expected question names out.qfx. The window
    // must therefore ask about the .qfx name, which already exists with "keep me" in it.
    browse({testenv::dataPath(QStringLiteral("ui/checking.qfx"))});
    const QString existing = uitest::writeBytes(m_folder, QStringLiteral("out.qfx"), "keep me");
    // The queued No declines the replacement question.
    m_prompter.queueAnswer(platform::kIdNo);
    m_dialogs.queueSave(m_folder.filePath(QStringLiteral("out.txt")));
    control<QPushButton>("btSave")->click();
    // Exactly two questions so far: the refusal and the replacement question; reading checking.qfx
    // adds none.
    ASSERT_EQ(m_prompter.questions().size(), 2);
    EXPECT_EQ(m_prompter.questions().last().text, expected(c.replace, existing));

    // The answers of such a question, in the real message box.
    EXPECT_EQ(uitest::yesNoAnswers(m_prompter.questions().last().text),
              (QStringList{QString::fromUtf8(c.yes), QString::fromUtf8(c.no)}));

    // undated.ofx has two transactions the conversion leaves out: record 2 has no date and record
    // 3 has a date that is not one. Saving produces the third question.
    browse({testenv::dataPath(QStringLiteral("ofx/undated.ofx"))});
    m_dialogs.queueSave(m_folder.filePath(QStringLiteral("undated.qfx")));
    control<QPushButton>("btSave")->click();
    ASSERT_EQ(m_prompter.questions().size(), 3);
    // Compared as decoded text, without arg, because leftOut has no %1. Its amounts use a decimal
    // comma in de, ru and fr and a point in en.
    EXPECT_EQ(m_prompter.questions().last().text, QString::fromUtf8(c.leftOut));
}

// Four cases. The name generator appends the language code, so a case runs as
// BuiltIn/WindowLanguages.MessagesAndTheirAnswersAreInTheChosenLanguage/de.
INSTANTIATE_TEST_SUITE_P(
    BuiltIn, WindowLanguages,
    testing::Values(LanguageCase{"de", "%1 ist keine OFX-, QFX-, QBO- oder QIF-Datei.",
                                 "%1 ist bereits vorhanden.\nMöchten Sie die Datei ersetzen?", "&Ja", "&Nein",
                                 "2 Buchungen ohne Datum wurden nicht in undated.qfx übernommen:\n"
                                 "undated.ofx, Buchungseintrag 2: kein Datum (-9,99 STREAMING SERVICE)\n"
                                 "undated.ofx, Buchungseintrag 3: Datum „********“ ist kein Datum (-23,40 PENDING "
                                 "CARD PAYMENT)"},
                    LanguageCase{"ru", "%1 не является файлом OFX, QFX, QBO или QIF.",
                                 "%1 уже существует.\nЗаменить его?", "&Да", "&Нет",
                                 "Пропущено операций без даты: 2 — они не включены в undated.qfx:\n"
                                 "undated.ofx, запись операции 2: нет даты (-9,99 STREAMING SERVICE)\n"
                                 "undated.ofx, запись операции 3: дата «********» не является датой (-23,40 PENDING "
                                 "CARD PAYMENT)"},
                    // No-break spaces before ":" and "?" and inside the quotation marks.
                    LanguageCase{"fr", "%1 n'est pas un fichier OFX, QFX, QBO ou QIF.",
                                 "%1 existe déjà.\nVoulez-vous le remplacer\u00a0?", "&Oui", "&Non",
                                 "2 opérations sans date n'ont pas été reprises dans undated.qfx\u00a0:\n"
                                 "undated.ofx, enregistrement d'opération 2\u00a0: pas de date (-9,99 STREAMING "
                                 "SERVICE)\n"
                                 "undated.ofx, enregistrement d'opération 3\u00a0: la date «\u00a0********\u00a0» "
                                 "n'est pas une date (-23,40 PENDING CARD PAYMENT)"},
                    LanguageCase{"en", "%1 is not an OFX, QFX, QBO or QIF file.",
                                 "%1 already exists.\nDo you want to replace it?", "&Yes", "&No",
                                 "2 transactions without a date were left out of undated.qfx:\n"
                                 "undated.ofx, transaction record 2: no date (-9.99 STREAMING SERVICE)\n"
                                 "undated.ofx, transaction record 3: date \"********\" is no date (-23.40 PENDING "
                                 "CARD PAYMENT)"}),
    [](const testing::TestParamInfo<LanguageCase>& info) { return std::string(info.param.language); });

}  // namespace
