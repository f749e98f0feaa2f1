#!/usr/bin/env bash
# A throwaway PostgreSQL server for the tests that need one.
#
#   test-server.sh start STATE   makes a cluster in a new temporary folder, starts it on a random free port
#                                with its socket in that folder (no TCP; with ORV_TEST_SERVER_TCP=1 also
#                                on 127.0.0.1, and that is the URI), and writes its URI to STATE
#   test-server.sh stop STATE    stops that server and deletes its folder and STATE
#
# The server refuses to run as root: as root it runs as the "postgres" user. Without the server programs
# the tests that need one are skipped, except under CI (CI=true), where that is a failure.
set -euo pipefail
action="${1:-}"; state="${2:-}"
[ -n "$action" ] && [ -n "$state" ] || { echo "usage: $0 start|stop STATE-FILE" >&2; exit 2; }

as_server_user() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

bindir() {
  local dir
  for dir in $(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V -r); do
    [ -x "$dir/initdb" ] && { echo "$dir"; return 0; }
  done
  command -v pg_config >/dev/null && [ -x "$(pg_config --bindir)/initdb" ] && { pg_config --bindir; return 0; }
  return 1
}

stop() {
  [ -f "$state.dir" ] || { rm -f "$state"; return 0; }
  local dir; dir="$(cat "$state.dir")"
  if [ -d "$dir/data" ] && bin="$(bindir)"; then
    as_server_user "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$dir"
  rm -f "$state" "$state.dir"
}

start() {
  stop # a server left over by an interrupted run
  rm -f "$state"
  if ! bin="$(bindir)"; then
    if [ "${CI:-}" = "true" ]; then
      echo "test-server: no PostgreSQL server programs (package postgresql); under CI that is a failure" >&2
      exit 1
    fi
    echo "test-server: no PostgreSQL server programs; the server tests will be skipped" >&2
    exit 0
  fi
  local dir; dir="$(mktemp -d "${TMPDIR:-/tmp}/orv-pg.XXXXXX")"
  echo "$dir" > "$state.dir"
  [ "$(id -u)" -eq 0 ] && chown postgres: "$dir"
  chmod 700 "$dir"
  if ! as_server_user "$bin/initdb" -D "$dir/data" -A trust -U postgres --locale=C.UTF-8 --encoding=UTF8 \
       >"$dir/initdb.log" 2>&1; then
    cat "$dir/initdb.log" >&2; stop; exit 1
  fi
  local try port
  # Programs that cannot reach the socket folder (the Windows build under Wine) connect over TCP.
  local listen=""
  [ "${ORV_TEST_SERVER_TCP:-}" = 1 ] && listen=127.0.0.1
  for try in 1 2 3 4 5 6 7 8; do
    port=$((20000 + RANDOM % 40000))
    if as_server_user "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 30 \
         -o "-p $port -k $dir -c listen_addresses='$listen' -c fsync=off -c max_connections=200" start >/dev/null 2>&1; then
      # The register's substring index; made once here so that every test database has it from its template.
      as_server_user "$bin/psql" -q -X -h "$dir" -p "$port" -U postgres -d template1 \
        -c 'CREATE EXTENSION IF NOT EXISTS pg_trgm' >/dev/null
      if [ -n "$listen" ]; then
        echo "postgresql://postgres@127.0.0.1:$port/postgres" > "$state"
      else
        echo "postgresql://postgres@/postgres?host=$dir&port=$port" > "$state"
      fi
      return 0
    fi
  done
  cat "$dir/server.log" >&2 || true
  stop
  exit 1
}

case "$action" in
  start) start ;;
  stop) stop ;;
  *) echo "usage: $0 start|stop STATE-FILE" >&2; exit 2 ;;
esac
