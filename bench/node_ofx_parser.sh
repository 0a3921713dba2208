#!/usr/bin/env bash
# The quiet road beside a JavaScript OFX parser (node-ofx-parser) on the same generated
# statements: the yardstick of "file in, QFX bytes out" against "file in, parsed". Not part
# of the test suite; needs node and npm. node-ofx-parser goes to <build>/node-ofx-parser,
# outside the sources.
#
#   bench/node_ofx_parser.sh [build folder] [transactions...]   (defaults: build/bench 100000)
#
# The quiet road's figure is the benchmark's mean of three runs; node's is the median wall time
# of three whole runs.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."
build=${1:-build/bench}
shift || true
counts=("${@:-100000}")
command -v node >/dev/null && command -v npm >/dev/null || { echo "node and npm are needed" >&2; exit 2; }
[ -x "$build/bench/bench_quiet_road" ] || { echo "build bench_quiet_road in $build first" >&2; exit 2; }

parser="$build/node-ofx-parser"
[ -d "$parser/node_modules/node-ofx-parser" ] || npm install --silent --prefix "$parser" node-ofx-parser@0.5.1 >&2
cat >"$parser/parse.js" <<'JS'
const fs = require('fs');
const ofx = require('node-ofx-parser');
const data = ofx.parse(fs.readFileSync(process.argv[2], 'utf8'));
console.log(data.OFX.BANKMSGSRSV1.STMTTRNRS.STMTRS.BANKTRANLIST.STMTTRN.length);
JS

inputs="$build/road-inputs"
mkdir -p "$inputs"
median() { sort -n | sed -n 2p; }
printf '%-12s %14s %14s %8s\n' transactions "quiet road ms" "node ms" ratio
for count in "${counts[@]}"; do
  road=$(BRENMOOR_ROAD_INPUTS="$inputs" "$build/bench/bench_quiet_road" --benchmark_filter="BM_QuietRoadOfx/$count/" \
           --benchmark_format=csv 2>/dev/null | awk -F, '/BM_QuietRoadOfx/ {print $3 + 0}')
  node_ms=$(for run in 1 2 3; do
              start=$(date +%s%N); node "$parser/parse.js" "$inputs/road_$count.ofx" >/dev/null; end=$(date +%s%N)
              echo $(((end - start) / 1000000))
            done | median)
  printf '%-12s %14.0f %14d %8.3f\n' "$count" "$road" "$node_ms" "$(echo "$road / $node_ms" | bc -l)"
done
