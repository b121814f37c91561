#!/usr/bin/env bash
# Packs the zip for Windows users: vardeno.exe stripped, a short README.txt, the licence, and
# the notice of the Qt that is linked into it, with where its source and vardeno's are.
#
#   scripts/make-windows-zip.sh WINDOWS_BUILD
#
# Writes WINDOWS_BUILD/vardeno-VERSION-win64.zip and prints its path.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
[ $# -eq 1 ] || {
  echo "usage: $0 WINDOWS_BUILD" >&2
  exit 2
}
build=$(cd "$1" && pwd)
homepage=${VARDENO_HOMEPAGE:-https://vardeno.example.org}
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
qt_package=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
qt_version=${qt_package%%+*}

name=vardeno-$version-win64
stage=$(mktemp -d)
trap 'rm -rf -- "$stage"' EXIT
mkdir "$stage/$name"

x86_64-w64-mingw32-strip -o "$stage/$name/vardeno.exe" "$build/vardeno.exe"

# Notepad wants CR LF.
crlf() { sed 's/$/\r/'; }

crlf >"$stage/$name/README.txt" <<TEXT
vardeno $version for 64-bit Windows

vardeno is a small launcher for the MAME arcade emulator and its MAME32 build.

Put vardeno.exe into the emulator's folder, the one that holds MAME.exe or MAME32.exe and the
folder roms, and start it from there (or from a shortcut whose "Start in" is that folder).

It lists the games in roms (the ZIP archives, ROM-ZIP) or the game folders beside the emulator
(ROM-DIR), shows the selected game's screenshot bmp\\NAME.BMP or bmp\\NAME.GIF, and START runs
MAME.exe or MAME32.exe on the game with the options chosen under CONFIGURE.

Its settings are kept in vardeno.ini in the Windows folder, or, when Windows does not let you
write there, in %LOCALAPPDATA%\\VirtualStore\\Windows\\vardeno.ini, where Windows kept the old
launcher's settings too.

It needs Windows 10 or later, 64-bit, and nothing else: no DLL beside it, no installer.

vardeno is free software under the GNU General Public License, version 3 or later (LICENSE.txt).
It contains Qt, under the GNU Lesser General Public License, version 3 (QT-LICENSE.txt).
Source: $homepage
TEXT

{
  crlf <<TEXT
vardeno.exe contains the Qt libraries Qt Core, Qt Gui and Qt Widgets, version $qt_version,
linked statically, under the GNU Lesser General Public License, version 3, whose text follows.
Qt is Copyright (C) The Qt Company Ltd. and other contributors.

Qt's source, as it was built: the Debian source package qt6-base, version $qt_package,
  https://sources.debian.org/src/qt6-base/$qt_package/
  https://snapshot.debian.org/package/qt6-base/$qt_package/
built by scripts/build-qt-windows.sh of vardeno's source, which names every option.

vardeno's source, with which vardeno.exe can be linked again against a changed Qt:
  $homepage

------------------------------------------------------------------------------------------------

TEXT
  crlf </usr/share/common-licenses/LGPL-3
} >"$stage/$name/QT-LICENSE.txt"
crlf <"$repo/LICENSE" >"$stage/$name/LICENSE.txt"

zip_file=$build/$name.zip
rm -f "$zip_file"
(cd "$stage" && zip -q -X -r -9 "$zip_file" "$name")
echo "$zip_file"
