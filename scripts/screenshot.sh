#!/usr/bin/env bash
# Developer aid: starts the built program under a virtual X display with a small window manager,
# waits, and saves a screenshot of the whole screen.
#   scripts/screenshot.sh out.png [seconds] [program arguments...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "$1"); shift
wait=${1:-3}; [ $# -gt 0 ] && shift
for p in twm imagemagick xvfb xauth x11-utils; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing="${missing:-} $p"
done
if [ -n "${missing:-}" ]; then
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq && DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq $missing >/dev/null
fi
rc=$(mktemp); printf 'RandomPlacement\nUsePPosition "on"\n' > "$rc"
exe=${GMH_BUILD_DIR:-$root/build}/app/gmhome
timeout $((wait + 20)) xvfb-run -a -s "-screen 0 1280x860x24" bash -c "
  twm -f '$rc' 2>/dev/null & sleep 1
  '$exe' $* & sleep $wait
  import -window root '$out'
  kill %2 %1 2>/dev/null || true"
rm -f "$rc"
echo "$out"
