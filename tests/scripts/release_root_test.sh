#!/usr/bin/env bash
# The other releases' roots as scripts/release_root.sh handles them: the mirror is read from apt
# sources of both forms, a release's code name from its number or from the mirror's Release file,
# the debootstrap script from the code name, only the testing root accepts an expired Release
# file, and a root is never deleted while something is mounted below it, since a delete through a
# bound /dev would delete the machine's own devices. The mount checks need root
# and are skipped without it.
# Usage: release_root_test.sh SOURCE_ROOT
set -uo pipefail
source_root="$1"
source "$source_root/scripts/lib.sh"
source "$source_root/scripts/release_root.sh"
source "$source_root/tests/support/checks.sh"

work="$(mktemp -d)"
cleanup() {
    unmount_root "$work"
    has_mounts_below "$work" || rm -rf --one-file-system "$work"
}
trap cleanup EXIT

# deb822 sources: the paragraph of the release, not its security archive nor another suite.
apt822="$work/apt822"
mkdir -p "$apt822/sources.list.d"
cat >"$apt822/sources.list.d/debian.sources" <<'SOURCES'
Types: deb
URIs: http://security.example.org/debian-security
Suites: trixie-security
Components: main

Types: deb
URIs: http://mirror.example.org/debian http://second.example.org/debian
Suites: trixie trixie-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
check "the deb822 mirror of trixie is found" \
    '[ "$(debian_mirror trixie "$apt822" | head -n 1)" = http://mirror.example.org/debian ]'
# As the scripts call it, in a shell of its own under errexit and pipefail (a check's condition
# would mask errexit), where a missing sources.list must not end
# the caller.
check "the lookup succeeds under errexit and pipefail without a sources.list" \
    'bash -euo pipefail -c "source \"\$1/scripts/lib.sh\"; source \"\$1/scripts/release_root.sh\"
        mirror=\"\$(debian_mirror trixie \"\$2\" | head -n 1)\"; [ -n \"\$mirror\" ]" _ "$source_root" "$apt822"'
check "a release the sources do not serve has no mirror" '[ -z "$(debian_mirror bookworm "$apt822")" ]'

# One-line sources, with options in brackets.
apt_lines="$work/apt-lines"
mkdir -p "$apt_lines/sources.list.d"
cat >"$apt_lines/sources.list" <<'SOURCES'
deb http://security.example.org/debian-security bookworm-security main
deb [arch=amd64] http://lines.example.org/debian bookworm main contrib
SOURCES
check "the one-line mirror of bookworm is found" \
    '[ "$(debian_mirror bookworm "$apt_lines" | head -n 1)" = http://lines.example.org/debian ]'

check "a missing root is removed without complaint" 'remove_root "$work/none"'

# Releases by number, and testing's code name from the mirror's Release file.
check "Debian 12 is bookworm" '[ "$(release_codename 12)" = bookworm ]'
check "Debian 13 is trixie" '[ "$(release_codename 13)" = trixie ]'
check "a code name stands for itself" '[ "$(release_codename forky)" = forky ]'
printf '%s\n' "Origin: Debian" "Suite: testing" "Codename: forky" "Date: Fri, 30 Oct 2026" \
    "Components: main" >"$work/Release"
check "a Release file's code name is read" \
    '[ "$(release_file_codename <"$work/Release")" = forky ]'
# Read under pipefail from a writer that goes on writing: the reader takes all it is given.
check "the code name is read to the end of a long Release file" \
    'bash -euo pipefail -c "source \"\$1/scripts/release_root.sh\"
        { cat \"\$2\"; seq 200000; } | release_file_codename" _ "$source_root" "$work/Release" |
        grep -qx forky'

# debootstrap's script for a code name: its own where there is one, sid's otherwise.
scripts="$work/debootstrap-scripts"
mkdir -p "$scripts"
touch "$scripts/bookworm" "$scripts/sid"
check "a known code name has its own debootstrap script" \
    '[ "$(debootstrap_script bookworm "$scripts")" = bookworm ]'
check "a code name newer than debootstrap is made by sid's script" \
    '[ "$(debootstrap_script forky "$scripts")" = sid ]'

# Only the testing root accepts an expired Release file, and says why.
fake_root="$work/fake-root"
mkdir -p "$fake_root/etc/apt/apt.conf.d"
accept_expired_release_files "$fake_root"
conf="$fake_root/etc/apt/apt.conf.d/99tapwise-testing-mirror"
check "the root's apt accepts an expired Release file" \
    'grep -qxF "Acquire::Check-Valid-Until \"false\";" "$conf"'
check "the setting says why" 'grep -q "^// .*Release files" "$conf"'
check "the setting is a valid apt configuration" \
    '[ "$(apt-config -c "$conf" shell valid Acquire::Check-Valid-Until)" = "valid='"'"'false'"'"'" ]'

if [ "$(id -u)" -ne 0 ]; then
    echo "Mount checks skipped: they need root"
    report
    exit $?
fi

# A stand-in for the machine's /dev: a folder with a file, bound into a root as mount_root binds
# /dev.
devices="$work/devices"
root="$work/root"
mkdir -p "$devices" "$root/dev"
touch "$devices/sentinel"
mount --rbind "$devices" "$root/dev"
mount --make-rslave "$root/dev"
check "the bound folder shows in the root" '[ -e "$root/dev/sentinel" ]'
check "has_mounts_below sees the mount" 'has_mounts_below "$root"'
check "a root with a live mount is not removed" '! remove_root "$root" 2>/dev/null'
check "the bound folder's files survive the refused removal" '[ -e "$devices/sentinel" ]'
unmount_root "$root"
check "unmount_root leaves nothing mounted below the root" '! has_mounts_below "$root"'
check "the unmounted root is removed" 'remove_root "$root" && [ ! -e "$root" ]'
check "the folder that was bound is untouched" '[ -e "$devices/sentinel" ]'
report
