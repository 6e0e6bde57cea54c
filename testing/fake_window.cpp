// SPDX-License-Identifier: MIT
#include "fake_window.h"

#include <utility>

namespace tapwise::testing {

namespace {

// Typed here rather than taken from the trainer, so that tests see the trainer's colours
// against the window's own.
constexpr Color kWhite = 0xFFFFFF;
// The blue component sits in the high byte, so 0xFF0000 is blue here, not the red it would be in
// RGB order.
constexpr Color kBlue = 0xFF0000;

}  // namespace

FakeWindow::FakeWindow() { colors_.fill(kWhite); }

std::string FakeWindow::text(TextControl control) const {
    if (const auto instead = shownInstead_.find(control); instead != shownInstead_.end()) {
        return instead->second;
    }
    // Uses find because `[]` would insert and cannot be called on a const map. A control never
    // written reads as empty.
    const auto found = texts_.find(control);
    return found == texts_.end() ? std::string() : found->second;
}

void FakeWindow::setText(TextControl control, std::string_view text) {
    texts_[control] = std::string(text);
}

std::string FakeWindow::caption(KeyLabel label) const { return std::string(captionOf(label)); }

Color FakeWindow::color(KeyLabel label) const { return colors_[indexOf(label)]; }

void FakeWindow::setColor(KeyLabel label, Color color) {
    Color& current = colors_[indexOf(label)];
    // Must run before the assignment below, as it needs the old colour. Blue set on blue logs
    // nothing; blue, white, blue again logs twice.
    if (logTurningBlue && color == kBlue && current != kBlue) {
        turnedBlue.emplace_back(captionOf(label));
    }
    current = color;
}

void FakeWindow::showInstead(TextControl control, std::string shown) {
    shownInstead_[control] = std::move(shown);
}

std::vector<std::string> FakeWindow::blueCaptions() const {
    std::vector<std::string> captions;
    for (std::size_t i = 0; i < kKeyLabelCount; ++i) {
        if (colors_[i] == kBlue) captions.emplace_back(captionOf(static_cast<KeyLabel>(i)));
    }
    return captions;
}

}  // namespace tapwise::testing
