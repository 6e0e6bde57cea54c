#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Runs Orca against the running program and checks from its speech log what a user hears.

Usage: orca_speech_check.py WINDOW_ID PREFS_DIR

Orca writes every line it would speak to its debug file as "SPEECH OUTPUT: '...'"; it buffers
that file, so the file is a pseudo-terminal read as the lines come. No speech server is needed
(nor started): Orca goes on without one. Checks that the typing area is announced by name when
Orca starts, that Start says the first drill word, and that a word end says the next drill word
with the figures, while the focus stays in the typing area. Prints one line per failed check
and, on failure, everything Orca said; exits non-zero on any failure.
"""
import os
import pty
import re
import select
import subprocess
import sys
import time

WINDOW = sys.argv[1]
PREFS = sys.argv[2]

master, slave = pty.openpty()
environment = dict(os.environ, HOME=PREFS, SPEECHD_CMD="/bin/false")
orca = subprocess.Popen(
    ["orca", "--replace", "-u", PREFS, "--debug-file", os.ttyname(slave)],
    stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
    env=environment)
log = b""
spoken = []


def said(pattern, seconds):
    """Reads Orca's log until a spoken line matches pattern or the time is up."""
    global log
    end = time.monotonic() + seconds
    while True:
        if any(re.search(pattern, line) for line in spoken):
            return True
        left = end - time.monotonic()
        if left <= 0:
            return False
        ready, _, _ = select.select([master], [], [], min(left, 0.2))
        if ready:
            log += os.read(master, 65536)
            spoken[:] = re.findall(r"SPEECH OUTPUT: '(.*?)' ?\{", log.decode(errors="replace"))


failures = []


def check(what, ok):
    if not ok:
        failures.append(what)
        print(f"FAIL: {what}", flush=True)


check("Orca names the focused typing area when it starts", said(r"^Typing area text", 60))
subprocess.run(["xdotool", "mousemove", "--window", WINDOW, "56", "192", "click", "1"],
               check=True)  # Start
check("Start is spoken with the first drill word", said(r"^notification Next: ffj\.$", 20))
subprocess.run(["xdotool", "type", "--delay", "60", "ffj "], check=True)
check("a word end is spoken with the next drill word and the figures",
      said(r"^notification Next: \S+\. Speed [0-9.,]+ wpm, accuracy 100 %$", 20))

orca.terminate()
try:
    orca.wait(timeout=10)
except subprocess.TimeoutExpired:
    orca.kill()
    orca.wait()
if failures:
    print("Orca said:")
    for line in spoken:
        print(f"  {line}")
print(f"{3 - len(failures)} passed, {len(failures)} failed")
sys.exit(1 if failures else 0)
