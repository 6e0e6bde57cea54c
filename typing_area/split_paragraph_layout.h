// SPDX-License-Identifier: MIT
// The typing area's document layout: the plain-text layout, with the last line of a block that
// the next block continues (see ContinuationBreaks) drawn where the paragraph's own line would be.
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

    const ContinuationBreaks* breaks_ = nullptr;
};

}  // namespace tapwise
