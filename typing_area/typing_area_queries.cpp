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

QRect TypingArea::typedCursorRect(int position) const {
    QTextCursor cursor(document());
    cursor.setPosition(typed_->breaks().documentPosition(std::clamp(position, 0, typedLength())));
    return cursorRect(cursor);
}

int TypingArea::typedPositionAt(const QPoint& point) const {
    return typed_->breaks().typedPosition(cursorForPosition(point).position());
}

}  // namespace tapwise
