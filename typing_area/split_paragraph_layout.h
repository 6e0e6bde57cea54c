// SPDX-License-Identifier: MIT
// The typing area's document layout: the plain-text layout, with the blocks that continue a
// paragraph (see ContinuationBreaks) drawn where that paragraph's own lines would be.
//
// A plain text edit scrolled to a line inside a paragraph places the view by the unrounded height
// of the line above, so the line at the top is drawn a fraction of a pixel lower than when it is
// the first line of a block. A block that continues a paragraph therefore draws its lines that
// fraction lower than the plain layout puts them, and the block before it ends that much
// earlier, so that every line keeps its place whichever line is at the top of the view.
#pragma once

#include <QPlainTextDocumentLayout>

namespace tapwise {

class ContinuationBreaks;

class SplitParagraphLayout final : public QPlainTextDocumentLayout {
    Q_OBJECT

  public:
    explicit SplitParagraphLayout(QTextDocument* document);

    // Which blocks continue a paragraph; until set, none.
    void setBreaks(const ContinuationBreaks* breaks) { breaks_ = breaks; }

    [[nodiscard]] QRectF blockBoundingRect(const QTextBlock& block) const override;

  protected:
    // Lays out the blocks that a change spans at once, as the plain layout does only for a
    // change within one block.
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

  private:
    // Draws the last line of `block`, which the next block continues, where the paragraph
    // draws it: a text layout counts the spaces that end a block in its last line's width, but
    // not those where a line wraps, and a right-aligned line would sit that much further right.
    void alignAsWrapped(const QTextBlock& block) const;
    // How far below the plain layout's place the first line of `block` is drawn: for a block
    // that continues a paragraph, what the line above it rounds its height up by.
    [[nodiscard]] qreal lead(const QTextBlock& block) const;

    const ContinuationBreaks* breaks_ = nullptr;
};

}  // namespace tapwise
