#!/usr/bin/env bash
# The built program as a screen reader meets it, on a virtual desktop with a private session bus
# and the accessibility bus: screen_reader_check.py finds its controls by name, switches a key by
# its action, presses Start and reads back a paragraph typed into the typing area.
# Usage: screen_reader_program_test.sh PROGRAM X_SESSION_SCRIPT A11Y_SESSION_SCRIPT LENGTH
# (LENGTH: the characters of the paragraph typed in one go).
set -uo pipefail
program="$1"
source "$2"
source "$3"
length="$4"
export QT_QPA_PLATFORM=xcb
start_x_session 1024x768 || exit 1
start_a11y_session || exit 1

# Started directly, so that its process id is the one the bus reports; it is ended below.
"$program" &
pid=$!
if ! wait_for_window "Tapwise - 1.0" >/dev/null; then
    echo "FAIL: the program opened no window titled \"Tapwise - 1.0\""
    exit 1
fi
# Debian's Python, which has the accessibility bindings.
/usr/bin/python3 "$(dirname "$0")/screen_reader_check.py" "$pid" "$length"
status=$?
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
exit "$status"
