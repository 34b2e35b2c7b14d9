#!/usr/bin/env bash
# The training program on this machine: frames per second, CPU per frame and geometry
# calls per frame on generated scenarios, then clicks sent at known moments against the
# times the protocol recorded. Runs under its own Xvfb with openbox (software GL).
#
#   bench/kinetra/kinetra_bench.sh [--smoke] LABEL=KINETRA ...
#
# LABEL=PATH runs that binary; LABEL:DRIVER=PATH runs it with SDL_RENDER_DRIVER=DRIVER
# (e.g. new:software=build/bin/Kinetra). Old and new binaries given together run side by
# side, case by case. The helper is build/bin/kinetra_bench_tool (KINETRA_BENCH_TOOL).
# Prints figures only; it judges nothing.
set -u
here=$(cd "$(dirname "$0")" && pwd)
smoke=0
[ "${1:-}" = --smoke ] && { smoke=1; shift; }
[ $# -gt 0 ] || { echo "usage: $0 [--smoke] LABEL[:DRIVER]=KINETRA ..."; exit 2; }
TOOL=${KINETRA_BENCH_TOOL:-$here/../../build/bin/kinetra_bench_tool}
for tool in Xvfb openbox xdotool /usr/bin/time "$TOOL"; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is missing"; exit 0; }
done

source "$here/../../tests/e2e/virtual_desktop.sh"
start_isolated_session
fail() { echo "FAIL: $*"; exit 1; }
W=1366 H=768
start_virtual_desktop 150 199 ${W}x$H

if [ $smoke = 1 ]; then
  counts=(255) modes=(2d) texts=(texts) run_extra=3 click_counts=(30) averages=(on) click_seconds=10
else
  counts=(30 100 255 576 1000) modes=(2d 3d) texts=(texts blank) run_extra=5 click_counts=(30 255)
  averages=(on off) click_seconds=${KINETRA_BENCH_CLICK_SECONDS:-60}
fi
# KINETRA_BENCH_PART=frames or clicks runs one part alone; KINETRA_BENCH_BALLS="255 1000"
# and KINETRA_BENCH_MODES="2d" narrow the frame cases.
[ -n "${KINETRA_BENCH_BALLS:-}" ] && read -r -a counts <<<"$KINETRA_BENCH_BALLS"
[ -n "${KINETRA_BENCH_MODES:-}" ] && read -r -a modes <<<"$KINETRA_BENCH_MODES"
[ "${KINETRA_BENCH_PART:-}" = clicks ] && counts=()
[ "${KINETRA_BENCH_PART:-}" = frames ] && click_counts=()

# Starts a binary on a scenario; sets kpid. $1 label and driver, $2 binary, $3 scenario, $4 time file.
launch() {
  local driver=
  case $1 in *:*) driver=${1#*:} ;; esac
  ( [ -n "$driver" ] && export SDL_RENDER_DRIVER=$driver
    exec env KINETRA_FRAME_REPORT=1 /usr/bin/time -f "%e %U %S" -o "$4" "$2" "\"$3\"" 2>"$work/err" ) &
  kpid=$!
  local wid=
  for _ in $(seq 100); do
    wid=$(xdotool search --name '^Training$' 2>/dev/null | head -n 1)
    [ -n "$wid" ] && break
    sleep 0.1
  done
  [ -n "$wid" ] && xdotool windowactivate --sync "$wid" >/dev/null 2>&1
}
finish() { # waits for the run to end, pressing Esc when it is still going after $1 s
  for _ in $(seq $(($1 * 10))); do kill -0 "$kpid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$kpid" 2>/dev/null && xdotool key Escape
  wait "$kpid" 2>/dev/null
}
# One run that is ended by Esc $4 s after the window showed; prints "frames wall cpu".
timed_run() { # label binary scenario seconds
  launch "$1" "$2" "$3" "$work/time"
  sleep 3.5
  xdotool mousemove $((W / 2)) $((H / 2)) click 1 # one response, so the protocol is saved
  sleep "$(echo "x = $4 - 4.5; if (x < 0) x = 0; x" | bc)"
  # Again at the end: the first lands in the countdown when the start was slow. Esc a
  # second later, so a slow frame does not read both at once.
  xdotool click 1
  sleep 1
  xdotool key Escape
  finish 30
  local frames calls
  frames=$(sed -n 's/^frames \([0-9]*\),.*/\1/p' "$work/err")
  calls=$(sed -n 's/.*geometry calls per frame \([0-9.]*\).*/\1/p' "$work/err")
  read -r wall user sys <"$work/time"
  echo "${frames:-0} $wall $(echo "$user + $sys" | bc) ${calls:--}"
}

echo "== Frames: 2 cores, Xvfb ${W}x$H, balls at speed 40; figures over ${run_extra} s of moving balls"
printf '%-34s %-20s %8s %10s %8s  %s\n' case binary fps "CPU/frame" "calls" "protocol (dropped, longest)"
for n in "${counts[@]}"; do for mode in "${modes[@]}"; do for t in "${texts[@]}"; do
  name="Bench@${n}_${mode}_$t"
  "$TOOL" scenario "$name" "$n" "$mode" "$t" 600 || fail "scenario"
  for run in "$@"; do
    label=${run%%=*} bin=${run#*=}
    # Two runs, Esc after 4.5 s and after 4.5 + extra s: the difference is moving balls only.
    read -r fa wa ca _ < <(timed_run "$label" "$bin" "$name" 4.5)
    read -r fb wb cb calls < <(timed_run "$label" "$bin" "$name" "$(echo "4.5 + $run_extra" | bc)")
    figures=$("$TOOL" protocol | sed -n 's/.*DroppedFrameCount \([^ ]*\) LongestFrameTime \([^ ]*\).*/\1, \2 s/p')
    df=$((fb - fa))
    if [ "$df" -gt 0 ]; then
      fps=$(echo "scale=1; $df / ($wb - $wa)" | bc)
      cpu=$(echo "scale=1; 1000 * ($cb - $ca) / $df" | bc)
    else fps=- cpu=-; fi
    printf '%-34s %-20s %8s %8s ms %8s  %s\n' "$n balls $mode $t" "$label" "$fps" "$cpu" "$calls" "${figures:--}"
  done
done; done; done

echo "== Clicks: left clicks about 1.06 s apart through XTest, recorded against sent intervals"
for n in "${click_counts[@]}"; do for avg in "${averages[@]}"; do
  name="Bench@clicks_$n"
  "$TOOL" scenario "$name" "$n" 2d texts "$click_seconds" || fail "scenario"
  "$TOOL" average "$avg"
  for run in "$@"; do
    label=${run%%=*} bin=${run#*=}
    launch "$label" "$bin" "$name" "$work/time"
    sleep 4
    clicks=$(( (click_seconds - 2) * 1000 / 1060 ))
    "$TOOL" clicks "$clicks" 1060 $((W / 2)) $((H / 2)) "$work/moments"
    finish $((click_seconds * 3))
    read -r wall _ _ <"$work/time"
    stamps=$(sed -n 's/.*presses timed by the X server \([0-9]*\), on reading \([0-9]*\).*/, stamps X server \1 reading \2/p' "$work/err")
    printf '%-34s %-20s %s; run %s s for a %s s training%s\n' "$n balls, AverageFPS $avg" "$label" \
      "$("$TOOL" protocol "$work/moments" | tail -n 1)" "$wall" "$click_seconds" "$stamps"
  done
  "$TOOL" average on
done; done
