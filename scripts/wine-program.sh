#!/usr/bin/env bash
# Prints the path of one of Wine's programs (wine64, wineserver64): Debian's wine64 puts nothing
# on PATH, its programs live in the package's own library folder.
set -euo pipefail

for file in $(dpkg -L wine64); do
  if [[ -f $file && -x $file && $(basename "$file") == "$1" ]]; then
    echo "$file"
    exit 0
  fi
done
echo "wine-program: $1 not found in the wine64 package" >&2
exit 1
