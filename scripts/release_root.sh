# SPDX-License-Identifier: MIT
# Sourced by scripts/test-other-release: a root of the other supported Debian release (12 on a
# Debian 13 machine, 13 on a Debian 12 one), made with debootstrap from the Debian mirror the
# machine's own apt sources name and kept under build/roots/ between runs. Needs lib.sh.

# The supported releases, each with the other.
declare -A OTHER_RELEASE=([bookworm]=trixie [trixie]=bookworm)
declare -A RELEASE_NUMBER=([bookworm]=12 [trixie]=13)

# The code name of the release this machine runs.
this_release() {
    (. /etc/os-release && echo "${VERSION_CODENAME:-}")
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

# Makes the root of `release` at `root` unless a complete one is there already; a root that an
# earlier run left half-made is deleted first.
ensure_root() {
    local release="$1" root="$2" mirror
    [ -e "$root/.tapwise-root-complete" ] && return 0
    remove_root "$root" || return 1
    mirror="$(debian_mirror "$(this_release)" | head -n 1)"
    [ -n "$mirror" ] || { echo "No Debian mirror found in the apt sources" >&2; return 1; }
    echo "Making a Debian ${RELEASE_NUMBER[$release]} root in $root from $mirror"
    mkdir -p "$(dirname "$root")"
    as_root debootstrap --variant=minbase --include=ca-certificates "$release" "$root" "$mirror" \
        >"$root.debootstrap.log" 2>&1 || {
        tail -n 20 "$root.debootstrap.log" >&2
        return 1
    }
    as_root touch "$root/.tapwise-root-complete"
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
