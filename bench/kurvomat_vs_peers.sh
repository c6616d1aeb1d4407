#!/usr/bin/env bash
# Whole-process comparison of the plotter with its peers on the same data, in one run:
#   - a 1,000,000-line file read, drawn and written as a plot file (headless, key script C-F10),
#     against gnuplot's HPGL terminal and Grace's PNG hardcopy of the same file;
#   - 40 files of 25,000 points read, drawn and plotted;
#   - a redraw after a key (Del) with those 40 files.
# Usage: bench/kurvomat_vs_peers.sh [--install] [build-dir]
# --install installs the peers (gnuplot-nox, grace, hyperfine) from Debian first.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/bench/peer_run.sh"
peer_setup gnuplot-nox grace hyperfine -- "$@"
kurvomat="$build/bin/kurvomat"
need_programs "$kurvomat"
need_commands hyperfine
enter_work_dir
write_dense_spectrum 1000000 big.asc
write_many_spectra

export KURVOMAT_VIDEO=headless
cat > big.gp <<'GP'
set terminal hpgl
set output 'big_gnuplot.plt'
plot 'big.asc' using 1:2 with lines
GP
cat > big.bat <<'BAT'
READ XY "big.asc"
HARDCOPY DEVICE "PNG"
PRINT TO "big_grace.png"
PRINT
BAT

peers=()
command -v gnuplot >/dev/null && peers+=(-n gnuplot "gnuplot big.gp")
command -v gracebat >/dev/null && peers+=(-n grace "gracebat -nosafe -batch big.bat -nosigcatch -noask")

echo "== 1,000,000 lines: read, draw, write a plot file =="
hyperfine -N --warmup 1 --runs 5 \
  -n kurvomat "env KURVOMAT_KEYS=C-F10 $kurvomat fbig pbig" \
  --prepare "rm -f big.plt big.kvg Kurvomat.ini" \
  "${peers[@]}"

echo "== 40 files of 25,000 points: read, draw, write a plot file =="
hyperfine -N --warmup 1 --runs 5 --prepare "rm -f many.plt many.kvg Kurvomat.ini" \
  -n kurvomat-40 "env KURVOMAT_KEYS=C-F10 $kurvomat fs*.asc pmany"

echo "== redraw after Del with the 40 files (difference of 21 and 1 redraws, per redraw) =="
echo "Del C-F10" > one.keys
{ for _ in $(seq 21); do echo Del; done; echo C-F10; } > many.keys
hyperfine -N --runs 5 --export-json redraw.json --prepare "rm -f many.plt many.kvg Kurvomat.ini" \
  -n one "env KURVOMAT_KEYS_FILE=one.keys $kurvomat fs*.asc pmany" \
  -n many "env KURVOMAT_KEYS_FILE=many.keys $kurvomat fs*.asc pmany" >/dev/null
python3 - <<'PY'
import json
r = {x["command"]: x["median"] for x in json.load(open("redraw.json"))["results"]}
print(f"redraw after Del: {(r['many'] - r['one']) / 20 * 1000:.1f} ms per redraw")
PY
