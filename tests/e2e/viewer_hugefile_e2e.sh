#!/usr/bin/env bash
# The viewer started on a protocols folder that holds two sparse files of several GB among
# three ordinary protocols: one with a real protocol head, one of zeros. The window opens
# within seconds, the ordinary protocols are read (their heads land in the head cache) and
# the huge ones are skipped as damaged, and the window answers: Enter opens the current
# protocol, Esc closes it. Exit 77 (skipped) when the tools are missing.
set -u
TALLYSCOPE=$1
QXTOOL=$2
SCENARIOS=$3
ARTEFACTS=$4
source "$(dirname "$0")/virtual_desktop.sh"
require_tools Xvfb openbox xdotool xwd convert python3 truncate
mkdir -p "$ARTEFACTS"

start_isolated_session
errlog=$work/viewer.err

protocols="$HOME/Documents/Quorix/Protocols"
mkdir -p "$protocols"
seed=1
for scenario in "Внимание@Зрительный поиск" "Слежение@Адаптивная скорость и размер" "Внимание@Числа по порядку"; do
  "$QXTOOL" simulate "$SCENARIOS/$scenario.qxs" --seconds 20 --seed $seed --out "$protocols" >/dev/null ||
    fail "no protocol of $scenario"
  seed=$((seed + 1))
done
normal=$(ls "$protocols" | sort)
[ "$(echo "$normal" | wc -l)" = 3 ] || fail "expected 3 simulated protocols, got: $normal"
# Sparse: they take no disk space. The first has a good head: only its size betrays it.
cp "$protocols/$(echo "$normal" | head -n 1)" "$protocols/huge-head.qxp"
truncate -s 4G "$protocols/huge-head.qxp" && truncate -s 6G "$protocols/huge-zeros.qxp" || fail "no sparse files"

start_virtual_desktop 281 350 1366x768

started=$EPOCHREALTIME
"$TALLYSCOPE" 2>"$work/viewer.err" &
pids+=($!)
main=$(wait_window '^Quorix Protocols Viewer' 100) || fail "no viewer window within 10 s"
# The list is filled after the window shows; the head cache then holds what was read.
cache="$HOME/.cache/quorix/protocol-heads.sqlite"
cached() {
  python3 - "$cache" <<'PY' 2>/dev/null
import sqlite3, sys
rows = sqlite3.connect(f"file:{sys.argv[1]}?mode=ro", uri=True).execute("SELECT name FROM heads ORDER BY name")
print("\n".join(bytes(r[0]).decode() if isinstance(r[0], bytes) else r[0] for r in rows))
PY
}
listed=
for _ in $(seq 100); do
  listed=$(cached)
  [ -n "$listed" ] && break
  sleep 0.1
done
echo "window and list after $(python3 -c "print(round($EPOCHREALTIME - $started, 2))") s"
[ "$listed" = "$normal" ] || fail "read heads: [$listed], expected the three protocols: [$normal]"

xwd -id "$main" -silent | convert xwd:- "$ARTEFACTS/viewer-hugefile.png" || fail "no screenshot"
xdotool windowactivate --sync "$main" 2>/dev/null || true
xdotool key Return
view=$(wait_window '^Просмотр протокола$' 50) || fail "the window does not answer: Enter opened no protocol"
xdotool windowactivate --sync "$view" key Escape 2>/dev/null
for _ in $(seq 50); do xdotool search --onlyvisible --name '^Просмотр протокола$' >/dev/null 2>&1 || break; sleep 0.1; done
xdotool search --onlyvisible --name '^Просмотр протокола$' >/dev/null 2>&1 && fail "Esc did not close the protocol view"
[ -f "$protocols/huge-head.qxp" ] && [ -f "$protocols/huge-zeros.qxp" ] || fail "a huge file was touched"
echo "PASS"
