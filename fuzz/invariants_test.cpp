// SPDX-License-Identifier: MIT
// The fuzz target's rules hold on well-formed state and name what is wrong on broken state, so
// a fuzz run that reports nothing means something.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "invariants.h"
#include "shown_number.h"

namespace tapwise::fuzz {
namespace {

using Keys = std::vector<std::string>;

// Builds the colours the rule expects. It goes from label to key string with keyStringOf, while
// the rule goes from key to label with labelOfKey, so these tests also need the two mappings to
// agree.
std::array<Color, kKeyLabelCount> coloursFor(const Keys& keys) {
    std::array<Color, kKeyLabelCount> colours{};
    for (std::size_t i = 0; i < kKeyLabelCount; ++i) {
        const std::string key = keyStringOf(static_cast<KeyLabel>(i));
        colours[i] = std::find(keys.begin(), keys.end(), key) != keys.end() ? clBlue : clWhite;
    }
    return colours;
}

TEST(KeySetRule, AcceptsSortedKeysOfTheLabels) {
    EXPECT_FALSE(checkKeySet({}));
    // Punctuation sorts before the letters, and "space bar" falls between "s" and "t".
    EXPECT_FALSE(checkKeySet({",", ";", "a", "f", "j", "s", "space bar", "t"}));
}

TEST(KeySetRule, RefusesDisorderRepeatsAndStrangers) {
    EXPECT_TRUE(checkKeySet({"j", "f"}));
    EXPECT_TRUE(checkKeySet({"f", "f"}));
    // Refused because "F" is no key string at all, however the two compare in order.
    EXPECT_TRUE(checkKeySet({"f", "F"}));
    EXPECT_TRUE(checkKeySet({"1"}));
    // Only the full "space bar" names that key; any other text longer than one character has no
    // label.
    EXPECT_TRUE(checkKeySet({"space"}));
}

TEST(LabelColourRule, HoldsWhenBlueMatchesTheKeySet) {
    const Keys keys = {"f", "j", "space bar"};
    EXPECT_FALSE(checkLabelColours(coloursFor(keys), keys));
}

TEST(LabelColourRule, NamesABlueLabelWithoutItsKey) {
    auto colours = coloursFor({"f", "j"});
    colours[indexOf(KeyLabel::lblQ)] = clBlue;
    const Problem problem = checkLabelColours(colours, {"f", "j"});
    ASSERT_TRUE(problem);
    // The whole sentence is compared because it is what a failed replay passes on to its caller.
    EXPECT_EQ(*problem, "label Q is blue while its key is not active");
}

TEST(LabelColourRule, NamesAnActiveKeyWithoutBlue) {
    // The opposite mismatch: "j" is in the key set, but its label was left white.
    EXPECT_TRUE(checkLabelColours(coloursFor({"f"}), {"f", "j"}));
}

TEST(DrillWordRule, AcceptsOneToThreeKeysAndTheSlowKeys) {
    const Keys keys = {"f", "j", "space bar"};
    EXPECT_FALSE(checkDrillWord("ffj", keys, "f", "j"));
    // Without the slow keys "fj" this leaves "jfj", three keys, which is the most allowed.
    EXPECT_FALSE(checkDrillWord("jfjfj", keys, "f", "j"));
    // "space bar" counts as one key despite its nine characters, and the slow key "x" need not be
    // in the key set.
    EXPECT_FALSE(checkDrillWord("space barfx", keys, "f", "x"));
    // The first slow key is one character of two bytes and the second is empty, so "f" remains as
    // the single random key.
    EXPECT_FALSE(checkDrillWord("f\xC3\xA9", keys, "\xC3\xA9", ""));
    EXPECT_FALSE(checkDrillWord("j", keys, "", ""));
}

TEST(DrillWordRule, RefusesWrongCountsStrangersAndMissingSlowKeys) {
    const Keys keys = {"f", "j"};
    EXPECT_TRUE(checkDrillWord("fj", keys, "f", "j"));      // no random key
    EXPECT_TRUE(checkDrillWord("fffffj", keys, "f", "j"));  // four random keys
    EXPECT_TRUE(checkDrillWord("dfj", keys, "f", "j"));     // "d" is not active
    EXPECT_TRUE(checkDrillWord("ffjx", keys, "f", "j"));    // does not end in the slow keys
    // With no slow keys the empty word does end correctly, but it holds no key where at least one
    // is needed.
    EXPECT_TRUE(checkDrillWord("", keys, "", ""));
}

TEST(CounterRule, NoMoreCorrectWordsThanWords) {
    EXPECT_FALSE(checkCounters(0, 0));
    EXPECT_FALSE(checkCounters(3, 3));
    EXPECT_TRUE(checkCounters(4, 3));
    // Here -1 is not more than the total, so only the test against zero catches it.
    EXPECT_TRUE(checkCounters(-1, 0));
}

TEST(SlowKeyRule, TwoEqualSlowKeysAreWrongUnlessUnset) {
    EXPECT_FALSE(checkSlowKeys("", ""));
    EXPECT_FALSE(checkSlowKeys("f", "j"));
    // One slow key set and the other empty still counts as two different keys.
    EXPECT_FALSE(checkSlowKeys("f", ""));
    EXPECT_TRUE(checkSlowKeys("f", "f"));
}

TEST(FigureRule, AcceptsNumberTextInRange) {
    EXPECT_FALSE(checkFigure("edtAcc", "", ".", 0, 10'000));
    EXPECT_FALSE(checkFigure("edtAcc", "66.66", ".", 0, 10'000));
    // Exactly the upper limit, 10000 hundredths.
    EXPECT_FALSE(checkFigure("edtAcc", "100", ".", 0, 10'000));
    EXPECT_FALSE(checkFigure("edtAcc", "12,5", ",", 0, 10'000));
    // The literal is split because a hex escape takes in every hex digit that follows, so "01"
    // would become part of \xAB.
    EXPECT_FALSE(checkFigure("edtSpd",
                             "18\xD9\xAB"
                             "01",
                             "\xD9\xAB", 0, 1'000'000));
}

TEST(FigureRule, RefusesMalformedTextAndValuesOutOfRange) {
    // 10001 hundredths, one above the limit; the next line is one below the lower limit.
    EXPECT_TRUE(checkFigure("edtAcc", "100.01", ".", 0, 10'000));
    EXPECT_TRUE(checkFigure("edtSpd", "-0.01", ".", 0, 1'000'000));
    EXPECT_TRUE(checkFigure("edtAcc", "66,66", ".", 0, 10'000));
    EXPECT_TRUE(checkFigure("edtAcc", "abc", ".", 0, 10'000));
}

TEST(ShownNumber, ReadsCanonicalNumberText) {
    EXPECT_EQ(testing::readShownHundredths("0", "."), 0);
    EXPECT_EQ(testing::readShownHundredths("12.5", "."), 1250);
    EXPECT_EQ(testing::readShownHundredths("0.05", "."), 5);
    EXPECT_EQ(testing::readShownHundredths("-0.01", "."), -1);
    EXPECT_EQ(testing::readShownHundredths("21420000", "."), 2'142'000'000);
    EXPECT_EQ(testing::readShownHundredths("66\xD9\xAB"
                                           "66",
                                           "\xD9\xAB"),
              6666);
}

TEST(ShownNumber, RefusesEverythingElse) {
    // "01" and "1.50" have an obvious value but carry a needless zero, so the reader is held to
    // the spelling as well as the value.
    for (const char* text : {"", "-", "-0", "01", "1.", ".5", "1.50", "1.234", "+1", " 1", "1 ",
                             "1e3", "1,5", "0x10", "1234567890123456"}) {
        EXPECT_EQ(testing::readShownHundredths(text, "."), std::nullopt) << text;
    }
}

}  // namespace
}  // namespace tapwise::fuzz
