#!/usr/bin/env bash
# Makes one folder that holds orv.exe with everything it needs on Windows: the program's install rules,
# the libraries it and its plugins load (Qt, SQLite, libpq, zint, libxlsxwriter, libmdb, zlib, the
# compiler's run-time), Qt's plugins (Windows platform, offscreen for the tests, SQLite and PostgreSQL
# drivers, styles), Qt's Persian translation, and the fonts the program falls back on.
#
#   scripts/windows/deploy.sh BUILD-FOLDER DESTINATION PREFIX...
set -euo pipefail
build="$1"; dest="$2"; shift 2
prefixes=("$@")
HOST=x86_64-w64-mingw32
qt=""
for p in "${prefixes[@]}"; do [ -f "$p/bin/Qt6Core.dll" ] && qt="$p"; done
[ -n "$qt" ] || { echo "deploy: no Qt among the prefixes" >&2; exit 1; }

rm -rf "$dest"
cmake --install "$build" --prefix "$dest" >/dev/null

mkdir -p "$dest/plugins/platforms" "$dest/plugins/sqldrivers" "$dest/plugins/styles" "$dest/translations" "$dest/fonts"
cp "$qt/plugins/platforms/qwindows.dll" "$qt/plugins/platforms/qoffscreen.dll" "$dest/plugins/platforms/"
cp "$qt/plugins/sqldrivers/qsqlite.dll" "$dest/plugins/sqldrivers/"
for p in "${prefixes[@]}"; do
  [ -f "$p/plugins/sqldrivers/qsqlpsql.dll" ] && cp "$p/plugins/sqldrivers/qsqlpsql.dll" "$dest/plugins/sqldrivers/"
done
cp "$qt"/plugins/styles/*.dll "$dest/plugins/styles/" 2>/dev/null || true
cp /usr/share/qt6/translations/qtbase_fa.qm "$dest/translations/"
# The substitutes for the receipts' own fonts, used where Windows lacks "B Titr", "B Nazanin", "B Mitra".
cp /usr/share/fonts/truetype/farsiweb/titr.ttf /usr/share/fonts/truetype/farsiweb/nazli.ttf \
   /usr/share/fonts/truetype/farsiweb/nazlib.ttf /usr/share/fonts/truetype/freefarsi/FreeFarsi.ttf \
   /usr/share/fonts/truetype/freefarsi/FreeFarsi-Bold.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf \
   /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf "$dest/fonts/"

# The libraries: every DLL a deployed file names, found in the prefixes or the cross compiler's run-time,
# and then theirs; what is in none of those is Windows' own.
search=()
for p in "${prefixes[@]}"; do search+=("$p/bin" "$p/lib"); done
search+=("$(dirname "$(${HOST}-g++-posix -print-libgcc-file-name)")" "/usr/${HOST}/lib" "/usr/lib/gcc/${HOST}/$(${HOST}-g++-posix -dumpversion)")
find_dll() {  # Windows names are compared without regard to case
  local name="$1" dir found
  for dir in "${search[@]}"; do
    [ -d "$dir" ] || continue
    found="$(find "$dir" -maxdepth 1 -iname "$name" -print -quit)"
    [ -n "$found" ] && { echo "$found"; return 0; }
  done
  return 1
}
declare -A seen
queue=()
while IFS= read -r -d '' f; do queue+=("$f"); done < <(find "$dest" \( -name '*.exe' -o -name '*.dll' \) -print0)
while ((${#queue[@]})); do
  file="${queue[0]}"; queue=("${queue[@]:1}")
  while read -r name; do
    key="${name,,}"
    [ -n "${seen[$key]:-}" ] && continue
    seen[$key]=1
    if found="$(find_dll "$name")"; then
      cp "$found" "$dest/"
      queue+=("$dest/$(basename "$found")")
    fi
  done < <(${HOST}-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p')
done
echo "$dest"
