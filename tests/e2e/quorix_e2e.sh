#!/usr/bin/env bash
# The launcher end to end: first start seeds the sample library, "Одиночный сценарий" runs the
# real training program on the selected sample, a few clicks, Esc, and the results dialog shows.
# Screenshots of the main window and the results go to the artefact folder.
# Exit 77 (skipped) when the tools are missing.
set -u
QUORIX=$1
ARTEFACTS=$2
source "$(dirname "$0")/virtual_desktop.sh"
require_tools Xvfb openbox xdotool xwd convert
[ -x "$(dirname "$QUORIX")/Kinetra" ] || { echo "SKIP: no Kinetra beside the launcher"; exit 77; }
mkdir -p "$ARTEFACTS"

start_isolated_session
errlog=$work/quorix.err
shot() { xwd -root -silent | convert xwd:- "$ARTEFACTS/$1" || fail "no screenshot"; }

start_virtual_desktop 141 210 1280x1024

"$QUORIX" 2>"$work/quorix.err" &
qpid=$!
pids+=($qpid)
main=$(wait_window '^Quorix \(version') || fail "no launcher window"
sleep 1.5 # the description loads on a timer
shot quorix-main.png
data="$HOME/Documents/Quorix"
ls "$data/Scenarios/"*.qxs >/dev/null 2>&1 || fail "the sample library was not seeded"

# The panel (800 x 600) sits centred in the window; the start button covers 612..793, 544..584.
# Aim at its upper part: window managers differ in whether the reported y counts the title bar.
eval "$(xdotool getwindowgeometry --shell "$main")"
bx=$((X + (WIDTH - 800) / 2 + 702))
by=$((Y + (HEIGHT - 600) / 2 + 552))
echo "window $X,$Y ${WIDTH}x$HEIGHT, start button at $bx,$by"
xdotool mousemove "$bx" "$by" click 1

training=$(wait_window '^Training$') || fail "the training program did not start"
xdotool windowactivate --sync "$training" 2>/dev/null || true
sleep 4 # the start countdown
for i in 1 2 3 4; do
  xdotool mousemove $((400 + 100 * i)) $((300 + 80 * i)) click 1
  sleep 0.3
done
xdotool key Escape

results=$(wait_window '^Quorix$') || fail "no results dialog after the training"
sleep 0.5
shot quorix-results.png
handback=$(tail -c +5 "$data/ct.dat" 2>/dev/null)
echo "ct.dat: $handback"
case "$handback" in
  -*) ;;
  *) fail "the hand-back does not say interrupted" ;;
esac
xdotool key Return
sleep 0.5
kill -0 "$qpid" 2>/dev/null || fail "the launcher ended with the results dialog"
echo "PASS"
