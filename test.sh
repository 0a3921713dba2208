#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds everything under AddressSanitizer and
# UndefinedBehaviorSanitizer, runs every test, then runs each fuzzer briefly.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")"
. scripts/setup.sh
brenmoor_setup

jobs=$(nproc)
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRENMOOR_SANITIZE=ON >/dev/null
# An incremental build can miss moc output for headers that arrived with a pull; one retry
# with fresh moc state settles it.
if ! cmake --build build/asan -j "$jobs"; then
  find build/asan -maxdepth 3 -type d -name '*_autogen' -prune -exec rm -rf {} +
  cmake --build build/asan -j "$jobs"
fi
ctest --test-dir build/asan --output-on-failure -j "$jobs" --timeout 600

# Fuzzers: a short coverage-guided run over each seed corpus.
if [ "${BRENMOOR_SKIP_FUZZ:-0}" != 1 ] && command -v clang++ >/dev/null; then
  cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
    -DCMAKE_CXX_COMPILER=clang++ -DBRENMOOR_FUZZ=ON -DBRENMOOR_UI=OFF -DBRENMOOR_TESTS=OFF >/dev/null
  cmake --build build/fuzz -j "$jobs" --target fuzzers
  scripts/run_fuzzers.sh build/fuzz/fuzz "${BRENMOOR_FUZZ_SECONDS:-30}"
fi
