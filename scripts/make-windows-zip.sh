#!/usr/bin/env bash
# Packs the zip for Windows users, to be unpacked into the emulator's folder: vardeno.exe
# stripped, a short README.txt, the licence, and the notice of the Qt that is linked into it,
# all at the zip's top. Beside it goes vardeno's source, which the notices name: with it and
# Qt's source a user can link vardeno.exe again against a changed Qt.
#
#   scripts/make-windows-zip.sh WINDOWS_BUILD
#
# Writes WINDOWS_BUILD/vardeno-VERSION-win32.zip and WINDOWS_BUILD/vardeno-VERSION-source.tar.gz
# and prints their paths, one a line.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
[ $# -eq 1 ] || {
  echo "usage: $0 WINDOWS_BUILD" >&2
  exit 2
}
build=$(cd "$1" && pwd)
cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
version=$(cache_value CMAKE_PROJECT_VERSION)
qt_package=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
qt_version=${qt_package%%+*}

objdump -f "$build/vardeno.exe" | grep -q 'file format pei-i386$' || {
  echo "make-windows-zip: $build/vardeno.exe is no 32-bit Windows program" >&2
  exit 1
}
source_name=vardeno-$version-source.tar.gz
mapfile -t qt_build < <("$repo/scripts/build-qt-windows.sh" --print-configure i686)

stage=$(mktemp -d)
trap 'rm -rf -- "$stage"' EXIT

# The source as committed, with the changes to committed files that are not yet committed; a
# source folder that is no git checkout of its own (such as this very archive unpacked) is packed
# whole.
pack_source() {
  local archive=$1 tree
  if [ "$(git -C "$repo" rev-parse --show-toplevel 2>/dev/null)" = "$repo" ]; then
    tree=$(git -C "$repo" stash create)
    git -C "$repo" archive --format=tar.gz --prefix="vardeno-$version/" -o "$archive" \
      "${tree:-HEAD}"
  else
    tar -C "$repo" --exclude='./build*' --transform "s,^\\.,vardeno-$version," -czf "$archive" .
  fi
}

"$(cache_value CMAKE_STRIP)" -o "$stage/vardeno.exe" "$build/vardeno.exe"

# Notepad wants CR LF.
crlf() { sed 's/$/\r/'; }

crlf >"$stage/README.txt" <<TEXT
vardeno $version for Windows

vardeno is a small launcher for the MAME arcade emulator and its MAME32 build.

Unpack this zip into the emulator's folder, the one that holds MAME.exe or MAME32.exe (or
today's mame.exe, or mame64.exe) and the folder roms, so that vardeno.exe lies beside them, and
start it from there (or from a shortcut whose "Start in" is that folder).

It lists the games in roms (the ZIP archives, ROM-ZIP) or the game folders beside the emulator
(ROM-DIR), and shows the selected game's screenshot: bmp\\NAME.BMP, bmp\\NAME.GIF or
bmp\\NAME.PNG, or the PNG snapshot that today's MAME saves with F12, snap\\NAME.png or
snap\\NAME\\0000.png. START runs the emulator on the game with the options chosen under
CONFIGURE. The MAME of the late 1990s gets its own options; today's MAME, which vardeno knows by
its answer to -version, gets those it accepts (-resolution, -prescale 2, -sound none, -effect
scanlines, -cheat), the folder of the listed games as -rompath and the folder snap for its
snapshots, and when it fails soon after START vardeno shows what it printed.

Its settings are kept in vardeno.ini in the Windows folder, or, when Windows does not let you
write there, in %LOCALAPPDATA%\\VirtualStore\\Windows\\vardeno.ini, where Windows kept the old
launcher's settings too.

It needs Windows 10 or later, 32-bit or 64-bit (a 32-bit program, it runs on 64-bit Windows
and on Windows on ARM too, and starts a 64-bit MAME there), and nothing else: no DLL beside it,
no installer.

vardeno is free software under the GNU General Public License, version 3 or later (LICENSE.txt).
It contains Qt, under the GNU Lesser General Public License, version 3 (QT-LICENSE.txt).
vardeno's source is $source_name, published beside this zip; QT-LICENSE.txt says
where Qt's source is and how it was built.
TEXT

{
  crlf <<TEXT
vardeno.exe contains the Qt libraries Qt Core, Qt Gui and Qt Widgets, version $qt_version,
linked statically, under the GNU Lesser General Public License, version 3, whose text follows.
Qt is Copyright (C) The Qt Company Ltd. and other contributors.

Qt's source, as it was built: the Debian source package qt6-base, version $qt_package,
  https://sources.debian.org/src/qt6-base/$qt_package/
  https://snapshot.debian.org/package/qt6-base/$qt_package/
built for i686-w64-mingw32 by scripts/build-qt-windows.sh of vardeno's source (which gives
every option its reason) with the compilers
  ${qt_build[1]}
as
TEXT
  fold -s -w 92 <<<"${qt_build[0]}" | sed 's/^/  /; s/ *$//' | crlf
  crlf <<TEXT

vardeno's source, with which vardeno.exe can be linked again against a changed Qt, is
$source_name, published beside this zip; docs/building-on-windows.md in it says
how (scripts/build-qt-windows.sh, then cmake and scripts/make-windows-zip.sh).

------------------------------------------------------------------------------------------------

TEXT
  crlf </usr/share/common-licenses/LGPL-3
} >"$stage/QT-LICENSE.txt"
crlf <"$repo/LICENSE" >"$stage/LICENSE.txt"

zip_file=$build/vardeno-$version-win32.zip
rm -f "$zip_file"
(cd "$stage" && zip -q -X -9 "$zip_file" vardeno.exe README.txt LICENSE.txt QT-LICENSE.txt)
pack_source "$build/$source_name"
echo "$zip_file"
echo "$build/$source_name"
