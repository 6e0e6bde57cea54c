# SPDX-License-Identifier: MIT
# Sourced by the shell tests that count their checks: each failed check prints one "FAIL: ..."
# line, and the test ends with the line "N passed, N failed".

passed=0
failed=0

# Runs the shell condition $2: counts a pass when it holds, else prints "FAIL: $1" and counts a
# failure.
check() {
    if eval "$2"; then
        passed=$((passed + 1))
    else
        fail "$1"
    fi
}

# Prints "FAIL: $1" and counts a failure.
fail() {
    echo "FAIL: $1"
    failed=$((failed + 1))
}

# Prints the closing count; succeeds only when nothing failed, so it can end the test.
report() {
    echo "$passed passed, $failed failed"
    [ "$failed" -eq 0 ]
}

# Fails with $1 and ends the test at once with the closing count: for a failure that leaves
# nothing more to check.
give_up() {
    fail "$1"
    report
    exit 1
}
