#!/usr/bin/env bash
# Takes the user guide's pictures under Xvfb with openbox: the launcher, its About box, the
# protocol viewer with simulated trainings listed, a time line and the progress window,
# plus a training and its results dialog when Kinetra is built.
# Writes docs/*.png. Uses build/bin (./scripts/build.sh first); DISPLAY_NUMBER picks the
# Xvfb display (default 72).
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${BIN_DIR:-$PWD/build/bin}
out=$PWD/docs
work=$(mktemp -d)
display=":${DISPLAY_NUMBER:-72}"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=$display HOME=$work/home XDG_RUNTIME_DIR=$work/run LANG=C.UTF-8 TZ=UTC
mkdir -p "$HOME/.local/share" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

# The whole screen, or one window: a dialog with its own visual shows black in a root shot.
shot() {
  if [ -n "${2:-}" ]; then xwd -id "$2" -silent; else xwd -root -silent; fi | convert xwd:- "$out/$1.png"
  echo "docs/$1.png"
}
# Waits for a window by title and gives it time to paint.
window() { timeout 20 xdotool search --sync --onlyvisible --name "$1" | head -n 1; sleep 1.5; }
# Clicks at a point of the launcher's centred 800 x 600 panel (window-relative moves, since
# the reported position of a framed window is off by the frame).
click_panel() {
  local win=$1 x=$2 y=$3
  eval "$(xdotool getwindowgeometry --shell "$win")"
  xdotool mousemove --window "$win" $(((WIDTH - 800) / 2 + x)) $(((HEIGHT - 600) / 2 + y)) click 1
}

"$bin/Quorix" >"$work/quorix.log" 2>&1 &
quorix=$!
pids+=($quorix)
main=$(window "^Quorix \(version")
shot launcher
click_panel "$main" 709 27 # "О программе"
about=$(window "^О программе$")
shot about "$about"
xdotool key Return
sleep 1

if [ -x "$bin/Kinetra" ]; then
  click_panel "$main" 702 564 # "Одиночный сценарий" with the first scenario chosen
  sleep 6
  shot training
  xdotool key Escape
  results=$(window "^Quorix$" || true)
  shot results "$results"
  xdotool key Return
  sleep 1
fi
kill "$quorix"; wait "$quorix" 2>/dev/null || true

# A trainee's weeks of simulated trainings for the viewer (the scenarios the build made).
rm -rf "$HOME/Documents/Quorix/Protocols"
"$bin/viewer_e2e_tool" "$(dirname "$bin")/share/quorix/scenarios" "$HOME/Documents/Quorix/Protocols" >/dev/null
"$bin/Tallyscope" >"$work/viewer.log" 2>&1 &
viewer=$!
pids+=($viewer)
main=$(window "^Quorix Protocols Viewer")
shot viewer "$main"
# The first trainee's newest training, past the second trainee's two rows.
xdotool windowactivate --sync "$main" 2>/dev/null || true
xdotool key Down Down Down Return
timeline=$(window "^Просмотр протокола$")
eval "$(xdotool getwindowgeometry --shell "$timeline")"
xdotool mousemove --window "$timeline" $((WIDTH / 2)) $((HEIGHT / 2))
for _ in $(seq 30); do xdotool click 4; sleep 0.02; done # the wheel zooms: 400 %
sleep 1
shot timeline "$timeline"
xdotool key Escape
sleep 1
xdotool key Menu
sleep 1
xdotool key Down Return # the menu's first item, "Динамика..."
progress=$(window "^Динамика$")
shot progress "$progress"
xdotool key Escape
kill "$viewer"; wait "$viewer" 2>/dev/null || true
