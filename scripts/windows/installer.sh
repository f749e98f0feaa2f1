#!/usr/bin/env bash
# Makes the two things a Windows shop is given, from the folder deploy.sh made:
#   orv-<version>-setup.exe    the installer (NSIS, packaging/windows/orv.nsi)
#   orv-<version>-windows.zip  the same folder to unpack anywhere writable, as orv-<version>/
#
#   scripts/windows/installer.sh BUILD-FOLDER DIST-FOLDER OUT-FOLDER
#
# The version is the build's own (generated/OrvVersion.h); ORV_VERSION_OVERRIDE replaces it, to try an
# upgrade over an installed version.
set -euo pipefail
[ $# = 3 ] || { echo "usage: $0 BUILD-FOLDER DIST-FOLDER OUT-FOLDER" >&2; exit 2; }
build="$1"; dist="$(cd "$2" && pwd)"; out="$3"
nsi="$(cd "$(dirname "$0")/../../packaging/windows" && pwd)/orv.nsi"
command -v makensis >/dev/null || { echo "installer: makensis is missing (apt-get install nsis)" >&2; exit 1; }
command -v zip >/dev/null || { echo "installer: zip is missing (apt-get install zip)" >&2; exit 1; }
[ -f "$dist/orv.exe" ] && [ -f "$dist/orv.ico" ] || { echo "installer: $dist holds no deployed program" >&2; exit 1; }

version="${ORV_VERSION_OVERRIDE:-$(sed -n 's/^#define ORV_VERSION "\(.*\)"$/\1/p' "$build/generated/OrvVersion.h" 2>/dev/null || true)}"
[ -n "$version" ] || { echo "installer: no version in $build/generated/OrvVersion.h" >&2; exit 1; }
# Windows' version resource wants four numbers.
mapfile -t numbers < <(grep -o '[0-9]\+' <<<"$version")
numbers+=(0 0 0 0)
version_numbers="${numbers[0]}.${numbers[1]}.${numbers[2]}.${numbers[3]}"

mkdir -p "$out"
out="$(cd "$out" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The file lists, both from the one listing of the folder: the uninstaller removes what was installed,
# file by file, then the folders deepest first, each only if empty.
# makensis would read a "$" in a name as its own variable, and '"' ends its text; neither belongs in our files.
if (cd "$dist" && find . -name '*[$"]*' | grep -q .); then
  echo "installer: a name in $dist holds \$ or \", which the installer cannot carry" >&2; exit 1
fi
windows_path() { printf '%s' "${1//\//\\}"; }
{
  current=""
  while IFS= read -r -d '' file; do
    relative="${file#./}"
    folder="$(dirname "$relative")"
    if [ "$folder" != "$current" ]; then
      if [ "$folder" = . ]; then echo 'SetOutPath "$INSTDIR"'
      else echo "SetOutPath \"\$INSTDIR\\$(windows_path "$folder")\""; fi
      current="$folder"
    fi
    echo "File \"$dist/$relative\""
  done < <(cd "$dist" && find . -type f -print0 | LC_ALL=C sort -z)
} >"$work/install.nsh"
{
  while IFS= read -r -d '' file; do
    echo "Delete \"\$INSTDIR\\$(windows_path "${file#./}")\""
  done < <(cd "$dist" && find . -type f -print0 | LC_ALL=C sort -z)
  while IFS= read -r -d '' folder; do
    echo "RMDir \"\$INSTDIR\\$(windows_path "${folder#./}")\""
  done < <(cd "$dist" && find . -mindepth 1 -type d -print0 | LC_ALL=C sort -zr)
} >"$work/uninstall.nsh"

setup="$out/orv-$version-setup.exe"
size_kb="$(du -sk --apparent-size "$dist" | cut -f1)"
makensis -V2 -INPUTCHARSET UTF8 \
  -DVERSION="$version" -DVERSION_NUMBERS="$version_numbers" -DICON="$dist/orv.ico" \
  -DINSTALL_LIST="$work/install.nsh" -DUNINSTALL_LIST="$work/uninstall.nsh" -DSIZE_KB="$size_kb" \
  -DOUTFILE="$setup" "$nsi" >&2

zipfile="$out/orv-$version-windows.zip"
rm -f "$zipfile"
ln -s "$dist" "$work/orv-$version"
(cd "$work" && zip -q -r -X "$zipfile" "orv-$version")

for f in "$setup" "$zipfile"; do
  echo "$f ($(du -h --apparent-size "$f" | cut -f1))"
done
