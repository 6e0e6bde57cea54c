#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""What a learner hears of each kind of notice, and how long it takes to say, through Orca.

Usage: notice_speech.py PID WINDOW_ID PREFS_DIR

Runs Orca against the running program (testing/orca_listener.py) and makes the program give
each kind of notice in turn: Start; a word typed slowly (no keys come in); F2 in the typing
area; a wrong word, typed slowly; Start again; the drill typed at once after it, which brings in
new keys; and Start pressed from the keyboard. A notice is everything Orca says after the echo of
the key that brought it (the space bar's "space", "F2"; a click has none) up to and including the
message itself: the words Orca adds, such as "notification" or the name of the control the focus
comes back to, count, as a learner waits through them too.

Each utterance is spoken by espeak-ng at its default rate and voice, and timed:
  before_drill_end_s  the utterances before the message, and the message up to the last key
                      of the drill, the moment a learner who knows the keys can type;
  whole_s             the whole notice.
An utterance before the message counts whole, or, where Orca's log shows that the next one came
before it could end, up to then: Orca stops the voice for each new one.
The silence espeak-ng leaves after the last word of the last piece is not counted: it ends
either measure, and the learner hears nothing in it. The drill is found by reading the drill
word field over the accessibility bus and looking for its spelled form, either at the start
of the message ("D F J F J.") or after "Type" ("Type D, F, J, F, J.").

Prints one JSON object; exits non-zero if a notice did not come or was not of its kind.
"""
import json
import os
import re
import subprocess
import sys
import tempfile
import time

# No compiled copy of the module is left in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "testing"))
from orca_listener import (Orca, drill_word, key_words, press_key, record_excuse,  # noqa: E402
                           spelled, xdotool)

PID = int(sys.argv[1])
WINDOW = sys.argv[2]
PREFS = sys.argv[3]

# Typing waits this long before a slow word, and this long between its keys: the word's speed
# stays far under the one that brings in keys.
SLOW_WAIT_S = 4
SLOW_KEY_DELAY_MS = 400

problems = []


def problem(text):
    problems.append(text)
    print(f"notice_speech: {text}", file=sys.stderr, flush=True)


def drill_end(utterance, word):
    """Where in the utterance the spelled drill word ends, and in which form; (None, None) if
    it is not there."""
    first = re.match(rf"(?:notification )?{re.escape(spelled(word))}\.", utterance)
    if first:
        return first.end(), "drill first"
    typed = re.search(rf"\bType {re.escape(', '.join(key_words(word)))}\.", utterance)
    if typed:
        return typed.end(), "after Type"
    return None, None


def click_start():
    xdotool("mousemove", "--window", WINDOW, "56", "192", "click", "1")


def type_slowly(word):
    time.sleep(SLOW_WAIT_S)
    xdotool("type", "--delay", str(SLOW_KEY_DELAY_MS), word)


# How often F2 was pressed a second time because Orca said nothing of the first.
f2_pressed_again = 0


def hear(orca, kind, trigger, echo, quiet=1.0, settle_first=True, again=False):
    """Runs trigger and returns what Orca said of the notice it brought, or None. First waits
    for the echoes of anything typed before to come in (unless settle_first is false); after
    the notice, for `quiet` seconds of quiet, in which a notice said twice would come again.
    With `again`, a trigger that brought nothing in 10 s is run once more (see F2 below)."""
    global f2_pressed_again
    if settle_first:
        orca.settle(1, 10)
    mark = len(orca.spoken)
    trigger()
    end = time.monotonic() + (10 if again else 20)
    while True:
        if again and time.monotonic() > end and not any(
                drill_end(line, drill_word(PID) or "")[0] for line in orca.spoken[mark:]):
            again = False
            f2_pressed_again += 1
            trigger()
            end = time.monotonic() + 10
        orca.read_log(0.2)
        # The field changes before the notice is sent, so the notice spells what it shows.
        word = drill_word(PID)
        found = None
        for index in range(mark, len(orca.spoken)):
            at, form = drill_end(orca.spoken[index], word or "")
            if word and at is not None:
                found = index, at, form
                break
        if found or time.monotonic() > end:
            break
    if not found:
        problem(f"{kind}: no notice that spells the drill word {word!r} came; Orca said "
                f"{orca.spoken[mark:]!r}")
        return None
    index, at, form = found
    orca.settle(quiet, 5)
    message = orca.spoken[index]
    # Utterances after the key's own echo belong to the notice.
    first = mark
    for before in range(index - 1, mark - 1, -1):
        if echo and orca.spoken[before].strip() == echo:
            first = before + 1
            break
    pieces = orca.spoken[first:index + 1]
    prefix = re.match(r"notification\b ?", message)
    added = pieces[:-1] + ([prefix.group(0).strip()] if prefix else [])
    return {"kind": kind, "drill": word, "form": form, "utterances": pieces,
            "utterances_at": orca.spoken_at[first:index + 1], "added": added,
            "drill_end": at,
            "times_said": sum(1 for line in orca.spoken[mark:] if line == message)}


_seconds = {}


def speech_seconds(text, trimmed):
    """How long espeak-ng takes to say text; trimmed leaves out the silence after its last
    word."""
    key = (text, trimmed)
    if key not in _seconds:
        with tempfile.TemporaryDirectory() as folder:
            spoken = os.path.join(folder, "spoken.wav")
            subprocess.run(["espeak-ng", "-w", spoken, text], check=True)
            if trimmed:
                # Reversed, the silence at the end comes first; sox drops it up to the first
                # sound above 0.1 % of full scale lasting 10 ms, then turns the rest back round.
                cut = os.path.join(folder, "cut.wav")
                subprocess.run(["sox", spoken, cut, "reverse", "silence", "1", "0.01", "0.1%",
                                "reverse"], check=True)
                spoken = cut
            _seconds[key] = float(subprocess.run(["soxi", "-D", spoken], check=True,
                                              capture_output=True, text=True).stdout)
    return _seconds[key]


def timed(notice):
    pieces = notice["utterances"]
    # Orca has the voice stop whatever it is saying when it says a notice or names the focus,
    # so a piece cut short by the next one costs only the time until that one began.
    starts = notice["utterances_at"]
    earlier = 0.0
    for index, piece in enumerate(pieces[:-1]):
        seconds = speech_seconds(piece, False)
        if starts[index] is not None and starts[index + 1] is not None:
            seconds = min(seconds, max(0.0, starts[index + 1] - starts[index]))
        earlier += seconds
    message = pieces[-1]
    notice["before_drill_end_s"] = round(
        earlier + speech_seconds(message[:notice["drill_end"]], True), 3)
    notice["whole_s"] = round(earlier + speech_seconds(message, True), 3)
    return notice


def version(command):
    result = subprocess.run(command, capture_output=True, text=True)
    return (result.stdout or result.stderr).strip().splitlines()[0]


def main():
    orca = Orca(PREFS)
    notices = []
    if not orca.said(r"^Typing area text", 60):
        problem("Orca did not name the typing area when it started")
    # Orca 48 names the focus before it listens to the program's events; it has started when
    # its log falls quiet for a second.
    orca.settle(1, 30)

    # What each kind must say, in either form of the text: (kind, words it has, words it has
    # not).
    def heard(kind, trigger, echo, has, lacks, **timing):
        notice = hear(orca, kind, trigger, echo, **timing)
        if notice is None:
            return None
        message = notice["utterances"][-1]
        if any(word not in message for word in has) or any(word in message for word in lacks):
            problem(f"{kind}: the notice is of another kind: {message!r}")
        if notice["times_said"] != 1:
            problem(f"{kind}: the notice was said {notice['times_said']} times")
        notices.append(notice)
        return notice

    heard("Start", click_start, None, ["Keys."], ["Speed", "Wrong."])

    type_slowly(drill_word(PID) or "")
    heard("Word end", lambda: press_key("space"), "space", ["Speed"],
          ["Wrong.", "Keys."])

    # The excuse "f2-pressed-again": Orca 48 has been seen, rarely and only on a busy machine, to
    # echo F2 and say nothing of the notice it brought; F2 is then pressed once more, and the
    # report and the test command tell how often.
    heard("F2", lambda: press_key("F2"), "F2", [], ["Speed", "Keys.", "Wrong."],
          again=True)

    # The drill word short of its last key: wrong, and not a word a slip could make right.
    type_slowly((drill_word(PID) or "")[:-1])
    heard("Wrong word", lambda: press_key("space"), "space", ["Wrong.", "Speed"],
          ["Keys."])

    # Start restarts the clock, and the drill typed at once after it brings in keys: so the
    # typing waits for no more than a moment of quiet after the notice.
    heard("Start again", click_start, None, [], ["Speed", "Keys.", "Wrong."], quiet=0.3)
    word = drill_word(PID) or ""
    heard("New keys", lambda: xdotool("type", "--delay", "60", word + " "), "space",
          ["New keys.", "Speed"], ["Wrong."], settle_first=False)

    # A learner without a mouse reaches Start from the typing area with two Tabs and presses
    # Space; the focus then goes back to the typing area, which Orca names before the notice.
    orca.settle(1, 10)
    press_key("Tab")
    press_key("Tab")
    if not orca.said(r"^Start push button|^Start button", 20):
        problem("two Tabs from the typing area did not reach Start")
    heard("Start from the keyboard", lambda: press_key("space"), "space", [],
          ["Speed", "Keys.", "Wrong."])

    if orca.stopped():
        problem("Orca stopped before the end: another Orca of the same user replaced it")
    notifications = orca.notifications()
    orca.stop(os.environ.get("TAPWISE_ORCA_LOG"))

    record_excuse("f2-pressed-again", f2_pressed_again)
    for notice in notices:
        timed(notice)
    json.dump({"orca": version(["orca", "--version"]),
               "espeak_ng": version(["espeak-ng", "--version"]),
               "notifications": notifications,
               "f2_pressed_again": f2_pressed_again,
               "notices": notices}, sys.stdout, indent=2)
    print()
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
