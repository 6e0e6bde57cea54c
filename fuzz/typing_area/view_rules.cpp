// SPDX-License-Identifier: MIT
#include "view_rules.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>
#include <algorithm>
#include <cstdlib>

#include "typing_area.h"

namespace tapwise::fuzz {

QString cursorLineOutOfView(const TypingArea& area) {
    const QRect line = area.typedCursorRect(area.typedCursorPosition());
    const QRect view = area.viewport()->rect();
    if (line.height() > view.height() || view.contains(line)) return {};
    return QStringLiteral(
               "view: the cursor's line (y %1 to %2) is not wholly in the view (0 to %3)")
        .arg(line.top())
        .arg(line.bottom())
        .arg(view.bottom());
}

PageStart pageStartOf(const TypingArea& area) {
    const int cursor = area.typedCursorPosition();
    return {cursor, area.typedCursorRect(cursor), area.viewport()->height(),
            area.verticalScrollBar()->value()};
}

QString pagedAmiss(const TypingArea& area, const PageStart& start, bool inViewBefore,
                   const EditPair::Paging& paging) {
    if (!inViewBefore || paging.endedFirst || paging.lines < 0) return {};
    const QScrollBar& bar = *area.verticalScrollBar();
    // The scroll bar of a text edit counts lines.
    const int down = area.typedCursorPosition() >= start.cursor ? 1 : -1;
    const int wanted = std::clamp(start.scroll + down * paging.lines, bar.minimum(), bar.maximum());
    const int top = area.typedCursorRect(area.typedCursorPosition()).top();
    const bool keptItsPlace = wanted != start.scroll + down * paging.lines ||
                              std::abs(top - start.cursorLine.top()) < paging.tallestLine;
    if (bar.value() == wanted && keptItsPlace) return {};
    return QStringLiteral(
               "paging: the cursor went %1 lines and the view from line %2 to %3 (%4 wanted), "
               "the cursor's line from y %5 to %6")
        .arg(paging.lines)
        .arg(start.scroll)
        .arg(bar.value())
        .arg(wanted)
        .arg(start.cursorLine.top())
        .arg(top);
}

QString pressScrolledAmiss(const TypingArea& area, int scroll, int pointPosition, QRect pointLine,
                           bool edited) {
    const int now = area.verticalScrollBar()->value();
    if (now == scroll) return {};
    if (edited) return cursorLineOutOfView(area);
    // Where the cursor's line was drawn before the scroll, by how far the point's line moved.
    // Lines laid out for the first time (after a resize, Qt lays the text out again as it comes
    // into view) change the scroll bar's count without moving the text on the screen.
    const int moved = area.typedCursorRect(pointPosition).top() - pointLine.top();
    if (moved == 0) return {};
    const QRect line = area.typedCursorRect(area.typedCursorPosition());
    const QRect view = area.viewport()->rect();
    if (!view.contains(line.translated(0, -moved)) && cursorLineOutOfView(area).isEmpty()) {
        return {};
    }
    return QStringLiteral("view: a press in view scrolled the typing area from %1 to %2")
        .arg(scroll)
        .arg(now);
}

}  // namespace tapwise::fuzz
