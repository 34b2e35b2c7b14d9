#!/usr/bin/env bash
# The editor on small screens: at 1366x768 and 1280x800 its window, frame included, lies
# within the screen, and the parameter and scenario pages are kept as pictures for a look.
# Exit 77 (skipped) when the tools are missing.
set -u
EDITOR=$1
SAMPLES=$2
ARTEFACTS=$3
source "$(dirname "$0")/virtual_desktop.sh"
require_tools Xvfb openbox xdotool xwd convert
mkdir -p "$ARTEFACTS"

start_isolated_session
errlog=$work/editor.err
scenarios="$HOME/Documents/Quorix/Scenarios"
mkdir -p "$scenarios"
cp "$SAMPLES"/*.qxs "$scenarios/" || fail "no samples in $SAMPLES"
file=$(ls "$scenarios"/*Множественное*.qxs | head -n 1)
[ -f "$file" ] || fail "the tracking sample is missing"

for size in 1366x768 1280x800; do
  start_virtual_desktop 281 350 "$size"
  sw=${size%x*}; sh=${size#*x}
  "$EDITOR" "$file" 2>"$errlog" &
  epid=$!
  win=$(wait_window '^Stagewright') || fail "no editor window at $size"
  sleep 1.5
  eval "$(xdotool getwindowgeometry --shell "$win")"
  echo "$size: editor window ${WIDTH}x${HEIGHT} at $X,$Y"
  [ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le "$sw" ] && [ $((Y + HEIGHT)) -le "$sh" ] ||
    fail "the editor window passes the edge of the $size screen"
  xdotool windowactivate --sync "$win" 2>/dev/null || true
  xdotool key ctrl+2; sleep 1
  xwd -root -silent | convert xwd:- "$ARTEFACTS/editor-overview-$size.png" || fail "no screenshot"
  xdotool key ctrl+3; sleep 1
  xwd -root -silent | convert xwd:- "$ARTEFACTS/editor-parameters-$size.png" || fail "no screenshot"
  xdotool key ctrl+4; sleep 0.5
  xwd -root -silent | convert xwd:- "$ARTEFACTS/editor-groups-$size.png" || fail "no screenshot"
  xdotool key ctrl+1; sleep 0.5
  xwd -root -silent | convert xwd:- "$ARTEFACTS/editor-scenario-$size.png" || fail "no screenshot"
  kill "$epid"; wait "$epid" 2>/dev/null
  # This desktop's X server and window manager go before the next size.
  kill "${pids[-1]}" "${pids[-2]}" 2>/dev/null; wait "${pids[-1]}" "${pids[-2]}" 2>/dev/null
  pids=("${pids[@]:0:${#pids[@]}-2}")
  sleep 0.5
done
echo "PASS"
