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

# The fuzzer runtime comes with clang's compiler-rt (Debian: libclang-rt-14-dev); it is
# needed only here, not by the normal build.
packages=(clang-14 libclang-rt-14-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get install -y --no-install-recommends "${missing[@]}" ||
    { $sudo apt-get update && $sudo apt-get install -y --no-install-recommends "${missing[@]}"; }
fi

cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined" \
  -DFUZZ=ON -DBUILD_TESTING=OFF -DBUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export KURVOMAT_VIDEO=headless

status=0
pids=()
targets=()
for source in "$top"/fuzz/*_fuzz.cpp; do
  target=$(basename "$source" .cpp)
  corpus="$build/corpus/$target"
  findings="$build/findings/$target"
  mkdir -p "$corpus" "$findings"
  # The committed seeds stay as they are; new inputs go to the build's own corpus.
  (
    cd "$findings"
    "$build/fuzz/$target" "$corpus" "$top/fuzz/corpus/$target" \
      -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
      -jobs="$jobs" -workers="$jobs" -print_final_stats=1 \
      >"$build/findings/$target.log" 2>&1
  ) &
  pids+=($!)
  targets+=("$target")
done
for i in "${!pids[@]}"; do
  target=${targets[$i]}
  if ! wait "${pids[$i]}"; then
    status=1
  fi
  log="$build/findings/$target.log"
  [ "$jobs" -gt 1 ] && log="$build/findings/$target/fuzz-0.log"
  summary=$(grep -E "^#[0-9]+.*(DONE|cov:)" "$log" 2>/dev/null | tail -1 || true)
  found=$(find "$build/findings/$target" -maxdepth 1 -name 'crash-*' -o -maxdepth 1 -name 'leak-*' \
    -o -maxdepth 1 -name 'timeout-*' -o -maxdepth 1 -name 'oom-*' | wc -l)
  [ "$found" -gt 0 ] && status=1
  echo "$target: ${summary:-no summary} findings: $found"
done
exit $status
