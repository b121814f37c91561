#!/usr/bin/env bash
# Builds a static expat for Windows from Debian's expat source, at exactly the version of the
# installed libexpat1-dev, and prints the folder it is installed in (its CMake package, and
# COPYING, the licence that the zip carries).
#   scripts/build-expat-windows.sh [i686|x86_64]   (default i686, as the Windows program)
# The build lives in a cache outside the source tree, keyed by the expat version, the flags and
# the compiler, and is reused when it is there.
#   VARDENO_EXPAT_CACHE  the cache folder (default ${XDG_CACHE_HOME:-~/.cache}/vardeno)
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
cache=${VARDENO_EXPAT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vardeno}
arch=${1:-i686}
case "$arch" in
  i686 | x86_64) triple=$arch-w64-mingw32 ;;
  *)
    echo "build-expat-windows: unknown architecture '$arch' (i686 or x86_64)" >&2
    exit 2
    ;;
esac

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

package_version=$(dpkg-query -W -f='${Version}' libexpat1-dev)
flags=(
  -G Ninja
  -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/toolchain-mingw-$arch.cmake"
  -DCMAKE_CROSSCOMPILING_EMULATOR=
  -DCMAKE_BUILD_TYPE=Release
  # One library linked into vardeno.exe; its tools, examples, tests and manual are not needed.
  -DEXPAT_SHARED_LIBS=OFF
  -DEXPAT_BUILD_TOOLS=OFF -DEXPAT_BUILD_EXAMPLES=OFF -DEXPAT_BUILD_TESTS=OFF
  -DEXPAT_BUILD_DOCS=OFF -DEXPAT_BUILD_PKGCONFIG=OFF
)
compiler=$($triple-gcc-posix --version | head -n 1)
key=$(printf '%s\n' "$package_version" "${flags[*]}" "$compiler" | sha256sum | cut -c 1-12)
prefix=$cache/expat-${package_version%%-*}-$triple-$key

if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

# apt-get source needs a deb-src entry; copy the machine's own archives and suites into one.
if ! apt-get indextargets --format '$(CREATED_BY)' 2>/dev/null | grep -q '^Sources$'; then
  sources=/etc/apt/sources.list.d/debian.sources
  [ -f "$sources" ] || {
    echo "build-expat-windows: no $sources to take the deb-src entry from" >&2
    exit 1
  }
  sed 's/^Types:.*/Types: deb-src/' "$sources" |
    as_root tee /etc/apt/sources.list.d/vardeno-deb-src.sources >/dev/null
  as_root apt-get update -qq >&2
fi

work=$prefix.work
rm -rf "$work" "$prefix"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT
(
  cd "$work"
  apt-get source -qq "expat=$package_version" >&2
)
source=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'expat-*' | head -n 1)/expat
cmake -S "$source" -B "$work/build" -DCMAKE_INSTALL_PREFIX="$prefix" "${flags[@]}" >&2
# Debian's security patches test XML_DTD == 1 and XML_GE == 1, as its autotools build defines
# them; upstream's CMake build defines XML_DTD without a value and XML_GE not at all.
sed -i 's/^#define XML_DTD$/#define XML_DTD 1/' "$work/build/expat_config.h"
grep -q '^#define XML_GE ' "$work/build/expat_config.h" ||
  echo '#define XML_GE 1' >>"$work/build/expat_config.h"
cmake --build "$work/build" >&2
cmake --install "$work/build" >&2
cp "$source/COPYING" "$prefix/COPYING"
touch "$prefix/.complete"
echo "$prefix"
