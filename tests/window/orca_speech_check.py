#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Runs Orca against the running program and checks from its speech log what a user hears.

Usage: orca_speech_check.py PID WINDOW_ID PREFS_DIR

Orca is run and listened to by testing/orca_listener.py. Checks, while the focus stays in the
typing area:
- that the typing area is announced by name when Orca starts;
- that Start spells the first drill word first, then names the keys that are on, with finger
  and row;
- that a fast first word is followed by the next drill word, spelled as the drill word field
  shows it, then D and K, each with finger and row, then the speed and accuracy;
- that F2 in the typing area has the drill word said again, alone;
- that a wrong word is spelled back after the next drill word;
- that each notice is said once.
A notice may come as one utterance ("notification" and the message) or as two ("notification",
then the message), or as the message alone; all three count, and the number of times Orca said
"notification" is printed. Prints one line per failed check and, on failure, everything Orca
said; exits non-zero on any failure. With TAPWISE_ORCA_LOG set to a file name, Orca's whole debug
log (every event it got and what it did with it) is written there.
"""
import os
import re
import sys
import time

# No compiled copy of the module is left in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "testing"))
from orca_listener import (KEY, Orca, drill_word, press_key, record_excuse,  # noqa: E402
                           spelled, xdotool)

PID = int(sys.argv[1])
WINDOW = sys.argv[2]
PREFS = sys.argv[3]

failures = []
checks = 0


def check(what, ok):
    global checks
    checks += 1
    if not ok:
        failures.append(what)
        print(f"FAIL: {what}", flush=True)
    return ok


# Keys are parted by blanks; a lone A before another key has a comma after it.
SPELLED = rf"{KEY}(?:,? {KEY})*"
START = (r"^F F J\. Keys\. F, left index finger, home row\. "
         r"J, right index finger, home row\.$")
RESTART = r"^F F J F J\.$"
NEW_PAIR = (rf"^({SPELLED})\. New keys\. D, left middle finger, home row\. "
            rf"K, right middle finger, home row\. Speed [0-9.,]+ wpm, accuracy 100 %$")
WRONG = (rf"^({SPELLED})\. Wrong\. You typed K semicolon\. (?:New keys\. .*\. )?"
         rf"Speed [0-9.,]+ wpm, accuracy 50 %$")

# How often F2 was pressed a second time (the excuse "f2-pressed-again").
f2_pressed_again = 0
orca = Orca(PREFS)
check("Orca names the focused typing area when it starts", orca.said(r"^Typing area text", 60))
# Orca 48 names the focus before it listens to the program's events: an event sent in between
# never reaches it. It has started when its log falls quiet for a second (Orca 48 then logs a
# line every two seconds).
orca.settle(1, 30)
xdotool("mousemove", "--window", WINDOW, "56", "192", "click", "1")  # Start
check("Start spells the first drill word, then tells the keys that are on",
      orca.said(START, 20))

# Start again, which restarts the clock, and type the first word at once: fast enough to bring
# in the next pair of keys.
xdotool("click", "1")
xdotool("type", "--delay", "60", "ffjfj ")
check("Start again spells the drill word, without the keys", orca.said(RESTART, 20))
new_pair = orca.said(NEW_PAIR, 20)
if check("a fast first word is followed by the next drill word, then D and K with finger and row",
         new_pair):
    shown = drill_word(PID)
    check(f"the next drill word is spelled as the field shows it ({shown!r})",
          shown is not None and new_pair.group(1) == spelled(shown))

    drill = rf"^{re.escape(new_pair.group(1))}\.$"
    before = orca.times_said(drill)
    press_key("F2")
    again = orca.said_again(drill, before, 10)
    if not again:
        # The excuse "f2-pressed-again": Orca 48 has been seen, rarely and only on a busy
        # machine, to echo F2 and say nothing of the notice it brought. F2 is then pressed once
        # more; the run tells so, and the test command counts the uses.
        print("F2 pressed again: Orca said nothing of the first in 10 s")
        f2_pressed_again += 1
        press_key("F2")
        again = orca.said_again(drill, before, 10)
    check("F2 has the drill word said again, alone", again)

xdotool("type", "--delay", "60", "k; ")
check("a wrong word is spelled back after the next drill word", orca.said(WRONG, 20))

# Anything said twice would have come by now.
orca.read_log(0.5)
time.sleep(2)
orca.read_log(0.5)
for name, pattern in [("Start", START), ("the second Start", RESTART),
                      ("the new pair", NEW_PAIR), ("the wrong word", WRONG)]:
    count = orca.times_said(pattern)
    check(f"the notice of {name} is said once, not {count} times", count == 1)
# Whether "notification" comes before a notice depends on Orca's version and on where the
# program puts the object that raises it; it is told, not checked.
print(f'Orca said "notification" {orca.notifications()} times')

# Another Orca started with --replace stops every Orca of the same user, this one too.
stopped = orca.stopped()
orca.stop(os.environ.get("TAPWISE_ORCA_LOG"))
if stopped:
    print("Orca stopped before the end: another Orca of the same user replaced it")
if failures:
    print("Orca said:")
    for line in orca.spoken:
        print(f"  {line}")
print(f"excuse f2-pressed-again used {f2_pressed_again} times")
record_excuse("f2-pressed-again", f2_pressed_again)
print(f"{checks - len(failures)} passed, {len(failures)} failed")
sys.exit(1 if failures else 0)
