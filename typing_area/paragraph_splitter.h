// SPDX-License-Identifier: MIT
// Keeps every block of the typing area's document short, so that laying out the block being
// edited stays cheap however long its paragraph. A block that grows too long is split at the
// start of one of its lines; the block after the split continues the paragraph. Such a break is
// only invisible while it stays at the start of a line that the whole paragraph would have
// there too, so after an edit near one, or a change of width, the two blocks around it are
// joined again wherever the paragraph's lines now run differently.
//
// A text layout gives every line of a paragraph the height of its tallest character (an accent
// stacked on a letter, a letter of a fallback font). So a paragraph is split only into pieces
// that each draw their lines as tall as the whole, and is held whole while one of its characters
// would draw some pieces taller than others (a single emoji in a long line of letters): keys in
// such a paragraph cost as much as in a plain text edit.
#pragma once

#include <QString>

class QTextBlock;
class QTextDocument;
class QTextLayout;

namespace tapwise {

class ContinuationBreaks;

// The longest block, in characters, that the splitter leaves alone. The cost of each key grows
// with the length of the block it edits (the whole block is laid out again), so it is kept to a
// few lines.
inline constexpr int kLongestBlock = 200;

class ParagraphSplitter {
  public:
    ParagraphSplitter(QTextDocument& document, ContinuationBreaks& breaks);

    // After an edit between the document positions `from` and `to`: joins the blocks around
    // each break whose line start moved, and splits every block of the edited range that is now
    // too long. `cursor` is where typing goes on. Returns whether any break came or went.
    bool settle(int from, int to, int cursor);
    // After a change of width or font, when every break may be out of place: joins each
    // paragraph whole and splits it again. Returns whether any break came or went.
    bool resplitAll(int cursor);
    // Joins the paragraph that holds the document position `position` into one block. Returns
    // whether any break went.
    bool joinParagraph(int position);
    // Whether `text`, put in at the document position `position`, would draw its block's lines
    // taller: its paragraph is then to be held whole first.
    [[nodiscard]] bool drawsTaller(const QString& text, int position) const;

  private:
    // `block`, laid out by the document's own layout.
    [[nodiscard]] const QTextLayout& laidOut(const QTextBlock& block) const;
    // Whether `position` of `text` falls inside a character (a cluster of code units shown as
    // one), such as between a letter and its combining mark.
    [[nodiscard]] static bool splitsACharacter(const QString& text, qsizetype position);
    // The height of the lines of `block`, all as tall as its tallest.
    [[nodiscard]] qreal lineHeight(const QTextBlock& block) const;
    [[nodiscard]] bool sameLineHeight(const QTextBlock& one, const QTextBlock& other) const;
    // Whether an input method is composing text in `block`: its layout then holds text that
    // the block does not, and its lines do not start where the block's text would. The commit
    // that ends the composition is an edit, settled in its turn.
    [[nodiscard]] static bool composing(const QTextBlock& block);
    // Whether the paragraph, laid out whole, would start a line where `after` starts.
    [[nodiscard]] bool lineStartsAt(const QTextBlock& before, const QTextBlock& after) const;
    // Whether an edit at `position` can have changed where the paragraph's line starts before
    // `block`: one in its first line.
    [[nodiscard]] bool nearStart(const QTextBlock& block, int position) const;
    // Removes the break at the end of `block`.
    void join(const QTextBlock& block);
    // Splits `block` at line starts into blocks of at most kLongestBlock characters where its
    // lines allow; the line before the cursor's line begins a block, so that typing on at the
    // cursor edits neither the first line of a block nor a long one.
    bool split(const QTextBlock& block, int cursor);
    void reportSize();

    QTextDocument& document_;
    ContinuationBreaks& breaks_;
};

}  // namespace tapwise
