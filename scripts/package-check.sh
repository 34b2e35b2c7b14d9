#!/usr/bin/env bash
# Builds the Debian package, checks it with lintian (any error or warning fails), installs
# it on this machine, starts every installed program once under Xvfb and removes the
# package again (KEEP_PACKAGE=1 keeps it).
# Needs root or sudo for apt-get. DISPLAY_NUMBER picks the Xvfb display (default 71).
set -euo pipefail
cd "$(dirname "$0")/.."
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

# SKIP_BUILD=1 packages the build folder as it is (the installed programs must be built).
if [ "${SKIP_BUILD:-0}" != 1 ]; then ./scripts/build.sh; fi
rm -f build/quorix_*.deb
(cd build && cpack -G DEB >/dev/null)
deb=$(ls build/quorix_*.deb)
echo "package: $deb"
dpkg-deb -f "$deb" Depends

# Debian's own checker: any error or warning fails the check (notes pass).
command -v lintian >/dev/null || { echo "lintian is not installed (scripts/install-deps.sh)"; exit 1; }
findings=$(lintian --tag-display-limit 0 "$deb" 2>&1 | grep -E '^[EW]: ' || true)
if [ -n "$findings" ]; then echo "lintian:"; echo "$findings"; exit 1; fi
echo "lintian: no errors or warnings"

# The layout the launcher relies on: programs side by side, the samples in ../share/quorix.
contents=$(dpkg-deb -c "$deb")
for f in ./usr/bin/Quorix ./usr/bin/Tallyscope ./usr/bin/Stagewright ./usr/bin/qxtool ./usr/share/man/man1/qxtool.1.gz \
         ./usr/share/man/man1/Quorix.1.gz ./usr/share/man/man1/Tallyscope.1.gz ./usr/share/man/man1/Stagewright.1.gz \
         ./usr/share/doc/quorix/copyright ./usr/share/doc/quorix/changelog.Debian.gz \
         ./usr/share/applications/quorix.desktop ./usr/share/applications/tallyscope.desktop \
         ./usr/share/applications/stagewright.desktop \
         ./usr/share/icons/hicolor/scalable/apps/quorix.svg ./usr/share/quorix/sounds/signal.wav; do
  grep -q " $f\$" <<<"$contents" || { echo "missing in the package: $f"; exit 1; }
done
grep -q '^.* \./usr/share/quorix/scenarios/.*\.qxs$' <<<"$contents" || { echo "no scenarios in the package"; exit 1; }

# A quorix package installed before the check is replaced by this build and kept.
if dpkg-query -W -f='${Status}' quorix 2>/dev/null | grep -q "install ok installed"; then
  echo "quorix was installed already: it is replaced by this build and not removed afterwards"
  KEEP_PACKAGE=1
fi
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "./$deb" >/dev/null
remove_package() {
  if [ "${KEEP_PACKAGE:-0}" != 1 ]; then DEBIAN_FRONTEND=noninteractive $SUDO apt-get remove -y -q quorix >/dev/null; fi
}

work=$(mktemp -d)
display=":${DISPLAY_NUMBER:-71}"
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
  remove_package
}
trap cleanup EXIT

/usr/bin/qxtool --version
man -w qxtool >/dev/null
/usr/bin/qxtool build scenarios/mot.json -o "$work/built" >/dev/null

Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=$display HOME=$work/home XDG_RUNTIME_DIR=$work/run LANG=C.UTF-8
# The test run draws off screen; the installed programs must use the virtual display.
unset QT_QPA_PLATFORM SDL_VIDEODRIVER WAYLAND_DISPLAY
mkdir -p "$HOME/.local/share" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

# A program passes when its main window appears; it is then closed.
check_window() {
  local program=$1 title=$2
  "/usr/bin/$program" >"$work/$program.log" 2>&1 &
  local pid=$!
  if ! timeout 20 xdotool search --sync --name "$title" >/dev/null; then
    echo "$program: no window \"$title\""; cat "$work/$program.log"; kill "$pid" 2>/dev/null || true; exit 1
  fi
  echo "$program: window \"$title\" is up"
  kill "$pid"; wait "$pid" 2>/dev/null || true
}
ls /usr/share/quorix/translations/quorix_*_en.qm >/dev/null || { echo "the English catalogues are not installed"; exit 1; }
check_window Quorix "^Quorix \(version"
# The launcher's first start seeds the scenarios folder from the installed library.
ls "$HOME/Documents/Quorix/Scenarios/"*.qxs >/dev/null || { echo "Quorix: the sample library was not copied"; exit 1; }
check_window Tallyscope "^Quorix Protocols Viewer"
check_window Stagewright "^Stagewright"

if [ -x /usr/bin/Kinetra ]; then
  # Started by hand without a scenario it says so and ends; that proves it loads.
  set +e
  DISPLAY= timeout 20 /usr/bin/Kinetra >"$work/kinetra.log" 2>&1
  rc=$?
  set -e
  if [ "$rc" -ge 124 ]; then echo "Kinetra: did not end (rc $rc)"; cat "$work/kinetra.log"; exit 1; fi
  echo "Kinetra: starts and ends (rc $rc): $(head -n 1 "$work/kinetra.log")"
fi

# A sample training through the installed launcher: start, a few clicks, Esc, the results.
if [ -x /usr/bin/Kinetra ]; then
  kill "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
  bash tests/e2e/quorix_e2e.sh /usr/bin/Quorix "${ARTEFACTS:-$work/artefacts}" || { echo "installed training failed"; exit 1; }
fi
echo "package check passed"
