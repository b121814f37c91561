#!/usr/bin/env bash
# `scripts/setup.sh run` without a display says that it needs a graphical session, and ends with
# status 1 before it installs or builds anything.
set -euo pipefail

repo=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf -- "$scratch"' EXIT

# Stand-ins that only note their call, for every program that installs or builds.
mkdir "$scratch/bin"
for program in apt-get cmake dpkg-query sudo ninja; do
  printf '#!/bin/sh\necho %s >>"%s/called"\n' "$program" "$scratch" >"$scratch/bin/$program"
  chmod +x "$scratch/bin/$program"
done

status=0
env -u DISPLAY -u WAYLAND_DISPLAY PATH="$scratch/bin:$PATH" \
  bash "$repo/scripts/setup.sh" run 2>"$scratch/error" >/dev/null || status=$?

fail() {
  echo "setup_run_test: $*" >&2
  cat "$scratch/error" >&2
  exit 1
}
[[ $status -eq 1 ]] || fail "status $status, not 1"
grep -q 'needs a graphical session: neither DISPLAY nor WAYLAND_DISPLAY is set' "$scratch/error" ||
  fail "no word of the graphical session"
[[ ! -e $scratch/called ]] || fail "it ran $(tr '\n' ' ' <"$scratch/called")before saying so"
echo "setup_run_test: passed"
