#!/usr/bin/env bash
# Prints the path of one of Wine's programs (wine, wine64, wineserver64): Debian's Wine puts
# nothing on PATH, its programs live in the packages' own library folder (wine from wine32:i386,
# wine64 and wineserver64 from wine64).
set -euo pipefail

for package in wine64 wine32:i386; do
  for file in $(dpkg -L "$package" 2>/dev/null); do
    if [[ -f $file && -x $file && $(basename "$file") == "$1" ]]; then
      echo "$file"
      exit 0
    fi
  done
done
echo "wine-program: $1 not found in the wine64 and wine32:i386 packages" >&2
exit 1
