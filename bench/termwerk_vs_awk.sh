#!/bin/bash
# Whole-process timing of ‹termwerk [d] = [fa] - [fb]› on two 1000-point files with different
# grids (the result file replaced), side by side with an awk script (mawk) doing the same
# reading, interpolation and writing (bench/termwerk_peer.awk) and with a process that only
# starts (bench/start_only, linked as termwerk is). Prints the median of each, the ratios and
# how many result lines differ.
# Usage: bench/termwerk_vs_awk.sh [build-dir]   (default: build)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
termwerk=$(cd "$build" && pwd)/bin/termwerk
[ -x "$termwerk" ] || { echo "no $termwerk: build the termwerk target first" >&2; exit 2; }
command -v mawk > /dev/null || { echo "mawk missing: apt-get install mawk" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
mawk 'BEGIN {
  print "# x y" > "fa.asc"; print "# x y" > "fb.asc"
  for (i = 0; i < 1000; i++) {
    x = i * 0.1;            printf "%.6g\t%.6g\n", x, sin(x) * 100 + x > "fa.asc"
    x = 0.037 + i * 0.1013; printf "%.6g\t%.6g\n", x, sin(x) * 100 + x > "fb.asc"
  }
}'
cp "$here/termwerk_peer.awk" .

run_termwerk() { "$termwerk" '[d]' = '[ffa]' - '[ffb]' > /dev/null; }
run_awk() { mawk -f termwerk_peer.awk -v out=e.asc fa.asc fb.asc > /dev/null; }

run_termwerk
run_awk
differ=$(diff <(tail -n +4 d.asc) <(tail -n +4 e.asc) | grep -c '^<' || true)
echo "result lines: $(($(wc -l < d.asc) - 3)) points; $differ differ in the last digits (termwerk keeps 6-byte reals, awk doubles)"

start_only=$(cd "$build" && pwd)/bench/start_only
if command -v hyperfine > /dev/null; then
  peers=(-n mawk "mawk -f termwerk_peer.awk -v out=e.asc fa.asc fb.asc")
  [ -x "$start_only" ] && peers+=(-n start-only "$start_only")
  hyperfine -N --warmup 30 --runs 500 --style none \
    --export-json timing.json \
    -n termwerk "$termwerk [d] = [ffa] - [ffb]" "${peers[@]}" > /dev/null
  mawk -F'[:,]' '/"command"/ { gsub(/[" ]/, "", $2); name = $2 }
                /"median"/ { m[name] = $2 * 1000; printf "%-10s median %.3f ms\n", name, m[name] }
                END { printf "mawk / termwerk = %.2f", m["mawk"] / m["termwerk"]
                      if ("start-only" in m) printf ", termwerk / start-only = %.2f", m["termwerk"] / m["start-only"]
                      print "" }' timing.json
else
  # Without hyperfine: bash's clock around each run, no process of its own in between.
  median() {
    local name=$1 fn=$2 i t0 t1 times=()
    for i in $(seq 1 30); do $fn; done
    for i in $(seq 1 300); do
      t0=$EPOCHREALTIME; $fn; t1=$EPOCHREALTIME
      times+=("$(( (${t1/./} - ${t0/./}) ))")
    done
    printf '%s\n' "${times[@]}" | sort -n | mawk -v n="$name" '{ a[NR] = $1 }
      END { printf "%-9s median %.3f ms\n", n, a[int((NR + 1) / 2)] / 1000 }'
  }
  median termwerk run_termwerk
  median mawk run_awk
fi
