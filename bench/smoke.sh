#!/usr/bin/env bash
# Runs every benchmark binary once, as briefly as Google Benchmark allows, so that a benchmark
# that no longer starts, crashes or trips its own checks is seen. Nothing is timed or judged.
# Usage: bench/smoke.sh [build-dir]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$top/build"}
shopt -s nullglob
benches=("$build"/bench/*_bench)
[ ${#benches[@]} -gt 0 ] || { echo "bench/smoke.sh: no benchmarks in $build/bench"; exit 1; }
failed=0
for bench in "${benches[@]}"; do
  if ! KURVOMAT_VIDEO=headless "$bench" --benchmark_min_time=0.001 >/dev/null 2>"$build/bench/smoke.err"; then
    echo "bench/smoke.sh: $(basename "$bench") failed:"
    cat "$build/bench/smoke.err"
    failed=1
  fi
done
rm -f "$build/bench/smoke.err"
[ $failed = 0 ] && echo "bench/smoke.sh: ${#benches[@]} benchmark programs ran"
exit $failed
