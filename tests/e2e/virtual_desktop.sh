# Sourced by the end-to-end tests. start_virtual_desktop starts Xvfb on a free display in FIRST..LAST with the given
# screen size, then openbox (full-screen windows are misplaced without a window manager);
# wait_window waits for a visible window by title.
# Needs the caller's pids array and fail function (a default one is below).
wait_window() { # name regex [tenths of a second, 150] → window id
  local id=
  for _ in $(seq "${2:-150}"); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

start_virtual_desktop() { # first last WIDTHxHEIGHT
  local n
  for n in $(seq "$1" "$2"); do [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break; done
  export DISPLAY=:$n
  Xvfb "$DISPLAY" -screen 0 "$3x24" -nolisten tcp >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
  xdotool getdisplaygeometry >/dev/null 2>&1 || fail "Xvfb did not start"
  openbox --sm-disable >/dev/null 2>&1 &
  pids+=($!)
  sleep 1
}

# A fresh HOME and runtime folder in a temporary work folder ($work), the programs on the
# virtual display, and the started processes ($pids) ended with the work folder on exit.
start_isolated_session() {
  work=$(mktemp -d)
  export HOME=$work/home XDG_RUNTIME_DIR=$work/run LANG=ru_RU.UTF-8 TZ=UTC SDL_AUDIODRIVER=dummy
  mkdir -p "$HOME/.local/share" && mkdir -m 700 -p "$XDG_RUNTIME_DIR"
  unset SDL_VIDEODRIVER WAYLAND_DISPLAY QT_QPA_PLATFORM LC_ALL LC_MESSAGES LANGUAGE
  pids=()
  trap end_isolated_session EXIT
}
end_isolated_session() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null; wait "${pids[i]}" 2>/dev/null; done
  rm -rf "$work"
}

# Ends the test as skipped (exit 77) when a command it needs is missing.
require_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
  done
}
# For programs started with QUORIX_WIDGET_TEXTS=<file>: waits until the dumped texts hold a
# line matching the pattern; no_cyrillic fails the test on any Cyrillic in them.
wait_text() { # pattern [tenths of a second, 100]
  for _ in $(seq "${2:-100}"); do grep -qP "$1" "$QUORIX_WIDGET_TEXTS" 2>/dev/null && return 0; sleep 0.1; done
  return 1
}
no_cyrillic() { # what
  if grep -P '[\x{0400}-\x{04FF}]' "$QUORIX_WIDGET_TEXTS"; then fail "Cyrillic in $1 (lines above)"; fi
}
# Ends the test as failed, with the end of the program's error output ($errlog) when set.
fail() { echo "FAIL: $*"; [ -n "${errlog:-}" ] && [ -f "$errlog" ] && tail -20 "$errlog"; exit 1; }
