#!/usr/bin/env bash
# Runs every fuzz_* binary in $1 for $2 seconds on a scratch copy of its seed corpus. An input
# that makes a fuzzer fail is kept in $1/crashes (with the fuzzer's log beside it) and named
# on the output, with the command that replays it.
set -uo pipefail
dir=$1 seconds=$2
root=$(cd "$(dirname "$0")/.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
crashes=$(cd "$dir" && pwd)/crashes
mkdir -p "$crashes"
export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1 LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
pids=() names=()
for bin in "$dir"/fuzz_*; do
  [ -f "$bin" ] && [ -x "$bin" ] || continue
  name=${bin##*/fuzz_}
  mkdir -p "$scratch/$name"
  seeds="$root/fuzz/corpus/$name"
  [ -d "$seeds" ] || seeds=""
  "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -artifact_prefix="$crashes/$name-" "$scratch/$name" $seeds >"$scratch/$name.log" 2>&1 &
  pids+=($!) names+=("$name")
done
status=0
for i in "${!pids[@]}"; do
  name=${names[$i]}
  if wait "${pids[$i]}"; then
    echo "fuzz $name: passed"
    continue
  fi
  echo "fuzz $name: FAILED"; tail -60 "$scratch/$name.log"; status=1
  cp "$scratch/$name.log" "$crashes/$name.log"
  kept=$(sed -n 's/.*Test unit written to //p' "$scratch/$name.log")
  for input in $kept; do
    echo "fuzz $name: failing input kept in $input"
    echo "fuzz $name: replay with $(cd "$dir" && pwd)/fuzz_$name $input"
  done
  [ -n "$kept" ] || echo "fuzz $name: no input was written; the log is $crashes/$name.log"
done
exit $status
