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

source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

# Starts the program and waits for its window: the program's pid is in $pid, the window's id in
# $window. Without a window there is nothing more to test.
start_program() {
    timeout 120 "$program" &
    pid=$!
    window="$(wait_for_window "Tapwise - 1.0")" ||
        give_up "the program opened no window titled \"Tapwise - 1.0\""
}

# Waits up to ten seconds for the window to have the keyboard, so that what is typed or clicked
# next reaches it.
takes_the_keyboard() { wait_until 10 is_active_window "$window"; }

ended_with() {
    local status=0
    wait "$pid" || status=$?
    [ "$status" -eq "$1" ]
}

# The actions the window manager offers on the window's frame; empty until it has set them.
allowed_actions() { xprop -id "$window" _NET_WM_ALLOWED_ACTIONS 2>/dev/null; }
offers() { [[ $(allowed_actions) == *"$1"* ]]; }

# Whether the window's client area has the given size and stands centred on the 1024 x 768
# screen: within 8 pixels across, and within 30 down, where the title bar takes its share.
has_size() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    [ "$WIDTH" -eq "$1" ] && [ "$HEIGHT" -eq "$2" ]
}
is_centred() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    local dx=$((X + WIDTH / 2 - 512)) dy=$((Y + HEIGHT / 2 - 384))
    [ "${dx#-}" -le 8 ] && [ "${dy#-}" -le 30 ]
}

# First run: the window's frame and place, then Exit.
start_program
check "the window has the keyboard" 'takes_the_keyboard'
check "the frame offers close" 'wait_until 10 offers _NET_WM_ACTION_CLOSE'
# The actions are set all at once, so with close among them the others are there to be checked.
check "the frame offers minimise" 'offers _NET_WM_ACTION_MINIMIZE'
check "the frame can be resized" 'offers _NET_WM_ACTION_RESIZE'
check "the frame offers no maximise" '! offers _NET_WM_ACTION_MAXIMIZE'
check "the client area is 582 x 393" 'wait_until 10 has_size 582 393'
check "the window is centred on the screen" 'wait_until 10 is_centred'
# Exit's centre: it stands at 456, 344 and is 113 x 33.
xdotool mousemove --window "$window" 512 360 click 1
check "Exit ends the program with exit code 0" 'ended_with 0'

# Second run: the window manager closes the window, as its close button does.
start_program
takes_the_keyboard || give_up "the window never took the keyboard"
wmctrl -i -c "$window"
check "closing the window ends the program with exit code 0" 'ended_with 0'

# Third run: an exercise is under way (Start at 56, 192, then typing) when the window is closed.
start_program
takes_the_keyboard || give_up "the window never took the keyboard"
xdotool mousemove --window "$window" 56 192 click 1
xdotool type --delay 20 "ffj fj"
wmctrl -i -c "$window"
check "closing the window in an exercise ends the program with exit code 0" 'ended_with 0'

# Fourth run: two close requests in a row; the second may find the window already gone.
start_program
takes_the_keyboard || give_up "the window never took the keyboard"
wmctrl -i -c "$window"
wmctrl -i -c "$window" 2>/dev/null
check "closing the window twice ends the program with exit code 0" 'ended_with 0'

report
