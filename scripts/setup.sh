#!/usr/bin/env bash
# Installs the Debian packages the build needs (when missing), configures and builds.
# Usage: scripts/setup.sh [build-dir] [extra cmake options...]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$top/build"}
shift || true

packages=(g++ cmake ninja-build pkg-config libsdl2-dev libpng-dev libcairo2-dev libgtest-dev
          libgmock-dev libbenchmark-dev xvfb xauth python3)
# The tests render our PDF and SVG plot files with the viewers people use (poppler, librsvg).
packages+=(poppler-utils librsvg2-bin)
# The window's tests on a desktop: a small window manager, and the tools that resize the window
# and type into it as a person would.
packages+=(openbox xdotool x11-utils)
# The fuzz build (fuzz/run.sh sets WITH_FUZZ=1) needs clang and its libFuzzer runtime.
if [ "${WITH_FUZZ:-0}" = 1 ]; then
  packages+=(clang libclang-rt-14-dev)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get install -y --no-install-recommends "${missing[@]}" ||
    { $sudo apt-get update && $sudo apt-get install -y --no-install-recommends "${missing[@]}"; }
fi

cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
cmake --build "$build" -j"$(nproc)"
