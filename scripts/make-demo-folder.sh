#!/usr/bin/env bash
# Makes, or refreshes, a demo emulator folder to try the launcher in: a few games as ZIP archives
# in roms/ and as game folders, screenshots for some of them in bmp/ and snap/, and a stand-in
# emulator as MAME.exe. MAME32.exe is left out on purpose, so that the launcher's error window can
# be seen.
#
#   scripts/make-demo-folder.sh DEST BUILD_DIR
#
# BUILD_DIR is a build of vardeno that holds tools/demo-emulator/demo_emulator. The picture
# generator is built into BUILD_DIR-pictures.
set -euo pipefail

zip_games=(GALAGA.zip pacman.zip DKONG.ZIP 1942.zip)
folder_games=(mspacman frogger)
# The launcher looks for a ZIP game's screenshot under its upper-case name, and for a folder
# game's under the folder's name. frogger's is a PNG where today's MAME saves its snapshots,
# snap/frogger/0000.png. 1942 gets none, so the placeholder shows too.
screenshots=(GALAGA.BMP PACMAN.BMP DKONG.GIF mspacman.BMP frogger.PNG)
scratch=""

usage() {
  echo "usage: $0 DEST BUILD_DIR" >&2
  exit 2
}

# The smallest valid ZIP archive: an end-of-central-directory record for no entries.
write_empty_zip() {
  { printf 'PK\005\006'; head -c 18 /dev/zero; } >"$1"
}

build_generator() {
  local source="$1" build="$2"
  if [[ ! -f "$build/CMakeCache.txt" ]]; then
    cmake -S "$source" -B "$build" >/dev/null
  fi
  cmake --build "$build" >/dev/null
}

make_games() {
  local dest="$1" game
  mkdir -p "$dest/roms" "$dest/bmp" "$dest/cfg"
  for game in "${zip_games[@]}"; do
    write_empty_zip "$dest/roms/$game"
  done
  echo "Not a game: only the .zip files in this folder are." >"$dest/roms/readme.txt"
  for game in "${folder_games[@]}"; do
    mkdir -p "$dest/$game"
  done
}

make_screenshots() {
  local dest="$1" generator="$2" drawn="$3" screenshot
  "$generator" --demo-screenshots "$drawn" "${screenshots[@]%.*}"
  # The generator draws BMP only; GIF and PNG come from ImageMagick.
  for screenshot in "${screenshots[@]}"; do
    case "$screenshot" in
      *.BMP) cp -f -- "$drawn/$screenshot" "$dest/bmp/$screenshot" ;;
      *.GIF) convert "$drawn/${screenshot%.GIF}.BMP" "GIF:$dest/bmp/$screenshot" ;;
      *.PNG)
        mkdir -p "$dest/snap/${screenshot%.PNG}"
        convert "$drawn/${screenshot%.PNG}.BMP" "PNG:$dest/snap/${screenshot%.PNG}/0000.png"
        ;;
    esac
  done
}

main() {
  [[ $# -eq 2 ]] || usage
  local dest="$1" build="${2%/}"
  local repo emulator pictures
  repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
  emulator="$build/tools/demo-emulator/demo_emulator"
  pictures="$build-pictures"

  if [[ ! -x "$emulator" ]]; then
    echo "$emulator is missing: build it with cmake --build \"$build\" --target demo_emulator" >&2
    exit 1
  fi
  build_generator "$repo/tools/pictures" "$pictures"

  make_games "$dest"
  scratch="$(mktemp -d)"
  trap 'rm -rf -- "$scratch"' EXIT
  make_screenshots "$dest" "$pictures/generate_pictures" "$scratch"
  cp -f -- "$emulator" "$dest/MAME.exe"
  echo "Demo emulator folder ready: $dest"
  echo "Start the launcher in it with: $build/app/vardeno $dest"
}

main "$@"
