#!/usr/bin/env bash
# Runs the window's response benchmarks on a virtual 1920 x 1080 display.
# Usage: bench/window_response.sh [build-dir] [benchmark options...]
set -euo pipefail
build=${1:-build}
shift || true
Xvfb :97 -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
trap 'kill $server' EXIT
sleep 1
DISPLAY=:97 "$build/bench/window_response_bench" "$@"
