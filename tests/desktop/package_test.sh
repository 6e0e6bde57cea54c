#!/usr/bin/env bash
# The Debian package as scripts/package builds it: its files and dependencies as dpkg-deb reads
# them, and lintian's verdict (no errors; its warnings are listed). Run as root, as CI runs, it
# also installs the package with apt, starts the program from the desktop entry's Exec line on a
# virtual X desktop, and removes the package again, which must leave none of its files behind.
# Usage: package_test.sh (from the source root, after scripts/package)
set -uo pipefail
source scripts/x_session.sh
id=org.tapwise.Tapwise

source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

deb="$(ls build/package/tapwise_*.deb 2>/dev/null | head -n 1)"
[ -n "$deb" ] || { echo "FAIL: no package in build/package (run scripts/package)"; exit 1; }

files="$(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's#^\./#/#')"
for file in /usr/bin/tapwise /usr/share/applications/$id.desktop \
    /usr/share/metainfo/$id.metainfo.xml /usr/share/icons/hicolor/scalable/apps/$id.svg \
    /usr/share/icons/hicolor/{16x16,22x22,24x24,32x32,48x48,64x64,128x128,256x256}/apps/$id.png \
    /usr/share/man/man1/tapwise.1.gz /usr/share/doc/tapwise/copyright \
    /usr/share/doc/tapwise/changelog.gz; do
    check "the package holds $file" 'grep -qx "$file" <<<"$files"'
done
check "the package holds nothing outside /usr" '! grep -v "^/usr" <<<"$files" | grep -qv "^/$"'
check "the program is stripped" '! dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/bin/tapwise | file - | grep -q "not stripped"'

depends="$(dpkg-deb -f "$deb" Depends)"
echo "Depends: $depends"
# Debian 13 renamed the libraries whose interface changed with the 64-bit time_t with a "t64"
# suffix (libqt6core6t64); either name is the same library.
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 fonts-liberation; do
    check "the package depends on $library" \
        '[[ ", $depends," =~ ,\ "$library"(t64)?[\ ,] ]]'
done
check "the package is version 1.0" '[ "$(dpkg-deb -f "$deb" Version)" = 1.0 ]'
check "the package is in the education section" '[ "$(dpkg-deb -f "$deb" Section)" = education ]'

lintian_log="$(mktemp)"
lintian --fail-on error --tag-display-limit 0 "$deb" >"$lintian_log" 2>&1
check "lintian finds no errors" '! grep -q "^E:" "$lintian_log"'
echo "lintian says:"
sed 's/^/    /' "$lintian_log"
rm -f "$lintian_log"

if [ "$(id -u)" -eq 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    check "apt installs the package" 'apt-get install -y -qq "./$deb" >/dev/null 2>&1'
    installed="$(dpkg-query -L tapwise 2>/dev/null)"
    check "the package's files are in place" '[ -x /usr/bin/tapwise ] && [ -f /usr/share/applications/$id.desktop ]'
    # The program as a menu starts it: the entry's Exec line, run in a desktop session.
    command="$(sed -n 's/^Exec=//p' /usr/share/applications/$id.desktop)"
    export QT_QPA_PLATFORM=xcb
    start_x_session 1024x768 || exit 1
    (cd / && exec timeout 120 $command) &
    pid=$!
    if window="$(wait_for_window "Tapwise - 1.0")"; then
        passed=$((passed + 1))
        wmctrl -i -c "$window"
        status=0
        wait "$pid" || status=$?
        check "the installed program ends with exit code 0 when closed" '[ "$status" -eq 0 ]'
    else
        fail "the installed program opened no window"
        kill "$pid" 2>/dev/null
    fi
    stop_x_session
    check "apt removes the package" 'apt-get remove -y -qq tapwise >/dev/null 2>&1'
    left=""
    while IFS= read -r path; do
        [ -n "$path" ] && [ -f "$path" ] && left+="$path "
    done <<<"$installed"
    check "removing leaves none of its files behind (left: $left)" '[ -z "$left" ] && ! dpkg-query -W -f="\${Status}" tapwise 2>/dev/null | grep -q installed'
else
    echo "Not root: the package is not installed here."
fi

report
