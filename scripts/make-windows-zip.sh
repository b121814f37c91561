#!/usr/bin/env bash
# Packs the zip for Windows users, to be unpacked into the emulator's folder: vardeno.exe
# stripped, a short README.txt, the licence, and the notices of the Qt and the expat that are
# linked into it, all at the zip's top. Beside it goes vardeno's source, which the notices name: with it and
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
# expat's licence from the very build that was linked in (scripts/build-expat-windows.sh).
expat_copying=$(cache_value expat_DIR)/../../../COPYING
expat_version=$(dpkg-query -W -f='${Version}' libexpat1-dev)
[ -f "$expat_copying" ] || {
  echo "make-windows-zip: $build was not configured with scripts/build-expat-windows.sh's expat" >&2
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

# The texts come from templates in packaging/, as the Linux package's do; the configure line of
# Qt's build takes the notice's line @QT_CONFIGURE@, folded.
fill() {
  local line
  while IFS= read -r line || [ -n "$line" ]; do
    if [ "$line" = @QT_CONFIGURE@ ]; then
      fold -s -w 92 <<<"${qt_build[0]}" | sed 's/^/  /; s/ *$//'
      continue
    fi
    line=${line//@VARDENO_VERSION@/$version}
    line=${line//@SOURCE_ARCHIVE@/$source_name}
    line=${line//@QT_VERSION@/$qt_version}
    line=${line//@QT_PACKAGE@/$qt_package}
    line=${line//@QT_COMPILERS@/${qt_build[1]}}
    printf '%s\n' "$line"
  done <"$repo/packaging/$1"
}

fill windows-readme.txt.in | crlf >"$stage/README.txt"
{
  fill windows-qt-notice.txt.in | crlf
  crlf </usr/share/common-licenses/LGPL-3
} >"$stage/QT-LICENSE.txt"
crlf <"$repo/LICENSE" >"$stage/LICENSE.txt"
{
  crlf <<TEXT
vardeno.exe contains expat, the XML parser, linked statically, under the MIT licence, whose text
follows. Its source, as it was built: the Debian source package expat, version $expat_version,
  https://sources.debian.org/src/expat/$expat_version/
built by scripts/build-expat-windows.sh of vardeno's source.

------------------------------------------------------------------------------------------------

TEXT
  crlf <"$expat_copying"
} >"$stage/EXPAT-LICENSE.txt"

zip_file=$build/vardeno-$version-win32.zip
rm -f "$zip_file"
(cd "$stage" && zip -q -X -9 "$zip_file" vardeno.exe README.txt LICENSE.txt QT-LICENSE.txt \
  EXPAT-LICENSE.txt)
pack_source "$build/$source_name"
echo "$zip_file"
echo "$build/$source_name"
