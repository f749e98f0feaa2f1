#!/usr/bin/env bash
# Installs what is missing, builds, makes sure a database lies beside the program, and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/build.sh
db="${ORV_DATABASE:-build/app/orv.db}"
# A new database, unless there is one, or the old program's orv.mdb beside the program (brought across at start).
# A server (postgresql://...) is set up once with `orv init-db URI` or `orv copy-db`, not here.
case "$db" in postgres://*|postgresql://*) server=1 ;; *) server= ;; esac
if [ -z "$server" ] && [ ! -e "$db" ] && { [ -n "${ORV_DATABASE:-}" ] || [ ! -e build/app/orv.mdb ]; }; then
  ./build/app/orv init-db "$db"
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: starting under xvfb-run." >&2
  exec xvfb-run -a -s '-screen 0 1280x800x24' ./build/app/orv "$@"
fi
exec ./build/app/orv "$@"
