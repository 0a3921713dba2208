#pragma once

// What the reader benchmarks share: freeing what a read delivered, outside the timing.

#include "model/parsed_account.h"
#include "model/parsed_transaction.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace benchsupport {

// Frees the transactions a reader handed over and every account it registered.
inline void discardUntimed(benchmark::State& state, std::vector<TParsedTransaction*>& received)
{
    state.PauseTiming();
    for (TParsedTransaction* t : received)
        delete t;
    received.clear();
    resetModelForTests();
    state.ResumeTiming();
}

}  // namespace benchsupport
