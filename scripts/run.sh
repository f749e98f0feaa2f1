#!/usr/bin/env bash
# Installs what is missing, builds, makes sure a database lies beside the program, and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/build.sh
db="${ORV_DATABASE:-build/app/orv.db}"
[ -e "$db" ] || ./build/app/orv init-db "$db"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: starting under xvfb-run." >&2
  exec xvfb-run -a -s '-screen 0 1280x800x24' ./build/app/orv "$@"
fi
exec ./build/app/orv "$@"
