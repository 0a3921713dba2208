#!/usr/bin/env bash
# Runs clang-tidy 14 with the checks of .clang-tidy over our own sources, with the compile
# commands of a configured and built build folder ($1, build/asan by default; its generated
# sources must exist), $2 files at a time (all cores by default). Prints every finding and
# fails when there is one. The build's own flags hold -Wall -Wextra, so clang's warnings on a
# tree built with g++ show here too.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/asan}" && pwd)
jobs=${2:-$(nproc)}
if [ ! -f "$build/compile_commands.json" ]; then
  echo "tidy: no compile_commands.json in $build; configure and build it first" >&2
  exit 2
fi
# Every source of the compile commands but those generated into the build folder.
python3 - "$build/compile_commands.json" "$build" >"$build/tidy-files.txt" <<'PY'
import json, sys
files = {entry["file"] for entry in json.load(open(sys.argv[1]))}
print("\n".join(sorted(f for f in files if not f.startswith(sys.argv[2] + "/"))))
PY
echo "tidy: $(wc -l <"$build/tidy-files.txt") files, $jobs at a time" >&2
# clang-tidy tells on standard error how many warnings it generated or left out in headers
# outside ours; the findings themselves come on standard output.
if xargs -a "$build/tidy-files.txt" -d '\n' -P "$jobs" -n 1 \
     clang-tidy-14 -p "$build" --quiet --warnings-as-errors='*' 2>"$build/tidy-stderr.log"; then
  echo "tidy: clean" >&2
else
  grep -v -E '^[0-9]+ (warning|error)s? (generated|treated as errors?)\.$' "$build/tidy-stderr.log" >&2 || true
  echo "tidy: findings above" >&2
  exit 1
fi
