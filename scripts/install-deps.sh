#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the programs and the tests need.
set -euo pipefail
PACKAGES=(
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-l10n-tools libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libssl-dev
  libfontconfig-dev libfreetype-dev nlohmann-json3-dev libgtest-dev libbenchmark-dev cmake
  ninja-build pkg-config clang libclang-rt-14-dev fonts-liberation fonts-dejavu-core fonts-wine
  xvfb xauth xdotool openbox x11-apps imagemagick locales ccache qt6-translations-l10n
  help2man dpkg-dev file libxtst-dev xfonts-base lintian weston qt6-wayland qt6-charts-dev libqt6opengl6-dev libsqlite3-dev
)
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
# The interface follows the desktop's language; the tests start the programs in a Russian
# and an English locale, which a fresh machine has not generated yet.
for loc in ru_RU en_US; do
  locale -a 2>/dev/null | grep -qix "${loc}.utf8" || $SUDO localedef -i "$loc" -f UTF-8 "${loc}.UTF-8"
done
