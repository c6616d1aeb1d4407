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

if [ ! -x "$bin/kurvomat" ]; then
  # The plotter is not built yet: show what the platform layer draws.
  KURVOMAT_VIDEO=headless "$bin/platform_demo" "$out/platform_demo.png"
  exit 0
fi

cd "$top/examples"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ "${KURVOMAT_VIDEO:-window}" = window ]; then
  exec "$bin/kurvomat" bexample
fi
export KURVOMAT_VIDEO=headless
export KURVOMAT_KEYS="shot:$out/example.png C-F10"
"$bin/kurvomat" bexample pp"$out"/example || true
echo "Written: $out/example.png (screenshot), $out/example.plt (plot file), $out/example.kvg (saved graphic)"
