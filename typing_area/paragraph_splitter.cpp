// SPDX-License-Identifier: MIT
#include "paragraph_splitter.h"

#include <QAbstractTextDocumentLayout>
#include <QStringView>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <vector>

#include "continuation_breaks.h"

namespace tapwise {

ParagraphSplitter::ParagraphSplitter(QTextDocument& document, ContinuationBreaks& breaks)
    : document_(document), breaks_(breaks) {}

bool ParagraphSplitter::settle(int from, int to, int cursor) {
    // An edited block whose lines are now taller or lower than those of the block it continues
    // or is continued by takes its whole paragraph into one block.
    for (QTextBlock edited = document_.findBlock(from); edited.isValid() && edited.position() <= to;
         edited = edited.next()) {
        const QTextBlock next = edited.next();
        const bool unlike =
            (breaks_.continues(edited) && !sameLineHeight(edited.previous(), edited)) ||
            (next.isValid() && breaks_.continues(next) && !sameLineHeight(edited, next));
        if (unlike) {
            joinParagraph(edited.position());
            reportSize();
            return true;
        }
    }
    bool changed = false;
    QTextBlock block = document_.findBlock(from);
    if (breaks_.continues(block) && nearStart(block, from) &&
        !lineStartsAt(block.previous(), block)) {
        block = block.previous();
        join(block);
        --to;
        changed = true;
    }
    const QTextBlock first = block;
    // Each edited block's break with the next one, and after a join the break that the joined
    // block now ends at, whose line may have moved too.
    for (QTextBlock next = block.next(); next.isValid() && block.position() <= to;
         next = block.next()) {
        if (breaks_.continues(next) && !lineStartsAt(block, next)) {
            const int separator = next.position() - 1;
            join(block);
            if (to > separator) --to;
            changed = true;
            continue;
        }
        block = next;
    }
    const QTextBlock last = block;
    for (QTextBlock piece = first; piece.isValid();) {
        const QTextBlock after = piece.next();
        if (piece.length() - 1 > kLongestBlock) changed = split(piece, cursor) || changed;
        if (piece == last) break;
        piece = after;
    }
    if (changed) reportSize();
    return changed;
}

bool ParagraphSplitter::resplitAll(int cursor) {
    bool changed = false;
    // In one edit block, so that the document's layout hears of the joins once, not once for
    // each (when it would lay out the growing paragraph again).
    QTextCursor editing(&document_);
    editing.beginEditBlock();
    for (QTextBlock block = document_.lastBlock(); block.isValid();) {
        const QTextBlock previous = block.previous();
        if (breaks_.continues(block)) {
            join(previous);
            changed = true;
        }
        block = previous;
    }
    editing.endEditBlock();
    for (QTextBlock block = document_.begin(); block.isValid();) {
        const QTextBlock next = block.next();
        if (block.length() - 1 > kLongestBlock) changed = split(block, cursor) || changed;
        block = next;
    }
    if (changed) reportSize();
    return changed;
}

bool ParagraphSplitter::joinParagraph(int position) {
    QTextBlock block = document_.findBlock(position);
    while (breaks_.continues(block)) block = block.previous();
    const auto continued = [this](const QTextBlock& first) {
        return first.next().isValid() && breaks_.continues(first.next());
    };
    if (!continued(block)) return false;
    // In one edit block, so that the document's layout lays the paragraph out once.
    QTextCursor editing(&document_);
    editing.beginEditBlock();
    while (continued(block)) join(block);
    editing.endEditBlock();
    return true;
}

const QTextLayout& ParagraphSplitter::laidOut(const QTextBlock& block) const {
    // The plain-text layout lays a block out when asked for its size, if it has not yet.
    document_.documentLayout()->blockBoundingRect(block);
    return *block.layout();
}

namespace {

// The height of the first line of `text` laid out alone in `font`, as the plain-text layout lays
// out lines: every line of a layout is as tall as its tallest, so the first tells.
qreal lineHeightOf(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (!line.isValid()) {
        layout.endLayout();
        return 0;
    }
    line.setLeadingIncluded(true);
    line.setNumColumns(static_cast<int>(text.size()));
    layout.endLayout();
    return line.height();
}

}  // namespace

qreal ParagraphSplitter::lineHeight(const QTextBlock& block) const {
    const QTextLayout& layout = laidOut(block);
    return layout.lineCount() > 0 ? layout.lineAt(0).height() : 0;
}

bool ParagraphSplitter::sameLineHeight(const QTextBlock& one, const QTextBlock& other) const {
    return std::abs(lineHeight(one) - lineHeight(other)) < 0.01;
}

bool ParagraphSplitter::drawsTaller(const QString& text, int position) const {
    // Text of the font's own letters alone is common, and quick to tell.
    const bool plain = std::all_of(text.begin(), text.end(), [](QChar character) {
        return character.unicode() >= 0x20 && character.unicode() < 0x7f;
    });
    if (plain || text.isEmpty()) return false;
    return lineHeightOf(text, document_.defaultFont()) >
           lineHeight(document_.findBlock(position)) + 0.01;
}

bool ParagraphSplitter::lineStartsAt(const QTextBlock& before, const QTextBlock& after) const {
    // Left as it is while an input method composes there (see composing()).
    if (composing(before) || composing(after)) return true;
    // An empty block on either side would show a line that the paragraph does not have.
    if (before.length() <= 1 || after.length() <= 1) return false;
    const QString beforeText = before.text();
    const QString afterText = after.text();
    // So would a block that ends with a line separator: the separator ends its last line, and
    // after it the block shows an empty one.
    if (beforeText.endsWith(QChar(QChar::LineSeparator))) return false;
    // A line may start with a combining mark (after a space), but the mark belongs to the
    // character before it: cursor moves and selections take the two as one.
    if (splitsACharacter(beforeText + afterText.left(kLongestBlock), beforeText.size())) {
        return false;
    }
    // A block's direction follows its own first letters; a break is only invisible where both
    // sides run the paragraph's way.
    const bool rightToLeft = beforeText.isRightToLeft();
    if (afterText.isRightToLeft() != rightToLeft) return false;

    // The paragraph's lines are broken greedily, each from where the one before ended. The
    // line that starts where the last line of `before` starts (a line start of the whole
    // paragraph) is laid out again with what follows; the break is in place if it ends there.
    const QTextLayout& beforeLayout = laidOut(before);
    const QTextLine lastLine = beforeLayout.lineAt(beforeLayout.lineCount() - 1);
    const QString tail = beforeText.mid(lastLine.textStart());
    QTextLayout trial(tail + afterText.left(qsizetype{4} * kLongestBlock), document_.defaultFont(),
                      document_.documentLayout()->paintDevice());
    QTextOption option = document_.defaultTextOption();
    option.setTextDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    trial.setTextOption(option);
    trial.beginLayout();
    QTextLine line = trial.createLine();
    line.setLineWidth(lastLine.width());
    const bool starts = line.textLength() == tail.size();
    trial.endLayout();
    return starts;
}

bool ParagraphSplitter::splitsACharacter(const QString& text, qsizetype position) {
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    characters.setPosition(position);
    return !characters.isAtBoundary();
}

bool ParagraphSplitter::composing(const QTextBlock& block) {
    const QTextLayout* layout = block.layout();
    return layout != nullptr && !layout->preeditAreaText().isEmpty();
}

bool ParagraphSplitter::nearStart(const QTextBlock& block, int position) const {
    // Where the paragraph's line breaks before this block depends on the block's first word;
    // a word reaches at most to the end of its line (beyond only when it fills whole lines, and
    // then its own line ends where the line is full, whatever follows).
    const QTextLine firstLine = laidOut(block).lineAt(0);
    return position - block.position() <= firstLine.textLength() + 1;
}

void ParagraphSplitter::join(const QTextBlock& block) {
    // In an edit block the cursor does not lay out the block it ends up in, which here would
    // be the whole joined paragraph.
    QTextCursor cursor(&document_);
    const int separator = block.position() + block.length() - 1;
    cursor.beginEditBlock();
    cursor.setPosition(separator);
    cursor.setPosition(separator + 1, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    cursor.endEditBlock();
    breaks_.joined(separator);
}

bool ParagraphSplitter::split(const QTextBlock& block, int cursor) {
    if (composing(block)) return false;
    const QTextLayout& layout = laidOut(block);
    const int lineCount = layout.lineCount();
    const int start = block.position();
    const QString text = block.text();
    const bool rightToLeft = text.isRightToLeft();
    int cursorLine = -1;
    if (cursor >= start && cursor < start + block.length()) {
        cursorLine = layout.lineForTextPosition(cursor - start).lineNumber();
    }

    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    const auto startsACharacter = [&characters](int position) {
        characters.setPosition(position);
        return characters.isAtBoundary();
    };
    std::vector<int> cuts;  // where each new block starts, within `block`
    std::vector<int> lines{0};
    int pieceStart = 0;
    for (int i = 0; i < lineCount; ++i) {
        const QTextLine line = layout.lineAt(i);
        // Never after a line separator, nor inside a character (see lineStartsAt).
        const bool cut = i > 0 &&
                         (i == cursorLine - 1 ||
                          line.textStart() + line.textLength() - pieceStart > kLongestBlock) &&
                         text.at(line.textStart() - 1) != QChar(QChar::LineSeparator) &&
                         startsACharacter(line.textStart()) &&
                         QStringView(text).mid(line.textStart()).isRightToLeft() == rightToLeft;
        if (cut) {
            cuts.push_back(line.textStart());
            lines.push_back(0);
            pieceStart = line.textStart();
        }
        ++lines.back();
    }
    if (cuts.empty()) return false;
    // Every piece must draw its lines as tall as the whole block does (see the header).
    const qreal height = lineHeight(block);
    for (std::size_t i = 0; i < cuts.size(); ++i) {
        const int pieceFrom = i == 0 ? 0 : cuts[i - 1];
        const QString piece = text.mid(pieceFrom, cuts[i] - pieceFrom);
        if (std::abs(lineHeightOf(piece, document_.defaultFont()) - height) >= 0.01) return false;
    }
    if (std::abs(lineHeightOf(text.mid(cuts.back()), document_.defaultFont()) - height) >= 0.01) {
        return false;
    }

    // From the last cut back, so that the earlier cuts keep their positions; all in one edit
    // block, so that neither the cursor nor the document's layout lays out the rest of the
    // block again after each cut.
    QTextCursor splitter(&document_);
    splitter.beginEditBlock();
    while (!cuts.empty()) {
        const int cut = cuts.back();
        cuts.pop_back();
        splitter.setPosition(start + cut);
        splitter.insertBlock();
        breaks_.split(start + cut);
    }
    splitter.endEditBlock();
    // The pieces are laid out again when shown; until then their line counts, which place
    // them and size the scroll bar, are the ones they had in the whole block.
    QTextBlock piece = document_.findBlock(start);
    for (const int count : lines) {
        piece.setLineCount(count);
        piece = piece.next();
    }
    return true;
}

void ParagraphSplitter::reportSize() {
    // The scroll bar follows the layout's size, which counts lines; the line counts set above
    // went past the layout, so it is told of them here.
    QAbstractTextDocumentLayout* layout = document_.documentLayout();
    emit layout->documentSizeChanged(layout->documentSize());
}

}  // namespace tapwise
