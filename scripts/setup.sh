#!/usr/bin/env bash
# Sets vardeno up on a Debian 12 machine: installs the packages it needs, builds it, and then
#   run [FOLDER]  starts the launcher in the emulator folder FOLDER (a demo folder when none is given)
#   test          runs the whole test suite
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$repo/build"

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_packages() {
  local wanted missing=()
  mapfile -t wanted < <(grep -v -E '^\s*(#|$)' "$repo/scripts/debian-packages.txt")
  for package in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
      missing+=("$package")
  done
  if [ "${#missing[@]}" -gt 0 ]; then
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
      "${missing[@]}"
  fi
}

build_all() {
  cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARDENO_BENCH=ON \
    -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
  cmake --build "$build" --parallel
}

run_launcher() {
  local folder="${1:-}"
  if [ -z "$folder" ]; then
    folder="$build/demo-emulator"
    "$repo/scripts/make-demo-folder.sh" "$folder" "$build"
  fi
  exec "$build/app/vardeno" "$folder"
}

# Runs one part of the test suite and says how long it took, so that a slow CI run shows where.
timed() {
  local started=$SECONDS
  "$@"
  echo "setup: ${1##*/} took $((SECONDS - started)) s"
}

run_tests() {
  timed "$repo/scripts/check-sources.sh" "$build"
  timed ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)"
  timed "$repo/scripts/test-windows.sh"
  timed "$repo/scripts/test-sanitizers.sh"
  timed "$repo/scripts/fuzz.sh"
  timed "$repo/scripts/test-packages.sh"
}

case "${1:-}" in
  run)
    install_packages
    build_all
    run_launcher "${2:-}"
    ;;
  test)
    install_packages
    timed build_all
    run_tests
    ;;
  *)
    echo "usage: $0 run [EMULATOR_FOLDER] | $0 test" >&2
    exit 2
    ;;
esac
