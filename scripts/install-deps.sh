#!/bin/sh
# Installs the Debian packages that Almanix needs to build, test and benchmark.
# Does nothing (and is quick) when every package is already there.
set -eu

PACKAGES="
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-l10n-tools qt6-translations-l10n qt6-svg-dev
  libgl-dev libx11-dev libxcb1-dev
  libgtest-dev libgmock-dev libbenchmark-dev libnova-dev
  clang-format clang libclang-rt-14-dev
  xvfb xauth icewm x11-utils xdotool wmctrl imagemagick qt6-gtk-platformtheme
  sway waybar qt6-wayland dbus dbus-bin jq dunst
  fonts-liberation
  desktop-file-utils appstream libglib2.0-bin
  tzdata ccache
  libgeonames-dev python3-icalendar
"

missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing="$missing $p"
  fi
done

[ -z "$missing" ] && exit 0

echo "Installation des paquets manquants :$missing"
if [ "$(id -u)" -eq 0 ]; then
  SUDO=""
else
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
# shellcheck disable=SC2086
$SUDO apt-get install -y -qq --no-install-recommends $missing
