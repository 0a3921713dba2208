// Month names: foreign names translated to English, and a name or its beginning turned
// into the month's number.

#include "model/date_helper.h"

#include "model/parse_text.h"
#include "platform/ascii_text.h"
#include "platform/regional_settings.h"

#include <array>
#include <vector>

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

// The names LocateMonth compares with, upper-cased (A to Z) once for the regional names in
// force: for each month its English short and long names, then the regional ones.
class MonthNameTable {
public:
    const std::array<QString, 48>& namesFor(const platform::RegionalSettings& regional)
    {
        if (!m_built || regional.shortMonthNames != m_short || regional.longMonthNames != m_long) {
            m_short = regional.shortMonthNames;
            m_long = regional.longMonthNames;
            for (int i = 0; i < 12; ++i) {
                m_names[i * 4] = platform::asciiUpper(kEnglishShort[i].toString());
                m_names[i * 4 + 1] = platform::asciiUpper(kEnglishLong[i].toString());
                m_names[i * 4 + 2] = platform::asciiUpper(regionalName(m_short, i));
                m_names[i * 4 + 3] = platform::asciiUpper(regionalName(m_long, i));
            }
            m_built = true;
        }
        return m_names;
    }

private:
    bool m_built = false;
    QStringList m_short;
    QStringList m_long;
    std::array<QString, 48> m_names;
};

}  // namespace

QString TDateHelper::MonthToEnglish(const QString& s)
{
    // Dates and amounts are mostly digits and marks, and a statement converts several for
    // every row: no month name can be in them.
    if (parsetext::isAsciiWithoutLetters(s))
        return s;
    using parsetext::CharPresence;
    // A name is looked for only where every one of its letters occurs, case ignored.
    static const std::vector<CharPresence> kLetters = [] {
        std::vector<CharPresence> letters;
        letters.reserve(kMonthReplacements.size());
        for (const MonthReplacement& row : kMonthReplacements)
            letters.push_back(CharPresence::of(row.find, CharPresence::Mode::Folded));
        return letters;
    }();
    QString result = s;
    CharPresence present(result, CharPresence::Mode::Folded);
    QString upper;  // result upper-cased, made when first needed and again after a change
    for (size_t i = 0; i < kMonthReplacements.size(); ++i) {
        const MonthReplacement& row = kMonthReplacements[i];
        if (!present.mayHold(kLetters[i]))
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
            present.add(row.replaceBy);
            upper = QString();
        }
    }
    return result;
}

int TDateHelper::LocateMonth(const QString& s)
{
    const QString text = parsetext::trimControls(platform::asciiUpper(MonthToEnglish(s)));
    if (text.size() < 3)
        return 0;
    static MonthNameTable table;
    const std::array<QString, 48>& names = table.namesFor(platform::regionalSettings());
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i].startsWith(text))
            return static_cast<int>(i / 4) + 1;
    }
    return 0;
}

bool TDateHelper::HasMonth(const QString& s)
{
    const int month = LocateMonth(s);
    return month >= 1 && month <= 12;
}
