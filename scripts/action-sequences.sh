#!/usr/bin/env bash
# The longer run of the action-sequence test: GMH_SEQUENCE_COUNT sequences (default 20) of
# GMH_SEQUENCE_STEPS steps (default 200) each, seeds from GMH_SEQUENCE_SEED (default 100) on,
# every action of the table and every check after every step. It stops at the first fault and
# prints its seed and steps. With GMH_SEQUENCE_SURVEY=1 it goes on past faults and prints each
# kind of fault (per action) once; GMH_SEQUENCE_PICTURES=<folder> keeps the differing surfaces.
#   usage: scripts/action-sequences.sh   (after scripts/build.sh; GMH_BUILD_DIR picks the build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${GMH_BUILD_DIR:-$root/build}
export GMH_SEQUENCE_SEED=${GMH_SEQUENCE_SEED:-100}
export GMH_SEQUENCE_COUNT=${GMH_SEQUENCE_COUNT:-20}
export GMH_SEQUENCE_STEPS=${GMH_SEQUENCE_STEPS:-200}
export GMH_DATA_DIR=$build/data
SECONDS=0
"$build/tests/test_frame" --gtest_also_run_disabled_tests \
  --gtest_filter='ActionSequence.DISABLED_SeedsFromTheEnvironment' 2>&1 |
  grep -v '^This plugin does not support'
status=${PIPESTATUS[0]}
echo "sequences: $GMH_SEQUENCE_COUNT x $GMH_SEQUENCE_STEPS steps from seed $GMH_SEQUENCE_SEED," \
     "${SECONDS} s"
exit "$status"
