// SPDX-License-Identifier: MIT
#include "text_point.h"

#include <QList>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <algorithm>

namespace tapwise::fuzz {

int positionOf(TextPoint point, const QString& text, int cursor) {
    const auto length = static_cast<int>(text.size());
    int position =
        point.place < 128 ? (point.place * length + 63) / 127 : cursor + point.place - 192;
    position = std::clamp(position, 0, length);
    if (position > 0 && position < length && text.at(position).isLowSurrogate() &&
        text.at(position - 1).isHighSurrogate()) {
        --position;
    }
    return position;
}

QPoint pixelOf(TextPoint point, QRect cursorLine, QSize viewport) {
    const int dx = ((point.offset >> 4) - 6) * 6;
    // Off the line's top and bottom rows, where a line drawn at a fraction of a pixel can meet
    // the next.
    const int inside = std::max(0, cursorLine.height() - 2);
    const int dy = 1 + inside * (point.offset & 15) / 16;
    return {std::clamp(cursorLine.left() + dx, 0, std::max(0, viewport.width() - 1)),
            std::clamp(cursorLine.top() + dy, 0, std::max(0, viewport.height() - 1))};
}

void scrollToShow(QPlainTextEdit& edit, const std::function<QRect()>& cursorLine) {
    QScrollBar& bar = *edit.verticalScrollBar();
    const int height = edit.viewport()->height();
    const int lineSpacing = std::max(1, edit.fontMetrics().lineSpacing());
    // Stops where it comes back to a value it left: a line that no value shows whole (the
    // view's margin with it is taller than the view) is shown as the scroll bar first did.
    QList<int> visited;
    while (!visited.contains(bar.value())) {
        visited.append(bar.value());
        const QRect line = cursorLine();
        // By as many lines as the line is out of view at the least, never past it.
        if (line.top() < 0 && bar.value() > bar.minimum()) {
            bar.setValue(bar.value() - std::max(1, -line.top() / lineSpacing));
        } else if (line.bottom() >= height && line.top() > 0 && bar.value() < bar.maximum()) {
            bar.setValue(bar.value() + std::max(1, (line.bottom() - height) / lineSpacing));
        } else {
            return;
        }
    }
}

}  // namespace tapwise::fuzz
