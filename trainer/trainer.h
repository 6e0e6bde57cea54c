// SPDX-License-Identifier: MIT
// The trainer: its state, and the handlers that the window forwards its events to.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "key_labels.h"
#include "key_set.h"
#include "rand_int.h"
#include "tick_source.h"
#include "trainer_window.h"

namespace tapwise {

// Everything the trainer remembers between two events. All of it is zero or empty until
// FormCreate runs. Ticks are milliseconds of the trainer's TickSource.
struct TrainerState {
    std::unique_ptr<KeySet> FKeyList;  // the active keys; exists from FormCreate to FormDestroy
    std::string FRecWord;              // characters typed since the latest word end, space excluded
    std::int32_t FTotal = 0;           // words ended since Start
    std::int32_t FCorrect = 0;         // of those, words typed exactly as the drill word
    std::int64_t FStartTick = 0;       // tick of the latest Start
    std::int64_t FEndTick = 0;         // tick of the latest word end
    std::int64_t FLastTick = 0;        // tick of the latest non-space keystroke, or of Start
    std::string WeakLetter1;           // the first slow key
    std::int64_t WeakDur1 = 0;         // the latest interval recorded for WeakLetter1
    std::string WeakLetter2;           // the second slow key
    std::int64_t WeakDur2 = 0;         // the latest interval recorded for WeakLetter2
};

// The training logic of one run of the program. It keeps part of its state in the window (the
// drill word, the figures and the key colours) and reads it back from there, so the window must
// outlive it. Handlers run one at a time; one that raises keeps every change it made before.
class Trainer {
  public:
    Trainer(TrainerWindow& window, const TickSource& tick);

    // The window has been created: creates the key set and activates F and J.
    void FormCreate();
    // The window is going away: frees the key set and forgets the recorded keystrokes.
    void FormDestroy();
    // A key label or the space bar was clicked: switches its key off when it is active (blue),
    // on otherwise, and colours the label to match.
    void KeyClick(KeyLabel sender);
    // Start: resets the exercise's counters, ticks and slow keys, shows the first drill word and
    // moves the focus to the typing area. Does nothing while no key is active.
    void btnStartClick();
    // Reset: empties the typing area, the drill word and both figures; changes nothing else.
    void btnResetClick();
    // A character reached the typing area; `key` is one UTF-8 encoded character. A space ends the
    // word; any other character is timed and recorded. Raises EInvalidCharacter for anything
    // that is not one well-formed character, before changing anything.
    void edtTextKeyPress(std::string_view key);

    // One introduction step: activates the earliest key of LetterSet that is not active and,
    // when it opens a pair, its partner too.
    void IncreaseLetters();
    // Replaces the drill word by one to three random active keys followed by the two slow keys.
    // Needs at least one active key.
    void CreateNewWord();

    // The decimal separator that the figures are written and read back with ("." at first).
    void setDecimalSeparator(std::string separator);
    [[nodiscard]] const std::string& decimalSeparator() const noexcept { return separator_; }

    [[nodiscard]] const TrainerState& state() const noexcept { return state_; }
    [[nodiscard]] const RandomSource& random() const noexcept { return random_; }

  private:
    void ChangeColor(char letter);
    void DisplayAcc();
    void DisplaySpeed();
    void endWord();
    void recordKeystroke(std::string_view key);
    [[nodiscard]] bool hasActiveKeys() const noexcept;

    TrainerWindow& window_;
    const TickSource& tick_;
    TrainerState state_;
    RandomSource random_;
    std::string separator_ = ".";
};

}  // namespace tapwise
