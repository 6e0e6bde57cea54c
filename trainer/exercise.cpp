// SPDX-License-Identifier: MIT
// Drill words, Start and Reset.
#include "trainer.h"

namespace tapwise {

void Trainer::CreateNewWord() {
    const KeySet& keys = *state_.FKeyList;
    window_.setText(TextControl::edtWord, "");
    const std::int32_t randomKeys = random_.RandInt(3) + 1;
    // The word is built in the word display itself, one piece at a time.
    for (std::int32_t i = 0; i < randomKeys; ++i) {
        const std::int32_t index = random_.RandInt(keys.count());
        window_.setText(TextControl::edtWord, window_.text(TextControl::edtWord) + keys.at(index));
    }
    window_.setText(TextControl::edtWord,
                    window_.text(TextControl::edtWord) + state_.WeakLetter1 + state_.WeakLetter2);
}

void Trainer::btnStartClick() {
    if (!hasActiveKeys()) return;
    state_.FStartTick = tick_.milliseconds();
    state_.FLastTick = tick_.milliseconds();
    state_.FTotal = 0;
    state_.FCorrect = 0;
    state_.WeakDur1 = 0;
    state_.WeakDur2 = 0;
    // The first two active keys are the slow keys until the user's own timing replaces them.
    // With one active key there is no second: the slot stays empty and the exercise goes on.
    const KeySet& keys = *state_.FKeyList;
    state_.WeakLetter1 = keys.at(0);
    state_.WeakLetter2 = keys.count() > 1 ? keys.at(1) : std::string();
    CreateNewWord();
    window_.focusTypingArea();
}

void Trainer::btnResetClick() {
    window_.setText(TextControl::edtText, "");
    window_.setText(TextControl::edtWord, "");
    window_.setText(TextControl::edtAcc, "");
    window_.setText(TextControl::edtSpd, "");
}

}  // namespace tapwise
