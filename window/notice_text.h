// SPDX-License-Identifier: MIT
// What a screen reader is told when a new drill word appears: the drill first, every key spelled
// out, one word per key, so that no voice reads a drill as a word or drops a punctuation mark.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "key_labels.h"

namespace tapwise {

// `text` said one key at a time: a letter as its capital ("D"), a typed capital as "capital D",
// punctuation and control characters by name ("semicolon", "backspace"), the space bar's key
// string as "space bar", anything else as itself. For example "f;d" is "F semicolon D", and
// "fad" is "F A, D".
//
// The keys are separated by blanks, the fastest form in which a voice still says every key as a
// key: espeak-ng, Debian's default voice, says "D F J F J." in 0.9 s, where "D, F, J, F, J."
// takes 1.8 s (it pauses at each comma) and "Type D, F, J, F, J." 2.5 s. The one letter that a
// voice reads as a word between blanks is A, the article, so an A followed by another key gets
// a comma. Empty for an empty text.
[[nodiscard]] QString spelled(const QString& text);

// The drill word as it is said, "F semicolon D."; empty for an empty drill word.
[[nodiscard]] QString drillText(const QString& drill);

// Everything one notice says.
struct Notice {
    // What was typed, when a word end found it different from the drill word.
    std::optional<QString> wrongWord;
    // Keys to name with their finger and row, in this order.
    std::vector<KeyLabel> keys;
    // Whether `keys` are all the keys on (said as "Keys."), rather than the ones just brought in
    // ("New keys.").
    bool allKeys = false;
    // The new drill word.
    QString drill;
    // The two figures as the window shows them at a word end; both empty at Start.
    QString speed;
    QString accuracy;
};

// The notice as one text, its parts in this order: the next drill word, what was typed if wrong,
// the keys, the figures. For example "D K J. Wrong. You typed X. New keys. D, left middle finger,
// home row. K, right middle finger, home row. Speed 60 wpm, accuracy 50 %".
[[nodiscard]] QString noticeText(const Notice& notice);

}  // namespace tapwise
