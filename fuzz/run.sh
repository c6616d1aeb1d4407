#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, address and undefined-behaviour sanitizers) and runs
# each of them on its seed corpus for a while.
# Usage: fuzz/run.sh [seconds-per-target] [jobs-per-target]
#   Default 60 s and one job each; for a long run, e.g. fuzz/run.sh 600 4.
# Findings (crash-*, leak-*, timeout-*, oom-* files) land in build-fuzz/findings/<target>/;
# the script exits non-zero when any target found one.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
jobs=${2:-1}
build=${FUZZ_BUILD_DIR:-"$top/build-fuzz"}

# The set-up installs clang and the fuzzer runtime (Debian: libclang-rt-14-dev) when missing;
# only this build needs them. The libraries get the coverage instrumentation too.
WITH_FUZZ=1 "$top/scripts/setup.sh" "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined" \
  -DFUZZ=ON -DBUILD_TESTING=OFF -DBUILD_BENCHMARKS=OFF >/dev/null

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export KURVOMAT_VIDEO=headless

status=0
pids=()
targets=()
for source in "$top"/fuzz/*_fuzz.cpp; do
  target=$(basename "$source" .cpp)
  seeds="$top/fuzz/corpus/${target%_fuzz}"
  corpus="$build/corpus/$target"
  findings="$build/findings/$target"
  scratch="$build/scratch/$target"
  mkdir -p "$corpus" "$findings" "$scratch"
  parallel=()
  [ "$jobs" -gt 1 ] && parallel=(-jobs="$jobs" -workers="$jobs")
  # The committed seeds stay as they are; new inputs go to the build's own corpus. Each
  # target works in a scratch directory of its own (TMPDIR), so findings need a full path.
  (
    cd "$findings"
    TMPDIR="$scratch" "$build/bin/$target" "$corpus" "$seeds" \
      -artifact_prefix="$findings/" -max_total_time="$seconds" -timeout=60 \
      -rss_limit_mb=2048 -max_len=8192 -print_final_stats=1 "${parallel[@]}" \
      >"$build/findings/$target.log" 2>&1
  ) &
  pids+=($!)
  targets+=("$target")
done
for i in "${!pids[@]}"; do
  target=${targets[$i]}
  wait "${pids[$i]}" || status=1
  # Parallel jobs log in the directory their target works in (its scratch directory, or the
  # findings for a target without files); their executions are added up, the coverage is the
  # largest any job reached. The job logs of one run stay with the findings.
  logs=("$build/findings/$target.log")
  if [ "$jobs" -gt 1 ]; then
    mapfile -t logs < <(find "$build/scratch/$target" "$build/findings/$target" -name 'fuzz-*.log')
  fi
  summary=$(for log in "${logs[@]}"; do grep -aE "^#[0-9]+.*cov:" "$log" | tail -1; done |
    sed -E 's/^#([0-9]+).*cov: ([0-9]+) ft: ([0-9]+).*/\1 \2 \3/' |
    awk '{ n += $1; if ($2 > c) c = $2; if ($3 > f) f = $3 }
         END { if (NR) printf "%d executions, cov: %d, ft: %d", n, c, f }' || true)
  find "$build/scratch/$target" -name 'fuzz-*.log' -exec mv -t "$build/findings/$target" {} +
  found=$(find "$build/findings/$target" -maxdepth 1 \( -name 'crash-*' -o -name 'leak-*' \
    -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
  [ "$found" -gt 0 ] && status=1
  echo "$target: ${summary:-no summary}, findings: $found"
done
rm -rf "$build/scratch"
exit $status
