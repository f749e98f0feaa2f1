#!/usr/bin/env bash
# Installs the Debian packages the program needs to build, run and be tested (Debian 12).
set -euo pipefail
packages=(g++ make cmake pkg-config qt6-base-dev libqt6sql6-sqlite libsqlite3-dev libgl-dev
  libzint-dev libxlsxwriter-dev mdbtools mdbtools-dev
  fonts-farsiweb fonts-freefarsi fonts-dejavu-core qt6-translations-l10n xvfb xauth poppler-utils zbar-tools
  libreoffice-calc-nogui dpkg-dev desktop-file-utils librsvg2-bin strace libqt6sql6-psql libpq-dev postgresql)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
