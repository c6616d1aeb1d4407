#!/usr/bin/env bash
# Whole-process comparison of the picture plot files with the HPGL plot file and with gnuplot,
# in one run, on the 1,000,000-line file of kurvomat_vs_peers.sh:
#   - kurvomat reading, drawing and writing it (headless, key script C-F10) as HPGL, PDF, SVG
#     and PNG;
#   - gnuplot's pdfcairo, svg and pngcairo terminals plotting the same file with lines;
#   - kvplot converting the HPGL plot file to PDF, SVG and PNG.
# Then the outputs are opened with poppler and librsvg, as a reader would.
# Usage: bench/plot_pictures_vs_gnuplot.sh [--install] [build-dir]
# --install installs gnuplot-nox, hyperfine, poppler-utils and librsvg2-bin from Debian first.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/bench/peer_run.sh"
peer_setup gnuplot-nox hyperfine poppler-utils librsvg2-bin -- "$@"
kurvomat="$build/bin/kurvomat"
kvplot="$build/bin/kvplot"
need_programs "$kurvomat" "$kvplot"
need_commands hyperfine gnuplot pdftoppm rsvg-convert
enter_work_dir
write_dense_spectrum 1000000 big.asc
for t in pdfcairo svg pngcairo; do
  ext=${t%cairo}
  printf "set terminal %s\nset output 'gnuplot.%s'\nplot 'big.asc' using 1:2 with lines\n" "$t" "$ext" > "$t.gp"
done

export KURVOMAT_VIDEO=headless
run() { echo "env KURVOMAT_KEYS=C-F10 $kurvomat fbig pbig.$1"; }
prepare() { echo "rm -f big.$1 big.kvg Kurvomat.ini"; }
echo "== 1,000,000 lines: read, draw, write the plot file; gnuplot on the same file =="
hyperfine -N --warmup 1 --runs 5 --export-json pictures.json \
  -n hpgl -n pdf -n svg -n png -n gnuplot-pdfcairo -n gnuplot-svg -n gnuplot-pngcairo \
  --prepare "$(prepare plt)" --prepare "$(prepare pdf)" --prepare "$(prepare svg)" \
  --prepare "$(prepare png)" --prepare "rm -f gnuplot.pdf" --prepare "rm -f gnuplot.svg" \
  --prepare "rm -f gnuplot.png" \
  "$(run plt)" "$(run pdf)" "$(run svg)" "$(run png)" \
  "gnuplot pdfcairo.gp" "gnuplot svg.gp" "gnuplot pngcairo.gp"

echo "== kvplot: the HPGL plot file of that run as PDF, SVG and PNG =="
hyperfine -N --warmup 1 --runs 5 --export-json convert.json \
  -n kvplot-pdf "$kvplot big.plt conv.pdf" \
  -n kvplot-svg "$kvplot big.plt conv.svg" \
  -n kvplot-png "$kvplot big.plt conv.png"

python3 - <<'PY'
import json
r = {x["command"]: x["median"] for x in json.load(open("pictures.json"))["results"]}
print(f"PDF job / HPGL job: {r['pdf'] / r['hpgl']:.2f} (goal: at most 2)")
for ours, peer in (("pdf", "gnuplot-pdfcairo"), ("svg", "gnuplot-svg"), ("png", "gnuplot-pngcairo")):
    print(f"{ours} / {peer}: {r[ours] / r[peer]:.2f} (goal: at most 1)")
PY

echo "== the outputs in the viewers =="
pdfinfo big.pdf | grep -E "Page size"
pdftoppm -r 72 -png -singlefile big.pdf poppler && echo "poppler: $(file -b poppler.png)"
rsvg-convert -o librsvg.png big.svg && echo "librsvg: $(file -b librsvg.png)"
echo "png: $(file -b big.png)"
echo "sizes: $(stat -c '%n %s' big.plt big.pdf big.svg big.png | tr '\n' ' ')"
