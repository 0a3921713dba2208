#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds Brenmoor and starts it with the given arguments.
# Says on standard error what it is doing while it installs or builds, and nothing once
# everything is built; a failed build shows the end of its log.
set -euo pipefail
here=$(dirname "$(readlink -f "$0")")
(
  cd "$here"
  . scripts/setup.sh
  brenmoor_setup
  build=build/release
  log="$here/$build/run-build.log"
  if [ ! -f "$build/build.ninja" ]; then
    echo "Building Brenmoor, the first build takes a few minutes…"
  else
    # A dry run lists what a build would do. Ninja ends a dry run at the step that checks
    # the source folders for CMake (it cannot tell whether that step changes anything), so
    # that step runs for real first and the dry run reads the same build file under a name
    # ninja does not try to regenerate.
    ninja -C "$build" build.ninja >"$log" 2>&1 || true
    ln -sf build.ninja "$build/dry-run.ninja"
    case "$(ninja -C "$build" -f dry-run.ninja -n brenmoor 2>&1 || true)" in
      *"ninja: no work to do."*) ;;
      *) echo "Building Brenmoor…" ;;
    esac
  fi
  mkdir -p "$build"
  if ! { cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRENMOOR_TESTS=OFF -DBRENMOOR_BENCH=OFF &&
         cmake --build "$build" -j "$(nproc)" --target brenmoor; } >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "Building Brenmoor failed; the whole log is in $log"
    exit 1
  fi
) >&2
exec "$here/build/release/ui/brenmoor" "$@"
