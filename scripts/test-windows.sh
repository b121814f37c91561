#!/usr/bin/env bash
# Cross-builds the launcher logic, the Win32 layer and their tests with MinGW-w64, runs the 64-bit
# tests under Wine through ctest, and builds (compiles and links only) the 32-bit variant.
# Installs nothing: the packages come from scripts/debian-packages.txt.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build64=$repo/build-win64
build32=$repo/build-win32

# Debian's wine64 puts nothing on PATH; its programs live in the package's own library folder.
wine_program() {
  local file
  for file in $(dpkg -L wine64); do
    if [[ -f $file && -x $file && $(basename "$file") == "$1" ]]; then
      echo "$file"
      return
    fi
  done
  echo "test-windows: $1 not found in the wine64 package" >&2
  return 1
}
wine64=$(wine_program wine64)
wineserver=$(wine_program wineserver64)

configure() {
  local folder=$1 toolchain=$2
  shift 2
  cmake -S "$repo" -B "$folder" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/$toolchain" \
    -DVARDENO_GUI=OFF "$@" >/dev/null
}

echo "== 64-bit build"
configure "$build64" toolchain-mingw-x86_64.cmake -DCMAKE_CROSSCOMPILING_EMULATOR="$wine64"
cmake --build "$build64"

echo "== 64-bit tests under Wine"
export WINEPREFIX=$build64/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"
trap '"$wineserver" -k 2>/dev/null || true' EXIT
# One server for the whole run: without it every test program would start its own.
"$wineserver" -p
"$wine64" wineboot -i >/dev/null 2>&1
log=$build64/ctest-wine.log
junit=$build64/ctest-wine.xml
# One at a time: the tests share the prefix's Windows folder, where the settings file lives.
if ! ctest --test-dir "$build64" --output-on-failure --timeout 120 --output-junit "$junit" \
  >"$log" 2>&1; then
  grep -v -E '^ *([0-9]+/[0-9]+ Test +#[0-9]+: .* Passed|Start +[0-9]+:)' "$log"
  echo "test-windows: tests failed under Wine" >&2
  exit 1
fi
summary=$(grep -E '^100% tests passed, 0 tests failed out of [0-9]+$' "$log" || true)
total=${summary##* }
# A program under Wine can end with 0 having run nothing: each test must have said it ran.
ran=$(grep -c -E '\[ +(OK|SKIPPED) +\] ' "$junit" || true)
if [[ -z $summary || $total -eq 0 || $ran -ne $total ]]; then
  echo "test-windows: ctest reported '${summary:-no summary}', and $ran tests said they ran" >&2
  exit 1
fi
echo "$summary under Wine"
"$wineserver" -k 2>/dev/null || true
trap - EXIT

echo "== 32-bit build"
configure "$build32" toolchain-mingw-i686.cmake
cmake --build "$build32"
echo "test-windows: all done"
