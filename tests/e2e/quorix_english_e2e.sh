#!/usr/bin/env bash
# The launcher in English: with an English desktop locale the main window and the settings
# show no Cyrillic at all (the data folder is seeded with the English samples); choosing
# "Russian" in the settings makes the next start Russian though the desktop stays English.
# The programs write their visible texts to $QUORIX_WIDGET_TEXTS every second.
# Exit 77 (skipped) when the tools are missing.
set -u
QUORIX=$1
ARTEFACTS=$2
source "$(dirname "$0")/virtual_desktop.sh"
require_tools Xvfb openbox xdotool xwd convert
mkdir -p "$ARTEFACTS"

start_isolated_session
export LANG=en_US.UTF-8 QUORIX_WIDGET_TEXTS=$work/texts.txt
errlog=$work/quorix.err
shot() { xwd -id "$1" -silent | convert xwd:- "$ARTEFACTS/$2" || fail "no screenshot"; }
click_panel() { # window x y: a point of the centred 800 x 600 panel
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool mousemove --window "$1" $(((WIDTH - 800) / 2 + $2)) $(((HEIGHT - 600) / 2 + $3)) click 1
}

start_virtual_desktop 211 280 1366x768

"$QUORIX" 2>"$errlog" &
qpid=$!
pids+=($qpid)
main=$(wait_window '^Quorix \(version') || fail "no launcher window"
wait_text '^button\tSingle scenario$' || fail "the main window is not in English"
wait_text '^data\t.{20,}' || fail "no scenario description shown"
sleep 1.2 # one more dump, with the description loaded
shot "$main" quorix-english-main.png
no_cyrillic "the main window"

click_panel "$main" 240 564 # "Settings"
settings=$(wait_window '^Settings$') || fail "no settings window"
wait_text '^title\tSettings$' || fail "the settings are not in English"
sleep 1.2
shot "$settings" quorix-english-settings.png
no_cyrillic "the settings"

# "Interface language": the second choice, Russian; Escape stores like OK.
xdotool windowactivate --sync "$settings" 2>/dev/null || true
xdotool mousemove --window "$settings" 260 96 click 1
sleep 0.5
xdotool key Down Return
sleep 0.5
xdotool key Escape
sleep 1
click_panel "$main" 80 564 # "Exit": the settings are saved as the launcher ends
for _ in $(seq 50); do kill -0 "$qpid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$qpid" 2>/dev/null && fail "the launcher did not end by its Exit button"

rm -f "$QUORIX_WIDGET_TEXTS"
"$QUORIX" 2>"$errlog" &
qpid=$!
pids+=($qpid)
main=$(wait_window '^Quorix \(version') || fail "no launcher window at the second start"
wait_text '^button\tОдиночный сценарий$' || { cat "$QUORIX_WIDGET_TEXTS"; fail "the setting did not make the launcher Russian"; }
grep -q '^button\tSingle scenario$' "$QUORIX_WIDGET_TEXTS" && fail "English left beside Russian"
shot "$main" quorix-russian-override.png
echo "PASS"
