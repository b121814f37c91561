#!/usr/bin/env bash
# `scripts/setup.sh run` on a display that is not there (DISPLAY names no X server) ends as the
# program does: with status 1 and the display's name, not with Qt's abort.
# $1: the built program.
set -euo pipefail

repo=$(cd "$(dirname "$0")/../.." && pwd)
program=$1
scratch=$(mktemp -d)
trap 'rm -rf -- "$scratch"' EXIT

# A copy of the project's script whose build folder holds the program already, and stand-ins
# that only note their call for every program that installs or builds.
mkdir -p "$scratch/repo/scripts" "$scratch/repo/build/app" "$scratch/bin" "$scratch/games"
cp "$repo/scripts/setup.sh" "$repo/scripts/debian-packages-run.txt" "$scratch/repo/scripts/"
touch "$scratch/repo/build/CMakeCache.txt"
ln -s "$program" "$scratch/repo/build/app/vardeno"
for stand_in in apt-get cmake dpkg-query sudo ninja; do
  printf '#!/bin/sh\necho %s >>"%s/called"\n' "$stand_in" "$scratch" >"$scratch/bin/$stand_in"
  chmod +x "$scratch/bin/$stand_in"
done

status=0
env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE DISPLAY=:8649 \
  HOME="$scratch" XDG_CONFIG_HOME="$scratch/config" XDG_CACHE_HOME="$scratch/cache" \
  PATH="$scratch/bin:$PATH" \
  bash "$scratch/repo/scripts/setup.sh" run "$scratch/games" 2>"$scratch/error" >/dev/null ||
  status=$?

fail() {
  echo "setup_run_absent_display_test: $*" >&2
  cat "$scratch/error" >&2
  exit 1
}
[[ $status -eq 1 ]] || fail "status $status, not 1"
grep -q 'vardeno: cannot open the display ":8649" to show its window' "$scratch/error" ||
  fail "no word of the display"
echo "setup_run_absent_display_test: passed"
