#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Vuviduzo needs, when missing.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config ccache mold
  qt6-base-dev libgl1-mesa-dev libxkbcommon-dev
  nlohmann-json3-dev libicu-dev libssl-dev libsecret-1-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth zsh fonts-dejavu-core fonts-inter breeze-icon-theme libqt6svg6
  dbus at-spi2-core mousepad libpulse-dev pulseaudio pulseaudio-utils
  libxcb1-dev libxcb-xtest0-dev libxcb-xinput-dev libxcb-xkb-dev libxcb-shape0-dev openbox xdg-utils libglib2.0-bin
  clang libclang-rt-14-dev clang-format
  desktop-file-utils appstream
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
