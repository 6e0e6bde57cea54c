# SPDX-License-Identifier: MIT
# Shared by the set-up scripts: installs Debian packages that are missing, and nothing else.

# Runs a command as root: directly when we are root, through sudo otherwise.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs each named package that is not installed yet; safe to run any number of times.
ensure_packages() {
    local missing=()
    local package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
}

# What building the program needs.
BUILD_PACKAGES=(cmake g++ make qt6-base-dev libgl-dev fonts-dejavu-core fonts-liberation)
# What the helpers in tools/ (the artwork generator, the window grabber) need on top; the tests
# need it too, since they check the artwork.
TOOLS_PACKAGES=(qt6-svg-dev)
# What the screen-reader tests need: a session bus, the accessibility bus, its Python bindings
# (with GDK's, to read the screen), and Orca.
ACCESSIBILITY_PACKAGES=(dbus at-spi2-core python3-pyatspi gir1.2-atspi-2.0 gir1.2-gtk-3.0 orca)
# What timing the screen reader's speech needs (bench/notice_speech.py, which the tests run once
# too): a voice, and a tool to measure and trim its recordings.
SPEECH_PACKAGES=(espeak-ng sox)
# What building and running every test needs on top (Qt's private headers let a test switch
# accessibility on without a screen reader, as Qt's own tests do).
TEST_PACKAGES=(googletest libgtest-dev libbenchmark-dev clang-format clang-tidy xvfb xauth x11-utils
    python3 qt6-base-private-dev desktop-file-utils appstream "${TOOLS_PACKAGES[@]}"
    "${ACCESSIBILITY_PACKAGES[@]}" "${SPEECH_PACKAGES[@]}")
# What running the program on a virtual desktop needs: an X server, a window manager, and the
# tools that drive and look at windows (the program tests and scripts/screenshot); a headless
# Wayland compositor and Qt's Wayland platform.
DESKTOP_PACKAGES=(xvfb icewm wmctrl xdotool x11-utils weston qt6-wayland)
# What building and checking the Debian package needs (scripts/package).
PACKAGE_PACKAGES=(dpkg-dev file lintian)
# What the fuzz targets need: clang with its libFuzzer and sanitizer runtimes, and Qt's private
# headers, with which the typing area's fuzzer switches accessibility on.
FUZZ_PACKAGES=(clang libclang-rt-dev qt6-base-private-dev)
# What a release's suite needs: its build, tests, desktop and package (scripts/test
# --this-release-only, which the roots of the other releases run).
RELEASE_SUITE_PACKAGES=("${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${DESKTOP_PACKAGES[@]}"
    "${PACKAGE_PACKAGES[@]}")
