# What the whole-process comparisons of bench/ share; sourced, not run.
#   peer_setup PACKAGES... -- "$@"   installs the packages when the first argument is
#                                    --install, then sets $build from the next argument
#   need_programs FILE...            every file is an executable of the build
#   need_commands NAME...            every command is on PATH
#   enter_work_dir                   a scratch folder, removed at the end, as current folder
#   write_dense_spectrum N FILE      N lines of a smooth curve with a sawtooth on it
#   write_many_spectra               s01.asc .. s40.asc of 25,000 points each

peer_setup() {
  local packages=()
  while [ "$1" != -- ]; do packages+=("$1"); shift; done
  shift
  if [ "${1:-}" = --install ]; then
    shift
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get install -y --no-install-recommends "${packages[@]}"
  fi
  build=$(cd "${1:-$top/build}" && pwd)
}

need_programs() {
  local f
  for f in "$@"; do [ -x "$f" ] || { echo "build first: $f is missing" >&2; exit 1; }; done
}

need_commands() {
  local c
  for c in "$@"; do
    command -v "$c" >/dev/null || { echo "$c is missing (use --install)" >&2; exit 1; }
  done
}

enter_work_dir() {
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  cd "$work"
}

write_dense_spectrum() {
  awk -v n="$1" 'BEGIN { for (i = 0; i < n; i++) printf "%.6f %.6f\n", i * 0.001, sin(i * 0.0001) + 0.001 * (i % 97) }' > "$2"
}

write_many_spectra() {
  local k
  for k in $(seq -w 1 40); do
    awk -v k="$k" 'BEGIN { for (i = 0; i < 25000; i++) printf "%.4f %.6f\n", i * 0.04, k + sin(i * 0.001 * k) }' > "s$k.asc"
  done
}
