#!/usr/bin/env bash
# Builds, once, the libraries the Windows build of the program links against, from Debian's own source
# packages, with the MinGW-w64 cross compilers: SQLite, Qt (qtbase), zlib, libpq, Qt's PostgreSQL driver,
# zint, libxlsxwriter and libmdb.
#
# Each library goes into a folder of its own in the cache, named after a key made from its recipe (the
# shell function below that builds it) and the keys of what it is built on. A second run finds every
# folder made and takes seconds; a changed recipe rebuilds that library and those built on it, nothing else.
#
#   scripts/windows/toolchain.sh            prints the CMake toolchain file to build with
#
# The cache is ORV_WINDOWS_CACHE, else ~/.cache/orv-windows. Run as root or with sudo (packages).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
CACHE="${ORV_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/orv-windows}"
JOBS="${ORV_WINDOWS_JOBS:-$(nproc)}"
HOST=x86_64-w64-mingw32
mkdir -p "$CACHE/sources" "$CACHE/logs"

log() { printf '%s %s\n' "$(date +%T)" "$*" >&2; }

install_packages() {
  local packages=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools
    wine wine64 nsis ninja-build tcl dpkg-dev cmake make pkg-config bison flex zip unzip
    qt6-base-dev qt6-base-dev-tools qt6-translations-l10n fonts-farsiweb fonts-dejavu-core
    xvfb xauth poppler-utils zbar-tools imagemagick postgresql)
  local missing=() p
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  local SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  # apt-get source needs a deb-src entry for the archive apt already uses.
  if ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    local uri suite
    uri="$(grep -hs '^URIs:' /etc/apt/sources.list.d/debian.sources | head -1 | awk '{print $2}')"
    [ -n "$uri" ] || uri="$(grep -hs '^deb ' /etc/apt/sources.list | head -1 | awk '{print $2}')"
    [ -n "$uri" ] || uri=http://deb.debian.org/debian
    suite="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
    printf 'Types: deb-src\nURIs: %s\nSuites: %s %s-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
      "$uri" "$suite" "$suite" | $SUDO tee /etc/apt/sources.list.d/orv-deb-src.sources >/dev/null
    missing+=(dpkg-dev)
  fi
  if ((${#missing[@]})); then
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}" >&2
  fi
}

# Unpacks Debian's source package NAME (patches applied) into a fresh folder and prints its path.
unpack_source() {
  local name="$1" work="$2" dir
  (cd "$CACHE/sources" && [ -n "$(ls ${name}_*.dsc 2>/dev/null)" ] || apt-get source --download-only "$name" >&2)
  rm -rf "$work" && mkdir -p "$work"
  (cd "$work" && dpkg-source --no-check -x "$(ls "$CACHE"/sources/${name}_*.dsc | tail -1)" >&2)
  dir="$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -1)"
  echo "$dir"
}

write_cmake_toolchain() {  # $1: file, then the prefixes to search
  local file="$1"; shift
  cat >"$file" <<EOF
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER ${HOST}-gcc-posix)
set(CMAKE_CXX_COMPILER ${HOST}-g++-posix)
set(CMAKE_RC_COMPILER ${HOST}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${HOST} $*)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
EOF
}

# ---- the recipes: each builds into "$PREFIX" from "$WORK", with the prefixes of its inputs in "$@" ----

recipe_sqlite() {
  local src; src="$(unpack_source sqlite3 "$WORK")"
  (cd "$src" && ./configure >/dev/null && make sqlite3.c >/dev/null)
  # The options of Debian's own libsqlite3, which the Linux build uses.
  local defs="-DSQLITE_SECURE_DELETE -DSQLITE_ENABLE_COLUMN_METADATA -DSQLITE_ENABLE_FTS3
    -DSQLITE_ENABLE_FTS3_PARENTHESIS -DSQLITE_ENABLE_RTREE=1 -DSQLITE_SOUNDEX=1 -DSQLITE_ENABLE_UNLOCK_NOTIFY
    -DSQLITE_OMIT_LOOKASIDE=1 -DSQLITE_ENABLE_DBSTAT_VTAB -DSQLITE_ALLOW_ROWID_IN_VIEW
    -DSQLITE_ENABLE_UPDATE_DELETE_LIMIT=1 -DSQLITE_ENABLE_LOAD_EXTENSION -DSQLITE_ENABLE_JSON1
    -DSQLITE_LIKE_DOESNT_MATCH_BLOBS -DSQLITE_THREADSAFE=1 -DSQLITE_ENABLE_FTS3_TOKENIZER=1 -DSQLITE_USE_URI=1
    -DSQLITE_MAX_SCHEMA_RETRY=25 -DSQLITE_ENABLE_PREUPDATE_HOOK -DSQLITE_ENABLE_SESSION
    -DSQLITE_ENABLE_STMTVTAB -DSQLITE_MAX_VARIABLE_NUMBER=250000 -DSQLITE_ENABLE_FTS4 -DSQLITE_ENABLE_FTS5
    -DSQLITE_API=__declspec(dllexport)"
  mkdir -p "$PREFIX/bin" "$PREFIX/lib" "$PREFIX/include" "$PREFIX/lib/pkgconfig"
  # shellcheck disable=SC2086
  ${HOST}-gcc-posix -O2 -fno-strict-aliasing $defs -shared -o "$PREFIX/bin/sqlite3.dll" "$src/sqlite3.c" \
    -Wl,--out-implib,"$PREFIX/lib/libsqlite3.dll.a"
  cp "$src/sqlite3.h" "$src/sqlite3ext.h" "$PREFIX/include/"
  local version; version="$(sed -n 's/^#define SQLITE_VERSION *"\(.*\)"/\1/p' "$src/sqlite3.h")"
  printf 'prefix=%s\nlibdir=${prefix}/lib\nincludedir=${prefix}/include\nName: SQLite\nDescription: SQL database engine\nVersion: %s\nLibs: -L${libdir} -lsqlite3\nCflags: -I${includedir}\n' \
    "$PREFIX" "$version" >"$PREFIX/lib/pkgconfig/sqlite3.pc"
}

recipe_qt() {  # inputs: sqlite
  local src; src="$(unpack_source qt6-base "$WORK")"
  write_cmake_toolchain "$WORK/toolchain.cmake" "$@" "$PREFIX"
  cmake -S "$src" -B "$WORK/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$WORK/toolchain.cmake" -DCMAKE_INSTALL_PREFIX="$PREFIX" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
    -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF -DFEATURE_tabletevent=OFF \
    -DFEATURE_sql=ON -DFEATURE_sql_sqlite=ON -DFEATURE_system_sqlite=ON -DFEATURE_sql_odbc=OFF \
    -DFEATURE_sql_psql=OFF -DFEATURE_sql_mysql=OFF -DFEATURE_sql_ibase=OFF -DFEATURE_sql_oci=OFF \
    -DFEATURE_sql_db2=OFF -DFEATURE_sql_mimer=OFF -DFEATURE_printsupport=ON -DFEATURE_testlib=ON \
    -DSQLite3_INCLUDE_DIR="$1/include" -DSQLite3_LIBRARY="$1/lib/libsqlite3.dll.a" >/dev/null
  nice -n 10 cmake --build "$WORK/build" -j"$JOBS"
  cmake --install "$WORK/build" >/dev/null
}

recipe_zlib() {
  local src; src="$(unpack_source zlib "$WORK")"
  make -C "$src" -f win32/Makefile.gcc PREFIX=${HOST}- SHARED_MODE=1 -j"$JOBS" >/dev/null
  make -C "$src" -f win32/Makefile.gcc PREFIX=${HOST}- SHARED_MODE=1 install \
    BINARY_PATH="$PREFIX/bin" INCLUDE_PATH="$PREFIX/include" LIBRARY_PATH="$PREFIX/lib" >/dev/null
}

recipe_libpq() {  # the client library only
  local src; src="$(unpack_source postgresql-15 "$WORK")"
  (cd "$src" && ./configure --host=${HOST} CC=${HOST}-gcc-posix --prefix="$PREFIX" \
    --without-readline --without-zlib --without-icu --without-openssl --without-gssapi --without-ldap >/dev/null)
  make -C "$src/src/include" -j"$JOBS" >/dev/null
  make -C "$src/src/common" -j"$JOBS" >/dev/null
  make -C "$src/src/port" -j"$JOBS" >/dev/null
  make -C "$src/src/interfaces/libpq" -j"$JOBS" >/dev/null
  make -C "$src/src/include" install >/dev/null
  make -C "$src/src/interfaces/libpq" install >/dev/null
}

recipe_qt_psql() {  # inputs: qt, libpq; Qt's PostgreSQL driver, built on its own against the Qt above
  local qt="$1" pq="$2" src; src="$(unpack_source qt6-base "$WORK")"
  cmake -S "$src/src/plugins/sqldrivers" -B "$WORK/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" -DCMAKE_PREFIX_PATH="$qt;$pq" \
    -DCMAKE_FIND_ROOT_PATH="$qt;$pq" -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_BUILD_TYPE=Release \
    -DFEATURE_sql_psql=ON -DFEATURE_sql_sqlite=OFF -DFEATURE_sql_odbc=OFF -DFEATURE_sql_mysql=OFF \
    -DPostgreSQL_INCLUDE_DIR="$pq/include" -DPostgreSQL_LIBRARY="$pq/lib/libpq.dll.a" >/dev/null
  cmake --build "$WORK/build" -j"$JOBS" >/dev/null
  mkdir -p "$PREFIX/plugins/sqldrivers"
  find "$WORK/build" -name 'qsqlpsql*.dll' -exec cp {} "$PREFIX/plugins/sqldrivers/" \;
  [ -f "$PREFIX/plugins/sqldrivers/qsqlpsql.dll" ]
}

recipe_zint() {  # the C library only
  local src; src="$(unpack_source zint "$WORK")"
  write_cmake_toolchain "$WORK/toolchain.cmake"
  cmake -S "$src" -B "$WORK/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$WORK/toolchain.cmake" \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_BUILD_TYPE=Release -DZINT_QT=OFF -DZINT_FRONTEND=OFF \
    -DZINT_PNG=OFF -DZINT_SHARED=ON -DZINT_STATIC=OFF -DZINT_USE_PNG=OFF -DZINT_USE_QT=OFF >/dev/null
  cmake --build "$WORK/build" -j"$JOBS" >/dev/null
  cmake --install "$WORK/build" >/dev/null
}

recipe_xlsxwriter() {  # inputs: zlib
  local z="$1" src; src="$(unpack_source libxlsxwriter "$WORK")"
  write_cmake_toolchain "$WORK/toolchain.cmake" "$z"
  cmake -S "$src" -B "$WORK/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$WORK/toolchain.cmake" \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON \
    -DZLIB_ROOT="$z" -DZLIB_INCLUDE_DIR="$z/include" -DZLIB_LIBRARY="$z/lib/libz.dll.a" \
    -DUSE_SYSTEM_MINIZIP=OFF -DBUILD_TESTS=OFF -DBUILD_EXAMPLES=OFF >/dev/null
  cmake --build "$WORK/build" -j"$JOBS" >/dev/null
  cmake --install "$WORK/build" >/dev/null
}

recipe_mdbtools() {  # libmdb without GLib (its own fake-glib)
  local src; src="$(unpack_source mdbtools "$WORK")"
  (cd "$src" && { [ -x configure ] || autoreconf -fi >/dev/null 2>&1; } &&
    ./configure --host=${HOST} CC=${HOST}-gcc-posix --prefix="$PREFIX" --disable-glib --disable-man \
      --disable-static --enable-shared --without-unixodbc >/dev/null)
  make -C "$src/src/libmdb" -j"$JOBS" >/dev/null
  make -C "$src/src/libmdb" install >/dev/null
  make -C "$src/include" install >/dev/null 2>&1 || cp "$src"/include/mdbtools.h "$src"/include/mdbfakeglib.h "$PREFIX/include/" 2>/dev/null || true
  mkdir -p "$PREFIX/lib/pkgconfig"
  [ -f "$PREFIX/lib/pkgconfig/libmdb.pc" ] || cp "$src/libmdb.pc" "$PREFIX/lib/pkgconfig/" 2>/dev/null || true
}

# ---- building them in order, each under its key ----

declare -A PREFIX_OF KEY_OF
build() {  # name, then the names of its inputs
  local name="$1"; shift
  local inputs=() keys="" dep
  for dep in "$@"; do inputs+=("${PREFIX_OF[$dep]}"); keys+="${KEY_OF[$dep]}"; done
  local key
  key="$( { declare -f "recipe_$name" unpack_source write_cmake_toolchain; echo "$keys $HOST"; } | sha256sum | cut -c1-12)"
  KEY_OF[$name]="$key"
  local prefix="$CACHE/$name-$key"
  PREFIX_OF[$name]="$prefix"
  if [ -f "$prefix/.built" ]; then return; fi
  log "building $name (log: $CACHE/logs/$name.log)"
  local started=$SECONDS
  rm -rf "$prefix" "$CACHE/work-$name"
  if ! ( PREFIX="$prefix" WORK="$CACHE/work-$name"; recipe_"$name" "${inputs[@]}" ) >"$CACHE/logs/$name.log" 2>&1; then
    log "building $name failed; the end of its log:"; tail -30 "$CACHE/logs/$name.log" >&2; exit 1
  fi
  echo "$((SECONDS - started))" >"$prefix/.built"
  rm -rf "$CACHE/work-$name"
  log "built $name in $((SECONDS - started)) s"
}

[ "${ORV_WINDOWS_SKIP_PACKAGES:-}" = 1 ] || install_packages
build sqlite
build qt sqlite
build zlib
build libpq
build qt_psql qt libpq
build zint
build xlsxwriter zlib
build mdbtools

toolchain="$CACHE/orv-windows.cmake"
write_cmake_toolchain "$toolchain" "${PREFIX_OF[@]}"
{
  echo "set(ORV_WINDOWS_PREFIXES ${PREFIX_OF[*]})"
  echo "set(CMAKE_PREFIX_PATH ${PREFIX_OF[qt]} ${PREFIX_OF[*]})"
  echo "set(QT_HOST_PATH /usr)"
  echo "set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)"
  echo "set(ENV{PKG_CONFIG_LIBDIR} \"$(printf '%s/lib/pkgconfig:' "${PREFIX_OF[@]}")\")"
  echo "set(ENV{PKG_CONFIG_SYSROOT_DIR} \"\")"
} >>"$toolchain"
echo "$toolchain"
