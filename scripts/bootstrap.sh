#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the benchmark need, and only what is
# missing, so running it again costs a second.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  googletest libgtest-dev
  qt6-base-dev libgl-dev fonts-wine
  dosfstools
  libssl-dev
  g++-mingw-w64-x86-64 wine wine64 nsis zip unzip
  time
  xvfb xauth xdotool imagemagick openbox x11-utils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "bootstrap: installing ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
