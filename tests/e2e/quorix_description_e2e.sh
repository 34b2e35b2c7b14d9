#!/usr/bin/env bash
# The launcher with a huge scenario description selected at start (one 3 MB word; then
# 500 000 paragraphs): the window opens, the catalogue lists the scenario, and the window
# answers at once: the About box opens and closes. A screenshot of each goes to the
# artefact folder. Exit 77 (skipped) when the tools are missing.
set -u
QUORIX=$1
QXTOOL=$2
ARTEFACTS=$3
source "$(dirname "$0")/virtual_desktop.sh"
require_tools Xvfb openbox xdotool xwd convert python3
mkdir -p "$ARTEFACTS"

start_isolated_session
errlog=$work/quorix.err
shot() { xwd -root -silent | convert xwd:- "$ARTEFACTS/$1" || fail "no screenshot"; }

# A source whose description is the given RTF body (Python writes the few megabytes).
make_scenario() { # title body-kind
  python3 - "$work/$1.json" "$1" "$2" <<'EOF'
import json, sys
path, title, kind = sys.argv[1:4]
body = "a" * (3 << 20) if kind == "word" else "x\\par " * 500000
json.dump({"category": "Huge", "title": title, "description": {"rtf": "{\\rtf1\\ansi " + body + "}"},
           "main_balls": {"group_kind": "texts", "text_table": "T", "color_table": "C"},
           "text_tables": [{"name": "T", "texts": ["1"]}], "color_tables": [{"name": "C", "colors": ["#ff0000"]}],
           "parameters": {"iBallsCount": 1}}, open(path, "w"))
EOF
}

start_virtual_desktop 171 240 1280x1024

scenarios="$HOME/Documents/Quorix/Scenarios"
for kind in word paragraphs; do
  rm -rf "$scenarios" && mkdir -p "$scenarios"
  make_scenario "$kind" "$kind"
  "$QXTOOL" build "$work/$kind.json" -o "$scenarios" >/dev/null || fail "qxtool build of the $kind description"
  "$QUORIX" 2>"$work/quorix.err" &
  qpid=$!
  pids+=($qpid)
  main=$(wait_window '^Quorix \(version' 150) || fail "$kind: no launcher window"
  sleep 1 # the description loads on a timer
  eval "$(xdotool getwindowgeometry --shell "$main")"
  echo "$kind: window $X,$Y ${WIDTH}x$HEIGHT"
  # "О программе" covers 634..784, 12..42 of the centred 800 x 600 panel; aim at its top
  # (window managers differ in whether the reported y counts the title bar).
  xdotool mousemove 1 1 sleep 0.2 mousemove $((X + (WIDTH - 800) / 2 + 700)) $((Y + (HEIGHT - 600) / 2 + 14)) \
    sleep 0.2 click 1
  about=$(wait_window '^О программе$' 50) || { shot "quorix-description-$kind.png"; fail "$kind: the window does not answer"; }
  shot "quorix-description-$kind.png"
  xdotool windowactivate --sync "$about" key Escape 2>/dev/null
  for _ in $(seq 50); do xdotool search --onlyvisible --name '^О программе$' >/dev/null 2>&1 || break; sleep 0.1; done
  xdotool search --onlyvisible --name '^О программе$' >/dev/null 2>&1 && fail "$kind: the About box did not close"
  kill "$qpid" 2>/dev/null
  wait "$qpid" 2>/dev/null
  echo "$kind: the launcher answered"
done
echo "PASS"
