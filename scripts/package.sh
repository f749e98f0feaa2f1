#!/usr/bin/env bash
# Builds the Debian package orv_<version>_amd64.deb into the checkout, from CMake's install rules and CPack.
# Install it with:  sudo dpkg -i orv_*.deb; sudo apt-get -f install
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/build.sh
out="build/package"
rm -rf "$out"
cpack --config build/CPackConfig.cmake -B "$out" >/dev/null
deb=$(ls "$out"/orv_*.deb)
mv -f "$deb" .
echo "$(basename "$deb")"
