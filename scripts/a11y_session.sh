# SPDX-License-Identifier: MIT
# Sourced by scripts that talk to programs as a screen reader does: starts a private D-Bus
# session bus and the accessibility bus on it, exports what programs need to find them (and Qt
# programs to offer their accessibility at once), and stops both when the sourcing script exits.
# Start the X session first (scripts/x_session.sh): the two are stopped in reverse order.

A11Y_SESSION_PIDS=()

stop_a11y_session() {
    local pid
    for pid in "${A11Y_SESSION_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    A11Y_SESSION_PIDS=()
}

start_a11y_session() {
    local bus
    # The daemon forks into the background and prints its address and its process id.
    bus="$(dbus-daemon --session --fork --print-address=1 --print-pid=1 2>/dev/null)" || {
        echo "dbus-daemon did not start" >&2
        return 1
    }
    export DBUS_SESSION_BUS_ADDRESS="$(sed -n 1p <<<"$bus")"
    A11Y_SESSION_PIDS+=("$(sed -n 2p <<<"$bus")")
    if declare -F stop_x_session >/dev/null; then
        trap 'stop_a11y_session; stop_x_session' EXIT
    else
        trap stop_a11y_session EXIT
    fi
    /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    A11Y_SESSION_PIDS+=($!)
    local _
    for _ in $(seq 200); do
        if dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
            org.a11y.Bus.GetAddress >/dev/null 2>&1; then
            export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
            return 0
        fi
        sleep 0.05
    done
    echo "the accessibility bus did not start" >&2
    return 1
}
