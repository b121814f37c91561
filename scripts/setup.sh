#!/usr/bin/env bash
# Sets vardeno up on a Debian 12 machine: installs the packages it needs, builds it, and then
#   run [FOLDER]  starts the launcher in the emulator folder FOLDER (a demo folder when none is
#                 given); installs and builds only what the program needs
#   test          runs the whole test suite; installs and builds everything
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$repo/build"

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# A package of another architecture (wine32:i386) needs that architecture added first.
add_architectures() {
  local architecture
  for architecture in $(printf '%s\n' "$@" | sed -n 's/^[^:]*://p' | sort -u); do
    dpkg --print-foreign-architectures | grep -q -x "$architecture" ||
      as_root dpkg --add-architecture "$architecture"
  done
}

# Installs the packages of the lists named (scripts/debian-packages-NAME.txt) that are missing.
install_packages() {
  local wanted=() missing=() list
  for list in "$@"; do
    mapfile -t -O "${#wanted[@]}" wanted < <(grep -v -E '^\s*(#|$)' \
      "$repo/scripts/debian-packages-$list.txt")
  done
  for package in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
      missing+=("$package")
  done
  if [ "${#missing[@]}" -gt 0 ]; then
    add_architectures "${missing[@]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
      "${missing[@]}"
  fi
}

# The program and the demo emulator only: no tests, so neither GoogleTest nor the benchmarks are
# needed. A build folder that the test command configured keeps its tests.
build_program() {
  if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARDENO_TESTS=OFF
  fi
  cmake --build "$build" --parallel --target vardeno demo_emulator
}

# Without a display the window cannot open; say so before anything is installed or built.
require_graphical_session() {
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "setup: run needs a graphical session: neither DISPLAY nor WAYLAND_DISPLAY is set" \
      "(run it from the desktop, or with ssh -X); $0 test needs none" >&2
    exit 1
  fi
}

build_all() {
  cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARDENO_TESTS=ON \
    -DVARDENO_BENCH=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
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
    require_graphical_session
    install_packages run
    build_program
    run_launcher "${2:-}"
    ;;
  test)
    install_packages run test
    timed build_all
    run_tests
    ;;
  *)
    echo "usage: $0 run [EMULATOR_FOLDER] | $0 test" >&2
    exit 2
    ;;
esac
