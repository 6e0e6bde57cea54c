// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "errors.h"
#include "key_set.h"

namespace tapwise {
namespace {

// Tests the ordering of key strings and the sorted set built on it. The comparison ignores case
// and puts punctuation first, then digits, then letters; the set uses equality under that order to
// refuse duplicates and find entries. Positions therefore change as keys come and go, and a
// position outside the set raises an error that names it. The helper here reduces a comparison
// result to -1, 0 or 1, so that the tests depend on its sign and not its size.
int sign(int value) { return (value > 0) - (value < 0); }

struct Ordering {
    const char* name;
    const char* a;
    const char* b;
    int expected;  // -1: a first, 0: equal, 1: b first
};

void PrintTo(const Ordering& row, std::ostream* out) { *out << row.name; }

class KeyComparison : public ::testing::TestWithParam<Ordering> {};

TEST_P(KeyComparison, OrdersKeyStrings) {
    const Ordering& row = GetParam();
    EXPECT_EQ(sign(compareKeys(row.a, row.b)), row.expected);
    // Swapping the arguments must flip the sign; an order that disagreed with itself would make
    // sorted positions depend on the order of insertion.
    EXPECT_EQ(sign(compareKeys(row.b, row.a)), -row.expected);
}

// Plain byte order would not pass: ";" is 59 in ASCII and "0" is 48, yet ";" must come first.
INSTANTIATE_TEST_SUITE_P(
    Rules, KeyComparison,
    ::testing::Values(Ordering{"UpperEqualsLower", "F", "f", 0},
                      Ordering{"LettersAlphabetical", "a", "z", -1},
                      Ordering{"CaseDoesNotBreakAlphabet", "B", "a", 1},
                      Ordering{"SemicolonBeforeLetters", ";", "a", -1},
                      Ordering{"CommaBeforeLetters", ",", "a", -1},
                      Ordering{"SlashBeforeLetters", "/", "z", -1},
                      Ordering{"FullStopBeforeLetters", ".", "f", -1},
                      Ordering{"PunctuationFixedOrderCommaStop", ",", ".", -1},
                      Ordering{"PunctuationFixedOrderStopSlash", ".", "/", -1},
                      Ordering{"PunctuationFixedOrderSlashSemicolon", "/", ";", -1},
                      Ordering{"PrefixFirst", "s", "space bar", -1},
                      Ordering{"SpaceBarBeforeT", "space bar", "t", -1},
                      Ordering{"SpaceBarIgnoresCase", "Space Bar", "space bar", 0},
                      Ordering{"DigitsBeforeLetters", "9", "a", -1},
                      Ordering{"PunctuationBeforeDigits", ";", "0", -1}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(KeySet, KeepsEntriesSortedAndUnique) {
    KeySet keys;
    // Added out of order on purpose. "F" and "J" equal entries already present, so nine additions
    // leave seven entries.
    for (const char* key : {"j", "f", "space bar", "a", ";", "t", "s", "F", "J"}) keys.add(key);
    std::vector<std::string> entries;
    entries.reserve(static_cast<std::size_t>(keys.count()));
    for (std::int32_t i = 0; i < keys.count(); ++i) entries.push_back(keys.at(i));
    EXPECT_EQ(entries, (std::vector<std::string>{";", "a", "f", "j", "s", "space bar", "t"}));
}

TEST(KeySet, AddingAnEqualKeyKeepsTheFirstAndReturnsItsPosition) {
    KeySet keys;
    keys.add("f");
    keys.add("j");
    EXPECT_EQ(keys.add("F"), 0);
    EXPECT_EQ(keys.count(), 2);
    // The spelling added first stays, so the set still holds the lower-case "f".
    EXPECT_EQ(keys.at(0), "f");
}

TEST(KeySet, LooksUpIgnoringCase) {
    KeySet keys;
    keys.add("f");
    keys.add("space bar");
    EXPECT_EQ(keys.indexOf("F"), 0);
    EXPECT_EQ(keys.indexOf("SPACE BAR"), 1);
    EXPECT_EQ(keys.indexOf("j"), -1);
    // A prefix of an entry is not a match; the whole key has to be equal.
    EXPECT_EQ(keys.indexOf("space"), -1);
}

TEST(KeySet, RemoveMovesLaterEntriesForward) {
    KeySet keys;
    for (const char* key : {"d", "f", "j", "k"}) keys.add(key);
    // Position 1 is "f"; "j" moves from 2 to 1, so positions read before a removal may no longer
    // hold after it.
    keys.remove(1);
    EXPECT_EQ(keys.count(), 3);
    EXPECT_EQ(keys.at(1), "j");
    EXPECT_EQ(keys.indexOf("f"), -1);
}

class KeySetOutOfRange : public ::testing::TestWithParam<std::int32_t> {};

TEST_P(KeySetOutOfRange, ReadingOrRemovingRaisesListIndexError) {
    KeySet keys;
    keys.add("f");
    keys.add("j");
    // The message carries the requested position, not the size of the set.
    const std::string expected = "List index out of bounds (" + std::to_string(GetParam()) + ")";
    try {
        (void)keys.at(GetParam());
        ADD_FAILURE() << "at() did not raise";
    } catch (const EStringListError& error) {
        EXPECT_EQ(error.what(), expected);
    }
    EXPECT_THROW(keys.remove(GetParam()), EStringListError);
    // The failed removal must leave both entries in place.
    EXPECT_EQ(keys.count(), 2);
}

// With two entries the valid positions are 0 and 1, so 2 is the first one past the end.
INSTANTIATE_TEST_SUITE_P(Positions, KeySetOutOfRange, ::testing::Values(-1, 2, 31));

}  // namespace
}  // namespace tapwise
