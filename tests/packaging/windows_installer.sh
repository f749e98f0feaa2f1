#!/usr/bin/env bash
# The Windows installer under Wine, built from a small stand-in of the program's folder: a silent install
# lays down the listed files, shortcuts and registry entries; a newer version over it leaves none of the
# older one's files; the silent uninstall removes exactly what was installed and never the shop's data or a
# file the shop put into the program's folder.
#
#   tests/packaging/windows_installer.sh    (needs makensis, zip, wine)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'WINEPREFIX="$work/wine" wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
export WINEPREFIX="$work/wine" WINEDEBUG=-all
unset DISPLAY
failures=0
check() { # check DESCRIPTION COMMAND...
  local what="$1"; shift
  if "$@"; then echo "ok: $what"; else echo "FAIL: $what"; failures=$((failures + 1)); fi
}
value_is() { test "$(wine reg query "$1" /v "$2" /reg:64 2>/dev/null | tr -d '\r' | sed -n 's/.*REG_SZ *//p')" = "$3"; }

# Version A has a file and a Persian-named folder that version B no longer has.
mkdir -p "$work/a/plugins/قدیمی" "$work/b/plugins"
printf 'A' >"$work/a/orv.exe"; printf 'B' >"$work/b/orv.exe"
cp "$root/packaging/orv.svg" "$work/icon.svg"
convert -background none "$work/icon.svg" -resize 32x32 "$work/a/orv.ico"
cp "$work/a/orv.ico" "$work/b/orv.ico"
printf 'x' >"$work/a/old.dll"; printf 'x' >"$work/a/plugins/قدیمی/فایل ۱.dll"
printf 'y' >"$work/a/plugins/kept.dll"; printf 'y' >"$work/b/plugins/kept.dll"
ORV_VERSION_OVERRIDE=0.1 "$root/scripts/windows/installer.sh" none "$work/a" "$work/setup-a" >/dev/null
ORV_VERSION_OVERRIDE=0.2 "$root/scripts/windows/installer.sh" none "$work/b" "$work/setup-b" >/dev/null
check "the zip holds one folder named by the version" \
  bash -c "unzip -Z1 '$work/setup-a/orv-0.1-windows.zip' | grep -qx 'orv-0.1/plugins/قدیمی/فایل ۱.dll'"

wineboot -i >/dev/null 2>&1
program="$WINEPREFIX/drive_c/Program Files/ORV"
data="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Local/orv"
links=("$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/برنامه ثبت تعمیرات.lnk"
       "$WINEPREFIX/drive_c/users/Public/Desktop/برنامه ثبت تعمیرات.lnk")
listing() { (cd "$program" && find . | LC_ALL=C sort | tr '\n' ' '); }

wine "$work/setup-a/orv-0.1-setup.exe" /S
check "version A installs its files" \
  test "$(listing)" = ". ./old.dll ./orv.exe ./orv.ico ./plugins ./plugins/kept.dll ./plugins/قدیمی ./plugins/قدیمی/فایل ۱.dll ./uninstall.exe "
check "the shortcuts are made" test -f "${links[0]}" -a -f "${links[1]}"
check "the program's key names the setup's folder" value_is 'HKLM\Software\ORV' SourceFolder "$(winepath -w "$work/setup-a")"
check "the installed programs list version A" value_is 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\ORV' DisplayVersion 0.1

mkdir -p "$data/backups"
printf 'db' >"$data/orv.db"; printf 'backup' >"$data/backups/ORV-1.db"
printf 'note' >"$program/plugins/یادداشت.txt"
wine "$work/setup-b/orv-0.2-setup.exe" /S
check "version B replaces A's files and leaves the shop's own" \
  test "$(listing)" = ". ./orv.exe ./orv.ico ./plugins ./plugins/kept.dll ./plugins/یادداشت.txt ./uninstall.exe "
check "B's program file is in place" test "$(cat "$program/orv.exe")" = B
check "the installed programs list version B" value_is 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\ORV' DisplayVersion 0.2

wine "$program/uninstall.exe" /S
wineserver -w # the uninstaller runs on from a copy of itself
check "uninstalling leaves only the shop's file" test "$(listing)" = ". ./plugins ./plugins/یادداشت.txt "
check "the shortcuts are gone" test ! -e "${links[0]}" -a ! -e "${links[1]}"
check "the registry entries are gone" bash -c "! wine reg query 'HKLM\\Software\\ORV' /reg:64 >/dev/null 2>&1 && ! wine reg query 'HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ORV' /reg:64 >/dev/null 2>&1"
check "the database and its backups are kept" test "$(cat "$data/orv.db")$(cat "$data/backups/ORV-1.db")" = dbbackup
exit $((failures > 0))
