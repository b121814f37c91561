#!/usr/bin/env bash
# ctest's runner for the Windows test programs: WINE PROGRAM [ARGUMENTS...]. Once in a while
# Wine ends a program before it starts, without one byte of output, with a failing status (seen on
# a fresh CI machine) or with 0 (seen in a 32-bit prefix). Such a start is tried once more and
# says so; a program that wrote anything, and so did start, is never run twice.
set -uo pipefail

output=$(mktemp)
trap 'rm -f "$output"' EXIT
# Passed on as it comes, so that a test that times out still shows how far it got.
"$@" 2>&1 | tee "$output"
status=${PIPESTATUS[0]}
if [[ ! -s $output ]]; then
  echo "wine-test-runner: Wine ended ${2##*/} with status $status before it wrote anything;" \
    "starting it once more"
  "$@"
  exit
fi
exit "$status"
