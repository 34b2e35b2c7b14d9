#!/usr/bin/env bash
# Tallyscope in English: under an English locale no text of its first window is Russian; the
# launcher's language setting ("UiLanguage" = "ru" in qx.cfg) brings the Russian texts back.
# The program writes its visible widgets' texts to $QUORIX_WIDGET_TEXTS once its window shows
# (a line each: the kind of text, a tab, the text).
# The protocols folder stays empty: trainees' and scenarios' names are data, not interface.
# Exit 77 (skipped) when the tools are missing.
set -u
TALLYSCOPE=$1
TOOL=$2
source "$(dirname "$0")/virtual_desktop.sh"
require_tools Xvfb openbox xdotool

start_isolated_session
export LANG=en_US.UTF-8
errlog=$work/viewer.err
start_virtual_desktop 221 290 1366x768

# Starts the viewer until it has written its texts to the file $1, then ends it.
viewer_texts() {
  rm -f "$1"
  QUORIX_WIDGET_TEXTS=$1 "$TALLYSCOPE" 2>>"$errlog" &
  local pid=$!
  pids+=("$pid")
  for _ in $(seq 150); do
    [ -s "$1" ] && break # written whole at once
    kill -0 "$pid" 2>/dev/null || fail "the viewer ended before writing its texts"
    sleep 0.2
  done
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  [ -s "$1" ] || fail "no widget texts in $1"
}

english=$work/english.txt
viewer_texts "$english"
if grep -nP '\p{Cyrillic}' "$english"; then fail "Russian texts in the English viewer (above)"; fi
for text in 'Refresh list' 'Exit' 'Trainee:' 'Scenario:' '<All groups>' 'View'; do
  cut -f2- "$english" | grep -qxF "$text" || fail "no \"$text\" among the English texts: $(tr '\n' '|' <"$english")"
done

"$TOOL" --ui-language ru >/dev/null || fail "the setting was not written"
russian=$work/russian.txt
viewer_texts "$russian"
for text in 'Обновить список' 'Выход' 'Пользователь:' 'Сценарий:' '<Все группы>' 'Просмотреть'; do
  cut -f2- "$russian" | grep -qxF "$text" || fail "no \"$text\" with the setting \"ru\": $(tr '\n' '|' <"$russian")"
done
echo "PASS"
