#!/usr/bin/env bash
# The committed pictures are exactly what the artwork generator draws from its one drawing: the
# generator runs into an empty folder and every picture it writes must equal its committed copy,
# and every committed picture must be among them.
# Usage: artwork_reproduced_test.sh GENERATOR SOURCE_ROOT
set -uo pipefail
generator="$1"
root="$2"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

QT_QPA_PLATFORM=offscreen "$generator" "$out" || { echo "FAIL: the generator failed"; exit 1; }

failed=0
drawn=0
for folder in window/resources data/icons; do
    for picture in "$out/$folder"/*; do
        name="$folder/$(basename "$picture")"
        drawn=$((drawn + 1))
        if ! cmp -s "$picture" "$root/$name"; then
            echo "FAIL: $name differs from what the generator draws (run scripts/make-artwork)"
            failed=$((failed + 1))
        fi
    done
    for committed in "$root/$folder"/*; do
        [ -e "$out/$folder/$(basename "$committed")" ] ||
            { echo "FAIL: $folder/$(basename "$committed") is not drawn by the generator"; failed=$((failed + 1)); }
    done
done
# Banner and icon at one and two times, eight theme sizes and the SVG.
[ "$drawn" -eq 13 ] || { echo "FAIL: the generator drew $drawn pictures, not 13"; failed=$((failed + 1)); }
echo "$drawn pictures compared, $failed failed"
[ "$failed" -eq 0 ]
