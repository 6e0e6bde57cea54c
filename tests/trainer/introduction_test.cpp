// SPDX-License-Identifier: MIT
// The key set: creation, clicks on the labels and introduction steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "trainer_fixture.h"

namespace tapwise::testing {
namespace {

using Keys = std::vector<std::string>;

KeyLabel labelOf(std::string_view caption) {
    if (caption == "Space") return KeyLabel::Label1;
    return *keyLabelOfCaption(caption.front());
}

using KeySetTest = TrainerTest;

TEST_F(KeySetTest, CreationActivatesFAndJAndNothingElse) {
    EXPECT_EQ(activeKeys(), (Keys{"f", "j"}));
    EXPECT_EQ(window.blueCaptions(), (Keys{"F", "J"}));
    const TrainerState& state = trainer.state();
    EXPECT_EQ(state.FRecWord, "");
    EXPECT_EQ(state.FTotal, 0);
    EXPECT_EQ(state.FCorrect, 0);
    EXPECT_EQ(state.FStartTick, 0);
    EXPECT_EQ(state.FEndTick, 0);
    EXPECT_EQ(state.FLastTick, 0);
    EXPECT_EQ(state.WeakLetter1, "");
    EXPECT_EQ(state.WeakDur1, 0);
    EXPECT_EQ(state.WeakLetter2, "");
    EXPECT_EQ(state.WeakDur2, 0);
}

// One introduction step from the created state on: how many steps, and the labels that turn blue
// in the last of them, in the order in which they turn (step 0 is the creation itself).
struct Step {
    int step;
    Keys turnBlue;
};

void PrintTo(const Step& row, std::ostream* out) { *out << "step " << row.step; }

class IntroductionSteps : public TrainerTest, public ::testing::WithParamInterface<Step> {};

TEST_P(IntroductionSteps, TurnTheNextPairBlueInOrder) {
    for (int i = 0; i < GetParam().step; ++i) {
        window.turnedBlue.clear();
        trainer.IncreaseLetters();
    }
    EXPECT_EQ(window.turnedBlue, GetParam().turnBlue);
    // The labels of every earlier step are still blue, and no other label is.
    EXPECT_EQ(window.blueCaptions().size(),
              static_cast<std::size_t>(std::min(2 * GetParam().step + 2, 30)));
    expectColoursMatchKeys();
}

INSTANTIATE_TEST_SUITE_P(FromCreation, IntroductionSteps,
                         ::testing::Values(Step{0, {"F", "J"}}, Step{1, {"D", "K"}},
                                           Step{2, {"S", "L"}}, Step{3, {"A", ";"}},
                                           Step{4, {"G", "H"}}, Step{5, {"T", "Y"}},
                                           Step{6, {"R", "U"}}, Step{7, {"B", "N"}},
                                           Step{8, {"V", "M"}}, Step{9, {"E", "I"}},
                                           Step{10, {"C", ","}}, Step{11, {"W", "O"}},
                                           Step{12, {"X", "."}}, Step{13, {"Q", "P"}},
                                           Step{14, {"Z", "/"}}, Step{15, {}}),
                         [](const auto& row) { return "Step" + std::to_string(row.param.step); });

TEST_F(KeySetTest, StepsKeepKeysInKeyOrderWithPunctuationFirst) {
    trainer.IncreaseLetters();
    EXPECT_EQ(activeKeys(), (Keys{"d", "f", "j", "k"}));
    trainer.IncreaseLetters();
    trainer.IncreaseLetters();
    EXPECT_EQ(activeKeys(), (Keys{";", "a", "d", "f", "j", "k", "l", "s"}));
}

// A user's session: labels clicked ("F", "Space"...) and introduction steps ("+"), then the
// active keys expected after each action.
struct Session {
    const char* name;
    std::vector<std::pair<std::string, Keys>> actions;
};

void PrintTo(const Session& row, std::ostream* out) { *out << row.name; }

class ClicksAndSteps : public TrainerTest, public ::testing::WithParamInterface<Session> {};

TEST_P(ClicksAndSteps, KeepLabelsAndKeysInStep) {
    int action = 0;
    for (const auto& [what, expected] : GetParam().actions) {
        if (what == "+") {
            trainer.IncreaseLetters();
        } else {
            trainer.KeyClick(labelOf(what));
        }
        EXPECT_EQ(activeKeys(), expected) << "after action " << action << " (" << what << ")";
        expectColoursMatchKeys();
        ++action;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Users, ClicksAndSteps,
    ::testing::Values(
        Session{"SwitchedOffFReturnsAloneBeforeTheNextPair",
                {{"F", {"j"}}, {"+", {"f", "j"}}, {"+", {"d", "f", "j", "k"}}}},
        Session{"SwitchedOffJReturnsAlone",
                {{"J", {"f"}}, {"+", {"f", "j"}}, {"+", {"d", "f", "j", "k"}}}},
        Session{"KeyAheadOfOrderIsPassedOver",
                {{"K", {"f", "j", "k"}},
                 {"+", {"d", "f", "j", "k"}},
                 {"+", {"d", "f", "j", "k", "l", "s"}}}},
        Session{"SpaceBarTogglesAndStepsIgnoreIt",
                {{"+", {"d", "f", "j", "k"}},
                 {"+", {"d", "f", "j", "k", "l", "s"}},
                 {"Space", {"d", "f", "j", "k", "l", "s", "space bar"}},
                 {"+", {";", "a", "d", "f", "j", "k", "l", "s", "space bar"}},
                 {"Space", {";", "a", "d", "f", "j", "k", "l", "s"}}}},
        Session{"TwoClicksRestore", {{"G", {"f", "g", "j"}}, {"G", {"f", "j"}}}},
        Session{"EmptySetRestartsWithFAndJ",
                {{"F", {"j"}}, {"J", {}}, {"+", {"f", "j"}}, {"+", {"d", "f", "j", "k"}}}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(KeySetTest, PartnerSwitchedOnEarlyLeavesItsPairToOneKey) {
    trainer.KeyClick(KeyLabel::lblQ);
    for (int i = 0; i < 12; ++i) trainer.IncreaseLetters();
    EXPECT_EQ(trainer.state().FKeyList->count(), 27);  // entries 0 to 25, and "q"
    EXPECT_EQ(trainer.state().FKeyList->indexOf("p"), -1);

    trainer.IncreaseLetters();  // "P" is the earliest absent entry and closes its pair
    EXPECT_EQ(trainer.state().FKeyList->count(), 28);
    EXPECT_GE(trainer.state().FKeyList->indexOf("p"), 0);
    EXPECT_EQ(trainer.state().FKeyList->indexOf("z"), -1);

    trainer.IncreaseLetters();
    EXPECT_EQ(trainer.state().FKeyList->count(), 30);
    expectColoursMatchKeys();
}

TEST_F(KeySetTest, ClickDecidesByColourNotByKeySet) {
    // A label that is neither blue nor white (the window never paints one so, but the rule
    // is "anything but blue switches on") turns blue and adds its key once.
    window.setColor(KeyLabel::lblG, 0x123456);
    trainer.KeyClick(KeyLabel::lblG);
    EXPECT_EQ(window.color(KeyLabel::lblG), clBlue);
    EXPECT_EQ(activeKeys(), (Keys{"f", "g", "j"}));
}

TEST(KeyLabels, OnlyKeyCaptionsHaveLabels) {
    for (const char caption : LetterSet) {
        const auto label = keyLabelOfCaption(caption);
        ASSERT_TRUE(label.has_value()) << caption;
        EXPECT_EQ(captionOf(*label), std::string(1, caption));
    }
    for (const char other : {'f', 'a', '1', ' ', '-', ':', '\0', '\x7f'}) {
        EXPECT_FALSE(keyLabelOfCaption(other).has_value()) << int{other};
    }
}

TEST_F(KeySetTest, DestroyFreesKeySetAndRecordedKeystrokes) {
    type("fj");
    trainer.FormDestroy();
    EXPECT_EQ(trainer.state().FKeyList, nullptr);
    EXPECT_EQ(trainer.state().FRecWord, "");
    // Nothing that might still arrive afterwards touches the freed key set.
    trainer.KeyClick(KeyLabel::lblA);
    trainer.btnStartClick();
    type("a ");
    EXPECT_EQ(window.color(KeyLabel::lblA), clWhite);
}

}  // namespace
}  // namespace tapwise::testing
