#!/usr/bin/env bash
# Runs every fuzz_* binary in $1 for $2 seconds on a scratch copy of its seed corpus.
set -uo pipefail
dir=$1 seconds=$2
root=$(cd "$(dirname "$0")/.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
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
    -artifact_prefix="$scratch/$name-" "$scratch/$name" $seeds >"$scratch/$name.log" 2>&1 &
  pids+=($!) names+=("$name")
done
status=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    echo "fuzz ${names[$i]}: passed"
  else
    echo "fuzz ${names[$i]}: FAILED"; tail -60 "$scratch/${names[$i]}.log"; status=1
  fi
done
exit $status
