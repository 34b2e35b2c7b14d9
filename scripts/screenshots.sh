#!/usr/bin/env bash
# Takes the documentation's pictures under Xvfb with openbox, from build/bin
# (./scripts/build.sh first):
#   guide    the user guide's pictures (docs/*.png): the launcher, its About box and
#            settings, a training and its results, the training program started by hand,
#            the protocol viewer with simulated trainings listed, a time line at 400 % and the
#            progress window;
#   samples [NAME...]  the gallery: one picture of every sample of scenarios/ (or of the
#            named ones) taken by the samples' end-to-end run (docs/samples/*.png, 960
#            pixels wide), and docs/samples.md;
#   english  the launcher and a training of an English sample with the desktop in English
#            (docs/en-launcher.png, docs/en-kinetra.png).
# No argument takes both. SCREEN sets the virtual screen (default 1366x768 for the guide,
# 1920x1080 for the gallery); OUT writes elsewhere than docs/ (to look at another screen
# size without touching the committed pictures); DISPLAY_NUMBER picks the Xvfb display
# (default 72).
set -euo pipefail
cd "$(dirname "$0")/.."
src=$PWD
bin=${BIN_DIR:-$PWD/build/bin}
out=${OUT:-$PWD/docs}
what=${1:-all}
shift || true
work=$(mktemp -d)
display=":${DISPLAY_NUMBER:-72}"
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$out"

start_desktop() { # WIDTHxHEIGHT
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; wait "${pids[i]}" 2>/dev/null || true; done
  pids=()
  Xvfb "$display" -screen 0 "$1x24" -nolisten tcp >/dev/null 2>&1 &
  pids+=($!)
  export DISPLAY=$display HOME=$work/home XDG_RUNTIME_DIR=$work/run LANG=ru_RU.UTF-8 TZ=UTC SDL_AUDIODRIVER=dummy
  unset SDL_VIDEODRIVER WAYLAND_DISPLAY QT_QPA_PLATFORM
  mkdir -p "$HOME/.local/share" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
  openbox --sm-disable >/dev/null 2>&1 &
  pids+=($!)
  sleep 1
}

# The whole screen, or one window: a dialog with its own visual shows black in a root shot.
# Pictures wider than 960 pixels are scaled down to that.
shot() { # file [window]
  if [ -n "${2:-}" ]; then xwd -id "$2" -silent; else xwd -root -silent; fi | convert xwd:- -resize '960x>' "$out/$1.png"
  echo "${out#"$src"/}/$1.png"
}
# Waits for a window by title and gives it time to paint; fails after 20 s.
window() {
  local id=
  for _ in $(seq 200); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
    [ -n "$id" ] && break
    sleep 0.1
  done
  [ -n "$id" ] || return 1
  sleep 1.5
  echo "$id"
}
# Clicks at a point of the launcher's centred 800 x 600 panel (window-relative moves, since
# the reported position of a framed window is off by the frame).
click_panel() {
  local win=$1 x=$2 y=$3
  eval "$(xdotool getwindowgeometry --shell "$win")"
  xdotool mousemove --window "$win" $(((WIDTH - 800) / 2 + x)) $(((HEIGHT - 600) / 2 + y)) click 1
}

guide() {
  start_desktop "${SCREEN:-1366x768}"
  "$bin/Quorix" >"$work/quorix.log" 2>&1 &
  local quorix=$!
  pids+=($quorix)
  local main about settings results
  main=$(window "^Quorix \(version")
  shot launcher "$main"
  click_panel "$main" 709 27 # "О программе"
  about=$(window "^О программе$")
  shot about "$about"
  xdotool key Return
  sleep 1
  click_panel "$main" 240 564 # "Настройки"
  settings=$(window "^Настройки$")
  # The screen's width and the viewing distance, so "Динамика" below shows degrees too.
  xdotool mousemove --window "$settings" 200 72 click 1 type "34,5"
  xdotool mousemove --window "$settings" 470 72 click 1 type "60"
  sleep 0.5
  shot settings "$settings"
  xdotool key Escape # stores, as OK does
  sleep 1

  if [ -x "$bin/Kinetra" ]; then
    # The catalogue opens on its first scenario; the guide's training is the tracking one,
    # the second of its category (typing into the list finds the category's first).
    click_panel "$main" 170 150
    xdotool type --delay 30 "Слежение"
    sleep 0.5
    xdotool key Down
    sleep 2
    click_panel "$main" 702 564 # "Одиночный сценарий"
    window '^Training$' >/dev/null
    # Right after the countdown, while the targets are marked.
    for _ in $(seq 40); do xwd -root -silent >"$work/screen.xwd"; started "$work/screen.xwd" && break; done
    convert "$work/screen.xwd" -resize '960x>' "$out/training.png"
    echo "${out#"$src"/}/training.png"
    sleep 6
    for i in 1 2 3 4 5; do xdotool mousemove $((300 + 150 * i)) $((200 + 80 * i)) click 1; sleep 0.3; done
    sleep 1
    xdotool key Escape
    results=$(window "^Quorix$" || true)
    shot results "$results"
    xdotool key Return
    sleep 1
  fi
  kill "$quorix"; wait "$quorix" 2>/dev/null || true

  if [ -x "$bin/Kinetra" ]; then
    # Started by hand, the training program only says what it is for.
    "$bin/Kinetra" >"$work/kinetra.log" 2>&1 &
    local kinetra=$!
    pids+=($kinetra)
    sleep 3 # SDL's message box has no title xdotool can search for
    shot kinetra-no-argument
    kill "$kinetra"; wait "$kinetra" 2>/dev/null || true
  fi

  # Three trainees, six weeks, improving: the README's loop (the scenarios the build made).
  local protocols=$HOME/Documents/Quorix/Protocols u w
  rm -rf "$protocols"
  for u in 1 2 3; do for w in 0 1 2 3 4 5; do
    "$bin/qxtool" simulate "$bin/../share/quorix/scenarios/Слежение@Адаптивная скорость и размер.qxs" \
      --seconds 330 --user "Ученик $u" --group "Группа 1" --seed $((u * 10 + w)) \
      --trainee 0.$((60 + 6 * w + u)) --reaction 0.$((85 - 7 * w - 3 * u)) \
      --start "$(date -d "2026-11-02 + $((7 * w)) days" +%F)T18:0$u" --out "$protocols/" >/dev/null
  done; done
  "$bin/Tallyscope" >"$work/viewer.log" 2>&1 &
  local viewer=$!
  pids+=($viewer)
  local viewerWindow timeline progress
  viewerWindow=$(window "^Quorix Protocols Viewer")
  shot viewer "$viewerWindow"
  # A training a few rows down the list.
  xdotool windowactivate --sync "$viewerWindow" 2>/dev/null || true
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
  # The mean reaction time, its column in view.
  eval "$(xdotool getwindowgeometry --shell "$progress")"
  xdotool mousemove --window "$progress" $((WIDTH - 160)) 23 click 1
  sleep 0.5
  xdotool key Down Return
  sleep 1
  xdotool mousemove --window "$progress" 620 78 click 1 key Right Right Right Right
  sleep 1
  shot progress "$progress"
  xdotool key Escape
  kill "$viewer"; wait "$viewer" 2>/dev/null || true
}

# The countdown shows only the background and a number in the middle: the training runs
# once the top or the bottom 30 % of the screen holds a second colour (a ball).
started() { # screen.xwd
  convert "$1" -sample 400x300! \( -clone 0 -crop 400x90+0+0 \) \( -clone 0 -crop 400x90+0+210 \) \
    -delete 0 -format "%k\n" info: | grep -qv '^1$'
}

# The gallery is the samples' end-to-end run: its scripted trainee follows each description,
# and the picture of a sample is the moment its promise shows (a found target's colour, a
# right pick's number), else the stage shortly after the countdown.
samples() {
  [ -x "$bin/Kinetra" ] && [ -x "$bin/samples_e2e_tool" ] || { echo "no Kinetra or samples_e2e_tool in $bin"; exit 1; }
  local shots=$work/shots name
  SAMPLES_SCREEN=${SCREEN:-1920x1080} bash "$src/tests/e2e/samples_e2e.sh" "$bin/Kinetra" "$bin/samples_e2e_tool" \
    "$src/scenarios" "$bin/../share/quorix" "$shots" "$@" || echo "some samples broke their promises (see above)"
  mkdir -p "$out/samples"
  for json in "$src"/scenarios/*.json; do
    name=$(basename "$json" .json)
    if [ $# -gt 0 ] && [[ " $* " != *" $name "* ]]; then continue; fi
    for moment in found stage; do
      if [ -f "$shots/$name-$moment.png" ]; then
        convert "$shots/$name-$moment.png" -resize '960x>' "$out/samples/$name.png"
        echo "${out#"$src"/}/samples/$name.png"
        break
      fi
    done
  done
  cmake -DSOURCES="$src/scenarios" -DOUTPUT="$out/samples.md" -P "$src/scripts/SamplesPage.cmake"
  echo "${out#"$src"/}/samples.md"
}

english() {
  start_desktop "${SCREEN:-1366x768}"
  export LANG=en_US.UTF-8
  "$bin/Quorix" >"$work/quorix.log" 2>&1 &
  local quorix=$!
  pids+=($quorix)
  local main
  main=$(window "^Quorix \(version")
  shot en-launcher "$main"
  if [ -x "$bin/Kinetra" ]; then
    # The phrases sample: its stage phrases are what a trainee reads in English.
    click_panel "$main" 170 150
    xdotool type --delay 30 "Reading"
    sleep 2
    click_panel "$main" 702 564 # "Single scenario"
    window '^Training$' >/dev/null
    for _ in $(seq 60); do xwd -root -silent >"$work/screen.xwd"; started "$work/screen.xwd" && break; done
    sleep 2
    xwd -root -silent | convert xwd:- -resize '960x>' "$out/en-kinetra.png"
    echo "${out#"$src"/}/en-kinetra.png"
    xdotool key Escape
    sleep 1
  fi
  kill "$quorix"; wait "$quorix" 2>/dev/null || true
}

case "$what" in
  guide) guide ;;
  samples) samples "$@" ;;
  english) english ;;
  all) guide; samples; english ;;
  *) echo "usage: $0 [guide|samples|english]"; exit 2 ;;
esac
