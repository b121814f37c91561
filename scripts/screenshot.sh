#!/usr/bin/env bash
# Takes docs/screenshot.png: the launcher started in a demo emulator folder under a virtual X
# server, with a window manager so that the frame has its title bar, and a game with a screenshot
# selected by the keyboard. Builds nothing.
#
#   scripts/screenshot.sh [--scale FACTOR] BUILD_DIR [DEMO_FOLDER]
#
# BUILD_DIR holds app/vardeno. Without DEMO_FOLDER, scripts/make-demo-folder.sh makes one in a
# scratch folder (it needs BUILD_DIR's demo_emulator). The settings go to a scratch folder too.
# With --scale (1.5, 2) the launcher runs with QT_SCALE_FACTOR=FACTOR on a larger screen, and the
# picture goes to BUILD_DIR/screenshot-FACTOR.png: the README's stays the one at 100%.
set -euo pipefail

usage() {
  echo "usage: $0 [--scale FACTOR] BUILD_DIR [DEMO_FOLDER]" >&2
  exit 2
}

# A length in pixels at 100%, at the scale: "scaled 560" is 840 at 1.5.
scaled() {
  awk -v pixels="$1" -v scale="$scale" 'BEGIN { printf "%d", pixels * scale + 0.5 }'
}

# Runs inside the virtual X server: window manager, launcher, a wait for the frame, the picture.
take_screenshot() {
  local program="$1" demo="$2" config="$3" output="$4"
  scale="$5"
  if command -v icewm >/dev/null; then
    icewm >/dev/null 2>&1 &
    sleep 1
  fi
  XDG_CONFIG_HOME="$config" QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" "$program" "$demo" &
  local launcher=$! tries
  for tries in $(seq 50); do
    xwininfo -root -tree | grep -q 'Mame Roms' && break
    sleep 0.2
  done
  sleep 1
  # The first game of the demo folder has no screenshot; the third has one.
  if command -v xdotool >/dev/null; then
    xdotool key Down Down
    sleep 1
  fi
  # The frame stands at 75,89 on the screen; the crop keeps it with its title bar and a margin.
  import -window root -crop "$(scaled 560)x$(scaled 440)+$(scaled 60)+$(scaled 60)" +repage \
    "$output"
  kill "$launcher"
  wait "$launcher" || true
}

if [[ "${1:-}" == --inside-x-server ]]; then
  shift
  take_screenshot "$@"
  exit
fi

scale=1
if [[ "${1:-}" == --scale ]]; then
  [[ $# -ge 2 ]] || usage
  scale="$2"
  shift 2
fi
[[ $# -ge 1 && $# -le 2 ]] || usage
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "$1" && pwd)"
program="$build/app/vardeno"
[[ -x "$program" ]] || { echo "$program is missing: build the vardeno target first" >&2; exit 1; }

scratch="$(mktemp -d)"
trap 'rm -rf -- "$scratch"' EXIT
if [[ $# -eq 2 ]]; then
  demo="$(cd "$2" && pwd)"
else
  demo="$scratch/demo"
  "$repo/scripts/make-demo-folder.sh" "$demo" "$build" >/dev/null
fi
mkdir -p "$repo/docs" "$scratch/config"
output="$repo/docs/screenshot.png"
if [[ "$scale" != 1 ]]; then
  output="$build/screenshot-$scale.png"
fi

xvfb-run --auto-servernum --server-args="-screen 0 $(scaled 800)x$(scaled 600)x24 -dpi 96" \
  bash "${BASH_SOURCE[0]}" --inside-x-server "$program" "$demo" "$scratch/config" "$output" \
  "$scale"
echo "Wrote $output"
