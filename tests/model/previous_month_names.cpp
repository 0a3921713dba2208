// The date conversion as it stood before conversions were kept and searches that cannot
// succeed were skipped, kept word for word (names aside) so that the differential test can
// hold the current routine against it.
#include "model/date_helper.h"
#include "previous_dates.h"

#include "model/parse_text.h"
#include "platform/regional_settings.h"

#include <array>

namespace {

struct MonthReplacement {
    QStringView find;
    QStringView replaceBy;
    QStringView unlessContains;  // upper-case text that, when present, skips the row
};

// In this order: a later row must not undo an earlier one ("Januarie" before "Januar").
const std::array<MonthReplacement, 59> kMonthReplacements = {{
    // Afrikaans and Dutch
    {u"Januarie", u"January", {}}, {u"Februarie", u"February", {}}, {u"Maart", u"March", {}},
    {u"Mei", u"May", {}}, {u"Junie", u"June", {}}, {u"Julie", u"July", {}},
    {u"Augustus", u"August", {}}, {u"Desember", u"December", {}},
    // Portuguese
    {u"janeiro", u"January", {}}, {u"fevereiro", u"February", {}}, {u"mar\u00E7o", u"March", {}},
    {u"abril", u"April", {}}, {u"maio", u"May", {}}, {u"junho", u"June", {}}, {u"julho", u"July", {}},
    {u"agosto", u"August", {}}, {u"setembro", u"September", {}}, {u"outubro", u"October", {}},
    {u"novembro", u"November", {}}, {u"dezembro", u"December", {}},
    // Spanish
    {u"enero", u"January", {}}, {u"febrero", u"February", {}}, {u"marzo", u"March", {}},
    {u"abril", u"April", {}}, {u"mayo", u"May", {}}, {u"junio", u"June", {}}, {u"julio", u"July", {}},
    {u"agosto", u"August", {}}, {u"septiembre", u"September", {}}, {u"octubre", u"October", {}},
    {u"noviembre", u"November", {}}, {u"diciembre", u"December", {}},
    // French
    {u"janvier", u"January", {}}, {u"f\u00E9vrier", u"February", {}}, {u"mars", u"March", {}},
    {u"avril", u"April", {}}, {u"mai", u"May", {}}, {u"juin", u"June", {}}, {u"juillet", u"July", {}},
    {u"ao\u00FBt", u"August", {}}, {u"septembre", u"September", {}}, {u"octobre", u"October", {}},
    {u"novembre", u"November", {}}, {u"d\u00E9cembre", u"December", {}},
    // Abbreviations
    {u"f\u00E9v", u"Feb", {}}, {u"avr", u"Apr", {}}, {u"ao\u00FB", u"Aug", {}}, {u"d\u00E9c", u"Dec", {}},
    {u"dic", u"Dec", {}}, {u"juin", u"Jun", {}}, {u"juil", u"Jul", {}},
    // German; "Januar" is the beginning of "January" itself
    {u"Januar", u"January", u"JANUARY"}, {u"Februar", u"February", u"FEBRUARY"}, {u"M\u00E4rz", u"March", {}},
    {u"MYE", u"May", {}}, {u"Juni", u"June", {}}, {u"Juli", u"July", {}}, {u"Oktober", u"October", {}},
    {u"Dezember", u"December", {}},
}};

const std::array<QStringView, 12> kEnglishShort = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                                                   u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
const std::array<QStringView, 12> kEnglishLong = {u"January", u"February", u"March",     u"April",
                                                  u"May",     u"June",     u"July",      u"August",
                                                  u"September", u"October", u"November", u"December"};

QString regionalName(const QStringList& names, int index)
{
    return index < names.size() ? names[index] : QString();
}

// The ASCII characters that the characters of s fold to, one bit each. A name can only be
// found, case ignored, in a text holding a character that folds as its first letter does.
struct FoldedAscii {
    quint64 bits[2] = {0, 0};

    explicit FoldedAscii(const QString& s)
    {
        for (const QChar c : s) {
            const char32_t f = QChar::toCaseFolded(char32_t(c.unicode()));
            if (f < 128)
                bits[f / 64] |= quint64(1) << (f % 64);
        }
    }
    bool mayHold(QChar first) const
    {
        const char32_t f = QChar::toCaseFolded(char32_t(first.unicode()));
        return f >= 128 || (bits[f / 64] >> (f % 64)) & 1;
    }
};

}  // namespace

QString previousdates::MonthToEnglish(const QString& s)
{
    // Dates and amounts are mostly digits and marks, and a statement converts several for
    // every row: no month name can be in them.
    if (parsetext::isAsciiWithoutLetters(s))
        return s;
    QString result = s;
    FoldedAscii present(result);
    QString upper;  // result upper-cased, made when first needed and again after a change
    for (const MonthReplacement& row : kMonthReplacements) {
        if (!present.mayHold(row.find.front()))
            continue;
        if (!row.unlessContains.isEmpty()) {
            if (upper.isNull())
                upper = result.toUpper();
            if (upper.contains(row.unlessContains))
                continue;
        }
        const qsizetype at = result.indexOf(row.find, 0, Qt::CaseInsensitive);
        if (at >= 0) {
            result.replace(at, row.find.size(), row.replaceBy.toString());
            present = FoldedAscii(result);
            upper = QString();
        }
    }
    return result;
}

int previousdates::LocateMonth(const QString& s)
{
    const QString text = parsetext::trimControls(parsetext::asciiUpper(MonthToEnglish(s)));
    if (text.size() < 3)
        return 0;
    const platform::RegionalSettings& regional = platform::regionalSettings();
    for (int i = 0; i < 12; ++i) {
        const QString names[] = {kEnglishShort[i].toString(), kEnglishLong[i].toString(),
                                 regionalName(regional.shortMonthNames, i), regionalName(regional.longMonthNames, i)};
        for (const QString& name : names) {
            if (parsetext::asciiUpper(name).startsWith(text))
                return i + 1;
        }
    }
    return 0;
}
