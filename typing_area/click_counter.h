// SPDX-License-Identifier: MIT
// Tells a triple click from a single one: a left press within Qt's double-click interval after
// a double click, and closer to it on the screen than Qt's drag distance, is the third click of
// the series, whatever presses came between. It reads Qt's settings and never changes them.
#pragma once

#include <QElapsedTimer>
#include <QPointF>

class QMouseEvent;

namespace tapwise {

class ClickCounter {
  public:
    // A double click was made by `event`: the next press may be its third click.
    void doubleClicked(const QMouseEvent& event);
    // Whether the press `event` is the third click of a series, which it then ends.
    [[nodiscard]] bool isThirdClick(const QMouseEvent& event);

  private:
    QElapsedTimer sinceDoubleClick_;  // invalid while no series runs
    QPointF doubleClickedAt_;         // on the screen
};

}  // namespace tapwise
