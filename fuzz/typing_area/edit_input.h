// SPDX-License-Identifier: MIT
// Does one user action to one text edit, through the events a user's keys, mouse, input method
// and drops send it.
#pragma once

#include <QPoint>
#include <functional>

#include "edit_action.h"

class QPlainTextEdit;

namespace tapwise::fuzz {

// Which of an action's points of the text.
enum class ActionPoint { At, To };
// Where a point of the action falls in the edit's viewport, once the edit shows it (see
// text_point.h).
using PointInView = std::function<QPoint(ActionPoint)>;

// Does `action` to `edit`, asking `pointOf` for its points as the action reaches them: the end
// of a drag only once the press is made, as a user scrolls while holding the button.
void act(QPlainTextEdit& edit, const EditAction& action, const PointInView& pointOf);

}  // namespace tapwise::fuzz
