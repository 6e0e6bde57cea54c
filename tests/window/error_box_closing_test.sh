#!/usr/bin/env bash
# Closing the window while the error box is open, on a virtual desktop. The box is modal, so the
# desktop's close request for the window is refused while it is open: the program goes on with
# the box shown. Once the box is answered (OK, or the box's own close button), closing the window
# ends the program with exit code 0, and FormDestroy runs once.
# Usage: error_box_closing_test.sh PROGRAM X_SESSION_SCRIPT
# PROGRAM is failing_clock_program: the window whose first typed key shows the error box.
set -uo pipefail
program="$1"
source "$2"
export QT_QPA_PLATFORM=xcb
start_x_session 1024x768 || exit 1

box_title="$(basename "$program")"
output="$(mktemp)"
trap 'rm -f "$output"; stop_x_session' EXIT

source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

# Gives up as the shared helper does, but ends the program first so that it does not outlive
# the test.
give_up() {
    [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
    fail "$1"
    report
    exit 1
}

# Starts the program, types a key once its window has the keyboard and waits for the box: the
# program's pid is in $pid, the window's id in $window and the box's in $box.
start_with_box() {
    timeout 120 "$program" >"$output" &
    pid=$!
    window="$(wait_for_window "Tapwise - 1.0")" || give_up "the program opened no window"
    wait_until 10 is_active_window "$window" || give_up "the window never took the keyboard"
    xdotool key f
    box="$(wait_for_window "$box_title")" || give_up "the typed key showed no error box"
}

running() { kill -0 "$pid" 2>/dev/null; }
visible() { xdotool search --onlyvisible --name "^${1}\$" >/dev/null 2>&1; }

hidden() { ! visible "$1"; }

# Waits up to ten seconds for the box to go.
box_gone() { wait_until 10 hidden "$box_title"; }

ended_with() {
    local status=0
    wait "$pid" || status=$?
    [ "$status" -eq "$1" ]
}

form_destroy_runs() { grep -c '^FormDestroy ran$' "$output"; }

# First run: the window is closed while the box is open, then the box is answered with OK.
start_with_box
wmctrl -i -c "$window"
# A refused close request leaves no trace of its own. Once the window manager has handled a later
# request it has passed the close request on, so the program handles the OK typed next only after
# it: the box closing on OK is the sign that the close request has been handled, with the box
# still open to take the OK.
wm_round_trip "$window" || give_up "the window manager did not answer"
xdotool windowactivate --sync "$box" key Return
check "OK closes the box, after the close request" 'box_gone'
check "the window stays open through the close request" 'visible "Tapwise - 1.0"'
check "the program goes on after OK" 'running'
wmctrl -i -c "$window"
check "closing the window after OK ends the program with exit code 0" 'ended_with 0'
check "FormDestroy ran once" '[ "$(form_destroy_runs)" -eq 1 ]'

# Second run: the box is closed with its own close button, then the window twice in a row.
start_with_box
wmctrl -i -c "$box"
check "the box's close button closes it" 'box_gone'
check "the program goes on after the box was closed" 'running'
wmctrl -i -c "$window"
wmctrl -i -c "$window" 2>/dev/null
check "closing the window twice ends the program with exit code 0" 'ended_with 0'
check "FormDestroy ran once" '[ "$(form_destroy_runs)" -eq 1 ]'

report
