#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test; then builds the Qt-free
# libraries with AddressSanitizer and UndefinedBehaviorSanitizer and runs their tests; then
# replays every fuzz target over its seed corpus and regression inputs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${GMH_JOBS:-$(nproc)}
"$root/scripts/install-deps.sh"

build=${GMH_BUILD_DIR:-$root/build}
GMH_BUILD_DIR=$build "$root/scripts/build.sh"
(cd "$build" && ctest --output-on-failure -j "$jobs")

if [ "${GMH_SKIP_SANITIZE:-0}" != 1 ]; then
  asan=${GMH_ASAN_DIR:-$root/build-asan}
  GMH_BUILD_DIR=$asan GMH_BUILD_TYPE=Debug "$root/scripts/build.sh" -DGMH_WITH_QT=OFF -DGMH_SANITIZE=ON
  (cd "$asan" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
     ctest --output-on-failure -j "$jobs")
fi

if [ "${GMH_SKIP_FUZZ:-0}" != 1 ]; then
  "$root/scripts/fuzz-replay.sh"
fi
