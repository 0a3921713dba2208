// Element lines, dates, numbers and the text clean-up of the QFX writer.

#include "formats/ofx_writer.h"
#include "formats/ofx_writer_rules.h"
#include "platform/clock.h"
#include "platform/code_page.h"
#include "platform/format.h"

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

}  // namespace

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
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= 0x20)
        ++begin;
    while (end > begin && text[end - 1].unicode() <= 0x20)
        --end;
    return text.mid(begin, end - begin);
}

QString asciiUpper(const QString& text)
{
    QString result = text;
    for (QChar& c : result) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    }
    return result;
}

}  // namespace ofxwriter

using namespace ofxwriter;

void TOFXWriter::AddOFXTag(QStringList& OFXLines, const QString& OFXTag, const QString& value, bool CloseThisTag)
{
    const QString trimmed = trimText(value);
    if (trimmed.isEmpty())
        return;
    QString line = OFXTag + trimmed;
    if (CloseThisTag || ofxWriterSettings().closeAllTags)
        line += QStringLiteral("</") + OFXTag.mid(1);
    OFXLines.append(line);
}

void TOFXWriter::TransactionItemToOFX(QStringList& OFXLines, const QString& OFXType, const QString& OFXValue)
{
    QString value = trimText(OFXValue);
    value.remove(QLatin1Char('>'));
    value.remove(QLatin1Char('<'));
    AddOFXTag(OFXLines, OFXType, value, false);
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
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    }
    return digits;
}

QString TOFXWriter::NormalizeASCII(const QString& s)
{
    if (!isWesternEncoding())
        return s;
    QString result = platform::bestFitAscii(s);
    for (QChar& c : result) {
        if (c.unicode() < 32)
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
