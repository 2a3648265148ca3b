#!/usr/bin/env bash
# Installs the Debian packages Pexmora and Sonavox build and test with.
# Only missing packages are fetched; a machine that has them all does nothing.
set -eu
PACKAGES=(
  build-essential cmake ninja-build pkg-config mold
  # clang: CI compiles every source with it too (make check-clang); its
  # sanitizer and libFuzzer libraries serve the README's clang build.
  clang libclang-rt-dev
  libsdl2-dev
  libfreetype-dev libfontconfig-dev fonts-liberation2
  libavformat-dev libavcodec-dev libswresample-dev libavutil-dev
  libfluidsynth-dev fluid-soundfont-gm
  libopenmpt-dev
  libcurl4-openssl-dev
  nlohmann-json3-dev
  libgtk-3-dev libkeybinder-3.0-dev fonts-symbola
  # The display scripts drive the programs' windows (xdotool) and read the
  # screen back (xwd, and ImageMagick's convert to read a pixel of it).
  xvfb xauth xdotool x11-apps imagemagick
  # strace: a test kills the game's exit at each rename and link it makes.
  strace
  libgtest-dev libgmock-dev
  libbenchmark-dev
  libpixman-1-dev
)
# One question to the package database for all of them: `make run` asks it
# every time, before it builds.
declare -A installed=()
while read -r name status; do
  if [ "$status" = "install ok installed" ]; then installed[$name]=1; fi
done < <(dpkg-query -W -f='${Package} ${Status}\n' "${PACKAGES[@]}" 2>/dev/null || true)
missing=()
for p in "${PACKAGES[@]}"; do
  [ -n "${installed[$p]:-}" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing missing packages: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive

# Another install (an unattended upgrade, a second terminal) may hold the
# package manager's lock: wait for it, a few minutes at most, then say who
# holds it.
LOCK_WAIT=${PEXMORA_APT_LOCK_WAIT:-300}
LOCK_POLL=${PEXMORA_APT_LOCK_POLL:-5}
apt() {
  local deadline=$((SECONDS + LOCK_WAIT)) out said=0
  while :; do
    if out=$($SUDO apt-get -o DPkg::Lock::Timeout=10 "$@" 2>&1); then
      return 0
    fi
    if ! grep -qiE 'could not get lock|unable to acquire|unable to lock|another process' <<<"$out"; then
      printf '%s\n' "$out" >&2
      return 1
    fi
    if [ $SECONDS -ge $deadline ]; then
      printf '%s\n' "$out" >&2
      echo "The package manager is still locked after ${LOCK_WAIT} s, held by:" >&2
      ps -eo pid=,args= | grep -E '[a]pt|[d]pkg|[u]nattended' >&2 || echo "  (no package process found)" >&2
      echo "Let it finish (or stop it), then run the command again." >&2
      return 1
    fi
    if [ $said = 0 ]; then
      echo "Another program holds the package manager's lock; waiting for it (at most ${LOCK_WAIT} s)..."
      said=1
    fi
    sleep "$LOCK_POLL"
  done
}
apt update -qq
apt install -y -qq --no-install-recommends "${missing[@]}"
echo "Installed: ${missing[*]}"
