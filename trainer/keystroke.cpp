// SPDX-License-Identifier: MIT
// Every typed character: word ends, keystroke timing and the two slow keys.
#include "checked_math.h"
#include "figures.h"
#include "number_text.h"
#include "trainer.h"
#include "utf8_character.h"

namespace tapwise {
namespace {

// A speed figure above this many words per minute brings in the next keys.
constexpr std::uint64_t kIntroductionSpeed = 18;

}  // namespace

void Trainer::edtTextKeyPress(std::string_view key) {
    if (!isOneUtf8Character(key)) throw EInvalidCharacter();
    if (!hasActiveKeys()) return;
    if (key == " ") {
        endWord();
    } else {
        recordKeystroke(key);
    }
}

void Trainer::endWord() {
    state_.FEndTick = tick_.milliseconds();
    state_.FTotal = checkedAdd(state_.FTotal, 1);
    if (window_.text(TextControl::edtWord) == state_.FRecWord) {
        state_.FCorrect = checkedAdd(state_.FCorrect, 1);
    }
    DisplayAcc();
    DisplaySpeed();
    // The figure as shown decides, so the user sees why keys were (or were not) added.
    if (numberTextExceeds(window_.text(TextControl::edtSpd), separator_, kIntroductionSpeed)) {
        IncreaseLetters();
    }
    CreateNewWord();
    state_.FRecWord.clear();
}

void Trainer::recordKeystroke(std::string_view key) {
    const std::int64_t now = tick_.milliseconds();
    const std::int64_t interval = checkedSub(now, state_.FLastTick);
    // A slow key's own keystroke always refreshes its interval; another key takes the first
    // slot it is slower than, the first slot tried first.
    if (key == state_.WeakLetter1) {
        state_.WeakDur1 = interval;
    } else if (key == state_.WeakLetter2) {
        state_.WeakDur2 = interval;
    } else if (interval > state_.WeakDur1) {
        state_.WeakLetter1 = key;
        state_.WeakDur1 = interval;
    } else if (interval > state_.WeakDur2) {
        state_.WeakLetter2 = key;
        state_.WeakDur2 = interval;
    }
    state_.FRecWord += key;
    state_.FLastTick = now;
}

void Trainer::DisplayAcc() {
    window_.setText(
        TextControl::edtAcc,
        formatHundredths(accuracyHundredths(state_.FCorrect, state_.FTotal), separator_));
}

void Trainer::DisplaySpeed() {
    window_.setText(
        TextControl::edtSpd,
        formatHundredths(speedHundredths(state_.FTotal, state_.FStartTick, state_.FEndTick),
                         separator_));
}

}  // namespace tapwise
