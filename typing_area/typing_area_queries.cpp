// SPDX-License-Identifier: MIT
// The typing area's answers about units of its text and places on the screen, in typed
// positions: what a screen reader asks of it.
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

#include "continuation_breaks.h"
#include "paragraph_cursor.h"
#include "typed_document.h"
#include "typing_area.h"

namespace tapwise {

std::pair<int, int> TypingArea::typedParagraphAt(int position) const {
    return typed_->typedParagraph(std::clamp(position, 0, typedLength()));
}

std::pair<int, int> TypingArea::typedLineAt(int position) const {
    // Every line of the document is a line of the unsplit paragraph, and it ends where that
    // line ends, except that a text edit's line end leaves out the space that wrapped the line,
    // which the last line of a block that the next one continues did too.
    const ContinuationBreaks& breaks = typed_->breaks();
    const int at = breaks.documentPosition(std::clamp(position, 0, typedLength()));
    const QTextBlock block = document()->findBlock(at);
    document()->documentLayout()->blockBoundingRect(block);  // lays the block out
    const QTextLayout* layout = block.layout();
    const QTextLine line = layout->lineForTextPosition(at - block.position());
    if (!line.isValid() || line.textLength() == 0) {
        const int end = breaks.typedPosition(block.position() + block.length() - 1);
        return {breaks.typedPosition(at), end};
    }
    const int start = block.position() + line.textStart();
    int end = start + line.textLength();
    const bool wrapped = line.lineNumber() < layout->lineCount() - 1 ||
                         breaks.startsContinuation(block.position() + block.length());
    if (wrapped && block.text().at(line.textStart() + line.textLength() - 1).isSpace()) --end;
    return {breaks.typedPosition(start), breaks.typedPosition(end)};
}

std::pair<int, int> TypingArea::typedWordAt(int position) const {
    return actInParagraph(*typed_, std::clamp(position, 0, typedLength()), [](QTextCursor& cursor) {
        cursor.movePosition(QTextCursor::StartOfWord);
        cursor.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
    });
}

std::pair<int, int> TypingArea::typedCharacterAt(int position) const {
    return actInParagraph(*typed_, std::clamp(position, 0, typedLength()), [](QTextCursor& cursor) {
        cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    });
}

QPointF TypingArea::typedCursorPoint(int typedPosition) const {
    QTextCursor cursor(document());
    cursor.setPosition(
        typed_->breaks().documentPosition(std::clamp(typedPosition, 0, typedLength())));
    const QTextBlock block = cursor.block();
    const int inBlock = cursor.position() - block.position();
    const QTextLine line = block.layout()->lineForTextPosition(inBlock);
    const QPointF origin = blockBoundingGeometry(block).translated(contentOffset()).topLeft();
    if (!line.isValid()) return origin;
    return origin + QPointF(line.cursorToX(inBlock), line.y());
}

QRect TypingArea::typedCursorRect(int position) const {
    QTextCursor cursor(document());
    cursor.setPosition(typed_->breaks().documentPosition(std::clamp(position, 0, typedLength())));
    return cursorRect(cursor);
}

int TypingArea::typedPositionAt(const QPoint& point) const {
    const ContinuationBreaks& breaks = typed_->breaks();
    QTextCursor hit = cursorForPosition(point);
    const QTextBlock block = hit.block();
    if (block.textDirection() == Qt::LeftToRight) {
        // Right of a line's end, a text layout hits before the character it wrapped at, except
        // on its last line; the last line of a block that the next one continues is wrapped too.
        if (breaks.endsBeforeContinuation(hit.position())) {
            hit.movePosition(QTextCursor::PreviousCharacter);
        }
        return breaks.typedPosition(hit.position());
    }
    // Right to left, a line starts on its right and ends on its left. The spaces a line wrapped
    // at take no room: a text layout hits the line's end (after them) at the line's left edge;
    // right of a line after the first, it hits the character before the line. A break between
    // blocks lies where the paragraph wraps.
    const QTextLayout* layout = block.layout();
    const QRectF bounds = blockBoundingGeometry(block).translated(contentOffset());
    QTextLine line;  // the line at the point's height
    for (int i = 0; i < layout->lineCount() && !line.isValid(); ++i) {
        const QTextLine candidate = layout->lineAt(i);
        if (point.y() - bounds.top() < candidate.y() + candidate.height()) line = candidate;
    }
    if (!line.isValid()) return breaks.typedPosition(hit.position());
    const int blockEnd = block.position() + block.length() - 1;
    const bool lastBeforeBreak =
        line.lineNumber() == layout->lineCount() - 1 && breaks.endsBeforeContinuation(blockEnd);
    const bool firstAfterBreak = line.lineNumber() == 0 && breaks.continues(block);
    if (lastBeforeBreak) {
        const QString text = block.text();
        int words = line.textStart() + line.textLength();
        while (words > line.textStart() && text.at(words - 1).isSpace()) --words;
        if (hit.position() >= block.position() + words) return breaks.typedPosition(blockEnd);
    }
    const qreal left = blockBoundingGeometry(block).translated(contentOffset()).left();
    if ((lastBeforeBreak || firstAfterBreak) &&
        point.x() > left + line.cursorToX(line.textStart())) {
        // Before a block's start, the character before lies at the end of the block before.
        const int lineStart = block.position() + line.textStart();
        QTextCursor before(document());
        before.setPosition(lineStart == block.position() ? lineStart - 1 : lineStart);
        before.movePosition(QTextCursor::PreviousCharacter);
        return breaks.typedPosition(before.position());
    }
    return breaks.typedPosition(hit.position());
}

}  // namespace tapwise
