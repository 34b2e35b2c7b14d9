#!/usr/bin/env bash
# The scenario editor end to end: a sample opens, its speed and a text table change from the
# keyboard, it is saved and checked headless, the saved file holds both changes, a trial run
# "в окне" opens the training in a window smaller than the screen and its protocol lands
# apart from the trainees', and the launcher shows the library with it. Screenshots go to
# the artefact folder.
# Exit 77 (skipped) when the tools are missing.
set -u
EDITOR=$1
QXTOOL=$2
QUORIX=$3
SAMPLES=$4
ARTEFACTS=$5
source "$(dirname "$0")/virtual_desktop.sh"
require_tools Xvfb openbox xdotool xwd convert
mkdir -p "$ARTEFACTS"

start_isolated_session
errlog=$work/editor.err
shot() { xwd -root -silent | convert xwd:- "$ARTEFACTS/$1" || fail "no screenshot"; }
# The editor's message box alone: after a training program's GL window the whole-screen
# capture of Xvfb may show it black, while the window itself holds its text.
shot_box() {
  local box
  box=$(xdotool search --name '^Stagewright — редактор сценариев$' | tail -n 1)
  [ -n "$box" ] && xwd -id "$box" -silent | convert xwd:- "$ARTEFACTS/$1"
}

start_virtual_desktop 211 280 1280x1024

scenarios="$HOME/Documents/Quorix/Scenarios"
mkdir -p "$scenarios"
cp "$SAMPLES"/*.qxs "$scenarios/" || fail "no samples in $SAMPLES"
file=$(ls "$scenarios"/*Множественное*.qxs | head -n 1)
[ -f "$file" ] || fail "the tracking sample is missing"
"$QXTOOL" dump "$file" >"$work/before.json" || fail "the sample does not dump"

"$EDITOR" "$file" 2>"$work/editor.err" &
epid=$!
pids+=($epid)
win=$(wait_window '^Stagewright') || fail "no editor window"
xdotool windowactivate --sync "$win" 2>/dev/null || true
sleep 1
shot editor-open.png

# The speed: the parameters page, search, Enter goes to the value.
xdotool key ctrl+3; sleep 0.5
xdotool type --delay 30 "iBallsSpeed"; xdotool key Return; sleep 0.3
xdotool key ctrl+a; xdotool type --delay 30 "55"; xdotool key Return; sleep 0.5
shot editor-parameters.png
# The first text table gets one more line.
xdotool key ctrl+6; sleep 0.5
xdotool key ctrl+End Return; xdotool type --delay 30 "10"; sleep 0.5
shot editor-tables.png
xdotool key ctrl+s; sleep 1
xdotool key F5; sleep 3
# The whole parameter list beside the summary of the check.
xdotool key ctrl+3; sleep 0.3; xdotool key ctrl+a BackSpace; sleep 1
shot editor-check.png

"$QXTOOL" dump "$file" >"$work/after.json" || fail "the saved file does not dump"
grep -q '"iBallsSpeed",55\]' "$work/after.json" || fail "the speed was not saved"
grep -q '"10"' "$work/after.json" || fail "the text table line was not saved"
changed=$(diff "$work/before.json" "$work/after.json" | grep -c '^>')
echo "lines changed in the dump: $changed"
[ "$changed" -le 3 ] || { diff "$work/before.json" "$work/after.json"; fail "more than the two fields changed"; }

# A trial run in a window (the run mode's first choice): F9, a few answers after the start
# countdown, Esc. The training program's window is smaller than the 1280x1024 screen.
xdotool key F9
kwin=$(wait_window '^Training$') || fail "no training window"
eval "$(xdotool getwindowgeometry --shell "$kwin")"
echo "training window ${WIDTH}x${HEIGHT} at $X,$Y"
[ "$WIDTH" -lt 1280 ] && [ "$HEIGHT" -lt 1024 ] || fail "the trial run is not in a window: ${WIDTH}x${HEIGHT}"
# The sample marks its targets for 2.5 s after the countdown; answers count after that.
sleep 6.5
for i in 1 2 3 4 5 6 7 8; do xdotool mousemove $((X + 100 * i)) $((Y + 80 * i)) click 1; sleep 0.2; done
shot editor-trial-window.png
xdotool key Escape
for _ in $(seq 50); do xdotool search --name '^Training$' >/dev/null 2>&1 || break; sleep 0.1; done
sleep 3 # the box after the run paints late on a loaded machine
shot editor-trial-done.png
shot_box editor-trial-done-box.png
xdotool key Escape; sleep 0.5 # "Открыть его в просмотре протоколов?" — no
protocols="$HOME/Documents/Quorix/Protocols"
trial=$(ls "$protocols/Проверка сценария/"*.qxp 2>/dev/null | head -n 1)
[ -n "$trial" ] || { ls -R "$protocols"; fail "no trial protocol apart"; }
ls "$protocols"/*.qxp >/dev/null 2>&1 && fail "a trial protocol landed among the trainees'"
"$QXTOOL" dump "$trial" | grep -q 'Проверка сценария' || fail "the trial protocol is not the trial user's"

# A trial run killed midway: what it recorded is kept as a second trial protocol, and the
# editor says how the training program ended.
xdotool key F9
kwin=$(wait_window '^Training$') || fail "no training window for the killed run"
eval "$(xdotool getwindowgeometry --shell "$kwin")"
sleep 6.5
for i in 1 2 3 4 5 6; do xdotool mousemove $((X + 100 * i)) $((Y + 80 * i)) click 1; sleep 0.2; done
sleep 1.5 # the journal takes the answers within a second
pkill -KILL -x Kinetra || fail "no training program to kill"
sleep 3
shot editor-trial-killed.png
shot_box editor-trial-killed-box.png
xdotool key Escape; sleep 0.5 # "Открыть его в просмотре протоколов?" — no
kept=$(ls "$protocols/Проверка сценария/"*.qxp 2>/dev/null | wc -l)
[ "$kept" -eq 2 ] || { ls -la "$protocols/Проверка сценария/"; fail "the killed trial run was not kept ($kept protocols)"; }
ls "$protocols/Проверка сценария/.journal/"*.qxj >/dev/null 2>&1 && fail "the killed run's journal is left"
ls "$protocols"/*.qxp "$protocols/.journal/"*.qxj >/dev/null 2>&1 && fail "the killed trial run went among the trainees'"

# Nothing is left unsaved, so the editor closes without asking.
xdotool key ctrl+q
for _ in $(seq 50); do kill -0 "$epid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$epid" 2>/dev/null && { shot editor-close.png; fail "the editor did not close"; }

"$QUORIX" 2>"$work/quorix.err" &
pids+=($!)
launcher=$(wait_window '^Quorix \(version') || fail "no launcher window"
sleep 1.5
# The edited sample in the catalogue: a click into the list (above or on its second row,
# whether or not the window manager counts the title bar), then Home and down to it.
eval "$(xdotool getwindowgeometry --shell "$launcher")"
xdotool mousemove $((X + 150)) $((Y + 175)) click 1; sleep 0.3
xdotool key Home; sleep 0.2
target=$(cd "$scenarios" && ls *.qxs | LC_ALL=C.UTF-8 sort | grep -n 'Множественное' | cut -d: -f1)
for _ in $(seq $((target - 1))); do xdotool key Down; sleep 0.1; done
sleep 1.5 # the description loads on a timer
shot editor-launcher.png
echo "PASS"
