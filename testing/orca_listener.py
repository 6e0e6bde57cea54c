# SPDX-License-Identifier: MIT
"""Runs Orca against the running program and reads what it says, for the tests and benchmarks.

Orca writes every line it would speak to its debug file as "SPEECH OUTPUT: '...'"; it buffers
that file, so the file is a pseudo-terminal read as the lines come. No speech server is needed
(nor started): Orca goes on without one. Needs Debian's Python, which has the accessibility
bindings Orca runs on, and a session with the accessibility bus (scripts/a11y_session.sh).
"""
import os
import pty
import re
import subprocess
import threading
import time

import gi

gi.require_version("Atspi", "2.0")
gi.require_version("Gdk", "3.0")
import pyatspi  # noqa: E402
from gi.repository import Atspi, Gdk  # noqa: E402

# How the drill's keys are said, written out here rather than taken from the program.
KEY_WORDS = {";": "semicolon", ",": "comma", ".": "period", "/": "slash"}
# One key of a spelled drill, as a pattern.
KEY = r"(?:[A-Z]|semicolon|comma|period|slash|space bar)"


def key_words(word):
    """The words the drill word's keys are said as, in order; the space bar's key is one key."""
    words = []
    at = 0
    while at < len(word):
        if word.startswith("space bar", at):
            words.append("space bar")
            at += len("space bar")
        else:
            words.append(KEY_WORDS.get(word[at], word[at].upper()))
            at += 1
    return words


def spelled(word):
    """The drill word as a notice spells it: "D F J", with a comma after a lone A that is not
    the last key, so that no voice reads it as the article ("F A, J")."""
    text = ""
    for key in key_words(word):
        if text:
            text += ", " if text == "A" or text.endswith(" A") else " "
        text += key
    return text


def drill_word(pid):
    """The drill word field's text, read over the accessibility bus; None if not found."""
    for app in pyatspi.Registry.getDesktop(0):
        if app is None or app.get_process_id() != pid:
            continue
        found = pyatspi.findDescendant(
            app, lambda node: node is not None and node.name == "Drill word")
        if found is not None:
            return found.queryText().getText(0, -1)
    return None


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True)


def unmodified_keycode(name):
    """The keycode of the key that gives the keysym `name` (an X keysym name, "F2") with no
    modifier held: level 0 of the keymap's first group."""
    keymap = Gdk.Keymap.get_for_display(Gdk.Display.get_default())
    found, keys = keymap.get_entries_for_keyval(Gdk.keyval_from_name(name))
    for key in keys if found else []:
        if key.group == 0 and key.level == 0:
            return key.keycode
    raise LookupError(f"no key gives {name} without a modifier")


def press_key(name):
    """Presses and lets go of the key that gives the keysym `name` with no modifier held, through
    the accessibility bus as a screen reader's own presses come.

    Not through `xdotool key`: xdotool takes whichever level of the keymap gives the keysym and
    holds the modifiers that level needs, and where a keymap has F2 on a level with Alt as well
    (F2, F2, F2, F2, XF86Switch_VT_2) it pressed Alt with F2, a key the program rightly ignores."""
    Atspi.generate_keyboard_event(unmodified_keycode(name), None,
                                  Atspi.KeySynthType.PRESSRELEASE)


def record_excuse(name, used):
    """Writes how often this run used the excuse `name` to the file TAPWISE_EXCUSE_LOG names, a
    line "NAME COUNT" that the test command adds up; without the variable, writes nothing."""
    log = os.environ.get("TAPWISE_EXCUSE_LOG")
    if log:
        with open(log, "a", encoding="utf-8") as file:
            file.write(f"{name} {used}\n")


class Orca:
    """Orca started on a fresh preferences folder, with everything it has said so far.

    `spoken` holds every utterance in order. A notice may come as one utterance ("notification"
    and the message), as two ("notification", then the message), or as the message alone, as
    Orca's versions differ; `messages()` takes the word off so that all three read alike.
    """

    def __init__(self, prefs):
        # The slave end stays open here too: were Orca's the only one, the master would report
        # an error rather than wait while Orca has not yet opened it.
        self._master, self._slave = pty.openpty()
        environment = dict(os.environ, HOME=prefs, SPEECHD_CMD="/bin/false")
        self._process = subprocess.Popen(
            ["orca", "--replace", "-u", prefs, "--debug-file", os.ttyname(self._slave)],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            env=environment)
        self.log = b""
        self.spoken = []
        # When Orca handed each utterance to the voice, in seconds of its day, where its log
        # says; None where it does not.
        self.spoken_at = []
        # A thread drains the log as it comes. Were the terminal's buffer left to fill, Orca's
        # writes would block it, the program's key events would wait on it until they time out
        # and then arrive late, behind clicks sent after them.
        self._arrived = b""
        self._arrival = threading.Condition()
        self._drainer = threading.Thread(target=self._drain, daemon=True)
        self._drainer.start()

    def _drain(self):
        while True:
            try:
                chunk = os.read(self._master, 65536)
            except OSError:  # every slave end is closed: Orca has stopped
                return
            with self._arrival:
                self._arrived += chunk
                self._arrival.notify_all()

    def read_log(self, seconds):
        """Waits up to the given time for Orca to log something, and takes in all it has logged;
        returns whether it logged anything."""
        with self._arrival:
            if not self._arrived:
                self._arrival.wait(seconds)
            chunk, self._arrived = self._arrived, b""
        if chunk:
            self.log += chunk
            found = re.findall(r"(?:(\d+):(\d+):(\d+\.\d+) - )?SPEECH OUTPUT: '(.*?)' ?\{",
                               self.log.decode(errors="replace"))
            self.spoken[:] = [text for *_, text in found]
            self.spoken_at[:] = [int(h) * 3600 + int(m) * 60 + float(sec) if h else None
                                 for h, m, sec, _ in found]
        return bool(chunk)

    def settle(self, quiet, seconds):
        """Reads Orca's log until it has logged nothing for `quiet` seconds, or the time is up."""
        end = time.monotonic() + seconds
        while time.monotonic() < end and self.read_log(quiet):
            pass

    def messages(self, since=0):
        """What Orca said from utterance `since` on, with "notification" taken off a notice."""
        said = []
        for line in self.spoken[since:]:
            message = re.sub(r"^notification ?", "", line)
            if message:
                said.append(message)
        return said

    def notifications(self):
        """How many times Orca said the word "notification" before a message or on its own."""
        return sum(1 for line in self.spoken if re.match(r"notification\b", line))

    def said(self, pattern, seconds, since=0):
        """Reads Orca's log until a message from utterance `since` on matches pattern, or the
        time is up; returns the match."""
        end = time.monotonic() + seconds
        while True:
            for message in self.messages(since):
                match = re.search(pattern, message)
                if match:
                    return match
            left = end - time.monotonic()
            if left <= 0:
                return None
            self.read_log(min(left, 0.2))

    def times_said(self, pattern):
        return sum(1 for message in self.messages() if re.search(pattern, message))

    def said_again(self, pattern, before, seconds):
        """Reads Orca's log until more than `before` messages match pattern or the time is up."""
        end = time.monotonic() + seconds
        while self.times_said(pattern) <= before:
            left = end - time.monotonic()
            if left <= 0:
                return False
            self.read_log(min(left, 0.2))
        return True

    def stopped(self):
        """Whether Orca has stopped on its own. Orca's --replace stops every other Orca of the
        same user, so two sessions that each run Orca at once stop each other's."""
        return self._process.poll() is not None

    def stop(self, log_file=None):
        """Stops Orca; with a file name, writes its whole debug log (every event it got and what
        it did with it) there."""
        self.read_log(0)
        if log_file:
            with open(log_file, "wb") as copy:
                copy.write(self.log)
        self._process.terminate()
        try:
            self._process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self._process.kill()
            self._process.wait()
        # With Orca gone and our slave end closed, the drain thread's read fails and it ends.
        os.close(self._slave)
        self._drainer.join(timeout=5)
        os.close(self._master)
