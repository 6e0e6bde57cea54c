// SPDX-License-Identifier: MIT
#include "invariants.h"

#include <algorithm>

#include "fuzz_event.h"
#include "key_set.h"
#include "shown_number.h"

namespace tapwise::fuzz {
namespace {

// Which labels' keys are in `keys`, by label; strangers are left out.
std::array<bool, kKeyLabelCount> activeLabels(const std::vector<std::string>& keys) {
    std::array<bool, kKeyLabelCount> active{};
    for (const std::string& key : keys) {
        // A key without a label is skipped here because checkKeySet is the rule that reports it.
        if (const auto label = labelOfKey(key)) active[indexOf(*label)] = true;
    }
    return active;
}

// Whether `text` is a run of `least` to `most` entries of `keys`, back to back.
bool isRunOfKeys(std::string_view text, const std::vector<std::string>& keys, int least, int most) {
    // `least` drops by one with each key used and may go below zero, so the text may end once
    // enough keys have been taken.
    if (text.empty()) return least <= 0;
    if (most == 0) return false;
    // Every key is tried, not just the first that fits. With "s" and "space bar" both active,
    // "space bar" also starts with "s"; that branch fails on "pace bar" and the search goes on to
    // the longer key.
    return std::any_of(keys.begin(), keys.end(), [&](const std::string& key) {
        // An empty entry would count as a key without using up any text.
        return !key.empty() && text.starts_with(key) &&
               isRunOfKeys(text.substr(key.size()), keys, least - 1, most - 1);
    });
}

}  // namespace

std::string keyStringOf(KeyLabel label) {
    std::string key(captionOf(label));
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return key;
}

std::optional<KeyLabel> labelOfKey(std::string_view key) {
    // The only key string longer than one character, so it has to be recognised before the length
    // test.
    if (key == "space bar") return KeyLabel::Label1;
    if (key.size() != 1) return std::nullopt;
    const char c = key.front();
    // Key strings hold small letters; the labels' captions hold capitals.
    if (c >= 'a' && c <= 'z') return keyLabelOfCaption(static_cast<char>(c - 'a' + 'A'));
    // Passing a capital on would find its label, and a key set holding "F" would then be taken for
    // one holding "f".
    if (c >= 'A' && c <= 'Z') return std::nullopt;
    return keyLabelOfCaption(c);
}

Problem checkKeySet(const std::vector<std::string>& keys) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (!labelOfKey(keys[i])) return "the key set holds " + quoted(keys[i]);
        // Comparing neighbours is enough: if each key is strictly greater than the one before, the
        // list is both sorted and free of repeats. Zero means a repeat, above zero means disorder.
        if (i > 0 && compareKeys(keys[i - 1], keys[i]) >= 0) {
            return "the key set is out of order or repeats at " + quoted(keys[i - 1]) + ", " +
                   quoted(keys[i]);
        }
    }
    return std::nullopt;
}

Problem checkLabelColours(const std::array<Color, kKeyLabelCount>& colours,
                          const std::vector<std::string>& keys) {
    const auto active = activeLabels(keys);
    for (std::size_t i = 0; i < kKeyLabelCount; ++i) {
        const auto label = static_cast<KeyLabel>(i);
        if (colours[i] != (active[i] ? clBlue : clWhite)) {
            return "label " + std::string(captionOf(label)) + " is " +
                   (colours[i] == clBlue ? "blue" : "not blue") + " while its key is " +
                   (active[i] ? "active" : "not active");
        }
    }
    return std::nullopt;
}

Problem checkDrillWord(std::string_view word, const std::vector<std::string>& keys,
                       std::string_view weakLetter1, std::string_view weakLetter2) {
    const std::string slowKeys = std::string(weakLetter1) + std::string(weakLetter2);
    const bool endsWithSlowKeys = word.ends_with(slowKeys);
    // The ending is tested first so that the subtraction cannot wrap around when the word is
    // shorter than the slow keys. For "ffj" with slow keys "f" and "j", what remains is "f", a run
    // of one key.
    if (!endsWithSlowKeys ||
        !isRunOfKeys(word.substr(0, word.size() - slowKeys.size()), keys, 1, 3)) {
        return "the drill word " + quoted(word) + " is not one to three active keys followed by " +
               quoted(slowKeys);
    }
    return std::nullopt;
}

Problem checkCounters(std::int32_t correct, std::int32_t total) {
    // A negative total needs no test of its own: `correct` would have to be negative or greater
    // than it.
    if (correct < 0 || correct > total) {
        return "FCorrect is " + std::to_string(correct) + " with FTotal " + std::to_string(total);
    }
    return std::nullopt;
}

Problem checkSlowKeys(std::string_view weakLetter1, std::string_view weakLetter2) {
    if (!weakLetter1.empty() && weakLetter1 == weakLetter2) {
        return "both slow keys are " + quoted(weakLetter1);
    }
    return std::nullopt;
}

Problem checkFigure(std::string_view display, std::string_view text, std::string_view separator,
                    std::int64_t lowest, std::int64_t highest) {
    // An empty display is allowed, but it is not number text, so it must pass before the reader
    // sees it.
    if (text.empty()) return std::nullopt;
    const auto hundredths = testing::readShownHundredths(text, separator);
    if (!hundredths) {
        return std::string(display) + " shows " + quoted(text) + ", not number text with " +
               quoted(separator);
    }
    // Both limits are allowed values. They are in hundredths, so a display of "100" is compared as
    // 10000.
    if (*hundredths < lowest || *hundredths > highest) {
        return std::string(display) + " shows " + quoted(text) + ", out of range";
    }
    return std::nullopt;
}

}  // namespace tapwise::fuzz
