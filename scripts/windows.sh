#!/usr/bin/env bash
# Builds the program for Windows (x86-64) here on Debian, with the MinGW-w64 cross compilers, runs its
# tests under Wine, and leaves orv.exe with everything it needs in dist/windows/orv/, and from that folder
# the installer orv-<version>-setup.exe and the portable orv-<version>-windows.zip here.
#
#   ./scripts/windows.sh            toolchain (built once, then cached), program, tests, folder, installer
#   ./scripts/windows.sh --no-tests the same without the tests
#
# Run as root or with sudo on a fresh Debian 12 machine: the first run installs the cross compilers, Wine
# and NSIS, and builds the libraries for Windows (about 40 minutes, most of it Qt); later runs take them
# from the cache (~/.cache/orv-windows, or ORV_WINDOWS_CACHE).
set -euo pipefail
cd "$(dirname "$0")/.."
run_tests=1
for arg in "$@"; do
  case "$arg" in
    --no-tests) run_tests=0 ;;
    *) echo "usage: $0 [--no-tests]" >&2; exit 2 ;;
  esac
done

started=$SECONDS
toolchain="$(./scripts/windows/toolchain.sh)"
echo "toolchain: $toolchain ($((SECONDS - started)) s)"
prefixes=()
read -r -a prefixes < <(sed -n 's/^set(ORV_WINDOWS_PREFIXES \(.*\))$/\1/p' "$toolchain")

build=build-windows
dest=dist/windows/orv
program_started=$SECONDS
# Configured afresh each time: the libraries' folders change with their recipes. Objects whose commands
# stay the same are not compiled again.
rm -f "$build/CMakeCache.txt"
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$PWD/scripts/windows/wine-test-run.sh" >/dev/null
cmake --build "$build" -j"$(nproc)"
./scripts/windows/deploy.sh "$build" "$dest" "${prefixes[@]}" >/dev/null
echo "program: $dest/orv.exe ($((SECONDS - program_started)) s)"
rm -f orv-*-setup.exe orv-*-windows.zip # an earlier build's, under its own version
./scripts/windows/installer.sh "$build" "$dest" .

if [ "$run_tests" = 1 ]; then
  ./scripts/windows/wine-tests.sh "$build" "$dest"
  # The sheets' content is checked by the Linux suite (poppler and zbar do not run under Wine); here the
  # Windows program must write the same sheets as the Linux one.
  if [ -x build/app/orv ]; then
    ./scripts/windows/same-sheets.sh build/app/orv "$dest"
  else
    echo "same sheets: not compared (no Linux build in build/; ./scripts/build.sh makes one)"
  fi
fi
