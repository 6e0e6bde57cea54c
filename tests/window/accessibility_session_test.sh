#!/usr/bin/env bash
# Runs a QtTest program as a screen reader would meet it: on a virtual desktop with a private
# session bus and the accessibility bus, on the xcb platform, with Qt's accessibility on.
# Usage: accessibility_session_test.sh TEST_PROGRAM X_SESSION_SCRIPT A11Y_SESSION_SCRIPT
set -uo pipefail
program="$1"
source "$2"
source "$3"
start_x_session 1024x768 || exit 1
start_a11y_session || exit 1
QT_QPA_PLATFORM=xcb timeout 120 "$program"
