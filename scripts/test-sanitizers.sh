#!/bin/sh
# Builds the whole test suite with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ and runs it with ctest. The first report ends the test that made it, so any report
# fails the run.
#   VARDENO_GUI=OFF  leaves the windows and their tests out (default ON)
#   JOBS             tests run at once (default: one per processor)
set -eu

cd "$(dirname "$0")/.."
gui=${VARDENO_GUI:-ON}
jobs=${JOBS:-$(nproc)}
build=build-asan
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=all"

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVARDENO_GUI="$gui" -DVARDENO_TESTS=ON \
  -DCMAKE_CXX_FLAGS="$sanitizers -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" >/dev/null
cmake --build "$build"

export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j "$jobs"
