#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds everything under AddressSanitizer and
# UndefinedBehaviorSanitizer, runs every test, runs them again in an optimised build without
# sanitizers, runs clang-tidy, then runs each fuzzer briefly. Every build here treats a
# warning as an error.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")"
. scripts/setup.sh
brenmoor_setup

jobs=$(nproc)
# An incremental build can miss moc output for headers that arrived with a pull; one retry
# with fresh moc state settles it.
build() {
  if ! cmake --build "$1" -j "$jobs"; then
    find "$1" -maxdepth 3 -type d -name '*_autogen' -prune -exec rm -rf {} +
    cmake --build "$1" -j "$jobs"
  fi
}
werror=-DCMAKE_COMPILE_WARNING_AS_ERROR=ON
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRENMOOR_SANITIZE=ON "$werror" >/dev/null
build build/asan
ctest --test-dir build/asan --output-on-failure -j "$jobs" --timeout 600

# The whole suite once more, optimised and without sanitizers: memory is laid out otherwise
# there, so a fault that the sanitizer build survives can show only here.
cmake -S . -B build/release-tests -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRENMOOR_BENCH=OFF "$werror" >/dev/null
build build/release-tests
ctest --test-dir build/release-tests --output-on-failure -j "$jobs" --timeout 600

# clang-tidy's bugprone and performance checks and clang's own warnings over our sources,
# with the compile commands of the sanitizer build (a few minutes on eight cores).
if [ "${BRENMOOR_SKIP_TIDY:-0}" != 1 ]; then
  scripts/tidy.sh build/asan "$jobs"
fi

# Fuzzers: a short coverage-guided run over each seed corpus.
if [ "${BRENMOOR_SKIP_FUZZ:-0}" != 1 ] && command -v clang++ >/dev/null; then
  cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
    -DCMAKE_CXX_COMPILER=clang++ -DBRENMOOR_FUZZ=ON -DBRENMOOR_UI=OFF -DBRENMOOR_TESTS=OFF "$werror" >/dev/null
  cmake --build build/fuzz -j "$jobs" --target fuzzers
  scripts/run_fuzzers.sh build/fuzz/fuzz "${BRENMOOR_FUZZ_SECONDS:-30}"
fi
