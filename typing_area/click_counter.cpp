// SPDX-License-Identifier: MIT
#include "click_counter.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>

namespace tapwise {

// Sets the time and place that isThirdClick measures from; a newer left double click replaces
// both.
void ClickCounter::doubleClicked(const QMouseEvent& event) {
    if (event.button() != Qt::LeftButton) return;
    sinceDoubleClick_.start();
    doubleClickedAt_ = event.globalPosition();
}

bool ClickCounter::isThirdClick(const QMouseEvent& event) {
    if (!sinceDoubleClick_.isValid()) return false;
    const QStyleHints* hints = QGuiApplication::styleHints();
    const bool third =
        event.button() == Qt::LeftButton &&
        sinceDoubleClick_.elapsed() < hints->mouseDoubleClickInterval() &&
        (event.globalPosition() - doubleClickedAt_).manhattanLength() < hints->startDragDistance();
    // Ending the series makes a fourth press an ordinary one; a press that fails the test leaves
    // the series open for a later one.
    if (third) sinceDoubleClick_.invalidate();
    return third;
}

}  // namespace tapwise
