#!/usr/bin/env bash
# Rebuilds the picture generator and redraws resources/: the PNGs and the Windows icon.
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-"$repo/build-pictures"}"

cmake -S "$repo/tools/pictures" -B "$build" >/dev/null
cmake --build "$build" >/dev/null
"$build/generate_pictures" "$repo/resources"
convert "$repo/resources/icon.png" -define icon:auto-resize=256,48,32,16 "$repo/resources/vardeno.ico"
