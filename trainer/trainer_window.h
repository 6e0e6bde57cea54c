// SPDX-License-Identifier: MIT
// What the window offers the training logic, and all that the logic uses of it.
#pragma once

#include <string>
#include <string_view>

#include "key_labels.h"

namespace tapwise {

// The four text controls the logic reads or writes, by object name.
enum class TextControl {
    edtWord,  // the drill word
    edtSpd,   // the speed figure
    edtAcc,   // the accuracy figure
    edtText,  // the typing area
};

// The window as the trainer sees it. Texts are UTF-8. Reading a text returns exactly what was
// last written to it by the trainer (or what the user typed, for the typing area).
class TrainerWindow {
  public:
    virtual ~TrainerWindow() = default;

    [[nodiscard]] virtual std::string text(TextControl control) const = 0;
    virtual void setText(TextControl control, std::string_view text) = 0;

    [[nodiscard]] virtual std::string caption(KeyLabel label) const = 0;
    [[nodiscard]] virtual Color color(KeyLabel label) const = 0;
    virtual void setColor(KeyLabel label, Color color) = 0;

    // Gives the keyboard focus to the typing area.
    virtual void focusTypingArea() = 0;
};

}  // namespace tapwise
