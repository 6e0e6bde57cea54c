#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Reads the running program over the accessibility bus as a screen reader does.

Usage: screen_reader_check.py PID PARAGRAPH_LENGTH

Finds the program with process id PID, finds its controls by role and name, sees that no bare
container or shape stands between them, switches a key by its action and sees its checked state
and its colour on screen follow, presses Start by its action, types a paragraph of
PARAGRAPH_LENGTH characters into the typing area with xdotool and reads the text and the caret
back. Prints one line per failed check and a summary; exits non-zero on any failure.
"""
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
gi.require_version("Gdk", "3.0")
import pyatspi  # noqa: E402
from gi.repository import Atspi, Gdk  # noqa: E402

# Roles are compared as AT-SPI's role constants, never as the names a release gives them: those
# change (at-spi2-core 2.56 calls a push button "button", where 2.46 said "push button").
FRAME = Atspi.Role.FRAME
CHECK_BOX = Atspi.Role.CHECK_BOX
TEXT = Atspi.Role.TEXT
LABEL = Atspi.Role.LABEL
PUSH_BUTTON = Atspi.Role.PUSH_BUTTON
IMAGE = Atspi.Role.IMAGE
NOTIFICATION = Atspi.Role.NOTIFICATION
STATUS_BAR = Atspi.Role.STATUS_BAR
# What a bare container or a shape shows up as.
BARE = (Atspi.Role.FILLER, Atspi.Role.PANEL, Atspi.Role.UNKNOWN, Atspi.Role.INVALID)

PID = int(sys.argv[1])
LENGTH = int(sys.argv[2])

passed = 0
failed = 0


def check(what, ok):
    global passed, failed
    if ok:
        passed += 1
    else:
        failed += 1
        print(f"FAIL: {what}", flush=True)
    return ok


def poll(read, want, seconds=10.0):
    """Reads until read() == want or the time is up; returns the last value read."""
    end = time.monotonic() + seconds
    while True:
        value = read()
        if value == want or time.monotonic() > end:
            return value
        time.sleep(0.05)


def finish():
    print(f"{passed} passed, {failed} failed")
    sys.exit(1 if failed else 0)


def program():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == PID and app.childCount > 0:
            return app
    return None


def descendants(node, skip):
    """Every object below node, in tree order; the subtrees of the objects in skip are left out."""
    for child in node:
        if child is None:
            yield None
            continue
        yield child
        if child not in skip:
            yield from descendants(child, skip)


def role(node):
    """The role constant of node, an Atspi.Role."""
    return node.getRole()


def role_text(value):
    """A name of the role constant for messages; it too differs between releases."""
    return Atspi.Role(value).value_nick


def states(node):
    return node.getState()


def checked(node):
    return states(node).contains(pyatspi.STATE_CHECKED)


def do_action(node, name):
    actions = node.queryAction()
    for i in range(actions.nActions):
        if actions.getName(i) == name:
            return actions.doAction(i)
    return False


def pixel(node):
    """The colour on screen just inside the bottom-left corner of node, where no caption is."""
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    root = Gdk.get_default_root_window()
    picture = Gdk.pixbuf_get_from_window(root, box.x + 2, box.y + box.height - 3, 1, 1)
    data = picture.get_pixels()
    return tuple(data[:3])


app = program()
end = time.monotonic() + 30
while app is None and time.monotonic() < end:
    time.sleep(0.1)
    app = program()
if not check("the program is on the accessibility bus", app is not None):
    finish()
frame = app[0]
check("its window is a frame named 'Tapwise - 1.0'",
      role(frame) == FRAME and frame.name == "Tapwise - 1.0")

# The controls by role and name: the frame's children, nothing between.
children = list(frame)
by_name = {}
for child in children:
    by_name.setdefault((role(child), child.name), child)


def find(wanted, name):
    found = by_name.get((wanted, name))
    check(f"a {role_text(wanted)} named {name!r} is a child of the frame", found is not None)
    return found


captions = "QWERTYUIOPASDFGHJKL;ZXCVBNM,./"
keys = {caption: find(CHECK_BOX, caption) for caption in list(captions) + ["Space Bar"]}
if None in keys.values():
    finish()
check("F is described by its finger", keys["F"].description == "Left index finger, home row")
check("; is described by its finger", keys[";"].description == "Right little finger, home row")
check("the space bar is described by its finger", keys["Space Bar"].description == "Thumb, below the bottom row")
check("F and J are checked, the other keys not",
      [c for c, key in keys.items() if checked(key)] == ["F", "J"])
check("no key takes the focus",
      not any(states(key).contains(pyatspi.STATE_FOCUSABLE) for key in keys.values()))
typing_area = find(TEXT, "Typing area")
drill_word = find(TEXT, "Drill word")
for caption in ("Speed (wpm)", "Acc (%)"):
    field = find(TEXT, caption)
    label = find(LABEL, caption)
    if field is not None and label is not None:
        targets = [relation.getTarget(0) for relation in field.getRelationSet()
                   if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY]
        check(f"the field {caption!r} is labelled by its caption", targets == [label])
start = find(PUSH_BUTTON, "Start")
for name in ("Reset", "Exit"):
    find(PUSH_BUTTON, name)
for name in ("Little Finger", "Ring Finger", "Middle Finger", "Index Finger", "Thumb Finger"):
    find(TEXT, name)
banner = find(IMAGE, "Tapwise")
check("the banner keeps its description",
      banner is not None and banner.description == "Tapwise, the touch-typing trainer")
if typing_area is None or start is None:
    finish()

# No shape and no bare container anywhere (the typing area's own parts are its business).
inner = list(descendants(frame, {typing_area}))
check("no object between or around the controls is missing", None not in inner)
bare = [(role_text(role(node)), node.name) for node in inner
        if node is not None and role(node) in BARE]
check(f"no bare container or shape is shown (found {bare[:5]})", not bare)
unnamed = [role_text(role(node)) for node in inner
           if node is not None and not node.name and role(node) != NOTIFICATION]
check(f"every control has a name (unnamed: {unnamed[:5]})", not unnamed)

# A key switched by its action, as a screen reader or switch access does.
q = keys["Q"]
check("Q starts white", pixel(q) == (255, 255, 255))
do_action(q, "Toggle")
check("Toggle checks Q", poll(lambda: checked(q), True))
check("the window shows Q blue", poll(lambda: pixel(q), (0, 0, 255)) == (0, 0, 255))
do_action(q, "Press")
check("Press unchecks Q", poll(lambda: checked(q), False) is False)
check("the window shows Q white again",
      poll(lambda: pixel(q), (255, 255, 255)) == (255, 255, 255))

# Start by its action; the focus moves to the typing area, where a paragraph is typed.
do_action(start, "Press")
check("Start shows the first drill word",
      poll(lambda: drill_word.queryText().getText(0, -1), "ffj") == "ffj")
check("Start puts the focus in the typing area",
      poll(lambda: states(typing_area).contains(pyatspi.STATE_FOCUSED), True))
paragraph = ("asdf jkl; " * (LENGTH // 10 + 1))[:LENGTH]
subprocess.run(["xdotool", "type", "--delay", "8", paragraph], check=True)
text = typing_area.queryText()
check(f"the typing area holds the {LENGTH} characters typed",
      poll(lambda: text.getText(0, -1), paragraph) == paragraph)
check("its character count is the length typed", text.characterCount == LENGTH)
check("its caret stands after the last character", text.caretOffset == LENGTH)
# Where notices are said by showing a notification (Qt 6.4), one of the window's notifications
# holds the last word end's notice, beginning with the next drill word spelled; they sit in a
# status bar, whose notifications a screen reader says without naming their role. Where Qt
# announces the notices, the window has no notification.
notifications = [node for node in descendants(frame, {typing_area})
                 if node is not None and role(node) == NOTIFICATION]
notices = [node.name for node in notifications]
check("every notification sits in a status bar",
      all(role(node.parent) == STATUS_BAR for node in notifications))
key_words = {";": "semicolon", ",": "comma", ".": "period", "/": "slash"}
spelled = ""
for key in drill_word.queryText().getText(0, -1):
    # An A before another key is followed by a comma, so that no voice reads it as a word.
    spelled += (", " if spelled.endswith("A") else " ") if spelled else ""
    spelled += key_words.get(key, key.upper())
check(f"the last word end left its notice with the next drill word first ({notices})",
      not notices or any(name.startswith(f"{spelled}. ") and " Speed " in name
                         for name in notices))

finish()
