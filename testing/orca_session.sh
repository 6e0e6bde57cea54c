#!/usr/bin/env bash
# Runs a Python script that listens to the built program with a real screen reader, Debian's
# Orca (through orca_listener.py beside this file), on a virtual desktop with a private session
# bus and the accessibility bus. The script gets the program's process id, its window and a
# folder for Orca's settings, and its exit status is this script's.
# Usage: orca_session.sh PROGRAM X_SESSION_SCRIPT A11Y_SESSION_SCRIPT PYTHON_SCRIPT
set -uo pipefail
# Orca stops every other Orca of the same user when it starts, and another one still running
# would stop it: so sessions take turns, machine-wide. The lock lives in /dev/shm, which the
# roots of the other Debian releases that the test command builds in share with this machine.
lock_dir=/dev/shm
[ -d "$lock_dir" ] && [ -w "$lock_dir" ] || lock_dir="${TMPDIR:-/tmp}"
exec 9>>"$lock_dir/tapwise-orca.lock"
flock 9
program="$1"
source "$2"
source "$3"
script="$4"
export QT_QPA_PLATFORM=xcb
start_x_session 1024x768 || exit 1
start_a11y_session || exit 1
prefs="$(mktemp -d)"

# The program's own output goes with the diagnostics, out of the way of what the script prints.
"$program" >&2 &
pid=$!
if ! window="$(wait_for_window "Tapwise - 1.0")"; then
    echo "FAIL: the program opened no window titled \"Tapwise - 1.0\""
    exit 1
fi
# Debian's Python, which has the accessibility bindings Orca runs on.
/usr/bin/python3 "$script" "$pid" "$window" "$prefs"
status=$?
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
rm -rf "$prefs"
exit "$status"
