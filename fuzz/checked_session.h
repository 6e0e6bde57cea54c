// SPDX-License-Identifier: MIT
// A trainer on a fake window and clock that takes fuzz events one at a time and checks after
// each that the trainer did what the event calls for and that its state still holds together.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "fake_window.h"
#include "fuzz_event.h"
#include "invariants.h"
#include "trainer.h"
#include "trainer_snapshot.h"

namespace tapwise::fuzz {

class CheckedSession {
  public:
    // Creates the window: runs FormCreate.
    CheckedSession();

    // Applies one event and checks the outcome; returns the first broken rule, or nothing.
    [[nodiscard]] Problem apply(const FuzzEvent& event);

    // Destroys the window: runs FormDestroy and checks that it let go of the key set and of the
    // recorded keystrokes.
    [[nodiscard]] Problem close();

  private:
    // An error a handler raised: its type and message.
    struct Raised {
        std::string type;
        std::string message;
    };

    Problem on(const ClickLabel& event);
    Problem on(const ClickStart& event);
    Problem on(const ClickReset& event);
    Problem on(const TypeText& event);
    Problem on(const TypeDrillWord& event);
    Problem on(const AdvanceTick& event);
    Problem on(const SwitchSeparator& event);

    Problem keystroke(std::string_view text, bool wellFormed);
    Problem checkKeystroke(std::string_view text, bool wellFormed);
    Problem checkWordEnd(const TrainerSnapshot& before, const TrainerSnapshot& after) const;
    // Compares the state after an event with the one expected, then checks the rules that hold
    // after every event.
    Problem finish(const TrainerSnapshot& expected, const TrainerSnapshot& before,
                   const TrainerSnapshot& after);
    // Runs a handler; returns what it raised, or nothing.
    static std::optional<Raised> run(const std::function<void()>& handler);
    static std::string describeRaised(const Raised& raised);

    [[nodiscard]] TrainerSnapshot snapshot() const { return takeSnapshot(trainer_, window_); }

    testing::FakeWindow window_;
    testing::FakeTick tick_;
    Trainer trainer_{window_, tick_};
    // The separator each figure display (speed, accuracy) was last written with.
    std::array<std::string, 2> figureSeparators_{".", "."};
};

}  // namespace tapwise::fuzz
