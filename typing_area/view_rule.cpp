// SPDX-License-Identifier: MIT
#include "view_rule.h"

#include <QAbstractTextDocumentLayout>
#include <QList>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

namespace tapwise {

bool ViewRule::cursorLineInView() const {
    const QRect line = edit_.cursorRect();
    return line.top() >= 0 && line.bottom() < edit_.viewport()->height();
}

void ViewRule::bringCursorLineIntoView() {
    // By whole lines, as the scroll bar counts them: first by as many lines of the cursor's
    // height as the line is out of view, then line by line. Stops where it comes back to a value
    // it left, as for a line taller than the view.
    QScrollBar* bar = edit_.verticalScrollBar();
    const int height = edit_.viewport()->height();
    QList<int> visited;
    while (!visited.contains(bar->value())) {
        visited.append(bar->value());
        const QRect line = edit_.cursorRect();
        const int lineHeight = std::max(1, line.height());
        if (line.top() < 0 && bar->value() > bar->minimum()) {
            bar->setValue(bar->value() - std::max(1, -line.top() / lineHeight));
        } else if (line.bottom() >= height && line.top() > 0 && bar->value() < bar->maximum()) {
            bar->setValue(bar->value() + std::max(1, (line.bottom() - height) / lineHeight));
        } else {
            return;
        }
    }
}

void ViewRule::page(QTextCursor::MoveOperation move, QTextCursor::MoveMode mode) {
    const int lines = std::max(1, wholeLinesInView() - 1);
    QScrollBar* bar = edit_.verticalScrollBar();
    const int top = bar->value();
    QTextCursor cursor = edit_.textCursor();
    QAbstractTextDocumentLayout* layout = edit_.document()->documentLayout();
    for (int i = 0; i < lines; ++i) {
        // A line move needs the lines of the cursor's block and of the one it goes to laid out.
        const QTextBlock block = cursor.block();
        layout->blockBoundingRect(block);
        layout->blockBoundingRect(move == QTextCursor::Up ? block.previous() : block.next());
        if (!cursor.movePosition(move, mode)) {
            cursor.movePosition(move == QTextCursor::Up ? QTextCursor::Start : QTextCursor::End,
                                mode);
            break;
        }
    }
    edit_.setTextCursor(cursor);
    bar->setValue(top + (move == QTextCursor::Up ? -lines : lines));
    bringCursorLineIntoView();
}

int ViewRule::wholeLinesInView() const {
    const QTextDocument* document = edit_.document();
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    const int top = edit_.verticalScrollBar()->value();
    QTextBlock block = document->findBlockByLineNumber(top);
    int line = std::max(0, top - block.firstLineNumber());
    const qreal height = edit_.viewport()->height();
    qreal used = 0;
    qreal lastHeight = 0;
    int lines = 0;
    for (; block.isValid(); block = block.next(), line = 0) {
        if (!block.isVisible()) continue;
        layout->blockBoundingRect(block);  // lays the block out
        const QTextLayout* laidOut = block.layout();
        for (; line < laidOut->lineCount(); ++line) {
            lastHeight = laidOut->lineAt(line).height();
            used += lastHeight;
            if (used > height) return std::max(1, lines);
            ++lines;
        }
    }
    // The text ends in the view: the rest of it counts in lines as tall as the last.
    if (lastHeight > 0) lines += static_cast<int>((height - used) / lastHeight);
    return std::max(1, lines);
}

}  // namespace tapwise
