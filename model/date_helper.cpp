/*
 * Keeps every process-wide date setting in one State that is built the first time state() is
 * called. That state holds the orders, separators, years, dot switch and conversion memo.
 * initialise wipes it, takes the year from the clock and the preferred order from the regional
 * short date format. ConversionMemo keeps conversions in a fixed table of hash-addressed slots,
 * checked against the text, order, year and generation before reuse. Setters that change what a
 * text converts to (dot switch, current year) clear the memo. resetStateForTests rebuilds
 * everything and is registered with the platform's process-state reset.
 */
#include "model/date_helper.h"

#include "model/date_helper_state.h"
#include "model/parse_text.h"
#include "platform/clock.h"
#include "platform/process_state.h"
#include "platform/regional_settings.h"

#include <functional>
#include <string_view>

namespace datehelper {
namespace {

State& rawState()
{
    static State s;
    return s;
}

bool& initialised()
{
    static bool done = false;
    return done;
}

// The start-up orders come from the regional short date format; without one they stay
// "M/D/Y".
void initialise()
{
    // The flag is set before the calls below, because InitCurrentYear and SetPreferredDateFormat
    // go through state(), which would otherwise start initialise again.
    initialised() = true;
    rawState() = State{};
    TDateHelper::InitCurrentYear();
    // Texts with day and month only start out in the clock's year.
    rawState().defaultYear = rawState().currentYear;
    if (!platform::regionalSettings().shortDateFormat.isEmpty())
        TDateHelper::SetPreferredDateFormat(TDateHelper::RegionalDateFormat());
}

}  // namespace

State& state()
{
    if (!initialised())
        initialise();
    return rawState();
}

namespace {

// Enough for the dates and descriptions of a statement (a power of two).
constexpr size_t kConversionPlaces = 8192;

}  // namespace

ConversionMemo::Place& ConversionMemo::placeOf(const QString& text)
{
    const platform::RegionalSettings& regional = platform::regionalSettings();
    // Month names decide which texts convert, so a change of the regional names clears the memo
    // before it is used again.
    if (regional.shortMonthNames != m_shortMonthNames || regional.longMonthNames != m_longMonthNames) {
        clear();
        m_shortMonthNames = regional.shortMonthNames;
        m_longMonthNames = regional.longMonthNames;
    }
    if (m_places.empty())
        m_places.resize(kConversionPlaces);
    // The standard library's byte hash: Qt's seeded one costs more than the rest of a
    // look-up for the short texts of statement cells.
    const size_t hash = std::hash<std::u16string_view>{}(
        std::u16string_view(reinterpret_cast<const char16_t*>(text.constData()), size_t(text.size())));
    // Slots are direct-mapped by the low bits of the hash: a hash of 0x12345 lands in slot 0x12345
    // & 0x1FFF = 837.
    Place& place = m_places[hash & (kConversionPlaces - 1)];
    // A text with another hash takes the slot over, and its generation goes back to 0.
    if (place.hash != hash) {
        place.hash = hash;
        place.generation = 0;
    }
    return place;
}

const Conversion* ConversionMemo::find(const Place& place, const QString& text, const QString& order,
                                       int yearToUse) const
{
    // Different texts can share a slot and hash, so a hit also needs the same generation, year,
    // text and order.
    if (place.generation != m_generation || place.yearToUse != yearToUse || place.text != text || place.order != order)
        return nullptr;
    return &place.found;
}

void ConversionMemo::keep(Place& place, const QString& text, const QString& order, int yearToUse,
                          const Conversion& found) const
{
    // Amounts and other numbers that are no date rarely come twice and convert quickly:
    // keeping them would only push out the dates and descriptions that do come again.
    if (found.askedClock || (!found.converted && parsetext::isAsciiWithoutLetters(text)))
        return;
    place.generation = m_generation;
    place.text = text;
    place.order = order;
    place.yearToUse = yearToUse;
    place.found = found;
}

int clockYear()
{
    int year = 0;
    int month = 0;
    int day = 0;
    platform::decodeDate(platform::clock().now(), year, month, day);
    return year;
}

}  // namespace datehelper

using datehelper::state;

void TDateHelper::resetStateForTests()
{
    // Clearing the flag makes the state() call below run initialise again, reading the clock and
    // regional settings in force now.
    datehelper::initialised() = false;
    state();
}

namespace {

// Registered when the program starts, so the platform's process-state reset also resets these
// settings.
const platform::ProcessStateReset kStateReset(TDateHelper::resetStateForTests);

}  // namespace

const QStringList& TDateHelper::GetDefaultDateFormats()
{
    auto& orders = state().orders;
    // Built once. The positions 0, 1 and 2 are the indices that GetDateFormatIndex and
    // GetDateFormatByIndex use.
    if (!orders)
        orders = QStringLiteral("m/d/y,d/m/y,y/m/d").split(QLatin1Char(','));
    return *orders;
}

const QStringList& TDateHelper::GetDateSeparators()
{
    auto& separators = state().separators;
    if (separators)
        return *separators;
    QStringList list;
    const auto add = [&list](const QString& sep) {
        if (!sep.isEmpty() && !list.contains(sep))
            list << sep;
    };
    // The regional separator comes first. add then skips duplicates, so a regional "/" gives "/",
    // "-" and "'", plus "." when the dot switch is on.
    const QChar regional = platform::regionalSettings().dateSeparator;
    if (!regional.isNull())
        list << QString(regional);
    add(QStringLiteral("/"));
    add(QStringLiteral("-"));
    if (state().dotSwitch)
        add(QStringLiteral("."));
    add(QStringLiteral("'"));
    separators = list;
    return *separators;
}

QString TDateHelper::GetDateFormatByIndex(int i, const QStringList* list)
{
    const QStringList& from = list ? *list : GetDefaultDateFormats();
    if (i < 0)
        i = 0;
    return i < from.size() ? from[i] : QString();
}

int TDateHelper::GetDateFormatIndex(const QString& aShortDateFormat)
{
    const QString format = aShortDateFormat.isEmpty() ? state().preferred : aShortDateFormat;
    if (format.isEmpty())
        return -1;
    // Only the first letter counts: "DD.MM.YYYY" gives 'd' and index 1, and "yyyy-mm-dd" gives
    // index 2.
    const QChar first = format[0].toLower();
    const QStringList& orders = GetDefaultDateFormats();
    for (int i = 0; i < orders.size(); ++i) {
        if (orders[i].startsWith(first))
            return i;
    }
    return -1;
}

QString TDateHelper::RegionalDateFormat()
{
    // A year-first format gives "m/d/y", any other the order named by its first letter.
    const QString format = platform::regionalSettings().shortDateFormat;
    // A year-first regional format is taken as "m/d/y" and not as "y/m/d".
    const bool yearFirst = !format.isEmpty() && format[0].toUpper() == QLatin1Char('Y');
    const int index = format.isEmpty() || yearFirst ? -1 : GetDateFormatIndex(format);
    return index < 0 ? QStringLiteral("m/d/y") : GetDateFormatByIndex(index);
}

QString TDateHelper::GetCurrentDateFormat()
{
    const int index = GetDateFormatIndex(QString());
    return index < 0 ? QStringLiteral("m/d/y") : GetDateFormatByIndex(index);
}

void TDateHelper::SetPreferredDateFormat(const QString& s)
{
    if (!s.isEmpty()) {
        const int index = GetDateFormatIndex(s);
        state().preferred = index < 0 ? QStringLiteral("m/d/y") : GetDateFormatByIndex(index);
    }
    // The confirmed order is set to the preferred one, so RescanNeeded is false until another
    // order is confirmed.
    state().confirmed = state().preferred;
}

void TDateHelper::SetConfirmedDateFormat(const QString& s)
{
    state().confirmed = s;
}

void TDateHelper::SetConfirmedAsPreferredDateFormat()
{
    state().preferred = state().confirmed;
}

bool TDateHelper::RescanNeeded()
{
    // The orders are compared by index, that is by first letter, so "d/m/y" and "dd.mm.yyyy" count
    // as the same.
    return GetDateFormatIndex(state().preferred) != GetDateFormatIndex(state().confirmed);
}

QString TDateHelper::PreferredDateFormat()
{
    return state().preferred;
}

QString TDateHelper::ConfirmedDateFormat()
{
    return state().confirmed;
}

void TDateHelper::ConsiderDotAsSeparator(bool value)
{
    state().dotSwitch = value;
    // The separator list is rebuilt from scratch on its next request. Cached conversions made with
    // the old separators are dropped.
    state().separators.reset();
    state().memo.clear();
}

bool TDateHelper::IsDotConsideredAsSeparator()
{
    return state().dotSwitch;
}

void TDateHelper::InitCurrentYear()
{
    state().currentYear = datehelper::clockYear();
    // The current year limits the two-digit-year window, so conversions kept under the old year
    // are dropped.
    state().memo.clear();
}

int TDateHelper::CurrentYear()
{
    return state().currentYear;
}

void TDateHelper::SetCurrentYear(int y)
{
    state().currentYear = y;
    state().memo.clear();
}

int TDateHelper::DefaultYear()
{
    return state().defaultYear;
}

void TDateHelper::SetDefaultYear(int y)
{
    state().defaultYear = y;
}

bool TDateHelper::IsDate(const QString& s, bool ignorealphas)
{
    // ignorealphas has no effect; YearToUse 0 lets the default year complete a text with day and
    // month only.
    Q_UNUSED(ignorealphas);
    double scratch = 0;
    return ConvertDate(s, scratch, 0);
}

QString TDateHelper::NormalizeDateFormat(const QString& s)
{
    QString result;
    for (const QChar c : s) {
        // Existing quotes are dropped first, so "dd.mm.yyyy" and an already quoted dd"."mm"."yyyy
        // both give dd"."mm"."yyyy.
        if (c == QLatin1Char('"'))
            continue;
        const QChar lower = c.toLower();
        if (lower == QLatin1Char('d') || lower == QLatin1Char('m') || lower == QLatin1Char('y'))
            result += c;
        else
            result += QLatin1Char('"') + QString(c) + QLatin1Char('"');
    }
    return result;
}
