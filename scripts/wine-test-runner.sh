#!/usr/bin/env bash
# ctest's runner for the Windows test programs: WINE64 PROGRAM [ARGUMENTS...]. Once in a while
# Wine ends a program before it starts, with a failing status and not one byte of output (seen on
# a fresh CI machine, never here). Such a start is tried once more and says so; a program that
# wrote anything, and so did start, is never run twice.
set -uo pipefail

output=$(mktemp)
trap 'rm -f "$output"' EXIT
# Passed on as it comes, so that a test that times out still shows how far it got.
"$@" 2>&1 | tee "$output"
status=${PIPESTATUS[0]}
if [[ $status -ne 0 && ! -s $output ]]; then
  echo "wine-test-runner: Wine ended ${2##*/} with status $status before it wrote anything;" \
    "starting it once more"
  "$@"
  exit
fi
exit "$status"
