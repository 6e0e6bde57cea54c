// SPDX-License-Identifier: MIT
// What a screen reader is told when a new drill word appears: every key spelled out, one word
// per key, so that no voice reads a drill as a word or drops a punctuation mark.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "key_labels.h"

namespace tapwise {

// `text` said one key at a time, the keys separated by commas: a letter as its capital ("D"), a
// typed capital as "capital D", punctuation and control characters by name ("semicolon",
// "backspace"), the space bar's key string as "space bar", anything else as itself. For example
// "f;d" is "F, semicolon, D". Empty for an empty text.
[[nodiscard]] QString spelled(const QString& text);

// The drill word as an instruction, "Type F, semicolon, D."; empty for an empty drill word.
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

// The notice as one text, its parts in this order: what was typed if wrong, the keys, the next
// drill word, the figures. For example "Wrong. You typed X. New keys. D, left middle finger, home
// row. K, right middle finger, home row. Type D, K, J. Speed 60 wpm, accuracy 50 %".
[[nodiscard]] QString noticeText(const Notice& notice);

}  // namespace tapwise
