// SPDX-License-Identifier: MIT
// The rules the trainer's state keeps after every event, each as a check on plain values that
// says what is wrong, or nothing when the rule holds.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "key_labels.h"

namespace tapwise::fuzz {

// What is wrong, in one sentence, or nothing when all is well.
using Problem = std::optional<std::string>;

// The key string a label stands for: its caption with the ASCII capitals made small.
[[nodiscard]] std::string keyStringOf(KeyLabel label);

// The label whose key string `key` is, or nothing for any other text.
[[nodiscard]] std::optional<KeyLabel> labelOfKey(std::string_view key);

// The key set is sorted and unique under compareKeys, and holds only key strings of the 31
// labels (so at most 31 entries).
[[nodiscard]] Problem checkKeySet(const std::vector<std::string>& keys);

// A label is blue exactly when its key string is in the key set; every other label is white.
[[nodiscard]] Problem checkLabelColours(const std::array<Color, kKeyLabelCount>& colours,
                                        const std::vector<std::string>& keys);

// A freshly built drill word: one to three entries of the key set, then the two slow keys.
[[nodiscard]] Problem checkDrillWord(std::string_view word, const std::vector<std::string>& keys,
                                     std::string_view weakLetter1, std::string_view weakLetter2);

// No more correct words than words, and neither below zero.
[[nodiscard]] Problem checkCounters(std::int32_t correct, std::int32_t total);

// The two slow keys differ, unless neither has been set yet.
[[nodiscard]] Problem checkSlowKeys(std::string_view weakLetter1, std::string_view weakLetter2);

// A figure display is empty, or holds number text written with `separator` whose value in
// hundredths lies between `lowest` and `highest`.
[[nodiscard]] Problem checkFigure(std::string_view display, std::string_view text,
                                  std::string_view separator, std::int64_t lowest,
                                  std::int64_t highest);

}  // namespace tapwise::fuzz
