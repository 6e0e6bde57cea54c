#!/usr/bin/env bash
# The built program with a real screen reader, Debian's Orca, on a virtual desktop with a private
# session bus and the accessibility bus: orca_speech_check.py checks from Orca's speech log what
# Start, a fast first word, "where am I" and a wrong word make it say.
# Usage: orca_speech_test.sh PROGRAM X_SESSION_SCRIPT A11Y_SESSION_SCRIPT
set -uo pipefail
program="$1"
source "$2"
source "$3"
export QT_QPA_PLATFORM=xcb
start_x_session 1024x768 || exit 1
start_a11y_session || exit 1
prefs="$(mktemp -d)"

"$program" &
pid=$!
if ! window="$(wait_for_window "Tapwise - 1.0")"; then
    echo "FAIL: the program opened no window titled \"Tapwise - 1.0\""
    exit 1
fi
# Debian's Python, which has the accessibility bindings Orca runs on.
/usr/bin/python3 "$(dirname "$0")/orca_speech_check.py" "$pid" "$window" "$prefs"
status=$?
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
rm -rf "$prefs"
exit "$status"
