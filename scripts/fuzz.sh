#!/bin/sh
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each for a bounded time, all at
# once. Fails on any crash, leak, sanitizer report or fault that a target finds; the input that
# shows it is left in build-fuzz/artifacts/.
#   FUZZ_SECONDS  time per target (default 60)
#   FUZZ_TARGETS  the targets to run (default: all)
set -eu

cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
targets=${FUZZ_TARGETS:-"settings_fuzzer launch_command_fuzzer listxml_fuzzer"}
# Absolute, since a target works in a scratch folder of its own.
build=$(pwd)/build-fuzz

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DVARDENO_FUZZ=ON -DVARDENO_GUI=OFF -DVARDENO_TESTS=OFF >/dev/null
cmake --build "$build" --target $targets

export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
mkdir -p "$build/artifacts"
for target in $targets; do
  # New inputs go into the build folder's corpus; the seeds in the repository stay as they are.
  mkdir -p "$build/corpus/$target"
  "$build/fuzz/$target" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$target-" \
    "$build/corpus/$target" "$(pwd)/fuzz/corpus/$target" >"$build/$target.log" 2>&1 &
  echo $! >"$build/$target.pid"
done

failed=0
for target in $targets; do
  if wait "$(cat "$build/$target.pid")"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/$target.log")
    echo "$target: ${runs:-?} executions in ${seconds} s, no findings"
  else
    echo "$target: FAILED, see $build/$target.log and $build/artifacts/" >&2
    tail -n 40 "$build/$target.log" >&2
    failed=1
  fi
  rm -f "$build/$target.pid"
done
exit $failed
