#!/usr/bin/env bash
# The training program end to end: a virtual X server with a window manager (full-screen
# windows are misplaced without one), a sample scenario, clicks and keys by xdotool, then
# Esc. Exit 77 (skipped) when the tools are missing.
set -u
KINETRA=$1
TOOL=$2
source "$(dirname "$0")/virtual_desktop.sh"
require_tools Xvfb openbox xdotool xwd convert

start_isolated_session
fail() { echo "FAIL: $*"; [ -f "$work/kinetra.err" ] && cat "$work/kinetra.err"; exit 1; }

start_virtual_desktop 70 140 1280x720

"$TOOL" scenario || fail "could not write the scenario"
KINETRA_FRAME_REPORT=1 "$KINETRA" '"Shell@E2E"' 2>"$work/kinetra.err" &
kpid=$!
pids+=($kpid)
wid=
for _ in $(seq 100); do
  wid=$(xdotool search --name '^Training$' 2>/dev/null | head -n 1)
  [ -n "$wid" ] && break
  sleep 0.1
done
[ -n "$wid" ] || fail "no training window"
xdotool windowactivate --sync "$wid" 2>/dev/null || true

# After the start countdown (3 s) the balls show; look a few times.
sleep 3
shot=1
for _ in $(seq 12); do
  xwd -root -silent | convert xwd:- "$work/shot.ppm" || fail "no screenshot"
  "$TOOL" screenshot "$work/shot.ppm" >"$work/shot.txt" && { shot=0; break; }
  sleep 0.5
done
cat "$work/shot.txt"
# KINETRA_E2E_SHOT=file.png keeps the picture for a look.
[ -n "${KINETRA_E2E_SHOT:-}" ] && convert "$work/shot.ppm" "$KINETRA_E2E_SHOT"
for i in 1 2 3 4 5 6; do
  xdotool mousemove $((300 + 100 * i)) $((200 + 50 * i)) click 1
  sleep 0.2
  xdotool key shift
  sleep 0.3
  xdotool key space
done
sleep 0.3
xdotool key Escape
for _ in $(seq 100); do kill -0 "$kpid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$kpid" 2>/dev/null && fail "Kinetra did not end after Esc"
wait "$kpid"

cat "$work/kinetra.err"
# Balls, marks and contents share one atlas: one geometry call in every frame.
calls=$(sed -n 's/.*geometry calls per frame [0-9.]*, at most \([0-9]*\).*/\1/p' "$work/kinetra.err")
[ -n "$calls" ] || fail "no geometry calls in the frame report"
[ "$calls" -le 1 ] || fail "$calls geometry calls in a frame"
"$TOOL" check || fail "hand-back or protocol"
[ "$shot" = 0 ] || fail "the screenshot shows no background or no ball"
echo "PASS"
