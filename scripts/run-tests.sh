#!/usr/bin/env bash
# Sets everything up and runs the whole test suite.
# Usage: scripts/run-tests.sh [build-dir] [extra cmake options...]
# TEST_TRIES=N runs a failed test up to N times in all (for the sanitizer build, whose leak
# checker's tracer now and then crashes at the exit of a program that had a window).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$top/build"}
"$top/scripts/setup.sh" "$@"
tries=()
[ "${TEST_TRIES:-1}" -gt 1 ] && tries=(--repeat "until-pass:$TEST_TRIES")
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --timeout 600 "${tries[@]}"
