#!/usr/bin/env bash
# The editor in English: with an English desktop locale every page, the checks beside them,
# the summary of a check and a question box show no Cyrillic. The scenario is built from a
# small English source, so its own texts are English too.
# The program writes its visible texts to $QUORIX_WIDGET_TEXTS every second.
# Exit 77 (skipped) when the tools are missing.
set -u
EDITOR=$1
QXTOOL=$2
ARTEFACTS=$3
source "$(dirname "$0")/virtual_desktop.sh"
require_tools Xvfb openbox xdotool xwd convert
mkdir -p "$ARTEFACTS"

start_isolated_session
export LANG=en_US.UTF-8 QUORIX_WIDGET_TEXTS=$work/texts.txt
errlog=$work/editor.err
seen=$work/seen.txt
# The next dump after now, kept with the others.
fresh_texts() {
  rm -f "$QUORIX_WIDGET_TEXTS"
  for _ in $(seq 30); do [ -s "$QUORIX_WIDGET_TEXTS" ] && break; sleep 0.1; done
  cat "$QUORIX_WIDGET_TEXTS" >>"$seen" 2>/dev/null
}

# More balls asked than the tables give: a warning at the ball count, named by its label.
scenarios="$HOME/Documents/Quorix/Scenarios"
mkdir -p "$scenarios"
cat >"$work/tracking.json" <<'EOF'
{
  "category": "Tracking",
  "title": "Three targets",
  "description": "Follow the three numbered balls and click each of them.",
  "main_balls": {"group_kind": "texts", "text_table": "Targets", "color_table": "Orange"},
  "dummy_balls": {"group_kind": "texts", "text_table": "Others", "color_table": "Blue", "exclude_main_texts": false},
  "phrases": {"tables": ["Phrases"]},
  "parameters": {
    "iTrainingTime": 1, "iBallsCount": 12, "iBallsSize": 90, "iBallsSpeed": 40,
    "bStageUseTimeLimit": true, "iStageMaxTime": 20000, "bRepeatStageOnErrors": true
  },
  "color_tables": [{"name": "Orange", "colors": ["#FF9000"]}, {"name": "Blue", "colors": ["#3060FF"]}],
  "text_tables": [
    {"name": "Targets", "texts": ["1", "2", "3"]},
    {"name": "Others", "texts": ["4", "5", "6", "7"]},
    {"name": "Phrases", "texts": ["Ready"]}
  ]
}
EOF
"$QXTOOL" build "$work/tracking.json" -o "$scenarios" >"$work/build.txt" 2>&1 || { cat "$work/build.txt"; fail "the English source does not build"; }
file="$scenarios/Tracking@Three targets.qxs"
[ -f "$file" ] || fail "no built scenario"

start_virtual_desktop 451 520 1366x768
"$EDITOR" "$file" 2>"$errlog" &
pids+=($!)
win=$(wait_window '^Stagewright') || fail "no editor window"
wait_text '^tab\tOverview$' || fail "the editor is not in English"
xdotool windowactivate --sync "$win" 2>/dev/null || true

names=(scenario overview parameters groups phrases tables)
for i in 1 2 3 4 5 6; do
  xdotool key "ctrl+$i"
  sleep 0.3
  fresh_texts
  no_cyrillic "the ${names[i - 1]} page"
done
grep -qP '^item\tWarning: “Number of balls”: 12 set' "$seen" || fail "no English warning named by its label"
grep -qP '^item\tBalls on screen$' "$seen" || fail "no English overview"
grep -qP '^header\tParameter$' "$seen" || fail "no English parameter list"
xdotool key ctrl+2; sleep 0.5
xwd -root -silent | convert xwd:- "$ARTEFACTS/editor-english-overview.png" || fail "no screenshot"

# A short check; its summary.
xdotool key ctrl+1
xdotool key F5
wait_text '^data\tResult: ' 150 || fail "no English summary of the check"
fresh_texts
no_cyrillic "the summary of a check"

# An edit, then "New": the question whether to save.
xdotool key ctrl+1; sleep 0.3
xdotool type --delay 20 "x"; sleep 0.5
xdotool key ctrl+n
wait_text '^label\tSave the changes to the scenario\?$' 50 || fail "no English question"
fresh_texts
no_cyrillic "the question box"
xdotool key Escape
echo "PASS"
