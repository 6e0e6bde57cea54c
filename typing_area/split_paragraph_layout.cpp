// SPDX-License-Identifier: MIT
#include "split_paragraph_layout.h"

#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>

#include "continuation_breaks.h"

namespace tapwise {

SplitParagraphLayout::SplitParagraphLayout(QTextDocument* document)
    : QPlainTextDocumentLayout(document) {}

QRectF SplitParagraphLayout::blockBoundingRect(const QTextBlock& block) const {
    // The plain layout lays the block out here when it has not yet, its first line at the top.
    QRectF bounds = QPlainTextDocumentLayout::blockBoundingRect(block);
    if (breaks_ == nullptr || !block.isValid() || !block.isVisible()) return bounds;
    const QTextBlock next = block.next();
    if (next.isValid() && breaks_->continues(next)) alignAsWrapped(block);
    return bounds;
}

void SplitParagraphLayout::documentChanged(int from, int charsRemoved, int charsAdded) {
    QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
    const QTextBlock first = document()->findBlock(from);
    const QTextBlock last = document()->findBlock(from + charsAdded);
    // Within one block the plain layout has laid it out and told its size.
    if (first == last) return;
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        static_cast<void>(blockBoundingRect(block));  // lays it out
        if (block == last) break;
    }
    // The size the plain layout told counted those blocks' lines as they were before.
    emit documentSizeChanged(documentSize());
}

void SplitParagraphLayout::alignAsWrapped(const QTextBlock& block) const {
    // Only a right-aligned line moves: a left-aligned one starts at the margin either way.
    if (block.textDirection() != Qt::RightToLeft) return;
    QTextLayout* layout = block.layout();
    if (layout->lineCount() == 0) return;
    QTextLine last = layout->lineAt(layout->lineCount() - 1);
    // Moved once, when the block was laid out: its line then starts at the margin.
    const qreal margin = document()->documentMargin();
    if (last.x() != margin) return;
    // An input method's text is in the layout, not in the block; lines laid out before the
    // block last changed can reach past its text.
    if (!layout->preeditAreaText().isEmpty()) return;
    const QString text = block.text();
    const int start = last.textStart();
    const int end = std::min(start + last.textLength(), static_cast<int>(text.size()));
    // The line as the whole paragraph lays it out, wrapped before the next block's text. A text
    // layout counts the spaces that end a block in its last line's width, but not those where
    // a line wraps, and the width sets where a right-aligned line sits. Which of the line's
    // ends the spaces take depends on the runs of each direction in it, so the wrapped line is
    // laid out rather than its parts measured.
    QTextLayout wrapped(text.mid(start, end - start) + block.next().text(),
                        document()->defaultFont(), paintDevice());
    QTextOption option = document()->defaultTextOption();
    option.setTextDirection(Qt::RightToLeft);
    wrapped.setTextOption(option);
    wrapped.beginLayout();
    QTextLine line = wrapped.createLine();
    line.setLineWidth(last.width());
    wrapped.endLayout();
    if (line.textLength() != end - start) return;  // the paragraph does not wrap there
    // What the block's line counts beyond the wrapped one hangs to the line's left.
    const qreal hanging = last.naturalTextWidth() - line.naturalTextWidth();
    if (hanging > 0.01) last.setPosition(QPointF(margin - hanging, last.y()));
}

}  // namespace tapwise
