#!/bin/bash
# Whole-process timing of ‹termwerk [d] = [fa] - [fb]› on two 1,000,000-point files with
# different grids (the result file replaced from the second run on), side by side in one
# hyperfine run with the same job done by numpy (bench/termwerk_peer.py: np.loadtxt, np.interp
# with the end segments extended, np.savetxt) and by mawk (bench/termwerk_peer.awk). All three
# interpolate on the line through the last point at or below each grid x; the peers compute in
# doubles, so some result lines differ from Termwerk's 6-byte reals in the last digits.
# Usage: bench/termwerk_long_vs_peers.sh [--install] [build-dir] [points]
# --install installs the peers (python3-numpy, mawk, hyperfine) from Debian first.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ "${1:-}" = --install ]; then
  shift
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get install -y --no-install-recommends python3-numpy mawk hyperfine
fi
build=${1:-$here/../build}
points=${2:-1000000}
termwerk=$(cd "$build" && pwd)/bin/termwerk
[ -x "$termwerk" ] || { echo "no $termwerk: build the termwerk target first" >&2; exit 2; }
for c in mawk hyperfine; do
  command -v "$c" > /dev/null || { echo "$c is missing (use --install)" >&2; exit 2; }
done
# Debian's own interpreter, which python3-numpy serves (another python3 may come first on PATH).
python=/usr/bin/python3
"$python" -c 'import numpy' 2> /dev/null || { echo "numpy missing for $python (use --install)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# a: x = 0, 0.001, ...; b: from 0.00037 in steps of 0.001013. Seven digits keep every x apart;
# the two curves differ, so that the result does not cancel down to rounding noise.
mawk -v n="$points" 'BEGIN {
  print "# x y" > "fa.asc"; print "# x y" > "fb.asc"
  for (i = 0; i < n; i++) {
    x = i * 0.001;              printf "%.7g\t%.6g\n", x, sin(x) * 100 + x > "fa.asc"
    x = 0.00037 + i * 0.001013; printf "%.7g\t%.6g\n", x, cos(x) * 50 + 2 > "fb.asc"
  }
}'
cp "$here/termwerk_peer.awk" "$here/termwerk_peer.py" .

"$termwerk" '[d]' = '[ffa]' - '[ffb]' > /dev/null
"$python" termwerk_peer.py n.asc fa.asc fb.asc > /dev/null
mawk -f termwerk_peer.awk -v out=e.asc fa.asc fb.asc > /dev/null
lines=$(($(wc -l < d.asc) - 3))
differ() { diff <(tail -n +4 "$1") <(tail -n +4 "$2") | grep -c '^<' || true; }
echo "$points points per operand: $lines result lines; in the last digit (6-byte reals against"
echo "doubles, and decimal ties) $(differ d.asc n.asc) differ from numpy's, $(differ d.asc e.asc) from mawk's,"
echo "and $(differ n.asc e.asc) of numpy's from mawk's"

hyperfine -N --warmup 1 --style none --export-json timing.json \
  --runs 5 -n termwerk "$termwerk [d] = [ffa] - [ffb]" \
  -n numpy "$python termwerk_peer.py n.asc fa.asc fb.asc" \
  -n mawk "mawk -f termwerk_peer.awk -v out=e.asc fa.asc fb.asc" > /dev/null
"$python" - <<'PY'
import json
r = {x["command"]: x for x in json.load(open("timing.json"))["results"]}
t = r["termwerk"]["median"]
for name in ("termwerk", "numpy", "mawk"):
    m = r[name]["median"]
    print(f"{name:9} median {m * 1000:8.1f} ms  (min {r[name]['min'] * 1000:.1f})"
          + ("" if name == "termwerk" else f"  = {m / t:.1f}x termwerk"))
PY
