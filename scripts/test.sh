#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test; then builds the Qt-free
# libraries with AddressSanitizer and UndefinedBehaviorSanitizer and runs their tests, among them
# the replay of every fuzz target over its seed corpus and regression inputs (the tests
# fuzz_replay_*; scripts/fuzz-replay.sh replays them under libFuzzer in a clang build instead).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${GMH_JOBS:-$(nproc)}
"$root/scripts/install-deps.sh"

build=${GMH_BUILD_DIR:-$root/build}
GMH_BUILD_DIR=$build "$root/scripts/build.sh"
(cd "$build" && ctest --output-on-failure -j "$jobs")

if [ "${GMH_SKIP_SANITIZE:-0}" != 1 ]; then
  asan=${GMH_ASAN_DIR:-$root/build-asan}
  # A new sanitizer tree is built with clang where it is installed: it compiles this tree in about
  # two thirds of GCC's time, with the sanitizers the fuzz targets are fuzzed under. A tree
  # already configured keeps its compiler.
  compiler=()
  command -v clang++ >/dev/null 2>&1 && compiler=(CC=clang CXX=clang++)
  env "${compiler[@]}" GMH_BUILD_DIR="$asan" GMH_BUILD_TYPE=Debug "$root/scripts/build.sh" \
    -DGMH_WITH_QT=OFF -DGMH_SANITIZE=ON
  skip=()
  [ "${GMH_SKIP_FUZZ:-0}" = 1 ] && skip=(-LE fuzz_replay)
  (cd "$asan" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
     ctest --output-on-failure -j "$jobs" "${skip[@]}")
fi
