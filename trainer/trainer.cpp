// SPDX-License-Identifier: MIT
// The trainer's construction and its key set: creation, clicks and introduction steps.
#include "trainer.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace tapwise {
namespace {

// Lower-cases the 26 ASCII capitals and copies every other byte unchanged.
std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return text;
}

}  // namespace

Trainer::Trainer(TrainerWindow& window, const TickSource& tick) : window_(window), tick_(tick) {}

bool Trainer::hasActiveKeys() const noexcept {
    return state_.FKeyList != nullptr && state_.FKeyList->count() > 0;
}

void Trainer::setDecimalSeparator(std::string separator) { separator_ = std::move(separator); }

void Trainer::FormCreate() {
    state_.FKeyList = std::make_unique<KeySet>();
    IncreaseLetters();
}

void Trainer::FormDestroy() {
    state_.FKeyList.reset();
    state_.FRecWord.clear();
}

void Trainer::KeyClick(KeyLabel sender) {
    // Clicks can only come while the window, and so the key set, exists.
    if (state_.FKeyList == nullptr) return;
    KeySet& keys = *state_.FKeyList;
    const std::string letter = lowerCase(window_.caption(sender));
    // The label's colour, not the key set, says whether the key is on: the two agree, and this
    // way a click always flips what the user sees.
    if (window_.color(sender) == clBlue) {
        window_.setColor(sender, clWhite);
        if (const auto index = keys.indexOf(letter); index >= 0) keys.remove(index);
    } else {
        window_.setColor(sender, clBlue);
        if (keys.indexOf(letter) < 0) keys.add(letter);
    }
}

void Trainer::IncreaseLetters() {
    if (state_.FKeyList == nullptr) return;
    KeySet& keys = *state_.FKeyList;
    const auto isActive = [&keys](std::size_t entry) {
        // Looked up in upper case; the key comparison ignores case.
        return keys.indexOf(LetterSet.substr(entry, 1)) >= 0;
    };
    const auto activate = [&](std::size_t entry) {
        keys.add(lowerCase(std::string(LetterSet.substr(entry, 1))));
        ChangeColor(LetterSet[entry]);
    };

    std::size_t first = 0;
    while (first < LetterSet.size() && isActive(first)) ++first;
    if (first == LetterSet.size()) return;
    activate(first);
    // An entry at an even position opens a pair; its partner follows unless already active.
    if (first % 2 != 0 || isActive(first + 1)) return;
    activate(first + 1);
}

void Trainer::ChangeColor(char letter) {
    if (const auto label = keyLabelOfCaption(letter)) window_.setColor(*label, clBlue);
}

}  // namespace tapwise
