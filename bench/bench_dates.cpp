// Reading a statement's worth of date and amount texts: the cost per text should stay flat
// as statements grow (no state that grows with the number of conversions).

#include "model/amount_parser.h"
#include "model/date_helper.h"

#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <random>

namespace {

// A fixed seed gives the same list on every run. Each text draws a month of 1 to 12 and a day of 1
// to 28, so the day fits any month. It then takes one of five shapes by random() % 5: m/d/yyyy,
// d.m.yyyy, yyyy-m-d, a day with "DEC 2017", or six digits.
QStringList generateDates(int count)
{
    std::mt19937 random(20171215);
    QStringList out;
    out.reserve(count);
    for (int i = 0; i < count; ++i) {
        // The value is padded to two digits, so random() % 12 == 2 gives "03".
        const QString m = QString::number(1 + int(random() % 12)).rightJustified(2, QLatin1Char('0'));
        const QString d = QString::number(1 + int(random() % 28)).rightJustified(2, QLatin1Char('0'));
        switch (random() % 5) {
        case 0: out << m + QLatin1Char('/') + d + QLatin1String("/2017"); break;
        case 1: out << d + QLatin1Char('.') + m + QLatin1String(".2017"); break;
        case 2: out << QLatin1String("2017-") + m + QLatin1Char('-') + d; break;
        case 3: out << d + QLatin1String(" DEC 2017"); break;
        // The six-digit shape has no separators: month "03" and day "14" give "031417".
        default: out << m + d + QLatin1String("17"); break;
        }
    }
    return out;
}

// The first argument is a whole part of 0 to 99999 and the second is two padded digits. The five
// shapes vary the decimal mark, sign marks and currency text around them.
QStringList generateAmounts(int count)
{
    static const char* const kShapes[] = {"%1.%2", "(%1.%2)", "$%1,%2", "%1.%2 DR", "EUR %1,%2"};
    std::mt19937 random(42);
    QStringList out;
    out.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QString shape = QString::fromLatin1(kShapes[random() % 5]);
        // For example, the shape "$%1,%2" with 1234 and 5 gives "$1234,05".
        out << shape.arg(int(random() % 100000)).arg(int(random() % 100), 2, 10, QLatin1Char('0'));
    }
    return out;
}

// The per-text cost comes from repeating the whole list each iteration. The counter at the end
// divides by the list's length.
void convertDates(benchmark::State& state)
{
    const QStringList texts = generateDates(int(state.range(0)));
    for (auto _ : state) {
        for (const QString& text : texts) {
            double date = 0;
            // The result goes to DoNotOptimize so the call cannot be dropped. date is reset before
            // each text.
            benchmark::DoNotOptimize(TDateHelper::ConvertDate(text, date, QString(), 0));
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void convertAmounts(benchmark::State& state)
{
    const QStringList texts = generateAmounts(int(state.range(0)));
    for (auto _ : state) {
        for (const QString& text : texts) {
            double value = 0;
            // The result goes to DoNotOptimize so the call is kept.
            benchmark::DoNotOptimize(StrToAmount(text, value, false));
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

// The three sizes are a factor of ten apart each, so flat per-item rates show that no state grows
// across calls.
BENCHMARK(convertDates)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(convertAmounts)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
