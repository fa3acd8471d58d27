#!/usr/bin/env bash
# Installs the Debian packages the program and its tests need, when any is missing.
set -euo pipefail
packages=(
  cmake g++ ninja-build pkg-config
  qt6-base-dev libgl-dev
  libsqlcipher-dev zlib1g-dev libssl-dev
  libicu-dev libxkbcommon-dev libxkbcommon-x11-dev libxcb-xkb-dev xkb-data unicode-data
  xvfb x11-xkb-utils x11-utils xdotool xclip
  util-linux
  libgtest-dev libgmock-dev libbenchmark-dev
  libfontconfig-dev fonts-kacst fonts-dejavu-core
  antiword
  clang-14 libclang-rt-14-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
