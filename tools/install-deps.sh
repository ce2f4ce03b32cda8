#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing the game need.
# Idempotent: when every package is already installed it does nothing and prints nothing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config clang libclang-rt-14-dev
  libbullet-dev libcurl4-openssl-dev zlib1g-dev libzip-dev
  libpng-dev libjpeg62-turbo-dev libfreetype-dev
  libvorbis-dev libogg-dev
  libsdl2-dev libglew-dev libgl1-mesa-dev libgl1-mesa-dri
  libespeak-ng-dev espeak-ng
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libx11-dev libxtst-dev
  zip unzip p7zip-full
  fonts-dejavu-core xdg-user-dirs xdg-utils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
