#!/usr/bin/env bash
# Installs the Debian packages (Debian 12) the program needs.
#   setup.sh           to build, run and test it (what run.sh and test.sh need)
#   setup.sh package   only to build the Debian package (what package.sh needs)
#   --list             prints the packages of that set instead of installing them
set -euo pipefail
# To build the program and its package: compiler, Qt, the libraries it links, dpkg-shlibdeps, the icons.
build=(g++ make cmake pkg-config git qt6-base-dev libsqlite3-dev libgl-dev libzint-dev libxlsxwriter-dev
  mdbtools-dev libpq-dev dpkg-dev librsvg2-bin)
# To run it from the build folder: the database drivers, Persian fonts and Qt's Persian texts.
run=(libqt6sql6-sqlite libqt6sql6-psql fonts-farsiweb fonts-freefarsi fonts-dejavu-core qt6-translations-l10n)
# To test it: a virtual display, PDF and barcode readers, a spreadsheet reader, the Access tools, a
# throwaway PostgreSQL server, the desktop entry and package checkers.
test=(zlib1g-dev xvfb xauth poppler-utils zbar-tools libreoffice-calc-nogui mdbtools desktop-file-utils lintian strace
  postgresql)

set_name="all"; list=
for argument in "$@"; do
  case "$argument" in
    package) set_name="package" ;;
    --list) list=1 ;;
    *) echo "setup.sh: unknown argument '$argument' (package, --list)" >&2; exit 2 ;;
  esac
done
if [ "$set_name" = package ]; then
  packages=("${build[@]}")
else
  packages=("${build[@]}" "${run[@]}" "${test[@]}")
fi
if [ -n "$list" ]; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
