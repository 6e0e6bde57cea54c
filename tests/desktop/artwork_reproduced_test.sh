#!/usr/bin/env bash
# The committed pictures are what the artwork generator draws from its one drawing: the generator
# runs into an empty folder and every picture it writes must show what its committed copy shows,
# and every committed picture must be among them. Pictures are compared by their pixels, not their
# bytes, which depend on the releases of Qt and of the font the generator runs with.
# Usage: artwork_reproduced_test.sh GENERATOR COMPARE_PICTURES SOURCE_ROOT
set -uo pipefail
generator="$1"
compare="$2"
root="$3"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

# How far the pixels may differ (see compare_pictures.cpp), by the kind of picture:
# - PNG and SVG (rendered by the running Qt): not at all. Their pixels are the same on the
#   releases tried, only the SVG's text differs (Qt 6.8 writes other spacing than Qt 6.4).
# - JPEG: the banner's text is drawn in the system's Liberation Sans, and the font's releases
#   shape the glyphs slightly differently (1.07 on Debian 12, 2.1.5 on Debian 13). Between those
#   two the banners differ at the edges of the letters only: by at most 50 out of 255, by more
#   than 12 in 0.16 % of the pixels, and by 0.6 on average. The limits allow about twice that,
#   and still see a key drawn 22 levels greener (0.8 % of the pixels beyond 12), a background
#   drawn 8 levels darker (3.6 on average), and a changed letter, a moved text or a dark dot (a
#   difference above 150). Only a change as faint and small as the font's own goes unseen.
limits() {
    case "$1" in
    *.jpg) echo "--largest 96 --usual 12 --share 0.4 --mean 1.5" ;;
    *) echo "--largest 0" ;;
    esac
}

QT_QPA_PLATFORM=offscreen "$generator" "$out" || give_up "the generator failed"

drawn=0
for folder in window/resources data/icons; do
    for picture in "$out/$folder"/*; do
        name="$folder/$(basename "$picture")"
        drawn=$((drawn + 1))
        check "$name shows what the generator draws (run scripts/make-artwork)" \
            'QT_QPA_PLATFORM=offscreen "$compare" $(limits "$name") "$root/$name" "$picture"'
    done
    for committed in "$root/$folder"/*; do
        check "$folder/$(basename "$committed") is drawn by the generator" \
            '[ -e "$out/$folder/$(basename "$committed")" ]'
    done
done
# Banner and icon at one and two times, eight theme sizes and the SVG.
check "the generator drew 13 pictures (drew $drawn)" '[ "$drawn" -eq 13 ]'
report
