#pragma once

// Every model test starts with an empty account and securities registry, a fixed clock (for
// ListID) and "." as decimal separator.

#include <gtest/gtest.h>

#include "fakes/fake_clock.h"
#include "model/parsed_account.h"
#include "model/parsed_transaction.h"
#include "platform/clock.h"
#include "platform/process_state.h"
#include "platform/regional_settings.h"

class ModelTest : public testing::Test {
protected:
    void SetUp() override { platform::resetProcessState(); }

    static platform::RegionalSettings usSettings()
    {
        platform::RegionalSettings settings;
        settings.decimalSeparator = QLatin1Char('.');
        return settings;
    }

    fakes::FakeClock m_clock{0};
    platform::ScopedClock m_clockGuard{m_clock};
    platform::ScopedRegionalSettings m_regional{usSettings()};
};

// Counts its own destruction, to show who frees whom.
class CountedTransaction : public TParsedTransaction {
public:
    explicit CountedTransaction(int* freed, TParsedAccount* account = nullptr)
        : TParsedTransaction(account), m_freed(freed)
    {
    }
    ~CountedTransaction() override { ++*m_freed; }

private:
    int* m_freed;
};
