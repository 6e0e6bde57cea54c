// SPDX-License-Identifier: MIT
// A million keystrokes with word ends through the training logic, as a long session would bring
// them: the memory in use stays flat and every figure shown stays right.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "fake_window.h"
#include "heap_counter.h"
#include "shown_number.h"
#include "trainer.h"

namespace tapwise::testing {
namespace {

constexpr std::int64_t kKeystrokes = 1'000'000;
// By then every key has come in and every container has reached its size.
constexpr std::int64_t kWarmUpKeystrokes = 100'000;
// Exercises restart, the displays are cleared, keys are clicked and the separator changes this
// often, in words.
constexpr std::int64_t kWordsPerStart = 20'000;
constexpr std::int64_t kWordsPerReset = 2'999;
constexpr std::int64_t kWordsPerClick = 97;
constexpr std::int64_t kWordsPerSeparator = 5'003;
// The longest drill word: three of the longest key ("space bar") and two slow keys as long.
constexpr std::size_t kLongestDrillWord = std::size_t{5} * 9;
// The longest figure: eight integer digits, a separator of up to four bytes, two decimals.
constexpr std::size_t kLongestFigure = 8 + 4 + 2;

// A fixed sequence of choices: seed := seed * 1664525 + 1013904223 modulo 2^32, and a choice
// below n from the seed's top bits.
class Choices {
  public:
    std::uint32_t below(std::uint32_t n) {
        seed_ = seed_ * 1664525U + 1013904223U;
        return static_cast<std::uint32_t>((std::uint64_t{seed_ >> 8} * n) >> 24);
    }

  private:
    std::uint32_t seed_ = 2024;
};

class SoakRun {
  public:
    SoakRun() {
        recorded_.reserve(kLongestDrillWord + 2);
        trainer_.FormCreate();
        tick_.now = 3'600'000;
        start();
    }

    // Types the drill word shown (now and then with a slip, a corrected slip or cut short) and
    // a space. A blank inside the word, from the space bar's key, ends a word there, as it does
    // for a user; the rest of the word is typed on regardless. Returns what went wrong, or nothing.
    std::optional<std::string> typeWord() {
        const std::string shown = window_.text(TextControl::edtWord);
        if (shown.size() > kLongestDrillWord)
            return "drill word of " + std::to_string(shown.size());
        std::string typed = shown;
        switch (choices_.below(16)) {
            case 0:
                typed.insert(choices_.below(static_cast<std::uint32_t>(typed.size()) + 1), "q\b");
                break;
            case 1:
                typed.resize(typed.size() / 2);
                break;
            case 2:
                typed += "x";
                break;
            default:
                break;
        }
        typed += ' ';
        for (const char key : typed) {
            tick_.advance(60 + choices_.below(240));
            // A word counts as correct when what was typed since the latest word end is the drill
            // word shown at its end.
            const bool correct = key == ' ' && window_.text(TextControl::edtWord) == recorded_;
            trainer_.edtTextKeyPress(std::string_view(&key, 1));
            ++keystrokes_;
            if (key != ' ') {
                recorded_ += key;
                // The recorded keystrokes are this word's and nothing more.
                if (trainer_.state().FRecWord != recorded_) {
                    return "FRecWord holds '" + trainer_.state().FRecWord + "' for '" + recorded_ +
                           "'";
                }
                continue;
            }
            ++wordEnds_;
            ++total_;
            if (correct) ++correct_;
            recorded_.clear();
            if (auto problem = checkWordEnd()) return problem;
        }
        ++words_;
        return std::nullopt;
    }

    // What a long session also does between words: new exercises, cleared displays, clicked
    // keys and a changed decimal separator.
    void betweenWords() {
        if (words_ % kWordsPerStart == 0) start();
        if (words_ % kWordsPerReset == 0) trainer_.btnResetClick();
        if (words_ % kWordsPerClick == 0) {
            // Any of the 31 labels, the space bar included.
            trainer_.KeyClick(static_cast<KeyLabel>(choices_.below(kKeyLabelCount)));
        }
        if (words_ % kWordsPerSeparator == 0) {
            constexpr std::array<const char*, 3> kSeparators = {",", "\xD9\xAB", "."};
            separator_ = kSeparators[static_cast<std::size_t>(words_ / kWordsPerSeparator) %
                                     kSeparators.size()];
            trainer_.setDecimalSeparator(separator_);
        }
    }

    [[nodiscard]] std::int64_t keystrokes() const { return keystrokes_; }
    [[nodiscard]] std::int64_t words() const { return words_; }
    [[nodiscard]] std::int64_t wordEnds() const { return wordEnds_; }

  private:
    void start() {
        tick_.advance(1'000);
        trainer_.btnStartClick();
        startTick_ = tick_.now;
        total_ = 0;
        correct_ = 0;
    }

    std::optional<std::string> checkWordEnd() const {
        const TrainerState& state = trainer_.state();
        if (!state.FRecWord.empty()) return "FRecWord kept " + state.FRecWord;
        if (state.FTotal != total_ || state.FCorrect != correct_) {
            return "counted " + std::to_string(state.FCorrect) + " of " +
                   std::to_string(state.FTotal) + " for " + std::to_string(correct_) + " of " +
                   std::to_string(total_);
        }
        if (state.FKeyList->count() > static_cast<std::int32_t>(kKeyLabelCount)) {
            return std::to_string(state.FKeyList->count()) + " keys";
        }
        if (!window_.text(TextControl::edtText).empty()) return "the typing area was written";
        const std::int64_t accuracy = std::int64_t{correct_} * 10'000 / total_;
        const std::int64_t speed =
            std::int64_t{total_} * 6'000'000 / std::max<std::int64_t>(tick_.now - startTick_, 1);
        if (auto problem = checkFigure(TextControl::edtAcc, accuracy)) return problem;
        return checkFigure(TextControl::edtSpd, speed);
    }

    std::optional<std::string> checkFigure(TextControl display, std::int64_t hundredths) const {
        const std::string text = window_.text(display);
        if (text.size() <= kLongestFigure &&
            readShownHundredths(text, separator_) == std::optional(hundredths)) {
            return std::nullopt;
        }
        return "a figure shows '" + text + "' for " + std::to_string(hundredths) + " hundredths";
    }

    FakeWindow window_;
    FakeTick tick_;
    Trainer trainer_{window_, tick_};
    Choices choices_;
    std::string separator_ = ".";
    std::int64_t keystrokes_ = 0;
    std::int64_t words_ = 0;     // drill words typed
    std::int64_t wordEnds_ = 0;  // spaces typed, blanks inside drill words included
    // What the trainer should hold as typed since the latest word end; room for the longest
    // drill word with a slip, so that the model itself takes no memory after the warm-up.
    std::string recorded_;
    std::int64_t startTick_ = 0;
    std::int32_t total_ = 0;
    std::int32_t correct_ = 0;
};

TEST(Soak, AMillionKeystrokesKeepMemoryFlatAndFiguresRight) {
    SoakRun run;
    std::optional<HeapUse> afterWarmUp;
    std::uint64_t mostLiveAtWordEnd = 0;
    while (run.keystrokes() < kKeystrokes) {
        if (const auto problem = run.typeWord()) {
            FAIL() << *problem << " at keystroke " << run.keystrokes();
        }
        run.betweenWords();
        const std::uint64_t live = heapUse().liveBytes;
        if (!afterWarmUp && run.keystrokes() >= kWarmUpKeystrokes) {
            afterWarmUp = heapUse();
            restartHeapPeak();
        }
        if (afterWarmUp) mostLiveAtWordEnd = std::max(mostLiveAtWordEnd, live);
    }
    ASSERT_TRUE(afterWarmUp);
    const HeapUse atEnd = heapUse();
    std::cout << "soak: " << run.keystrokes() << " keystrokes, " << run.words() << " drill words, "
              << run.wordEnds() << " word ends; live heap after warm-up " << afterWarmUp->liveBytes
              << " bytes, most live at a word end " << mostLiveAtWordEnd
              << " bytes, highest at any moment " << atEnd.peakLiveBytes << " bytes, "
              << atEnd.allocations - afterWarmUp->allocations << " allocations after warm-up\n";
    // Flat: between word ends nothing is kept that was not kept after the warm-up.
    EXPECT_LE(mostLiveAtWordEnd, afterWarmUp->liveBytes);
    EXPECT_EQ(atEnd.liveBytes, afterWarmUp->liveBytes);
}

}  // namespace
}  // namespace tapwise::testing
