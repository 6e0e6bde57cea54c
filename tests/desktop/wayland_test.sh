#!/usr/bin/env bash
# The program on Qt's native Wayland platform, under a headless Weston compositor: the window's
# typing tests pass there, and the real program shows its window with its caption and with the
# app id that ties it to its desktop entry, and ends with exit code 0 when the window is closed.
# Usage: wayland_test.sh PROGRAM PLUGIN_DIR INTERACTION_TEST APP_ID
# PLUGIN_DIR holds the test plugin that closes the program's window once shown, since nothing can
# click on a headless compositor.
set -uo pipefail
program="$1"
plugins="$2"
interaction_test="$3"
id="$4"

source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

# The compositor's socket lives in a private runtime folder, as on a real session.
XDG_RUNTIME_DIR="$(mktemp -d)"
chmod 700 "$XDG_RUNTIME_DIR"
export XDG_RUNTIME_DIR
log="$XDG_RUNTIME_DIR/log"
weston_pid=""
cleanup() {
    [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null && wait "$weston_pid" 2>/dev/null
    rm -rf "$XDG_RUNTIME_DIR"
}
trap cleanup EXIT

# A headless Weston that offers --fake-seat (Weston 16 does) gives a window the keyboard focus
# and activates it only with that seat; the Westons without the option (10, 14) do so anyway.
seat=()
{ weston --help 2>&1 || true; } | grep -q -- '--fake-seat' && seat=(--fake-seat)
weston --backend=headless-backend.so --socket=tapwise-test --width=1280 --height=1024 \
    --idle-time=0 "${seat[@]}" >"$XDG_RUNTIME_DIR/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 200); do
    [ -S "$XDG_RUNTIME_DIR/tapwise-test" ] && break
    sleep 0.05
done
[ -S "$XDG_RUNTIME_DIR/tapwise-test" ] || {
    echo "FAIL: Weston did not start"
    cat "$XDG_RUNTIME_DIR/weston.log"
    exit 1
}
export WAYLAND_DISPLAY=tapwise-test QT_QPA_PLATFORM=wayland

# The headless seat has no keyboard, on which Qt's Wayland input context fails for synthetic keys;
# the compose input method sees them through as a desktop's keyboard would deliver them.
check "the window's typing tests pass on Wayland" 'QT_IM_MODULE=compose timeout 300 "$interaction_test" \
    typingWorksAtOnce clickSwitchesAKey charactersReachTheHandlerBeforeTheyApply \
    textsReadBackExactlyAsWritten longParagraphReadsBackAsTyped >"$log" 2>&1 || { cat "$log"; false; }'

status=0
WAYLAND_DEBUG=1 QT_PLUGIN_PATH="$plugins" QT_QPA_GENERIC_PLUGINS=close_when_shown \
    timeout 120 "$program" >"$log" 2>&1 || status=$?
# The requests the program sent to objects of interface $1, one a line, each as it was written:
# "set_title(\"Tapwise - 1.0\")". WAYLAND_DEBUG names the object after the interface with an "@"
# and its id up to libwayland 1.22 ("xdg_toplevel@15"), with a "#" from 1.23 on.
requests_to() {
    sed -nE "s/.* -> $1[@#][0-9]+\.//p" "$log"
}
check "the window has its caption" 'requests_to xdg_toplevel | grep -qxF "set_title(\"Tapwise - 1.0\")"'
check "the window has the app id $id" 'requests_to xdg_toplevel | grep -qxF "set_app_id(\"$id\")"'
check "the window's surface is shown" 'requests_to wl_surface | grep -qxF "commit()"'
check "closing the window ends the program with exit code 0 (was $status)" '[ "$status" -eq 0 ]'
[ "$failed" -eq 0 ] || grep -v '^\[' "$log" | tail -20

report
