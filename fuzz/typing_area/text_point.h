// SPDX-License-Identifier: MIT
// Points of the text mapped through an edit's own view: each edit is clicked at the same place
// of its text, wherever it has scrolled to.
#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>

#include "edit_action.h"

class QPlainTextEdit;

namespace tapwise::fuzz {

// The typed position `point` stands for in `text` with the cursor at `cursor`, never inside a
// surrogate pair.
[[nodiscard]] int positionOf(TextPoint point, const QString& text, int cursor);

// Where in the viewport `point` falls, given the cursor's rectangle at its position there: to
// the right of it by the point's offset, within the line's height, kept inside `viewport`.
[[nodiscard]] QPoint pixelOf(TextPoint point, QRect cursorLine, QSize viewport);

// Scrolls `edit` by its scroll bar until `cursorLine()`, the rectangle of a line in viewport
// coordinates, lies wholly in view, as a user scrolls to a line before clicking it (as far as
// the scroll bar goes; a line taller than the view is shown from its top).
void scrollToShow(QPlainTextEdit& edit, const std::function<QRect()>& cursorLine);

}  // namespace tapwise::fuzz
