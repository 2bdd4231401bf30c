#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the demo need, when some are
# missing. As root it runs apt-get itself; otherwise it uses sudo when that works without
# a password prompt, and else prints the exact command to run.
set -eu
packages=(
  cmake ninja-build g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-image-formats-plugins libgl-dev libwebp-dev libicu-dev
  libxcb1-dev libxcb-shm0-dev libboost-dev
  qt6-tools-dev
  qt6-declarative-dev qml6-module-qtquick qml6-module-qtquick-layouts qml6-module-qtquick-window
  qml6-module-qtqml qml6-module-qtqml-workerscript qt6-declarative-dev-tools
  libgtest-dev googletest libbenchmark-dev
  fonts-liberation fontconfig
  xvfb xauth x11-utils xdotool imagemagick
  clang libclang-rt-14-dev valgrind
  dbus at-spi2-core python3-pyatspi gir1.2-atspi-2.0 orca
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
cmd=(apt-get install -y --no-install-recommends "${missing[@]}")
if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq || true
  "${cmd[@]}"
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  sudo -n env DEBIAN_FRONTEND=noninteractive apt-get update -qq || true
  sudo -n env DEBIAN_FRONTEND=noninteractive "${cmd[@]}"
else
  echo "These packages are missing: ${missing[*]}" >&2
  echo "Install them with:  sudo ${cmd[*]}" >&2
  exit 1
fi
