#pragma once

// Shared set-up of the CSV tests: an empty model, US regional settings (list separator
// ",", decimal "."), a fixed clock on 15 June 2024, fresh date orders and separator
// candidates; and helpers that read CSV text and dump what came out.

#include "support/qstring_printer.h"
#include "support/test_environment.h"
#include "fakes/fake_clock.h"
#include "formats/csv_config.h"
#include "formats/csv_detect.h"
#include "formats/csv_lines.h"
#include "formats/csv_reader.h"
#include "model/date_helper.h"
#include "model/parsed_account.h"
#include "model/parsed_transaction.h"
#include "platform/clock.h"
#include "platform/process_state.h"
#include "platform/regional_settings.h"

#include <gtest/gtest.h>

#include <QList>
#include <QStringList>

#include <ostream>

namespace csvtest {

inline platform::RegionalSettings usSettings()
{
    return testenv::usRegionalSettings();
}

// Frees the transactions a read handed over, as the review list does.
struct TransactionList {
    QList<TParsedTransaction*> items;
    TransactionList() = default;
    TransactionList(const TransactionList&) = delete;
    TransactionList& operator=(const TransactionList&) = delete;
    ~TransactionList() { qDeleteAll(items); }
    TParsedTransaction& at(qsizetype i) const { return *items.at(i); }
    qsizetype size() const { return items.size(); }
};

// The mapping a profile file's text gives.
inline TCSVConfig profileOf(const char* text)
{
    TCSVConfig config;
    LoadCSVConfig(CSVTextToLines(QString::fromUtf8(text)), config);
    return config;
}

// The mapping as profile lines plus the layout fields that profiles do not keep.
QString dumpConfig(const TCSVConfig& config);
// Every transaction of the list with the fields a CSV read can set.
QString dumpTransactions(const QList<TParsedTransaction*>& transactions);

}  // namespace csvtest

class CsvTest : public testing::Test {
protected:
    CsvTest() : m_regional(csvtest::usSettings()), m_clockGuard(m_clock) { platform::resetProcessState(); }

    static QStringList lines(const char* text) { return CSVTextToLines(QString::fromUtf8(text)); }

    // Detects the layout of text and reads it under that layout into list.
    TCSVConfig detectAndRead(const QStringList& text, csvtest::TransactionList& list, const QString& label = {})
    {
        TCSVConfig config;
        AutoDetectCSVConfig(text, TDateHelper::GetCurrentDateFormat(), config);
        QStringList copy = text;
        ParseCSVLines(copy, config, nullptr, label, nullptr, nullptr, &list.items);
        return config;
    }

    // 15 June 2024, 10:30.
    fakes::FakeClock m_clock{platform::encodeDate(2024, 6, 15) + 0.4375};

private:
    platform::ScopedRegionalSettings m_regional;
    platform::ScopedClock m_clockGuard;
};
