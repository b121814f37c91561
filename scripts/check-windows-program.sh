#!/usr/bin/env bash
# A short smoke run of the real vardeno.exe under Wine and a virtual X server, for what only the
# real program on Wine's own windows shows (the GUI tests, which run under Wine too, draw
# offscreen): in a demo emulator folder whose MAME.exe is the Windows stand-in, the window comes
# up with the games counted in its caption, the arrow keys select GALAGA and its BMP screenshot
# shows, START starts MAME.exe on it, and QUIT writes vardeno.ini into the Windows folder. What
# each key does, the options on the command line and the saved file's bytes are the GUI tests'.
# Saves the picture of the program as docs/screenshot-windows.png.
#
#   scripts/check-windows-program.sh WINDOWS_BUILD LINUX_BUILD
#
# WINDOWS_BUILD holds the 32-bit vardeno.exe and win32_stand_in_emulator.exe, LINUX_BUILD the
# demo emulator that the demo folder is made with. WINEPREFIX must name a prefix made by wineboot,
# 64-bit or 32-bit (WINEARCH=win32); no Wine server may run.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)

fail() {
  echo "check-windows-program: $*" >&2
  exit 1
}

# The first game (1942) has no screenshot; two down is GALAGA, which has a BMP.
readonly game=GALAGA games=4
readonly caption=" $games Mame Roms-zip"
# Bright colours of GALAGA.BMP that neither the placeholder nor the controls have.
readonly picture_colours=("#50C8FF" "#FF5050")

# Polls, up to 30 s, until the command succeeds.
await() {
  for _ in $(seq 150); do
    "$@" && return
    sleep 0.2
  done
  return 1
}

colour_count() {
  local picture=$1 colour=$2
  convert "$picture" -fill black +opaque "$colour" -fill white -opaque "$colour" \
    -format '%[fx:int(mean*w*h+0.5)]' info:
}

shows_screenshot() {
  local picture=$1 colour
  import -window root "$picture"
  for colour in "${picture_colours[@]}"; do
    [ "$(colour_count "$picture" "$colour")" -ge 300 ] || return 1
  done
}

program_window() {
  window=$(xdotool search --onlyvisible --name "Mame Roms" 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && [ "$(xdotool getwindowname "$window")" = "$caption" ]
}

program_ended() {
  ! kill -0 "$program" 2>/dev/null
}

# Wine's windows take the keyboard focus only from a click, so the title bar is clicked.
focus() {
  local X Y
  eval "$(xdotool getwindowgeometry --shell "$window")"
  for _ in $(seq 20); do
    xdotool mousemove $((X + 100)) $((Y - 8)) click 1
    sleep 0.5
    [ "$(xdotool getwindowfocus)" = "$window" ] && return
  done
  fail "the window never took the keyboard focus"
}

inside_x_server() {
  local scratch=$1 wine=$2 wineserver=$3
  local record=$scratch/demo/emulator-start.txt
  icewm >/dev/null 2>&1 &
  local window_manager=$!
  env -C "$scratch/demo" "$wine" vardeno.exe >"$scratch/program.log" 2>&1 &
  program=$!
  await program_window || fail "no window with the caption '$caption' appeared"
  import -window root "$scratch/first.png"
  local colour
  for colour in "${picture_colours[@]}"; do
    [ "$(colour_count "$scratch/first.png" "$colour")" -eq 0 ] ||
      fail "$game's colours show before $game is selected"
  done
  focus
  xdotool key --delay 150 Down Down
  await shows_screenshot "$scratch/windows.png" || fail "$game's screenshot does not show"
  xdotool key --delay 150 Tab space
  await test -f "$record" || fail "START started no MAME.exe"
  # Under Wine the emulator, started maximised, takes the focus away.
  focus
  xdotool key --delay 150 Tab space
  await program_ended || {
    cat "$scratch/program.log" >&2
    fail "QUIT did not end the program"
  }
  "$wineserver" -k 2>/dev/null || true
  kill "$window_manager"
}

main() {
  [ $# -eq 2 ] || {
    echo "usage: $0 WINDOWS_BUILD LINUX_BUILD" >&2
    exit 2
  }
  local windows_build linux_build
  windows_build=$(cd "$1" && pwd)
  linux_build=$(cd "$2" && pwd)
  : "${WINEPREFIX:?WINEPREFIX must name the test prefix}"
  local wine wineserver
  wine=$("$repo/scripts/wine-program.sh" wine)
  wineserver=$("$repo/scripts/wine-program.sh" wineserver64)

  scratch=$(mktemp -d)
  trap 'rm -rf -- "$scratch"' EXIT
  "$repo/scripts/make-demo-folder.sh" "$scratch/demo" "$linux_build" >/dev/null
  cp "$windows_build/vardeno.exe" "$scratch/demo/"
  cp "$windows_build/win32_stand_in_emulator.exe" "$scratch/demo/MAME.exe"
  local settings=$WINEPREFIX/drive_c/windows/vardeno.ini
  rm -f "$settings"

  xvfb-run --auto-servernum --server-args="-screen 0 800x600x24 -dpi 96" \
    bash "$0" --inside-x-server "$scratch" "$wine" "$wineserver"

  local command_line
  command_line=$(head -n 1 "$scratch/demo/emulator-start.txt")
  [[ $command_line == "MAME $game"* ]] || fail "MAME.exe was started with '$command_line'"
  if [ ! -f "$settings" ] || [ "$(head -n 1 "$settings")" != $'  ____________________\r' ]; then
    fail "QUIT did not save vardeno.ini"
  fi

  # The frame with its title bar and a margin, as in the Linux picture.
  # Without the time chunks, so that the same picture gives the same file.
  convert "$scratch/windows.png" -crop 560x440+60+60 +repage -define png:exclude-chunks=date,time \
    "$repo/docs/screenshot-windows.png"
  echo "check-windows-program: passed; the Windows program's picture is docs/screenshot-windows.png"
}

if [ "${1:-}" = --inside-x-server ]; then
  shift
  inside_x_server "$@"
else
  main "$@"
fi
