#!/usr/bin/env bash
# The four whole-process jobs of the two programs, side by side with their peers and floors in
# one run, and the ratios between them:
#   1. a 10,000-line file read, drawn and written as a plot file (headless, C-F10), against
#      gnuplot's HPGL terminal and the floor (bench/plot_floor.cpp);
#   2. the same job on a 1,000,000-line file, against gnuplot's HPGL terminal, Grace's PNG
#      hardcopy and the floor;
#   3. one redraw after Del with 40 files of 25,000 points, against one raster pass of the floor;
#   4. termwerk "[d] = [fa] - [fb]" on 2 x 1000 points, result file replaced, against an awk
#      script doing the same (bench/termwerk_peer.awk) and a process that only starts.
# The harness runs pinned to one CPU and its children inherit it, so the peers compete with
# nothing of their own.
# Usage: bench/job_ratios.sh [--install] [build-dir]
# --install installs the peers (gnuplot-nox, grace, mawk, hyperfine) from Debian first.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/bench/peer_run.sh"
peer_setup gnuplot-nox grace mawk hyperfine util-linux -- "$@"
if [ -z "${JOB_RATIOS_PINNED:-}" ] && command -v taskset >/dev/null; then
  export JOB_RATIOS_PINNED=1
  exec taskset -c "${JOB_RATIOS_CPU:-1}" "$0" "$build"
fi
kurvomat=$build/bin/kurvomat
termwerk=$build/bin/termwerk
floor=$build/bench/plot_floor
start_only=$build/bench/start_only
need_programs "$kurvomat" "$termwerk" "$floor" "$start_only"
need_commands hyperfine mawk
enter_work_dir
mawk 'BEGIN { for (i = 0; i < 10000; i++) printf "%.6f %.6f\n", i * 0.001, sin(i * 0.01) + 0.001 * (i % 97) }' > small.asc
write_dense_spectrum 1000000 big.asc
write_many_spectra
mawk 'BEGIN {
  print "# x y" > "fa.asc"; print "# x y" > "fb.asc"
  for (i = 0; i < 1000; i++) {
    x = i * 0.1;            printf "%.6g\t%.6g\n", x, sin(x) * 100 + x > "fa.asc"
    x = 0.037 + i * 0.1013; printf "%.6g\t%.6g\n", x, sin(x) * 100 + x > "fb.asc"
  }
}'
cp "$top/bench/termwerk_peer.awk" .
for n in small big; do
  printf "set terminal hpgl\nset output '%s_gnuplot.plt'\nplot '%s.asc' using 1:2 with lines\n" "$n" "$n" > "$n.gp"
done
printf 'READ XY "big.asc"\nHARDCOPY DEVICE "PNG"\nPRINT TO "big_grace.png"\nPRINT\n' > big.bat
echo "Del C-F10" > one.keys
# 200 redraws more than one.keys: a redraw that takes a millisecond then stands well above the
# noise of two whole runs, whose difference gives it.
{ for _ in $(seq 201); do echo Del; done; echo C-F10; } > many.keys
export KURVOMAT_VIDEO=headless

# Runs hyperfine on name/command pairs; appends "name median-seconds" lines to medians.txt.
measure() {
  local runs=$1; shift
  local args=()
  while [ $# -gt 0 ]; do args+=(-n "$1" "$2"); shift 2; done
  hyperfine -N --warmup 3 --runs "$runs" --style none --export-json run.json \
    --prepare "rm -f small.plt big.plt many.plt small.kvg big.kvg many.kvg Kurvomat.ini" \
    "${args[@]}" >/dev/null
  python3 -c '
import json
for r in json.load(open("run.json"))["results"]:
    print(r["command"], r["median"])' >> medians.txt
}
: > medians.txt
peers_small=()
peers_big=()
if command -v gnuplot >/dev/null; then
  peers_small+=(gnuplot-10k "gnuplot small.gp")
  peers_big+=(gnuplot-1M "gnuplot big.gp")
fi
command -v gracebat >/dev/null &&
  peers_big+=(grace-1M "gracebat -nosafe -batch big.bat -nosigcatch -noask")

# The key script is in the environment rather than set by env(1), so the plotter's row does not
# pay for a second program start that the floor and the peers do not have.
export KURVOMAT_KEYS=C-F10
measure 30 kurvomat-10k "$kurvomat fsmall psmall" \
  floor-10k "$floor small.asc small_floor.plt" "${peers_small[@]}"
measure 10 kurvomat-1M "$kurvomat fbig pbig" \
  floor-1M "$floor big.asc big_floor.plt" "${peers_big[@]}"
unset KURVOMAT_KEYS
measure 5 redraw-one "env KURVOMAT_KEYS_FILE=one.keys $kurvomat fs*.asc pmany" \
  redraw-many "env KURVOMAT_KEYS_FILE=many.keys $kurvomat fs*.asc pmany"
echo "floor-pass $("$floor" --pass 21 s*.asc | mawk '{ print $1 / 1000 }')" >> medians.txt
measure 300 termwerk "$termwerk [d] = [ffa] - [ffb]" \
  awk "mawk -f termwerk_peer.awk -v out=e.asc fa.asc fb.asc" \
  start-only "$start_only"

python3 - <<'PY'
m = {}
for line in open("medians.txt"):
    name, value = line.split()
    m[name] = float(value)
ms = lambda s: f"{s * 1000:.2f} ms"
def ratio(a, b):
    return f"{m[a] / m[b]:.2f}" if a in m and b in m else "n/a"
print(f"1. 10,000 lines:   kurvomat {ms(m['kurvomat-10k'])}, floor {ms(m['floor-10k'])}"
      + (f", gnuplot {ms(m['gnuplot-10k'])}" if 'gnuplot-10k' in m else ""))
print(f"   gnuplot / kurvomat = {ratio('gnuplot-10k', 'kurvomat-10k')} (goal >= 3),"
      f" kurvomat / floor = {ratio('kurvomat-10k', 'floor-10k')} (goal <= 1.5)")
print(f"2. 1,000,000 lines: kurvomat {ms(m['kurvomat-1M'])}, floor {ms(m['floor-1M'])}"
      + (f", gnuplot {ms(m['gnuplot-1M'])}" if 'gnuplot-1M' in m else "")
      + (f", grace {ms(m['grace-1M'])}" if 'grace-1M' in m else ""))
print(f"   gnuplot / kurvomat = {ratio('gnuplot-1M', 'kurvomat-1M')} (goal >= 3.5),"
      f" grace / kurvomat = {ratio('grace-1M', 'kurvomat-1M')} (goal >= 2.5),"
      f" kurvomat / floor = {ratio('kurvomat-1M', 'floor-1M')}")
redraw = (m['redraw-many'] - m['redraw-one']) / 200
print(f"3. redraw after Del, 40 x 25,000: {ms(redraw)}, floor pass {ms(m['floor-pass'])},"
      f" ratio {redraw / m['floor-pass']:.2f} (goal <= 1.5)")
print(f"4. termwerk 2 x 1000: {ms(m['termwerk'])}, awk {ms(m['awk'])}, start only {ms(m['start-only'])}")
print(f"   awk / termwerk = {ratio('awk', 'termwerk')} (goal >= 2.5),"
      f" termwerk / start only = {ratio('termwerk', 'start-only')} (goal <= 2)")
PY
