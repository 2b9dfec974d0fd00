#!/usr/bin/env bash
# A longer run of one fuzz target: scripts/fuzz.sh TARGET SECONDS [libFuzzer options...]
# Starts from a copy of the target's seed corpus and regression inputs in build-fuzz/work/TARGET
# (new inputs go there, not into the repository); a crash or failed check is written to
# build-fuzz/artifacts/TARGET/. Add an input that shows a fault to fuzz/regressions/TARGET/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -lt 2 ]; then
  echo "usage: $0 TARGET SECONDS [libFuzzer options...]" >&2
  exit 2
fi
name=$1
seconds=$2
shift 2
build=${GMH_FUZZ_DIR:-$root/build-fuzz}
"$root/scripts/fuzz-replay.sh" "$name" >/dev/null
work="$build/work/$name"
artifacts="$build/artifacts/$name"
mkdir -p "$work" "$artifacts"
for dir in "$root/fuzz/corpus/$name" "$root/fuzz/regressions/$name"; do
  [ -d "$dir" ] && cp -n "$dir"/* "$work"/ 2>/dev/null || true
done
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  exec "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 \
  -artifact_prefix="$artifacts/" -print_final_stats=1 "$@" "$work"
