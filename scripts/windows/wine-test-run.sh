#!/usr/bin/env bash
# CTest's launcher for one Windows test program under Wine (the build's CMAKE_CROSSCOMPILING_EMULATOR).
# Qt's test library on Windows writes its log to the debugger, not to a redirected stdout: the log goes
# to a file, shown here when the program ends. Programs that are not Qt tests run as they are.
set -uo pipefail
program="$1"; shift
case "$(basename "$program")" in
  tst_*.exe)
    log="$(mktemp "${TMPDIR:-/tmp}/orv-wine-test.XXXXXX")"
    wine "$program" "$@" -o "$(winepath -w "$log"),txt"
    status=$?
    cat "$log"
    # The cases a program skipped, gathered for the summary of a whole run.
    if [ -n "${ORV_WINE_SKIPS:-}" ]; then
      grep -a '^SKIP' "$log" | sed "s/^SKIP *: */$(basename "$program" .exe): /" >>"$ORV_WINE_SKIPS" || true
    fi
    rm -f "$log"
    exit $status ;;
  *) exec wine "$program" "$@" ;;
esac
