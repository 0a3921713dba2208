// Guessing a payee from a bank's description: card-network boilerplate, reference and
// card numbers, times and dates, and trailing store numbers are removed until the name of
// the merchant is left.

#include "model/parser_commons.h"

#include "model/parse_text.h"
#include "platform/ascii_text.h"

#include <array>

using parsetext::trimControls;
using platform::isAsciiDigit;

namespace {

// Words that are followed by a number, a date or a time worth dropping with them.
const std::array<QStringView, 59> kNumberedWords = {
    u"REF NO", u"VISA DDA PUR AUT", u"VISA DDA REF AUT", u"VISA DDA PUR", u"VISA DDA REF", u"CASH WITHDRAWAL",
    u"DDA WITHDRAW AUT", u"DDA PURCHASE AUT", u"DEBIT CARD PURCHASE, AUT", u"DEBIT CARD PAYMENT, AUT",
    u"DEBIT CARD PURCHASE", u"PENDING DEBIT PIN PURCHASE", u"PENDING MOBILE WALLET AUTHORIZATION",
    u"PENDING MOBILE WALLET PURCHASE", u"MOBILE PURCHASE SIGN BASED", u"MOBILE PURCHASE", u"DEBIT POS, AUT",
    u"POS PURCHASE", u"CHECK CRD PURCHASE", u"RECURRING CARD PURCHASE", u"CARD PURCHASE RETURN", u"CARD PURCHASE",
    u"PAYPAL TRANSFER", u"ONLINE TRANSFER FROM", u"ONLINE TRANSFER TO", u"RECURRING TRANSFER FROM",
    u"RECURRING TRANSFER TO", u"ONLINE WIRE TRANSFER VIA", u"KARTU DEBIT", u"TRSF E-BANKING DB", u"REF. NO.",
    u"XXXXXX", u"DBT CRD", u"CARD NO", u"DEPOSIT", u"MACH ID", u"NO.", u"AUT", u"AT ", u"JAN", u"FEB", u"MAR",
    u"APR", u"MAY", u"JUN", u"JUL", u"AUG", u"SEP", u"OCT", u"NOV", u"DEC", u"EUR", u"MYR", u"GBP", u"KRW",
    u"USD", u"AUD", u"?MCC=", u"REF",
};

// Boilerplate of card and transfer descriptions, removed wherever it stands.
const std::array<QStringView, 54> kBoilerplate = {
    u"VISA DDA REF AUT", u"VISA DDA PUR AUT", u"VISA DDA PUR", u"DDA PURCHASE AUT", u"DDA WITHDRAW AUT",
    u"DDA WITHDRAW", u"DDA PURCHASE", u"CCD DEBIT", u"WITHDRAWAL DEBIT CARD VISA CHECK", u"RECURRING WITHDRAWAL",
    u"CCD DEPOSIT", u"CCD DEBIT", u"ACH DEBIT", u"ACH CREDIT", u"POS DEBIT", u"ACH ELECTRONIC DEBIT",
    u"ACH ELECTRONIC CREDIT", u"Bill Payment", u"Incoming wire Transfer", u"Incoming Wire Transactions",
    u"Wire From", u"ELECTRONIC PMT-WEB", u"eTransfer Debit", u"Store Purchase", u"DEBIT CARD PURCHASE",
    u"CARD PURCHASE RETURN", u"CARD PURCHASE", u"DEBIT PIN PURCHASE", u"ACH PMT", u"Pending DEBIT PURCHASE",
    u"DIRECT DEBIT", u"PENDING AUTHORIZATION", u"PENDING DEBIT PIN PURCHASE", u"PENDING PIN PURCHASE",
    u"PENDING MOBILE WALLET AUTHORIZATION", u"ACB CREDIT", u"IBANK PAYMENT TO ABSA BANK", u"LOAN PAYMENT",
    u"CREDIT TRANSFER", u"PAYMENT RECEIVED", u"PAYMENT FROM", u"PAYMENT TO", u"CHECKCARD", u"CKCD", u"XXXX",
    u"DEBIT", u"CARD", u"PURCHASE", u"OUTWARD", u"INWARD", u"PAYMENT", u"RECEIVED", u"CHQ", u")))",
};

// Whether the occurrence of word at `at` in text stands whole: a word that begins with a
// letter has no letter right before it there, one that ends with a letter none right behind
// it. "CARD" goes from "Card Factory 12" but stays in "Cardinal Health", "DEBIT" in
// "Debitel", "PAYMENT" in "Paymentus" (the payees of a CSV export mapped without NAME,
// tests/model/parser_commons_test.cpp). The card-number masks are taken wherever they stand
// ("XXXXXXXXXXXX1234").
bool standsWhole(const QString& text, qsizetype at, QStringView word)
{
    if (word == u"XXXX" || word == u"XXXXXX")
        return true;
    if (word.front().isLetter() && at > 0 && text[at - 1].isLetter())
        return false;
    const qsizetype end = at + word.size();
    return !(word.back().isLetter() && end < text.size() && text[end].isLetter());
}

// Whether the character at i continues the run of numbers behind a word that ended at
// start: digits and separators, the A or P of a time ("10:30 P ") and a letter leading
// into digits ("X1234").
bool continuesRun(const QString& s, qsizetype i, qsizetype start)
{
    static const QString kRunChars = QStringLiteral(" #,./:");
    const QChar c = s[i];
    if (isAsciiDigit(c) || kRunChars.contains(c))
        return true;
    if (i == start)
        return false;
    const QChar before = s[i - 1];
    const bool blankAfter = i + 1 < s.size() && s[i + 1] == QLatin1Char(' ');
    static const QString kTimeMarks = QStringLiteral("APap");
    if (kTimeMarks.contains(c) && before != QLatin1Char(' ') && blankAfter)
        return true;
    return platform::isAsciiLetter(c) && before == QLatin1Char(' ') && i + 1 < s.size() && isAsciiDigit(s[i + 1]);
}

// Drops each word together with the numbers, dates and times behind it.
void dropNumberedWords(QString& result)
{
    QString upper = platform::asciiUpper(result);  // made again after each change only
    for (const QStringView word : kNumberedWords) {
        qsizetype at = upper.indexOf(word);
        while (at >= 0 && !standsWhole(result, at, word))
            at = upper.indexOf(word, at + 1);
        if (at < 0)
            continue;
        const qsizetype start = at + word.size();
        qsizetype end = start;
        while (end < result.size() && continuesRun(result, end, start))
            ++end;
        if (end == start)
            continue;
        if (result.mid(end, 3) == QLatin1String("AT "))
            end += 3;
        result.replace(at, end - at, QStringLiteral(" "));
        upper = platform::asciiUpper(result);
    }
}

// Behind the first word, number stretches ("1234", "12/15", "555-1234") are dropped
// unless a letter ends the text right behind them ("7-ELEVEN").
void dropNumberStretches(QString& s)
{
    const auto isSeparator = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char(','); };
    const auto isNumberChar = [](QChar c) { return isAsciiDigit(c) || c == QLatin1Char('-') || c == QLatin1Char('/'); };
    qsizetype i = 0;
    while (i < s.size() && !isSeparator(s[i]))
        ++i;
    while (i < s.size()) {
        if (!isNumberChar(s[i])) {
            ++i;
            continue;
        }
        qsizetype last = i;
        qsizetype j = i;
        while (j < s.size() && !isSeparator(s[j])) {
            if (isNumberChar(s[j]))
                last = j;
            ++j;
        }
        if (j < s.size() || last == s.size() - 1)
            s.remove(i, last - i + 1);
        else
            i = j;
    }
}

void tidy(QString& s)
{
    s.replace(QLatin1Char(','), QLatin1Char(' '));
    s = trimControls(s);
    while (s.startsWith(QLatin1Char('-')))
        s.remove(0, 1);
    while (s.contains(QLatin1String("  ")))
        s.replace(QLatin1String("  "), QLatin1String(" "));
    s = trimControls(s);
}

bool isAscii(const QString& s)
{
    for (const QChar c : s) {
        if (c.unicode() >= 128)
            return false;
    }
    return true;
}

// Every place where phrase stands whole in text, case ignored, taken out at once, as
// QString::remove takes out every occurrence.
void removeWhole(QString& text, const QString& phrase)
{
    QString out;
    qsizetype kept = 0;
    for (qsizetype at = text.indexOf(phrase, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(phrase, at, Qt::CaseInsensitive)) {
        if (!standsWhole(text, at, phrase)) {
            ++at;
            continue;
        }
        out.append(QStringView(text).sliced(kept, at - kept));
        at += phrase.size();
        kept = at;
    }
    if (kept == 0)
        return;
    out.append(QStringView(text).sliced(kept));
    text = out;
}

// Removes every phrase that stands whole, case ignored. The phrases are ASCII, so in an
// ASCII text a phrase can only be there when the upper-cased text holds it upper-cased;
// that quick test spares most of the searches.
void removeBoilerplate(QString& result)
{
    static const std::array<std::pair<QString, QString>, kBoilerplate.size()> kPhrases = [] {
        std::array<std::pair<QString, QString>, kBoilerplate.size()> phrases;
        for (size_t i = 0; i < kBoilerplate.size(); ++i)
            phrases[i] = {kBoilerplate[i].toString(), platform::asciiUpper(kBoilerplate[i].toString())};
        return phrases;
    }();
    const bool ascii = isAscii(result);
    QString upper = platform::asciiUpper(result);
    for (const auto& [phrase, upperPhrase] : kPhrases) {
        if (ascii && !upper.contains(upperPhrase))
            continue;
        removeWhole(result, phrase);
        if (ascii)
            upper = platform::asciiUpper(result);
    }
}

// An empty stage result falls back to the last good one.
void keepOrRestore(QString& result, QString& backup)
{
    result = trimControls(result);
    if (result.isEmpty())
        result = backup;
    backup = result;
}

}  // namespace

QString ExtractPayee(const QString& text)
{
    QString result = CleanDescription(text);
    if (result.isEmpty())
        return text;
    QString backup = result;
    if (text.toUpper().startsWith(QLatin1String("LOAN PAYMENT NO")))
        backup = text;
    dropNumberedWords(result);
    keepOrRestore(result, backup);
    removeBoilerplate(result);
    keepOrRestore(result, backup);
    if (result.startsWith(QLatin1String("AT ")))
        result.remove(0, 3);
    if (result.startsWith(QLatin1Char(',')))
        result.remove(0, 1);
    dropNumberStretches(result);
    tidy(result);
    return result.isEmpty() ? backup : result;
}
