# SPDX-License-Identifier: MIT
# Sourced by scripts that need a desktop: starts a virtual X server with a window manager on a
# display of its own, and stops both when the sourcing script exits.

X_SESSION_PIDS=()

stop_x_session() {
    local pid
    for pid in "${X_SESSION_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${X_SESSION_PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
    X_SESSION_PIDS=()
}

# Sets DISPLAY to a new Xvfb screen (WIDTHxHEIGHT, 24-bit) that runs IceWM.
start_x_session() {
    local size="${1:-1024x768}"
    local display_file
    display_file="$(mktemp)"
    trap stop_x_session EXIT
    # The server picks a free display number itself and reports it once it accepts clients.
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
    X_SESSION_PIDS+=($!)
    local _
    for _ in $(seq 200); do
        [ -s "$display_file" ] && break
        sleep 0.05
    done
    [ -s "$display_file" ] || { echo "Xvfb did not start" >&2; return 1; }
    export DISPLAY=":$(head -n 1 "$display_file")"
    rm -f "$display_file"
    # The server can report its display a moment before it takes connections, and a window
    # manager that finds no server gives up; so wait for the server, and start the window manager
    # again if it gave up all the same.
    for _ in $(seq 200); do
        xdpyinfo >/dev/null 2>&1 && break
        sleep 0.05
    done
    local wm_pid=""
    for _ in $(seq 200); do
        if [ -z "$wm_pid" ] || ! kill -0 "$wm_pid" 2>/dev/null; then
            icewm >/dev/null 2>&1 &
            wm_pid=$!
            X_SESSION_PIDS+=("$wm_pid")
        fi
        wmctrl -m >/dev/null 2>&1 && return 0
        sleep 0.05
    done
    echo "the window manager did not start" >&2
    return 1
}

# Prints the id of the visible window titled exactly TITLE, waiting up to a minute for it. The
# search is repeated rather than left to xdotool's own wait, which gives up when a window it is
# looking at vanishes meanwhile (start-up makes and drops short-lived windows).
wait_for_window() {
    local pattern="^${1//./\\.}\$"
    local id _
    for _ in $(seq 600); do
        id="$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n 1)"
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Runs COMMAND with its arguments every tenth of a second until it succeeds, for at most SECONDS
# seconds; returns whether it succeeded.
wait_until() {
    local tenths=$(($1 * 10)) _
    shift
    for _ in $(seq "$tenths"); do
        "$@" && return 0
        sleep 0.1
    done
    "$@"
}

# Whether the window with the id WINDOW is the active one, the one that takes the keyboard.
is_active_window() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }

# Whether the window manager shows the window WINDOW in the state STATE (_NET_WM_STATE_...), or
# not.
has_wm_state() { xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q "$2"; }
lacks_wm_state() { ! has_wm_state "$@"; }

# Returns once the window manager has handled every request made of it before: a request that
# reaches the manager after them (marking WINDOW sticky, then unmarking it) shows only once the
# manager has come to it. So a close request sent before has by then been passed on to its
# program, ahead of any input sent afterwards. Gives up after twenty seconds.
wm_round_trip() {
    wmctrl -i -r "$1" -b add,sticky && wait_until 10 has_wm_state "$1" _NET_WM_STATE_STICKY &&
        wmctrl -i -r "$1" -b remove,sticky &&
        wait_until 10 lacks_wm_state "$1" _NET_WM_STATE_STICKY
}
