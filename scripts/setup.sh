#!/usr/bin/env bash
# Installs the Debian packages Velumark needs to build and test, when missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libgtest-dev googletest libbenchmark-dev
  clang libclang-rt-14-dev lld clang-format libfreetype-dev
  xvfb xauth xdotool xclip libx11-dev libpng-dev pngcheck
  netpbm imagemagick python3-pil
  desktop-file-utils man-db groff-base appstream librsvg2-bin
  emscripten node-acorn chromium
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  # Debian rebuilds the index of the manual pages after each install that brings
  # some, which takes seconds to a minute; nothing here reads the index. The
  # setting covers a machine that installs man-db now; where man-db is already
  # there it keeps its answer in a file, which is set aside for this install only.
  echo "man-db man-db/auto-update boolean false" | $sudo debconf-set-selections
  auto_update=/var/lib/man-db/auto-update
  if [ -e "$auto_update" ]; then
    $sudo rm -f "$auto_update"
    trap '$sudo touch "$auto_update"' EXIT
  fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
