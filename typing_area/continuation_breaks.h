// SPDX-License-Identifier: MIT
// The block breaks in the typing area's document that nobody typed. A long paragraph is held in
// several blocks of bounded length, so that an edit lays out only the block it is in; the block
// after such a break continues the paragraph of the one before it. This keeps the list of those
// continuation blocks up to date as the document changes, and translates between positions in
// the document and positions in the typed text, in which these breaks do not exist.
#pragma once

#include <QString>
#include <QTextBlock>
#include <optional>
#include <vector>

class QTextDocument;

namespace tapwise {

// A change to the typed text: `removed` characters at `from` replaced by `added`, in which each
// typed paragraph break is a QChar::ParagraphSeparator.
struct TypedEdit {
    int from = 0;
    int removed = 0;
    QString added;
};

class ContinuationBreaks {
  public:
    explicit ContinuationBreaks(const QTextDocument& document);

    // Brings the list up to date after the document replaced `removed` characters at `from` by
    // `added` ones, and returns that change in typed-text terms. A block that begins inside the
    // added text is a paragraph of its own unless it was marked as a continuation before the
    // change and survived it. Returns nothing when the document was replaced as a whole (cleared
    // or set to a new text); the list then holds the marked blocks that remain.
    [[nodiscard]] std::optional<TypedEdit> update(int from, int removed, int added);

    // Records a break just inserted at `position` by splitting a paragraph: the block after it
    // continues the one before.
    void split(int position);
    // Records that the break at `position` was just removed, joining its two blocks.
    void joined(int position);
    // Takes in the document's length after changes that split() and joined() recorded.
    void resync();

    // Whether the block that starts at `position` continues the block before it.
    [[nodiscard]] bool startsContinuation(int position) const;
    // Whether `position` is the end of a block that the next block continues: the same typed
    // position as the start of that next block.
    [[nodiscard]] bool endsBeforeContinuation(int position) const {
        return startsContinuation(position + 1);
    }
    [[nodiscard]] bool continues(const QTextBlock& block) const {
        return startsContinuation(block.position());
    }

    // Whether `block` belongs to the document's first paragraph: every block before it
    // continues the one before.
    [[nodiscard]] bool inFirstParagraph(const QTextBlock& block) const;

    // The document's character count as of the last change taken in (update, resync).
    [[nodiscard]] int documentLength() const { return length_; }

    [[nodiscard]] int typedPosition(int position) const;
    // The document position of a typed position; at a break, the start of the continuation block.
    [[nodiscard]] int documentPosition(int typedPosition) const;

    // The typed text between two document positions, paragraph breaks as
    // QChar::ParagraphSeparator.
    [[nodiscard]] QString typedText(int from, int to) const;

  private:
    void rescan();

    const QTextDocument& document_;
    std::vector<int> starts_;  // where each continuation block starts, ascending
    int length_;               // the document's character count after the last change
};

}  // namespace tapwise
