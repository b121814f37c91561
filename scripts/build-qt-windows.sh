#!/usr/bin/env bash
# Builds a static Qt (Core, Gui, Widgets, Test) for Windows from Debian's qt6-base source, at
# exactly the version of the installed host tools, and prints the folder it is installed in.
#   scripts/build-qt-windows.sh [i686|x86_64]   (default i686: the 32-bit program runs on every
#                                               Windows 10 and 11)
#   scripts/build-qt-windows.sh --print-configure [i686|x86_64]
#                                               prints Qt's configure command line and the
#                                               compilers instead, for the zip's licence notice
# The build lives in a cache outside the source tree, keyed by the Qt version, the flags and the
# compiler, and is reused when it is there.
#   VARDENO_QT_CACHE     the cache folder (default ${XDG_CACHE_HOME:-~/.cache}/vardeno)
#   VARDENO_QT_PARALLEL  compile jobs (default: the number of processors)
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
cache=${VARDENO_QT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vardeno}
jobs=${VARDENO_QT_PARALLEL:-$(nproc)}
print_configure=false
if [ "${1:-}" = --print-configure ]; then
  print_configure=true
  shift
fi
arch=${1:-i686}
case "$arch" in
  i686 | x86_64) triple=$arch-w64-mingw32 ;;
  *)
    echo "build-qt-windows: unknown architecture '$arch' (i686 or x86_64)" >&2
    exit 2
    ;;
esac

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# The host's moc, rcc and uic generate code for the target, so both must be the same release.
package_version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
qt_version=${package_version%%+*}

flags=(
  # One vardeno.exe with nothing beside it, optimised.
  -static -release
  # Debian's moc, rcc and uic run on the build machine; only the libraries are built.
  -qt-host-path /usr
  # Qt's own examples and tests would take longer to build than the libraries.
  -nomake examples -nomake tests
  # vardeno draws with the raster engine and talks to no bus, so neither is needed.
  -no-opengl -no-dbus -no-feature-vulkan
  # Qt's own Unicode tables do for the launcher's texts, and Debian has no ICU for MinGW.
  -no-icu
  # Modules vardeno does not use.
  -no-feature-network -no-feature-sql -no-feature-xml -no-feature-printsupport
  -no-feature-concurrent
  # The Direct2D plugin needs headers MinGW-w64 lacks (-no-direct2d instead breaks the link).
  -no-feature-direct2d1_1
  # Debian's repacked source drops the Wintab headers that tablet events need.
  -no-feature-tabletevent
  # Qt's bundled copies, so that nothing of the host or of libz-mingw-w64 leaks in.
  -qt-zlib -qt-libpng -qt-pcre -qt-freetype -qt-harfbuzz -qt-doubleconversion
  # Screenshots are BMP, GIF or PNG; JPEG is never read.
  -feature-gif -no-libjpeg
  # The launcher's resources are pictures, already compressed; zstd would come from the host.
  -no-zstd
  # Each function in its own section, so a static link can drop what vardeno never calls.
  -gc-binaries
)
# The project's own MinGW-w64 toolchain (posix threads, which std::thread needs); Debian keeps
# the host Qt's CMake packages in the multiarch folder; and Qt's build runs nothing that it
# builds, so the toolchain is not to hand it Wine.
cmake_flags=(
  -G Ninja
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DCMAKE_CROSSCOMPILING_EMULATOR=
)
compiler="$($triple-g++-posix --version | head -n 1); $($triple-gcc-posix --version | head -n 1)"
if $print_configure; then
  echo "configure -prefix PREFIX ${flags[*]} --" \
    "-DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-$arch.cmake ${cmake_flags[*]}"
  echo "$compiler"
  exit 0
fi
key=$(printf '%s\n' "$package_version" "${flags[*]}" "$compiler" | sha256sum | cut -c 1-12)
prefix=$cache/qt-$qt_version-$triple-$key

if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

# apt-get source needs a deb-src entry; copy the machine's own archives and suites into one.
if ! apt-get indextargets --format '$(CREATED_BY)' 2>/dev/null | grep -q '^Sources$'; then
  sources=/etc/apt/sources.list.d/debian.sources
  [ -f "$sources" ] || {
    echo "build-qt-windows: no $sources to take the deb-src entry from" >&2
    exit 1
  }
  sed 's/^Types:.*/Types: deb-src/' "$sources" |
    as_root tee /etc/apt/sources.list.d/vardeno-deb-src.sources >/dev/null
  as_root apt-get update -qq >&2
fi

work=$prefix.work
rm -rf "$work" "$prefix"
mkdir -p "$work"
# Half a build is of no use to a later run; the source and objects take 1.5 GB.
trap 'rm -rf "$work"' EXIT
started=$SECONDS
(
  cd "$work"
  apt-get source -qq "qt6-base=$package_version" >&2
)
source=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)
mkdir -p "$work/build"
(
  cd "$work/build"
  "$source/configure" -prefix "$prefix" "${flags[@]}" -- \
    -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/toolchain-mingw-$arch.cmake" "${cmake_flags[@]}" >&2
  cmake --build . --parallel "$jobs" >&2
  cmake --install . >&2
)
echo "build-qt-windows: Qt $qt_version built in $((SECONDS - started)) s" >&2
touch "$prefix/.complete"
echo "$prefix"
