#!/usr/bin/env bash
# Runs the Windows build's tests under Wine, headless (Qt's offscreen platform), in a Wine prefix of their
# own, with the deployed folder's libraries, plugins and translations; the server tests against a
# throwaway PostgreSQL reached over TCP on 127.0.0.1.
#
#   scripts/windows/wine-tests.sh BUILD-FOLDER DEPLOYED-FOLDER [ctest arguments...]
set -euo pipefail
build="$(cd "$1" && pwd)"; dest="$(cd "$2" && pwd)"; shift 2
cache="${ORV_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/orv-windows}"
export WINEPREFIX="${ORV_WINE_PREFIX:-$cache/wine-tests}"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="   # no Mono or Gecko installer prompts
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wineboot -i >/dev/null 2>&1 || true
  wineserver -w
fi
# Wine passes no QT_ variables from Linux to Windows programs: the prefix's own environment gives every
# program run in it (the tests and the program they start) Qt's offscreen platform.
# One screen the size of a counter's, as the Linux tests have it (tests/CMakeLists.txt). Qt separates the
# platform's options with ':', so the file is named without its drive, and every test runs on the
# checkout's drive: the temporary folders, where the tests start the program, are in the build folder.
screen_config="$(cd "$(dirname "$0")/../.." && pwd)/tests/support/offscreen-screen.json"
wine reg add 'HKCU\Environment' /v QT_QPA_PLATFORM /d "offscreen:configfile=$screen_config" /f >/dev/null 2>&1
temporary="$build/wine-temp"
rm -rf "$temporary" && mkdir -p "$temporary"
for name in TEMP TMP; do
  wine reg add 'HKCU\Environment' /v "$name" /d "$(winepath -w "$temporary")" /f >/dev/null 2>&1
done
# The offscreen platform of Qt for Windows reads its fonts from one folder: the fonts the program ships,
# the same faces the Linux tests use.
wine reg add 'HKCU\Environment' /v QT_QPA_FONTDIR /d "$(winepath -w "$dest/fonts")" /f >/dev/null 2>&1
# Each run starts from a clean user: what an earlier run left (temporary folders of a killed test, the data
# folder the commands the tests start write into) never meets this one.
user_folder="$(winepath -u "$(wine cmd /c 'echo %USERPROFILE%' 2>/dev/null | tr -d '\r')")"
if [ -d "$user_folder" ]; then
  rm -rf "$user_folder/Temp" "$user_folder/AppData/Local/orv" "$user_folder/AppData/Local/qttest"
  mkdir -p "$user_folder/Temp"
fi
# Qt's test library is the one the tests need beyond the program's own.
qt_dir="$(sed -n 's/^Qt6Core_DIR:PATH=//p' "$build/CMakeCache.txt")"
cp "$qt_dir/../../../bin/Qt6Test.dll" "$build/tests/"
# Qt finds its plugins and translations through a qt.conf beside the test programs.
printf '[Paths]\nPrefix = %s\nPlugins = plugins\nTranslations = translations\n' \
  "$(winepath -w "$dest" | sed 's/\\/\//g')" >"$build/tests/qt.conf"
cp "$build/tests/qt.conf" "$build/app/qt.conf" # for the program the command-line tests start
export WINEPATH="$(winepath -w "$dest")"
export ORV_TEST_SERVER_TCP=1
cd "$build"
status=0
export ORV_WINE_SKIPS="$PWD/wine-skipped.txt"
rm -f "$ORV_WINE_SKIPS"
CI=true ctest --output-on-failure -j2 "$@" || status=$?
wineserver -k 2>/dev/null || true
# What the tests left out on Windows, each with its reason.
if [ -s "$ORV_WINE_SKIPS" ]; then
  echo "Cases skipped under Wine ($(sort -u "$ORV_WINE_SKIPS" | wc -l), in $ORV_WINE_SKIPS):"
  sort -u "$ORV_WINE_SKIPS" | cut -c1-160 | sed 's/^/  /'
fi
exit $status
