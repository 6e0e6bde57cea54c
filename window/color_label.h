// SPDX-License-Identifier: MIT
// A text label that fills its whole rectangle with its own colour, as the key labels of the
// on-screen keyboard do.
#pragma once

#include <QLabel>

#include "key_labels.h"

namespace tapwise {

class ColorLabel final : public QLabel {
    Q_OBJECT

  public:
    explicit ColorLabel(QWidget* parent);

    [[nodiscard]] Color color() const noexcept { return color_; }
    // Repaints the label's background in `color` (a fixed or a scheme colour).
    void setColor(Color color);

  protected:
    void changeEvent(QEvent* event) override;

  private:
    // Fills the label with its colour and writes its caption in a colour readable on it.
    void applyColors();

    Color color_ = 0;
};

}  // namespace tapwise
