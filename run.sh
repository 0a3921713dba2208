#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds Brenmoor and starts it with the given arguments.
set -euo pipefail
here=$(dirname "$(readlink -f "$0")")
(
  cd "$here"
  . scripts/setup.sh
  brenmoor_setup
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRENMOOR_TESTS=OFF -DBRENMOOR_BENCH=OFF >/dev/null
  cmake --build build/release -j "$(nproc)" --target brenmoor >/dev/null
) >&2
exec "$here/build/release/ui/brenmoor" "$@"
