// SPDX-License-Identifier: MIT
// The generator, drill words, Start and Reset.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "errors.h"
#include "rand_int.h"
#include "trainer_fixture.h"

namespace tapwise::testing {
namespace {

// Pins the random generator's exact number sequence, then uses the words Start and CreateNewWord
// build from it as fixed expectations. The first tests use a bare RandomSource; the others drive a
// whole trainer through the fixture, whose constructor has already created it with "f" and "j"
// active. A word is some drawn active keys followed by the slow keys, so the expected texts depend
// on the seed, the active keys and both slow-key slots. An additional draw anywhere before a word
// is built shifts the words after it.
TEST(RandInt, FollowsTheRunsFixedSequence) {
    RandomSource random;
    // Seeds 1, 134775814, 3698175007, 870078620, 1172187917, 2884733762.
    const std::uint32_t seeds[] = {1u,         134775814u,  3698175007u,
                                   870078620u, 1172187917u, 2884733762u};
    // Each value fits the upper 32 bits of seed times range: 134775814 * 100 / 2^32 is 3.13, so 3,
    // and 3698175007 * 100 / 2^32 is 86.1, so 86.
    const std::int32_t drawsOf100[] = {0, 3, 86, 20, 27, 67};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(random.RandInt(100), drawsOf100[i]) << "draw " << i;
        EXPECT_EQ(random.RandSeed, seeds[i]) << "draw " << i;
    }
}

TEST(RandInt, SmallRangesReturnZeroAndStillAdvance) {
    RandomSource random;
    // Ranges 0 and 1 leave no choice, yet each call must still step the seed, or later draws would
    // shift. The third draw proves it: the seed is then 3698175007, and times 31 / 2^32 that is
    // 26.69, so 26.
    EXPECT_EQ(random.RandInt(0), 0);
    EXPECT_EQ(random.RandSeed, 1u);
    EXPECT_EQ(random.RandInt(1), 0);
    EXPECT_EQ(random.RandSeed, 134775814u);
    EXPECT_EQ(random.RandInt(31), 26);
}

TEST(RandInt, StaysWithinRange) {
    RandomSource random;
    for (int i = 0; i < 10'000; ++i) {
        // Cycles the range through 1 to 31, so the upper bound is tested at each size and not just
        // at one.
        const auto n = 1 + i % 31;
        const auto draw = random.RandInt(n);
        ASSERT_GE(draw, 0);
        ASSERT_LT(draw, n);
    }
}

using DrillWordTest = TrainerTest;

TEST_F(DrillWordTest, StartResetsTheExerciseAndShowsFfj) {
    tick.now = 42'000;
    // Leaves traces for Start to clear: the keystroke is timed from tick 0, so "x" takes the first
    // slow slot with 42,000 ms.
    type("x");  // typed before Start
    tick.now = 50'000;
    trainer.btnStartClick();
    const TrainerState& state = trainer.state();
    // One key is drawn, "f", and the slow keys "f" and "j" follow it.
    EXPECT_EQ(shown(TextControl::edtWord), "ffj");
    EXPECT_EQ(state.FStartTick, 50'000);
    EXPECT_EQ(state.FLastTick, 50'000);
    EXPECT_EQ(state.FTotal, 0);
    EXPECT_EQ(state.FCorrect, 0);
    EXPECT_EQ(state.WeakLetter1, "f");
    EXPECT_EQ(state.WeakLetter2, "j");
    EXPECT_EQ(state.WeakDur1, 0);
    EXPECT_EQ(state.WeakDur2, 0);
    EXPECT_EQ(state.FRecWord, "x");  // still opens the first word
    EXPECT_EQ(window.focusCount, 1);
}

// Two Starts in a row: the second resets the exercise again but continues the run's sequence.
struct TwoStarts {
    const char* name;
    std::vector<KeyLabel> clicksFirst;
    const char* firstWord;
    const char* secondWord;
};

void PrintTo(const TwoStarts& row, std::ostream* out) { *out << row.name; }

// Each row gets a newly created trainer, so the sequence starts from seed 0 and the expected words
// don't depend on the order of the tests.
class StartTwice : public TrainerTest, public ::testing::WithParamInterface<TwoStarts> {};

TEST_P(StartTwice, ContinuesTheSequence) {
    // Clicks come before the first Start because the number of active keys is the range of each
    // key draw. The second word draws three keys in both rows; its last draw, from seed
    // 2884733762, gives 1 of 2 keys ("j") but 2 of 3 keys ("space bar").
    for (const KeyLabel label : GetParam().clicksFirst) trainer.KeyClick(label);
    trainer.btnStartClick();
    EXPECT_EQ(shown(TextControl::edtWord), GetParam().firstWord);
    trainer.btnStartClick();
    EXPECT_EQ(shown(TextControl::edtWord), GetParam().secondWord);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, StartTwice,
    ::testing::Values(TwoStarts{"FAndJ", {}, "ffj", "ffjfj"},
                      // The space bar's key goes into a word whole, with its blank.
                      TwoStarts{"WithTheSpaceBar", {KeyLabel::Label1}, "ffj", "ffspace barfj"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(DrillWordTest, WordEndBeforeStartShowsOnlyTheFirstKey) {
    tick.now = 3'600'000;  // an hour after the system started: far too slow to add keys
    // The empty slow-key slots add nothing to the word, which leaves the single drawn key.
    type(" ");
    EXPECT_EQ(shown(TextControl::edtWord), "f");
}

TEST_F(DrillWordTest, StartWithNoActiveKeysDoesNothing) {
    trainer.KeyClick(KeyLabel::lblF);
    trainer.KeyClick(KeyLabel::lblJ);
    tick.now = 9'000;
    // A marker text: it shows that Start leaves the word display alone rather than emptying it.
    window.setText(TextControl::edtWord, "old");
    trainer.btnStartClick();
    EXPECT_EQ(shown(TextControl::edtWord), "old");
    EXPECT_EQ(trainer.state().FStartTick, 0);
    // Not even a draw is made, so the run's sequence is still at its beginning.
    EXPECT_EQ(trainer.random().RandSeed, 0u);
    EXPECT_EQ(window.focusCount, 0);
}

// Start with one active key: that key is the first slow key and there is no second, whatever
// the second slot held before.
struct OneKeyStart {
    const char* name;
    bool wordTypedFirst;  // Start, "ffj" and a space with both keys on, before the click
    KeyLabel switchedOff;
    const char* slowKey;
    const char* word;
};

void PrintTo(const OneKeyStart& row, std::ostream* out) { *out << row.name; }

class StartWithOneActiveKey : public TrainerTest,
                              public ::testing::WithParamInterface<OneKeyStart> {};

TEST_P(StartWithOneActiveKey, BuildsAWordFromIt) {
    if (GetParam().wordTypedFirst) {
        trainer.btnStartClick();
        // Four keystrokes of 1,000 ms make one word in 4 s. Staying below 18 words per minute
        // matters, as "d" and "k" would otherwise join and more than one key would be left after
        // the click.
        type("ffj ", 1'000);  // 15 words per minute: no keys come in
        ASSERT_EQ(trainer.state().WeakLetter2, "j");
    }
    trainer.KeyClick(GetParam().switchedOff);
    tick.now = 70'000;
    // Compared relative to this count, because the row that types a word first has already had a
    // Start move the focus.
    const int focus = window.focusCount;
    trainer.btnStartClick();
    EXPECT_EQ(trainer.state().WeakLetter1, GetParam().slowKey);
    EXPECT_EQ(trainer.state().WeakLetter2, "");
    EXPECT_EQ(trainer.state().FStartTick, 70'000);
    EXPECT_EQ(shown(TextControl::edtWord), GetParam().word);
    EXPECT_EQ(window.focusCount, focus + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, StartWithOneActiveKey,
    ::testing::Values(OneKeyStart{"FirstThingInTheRun", false, KeyLabel::lblF, "j", "jj"},
                      OneKeyStart{"AfterAWordWithTwoKeys", true, KeyLabel::lblJ, "f", "ff"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(DrillWordTest, ResetEmptiesTheTextsAndKeepsTheExercise) {
    trainer.btnStartClick();
    tick.advance(100);
    // With the 100 ms before it this makes one word in 500 ms, or 120 words per minute, which is
    // why "d" and "k" are active below.
    type("ffj ", 100);
    // Filled by hand so that emptying it can be seen.
    window.setText(TextControl::edtText, "ffj ");
    const std::uint32_t seed = trainer.random().RandSeed;
    const int focus = window.focusCount;

    trainer.btnResetClick();
    for (auto control :
         {TextControl::edtText, TextControl::edtWord, TextControl::edtAcc, TextControl::edtSpd}) {
        EXPECT_EQ(shown(control), "");
    }
    EXPECT_EQ(trainer.state().FTotal, 1);
    EXPECT_EQ(trainer.state().FCorrect, 1);
    // An unchanged seed means that Reset blanks the word display without drawing a new word.
    EXPECT_EQ(trainer.random().RandSeed, seed);
    EXPECT_EQ(window.focusCount, focus);
    EXPECT_EQ(activeKeys(), (std::vector<std::string>{"d", "f", "j", "k"}));

    // Nothing typed since: the empty word display matches, and the count goes on.
    type(" ");
    EXPECT_EQ(trainer.state().FTotal, 2);
    EXPECT_EQ(trainer.state().FCorrect, 2);
}

TEST_F(DrillWordTest, WordsAreOneToThreeActiveKeysThenTheSlowKeys) {
    // Six steps of two keys on top of "f" and "j" give 14 keys, all of one character. The checks
    // below rely on that: the first character stands for the whole key, and the length of the
    // drawn part is the number of keys drawn.
    for (int i = 0; i < 6; ++i) trainer.IncreaseLetters();
    const auto keys = activeKeys();
    const std::set<char> active = [&keys] {
        std::set<char> set;
        for (const auto& key : keys) set.insert(key.front());
        return set;
    }();
    std::set<std::size_t> lengths;
    trainer.btnStartClick();
    const std::string slowKeys = trainer.state().WeakLetter1 + trainer.state().WeakLetter2;
    ASSERT_EQ(slowKeys, ";a");  // the first two keys in key order
    for (int i = 0; i < 200; ++i) {
        trainer.CreateNewWord();
        const std::string word = shown(TextControl::edtWord);
        ASSERT_TRUE(word.ends_with(slowKeys)) << word;
        // Cuts off the two slow keys, one character each.
        const std::string drawn = word.substr(0, word.size() - 2);
        lengths.insert(drawn.size());
        for (const char c : drawn) ASSERT_TRUE(active.contains(c)) << word;
    }
    // Equality also demands that each length turned up at least once in the 200 words.
    EXPECT_EQ(lengths, (std::set<std::size_t>{1, 2, 3}));
}

}  // namespace
}  // namespace tapwise::testing
