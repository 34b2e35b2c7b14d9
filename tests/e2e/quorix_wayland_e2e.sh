#!/usr/bin/env bash
# The launcher as a Wayland client: a Wayland compositor (weston) runs nested in the test
# Xvfb, with Xwayland for the training program. The launcher starts a training (its start
# button has the focus), Esc ends it, the outcome shows, and after OK the launcher must be
# on screen again. Screenshots of each step go to the artefact folder.
# Exit 77 (skipped) when the tools or Qt's Wayland plugin are missing.
set -u
QUORIX=$1
ARTEFACTS=$2
source "$(dirname "$0")/virtual_desktop.sh"
require_tools Xvfb openbox xdotool xwd convert weston
[ -x "$(dirname "$QUORIX")/Kinetra" ] || { echo "SKIP: no Kinetra beside the launcher"; exit 77; }
ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1 ||
  { echo "SKIP: Qt's Wayland plugin (qt6-wayland) is not installed"; exit 77; }
mkdir -p "$ARTEFACTS"

start_isolated_session
fail() { echo "FAIL: $*"; tail -20 "$work/quorix.err" "$work/weston.log" 2>/dev/null; exit 1; }
shot() { xwd -root -silent | convert xwd:- "$ARTEFACTS/$1" || fail "no screenshot"; }
# Share of white pixels on the screen: the launcher's lists and description are white,
# the compositor's desktop and the training are not.
white_share() { convert "$ARTEFACTS/$1" -fuzz 2% -fill black +opaque white -fill white -opaque white -format "%[fx:mean]" info:; }
launcher_shown() { awk -v s="$(white_share "$1")" 'BEGIN { exit !(s > 0.05) }'; }

start_virtual_desktop 211 280 1280x1024

socket=quorix-wayland-$$
weston --backend=x11-backend.so --socket="$socket" --xwayland --use-pixman --fullscreen \
  --log="$work/weston.log" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 120); do
  [ -S "$XDG_RUNTIME_DIR/$socket" ] && grep -q "xserver listening" "$work/weston.log" 2>/dev/null && break
  sleep 0.5
done
xwayland=$(grep -o 'xserver listening on display :[0-9]*' "$work/weston.log" | grep -o ':[0-9]*$' | head -n 1)
[ -n "$xwayland" ] || fail "weston did not come up with Xwayland"

DISPLAY=$xwayland WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland "$QUORIX" 2>"$work/quorix.err" &
qpid=$!
pids+=($qpid)
for _ in $(seq 60); do sleep 0.5; shot wayland-1-launcher.png; launcher_shown wayland-1-launcher.png && break; done
launcher_shown wayland-1-launcher.png || fail "the launcher did not show"
sleep 2 # the description loads on a timer

# The compositor's window took the focus when it was mapped; inside it the launcher's
# start button has it.
xdotool key space
sleep 6
shot wayland-2-training.png
launcher_shown wayland-2-training.png && fail "no training covers the screen"
xdotool key Escape
sleep 4
shot wayland-3-outcome.png
data="$HOME/Documents/Quorix"
handback=$(tail -c +5 "$data/ct.dat" 2>/dev/null)
echo "ct.dat: $handback"
case "$handback" in -*) ;; *) fail "the hand-back does not say interrupted" ;; esac
xdotool key Return
sleep 3
shot wayland-4-after.png
kill -0 "$qpid" 2>/dev/null || fail "the launcher ended"
launcher_shown wayland-4-after.png || fail "the launcher is not on screen after the training"
echo "PASS"
