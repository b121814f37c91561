#!/usr/bin/env bash
# The Windows build and its tests: builds a static Qt for 64-bit Windows from Debian's source
# (scripts/build-qt-windows.sh, cached), cross-builds the whole program and its tests with
# MinGW-w64 against it, runs the tests under Wine through ctest, checks the real vardeno.exe
# under Wine and a virtual X server (scripts/check-windows-program.sh), packs the zip for users
# (scripts/make-windows-zip.sh), and builds (compiles and links only) the 32-bit logic and Win32
# layer. Installs nothing but Qt's source: the packages come from scripts/debian-packages-*.txt.
#
#   scripts/test-windows.sh [LINUX_BUILD]   (default: build; the end-to-end check drives its
#                                            program beside vardeno.exe)
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
linux_build=${1:-$repo/build}
build64=$repo/build-win64
build32=$repo/build-win32

wine64=$("$repo/scripts/wine-program.sh" wine64)
wineserver=$("$repo/scripts/wine-program.sh" wineserver64)

configure() {
  local folder=$1 toolchain=$2
  shift 2
  cmake -S "$repo" -B "$folder" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/$toolchain" "$@" \
    >/dev/null
}

echo "== Qt for 64-bit Windows"
qt=$("$repo/scripts/build-qt-windows.sh")
echo "$qt"

echo "== 64-bit build"
configure "$build64" toolchain-mingw-x86_64.cmake \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$repo/scripts/wine-test-runner.sh;$wine64" \
  -DVARDENO_GUI=ON -DCMAKE_FIND_ROOT_PATH="$qt" -DCMAKE_PREFIX_PATH="$qt"
cmake --build "$build64"
zip=$("$repo/scripts/make-windows-zip.sh" "$build64")
echo "$(basename "$zip"): $(stat -c %s "$zip") bytes; vardeno.exe $(stat -c %s \
  "$build64/vardeno.exe") bytes unstripped"

echo "== 64-bit tests under Wine"
export WINEPREFIX=$build64/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"
keep_alive=$build64/wine-keep-alive
stop_wine() {
  exec 3>&-
  "$wineserver" -k 2>/dev/null || true
  rm -f "$keep_alive"
}
trap stop_wine EXIT
# One server for the whole run: without it every test program would start its own.
"$wineserver" -p
"$wine64" wineboot -i >/dev/null 2>&1
# Under Wine's default font smoothing, Liberation Sans (Wine's stand-in for "Microsoft Sans
# Serif") loses its capital I at 8 points; ClearType, Windows' own default, keeps it.
"$wine64" reg add 'HKCU\Control Panel\Desktop' /v FontSmoothingType /t REG_DWORD /d 2 /f \
  >/dev/null 2>&1
# Offscreen, Qt on Windows reads fonts only from a folder, and Wine's Fonts folder is empty: the
# windows' tests get the host's Liberation Sans, the font's stand-in under Wine. Wine hands no QT_
# variable on to its programs, so the folder goes into the prefix's own environment.
"$wine64" reg add 'HKCU\Environment' /v QT_QPA_FONTDIR /d 'Z:\usr\share\fonts\truetype\liberation' \
  /f >/dev/null 2>&1
# Wine ends its system processes whenever no Windows program runs, and each test would wait for
# them to start again: one program reading a FIFO that this script holds open lives throughout.
rm -f "$keep_alive"
mkfifo "$keep_alive"
"$wine64" cmd.exe /q <"$keep_alive" >/dev/null 2>&1 &
exec 3>"$keep_alive"
log=$build64/ctest-wine.log
junit=$build64/ctest-wine.xml
started=$SECONDS
# One at a time: the tests share the prefix and its one Wine server.
if ! ctest --test-dir "$build64" --output-on-failure --timeout 120 --output-junit "$junit" \
  >"$log" 2>&1; then
  grep -v -E '^ *([0-9]+/[0-9]+ Test +#[0-9]+: .* Passed|Start +[0-9]+:)' "$log"
  echo "test-windows: tests failed under Wine" >&2
  exit 1
fi
summary=$(grep -E '^100% tests passed, 0 tests failed out of [0-9]+$' "$log" || true)
total=${summary##* }
# A program under Wine can end with 0 having run nothing: each test must have said it ran.
# (A skipped test is named twice more in the summary, without its time.)
ran=$(grep -c -E '\[ +(OK|SKIPPED) +\] .*\([0-9]+ ms\)' "$junit" || true)
if [[ -z $summary || $total -eq 0 || $ran -ne $total ]]; then
  echo "test-windows: ctest reported '${summary:-no summary}', and $ran tests said they ran" >&2
  exit 1
fi
slowest=$(sed -n -E 's/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: ([^ ]+) .* ([0-9.]+) sec$/\2 \1/p' "$log" |
  sort -rn | sed -n 1p)
echo "$summary under Wine in $((SECONDS - started)) s; slowest: ${slowest#* } (${slowest%% *} s)"
grep -h -o 'wine-test-runner: .*' "$junit" || true

echo "== vardeno.exe under Wine and Xvfb"
# The system processes start again under the virtual X server, so that windows can show.
stop_wine
"$repo/scripts/check-windows-program.sh" "$build64" "$linux_build"
trap - EXIT

echo "== 32-bit build"
configure "$build32" toolchain-mingw-i686.cmake -DVARDENO_GUI=OFF
cmake --build "$build32"
echo "test-windows: all done"
