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
if [ "${1:-}" = --install ]; then
  shift
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get install -y --no-install-recommends gnuplot-nox hyperfine poppler-utils librsvg2-bin
fi
build=$(cd "${1:-$top/build}" && pwd)
kurvomat="$build/bin/kurvomat"
kvplot="$build/bin/kvplot"
for p in "$kurvomat" "$kvplot"; do [ -x "$p" ] || { echo "build first: $p is missing" >&2; exit 1; }; done
for p in hyperfine gnuplot pdftoppm rsvg-convert; do
  command -v "$p" >/dev/null || { echo "$p is missing (use --install)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
awk 'BEGIN { for (i = 0; i < 1000000; i++) printf "%.6f %.6f\n", i * 0.001, sin(i * 0.0001) + 0.001 * (i % 97) }' > big.asc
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
