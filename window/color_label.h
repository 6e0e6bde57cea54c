// SPDX-License-Identifier: MIT
// A text label that fills its whole rectangle with its own colour, as the key labels of the
// on-screen keyboard do. A key label is also a switch: it is on while it shows the active blue,
// and a click (by the mouse or by a screen reader's action) asks for it to be switched.
#pragma once

#include <QLabel>
#include <cstdint>

#include "key_labels.h"

namespace tapwise {

// What a label is for: a caption over another control, or a key that can be switched.
enum class LabelUse : std::uint8_t { Caption, Key };

class ColorLabel final : public QLabel {
    Q_OBJECT

  public:
    // A label of `use`, which never changes: a screen reader is given a switch for a key and a
    // plain text for a caption, decided when the label is first asked about.
    explicit ColorLabel(QWidget* parent, LabelUse use = LabelUse::Caption);

    [[nodiscard]] Color color() const noexcept { return color_; }
    // Repaints the label's background in `color` (a fixed or a scheme colour). For a key whose
    // being on changes, a listening screen reader is told; nothing is built when none listens.
    void setColor(Color color);

    [[nodiscard]] bool isKey() const noexcept { return use_ == LabelUse::Key; }
    // Whether this is a key that is on: one that shows the active blue.
    [[nodiscard]] bool isOn() const noexcept { return isKey() && color_ == clBlue; }

    // Emits clicked(): the one road by which a click on the label reaches its handler.
    void click();

  signals:
    // The label was clicked, by the mouse or through its accessible action.
    void clicked(tapwise::ColorLabel* label);

  protected:
    void changeEvent(QEvent* event) override;
    // A key is clicked by a press and a release of the left button, both inside it; the second
    // press of a double click starts no click of its own, so a double click switches a key once.
    // A caption leaves the mouse to QLabel.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    // Fills the label with its colour and writes its caption in a colour readable on it.
    void applyColors();

    LabelUse use_;
    Color color_ = 0;
    // Whether the left button went down on this key and has not come up yet.
    bool pressed_ = false;
};

}  // namespace tapwise
