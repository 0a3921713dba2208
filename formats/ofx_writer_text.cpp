// Element lines, dates, numbers and the text clean-up of the QFX writer.

#include "formats/ofx_writer.h"
#include "formats/ofx_writer_rules.h"
#include "formats/qfx_output.h"
#include "model/parse_text.h"
#include "platform/ascii_text.h"
#include "platform/clock.h"
#include "platform/code_page.h"
#include "platform/format.h"
#include "platform/regional_settings.h"

#include <QDate>

#include <algorithm>
#include <cmath>

namespace {

// Delphi-style picture: "MM" right after the year is the month, "NN" the minutes.
const QString kDefaultDateFormat = QStringLiteral("yyyyMMDDHHNNSS\".000\"");

// Day numbers of 1 January 0001 and 31 December 9999: the range a date text can show.
constexpr double kFirstWritableDay = -693593;
constexpr double kLastWritableDay = 2958466;

QString formatDay(const QString& format, double day)
{
    if (!std::isfinite(day) || day < kFirstWritableDay || day >= kLastWritableDay)
        return {};
    return platform::formatDateTime(format, day);
}

void putDigits(QChar*& to, int value, int count)
{
    for (int i = count - 1; i >= 0; --i) {
        to[i] = QChar(u'0' + value % 10);
        value /= 10;
    }
    to += count;
}

// 'yyyyMMDDHHNNSS' followed by ".000" (the default format) or by the milliseconds, written
// digit by digit, then the suffix; false for a day the general formatting would not write.
bool digitsOfDay(double day, bool milliseconds, QString& text, QStringView suffix = {})
{
    if (!std::isfinite(day) || day < kFirstWritableDay || day >= kLastWritableDay)
        return false;
    int year = 0, month = 0, dayOfMonth = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
    platform::decodeDate(day, year, month, dayOfMonth);
    platform::decodeTime(day, hour, minute, second, millisecond);
    if (!QDate(year, month, dayOfMonth).isValid() || year < 1 || year > 9999)
        return false;
    const qsizetype digits = milliseconds ? 17 : 18;
    text.resize(digits + suffix.size());
    QChar* to = text.data();
    std::copy(suffix.begin(), suffix.end(), to + digits);
    putDigits(to, year, 4);
    putDigits(to, month, 2);
    putDigits(to, dayOfMonth, 2);
    putDigits(to, hour, 2);
    putDigits(to, minute, 2);
    putDigits(to, second, 2);
    if (!milliseconds)
        *to++ = QLatin1Char('.');
    putDigits(to, milliseconds ? millisecond : 0, 3);
    return true;
}

// "0.00;-0.00" of a value that is a whole number of cents, written digit by digit: its
// shortest decimal form then has at most two decimals, so nothing is rounded. False for
// any other value.
bool wholeCentsText(double value, QString& text)
{
    constexpr double kLargestCents = 1e15;  // every whole number of cents below is exact
    const double cents = std::round(value * 100);
    if (!(std::fabs(cents) < kLargestCents) || cents / 100 != value)
        return false;
    auto magnitude = static_cast<qint64>(std::fabs(cents));
    const bool negative = cents < 0;
    QChar buffer[24];
    QChar* end = buffer + 24;
    QChar* at = end;
    for (int i = 0; i < 2; ++i) {
        *--at = QChar(static_cast<char16_t>(u'0' + magnitude % 10));
        magnitude /= 10;
    }
    *--at = platform::regionalSettings().decimalSeparator;
    do {
        *--at = QChar(static_cast<char16_t>(u'0' + magnitude % 10));
        magnitude /= 10;
    } while (magnitude > 0);
    if (negative)
        *--at = QLatin1Char('-');
    text = QString(at, end - at);
    return true;
}

}  // namespace

namespace ofxwriter {

QString dateText(QfxOutput& out, double day)
{
    const bool peachTree = ofxTargetIs(&OFXTargetIndexes::peachTree);
    const bool msMoney = ofxTargetIs(&OFXTargetIndexes::msMoney99);
    if (peachTree || msMoney || ofxTargetIs(&OFXTargetIndexes::dominioContabil))
        return TOFXWriter::OFXDateToStr(day);
    if (day == 0)
        day = out.now();
    QString text;
    if (!digitsOfDay(day, false, text, out.zoneText()))
        text = formatDay(kDefaultDateFormat, out.now()) + out.zoneText();
    return text;
}

QString timeStampText(double day)
{
    QString text;
    if (!digitsOfDay(day, true, text))
        text = platform::formatDateTime(QStringLiteral("YYYYMMDDHHNNSSZZZ"), day);
    return text;
}

}  // namespace ofxwriter

namespace ofxwriter {

bool ofxTargetIs(int OFXTargetIndexes::*entry)
{
    return ofxWriterSettings().ofxVersion == ofxTargetIndexes().*entry;
}

bool qfxTargetIs(int QFXTargetIndexes::*entry)
{
    return ofxWriterSettings().qfxVersion == qfxTargetIndexes().*entry;
}

int nameLength()
{
    if (qfxTargetIs(&QFXTargetIndexes::ynab) || ofxTargetIs(&OFXTargetIndexes::ynab))
        return 255;
    if (qfxTargetIs(&QFXTargetIndexes::quicken2018) || qfxTargetIs(&QFXTargetIndexes::quicken2017)
        || qfxTargetIs(&QFXTargetIndexes::quicken2016) || qfxTargetIs(&QFXTargetIndexes::quicken2015))
        return 60;
    return 32;
}

QString amountText(double value)
{
    QString text;
    if (wholeCentsText(value, text))
        return text;
    return platform::formatFloat(QStringLiteral("0.00;-0.00"), value);
}

QString timeZoneText()
{
    // Whole hours, cut toward zero: India (+5:30) writes [5], Newfoundland (-3:30) [-3].
    int hours = platform::clock().utcOffsetMinutes() / 60;
    if (hours > 12)
        hours = 12;
    return QLatin1Char('[') + QString::number(hours) + QLatin1Char(']');
}

bool isWesternEncoding()
{
    return ofxWriterSettings().encoding == QLatin1String("Western");
}

QString escapeSgml(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('&'))
            result += QStringLiteral("&amp;");
        else if (c == QLatin1Char('<'))
            result += QStringLiteral("&lt;");
        else if (c == QLatin1Char('>'))
            result += QStringLiteral("&gt;");
        else
            result += c;
    }
    return result;
}

QString trimText(const QString& text)
{
    return parsetext::trimControls(text);
}

QString oneLine(QString text)
{
    if (!parsetext::hasControlOrLineBreak(text))
        return text;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (parsetext::isControlOrLineBreak(text[i].unicode()))
            text[i] = QLatin1Char(' ');
    }
    return text;
}

}  // namespace ofxwriter

using namespace ofxwriter;

namespace {

// The line of a trimmed value that holds no control character; none for an empty one.
inline void elementLine(QfxOutput& out, QStringView tag, QStringView trimmed, bool close)
{
    if (trimmed.isEmpty())
        return;
    if (close || ofxWriterSettings().closeAllTags)
        out.line({tag, trimmed, u"</", tag.sliced(1)});
    else
        out.line({tag, trimmed});
}

}  // namespace

void ofxwriter::ownElement(QfxOutput& out, QStringView tag, QStringView value)
{
    elementLine(out, tag, parsetext::trimControlsView(value), false);
}

void TOFXWriter::AddOFXTag(QfxOutput& out, QStringView OFXTag, QStringView value, bool CloseThisTag)
{
    const QStringView trimmed = parsetext::trimControlsView(value);
    // A line break inside a value, in any encoding, would split it for the next reader (a
    // German export's purpose over several lines, tests/data/quiet/multi_line_purpose.csv):
    // the value is written on one line.
    if (!parsetext::hasControlOrLineBreak(trimmed)) {
        elementLine(out, OFXTag, trimmed, CloseThisTag);
        return;
    }
    const QString withoutControls = oneLine(trimmed.toString());
    elementLine(out, OFXTag, parsetext::trimControlsView(withoutControls), CloseThisTag);
}

void TOFXWriter::TransactionItemToOFX(QfxOutput& out, QStringView OFXType, QStringView OFXValue)
{
    const QStringView value = parsetext::trimControlsView(OFXValue);
    // One pass over the value for the brackets it drops and the control characters that
    // AddOFXTag makes blanks; a payee or memo seldom holds either.
    // "(u | 2) == '>'" holds for "<" and ">" alone; printable ASCII is no control character.
    const auto needsCleaning = [](QChar c) {
        const char16_t u = c.unicode();
        return (u | 2) == u'>' || (char16_t(u - u' ') > u'~' - u' ' && parsetext::isControlOrLineBreak(u));
    };
    if (std::none_of(value.begin(), value.end(), needsCleaning)) {
        elementLine(out, OFXType, value, false);
        return;
    }
    QString cleaned = value.toString();
    cleaned.remove(QLatin1Char('>'));
    cleaned.remove(QLatin1Char('<'));
    AddOFXTag(out, OFXType, cleaned, false);
}

void TOFXWriter::AddOFXTag(QStringList& OFXLines, const QString& OFXTag, const QString& value, bool CloseThisTag)
{
    toLines(OFXLines, [&](QfxOutput& out) { AddOFXTag(out, OFXTag, value, CloseThisTag); });
}

void TOFXWriter::TransactionItemToOFX(QStringList& OFXLines, const QString& OFXType, const QString& OFXValue)
{
    toLines(OFXLines, [&](QfxOutput& out) { TransactionItemToOFX(out, OFXType, OFXValue); });
}

QString TOFXWriter::OFXDateToStr(double d, const QString& ADateFormat)
{
    const bool peachTree = ofxTargetIs(&OFXTargetIndexes::peachTree);
    const bool msMoney = ofxTargetIs(&OFXTargetIndexes::msMoney99);
    QString format = ADateFormat.isEmpty() ? kDefaultDateFormat : ADateFormat;
    if (peachTree)
        format = QStringLiteral("yyyyMMDD");
    else if (msMoney || ofxTargetIs(&OFXTargetIndexes::dominioContabil))
        format = QStringLiteral("YYYYMMDDHHNNSS");

    QString zone;
    if (!peachTree && !msMoney) {
        if (d == 0)
            d = platform::clock().now();
        zone = timeZoneText();
    }
    QString text = formatDay(format, d);
    if (text.isEmpty())
        text = formatDay(kDefaultDateFormat, platform::clock().now());
    return text + zone;
}

QString TOFXWriter::OFXDateToStrShort(double d)
{
    return OFXDateToStr(d, QStringLiteral("YYYYMMDD"));
}

QString TOFXWriter::CleanAccountID(const QString& s)
{
    QString digits;
    digits.reserve(s.size());
    for (const QChar c : s) {
        if (platform::isAsciiDigit(c))
            digits.append(c);
    }
    return digits;
}

QString TOFXWriter::NormalizeASCII(const QString& s)
{
    // Printable ASCII is its own best fit (and the same in every encoding), so it is
    // checked first: the encoding setting is a text comparison.
    if (std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() >= 32 && c.unicode() < 0x7F; }))
        return s;
    if (!isWesternEncoding())
        return s;
    // Control characters become blanks: those below 32 and DEL.
    QString result = platform::bestFitAscii(s);
    for (QChar& c : result) {
        if (c.unicode() < 32 || c.unicode() == 0x7F)
            c = QLatin1Char(' ');
    }
    return result;
}

QString TOFXWriter::GetInvestmentAction(const QString& RawAction)
{
    const QString action = trimText(RawAction).toUpper();
    if (action.startsWith(QLatin1String("BUY")))
        return QStringLiteral("BUY");
    if (action.startsWith(QLatin1String("SELL")))
        return QStringLiteral("SELL");
    return action;
}
