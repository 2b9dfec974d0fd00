#!/usr/bin/env bash
# Installs the built program into a temporary prefix, checks the desktop files there with the
# desktop's own validators, and starts the installed program under a virtual display with fresh
# user folders and nothing pointing at the build tree: it must find its data beside its own
# executable, seed the user's folder from it and show its own icon on its windows.
#   install_and_start.sh <build folder> <application id>
set -euo pipefail

if [ "${1:-}" = --inside-display ]; then
  # Runs under the virtual display.
  prefix=$2 pictures=$3
  "$prefix/bin/gmhome" >"$prefix/gmhome.log" 2>&1 &
  pid=$!
  trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true' EXIT
  windows=""
  for _ in $(seq 1 120); do
    windows=$(xwininfo -root -children | sed -n 's/^ *\(0x[0-9a-f]*\) "Gridmoor Home[^"]*".*/\1/p')
    [ -n "$windows" ] && [ -f "$XDG_DATA_HOME/GMHome/PALETTE.GMX" ] && break
    kill -0 "$pid" 2>/dev/null || { echo "the installed program ended early:"; cat "$prefix/gmhome.log"; exit 1; }
    sleep 0.5
  done
  [ -n "$windows" ] || { echo "no window of the installed program appeared"; cat "$prefix/gmhome.log"; exit 1; }
  [ -f "$XDG_DATA_HOME/GMHome/PALETTE.GMX" ] || { echo "the user folder was not seeded from the installed data"; exit 1; }
  # Windows come and go while the program starts (the splash closes, the frame shows): look
  # again until every window then shown carries the icon, or give up after a while.
  bare=""
  for _ in $(seq 1 40); do
    sleep 0.5
    bare=""
    windows=$(xwininfo -root -children | sed -n 's/^ *\(0x[0-9a-f]*\) "Gridmoor Home[^"]*".*/\1/p')
    for w in $windows; do
      xprop -id "$w" _NET_WM_ICON 2>/dev/null | grep -q '_NET_WM_ICON(CARDINAL) = ' || bare="$bare $w"
    done
    [ -n "$windows" ] && [ -z "$bare" ] && break
  done
  if [ -n "$bare" ] || [ -z "$windows" ]; then
    for w in $bare; do echo "window $w ($(xprop -id "$w" WM_NAME 2>/dev/null)) carries no icon"; done
    exit 1
  fi
  mkdir -p "$pictures"
  import -window root "$pictures/installed-program.png" 2>/dev/null || true
  exit 0
fi

build=$1 id=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

missing=0
for f in bin/gmhome libexec/gmhome/gmhome-scan share/gmhome/PALETTE.GMX share/gmhome/floss/GMDMC.CLR share/gmhome/fonts/GridmoorSymbols.ttf \
         share/gmhome/icons/gmhome.svg share/gmhome/help/contents.html share/gmhome/cursors/hotspots.tsv \
         share/gmhome/FontLibrary/Gridmoor.gmx "share/applications/$id.desktop" \
         "share/icons/hicolor/scalable/apps/$id.svg" "share/metainfo/$id.metainfo.xml"; do
  [ -f "$prefix/$f" ] || { echo "not installed: $f"; missing=1; }
done
[ "$missing" = 0 ] || exit 1

# The installed scanner helper runs: with no backend configured it answers with an empty list.
# It is started by this shell, whose process id it is given as its parent's.
sane_config=$(mktemp -d "$prefix/sane.XXXXXX")
SANE_CONFIG_DIR="$sane_config" "$prefix/libexec/gmhome/gmhome-scan" $$ list >"$sane_config/answer"
answer=$(od -An -tx1 "$sane_config/answer" | tr -d ' \n')
[ "$answer" = 640400000000000000 ] || { echo "the installed scanner helper answered '$answer'"; exit 1; }

desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net --strict "$prefix/share/metainfo/$id.metainfo.xml"

mkdir -p "$prefix/home" "$prefix/config" "$prefix/data" "$prefix/runtime"
chmod 700 "$prefix/runtime"
env -u GMH_DATA_DIR -u DISPLAY -u WAYLAND_DISPLAY HOME="$prefix/home" XDG_CONFIG_HOME="$prefix/config" \
  XDG_DATA_HOME="$prefix/data" XDG_RUNTIME_DIR="$prefix/runtime" QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1600x1000x24" bash "$0" --inside-display "$prefix" "$build/pictures"
