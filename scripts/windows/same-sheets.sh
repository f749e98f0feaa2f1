#!/usr/bin/env bash
# Checks that the Windows program prints the same sheets as the Linux one: every receipt of the old-file
# fixture, on every sheet, written by `orv print --pdf` with both builds, must place every word's box within
# 0.1 mm (pdftotext -bbox). Both use the same fonts (the Windows folder carries Debian's).
#
#   scripts/windows/same-sheets.sh LINUX-ORV WINDOWS-FOLDER
set -euo pipefail
linux_orv="$1"
windows_folder="$2"
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export WINEPREFIX="${WINEPREFIX:-${ORV_WINDOWS_CACHE:-$HOME/.cache/orv-windows}/wine-tests}" WINEDEBUG=-all

"$linux_orv" import-mdb "$root/tests/data/legacy/orv.mdb" "$work/shop.db" >/dev/null
forms=(a5 a4 a5x2 label thermal)
worst=0
failed=0
for number in 1 2 3 4; do
  for form in "${forms[@]}"; do
    ORV_DATABASE="$work/shop.db" QT_QPA_PLATFORM=offscreen \
      "$linux_orv" print "$number" --form "$form" --pdf "$work/linux-$number-$form.pdf" >/dev/null 2>&1
    ORV_DATABASE="$(winepath -w "$work/shop.db")" \
      wine "$windows_folder/orv.exe" print "$number" --form "$form" \
      --pdf "$(winepath -w "$work/windows-$number-$form.pdf")" >/dev/null 2>&1
    # One line per word: text and its box, in points.
    for side in linux windows; do
      pdftotext -bbox "$work/$side-$number-$form.pdf" - \
        | sed -n 's/.*<word xMin="\([^"]*\)" yMin="\([^"]*\)" xMax="\([^"]*\)" yMax="\([^"]*\)">\(.*\)<\/word>.*/\5 \1 \2 \3 \4/p' \
        >"$work/$side.words"
    done
    result="$(paste -d'|' "$work/linux.words" "$work/windows.words" | awk -F'|' -v tol=0.2835 '
      { n1 = split($1, a, " "); n2 = split($2, b, " ")
        # The version under the sheet may differ by build number when the two builds are of other commits.
        version = "^[0-9]+[.][0-9]+[.][0-9]+([.][0-9]+)?$"
        if (n1 != n2 || (a[1] != b[1] && !(a[1] ~ version && b[1] ~ version))) { bad++; next }
        for (i = n1 - 3; i <= n1; i++) { d = a[i] - b[i]; if (d < 0) d = -d; if (d > worst) worst = d }
        words++ }
      END { if (worst > tol) bad++; printf "%d %d %.4f\n", words, bad, worst * 25.4 / 72 }')"
    read -r words bad mm <<<"$result"
    if [ "$(wc -l <"$work/linux.words")" != "$(wc -l <"$work/windows.words")" ] || [ "$bad" != 0 ] \
      || [ "$words" = 0 ]; then
      echo "receipt $number, $form: the sheets differ ($words words alike, worst $mm mm)"
      failed=1
    fi
    worst="$(awk -v a="$worst" -v b="$mm" 'BEGIN { print (b > a) ? b : a }')"
  done
done
if [ "$failed" = 0 ]; then
  echo "same sheets: 4 receipts x ${#forms[@]} sheets, every word's box within ${worst} mm of the Linux build's"
fi
exit $failed
