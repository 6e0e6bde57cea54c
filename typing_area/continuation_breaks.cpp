// SPDX-License-Identifier: MIT
#include "continuation_breaks.h"

#include <QTextDocument>
#include <algorithm>
#include <utility>

namespace tapwise {
namespace {

// The mark of a continuation block. The list of starts is what counts; the mark only tells
// which blocks inside a change's added text are breaks that survived it. It is kept as the
// block's user data, not its user state, which a syntax highlighter sets for its own use; the
// document moves the two alike when blocks are split and joined.
class ContinuationMark final : public QTextBlockUserData {};

bool isMarked(const QTextBlock& block) {
    return dynamic_cast<const ContinuationMark*>(block.userData()) != nullptr;
}

void setMarked(QTextBlock block, bool marked) {
    if (marked == isMarked(block)) return;
    // Clearing takes only the area's own mark away.
    block.setUserData(marked ? new ContinuationMark : nullptr);
}

}  // namespace

ContinuationBreaks::ContinuationBreaks(const QTextDocument& document)
    : document_(document), length_(document.characterCount()) {
    rescan();
}

std::optional<TypedEdit> ContinuationBreaks::update(int from, int removed, int added) {
    const int length = document_.characterCount();
    // Clearing the document or setting a new text reports changes that do not add up to the
    // new length.
    const bool replaced = length_ - removed + added != length;
    const int oldLength = std::exchange(length_, length);
    if (replaced) {
        rescan();
        return std::nullopt;
    }
    // A change reported as reaching over the final paragraph separator (an input method marks
    // its whole block as changed) removed it and added it back; it is no part of the text.
    if (from + removed == oldLength && from + added == length && removed > 0 && added > 0) {
        --removed;
        --added;
    }

    TypedEdit edit;
    edit.from = typedPosition(from);
    // The break before a continuation block that starts at s is the character at s - 1.
    auto first = std::upper_bound(starts_.begin(), starts_.end(), from);
    const auto last = std::upper_bound(first, starts_.end(), from + removed);
    edit.removed = removed - static_cast<int>(last - first);
    first = starts_.erase(first, last);
    const int shift = added - removed;
    std::for_each(first, starts_.end(), [shift](int& start) { start += shift; });

    std::vector<int> kept;
    for (QTextBlock block = document_.findBlock(from).next();
         block.isValid() && block.position() <= from + added; block = block.next()) {
        if (isMarked(block)) kept.push_back(block.position());
    }
    starts_.insert(first, kept.begin(), kept.end());

    // A block that lost its break to this change took over the mark of the block after it.
    const QTextBlock changed = document_.findBlock(from);
    setMarked(changed, startsContinuation(changed.position()));

    edit.added = typedText(from, from + added);
    return edit;
}

void ContinuationBreaks::split(int position) {
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), position);
    std::for_each(after, starts_.end(), [](int& start) { ++start; });
    starts_.insert(after, position + 1);
    setMarked(document_.findBlock(position + 1), true);
}

void ContinuationBreaks::joined(int position) {
    auto at = std::lower_bound(starts_.begin(), starts_.end(), position + 1);
    if (at != starts_.end() && *at == position + 1) at = starts_.erase(at);
    std::for_each(at, starts_.end(), [](int& start) { --start; });
    // The joined block took over the mark of the block after it.
    const QTextBlock joined = document_.findBlock(position);
    setMarked(joined, startsContinuation(joined.position()));
}

void ContinuationBreaks::resync() { length_ = document_.characterCount(); }

bool ContinuationBreaks::startsContinuation(int position) const {
    return std::binary_search(starts_.begin(), starts_.end(), position);
}

bool ContinuationBreaks::inFirstParagraph(const QTextBlock& block) const {
    const auto before = std::upper_bound(starts_.begin(), starts_.end(), block.position());
    return block.blockNumber() == static_cast<int>(before - starts_.begin());
}

int ContinuationBreaks::typedPosition(int position) const {
    const auto before = std::upper_bound(starts_.begin(), starts_.end(), position);
    return position - static_cast<int>(before - starts_.begin());
}

int ContinuationBreaks::documentPosition(int typedPosition) const {
    // The continuation block at index i starts at typed position starts_[i] - (i + 1); those
    // typed positions never decrease, so the breaks at or before `typedPosition` are a prefix.
    std::size_t low = 0;
    std::size_t high = starts_.size();
    while (low < high) {
        const std::size_t middle = (low + high) / 2;
        if (starts_[middle] - static_cast<int>(middle + 1) <= typedPosition) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return typedPosition + static_cast<int>(low);
}

QString ContinuationBreaks::typedText(int from, int to) const {
    QString text;
    if (to <= from) return text;
    text.reserve(to - from);
    for (QTextBlock block = document_.findBlock(from); block.isValid() && block.position() < to;
         block = block.next()) {
        const int start = block.position();
        const int end = start + block.length() - 1;  // where its separator is
        const int pieceFrom = std::max(from, start);
        const int pieceTo = std::min(to, end);
        if (pieceTo > pieceFrom) text += block.text().mid(pieceFrom - start, pieceTo - pieceFrom);
        if (end >= from && end < to && !startsContinuation(end + 1)) {
            text += QChar(QChar::ParagraphSeparator);
        }
    }
    return text;
}

void ContinuationBreaks::rescan() {
    starts_.clear();
    for (QTextBlock block = document_.begin(); block.isValid(); block = block.next()) {
        if (isMarked(block)) starts_.push_back(block.position());
    }
}

}  // namespace tapwise
