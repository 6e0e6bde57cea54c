#!/usr/bin/env bash
# The built program as a user runs it, on a virtual desktop: it opens its window centred, with
# its caption, a frame that offers minimise and close but no maximise, and the focus in the
# typing area; pressing Exit and closing the window each end it with exit code 0, also in the
# middle of an exercise and when the window is closed twice in a row.
# Usage: program_test.sh PROGRAM X_SESSION_SCRIPT
set -uo pipefail
program="$1"
source "$2"
export QT_QPA_PLATFORM=xcb
start_x_session 1024x768 || exit 1

passed=0
failed=0
check() {
    if eval "$2"; then
        passed=$((passed + 1))
    else
        echo "FAIL: $1"
        failed=$((failed + 1))
    fi
}

# Starts the program and waits for its window: the program's pid is in $pid, the window's id in
# $window. Without a window there is nothing more to test.
start_program() {
    timeout 120 "$program" &
    pid=$!
    if ! window="$(wait_for_window "Tapwise - 1.0")"; then
        echo "FAIL: the program opened no window titled \"Tapwise - 1.0\""
        echo "$passed passed, $((failed + 1)) failed"
        exit 1
    fi
}

ended_with() {
    local status=0
    wait "$pid" || status=$?
    [ "$status" -eq "$1" ]
}

# First run: the window's frame and place, then Exit.
start_program
actions="$(xprop -id "$window" _NET_WM_ALLOWED_ACTIONS)"
check "the frame offers minimise" '[[ $actions == *_NET_WM_ACTION_MINIMIZE* ]]'
check "the frame offers close" '[[ $actions == *_NET_WM_ACTION_CLOSE* ]]'
check "the frame can be resized" '[[ $actions == *_NET_WM_ACTION_RESIZE* ]]'
check "the frame offers no maximise" '[[ $actions != *_NET_WM_ACTION_MAXIMIZE* ]]'
eval "$(xdotool getwindowgeometry --shell "$window")"
check "the client area is 582 x 393" '[ "$WIDTH" -eq 582 ] && [ "$HEIGHT" -eq 393 ]'
check "the window is centred across the screen" '[ $(( (X + WIDTH / 2) - 512 )) -le 8 ] && [ $(( 512 - (X + WIDTH / 2) )) -le 8 ]'
check "the window is centred down the screen" '[ $(( (Y + HEIGHT / 2) - 384 )) -le 30 ] && [ $(( 384 - (Y + HEIGHT / 2) )) -le 30 ]'
check "the window has the keyboard" '[ "$(xdotool getactivewindow)" = "$window" ]'
# Exit's centre: it stands at 456, 344 and is 113 x 33.
xdotool mousemove --window "$window" 512 360 click 1
check "Exit ends the program with exit code 0" 'ended_with 0'

# Second run: the window manager closes the window, as its close button does.
start_program
wmctrl -i -c "$window"
check "closing the window ends the program with exit code 0" 'ended_with 0'

# Third run: an exercise is under way (Start at 56, 192, then typing) when the window is closed.
start_program
xdotool mousemove --window "$window" 56 192 click 1
xdotool type --delay 20 "ffj fj"
wmctrl -i -c "$window"
check "closing the window in an exercise ends the program with exit code 0" 'ended_with 0'

# Fourth run: two close requests in a row; the second may find the window already gone.
start_program
wmctrl -i -c "$window"
wmctrl -i -c "$window" 2>/dev/null
check "closing the window twice ends the program with exit code 0" 'ended_with 0'

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
