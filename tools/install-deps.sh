#!/usr/bin/env bash
# Installs the Debian packages Pexmora and Sonavox build and test with.
# Only missing packages are fetched; a machine that has them all does nothing.
set -eu
PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev
  libfreetype-dev libfontconfig-dev fonts-liberation2
  libavformat-dev libavcodec-dev libswresample-dev libavutil-dev
  libfluidsynth-dev fluid-soundfont-gm
  libopenmpt-dev
  libcurl4-openssl-dev
  nlohmann-json3-dev
  libgtk-3-dev libkeybinder-3.0-dev
  xvfb xauth
  libgtest-dev libgmock-dev
  libbenchmark-dev
  libpixman-1-dev
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing missing packages: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
