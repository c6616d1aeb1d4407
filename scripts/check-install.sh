#!/usr/bin/env bash
# Checks the installation and the Debian package of a configured, built tree:
#   1. `cmake --install` into a temporary prefix puts every file where it belongs;
#   2. each manual page renders without a warning (mandoc's lint and man with groff's -ww);
#   3. the desktop entry validates, the file types load into a MIME database;
#   4. the installed programs answer --version;
#   5. `cpack -G DEB` builds the package, `apt-get install ./kurvomat_*.deb` installs it on
#      this machine, the installed kurvomat runs, and the package is removed again.
# Usage: scripts/check-install.sh [build-dir]     (step 5 needs root or sudo)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-"$top/build"}" && pwd)

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
tools=(mandoc groff-base man-db desktop-file-utils shared-mime-info dpkg-dev)
missing=()
for p in "${tools[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get install -y --no-install-recommends "${missing[@]}" ||
    { $sudo apt-get update && $sudo apt-get install -y --no-install-recommends "${missing[@]}"; }
fi

fail() { echo "check-install: $*" >&2; exit 1; }

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

programs=(kurvomat termwerk)
[ -x "$build/bin/kvplot" ] && programs+=(kvplot)
expected=(
  share/applications/kurvomat.desktop
  share/icons/hicolor/scalable/apps/kurvomat.svg
  share/mime/packages/kurvomat.xml
  share/doc/kurvomat/copyright
  share/doc/kurvomat/LICENSE-bitmap-fonts.txt
  share/doc/kurvomat/LICENSE-hershey.txt
)
for p in "${programs[@]}"; do expected+=("bin/$p" "share/man/man1/$p.1"); done
# The modules loaded on demand (window, pictures), where the programs look for them.
for m in "$build"/lib/kurvomat/*.so; do
  [ -e "$m" ] && expected+=("lib/kurvomat/$(basename "$m")")
done
# The window module, where kurvomat looks for it (beside bin/), when the build has one.
[ -e "$build/lib/kurvomat/platform_sdl.so" ] && expected+=(lib/kurvomat/platform_sdl.so)
for f in "${expected[@]}"; do
  [ -s "$prefix/$f" ] || fail "missing after install: $f"
done
for p in "${programs[@]}"; do [ -x "$prefix/bin/$p" ] || fail "not executable: bin/$p"; done

for p in "${programs[@]}"; do
  page="$prefix/share/man/man1/$p.1"
  mandoc -T lint -W style "$page" || fail "mandoc finds fault with $p.1"
  warnings=$(MANWIDTH=80 man --warnings=w -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man -l $p.1: $warnings"
done

desktop-file-validate "$prefix/share/applications/kurvomat.desktop"
XDG_DATA_DIRS="$prefix/share" update-mime-database "$prefix/share/mime"
grep -q 'application/x-kurvomat-graphic:\*.kvg' "$prefix/share/mime/globs2" ||
  fail "the .kvg type is not in the MIME database"

for p in "${programs[@]}"; do
  "$prefix/bin/$p" --version >/dev/null || fail "$p --version from the prefix"
done

# The Debian package, installed on this machine and removed again.
rm -f "$build"/kurvomat_*.deb
(cd "$build" && cpack -G DEB >/dev/null 2>&1) || fail "cpack -G DEB"
deb=$(ls "$build"/kurvomat_*.deb)
dpkg-deb -f "$deb" Depends | grep -q libpng || fail "no dependencies from the shared libraries"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get install -y "$deb" >/dev/null
trap '$sudo apt-get remove -y kurvomat >/dev/null 2>&1 || true; rm -rf "$prefix"' EXIT
version=$(/usr/bin/kurvomat --version)
echo "installed: $version"
/usr/bin/termwerk --version >/dev/null
# The installed plotter finds its window module: a whole run in a window on a virtual display.
if [ -e "$build/lib/kurvomat/platform_sdl.so" ] && command -v xvfb-run >/dev/null; then
  run=$(mktemp -d)
  printf '0 1\n1 2\n2 1.5\n' > "$run/mess.asc"
  (cd "$run" && KURVOMAT_VIDEO=window KURVOMAT_KEYS=C-F10 xvfb-run -a /usr/bin/kurvomat fmess) ||
    { rm -rf "$run"; fail "the installed kurvomat does not run in a window"; }
  [ -s "$run/Exit.Plt" ] || { rm -rf "$run"; fail "the window run wrote no plot file"; }
  rm -rf "$run"
fi
man -w kurvomat >/dev/null || fail "man does not find the installed kurvomat page"
$sudo apt-get remove -y kurvomat >/dev/null
[ ! -e /usr/bin/kurvomat ] || fail "kurvomat still there after the package was removed"
echo "check-install: all files installed, pages and desktop entry clean, package installs and goes"
