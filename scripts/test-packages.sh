#!/usr/bin/env bash
# Builds the program with Debian's build flags, installs it into a staging folder and validates
# the desktop entry and the AppStream data there, then makes the Debian package with CPack, checks
# its fields and its list of files, and runs lintian on it (any error fails; warnings are shown).
# Installs nothing: the packages come from scripts/debian-packages-*.txt.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=$repo/build-packages
stage=$build/stage

fail() {
  echo "test-packages: $*" >&2
  exit 1
}

# The hardening that Debian's own packages get.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)

echo "== build"
cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DVARDENO_TESTS=OFF -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build "$build"

echo "== install and validate"
rm -rf "$stage"
DESTDIR=$stage cmake --install "$build" >/dev/null
desktop=$(find "$stage/usr/share/applications" -name '*.desktop')
metainfo=$(find "$stage/usr/share/metainfo" -name '*.metainfo.xml')
desktop-file-validate "$desktop"
appstreamcli validate --no-net "$metainfo"
# A file manager's "Open with other application" hands the entry the folder it was used on; a
# MIME type claimed would make the launcher the folders' default program where none is set.
grep -qx 'Exec=vardeno %f' "$desktop" || fail "$desktop does not open a folder"
! grep -q '^MimeType=' "$desktop" || fail "$desktop claims a MIME type"
app_id=$(basename "$desktop" .desktop)
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
  fail "$metainfo does not name $app_id.desktop"

echo "== install into a prefix and take it back"
prefix=$build/prefix
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
[[ -x $prefix/bin/vardeno ]] || fail "cmake --install --prefix put no $prefix/bin/vardeno"
cmake --build "$build" --target uninstall >/dev/null
left=$(find "$prefix" \( -type f -o -type l \) -printf '%P\n')
[[ -z $left ]] || fail "the uninstall target left $(echo "$left" | tr '\n' ' ')in $prefix"
[[ ! -e $prefix/share/doc/vardeno ]] || fail "the uninstall target left $prefix/share/doc/vardeno"

echo "== Debian package"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb=$build/vardeno_${version}_$(dpkg --print-architecture).deb
rm -f "$build"/vardeno_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
[[ -f $deb ]] || fail "cpack made no $(basename "$deb")"
[[ $(dpkg-deb --field "$deb" Version) == "$version" ]] || fail "$deb is not version $version"
dpkg-deb --field "$deb" Depends | grep -q 'libqt6widgets6' ||
  fail "$deb does not depend on the Qt libraries it links"

expected=$(
  sort <<LIST
./usr/bin/vardeno
./usr/share/applications/$app_id.desktop
./usr/share/doc/vardeno/LICENSE
./usr/share/doc/vardeno/changelog.gz
./usr/share/doc/vardeno/copyright
./usr/share/icons/hicolor/16x16/apps/vardeno.png
./usr/share/icons/hicolor/22x22/apps/vardeno.png
./usr/share/icons/hicolor/24x24/apps/vardeno.png
./usr/share/icons/hicolor/32x32/apps/vardeno.png
./usr/share/icons/hicolor/48x48/apps/vardeno.png
./usr/share/icons/hicolor/64x64/apps/vardeno.png
./usr/share/icons/hicolor/128x128/apps/vardeno.png
./usr/share/icons/hicolor/256x256/apps/vardeno.png
./usr/share/icons/hicolor/scalable/apps/vardeno.svg
./usr/share/man/man1/vardeno.1.gz
./usr/share/metainfo/$app_id.metainfo.xml
LIST
)
listed=$(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort)
if [[ $listed != "$expected" ]]; then
  diff <(echo "$expected") <(echo "$listed") >&2 || true
  fail "$deb does not hold the files expected (< expected, > in the package)"
fi

echo "== lintian"
# As root (CI), lintian says first that it would rather not be; that line only is left out.
lintian --fail-on error --display-info "$deb" 2> >(grep -v 'running with root privileges' >&2) ||
  fail "lintian found errors in $deb"
echo "test-packages: $(basename "$deb") built and checked"
