#!/usr/bin/env bash
# Checks the real vardeno.exe under Wine and a virtual X server, beside the Linux program driven
# by the same keys: in a demo emulator folder whose MAME.exe is a Windows stand-in that records
# its command line, the list fills and the caption counts the games, a BMP screenshot shows,
# START passes the selected game and the options, and QUIT writes vardeno.ini into the Windows
# folder byte for byte as the Linux program writes it. A second run, with a copy of the settings
# in the VirtualStore, reads and saves that copy and leaves the Windows folder's file alone.
# Saves the picture of the Windows program as docs/screenshot-windows.png.
#
#   scripts/check-windows-program.sh WINDOWS_BUILD LINUX_BUILD
#
# WINDOWS_BUILD holds the 32-bit vardeno.exe and win32_stand_in_emulator.exe, LINUX_BUILD
# app/vardeno and the demo emulator. WINEPREFIX must name a prefix made by wineboot, 64-bit or
# 32-bit (WINEARCH=win32); no Wine server may run.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)

fail() {
  echo "check-windows-program: $*" >&2
  exit 1
}

# The first game (1942) has no screenshot; two down is GALAGA, which has a BMP.
readonly game=GALAGA games=4
readonly caption=" $games Mame Roms-zip"
# The launcher window's tab order goes from the game list to START, and from START to QUIT.
readonly tabs_to_start=1 tabs_start_to_quit=1
# Bright colours of GALAGA.BMP that neither the placeholder nor the controls have.
readonly picture_colours=("#50C8FF" "#FF5050")

# The settings the programs start with: MAME at 640x480, so that START passes an option. Written
# with bare line feeds and without the banner, so that only a real save can give the saved file.
start_settings() {
  printf '%s\n' " video     640x480  Best    " " vgafr     0        0       " \
    " pixel     Auto     Auto    " " sound     0        0       " " scali     1        1       " \
    " vesa      0        0       " " ntsc      0        0       " " cheat     0        0       " \
    " tmame     1        0       " " tdir      1        0       "
}

colour_count() {
  local picture=$1 colour=$2
  convert "$picture" -fill black +opaque "$colour" -fill white -opaque "$colour" \
    -format '%[fx:int(mean*w*h+0.5)]' info:
}

wait_for_window() {
  local window
  for _ in $(seq 150); do
    window=$(xdotool search --onlyvisible --name "Mame Roms" 2>/dev/null | head -n 1 || true)
    if [ -n "$window" ]; then
      echo "$window"
      return
    fi
    sleep 0.2
  done
  fail "$1: no window with the caption '$caption' appeared"
}

# Wine's windows take the keyboard focus only from a click, so the title bar is clicked.
focus() {
  local X Y
  eval "$(xdotool getwindowgeometry --shell "$1")"
  for _ in $(seq 20); do
    xdotool mousemove $((X + 100)) $((Y - 8)) click 1
    sleep 1
    [ "$(xdotool getwindowfocus)" = "$1" ] && return
  done
  fail "the window $1 never took the keyboard focus"
}

keys() {
  xdotool key --delay 150 "$@"
  sleep 1
}

# Drives one program: selects the game, takes a picture, starts the game, quits.
#   drive NAME PICTURE COMMAND...
drive() {
  local name=$1 picture=$2
  shift 2
  "$@" >>"$log" 2>&1 &
  local program=$! window
  window=$(wait_for_window "$name")
  sleep 2
  local title
  title=$(xdotool getwindowname "$window")
  [ "$title" = "$caption" ] || fail "$name: the caption is '$title', not '$caption'"
  import -window root "$picture-first.png"
  focus "$window"
  keys Down Down
  import -window root "$picture"
  keys $(printf 'Tab %.0s' $(seq $tabs_to_start)) space
  sleep 1
  # Under Wine the emulator, started maximised, takes the focus away.
  focus "$window"
  keys $(printf 'Tab %.0s' $(seq $tabs_start_to_quit)) space
  for _ in $(seq 100); do
    kill -0 "$program" 2>/dev/null || break
    sleep 0.2
  done
  if kill -0 "$program" 2>/dev/null; then
    kill "$program"
    cat "$log" >&2
    fail "$name: QUIT did not end the program"
  fi
}

check_picture() {
  local name=$1 picture=$2 colour before after
  for colour in "${picture_colours[@]}"; do
    before=$(colour_count "$picture-first.png" "$colour")
    after=$(colour_count "$picture" "$colour")
    if [ "$before" -ne 0 ] || [ "$after" -lt 300 ]; then
      fail "$name: $game's screenshot does not show ($colour: $before pixels before, $after after)"
    fi
  done
}

inside_x_server() {
  local scratch=$1 wine=$2 wineserver=$3 program=$4 linux_program=$5 store_settings=$6
  log=$scratch/programs.log
  icewm >/dev/null 2>&1 &
  local window_manager=$!
  sleep 1

  drive Linux "$scratch/linux.png" \
    env -C "$scratch/linux-demo" XDG_CONFIG_HOME="$scratch/config" QT_QPA_PLATFORM=xcb \
    "$linux_program"
  drive Windows "$scratch/windows.png" env -C "$scratch/windows-demo" "$wine" "$program"
  cp "$WINEPREFIX/drive_c/windows/vardeno.ini" "$scratch/windows-settings-after-first-run"
  start_settings >"$store_settings"
  drive "Windows with the VirtualStore" "$scratch/windows-store.png" \
    env -C "$scratch/windows-demo" "$wine" "$program"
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

  "$repo/scripts/make-demo-folder.sh" "$scratch/linux-demo" "$linux_build" >/dev/null
  cp -r "$scratch/linux-demo" "$scratch/windows-demo"
  cp "$windows_build/vardeno.exe" "$scratch/windows-demo/"
  cp "$windows_build/win32_stand_in_emulator.exe" "$scratch/windows-demo/MAME.exe"
  mkdir -p "$scratch/config"
  local windows_settings=$WINEPREFIX/drive_c/windows/vardeno.ini
  # Where the Win32 layer puts the copy of a file in the Windows folder (C:\windows).
  local store_settings
  store_settings=$WINEPREFIX/drive_c/users/$(id -un)/AppData/Local/VirtualStore
  store_settings+=/windows/vardeno.ini
  rm -f "$store_settings"
  mkdir -p "$(dirname "$store_settings")"
  start_settings >"$windows_settings"
  start_settings >"$scratch/config/vardeno.ini"

  xvfb-run --auto-servernum --server-args="-screen 0 800x600x24 -dpi 96" \
    bash "$0" --inside-x-server "$scratch" "$wine" "$wineserver" vardeno.exe \
    "$linux_build/app/vardeno" "$store_settings"

  check_picture Linux "$scratch/linux.png"
  check_picture Windows "$scratch/windows.png"
  check_picture "Windows with the VirtualStore" "$scratch/windows-store.png"

  local record=$scratch/windows-demo/emulator-start.txt
  [ -f "$record" ] || fail "START started no MAME.exe"
  local command_line
  command_line=$(head -n 1 "$record")
  [ "$command_line" = "MAME $game -640x480 " ] ||
    fail "MAME.exe was started with '$command_line', not 'MAME $game -640x480 '"

  local banner
  banner=$(head -n 1 "$scratch/windows-settings-after-first-run")
  [ "$banner" = $'  ____________________\r' ] || fail "QUIT did not save vardeno.ini"
  cmp "$scratch/windows-settings-after-first-run" "$scratch/config/vardeno.ini" ||
    fail "the saved vardeno.ini differs from the Linux program's"
  cmp "$store_settings" "$scratch/config/vardeno.ini" ||
    fail "the VirtualStore's vardeno.ini was not saved as the Linux program saves it"
  cmp "$windows_settings" "$scratch/windows-settings-after-first-run" ||
    fail "with a VirtualStore copy, the Windows folder's vardeno.ini was written all the same"
  rm -f "$store_settings"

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
