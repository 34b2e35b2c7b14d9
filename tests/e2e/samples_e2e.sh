#!/usr/bin/env bash
# Every sample played by a scripted trainee (samples_e2e_tool) under Xvfb with openbox: it
# follows each description and checks what the description promises. The screenshots stay
# in ARTEFACTS as PNG. Exit 77 (skipped) when the tools are missing.
#   samples_e2e.sh KINETRA TOOL SAMPLE_SOURCES BUILT_SHARE ARTEFACTS [NAME...]
set -u
KINETRA=$1 TOOL=$2 SOURCES=$3 SHARE=$4 ARTEFACTS=$5
shift 5
source "$(dirname "$0")/virtual_desktop.sh"
require_tools Xvfb openbox xdotool convert

start_isolated_session
start_virtual_desktop 200 249 "${SAMPLES_SCREEN:-1366x768}"
rm -rf "$ARTEFACTS" && mkdir -p "$ARTEFACTS"
"$TOOL" "$KINETRA" "$SOURCES" "$SHARE" "$ARTEFACTS" "$@"
rc=$?
for shot in "$ARTEFACTS"/*.ppm; do
  [ -e "$shot" ] && convert "$shot" "${shot%.ppm}.png" && rm "$shot"
done
exit $rc
