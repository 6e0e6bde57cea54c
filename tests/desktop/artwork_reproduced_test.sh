#!/usr/bin/env bash
# The committed pictures are what the artwork generator draws from its one drawing: the generator
# runs into an empty folder and every picture it writes must show what its committed copy shows,
# and every committed picture must be among them. Pictures are compared by their pixels, not their
# bytes, which depend on the releases of Qt and of the font the generator runs with.
# Usage: artwork_reproduced_test.sh GENERATOR COMPARE_PICTURES PAINT_PATCH SOURCE_ROOT
set -uo pipefail
generator="$1"
compare="$2"
paint_patch="$3"
root="$4"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

# How far the pixels may differ (see compare_pictures.cpp), by the kind of picture:
# - PNG and SVG (rendered by the running Qt): not at all. Their pixels are the same on the
#   releases tried, only the SVG's text differs (Qt 6.8 writes other spacing than Qt 6.4).
# - JPEG: compared by brightness per pixel and colour per 2x2 block, each against its best match
#   within a pixel (--lossy), since encoders differ in what they keep: Qt 6.11's writer keeps the
#   colour at full resolution where Qt 6.4's and 6.8's halve it. The banner's text is drawn in the
#   system's Liberation Sans, whose releases shape the glyphs slightly differently. Between the
#   committed banners and Qt 6.11's, brightness differs by at most 25 and colour by 18, by more
#   than 12 in 0.8 % of the samples at most, and by 1.7 on average. The limits allow about twice
#   that; a 3x3 patch of another colour anywhere must still fail them (checked below).
limits() {
    case "$1" in
    *.jpg) echo "--lossy --largest 48 --usual 12 --share 2 --mean 3" ;;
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

# The JPEG limits still see a wrong picture: the drawn banner with a 3x3 patch of another colour,
# written again as the generator writes it (JPEG at quality 92), fails the comparison wherever the
# patch is, while the banner written again without one passes it.
for name in window/resources/banner.jpg window/resources/banner@2x.jpg; do
    copy="$out/patched.jpg"
    check "$name written again unpatched still agrees" \
        'QT_QPA_PLATFORM=offscreen "$paint_patch" "$out/$name" "$copy" -1 -1 92 &&
         QT_QPA_PLATFORM=offscreen "$compare" $(limits "$name") "$root/$name" "$copy" >/dev/null'
    patches=0
    caught=0
    for x in 5 20 35 50 65 80 95; do
        for y in 10 30 50 70 90; do
            patches=$((patches + 1))
            QT_QPA_PLATFORM=offscreen "$paint_patch" "$out/$name" "$copy" "$x" "$y" 92 ||
                give_up "paint_patch failed"
            QT_QPA_PLATFORM=offscreen "$compare" $(limits "$name") "$root/$name" "$copy" \
                >/dev/null || caught=$((caught + 1))
        done
    done
    check "$name: every 3x3 patch of another colour is seen ($caught of $patches)" \
        '[ "$caught" -eq "$patches" ]'
done
report
