#!/usr/bin/env bash
# A server shop's backup against its floor, whole processes on a throwaway server of their own
# (scripts/test-server.sh): `orv backup FOLDER` of the server against `pg_dump` of the same four tables
# into a plain file, run alternately (floor, ours, floor, ours, ...) so that both meet the same machine;
# prints the medians and the ratio at each size, then the main window's close on the server (the day's
# backup with its progress) at the same sizes.
#
#   bench/server_backup.sh BUILD_DIR [RUNS] [RECEIPTS...]     (defaults: 5 runs; 100000 1000000)
set -euo pipefail
build=$(cd "${1:?usage: server_backup.sh BUILD_DIR [RUNS] [RECEIPTS...]}" && pwd)
runs=${2:-5}
shift $(( $# > 1 ? 2 : 1 ))
sizes=("$@")
[[ ${#sizes[@]} -gt 0 ]] || sizes=(100000 1000000)
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
state="$work/server.uri"
trap '"$here/../scripts/test-server.sh" stop "$state"; rm -rf "$work"' EXIT
"$here/../scripts/test-server.sh" start "$state"
admin=$(cat "$state")
host=$(sed 's/.*host=\([^&]*\).*/\1/' <<<"$admin")
port=$(sed 's/.*port=\([0-9]*\).*/\1/' <<<"$admin")

seconds() { # runs "$@" quietly, prints its wall time and its processor time (user + system) in seconds
  local took
  took=$( { TIMEFORMAT='%R %U %S'; time "$@" >/dev/null 2>&1 </dev/null; } 2>&1 ) || { echo "failed: $*" >&2; exit 1; }
  awk '{ printf "%.4f %.4f\n", $1, $2 + $3 }' <<<"$took"
}
median() { sort -g | awk '{ v[NR] = $1 } END { printf "%.3f", v[int((NR + 1) / 2)] }'; }

echo "median of $runs runs each, floor (pg_dump) and ours (orv backup) alternating"
for n in "${sizes[@]}"; do
  db="bench_$n"
  psql -q -X -h "$host" -p "$port" -U postgres -d postgres -c "CREATE DATABASE $db" >/dev/null
  uri="postgresql://postgres@/$db?host=$host&port=$port"
  "$build/bench/make_receipts" "$uri" "$n"
  size=$(psql -X -A -t -h "$host" -p "$port" -U postgres -d "$db" -c "SELECT pg_size_pretty(pg_database_size('$db'))")
  echo "server database: $n receipts, $size"
  f=() o=()
  for ((i = 0; i < runs; i++)); do
    rm -f "$work/dump.sql"
    f+=("$(seconds pg_dump -h "$host" -p "$port" -U postgres -t paziresh -t colors -t models -t setting -f "$work/dump.sql" "$db")")
    rm -rf "$work/backups"; mkdir "$work/backups"
    o+=("$(ORV_DATABASE="$uri" seconds "$build/app/orv" backup "$work/backups")")
  done
  fw=$(printf '%s\n' "${f[@]}" | cut -d' ' -f1 | median)
  ow=$(printf '%s\n' "${o[@]}" | cut -d' ' -f1 | median)
  oc=$(printf '%s\n' "${o[@]}" | cut -d' ' -f2 | median)
  printf 'backup %8d receipts  wall: pg_dump %7.3f s, orv backup %7.3f s, ratio %.2f | orv processor %7.3f s\n' \
    "$n" "$fw" "$ow" "$(awk -v a="$ow" -v b="$fw" 'BEGIN { print a / b }')" "$oc"
  "$build/bench/bench_serverclose" "$uri" "$runs" | tail -n 1 | sed "s/^/close  $(printf '%8d' "$n") receipts  /"
  psql -q -X -h "$host" -p "$port" -U postgres -d postgres -c "DROP DATABASE $db" >/dev/null
done
