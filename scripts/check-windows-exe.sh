#!/usr/bin/env bash
# Checks the header and resources of the built vardeno.exe: a 32-bit Windows GUI program,
# large-address-aware and terminal-server-aware, that imports only Windows' own DLLs and carries
# its icon, its version resource and its manifest.
#
#   scripts/check-windows-exe.sh WINDOWS_BUILD
set -euo pipefail

[ $# -eq 1 ] || {
  echo "usage: $0 WINDOWS_BUILD" >&2
  exit 2
}
exe=$1/vardeno.exe
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$1/CMakeCache.txt")
failures=0

fail() {
  echo "check-windows-exe: $*" >&2
  failures=$((failures + 1))
}

# What Windows 10 itself has, 32-bit and 64-bit alike: a DLL of Qt's or of the compiler's would
# have to lie beside vardeno.exe.
readonly windows_dlls=(
  advapi32.dll api-ms-win-core-synch-l1-2-0.dll api-ms-win-core-winrt-l1-1-0.dll
  api-ms-win-core-winrt-string-l1-1-0.dll authz.dll comdlg32.dll d3d11.dll d3d9.dll dwmapi.dll
  dwrite.dll dxgi.dll gdi32.dll imm32.dll kernel32.dll msvcrt.dll netapi32.dll ole32.dll
  oleaut32.dll shcore.dll shell32.dll shlwapi.dll user32.dll userenv.dll uxtheme.dll version.dll
  winmm.dll ws2_32.dll wtsapi32.dll
)

# One pattern, as objdump or windres prints it, that the answer must hold.
expect() {
  local what=$1 answer=$2 pattern=$3
  grep -q -E -- "$pattern" <<<"$answer" || fail "$what: no '$pattern'"
}

format=$(objdump -f "$exe")
expect "the file format" "$format" 'file format pei-i386$'

header=$(objdump -p "$exe")
characteristics=$(sed -n '/^Characteristics/,/^$/p' <<<"$header")
expect "the characteristics" "$characteristics" '^[[:space:]]+large address aware$'
dll_characteristics=$(sed -n '/^DllCharacteristics/,/^SizeOf/p' <<<"$header")
expect "the DLL characteristics" "$dll_characteristics" '^[[:space:]]+TERMINAL_SERVICE_AWARE$'
expect "the subsystem" "$header" '^Subsystem[[:space:]]+0+2[[:space:]]+\(Windows GUI\)$'

mapfile -t imports < <(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$header" |
  tr '[:upper:]' '[:lower:]')
[ "${#imports[@]}" -gt 0 ] || fail "no imported DLL found"
for dll in "${imports[@]}"; do
  [[ " ${windows_dlls[*]} " == *" $dll "* ]] ||
    fail "imports $dll, which is not one of Windows' own"
done

resources=$(i686-w64-mingw32-windres -i "$exe" -J coff -O rc 2>&1 || true)
expect "the icon" "$resources" '^"IDI_ICON1" 14 /\* RT_GROUP_ICON \*/$'
expect "the version resource" "$resources" '^1 VERSIONINFO$'
expect "the version resource" "$resources" "VALUE \"FileVersion\", \"$version\"$"
expect "the version resource" "$resources" 'VALUE "OriginalFilename", "vardeno.exe"$'
expect "the manifest" "$resources" '^1 24 /\* RT_MANIFEST \*/$'
expect "the manifest" "$resources" 'requestedExecutionLevel level=""asInvoker""'
expect "the manifest" "$resources" 'name=""Microsoft.Windows.Common-Controls"" version=""6.0.0.0""'
expect "the manifest" "$resources" 'PerMonitorV2'
# Windows 10's identifier: without it Windows 10 and 11 would treat vardeno as a Vista program.
expect "the manifest" "$resources" '8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a'

if [ "$failures" -ne 0 ]; then
  exit 1
fi
echo "check-windows-exe: $(basename "$exe") is a 32-bit Windows GUI program, large-address-aware" \
  "and terminal-server-aware, importing only Windows' own DLLs (${#imports[@]}), with its icon," \
  "version $version and manifest"
