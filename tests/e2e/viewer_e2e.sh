#!/usr/bin/env bash
# The viewer end to end: a folder of simulated trainings, the list, "Динамика" for the chosen
# trainee from the list's menu. A screenshot of the progress window goes to the artefacts.
# Exit 77 (skipped) when the tools are missing.
set -u
TALLYSCOPE=$1
TOOL=$2
SCENARIOS=$3
ARTEFACTS=$4
source "$(dirname "$0")/virtual_desktop.sh"
require_tools Xvfb openbox xdotool xwd convert
mkdir -p "$ARTEFACTS"

start_isolated_session
errlog=$work/viewer.err

"$TOOL" "$SCENARIOS" "$HOME/Documents/Quorix/Protocols" || fail "no protocols made"

start_virtual_desktop 211 280 1366x768

"$TALLYSCOPE" 2>"$work/viewer.err" &
pids+=($!)
main=$(wait_window '^Quorix Protocols Viewer') || fail "no viewer window"
sleep 1.5 # the list is filled after the window shows
xdotool windowactivate --sync "$main" 2>/dev/null || true
# Newest first: the two rows of the second trainee, then the first trainee's trainings.
xdotool key Down Down Down
sleep 0.3
xdotool key Menu
sleep 1
xdotool key Down Return # the menu's first item, "Динамика..."
progress=$(wait_window '^Динамика$') || fail "no progress window from the list's menu"
sleep 1.5
xwd -id "$progress" -silent | convert xwd:- "$ARTEFACTS/viewer-progress.png" || fail "no screenshot"
echo "artefact: $ARTEFACTS/viewer-progress.png"
xdotool key Escape
sleep 0.5
xdotool search --onlyvisible --name '^Динамика$' >/dev/null 2>&1 && fail "Esc did not close the progress window"
echo "PASS"
