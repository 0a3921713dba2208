/*
 * Reads each text once under all three orders, sorts it into the numeric or the month-name
 * tallies, and picks one order from those tallies. add takes a text's readings from the place its
 * hash picks, reading it afresh only when that place holds another text. Each Tally keeps a count
 * and the earliest and latest date its order read, so last minus first is that order's span.
 * chosen weighs the numeric tallies whenever there are any.
 */
#include "model/date_order_choice.h"

#include "model/date_helper.h"

#include <functional>
#include <string_view>

namespace {

// Enough for the distinct dates of a long statement (a power of two).
constexpr size_t kPlaces = 1024;
constexpr int kOrders = 3;

}  // namespace

const TDateOrderChoice::Place& TDateOrderChoice::readingsOf(const QString& text)
{
    if (m_places.empty())
        m_places.resize(kPlaces);
    const size_t hash = std::hash<std::u16string_view>{}(
        std::u16string_view(reinterpret_cast<const char16_t*>(text.constData()), size_t(text.size())));
    // kPlaces is a power of two, so the mask keeps the hash's low ten bits: a hash of 1025 lands
    // in place 1.
    Place& place = m_places[hash & (kPlaces - 1)];
    // The hash is compared before the text, so a whole-text comparison happens only on a hash
    // match.
    if (place.used && place.hash == hash && place.text == text)
        return place;
    const TDateHelper::OrderReadings readings = TDateHelper::ReadInEachOrder(text);
    place.used = true;
    place.hash = hash;
    place.text = text;
    for (int i = 0; i < kOrders; ++i) {
        place.read[i] = readings.read[i];
        place.date[i] = readings.date[i];
    }
    place.namesMonth = readings.namesMonth();
    return place;
}

void TDateOrderChoice::add(const QString& text)
{
    // Empty texts and those CannotBeDate rules out are never read or counted.
    if (text.isEmpty() || TDateHelper::CannotBeDate(text))
        return;
    const Place& place = readingsOf(text);
    (place.namesMonth ? m_named : m_numeric).add(place.read, place.date);
}

int TDateOrderChoice::chosen(int preferred) const
{
    // An index outside the three orders falls back to order 0, so -1 gives 0.
    const int start = preferred >= 0 && preferred < kOrders ? preferred : 0;
    return (m_numeric.dates > 0 ? m_numeric : m_named).chosen(start);
}

void TDateOrderChoice::Tallies::add(const std::array<bool, 3>& read, const std::array<double, 3>& readDate)
{
    // Not counted in dates, so such a text cannot keep any order from reading every date.
    if (!read[0] && !read[1] && !read[2])
        return;
    ++dates;
    for (int i = 0; i < kOrders; ++i) {
        if (!read[i])
            continue;
        Tally& tally = orders[i];
        const double date = readDate[i];
        // The first date read sets both bounds, whatever the zero defaults hold.
        if (tally.count == 0 || date < tally.first)
            tally.first = date;
        if (tally.count == 0 || date > tally.last)
            tally.last = date;
        ++tally.count;
    }
}

int TDateOrderChoice::Tallies::chosen(int start) const
{
    if (dates == 0)
        return start;
    int best = -1;
    // The orders that read every date, the preferred one tried first.
    for (int k = 0; k < kOrders; ++k) {
        // Orders are tried from start round the list: start 2 tries 2, then 0, then 1.
        const int order = (start + k) % kOrders;
        const Tally& tally = orders[order];
        if (tally.count != dates)
            continue;
        if (order == start)
            return start;
        // Strictly less, so of two equal spans the one tried first stays; a span of 30 days beats
        // one of 3650.
        if (best < 0 || tally.last - tally.first < orders[best].last - orders[best].first)
            best = order;
    }
    if (best >= 0)
        return best;
    // A file that truly mixes orders: the one that reads the most of its dates.
    best = start;
    // k starts at 1 because best already holds start; strictly greater keeps ties with the order
    // tried first.
    for (int k = 1; k < kOrders; ++k) {
        const int order = (start + k) % kOrders;
        if (orders[order].count > orders[best].count)
            best = order;
    }
    return best;
}
