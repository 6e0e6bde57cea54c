// SPDX-License-Identifier: MIT
#include "paragraph_cursor.h"

#include <QTextBlockFormat>
#include <QTextDocument>
#include <algorithm>

#include "typed_document.h"

namespace tapwise {
namespace {

// How far either side of the position the paragraph is first taken; the window doubles while
// the cursor ends at one of its edges that is not the paragraph's.
constexpr int kFirstReach = 256;

}  // namespace

std::pair<int, int> actInParagraph(const TypedDocument& typed, int position,
                                   const std::function<void(QTextCursor&)>& act) {
    const std::pair<int, int> bounds = typed.typedParagraph(position);
    const int start = bounds.first;
    const int end = bounds.second;
    position = std::clamp(position, start, end);
    const Qt::LayoutDirection direction = typed.typedParagraphDirection(position);
    for (int reach = kFirstReach;; reach *= 2) {
        const int from = std::max(start, position - reach);
        const int to = std::min(end, position + reach);
        QTextDocument paragraph;
        paragraph.setPlainText(typed.text(from, to));
        QTextCursor cursor(&paragraph);
        // The part taken may start after the paragraph's first letter, which sets which way
        // the word keys move.
        QTextBlockFormat format;
        format.setLayoutDirection(direction);
        cursor.setBlockFormat(format);
        cursor.setPosition(position - from);
        act(cursor);
        const int anchor = from + cursor.anchor();
        const int moved = from + cursor.position();
        const auto cut = [&](int at) {
            return (at == from && from > start) || (at == to && to < end);
        };
        if (!cut(anchor) && !cut(moved)) return {anchor, moved};
    }
}

}  // namespace tapwise
