#!/usr/bin/env bash
# Checks the sources: clang-format leaves every file as it is, and clang-tidy (.clang-tidy) finds
# nothing in the files that the build compiles. Needs a build folder configured with
# CMAKE_EXPORT_COMPILE_COMMANDS (scripts/setup.sh does that).
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$repo/build}
cd "$repo"

echo "== clang-format"
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

echo "== clang-tidy"
# Only the repository's own files that this build compiles: the Win32 files need the MinGW
# headers, and moc's output is not ours.
mapfile -t files < <(grep -o '"file": "[^"]*"' "$build/compile_commands.json" |
  sed -e 's/^"file": "//' -e 's/"$//' | grep "^$repo/" | grep -v "^$repo/build" | sort -u)
printf '%s\n' "${files[@]}" | xargs -P "$(nproc)" -n 2 clang-tidy -p "$build" --quiet 2>/dev/null
echo "check-sources: ${#files[@]} files clean"
