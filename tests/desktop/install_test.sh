#!/usr/bin/env bash
# The install rules, as `cmake --install` carries them out into an empty prefix: the program, its
# desktop entry and AppStream metadata (both passing their validators), the icon at every size of
# the hicolor theme and as SVG, the manual page, the change log and the licence, all under the one
# app id, with the metadata, the manual page and the change log naming version 1.0; and the
# installed program starts on a virtual X desktop, shows its window with its icon, and ends with
# exit code 0 when the window is closed.
# Usage: install_test.sh BUILD_DIR X_SESSION_SCRIPT APP_ID
set -uo pipefail
build="$1"
source "$2"
id="$3"
stage="$(mktemp -d)"
trap 'stop_x_session; rm -rf "$stage"' EXIT

source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

# Width and height of a PNG file, from its header.
png_size() {
    python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print("%dx%d" % struct.unpack(">II", d[16:24]) if d[:8]==b"\x89PNG\r\n\x1a\n" else "")' "$1"
}

cmake --install "$build" --prefix "$stage" >/dev/null || { echo "FAIL: cmake --install"; exit 1; }

desktop="$stage/share/applications/$id.desktop"
metainfo="$stage/share/metainfo/$id.metainfo.xml"
check "the program is installed" '[ -x "$stage/bin/tapwise" ]'
check "the desktop entry is installed" '[ -f "$desktop" ]'
check "the AppStream metadata is installed" '[ -f "$metainfo" ]'
for pixels in 16 22 24 32 48 64 128 256; do
    icon="$stage/share/icons/hicolor/${pixels}x${pixels}/apps/$id.png"
    check "the ${pixels} px icon is installed at ${pixels} x ${pixels}" '[ "$(png_size "$icon")" = "${pixels}x${pixels}" ]'
done
check "the scalable icon is installed" 'grep -q "<svg" "$stage/share/icons/hicolor/scalable/apps/$id.svg"'
check "the manual page is installed" 'gzip -dc "$stage/share/man/man1/tapwise.1.gz" | grep -q "^.TH TAPWISE 1"'
check "the manual page names version 1.0" 'gzip -dc "$stage/share/man/man1/tapwise.1.gz" | head -n 1 | grep -qF "\"Tapwise 1.0\""'
check "the change log starts at version 1.0" '[ "$(gzip -dc "$stage/share/doc/tapwise/changelog.gz" | head -n 1)" = "tapwise (1.0) unstable; urgency=medium" ]'
check "the licence is installed" 'grep -q "^License: MIT" "$stage/share/doc/tapwise/copyright"'

check "desktop-file-validate passes" 'desktop-file-validate "$desktop"'
check "appstreamcli validate passes" 'appstreamcli validate --no-net --no-color "$metainfo" >/dev/null'
check "the entry starts the installed program" 'grep -qx "Exec=tapwise" "$desktop"'
check "the entry names the icon by the app id" 'grep -qx "Icon=$id" "$desktop"'
check "the entry is in the Education menu" 'grep -qx "Categories=Education;.*" "$desktop"'
check "the metadata has the app id" 'grep -q "<id>$id</id>" "$metainfo"'
check "the metadata launches the entry" 'grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo"'
check "the metadata provides the program" 'grep -q "<binary>tapwise</binary>" "$metainfo"'
check "the metadata's release is version 1.0" 'grep -qF "<release version=\"1.0\" " "$metainfo"'

export QT_QPA_PLATFORM=xcb
start_x_session 1024x768 || exit 1
timeout 120 "$stage/bin/tapwise" &
pid=$!
if window="$(wait_for_window "Tapwise - 1.0")"; then
    passed=$((passed + 1))
    icons="$(xprop -id "$window" _NET_WM_ICON | grep -a "Icon (")"
    check "the window carries its icon at 32 and 64 px" '[[ $icons == *"Icon (32 x 32)"* && $icons == *"Icon (64 x 64)"* ]]'
    wmctrl -i -c "$window"
    status=0
    wait "$pid" || status=$?
    check "closing the window ends the installed program with exit code 0" '[ "$status" -eq 0 ]'
else
    fail "the installed program opened no window titled \"Tapwise - 1.0\""
    kill "$pid" 2>/dev/null
fi

report
