// SPDX-License-Identifier: MIT
// Typed characters: word ends, timing, the slow keys and the figures they show.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "errors.h"
#include "trainer_fixture.h"

namespace tapwise::testing {
namespace {

using Keys = std::vector<std::string>;

// Follows single keystrokes through the trainer: each is timed against the one before, appended to
// the recorded word and offered to the two slow-key slots, until a space ends the word. The word
// end compares the record with the shown word, updates the counts and figures, may bring in a pair
// of keys and shows the next word. The helpers set the fake clock to absolute ticks, while the
// inherited typing helper advances it by intervals. Ticks carry over from one keystroke to the
// next, so the order of calls within a test matters.
class KeystrokeTest : public TrainerTest {
  protected:
    // Sets the clock before the click, because Start takes its start tick and the base of the
    // first interval from it.
    void start(std::int64_t at = 1'000'000) {
        tick.now = at;
        trainer.btnStartClick();
    }
    // Hands `key` over whole, so a character of several bytes arrives as one key press; type()
    // would split it into bytes.
    void typeAt(std::int64_t at, std::string_view key) {
        tick.now = at;
        trainer.edtTextKeyPress(key);
    }
};

TEST_F(KeystrokeTest, SlowKeysFollowTheSlowestRecentKeystrokes) {
    start(0);
    // Start leaves "f" and "j" in the slots at 0 ms. 400 beats the first slot, so "a" takes it;
    // 250 beats only the second, so "b" goes there.
    type("a", 400);
    type("b", 250);
    ASSERT_EQ(trainer.state().WeakLetter1, "a");
    ASSERT_EQ(trainer.state().WeakLetter2, "b");

    struct Row {
        char key;
        std::int64_t after;
        const char* weak1;
        std::int64_t dur1;
        const char* weak2;
        std::int64_t dur2;
    };
    // Each row builds on the slots the previous one left. The first slot is tried first and the
    // two are not kept sorted: after "y" drops to 100, "q" with 200 takes the first slot although
    // the second holds 300.
    const Row rows[] = {
        {'x', 300, "a", 400, "x", 300},  // slower than the second slot only
        {'y', 500, "y", 500, "x", 300},  // slower than both: replaces the first, "a" is gone
        {'z', 300, "y", 500, "x", 300},  // equal is not slower
        {'y', 100, "y", 100, "x", 300},  // a slow key's own keystroke always refreshes it
        {'q', 200, "q", 200, "x", 300},
        {'v', 200, "q", 200, "x", 300},  // equal to the first slot is not slower either
        {'x', 0, "q", 200, "x", 0},      // same tick: interval 0
        {'w', 0, "q", 200, "x", 0},      // 0 is not greater than 0
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(1, row.key) + " after " + std::to_string(row.after));
        type(std::string(1, row.key), row.after);
        const TrainerState& state = trainer.state();
        EXPECT_EQ(state.WeakLetter1, row.weak1);
        EXPECT_EQ(state.WeakDur1, row.dur1);
        EXPECT_EQ(state.WeakLetter2, row.weak2);
        EXPECT_EQ(state.WeakDur2, row.dur2);
    }
    // Each keystroke is recorded, whether or not it took a slot.
    EXPECT_EQ(trainer.state().FRecWord, "abxyzyqvxw");
}

TEST_F(KeystrokeTest, CorrectedTypoStillCountsAsWrong) {
    start();
    // The backspace is recorded like any other key, so the record "fk\bfj" differs from "ffj" even
    // though the corrected text would read the same.
    type("fk\bfj", 50);
    EXPECT_EQ(trainer.state().FRecWord, "fk\bfj");
    type(" ", 50);
    EXPECT_EQ(trainer.state().FTotal, 1);
    EXPECT_EQ(trainer.state().FCorrect, 0);
    EXPECT_EQ(shown(TextControl::edtAcc), "0");
}

TEST_F(KeystrokeTest, UpperCaseIsAKeyOfItsOwn) {
    start();
    // "F" is no match for the slow key "f", so it takes the first slot by its 900 ms. "f" then
    // displaces "j", which still stands at 0 ms, and "j" with an equal 50 ms cannot return.
    type("F", 900);
    type("fj ", 50);
    EXPECT_EQ(trainer.state().FCorrect, 0);
    EXPECT_EQ(trainer.state().WeakLetter1, "F");
    EXPECT_EQ(trainer.state().WeakLetter2, "f");
    EXPECT_TRUE(shown(TextControl::edtWord).ends_with("Ff")) << shown(TextControl::edtWord);
}

TEST_F(KeystrokeTest, ControlCharactersAreTimedRecordedAndCanBecomeSlowKeys) {
    start();
    type("\b", 2'000);
    // Only the first of these three gets the second slot: 10 ms beats the 0 ms of "j", and the
    // other two merely equal it.
    type("\r\x1b\x01", 10);
    EXPECT_EQ(trainer.state().WeakLetter1, "\b");
    EXPECT_EQ(trainer.state().FRecWord, "\b\r\x1b\x01");
    type(" ", 10);
    EXPECT_EQ(trainer.state().FCorrect, 0);
    EXPECT_TRUE(shown(TextControl::edtWord).ends_with("\b\r")) << shown(TextControl::edtWord);
}

TEST_F(KeystrokeTest, TwoSpacesEndTwoWords) {
    start();
    type("ffj", 2'000);
    // The first space completes "ffj" and clears the record; the second compares that empty record
    // with a new word and is counted as wrong. At 15 words per minute no keys come in.
    type("  ", 1'000);
    EXPECT_EQ(trainer.state().FTotal, 2);
    EXPECT_EQ(trainer.state().FCorrect, 1);
    EXPECT_EQ(shown(TextControl::edtAcc), "50");
    EXPECT_EQ(trainer.state().FRecWord, "");
}

TEST_F(KeystrokeTest, NonAsciiCharacterIsOneKeystroke) {
    start();
    typeAt(1'000'700, "\xc3\xa9");  // é
    EXPECT_EQ(trainer.state().WeakLetter1, "\xc3\xa9");
    EXPECT_EQ(trainer.state().FRecWord, "\xc3\xa9");
}

class MalformedCharacter : public KeystrokeTest,
                           public ::testing::WithParamInterface<std::string> {};

// A press must carry exactly one well-formed UTF-8 character. The check has to come before the
// timing and recording, or a refused press would alter the next interval or the word.
TEST_P(MalformedCharacter, IsRejectedBeforeAnythingChanges) {
    start();
    type("f", 100);
    const std::string recorded = trainer.state().FRecWord;
    const std::int64_t lastTick = trainer.state().FLastTick;
    // Moves the clock so that a wrongly updated last tick would differ from the saved one.
    tick.advance(100);
    EXPECT_THROW(trainer.edtTextKeyPress(GetParam()), EInvalidCharacter);
    EXPECT_EQ(trainer.state().FRecWord, recorded);
    EXPECT_EQ(trainer.state().FTotal, 0);
    EXPECT_EQ(trainer.state().FLastTick, lastTick);
}

// In order: nothing, two characters, a lead byte alone, a continuation byte alone, an overlong
// form, a surrogate, a value above U+10FFFF, a character with a trailing byte, and two spaces,
// which must not pass as a word end.
INSTANTIATE_TEST_SUITE_P(Bytes, MalformedCharacter,
                         ::testing::Values(std::string(), std::string("ab"), std::string("\xc3"),
                                           std::string("\x80"), std::string("\xc0\xaf"),
                                           std::string("\xed\xa0\x80"),
                                           std::string("\xf4\x90\x80\x80"),
                                           std::string("\xc3\xa9x"), std::string("  ")));

TEST_F(KeystrokeTest, NothingHappensWhileEveryKeyIsOff) {
    trainer.KeyClick(KeyLabel::lblF);
    trainer.KeyClick(KeyLabel::lblJ);
    // The spaces matter here: not even a word end is counted when no key is active.
    type("a b ", 100);
    EXPECT_EQ(trainer.state().FTotal, 0);
    EXPECT_EQ(trainer.state().FRecWord, "");
    EXPECT_EQ(shown(TextControl::edtSpd), "");
    EXPECT_EQ(shown(TextControl::edtWord), "");
}

// Before any Start the exercise runs from tick 0, the moment the system started.
TEST_F(KeystrokeTest, BeforeStartTheUptimeIsTheElapsedTime) {
    typeAt(3'600'000, "a");
    EXPECT_EQ(trainer.state().WeakLetter1, "a");
    EXPECT_EQ(trainer.state().WeakDur1, 3'600'000);
    typeAt(3'600'300, "b");
    EXPECT_EQ(trainer.state().WeakLetter2, "b");
    EXPECT_EQ(trainer.state().WeakDur2, 300);
    typeAt(3'600'700, " ");
    EXPECT_EQ(trainer.state().FTotal, 1);
    EXPECT_EQ(trainer.state().FCorrect, 0);
    EXPECT_EQ(shown(TextControl::edtAcc), "0");
    // One word in 3,600,700 ms is 1.67 hundredths, cut to 0.01.
    EXPECT_EQ(shown(TextControl::edtSpd), "0.01");
    EXPECT_EQ(activeKeys(), (Keys{"f", "j"}));
    // "f" is the drawn key; the slow keys "a" and "b" follow although neither is active.
    EXPECT_EQ(shown(TextControl::edtWord), "fab");
    EXPECT_EQ(trainer.state().FRecWord, "");
}

TEST_F(KeystrokeTest, FirstKeystrokeASpaceCountsACorrectWord) {
    // Neither a record nor a shown word exists yet, and two empty texts match.
    typeAt(3'600'000, " ");
    EXPECT_EQ(shown(TextControl::edtAcc), "100");
    EXPECT_EQ(shown(TextControl::edtSpd), "0.01");
    EXPECT_EQ(shown(TextControl::edtWord), "f");
}

TEST_F(KeystrokeTest, KeystrokesBeforeStartOpenTheFirstWord) {
    type("f", 10);
    start();
    // The early "f" is still in the record, which makes it "fffj" instead of "ffj".
    type("ffj ", 10);
    EXPECT_EQ(trainer.state().FCorrect, 0);
}

// Three word ends at 9 s, 9.5 s and a third moment after Start: the third shows a speed near 18.
struct Threshold {
    const char* separator;
    std::int64_t thirdWordAt;
    const char* shown;
    bool activates;
};

void PrintTo(const Threshold& row, std::ostream* out) {
    *out << "third word at " << row.thirdWordAt << " with '" << row.separator << "'";
}

class SpeedThreshold : public KeystrokeTest, public ::testing::WithParamInterface<Threshold> {};

// Both earlier word ends stay below 18, so only the third can add a pair. Three words in 9,999 ms
// are 18.0018, but the figure is cut to 18 and is not above the limit; 9,994 ms give 18.01. The
// comma rows show that the decision also works with the other separator.
TEST_P(SpeedThreshold, OnlyAFigureAbove18BringsInKeys) {
    trainer.setDecimalSeparator(GetParam().separator);
    start(0);
    typeAt(9'000, " ");  // 6.66 wpm
    typeAt(9'500, " ");  // 12.63 wpm
    typeAt(GetParam().thirdWordAt, " ");
    EXPECT_EQ(shown(TextControl::edtSpd), GetParam().shown);
    EXPECT_EQ(activeKeys().size(), GetParam().activates ? 4u : 2u);
}

INSTANTIATE_TEST_SUITE_P(ThreeWords, SpeedThreshold,
                         ::testing::Values(Threshold{".", 9'999, "18", false},
                                           Threshold{".", 9'994, "18.01", true},
                                           Threshold{".", 10'000, "18", false},
                                           Threshold{",", 9'994, "18,01", true},
                                           Threshold{",", 9'999, "18", false}));

// The figure as the speed display shows it decides, not the number the trainer computed: a
// display that shows another text than the one written to it is believed.
struct ShownSpeed {
    const char* name;
    std::int64_t msPerKey;
    const char* shown;
    Keys activeAfter;
};

void PrintTo(const ShownSpeed& row, std::ostream* out) { *out << row.name; }

class SpeedAsShown : public KeystrokeTest, public ::testing::WithParamInterface<ShownSpeed> {};

TEST_P(SpeedAsShown, DecidesWhetherKeysArrive) {
    // The display now gives this text whatever is written to it. Typed at 200 ms per key the word
    // really reaches 75, at 1,000 ms only 15, so each row contradicts the computed speed.
    window.showInstead(TextControl::edtSpd, GetParam().shown);
    start(0);
    type("ffj ", GetParam().msPerKey);
    EXPECT_EQ(activeKeys(), GetParam().activeAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Displays, SpeedAsShown,
    ::testing::Values(ShownSpeed{"FastTypingShownBelow18", 200, "17.99", {"f", "j"}},
                      ShownSpeed{"SlowTypingShownAbove18", 1'000, "18.01", {"d", "f", "j", "k"}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(KeystrokeTest, AccuracyWithDecimalComma) {
    trainer.setDecimalSeparator(",");
    start(0);
    type(shown(TextControl::edtWord), 1'000);
    type(" ", 1'000);
    // A bare space leaves an empty record, which never matches the word shown by then. One correct
    // word of eight is 12.5 per cent.
    for (int i = 0; i < 7; ++i) type(" ", 1'000);  // seven more words, all wrong
    EXPECT_EQ(trainer.state().FTotal, 8);
    EXPECT_EQ(trainer.state().FCorrect, 1);
    EXPECT_EQ(shown(TextControl::edtAcc), "12,5");
}

// Faults of a naive implementation that must not come back.
TEST_F(KeystrokeTest, LongExercisesKeepShowingTheSpeed) {
    start(0);
    // From word 358 on, words * 6,000,000 exceeds a signed 32-bit integer; 400 words in 400 s must
    // still show 60.
    for (std::int64_t word = 1; word <= 400; ++word) typeAt(word * 1'000, " ");
    EXPECT_EQ(trainer.state().FTotal, 400);
    EXPECT_EQ(shown(TextControl::edtSpd), "60");
    EXPECT_EQ(activeKeys().size(), 30u);
}

TEST_F(KeystrokeTest, WordEndInTheSameMillisecondAsStartCountsAsOneMillisecond) {
    start(5'000);
    typeAt(5'000, " ");
    // One word in 1 ms is 60,000 words per minute; an elapsed time of 0 would divide by zero.
    EXPECT_EQ(shown(TextControl::edtSpd), "60000");
    EXPECT_EQ(activeKeys().size(), 4u);
}

TEST_F(KeystrokeTest, TicksPastTwoToThe32DoNotWrap) {
    // The start lies 10 s before 2^32 ms and the first keystroke 10 s after it. A tick cut to 32
    // bits would read 10,000 there, far below the start.
    const std::int64_t start32 = (std::int64_t{1} << 32) - 10'000;
    start(start32);
    typeAt(start32 + 20'000, "x");
    EXPECT_EQ(trainer.state().WeakDur1, 20'000);
    typeAt(start32 + 60'000, " ");
    EXPECT_EQ(shown(TextControl::edtSpd), "1");
}

}  // namespace
}  // namespace tapwise::testing
