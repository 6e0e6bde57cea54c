// SPDX-License-Identifier: MIT
// Plain-value stand-ins for the window and the clock, so tests can drive the trainer.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "key_labels.h"
#include "tick_source.h"
#include "trainer_window.h"

namespace tapwise::testing {

// A window of plain values: four texts, 31 labels with their captions and colours, and a count
// of how often the typing area was given the focus. Every label starts white, as in the window.
// A test can make a display show something other than what was written to it, and can log the
// labels as they turn blue.
class FakeWindow final : public TrainerWindow {
  public:
    FakeWindow();

    [[nodiscard]] std::string text(TextControl control) const override;
    void setText(TextControl control, std::string_view text) override;
    [[nodiscard]] std::string caption(KeyLabel label) const override;
    [[nodiscard]] Color color(KeyLabel label) const override;
    void setColor(KeyLabel label, Color color) override;
    void focusTypingArea() override { ++focusCount; }

    // The labels that are blue, by caption, in label order ("A" to "Z", ",", ".", "/", ";",
    // "Space Bar").
    [[nodiscard]] std::vector<std::string> blueCaptions() const;

    // From now on `control` shows `shown` whatever is written to it, and reading it gives `shown`:
    // a display that writes its text its own way.
    void showInstead(TextControl control, std::string shown);

    int focusCount = 0;
    // While true, each label that turns from another colour to blue is appended to `turnedBlue`
    // by caption, in the order in which they turn.
    bool logTurningBlue = false;
    std::vector<std::string> turnedBlue;

  private:
    std::map<TextControl, std::string> texts_;
    std::map<TextControl, std::string> shownInstead_;
    std::array<Color, kKeyLabelCount> colors_{};
};

// A millisecond clock that stands still until a test moves it.
class FakeTick final : public TickSource {
  public:
    [[nodiscard]] std::int64_t milliseconds() const override { return now; }
    void advance(std::int64_t ms) { now += ms; }

    std::int64_t now = 0;
};

}  // namespace tapwise::testing
