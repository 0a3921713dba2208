#pragma once

// Long runs of date conversions under settings that change at random between them, the way
// a session of several files changes them: the regional settings (and with them the month
// names and the date separator), the preferred order, the dot switch, the current and the
// default year and the clock. The texts come again and again, so conversions that were kept
// are asked for under settings that may have changed since.

#include "date_text_samples.h"

#include "fakes/fake_clock.h"
#include "model/date_helper.h"
#include "platform/clock.h"
#include "platform/process_state.h"
#include "platform/regional_settings.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <random>

namespace dateruns {

// What one conversion gave: its result, the date to the bit and the order it proved.
struct Outcome {
    bool ok = false;
    double date = 0;
    QString confirmed;  // null when the text proved no order

    bool operator==(const Outcome& other) const
    {
        return ok == other.ok && std::bit_cast<std::uint64_t>(date) == std::bit_cast<std::uint64_t>(other.date) &&
               confirmed == other.confirmed && confirmed.isNull() == other.confirmed.isNull();
    }
};

// One conversion of a run: the text (and where it stands in the run's texts), the order
// asked for and the year to use.
struct Step {
    QString text;
    qsizetype textIndex = 0;
    QString order;
    int yearToUse = 0;
};

// Converts with the given routine and reports what it gave; the confirmed order is emptied
// first so that an order proved again shows.
template <class Convert>
Outcome outcomeOf(const Step& step, Convert convert)
{
    TDateHelper::SetConfirmedDateFormat(QString());
    Outcome out;
    out.date = -7;
    out.ok = convert(step.text, out.date, step.order, step.yearToUse);
    out.confirmed = TDateHelper::ConfirmedDateFormat();
    return out;
}

// Runs count steps over texts from a fixed seed; before each step the settings may change.
// Each step is handed to check, which converts and compares as it needs.
class RandomRun {
public:
    RandomRun(const QStringList& texts, unsigned seed) : m_texts(texts), m_random(seed)
    {
        platform::resetProcessState();
    }

    void run(int count, const std::function<void(const Step&)>& check)
    {
        static const char* const kOrders[] = {"", "", "m/d/y", "D/M/Y", "Y/M/D", "y/m/d", "x"};
        static const int kYears[] = {0, 0, 0, -1, 17, 2017};
        for (int i = 0; i < count; ++i) {
            changeSettings();
            Step step;
            // Texts come back often: a small pool most of the time, any text now and then.
            const qsizetype pool = m_random() % 4 == 0 ? m_texts.size() : std::min<qsizetype>(m_texts.size(), 300);
            step.textIndex = qsizetype(m_random() % pool);
            step.text = m_texts[step.textIndex];
            step.order = QString::fromLatin1(kOrders[m_random() % std::size(kOrders)]);
            step.yearToUse = kYears[m_random() % std::size(kYears)];
            check(step);
        }
    }

private:
    void changeSettings()
    {
        if (m_random() % 8 != 0)
            return;
        switch (m_random() % 8) {
        case 0:
        case 7: {
            static const char* const kLocales[] = {"en-US", "de-DE", "en-GB"};
            platform::regionalSettings() =
                platform::RegionalSettings::forLocaleName(QString::fromLatin1(kLocales[m_random() % 3]));
            break;
        }
        case 1: {
            static const char* const kPreferred[] = {"m/d/y", "d/m/y", "y/m/d", "D/M/Y"};
            TDateHelper::SetPreferredDateFormat(QString::fromLatin1(kPreferred[m_random() % 4]));
            break;
        }
        case 2:
            // Seldom: setting it empties what was kept, and kept conversions should meet
            // the other changes.
            if (m_random() % 3 == 0)
                TDateHelper::ConsiderDotAsSeparator(!TDateHelper::IsDotConsideredAsSeparator());
            break;
        case 3: break;
        case 4: TDateHelper::SetCurrentYear(m_random() % 2 ? 2017 : 2026); break;
        case 5: TDateHelper::SetDefaultYear(m_random() % 3 == 0 ? 5 : 2017); break;
        default:
            m_clock.setNow(platform::encodeDate(m_random() % 2 ? 2017 : 2026, 12, 20) + 0.5);
            break;
        }
    }

    const QStringList& m_texts;
    std::mt19937 m_random;
    fakes::FakeClock m_clock{platform::encodeDate(2017, 12, 20) + 0.5};
    platform::ScopedClock m_clockGuard{m_clock};
    platform::ScopedRegionalSettings m_settings{platform::RegionalSettings::forLocaleName(QStringLiteral("en-US"))};
};

// The fixtures' texts and random ones, the same on every run.
inline QStringList sampleTexts(int randomCount)
{
    QStringList texts = datesamples::fixtureTexts();
    std::mt19937 random(20171215);
    for (int i = 0; i < randomCount; ++i)
        texts << (i % 2 ? datesamples::randomText(random) : datesamples::randomDateText(random));
    // Shuffled, so that the small pool of texts that come back often mixes both kinds.
    std::shuffle(texts.begin(), texts.end(), random);
    return texts;
}

}  // namespace dateruns
