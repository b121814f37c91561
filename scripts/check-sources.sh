#!/usr/bin/env bash
# Checks the sources: clang-format leaves every file as it is, and clang-tidy (.clang-tidy) finds
# nothing in the files that the build compiles. Needs a build folder configured with
# CMAKE_EXPORT_COMPILE_COMMANDS (scripts/setup.sh does that).
#
#   scripts/check-sources.sh [BUILD]                  every file
#   scripts/check-sources.sh --since COMMIT [BUILD]   only the files changed since COMMIT,
#                                                     committed or not, and those that include
#                                                     a changed header (for daily use)
# JOBS sets how many clang-tidy processes run at once (default: the number of CPUs).
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
since=
if [[ ${1:-} == --since ]]; then
  since=${2:?--since needs a commit}
  shift 2
fi
build=${1:-$repo/build}
jobs=${JOBS:-$(nproc)}
cd "$repo"

# The sources to check, relative to the repository: all of them, or those changed since $since
# that are still there.
sources() {
  if [[ -z $since ]]; then
    git ls-files '*.cpp' '*.h'
  else
    git diff --name-only --diff-filter=d "$since" -- '*.cpp' '*.h'
    git ls-files --others --exclude-standard '*.cpp' '*.h'
  fi
}
mapfile -t checked < <(sources | sort -u)

echo "== clang-format"
if ((${#checked[@]} > 0)); then
  printf '%s\n' "${checked[@]}" | xargs clang-format --dry-run --Werror
fi

echo "== clang-tidy"
# Only the repository's own files that this build compiles: the Win32 files need the MinGW
# headers, and moc's output is not ours.
mapfile -t compiled < <(grep -o '"file": "[^"]*"' "$build/compile_commands.json" |
  sed -e 's/^"file": "//' -e 's/"$//' | grep "^$repo/" | grep -v "^$repo/build" | sort -u)
# The names of the changed headers and, up the include chains, of the headers that include one.
included_names() {
  local -a names=() headers
  local header name known added=1
  for header in "${checked[@]}"; do
    [[ $header == *.h ]] && names+=("$(basename "$header")")
  done
  mapfile -t headers < <(git ls-files '*.h')
  while ((added && ${#names[@]} > 0)); do
    added=0
    for header in "${headers[@]}"; do
      name=$(basename "$header")
      for known in "${names[@]}"; do
        [[ $known == "$name" ]] && continue 2
      done
      if grep -q -F -f <(printf '%s"\n' "${names[@]}") "$header"; then
        names+=("$name")
        added=1
      fi
    done
  done
  if ((${#names[@]} > 0)); then
    printf '%s"\n' "${names[@]}"
  fi
}

if [[ -z $since ]]; then
  files=("${compiled[@]}")
else
  # A changed header is checked through the compiled files that include it, directly or not.
  mapfile -t files < <({
    comm -12 <(printf '%s\n' "${compiled[@]}") <(printf "$repo/%s\n" "${checked[@]}" | sort -u)
    patterns=$(included_names)
    if [[ -n $patterns ]]; then
      grep -l -F -f <(printf '%s\n' "$patterns") "${compiled[@]}" || true
    fi
  } | sort -u)
fi
if ((${#files[@]} > 0)); then
  printf '%s\n' "${files[@]}" | xargs -P "$jobs" -n 2 clang-tidy -p "$build" --quiet 2>/dev/null
fi
echo "check-sources: ${#checked[@]} files formatted, ${#files[@]} checked by clang-tidy, all clean"
