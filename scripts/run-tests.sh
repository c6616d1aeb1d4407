#!/usr/bin/env bash
# Sets everything up and runs the whole test suite.
# Usage: scripts/run-tests.sh [build-dir] [extra cmake options...]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$top/build"}
"$top/scripts/setup.sh" "$@"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --timeout 600
