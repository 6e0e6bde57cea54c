// SPDX-License-Identifier: MIT
// Whole exercises as a user types them.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "trainer_fixture.h"

namespace tapwise::testing {
namespace {

using Keys = std::vector<std::string>;

// Runs exercises from Start through typed words to the figures, the active keys and the label
// colours. One test types a single word at two paces on either side of the speed that brings in
// new keys; the other keeps typing whatever word is shown until the keyboard is complete.
struct Pace {
    const char* name;
    std::int64_t msPerKey;
    const char* speed;
    const char* nextWord;
    Keys activeAfter;
};

void PrintTo(const Pace& row, std::ostream* out) { *out << row.name; }

class FirstWord : public TrainerTest, public ::testing::WithParamInterface<Pace> {};

TEST_P(FirstWord, PaceDecidesWhetherDAndKArrive) {
    tick.now = 10'000'000;
    trainer.btnStartClick();
    ASSERT_EQ(shown(TextControl::edtWord), "ffj");
    // The space counts as a keystroke too: 4 * 200 ms is one word in 0.8 s, or 75 words per
    // minute, and 4 * 1,000 ms gives 15. Keys arrive only above 18.
    type("ffj ", GetParam().msPerKey);

    EXPECT_EQ(trainer.state().FTotal, 1);
    EXPECT_EQ(trainer.state().FCorrect, 1);
    EXPECT_EQ(shown(TextControl::edtAcc), "100");
    EXPECT_EQ(shown(TextControl::edtSpd), GetParam().speed);
    EXPECT_EQ(activeKeys(), GetParam().activeAfter);
    EXPECT_EQ(shown(TextControl::edtWord), GetParam().nextWord);
    EXPECT_EQ(trainer.state().FRecWord, "");
    expectColoursMatchKeys();
}

INSTANTIATE_TEST_SUITE_P(Typists, FirstWord,
                         ::testing::Values(Pace{"Fast", 200, "75", "dfjfj", {"d", "f", "j", "k"}},
                                           Pace{"Slow", 1'000, "15", "ffjfj", {"f", "j"}}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(TrainerTest, SteadyTypistWorksThroughTheWholeKeyboard) {
    trainer.btnStartClick();
    for (int word = 0; word < 40; ++word) {
        // The word must be typed before the space, which replaces it on the display. At most five
        // keys and a space take 900 ms, so the speed stays above 66 and each word end can add a
        // pair; 14 pairs complete the 30 keys well within 40 words.
        type(shown(TextControl::edtWord), 150);
        type(" ", 150);
    }
    EXPECT_EQ(trainer.state().FTotal, 40);
    EXPECT_EQ(trainer.state().FCorrect, 40);
    EXPECT_EQ(shown(TextControl::edtAcc), "100");
    EXPECT_EQ(activeKeys().size(), 30u);
    expectColoursMatchKeys();
}

}  // namespace
}  // namespace tapwise::testing
