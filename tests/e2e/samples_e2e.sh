#!/usr/bin/env bash
# Every sample played by a scripted trainee (samples_e2e_tool) under Xvfb with openbox: it
# follows each description and checks what the description promises. The Russian and the
# English library (SAMPLES_LANGUAGES, "ru en" unless set) play side by side, each in a
# session and on a display of its own: the trainee mostly waits for the training's time, so
# two at once take little longer than one. The screenshots stay in ARTEFACTS as PNG (the
# English library's named en-*). Exit 77 (skipped) when the tools are missing.
#   samples_e2e.sh KINETRA TOOL SAMPLE_SOURCES BUILT_SHARE ARTEFACTS [NAME...]
set -u
KINETRA=$1 TOOL=$2 SOURCES=$3 SHARE=$4 ARTEFACTS=$5
shift 5
source "$(dirname "$0")/virtual_desktop.sh"
require_tools Xvfb openbox xdotool convert

rm -rf "$ARTEFACTS" && mkdir -p "$ARTEFACTS"
# A library in a session of its own; the display ranges keep the two apart.
play() { # language first-display last-display NAME...
  local language=$1 first=$2 last=$3
  shift 3
  start_isolated_session
  start_virtual_desktop "$first" "$last" "${SAMPLES_SCREEN:-1366x768}"
  SAMPLES_LANGUAGES=$language "$TOOL" "$KINETRA" "$SOURCES" "$SHARE" "$ARTEFACTS" "$@"
}
languages=(${SAMPLES_LANGUAGES:-ru en})
runs=()
first=200
for language in "${languages[@]}"; do
  (play "$language" "$first" $((first + 24)) "$@") >"$ARTEFACTS/$language.log" 2>&1 &
  runs+=($!)
  first=$((first + 25))
done
rc=0
for i in "${!languages[@]}"; do
  wait "${runs[i]}" || rc=1
  cat "$ARTEFACTS/${languages[i]}.log"
done
for shot in "$ARTEFACTS"/*.ppm; do
  [ -e "$shot" ] && convert "$shot" "${shot%.ppm}.png" && rm "$shot"
done
exit $rc
