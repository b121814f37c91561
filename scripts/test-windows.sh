#!/usr/bin/env bash
# The Windows build and its tests. The Windows program is 32-bit, so that one vardeno.exe runs on
# every Windows 10 and 11, 32-bit or 64-bit: builds a static Qt for 32-bit Windows from Debian's
# source (scripts/build-qt-windows.sh, cached) and expat from Debian's source
# (scripts/build-expat-windows.sh, cached), cross-builds the whole program and its tests with
# MinGW-w64 against it, checks the exe's header (scripts/check-windows-exe.sh), packs the zip for
# users and the source beside it (scripts/make-windows-zip.sh), and runs the tests under 32-bit
# Wine twice: in a 64-bit prefix (a 32-bit program on 64-bit Windows) and in a 32-bit one
# (WINEARCH=win32, as on 32-bit Windows), each time followed by the check of the real vardeno.exe
# under Wine and a virtual X server (scripts/check-windows-program.sh). The logic and the Win32
# layer, which need no Qt, are built for 64-bit Windows too and tested under wine64, so that both
# pointer sizes keep their tests. Installs nothing but Qt's source: the packages come from
# scripts/debian-packages-*.txt.
#
#   scripts/test-windows.sh [LINUX_BUILD]   (default: build; the smoke run makes its demo
#                                            folder with that build's demo emulator)
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
linux_build=${1:-$repo/build}
build32=$repo/build-win32
build64=$repo/build-win64

wine=$("$repo/scripts/wine-program.sh" wine)
wine64=$("$repo/scripts/wine-program.sh" wine64)
# The 64-bit server serves 32-bit and 64-bit programs, in either kind of prefix.
wineserver=$("$repo/scripts/wine-program.sh" wineserver64)

configure() {
  local folder=$1 toolchain=$2
  shift 2
  cmake -S "$repo" -B "$folder" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/$toolchain" "$@" \
    >/dev/null
}

# Each part says how long it took, so that a slow run shows where.
part_started=$SECONDS
part() {
  [ -z "${part_name:-}" ] || echo "test-windows: $part_name took $((SECONDS - part_started)) s"
  part_name=$1 part_started=$SECONDS
  [ -z "$part_name" ] || echo "== $part_name"
}

part "Qt for 32-bit Windows"
qt=$("$repo/scripts/build-qt-windows.sh" i686)
echo "$qt"

part "expat for Windows"
expat32=$("$repo/scripts/build-expat-windows.sh" i686)
expat64=$("$repo/scripts/build-expat-windows.sh" x86_64)
echo "$expat32"

part "32-bit program"
configure "$build32" toolchain-mingw-i686.cmake \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$repo/scripts/wine-test-runner.sh;$wine" \
  -DVARDENO_GUI=ON -DCMAKE_FIND_ROOT_PATH="$qt;$expat32" -DCMAKE_PREFIX_PATH="$qt;$expat32"
cmake --build "$build32"
"$repo/scripts/check-windows-exe.sh" "$build32"
mapfile -t made < <("$repo/scripts/make-windows-zip.sh" "$build32")
zip=${made[0]} source_archive=${made[1]}
echo "$(basename "$zip"): $(stat -c %s "$zip") bytes; vardeno.exe $(stat -c %s \
  "$build32/vardeno.exe") bytes unstripped; $(basename "$source_archive") beside it"

# The zip is unpacked into the emulator's folder: its files lie at its top, and its notices name
# the source archive that lies beside it.
check_zip() {
  local listing expected=$'EXPAT-LICENSE.txt\nLICENSE.txt\nQT-LICENSE.txt\nREADME.txt\nvardeno.exe'
  listing=$(zipinfo -1 "$zip" | sort)
  if [ "$listing" != "$expected" ]; then
    echo "test-windows: the zip holds $(tr '\n' ' ' <<<"$listing"), not the five files" >&2
    return 1
  fi
  local notice
  for notice in README.txt QT-LICENSE.txt; do
    grep -q -F "$(basename "$source_archive")" <<<"$(unzip -p "$zip" "$notice")" || {
      echo "test-windows: $notice does not name $(basename "$source_archive")" >&2
      return 1
    }
  done
  grep -q -x 'vardeno-[^/]*/scripts/build-qt-windows.sh' <<<"$(tar -tzf "$source_archive")" || {
    echo "test-windows: $(basename "$source_archive") lacks scripts/build-qt-windows.sh" >&2
    return 1
  }
}
check_zip

part "64-bit logic and Win32 layer"
# An earlier build folder may still hold the 64-bit program's Qt: this one has none.
configure "$build64" toolchain-mingw-x86_64.cmake \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$repo/scripts/wine-test-runner.sh;$wine64" -DVARDENO_GUI=OFF \
  -DCMAKE_FIND_ROOT_PATH="$expat64" -DCMAKE_PREFIX_PATH="$expat64"
cmake --build "$build64"

export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
keep_alive=""

stop_wine() {
  exec 3>&-
  "$wineserver" -k 2>/dev/null || true
  [ -z "$keep_alive" ] || rm -f "$keep_alive"
}

# A fresh prefix of the given kind (win64 or win32) with one Wine server for the whole run, set
# up as the tests need it; its loader is the one that matches the kind.
start_wine() {
  local kind=$1 loader
  export WINEPREFIX=$build32/wineprefix-$kind
  if [ "$kind" = win32 ]; then
    export WINEARCH=win32
    loader=$wine
  else
    unset WINEARCH
    loader=$wine64
  fi
  rm -rf "$WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  # Without one server, every test program would start its own.
  "$wineserver" -p
  "$loader" wineboot -i >/dev/null 2>&1
  # Under Wine's default font smoothing, Liberation Sans (Wine's stand-in for "Microsoft Sans
  # Serif") loses its capital I at 8 points; ClearType, Windows' own default, keeps it.
  "$loader" reg add 'HKCU\Control Panel\Desktop' /v FontSmoothingType /t REG_DWORD /d 2 /f \
    >/dev/null 2>&1
  # Offscreen, Qt on Windows reads fonts only from a folder, and Wine's Fonts folder is empty: the
  # windows' tests get the host's Liberation Sans, the font's stand-in under Wine. Wine hands no
  # QT_ variable on to its programs, so the folder goes into the prefix's own environment.
  "$loader" reg add 'HKCU\Environment' /v QT_QPA_FONTDIR \
    /d 'Z:\usr\share\fonts\truetype\liberation' /f >/dev/null 2>&1
  # Wine ends its system processes whenever no Windows program runs, and each test would wait
  # for them to start again: one program reading a FIFO that this script holds open lives
  # throughout.
  keep_alive=$WINEPREFIX.keep-alive
  rm -f "$keep_alive"
  mkfifo "$keep_alive"
  "$loader" cmd.exe /q <"$keep_alive" >/dev/null 2>&1 &
  exec 3>"$keep_alive"
}

# Runs one build's tests in the running prefix and checks that each of them did run.
run_tests() {
  local build=$1 label=$2
  local log=$build/ctest-$label.log junit=$build/ctest-$label.xml started=$SECONDS
  # One at a time: the tests share the prefix and its one Wine server. On a loaded machine Wine
  # now and then stalls a program that a test starts until the test times out (seen on tests that
  # start the stand-in emulator, each passing when run again): a failed test runs once more, and
  # the summary names it, so that a test that fails twice still fails the run.
  if ! ctest --test-dir "$build" --output-on-failure --timeout 120 --repeat until-pass:2 \
    --output-junit "$junit" >"$log" 2>&1; then
    grep -v -E '^ *([0-9]+/[0-9]+ Test +#[0-9]+: .* Passed|Start +[0-9]+:)' "$log"
    echo "test-windows: tests failed under Wine ($label)" >&2
    exit 1
  fi
  local summary total ran slowest
  summary=$(grep -E '^100% tests passed, 0 tests failed out of [0-9]+$' "$log" || true)
  total=${summary##* }
  # A program under Wine can end with 0 having run nothing: each test must have said it ran.
  # (A skipped test is named twice more in the summary, without its time.)
  ran=$(grep -c -E '\[ +(OK|SKIPPED) +\] .*\([0-9]+ ms\)' "$junit" || true)
  if [[ -z $summary || $total -eq 0 || $ran -ne $total ]]; then
    echo "test-windows: ctest reported '${summary:-no summary}', and $ran tests said they ran" \
      "($label)" >&2
    exit 1
  fi
  slowest=$(sed -n -E 's/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: ([^ ]+) .* ([0-9.]+) sec$/\2 \1/p' \
    "$log" | sort -rn | sed -n 1p)
  echo "$label: $summary in $((SECONDS - started)) s; slowest: ${slowest#* } (${slowest%% *} s)"
  grep -h -o 'wine-test-runner: .*' "$junit" || true
  sed -n -E 's/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: ([^ ]+) .*\*\*\*((Failed|Timeout|Exception|Subprocess).*)$/test-windows: \1 passed on its second run (first: \2)/p' \
    "$log"
}

check_program() {
  # The system processes start again under the virtual X server, so that windows can show.
  stop_wine
  trap - EXIT
  "$repo/scripts/check-windows-program.sh" "$build32" "$linux_build"
}

trap stop_wine EXIT
part "tests in a 64-bit prefix"
start_wine win64
run_tests "$build32" "32-bit-in-win64"
run_tests "$build64" "64-bit-in-win64"
part "vardeno.exe in a 64-bit prefix, under Xvfb"
check_program
cp "$repo/docs/screenshot-windows.png" "$build32/screenshot-win64-prefix.png"

trap stop_wine EXIT
part "tests in a 32-bit prefix (WINEARCH=win32)"
start_wine win32
run_tests "$build32" "32-bit-in-win32"
part "vardeno.exe in a 32-bit prefix, under Xvfb"
check_program
if cmp -s "$repo/docs/screenshot-windows.png" "$build32/screenshot-win64-prefix.png"; then
  echo "test-windows: the same picture in both prefixes"
else
  echo "test-windows: the picture in the 32-bit prefix differs from the 64-bit prefix's;" \
    "docs/screenshot-windows.png is the 32-bit prefix's"
fi
part ""
echo "test-windows: all done"
