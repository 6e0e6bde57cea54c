// SPDX-License-Identifier: MIT
// A plain figure: a 1-pixel black outline filled with a brush colour. It takes no focus, and a
// click on it does nothing.
#pragma once

#include <QRect>
#include <QSize>
#include <QWidget>
#include <cstdint>

#include "key_labels.h"

namespace tapwise {

enum class ShapeKind : std::uint8_t {
    stRectangle,    // the whole rectangle
    stRoundSquare,  // the largest centred square, with rounded corners
    stRoundRect,    // the whole rectangle, with rounded corners
};

// Where a figure is drawn within a control of `size`: its outer rectangle (outline included) and
// the width and height of the ellipses that round its corners (0 for square corners), a quarter
// of the figure's smaller side, rounded down.
struct Figure {
    QRect rect;
    int cornerEllipse = 0;
};
[[nodiscard]] Figure figureOf(ShapeKind kind, QSize size);

class Shape final : public QWidget {
    Q_OBJECT

  public:
    Shape(ShapeKind kind, Color brush, QWidget* parent);

    [[nodiscard]] ShapeKind kind() const noexcept { return kind_; }
    [[nodiscard]] Color brushColor() const noexcept { return brush_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    ShapeKind kind_;
    Color brush_;
};

}  // namespace tapwise
