// SPDX-License-Identifier: MIT
#include "view_rules.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>
#include <QtMath>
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

QString pagedAmiss(const TypingArea& area, const PageStart& start) {
    const QScrollBar& bar = *area.verticalScrollBar();
    if (bar.value() == bar.minimum() || bar.value() == bar.maximum()) return {};
    // How far the view moved, by where the line the cursor left is drawn now.
    const int moved = std::abs(area.typedCursorRect(start.cursor).top() - start.cursorLine.top());
    const QRect cursorLine = area.typedCursorRect(area.typedCursorPosition());
    const int line = std::max(start.cursorLine.height(), cursorLine.height());
    // Scrolled away from the top, the text's first line loses the document's margin above it.
    const auto& edit = static_cast<const QPlainTextEdit&>(area);
    const int margin =
        start.scroll == 0 || bar.value() == 0 ? qCeil(edit.document()->documentMargin()) : 0;
    const int page = start.viewHeight - line;
    // The view moves by whole lines: as far as a page goes, less a line at most.
    if (moved <= page + margin && moved >= page - line &&
        std::abs(cursorLine.top() - start.cursorLine.top()) <= line) {
        return {};
    }
    return QStringLiteral(
               "paging: the view moved %1 px (a page less a line is %2 px), and the cursor's "
               "line went from y %3 to %4")
        .arg(moved)
        .arg(page)
        .arg(start.cursorLine.top())
        .arg(cursorLine.top());
}

QString pressScrolledAmiss(const TypingArea& area, int scroll, int pointPosition, QRect pointLine,
                           bool edited) {
    const int now = area.verticalScrollBar()->value();
    if (now == scroll) return {};
    if (edited) return cursorLineOutOfView(area);
    // Where the cursor's line was drawn before the scroll, by how far the point's line moved.
    const int moved = area.typedCursorRect(pointPosition).top() - pointLine.top();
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
