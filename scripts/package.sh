#!/usr/bin/env bash
# Builds the Debian package orv_<version>_amd64.deb into the checkout: only the program and what the package
# holds (no tests, no benchmarks), in a build folder of its own, with only the packages needed to build it.
# Each build's version carries the number of commits it was built from, so a newer build replaces an older
# one when installed with:  sudo apt-get install ./orv_<version>_amd64.deb
#   --release   a release: the plain project version, without a build number
# ORV_PACKAGE_BUILD (default build-package) and ORV_PACKAGE_OUT (default the checkout) choose the folders.
set -euo pipefail
cd "$(dirname "$0")/.."
release=OFF
for argument in "$@"; do
  case "$argument" in
    --release) release=ON ;;
    *) echo "package.sh: unknown argument '$argument' (--release)" >&2; exit 2 ;;
  esac
done
./scripts/setup.sh package
build="${ORV_PACKAGE_BUILD:-build-package}"
# Debian's hardening flags (stack protector, fortified functions, read-only relocations, bind now).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
export CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
export CFLAGS="$(dpkg-buildflags --get CFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
export LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORV_TESTS=OFF -DORV_RELEASE="$release" >/dev/null
cmake --build "$build" -j"$(nproc)"
out="$build/package"
rm -rf "$out"
cpack --config "$build/CPackConfig.cmake" -B "$out" >/dev/null
deb=$(ls "$out"/orv_*.deb)
mv -f "$deb" "${ORV_PACKAGE_OUT:-.}/"
echo "$(basename "$deb")"
