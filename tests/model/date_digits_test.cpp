// Dates written with digits and "/" only skip the normalising steps that cannot change
// them. They must read exactly as the full road reads them: the same date, the same order
// proved. A blank in front sends the same date down the full road.

#include "model/date_helper.h"

#include "fakes/fake_clock.h"
#include "platform/clock.h"
#include "platform/regional_settings.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

namespace {

// What one conversion leaves behind. Keeping the date as its bits makes the defaulted comparison
// exact, so two dates that differ only in the last bit, or 0 against -0, count as different.
struct Outcome {
    bool read = false;
    std::uint64_t date = 0;
    QString confirmed;
    bool rescan = false;

    bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& o, std::ostream* os)
{
    *os << o.read << " " << std::bit_cast<double>(o.date) << " " << o.confirmed.toStdString() << " " << o.rescan;
}

struct Conditions {
    const char* locale;
    const char* preferred;
    bool dots;
    const char* order;  // the order asked for; empty: the current one
};

void PrintTo(const Conditions& c, std::ostream* os)
{
    *os << c.locale << " " << c.preferred << (c.dots ? " dots" : "") << " " << c.order;
}

// Each call starts from a reset helper, so the two conversions of a pair cannot influence each
// other through anything that was kept.
Outcome convert(const QString& text, const Conditions& c)
{
    TDateHelper::resetStateForTests();
    TDateHelper::SetPreferredDateFormat(QLatin1String(c.preferred));
    // Confirmed starts equal to preferred, so both calls of a pair report the order and the rescan
    // flag from the same starting point.
    TDateHelper::SetConfirmedDateFormat(QLatin1String(c.preferred));
    TDateHelper::ConsiderDotAsSeparator(c.dots);
    Outcome out;
    double date = 0;
    // An empty order takes the overload without one, which reads in the current order.
    out.read = *c.order ? TDateHelper::ConvertDate(text, date, QLatin1String(c.order), 0)
                        : TDateHelper::ConvertDate(text, date, 0);
    out.date = std::bit_cast<std::uint64_t>(date);
    out.confirmed = TDateHelper::ConfirmedDateFormat();
    out.rescan = TDateHelper::RescanNeeded();
    return out;
}

class DigitDates : public testing::TestWithParam<Conditions> {
protected:
    fakes::FakeClock m_clock{platform::encodeDate(2024, 3, 14) + 0.4};
    platform::ScopedClock m_clockGuard{m_clock};
    // GetParam is already usable in a member initialiser, so each set of conditions installs its
    // own regional settings under a clock fixed at 14 March 2024.
    platform::ScopedRegionalSettings m_settings{platform::RegionalSettings::forLocaleName(QLatin1String(GetParam().locale))};
};

TEST_P(DigitDates, ReadAsTheFullRoadReadsThem)
{
    // Covers four-, two- and no-digit years, compact digit runs, zeros, days that do not exist
    // such as 29/02/2023, a fourth part, lone slashes and a bare year.
    const char* const table[] = {"01/15/2024", "15/01/2024", "2024/01/15", "1/2/24", "12/31/99", "20240115", "150124",
                                 "01152024", "00/00/0000", "0/0/0", "1/15", "31/12", "/", "//", "1//2024", "2024",
                                 "29/02/2023", "02/29/2024", "13/13/2013", "01/15/2024/7", "010203", "99999999"};
    // Both outcomes must agree in every field, failures included.
    for (const char* text : table)
        EXPECT_EQ(convert(QString::fromLatin1(text), GetParam()), convert(QLatin1Char(' ') + QString::fromLatin1(text), GetParam()))
            << text;
    QRandomGenerator random(20240314);
    for (int i = 0; i < 20'000; ++i) {
        QString text;
        // Lengths run from 1 to 12 characters.
        const int length = 1 + static_cast<int>(random.bounded(12));
        for (int j = 0; j < length; ++j)
            text += QLatin1Char("0123456789012345678901234567890123456789///"[random.bounded(43)]);
        // ASSERT stops at the first difference, so one broken case does not print thousands of
        // failures.
        ASSERT_EQ(convert(text, GetParam()), convert(QLatin1Char(' ') + text, GetParam())) << text.toStdString();
    }
}

// The first four rows let the region's own preference decide. The last two ask for an order other
// than the preferred one, once with the dot switch off.
INSTANTIATE_TEST_SUITE_P(Orders, DigitDates,
                         testing::Values(Conditions{"en-US", "m/d/y", true, ""}, Conditions{"en-GB", "d/m/y", true, ""},
                                         Conditions{"de-DE", "d/m/y", false, ""}, Conditions{"ja-JP", "y/m/d", true, ""},
                                         Conditions{"en-US", "m/d/y", true, "d/m/y"},
                                         Conditions{"en-US", "m/d/y", false, "y/m/d"}));

}  // namespace
