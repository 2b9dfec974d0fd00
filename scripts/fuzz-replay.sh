#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer)
# into build-fuzz/ (or $GMH_FUZZ_DIR) and runs each target once over every input of its seed
# corpus (fuzz/corpus/<target>) and of its regression inputs (fuzz/regressions/<target>).
# Without clang it says so and does nothing. Extra arguments name the targets to replay.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${GMH_FUZZ_DIR:-$root/build-fuzz}
jobs=${GMH_JOBS:-$(nproc)}
if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz replay: no clang++ on this machine; skipped"
  exit 0
fi
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DGMH_WITH_QT=OFF -DGMH_BENCH=OFF -DGMH_FUZZ=ON ${GMH_FUZZ_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" --target fuzz_targets -j "$jobs"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for t in "$build"/fuzz/fuzz_*; do
    name=$(basename "$t")
    name=${name#fuzz_}
    [ -d "$root/fuzz/corpus/$name" ] && targets+=("$name")
  done
fi
passed=0
failed=0
for name in "${targets[@]}"; do
  inputs=()
  for dir in "$root/fuzz/corpus/$name" "$root/fuzz/regressions/$name"; do
    [ -d "$dir" ] && while IFS= read -r -d '' f; do inputs+=("$f"); done < <(find "$dir" -type f -print0 | sort -z)
  done
  if [ ${#inputs[@]} -eq 0 ]; then
    continue
  fi
  log=$(mktemp)
  if ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
       "$build/fuzz/fuzz_$name" -rss_limit_mb=4096 -timeout=60 "${inputs[@]}" >"$log" 2>&1; then
    echo "fuzz replay: $name: ${#inputs[@]} inputs passed"
    passed=$((passed + 1))
  else
    echo "fuzz replay: $name FAILED:"
    tail -n 40 "$log"
    failed=$((failed + 1))
  fi
  rm -f "$log"
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
