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
    wine wine64 nsis ninja-build tcl dpkg-dev cmake make pkg-config bison flex zip unzip curl
    autoconf automake libtool gawk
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

recipe_zlib() {  # Debian's source lacks win32/: the library's C files, compiled into zlib1.dll
  local src; src="$(unpack_source zlib "$WORK")"
  mkdir -p "$PREFIX/bin" "$PREFIX/lib" "$PREFIX/include" "$WORK/obj"
  local c
  for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees \
           trees uncompr zutil; do
    ${HOST}-gcc-posix -O2 -DZLIB_DLL -c "$src/$c.c" -o "$WORK/obj/$c.o"
  done
  ${HOST}-gcc-posix -shared -o "$PREFIX/bin/zlib1.dll" "$WORK"/obj/*.o -Wl,--out-implib,"$PREFIX/lib/libz.dll.a"
  cp "$src/zlib.h" "$src/zconf.h" "$PREFIX/include/"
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
  write_cmake_toolchain "$WORK/toolchain.cmake" "$qt" "$pq"
  cmake -S "$src/src/plugins/sqldrivers" -B "$WORK/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" -DQT_CHAINLOAD_TOOLCHAIN_FILE="$WORK/toolchain.cmake" \
    -DCMAKE_PREFIX_PATH="$qt;$pq" \
    -DCMAKE_FIND_ROOT_PATH="$qt;$pq" -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_BUILD_TYPE=Release \
    -DFEATURE_sql_psql=ON -DFEATURE_sql_sqlite=OFF -DFEATURE_sql_odbc=OFF -DFEATURE_sql_mysql=OFF \
    -DPostgreSQL_INCLUDE_DIR="$pq/include" -DPostgreSQL_LIBRARY_RELEASE="$pq/lib/libpq.a" >/dev/null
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

# The archive's pool, for a source whose files the archive's own index names but does not serve.
archive_uri() {
  local uri
  uri="$(grep -hs '^URIs:' /etc/apt/sources.list.d/*.sources | head -1 | awk '{print $2}')"
  [ -n "$uri" ] || uri="$(grep -hs '^deb ' /etc/apt/sources.list | head -1 | awk '{print $2}')"
  echo "${uri:-http://deb.debian.org/debian}"
}

recipe_iconv() {  # our own small iconv (scripts/windows/iconv/), all libmdb needs of one
  mkdir -p "$PREFIX/lib" "$PREFIX/include" "$WORK"
  ${HOST}-gcc-posix -O2 -Wall -c "$here/iconv/iconv.c" -o "$WORK/iconv.o"
  ${HOST}-ar rcs "$PREFIX/lib/libiconv.a" "$WORK/iconv.o"
  cp "$here/iconv/iconv.h" "$PREFIX/include/"
}

recipe_mdbtools() {  # inputs: iconv; libmdb without GLib (its own small stand-in)
  local iconv="$1"
  local src
  if ! src="$(unpack_source mdbtools "$WORK")" || [ ! -f "$src/configure.ac" ]; then
    # Some mirrors miss this release's files; the next Debian release of the same library, 1.0.1, is
    # taken from the same pool, with Debian's patches applied.
    local pool; pool="$(archive_uri)/pool/main/m/mdbtools"
    rm -rf "$WORK" && mkdir -p "$WORK" && cd "$WORK"
    curl -fsSLO "$pool/mdbtools_1.0.1.orig.tar.gz"
    curl -fsSLO "$pool/mdbtools_1.0.1-0.1.debian.tar.xz"
    tar xzf mdbtools_1.0.1.orig.tar.gz
    src="$WORK/mdbtools-1.0.1"
    tar xJf mdbtools_1.0.1-0.1.debian.tar.xz -C "$src"
    if [ -f "$src/debian/patches/series" ]; then
      local patch
      while read -r patch; do
        [ -n "$patch" ] && [ "${patch#\#}" = "$patch" ] && patch -d "$src" -p1 <"$src/debian/patches/$patch"
      done <"$src/debian/patches/series"
    fi
  fi
  cd "$src"
  # For Windows: its C library calls the locale type _locale_t, and today's MinGW headers declare spawnv
  # themselves.
  sed -i 's/\[\*mingw\*\], \[LDFLAGS="$LDFLAGS -no-undefined" CFLAGS="$CFLAGS -D_spawnv=spawnv"\]/[*mingw*], [LDFLAGS="$LDFLAGS -no-undefined" LOCALE_T=_locale_t]/' \
    configure.ac
  grep -q 'LOCALE_T=_locale_t' configure.ac
  rm -f configure
  [ -x configure ] || autoreconf -fi
  # libtool's -no-undefined, which configure adds for Windows, fails its plain link tests: iconv is
  # told rather than tested.
  ./configure --host=${HOST} CC=${HOST}-gcc-posix --prefix="$PREFIX" --disable-glib --disable-man \
    --disable-static --enable-shared CPPFLAGS="-I$iconv/include" LDFLAGS="-L$iconv/lib" \
    am_cv_func_iconv=yes am_cv_lib_iconv=yes am_cv_func_iconv_works=yes am_cv_proto_iconv_arg1= \
    LIBICONV=-liconv LTLIBICONV=-liconv >/dev/null
  grep -q -- '-DHAVE_ICONV=1' src/libmdb/Makefile
  make -C src/libmdb -j"$JOBS" >/dev/null
  make -C src/libmdb install >/dev/null
  make -C include install >/dev/null
  mkdir -p "$PREFIX/lib/pkgconfig"
  cp libmdb.pc "$PREFIX/lib/pkgconfig/"
}

# ---- building them in order, each under its key ----

declare -A PREFIX_OF KEY_OF
build() {  # name, then the names of its inputs
  local name="$1"; shift
  local inputs=() keys="" dep
  for dep in "$@"; do inputs+=("${PREFIX_OF[$dep]}"); keys+="${KEY_OF[$dep]}"; done
  local key
  key="$( { declare -f "recipe_$name" unpack_source write_cmake_toolchain; echo "$keys $HOST";
            [ ! -d "$here/$name" ] || cat "$here/$name"/*; } | sha256sum | cut -c1-12)"
  KEY_OF[$name]="$key"
  local prefix="$CACHE/$name-$key"
  PREFIX_OF[$name]="$prefix"
  if [ -f "$prefix/.built" ]; then return; fi
  log "building $name (log: $CACHE/logs/$name.log)"
  local started=$SECONDS
  rm -rf "$prefix" "$CACHE/work-$name"
  # Not in an if: there bash would ignore a failing step of the recipe.
  local status=0
  set +e
  ( set -e; PREFIX="$prefix" WORK="$CACHE/work-$name"; recipe_"$name" "${inputs[@]}" ) >"$CACHE/logs/$name.log" 2>&1
  status=$?
  set -e
  if [ "$status" != 0 ]; then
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
build iconv
build mdbtools iconv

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
