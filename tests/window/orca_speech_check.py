#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Runs Orca against the running program and checks from its speech log what a user hears.

Usage: orca_speech_check.py PID WINDOW_ID PREFS_DIR

Orca writes every line it would speak to its debug file as "SPEECH OUTPUT: '...'"; it buffers
that file, so the file is a pseudo-terminal read as the lines come. No speech server is needed
(nor started): Orca goes on without one. Checks, while the focus stays in the typing area:
- that the typing area is announced by name when Orca starts;
- that Start names the keys that are on, with finger and row, and spells the first drill word;
- that a fast first word is followed by D and K, each with finger and row, and the next drill
  word spelled as the drill word field shows it;
- that F2 in the typing area has the drill word said again;
- that a wrong word is spelled back before the next drill word;
- that each notice is said once.
A notice may come as one utterance ("notification" and the message) or as two ("notification",
then the message), or as the message alone; all three count. Prints one line per failed check
and, on failure, everything Orca said; exits non-zero on any failure. With TAPWISE_ORCA_LOG set
to a file name, Orca's whole debug log (every event it got and what it did with it) is written
there.
"""
import os
import pty
import re
import select
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
import pyatspi  # noqa: E402

PID = int(sys.argv[1])
WINDOW = sys.argv[2]
PREFS = sys.argv[3]

# How the drill's keys are said, written out here rather than taken from the program.
KEY_WORDS = {";": "semicolon", ",": "comma", ".": "period", "/": "slash"}

master, slave = pty.openpty()
environment = dict(os.environ, HOME=PREFS, SPEECHD_CMD="/bin/false")
orca = subprocess.Popen(
    ["orca", "--replace", "-u", PREFS, "--debug-file", os.ttyname(slave)],
    stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
    env=environment)
log = b""
spoken = []


def read_log(seconds):
    """Reads what Orca logs for up to the given time; returns whether it logged anything."""
    global log
    ready, _, _ = select.select([master], [], [], seconds)
    if ready:
        log += os.read(master, 65536)
        spoken[:] = re.findall(r"SPEECH OUTPUT: '(.*?)' ?\{", log.decode(errors="replace"))
    return bool(ready)


def settle(quiet, seconds):
    """Reads Orca's log until it has logged nothing for `quiet` seconds, or the time is up."""
    end = time.monotonic() + seconds
    while time.monotonic() < end and read_log(quiet):
        pass


def messages():
    """What Orca said, with the word "notification" taken off the front of a notice."""
    said = []
    for line in spoken:
        message = re.sub(r"^notification ?", "", line)
        if message:
            said.append(message)
    return said


def said(pattern, seconds):
    """Reads Orca's log until a message matches pattern or the time is up; returns the match."""
    end = time.monotonic() + seconds
    while True:
        for message in messages():
            match = re.search(pattern, message)
            if match:
                return match
        left = end - time.monotonic()
        if left <= 0:
            return None
        read_log(min(left, 0.2))


def times_said(pattern):
    return sum(1 for message in messages() if re.search(pattern, message))


def said_again(pattern, before, seconds):
    """Reads Orca's log until more than `before` messages match pattern or the time is up."""
    end = time.monotonic() + seconds
    while times_said(pattern) <= before:
        left = end - time.monotonic()
        if left <= 0:
            return False
        read_log(min(left, 0.2))
    return True


def drill_word():
    """The drill word field's text, read over the accessibility bus."""
    for app in pyatspi.Registry.getDesktop(0):
        if app is None or app.get_process_id() != PID:
            continue
        found = pyatspi.findDescendant(
            app, lambda node: node is not None and node.name == "Drill word")
        if found is not None:
            return found.queryText().getText(0, -1)
    return None


def spelled(word):
    return ", ".join(KEY_WORDS.get(key, key.upper()) for key in word)


failures = []
checks = 0


def check(what, ok):
    global checks
    checks += 1
    if not ok:
        failures.append(what)
        print(f"FAIL: {what}", flush=True)
    return ok


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True)


KEY = r"(?:[A-Z]|semicolon|comma|period|slash)"
SPELLED = rf"{KEY}(?:, {KEY})*"
START = (r"^Keys\. F, left index finger, home row\. J, right index finger, home row\. "
         r"Type F, F, J\.$")
RESTART = r"^Type F, F, J, F, J\.$"
NEW_PAIR = (rf"^New keys\. D, left middle finger, home row\. K, right middle finger, home row\. "
            rf"Type ({SPELLED})\. Speed [0-9.,]+ wpm, accuracy 100 %$")
WRONG = (rf"^Wrong\. You typed K, semicolon\. (?:New keys\. .*\. )?Type ({SPELLED})\. "
         rf"Speed [0-9.,]+ wpm, accuracy 50 %$")

check("Orca names the focused typing area when it starts", said(r"^Typing area text", 60))
# Orca 48 names the focus before it listens to the program's events: an event sent in between
# never reaches it. It has started when its log falls quiet for a second (Orca 48 then logs a
# line every two seconds).
settle(1, 30)
xdotool("mousemove", "--window", WINDOW, "56", "192", "click", "1")  # Start
check("Start tells the keys that are on and spells the first drill word", said(START, 20))

# Start again, which restarts the clock, and type the first word at once: fast enough to bring
# in the next pair of keys.
xdotool("click", "1")
xdotool("type", "--delay", "60", "ffjfj ")
check("Start again spells the drill word, without the keys", said(RESTART, 20))
new_pair = said(NEW_PAIR, 20)
if check("a fast first word is followed by D and K with finger and row, and the next drill word",
         new_pair):
    shown = drill_word()
    check(f"the next drill word is spelled as the field shows it ({shown!r})",
          shown is not None and new_pair.group(1) == spelled(shown))

    drill = rf"^Type {re.escape(new_pair.group(1))}\.$"
    before = times_said(drill)
    xdotool("key", "F2")
    check("F2 has the drill word said again", said_again(drill, before, 20))

xdotool("type", "--delay", "60", "k; ")
check("a wrong word is spelled back before the next drill word", said(WRONG, 20))

# Anything said twice would have come by now.
read_log(0.5)
time.sleep(2)
read_log(0.5)
for name, pattern in [("Start", START), ("the second Start", RESTART),
                      ("the new pair", NEW_PAIR), ("the wrong word", WRONG)]:
    count = times_said(pattern)
    check(f"the notice of {name} is said once, not {count} times", count == 1)

# Orca's whole debug log, events and all, where TAPWISE_ORCA_LOG names a file.
if os.environ.get("TAPWISE_ORCA_LOG"):
    with open(os.environ["TAPWISE_ORCA_LOG"], "wb") as copy:
        copy.write(log)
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
print(f"{checks - len(failures)} passed, {len(failures)} failed")
sys.exit(1 if failures else 0)
