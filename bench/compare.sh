#!/usr/bin/env bash
# The program's long jobs against their floors, whole processes, run alternately (floor, ours, floor,
# ours, ...) so that both meet the same machine; prints the medians and the ratio.
#
#   bench/compare.sh BUILD_DIR [RECEIPTS] [RUNS] [OLD.mdb]
#     RECEIPTS  receipts in the generated database (default 100000)
#     RUNS      runs of each (default 5)
#     OLD.mdb   an old Access file for the import (make one with make_big_fixture.py); skipped without
set -euo pipefail
build=$(cd "${1:?usage: compare.sh BUILD_DIR [RECEIPTS] [RUNS] [OLD.mdb]}" && pwd)
receipts=${2:-100000}
runs=${3:-5}
mdb=${4:-}
orv="$build/app/orv"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

seconds() { # runs "$@" quietly, prints its wall time and its processor time (user + system) in seconds
  local took
  took=$( { TIMEFORMAT='%R %U %S'; time "$@" >/dev/null 2>&1 </dev/null; } 2>&1 ) || { echo "failed: $*" >&2; exit 1; }
  awk '{ printf "%.4f %.4f\n", $1, $2 + $3 }' <<<"$took"
}
median() { sort -g | awk '{ v[NR] = $1 } END { printf "%.3f", v[int((NR + 1) / 2)] }'; }

compare() { # NAME FLOOR_FN OURS_FN
  local name=$1 floor=$2 ours=$3 f=() o=() i
  for ((i = 0; i < runs; i++)); do
    f+=("$($floor "$i")")
    o+=("$($ours "$i")")
  done
  local fw ow fc oc
  fw=$(printf '%s\n' "${f[@]}" | cut -d' ' -f1 | median)
  ow=$(printf '%s\n' "${o[@]}" | cut -d' ' -f1 | median)
  fc=$(printf '%s\n' "${f[@]}" | cut -d' ' -f2 | median)
  oc=$(printf '%s\n' "${o[@]}" | cut -d' ' -f2 | median)
  printf '%-11s wall: floor %7.3f s, ours %7.3f s, ratio %.2f | processor: floor %7.3f s, ours %7.3f s, ratio %.2f\n' \
    "$name" "$fw" "$ow" "$(awk -v a="$ow" -v b="$fw" 'BEGIN { print a / b }')" \
    "$fc" "$oc" "$(awk -v a="$oc" -v b="$fc" 'BEGIN { print (b > 0 ? a / b : 0) }')"
}
echo "median of $runs runs each, floor and ours alternating"

db="$work/orv.db"
"$build/bench/make_receipts" "$db" "$receipts"
export ORV_DATABASE="$db"
echo "database: $receipts receipts, $(du -m "$db" | cut -f1) MB"

floor_export() { rm -f "$work/floor.xlsx"; seconds "$build/bench/floor_export" "$db" "$work/floor.xlsx"; }
ours_export() { rm -f "$work/ours.xlsx"; seconds "$orv" export "$work/ours.xlsx"; }
compare export floor_export ours_export

floor_backup() { rm -f "$work/copy.db"; seconds sh -c "cp '$db' '$work/copy.db' && sync '$work/copy.db'"; }
ours_backup() { rm -rf "$work/backups"; mkdir "$work/backups"; seconds "$orv" backup "$work/backups"; }
compare backup floor_backup ours_backup

if [[ -n "$mdb" ]]; then
  floor_import() { seconds sh -c "mdb-export '$mdb' PAZIRESH > /dev/null"; }
  ours_import() { rm -f "$work/imported.db"; seconds "$orv" import-mdb "$mdb" "$work/imported.db"; }
  compare import-mdb floor_import ours_import
fi
