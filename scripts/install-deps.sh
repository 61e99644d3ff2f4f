#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and be tested.
# Skips what is already there; runs apt-get as root, or through sudo.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  qt6-base-dev
  libsdl2-mixer-dev timgm6mb-soundfont freepats
  fonts-dejavu-core fonts-liberation fonts-urw-base35 fonts-comic-neue
  libgtest-dev libbenchmark-dev
  clang libclang-rt-14-dev llvm-14
  xvfb xauth xdotool
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
else
  sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
