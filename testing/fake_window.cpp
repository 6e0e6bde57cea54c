// SPDX-License-Identifier: MIT
#include "fake_window.h"

namespace tapwise::testing {

FakeWindow::FakeWindow() { colors_.fill(clWhite); }

std::string FakeWindow::text(TextControl control) const {
    const auto found = texts_.find(control);
    return found == texts_.end() ? std::string() : found->second;
}

void FakeWindow::setText(TextControl control, std::string_view text) {
    texts_[control] = std::string(text);
}

std::string FakeWindow::caption(KeyLabel label) const { return std::string(captionOf(label)); }

Color FakeWindow::color(KeyLabel label) const { return colors_[indexOf(label)]; }

void FakeWindow::setColor(KeyLabel label, Color color) { colors_[indexOf(label)] = color; }

std::vector<std::string> FakeWindow::blueCaptions() const {
    std::vector<std::string> captions;
    for (std::size_t i = 0; i < kKeyLabelCount; ++i) {
        if (colors_[i] == clBlue) captions.emplace_back(captionOf(static_cast<KeyLabel>(i)));
    }
    return captions;
}

}  // namespace tapwise::testing
