# SPDX-License-Identifier: MIT
# Sourced by scripts/test-other-release: roots of the other supported Debian releases (12, 13 and
# testing), made with debootstrap from the Debian mirror the machine's own apt sources name and
# kept under build/roots/<code name> between runs. Needs lib.sh.

# The stable releases by number and by code name. Testing's code name moves with each release, so
# it is read from the mirror (testing_codename).
declare -A RELEASE_CODENAME=([12]=bookworm [13]=trixie)
declare -A RELEASE_NUMBER=([bookworm]=12 [trixie]=13)
# The releases the test command covers, as `release_codename` takes them.
SUPPORTED_RELEASES=(12 13 testing)

# The code name of the release this machine runs.
this_release() {
    (. /etc/os-release && echo "${VERSION_CODENAME:-}")
}

# This machine's release as SUPPORTED_RELEASES names it: its number, or `testing` for a release
# without one (testing and unstable carry no version number).
this_release_name() {
    local codename
    codename="$(this_release)"
    if [ -n "${RELEASE_NUMBER[$codename]:-}" ]; then
        echo "${RELEASE_NUMBER[$codename]}"
    else
        echo testing
    fi
}

# The supported releases but this machine's, as SUPPORTED_RELEASES names them, one a line.
other_release_names() {
    local this release
    this="$(this_release_name)"
    for release in "${SUPPORTED_RELEASES[@]}"; do
        [ "$release" = "$this" ] || echo "$release"
    done
}

# The mirror this machine installs its own release from.
this_mirror() {
    debian_mirror "$(this_release)" | head -n 1
}

# Testing's code name, from the Release file for testing of `mirror` (default this machine's).
testing_codename() {
    local mirror="${1:-}"
    [ -n "$mirror" ] || mirror="$(this_mirror)"
    [ -n "$mirror" ] || { echo "No Debian mirror found in the apt sources" >&2; return 1; }
    wget -q -O - "$mirror/dists/testing/Release" | release_file_codename
}

# The code name a Release file (on standard input) gives. Reads to the end, so that the writer of
# the pipe never meets a closed one.
release_file_codename() {
    awk -F': *' '$1 == "Codename" && !found { print $2; found = 1 }'
}

# The code name of a release given as 12, 13, `testing` or a code name.
release_codename() {
    local release="$1"
    case "$release" in
        testing) testing_codename ;;
        *) echo "${RELEASE_CODENAME[$release]:-$release}" ;;
    esac
}

# How the summaries name a release given as SUPPORTED_RELEASES names it: "Debian 12",
# "Debian testing".
release_label() {
    echo "Debian $1"
}

# The debootstrap script for `codename` in the folder `scripts_dir`: its own where debootstrap
# knows the code name, `sid` otherwise (a code name newer than this machine's debootstrap, as
# testing's often is; sid's script makes any release after the current stable).
debootstrap_script() {
    local codename="$1" scripts_dir="${2:-/usr/share/debootstrap/scripts}"
    if [ -e "$scripts_dir/$codename" ]; then echo "$codename"; else echo sid; fi
}

# The first Debian mirror in the apt sources (those of this machine, or of the apt folder
# `apt_dir`) that serves `release` itself (so not its security archive or updates), in the deb822
# or one-line form.
debian_mirror() {
    local release="$1" apt_dir="${2:-/etc/apt}"
    local file
    for file in "$apt_dir"/sources.list.d/*.sources; do
        [ -e "$file" ] || continue
        # deb822: a paragraph whose Suites name the release; URIs may come before or after.
        awk -v release="$release" '
            BEGIN { RS = ""; FS = "\n" }
            {
                uris = ""; suites = ""
                for (i = 1; i <= NF; i++) {
                    if ($i ~ /^URIs:/) { uris = $i; sub(/^URIs:[ \t]*/, "", uris) }
                    if ($i ~ /^Suites:/) { suites = " " $i " " }
                }
                if (suites ~ (" " release " ")) {
                    split(uris, first, /[ \t]+/); print first[1]; exit
                }
            }' "$file"
    done
    # Either file may be missing; that is no failure of the lookup.
    { cat "$apt_dir"/sources.list "$apt_dir"/sources.list.d/*.list 2>/dev/null || true; } |
        awk -v release="$release" '$1 == "deb" {
            for (i = 2; i < NF; i++) if ($i ~ /^[a-z]+:\/\// && $(i + 1) == release) { print $i; exit }
        }'
}

# Whether anything is mounted at or below the folder `root`.
has_mounts_below() {
    local root="$1"
    awk -v root="$root" '$2 == root || index($2, root "/") == 1 { found = 1 } END { exit !found }' \
        /proc/mounts
}

# Deletes the folder `root`, refusing while anything is mounted below it: a delete through a
# bound /dev would delete this machine's own devices.
remove_root() {
    local root="$1"
    [ -e "$root" ] || return 0
    root="$(realpath "$root")"
    if has_mounts_below "$root"; then
        echo "Not removing $root: something is still mounted below it" >&2
        return 1
    fi
    as_root rm -rf --one-file-system "$root"
}

# Makes the root of the release with code name `codename` at `root` unless a complete one is
# there already; a root that an earlier run left half-made is deleted first.
ensure_root() {
    local codename="$1" root="$2" mirror
    [ -e "$root/.tapwise-root-complete" ] && return 0
    remove_root "$root" || return 1
    mirror="$(this_mirror)"
    [ -n "$mirror" ] || { echo "No Debian mirror found in the apt sources" >&2; return 1; }
    echo "Making a Debian $codename root in $root from $mirror"
    mkdir -p "$(dirname "$root")"
    as_root debootstrap --variant=minbase --include=ca-certificates "$codename" "$root" "$mirror" \
        "$(debootstrap_script "$codename")" >"$root.debootstrap.log" 2>&1 || {
        tail -n 20 "$root.debootstrap.log" >&2
        return 1
    }
    as_root touch "$root/.tapwise-root-complete"
}

# Turns off apt's Valid-Until check in the root at `root`, and only there (the testing root's).
accept_expired_release_files() {
    local root="$1"
    as_root tee "$root/etc/apt/apt.conf.d/99tapwise-testing-mirror" >/dev/null <<'CONF'
// Testing's Release files say they are valid for a week only, and a mirror that lags behind (or
// a snapshot of one) serves them past that date; apt would then refuse the whole archive. This
// root is only a place to build and test in, so it accepts an expired Release file. The
// signatures are still checked.
Acquire::Check-Valid-Until "false";
CONF
}

# Mounts what programs in the root need: /proc, /sys and the machine's /dev (its pseudo-terminals
# and shared memory included). Undo with unmount_root.
mount_root() {
    local root="$1"
    as_root mount -t proc proc "$root/proc"
    as_root mount -t sysfs sys "$root/sys"
    as_root mount --rbind /dev "$root/dev"
    # Unmounting in the root must never reach the machine's own /dev mounts.
    as_root mount --make-rslave "$root/dev"
    as_root cp /etc/resolv.conf "$root/etc/resolv.conf"
}

# Unmounts everything below `root`, deepest first; safe to call when nothing is mounted.
unmount_root() {
    local root
    root="$(realpath "$1")"
    local mountpoint
    awk -v root="$root" 'index($2, root "/") == 1 { print $2 }' /proc/mounts | sort -r |
        while read -r mountpoint; do
            as_root umount -l "$mountpoint" 2>/dev/null || true
        done
}

# Copies the source tree (tracked and new files, not the ignored build folders) to `target`,
# replacing the sources there but keeping its build folder, so a second run builds incrementally.
copy_sources() {
    local target="$1"
    as_root mkdir -p "$target"
    as_root find "$target" -mindepth 1 -maxdepth 1 ! -name build -exec rm -rf --one-file-system {} +
    # Files deleted but not yet committed are left out.
    git ls-files --cached --others --exclude-standard -z |
        while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
        tar --null -T - -cf - | as_root tar -C "$target" -xf -
}

# Runs a command in the root as root, with a clean environment of its own.
in_root() {
    local root="$1"
    shift
    as_root chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin \
        LANG=C.UTF-8 CI="${CI:-}" TERM=dumb "$@"
}
