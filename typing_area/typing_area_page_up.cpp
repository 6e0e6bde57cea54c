// SPDX-License-Identifier: MIT
// Page Up in the typing area, landing where a plain edit holding the typed text lands.
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

#include "continuation_breaks.h"
#include "typed_document.h"
#include "typing_area.h"

namespace tapwise {
namespace {

// The first block of the typed paragraph that holds `block`.
QTextBlock paragraphStart(const ContinuationBreaks& breaks, QTextBlock block) {
    while (breaks.continues(block)) block = block.previous();
    return block;
}

}  // namespace

TypingArea::PageUp TypingArea::plainPageUp() {
    // The edit underneath brings the cursor into view first; so does a plain edit.
    ensureCursorVisible();
    const ContinuationBreaks& breaks = typed_->breaks();
    const auto height = [this](const QTextBlock& block) {
        return blockBoundingRect(block).height();
    };
    const auto inParagraph = [&breaks](const QTextBlock& block, const QTextBlock& start) {
        return block.isValid() && (block == start || breaks.continues(block));
    };
    // The page above the view, measured from the top of the paragraph at the top of the view.
    const QTextBlock shown = firstVisibleBlock();
    const QTextBlock top = paragraphStart(breaks, shown);
    qreal pageTop = -contentOffset().y() - viewport()->height();
    for (QTextBlock block = top; block != shown; block = block.next()) pageTop += height(block);

    // Back over whole paragraphs until one starts above the page.
    QTextBlock paragraph = top;
    qreal paragraphTop = 0;
    while (paragraphTop >= pageTop && paragraph.previous().isValid()) {
        paragraph = paragraphStart(breaks, paragraph.previous());
        for (QTextBlock block = paragraph; inParagraph(block, paragraph); block = block.next()) {
            paragraphTop -= height(block);
        }
    }
    // Its first line that starts within the page.
    PageUp page{0, textCursor(), cursorRect().top()};
    QTextBlock last = paragraph;
    qreal blockTop = paragraphTop;
    for (QTextBlock block = paragraph; inParagraph(block, paragraph); block = block.next()) {
        const qreal blockHeight = height(block);  // lays the block out
        const QTextLayout& layout = *block.layout();
        for (int line = 0; line < layout.lineCount(); ++line) {
            if (blockTop + layout.lineAt(line).naturalTextRect().top() >= pageTop) {
                page.topLine = block.firstLineNumber() + line;
                return page;
            }
        }
        blockTop += blockHeight;
        last = block;
    }
    // None does: the next paragraph's first line, unless that is the paragraph the view showed
    // at its top; then this paragraph's last line.
    const QTextBlock next = last.next();
    page.topLine = next.isValid() && next != top
                       ? next.firstLineNumber()
                       : last.firstLineNumber() + last.layout()->lineCount() - 1;
    return page;
}

void TypingArea::pageUpAsPlainEdit(const PageUp& page, QTextCursor::MoveMode mode) {
    if (verticalScrollBar()->value() == page.topLine) return;
    verticalScrollBar()->setValue(page.topLine);
    // The cursor goes up from where it was, keeping its column, until it is as high in the view
    // as it was before.
    QTextCursor cursor = page.cursor;
    cursor.setVisualNavigation(true);
    bool moved = false;
    do {
        moved = cursor.movePosition(QTextCursor::Up, mode);
    } while (moved && cursorRect(cursor).top() > page.cursorTop);
    setTextCursor(cursor);
}

}  // namespace tapwise
