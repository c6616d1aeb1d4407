#!/usr/bin/env bash
# Sets everything up and starts the plotter on the bundled examples: in a window when a display
# is available, otherwise headless with a key script that writes a plot file, a saved graphic
# and a screenshot into out/.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh" "$top/build"
bin="$top/build/bin"
out="$top/out"
mkdir -p "$out"

# The plotter writes its plot file, saved graphic and settings into the current directory:
# run it on copies of the examples in out/.
cp "$top"/examples/*.asc "$top"/examples/*.kvp "$out"/
cd "$out"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ "${KURVOMAT_VIDEO:-window}" = window ]; then
  exec "$bin/kurvomat" bexample pexample
fi
export KURVOMAT_VIDEO=headless
rm -f example.plt example.kvg
KURVOMAT_KEYS="shot:example.png C-F10" "$bin/kurvomat" bexample pexample
echo "Written into $out: example.png (screenshot), example.plt (plot file), example.kvg (saved graphic)"
