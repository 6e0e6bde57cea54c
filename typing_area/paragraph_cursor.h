// SPDX-License-Identifier: MIT
// A text cursor over one typed paragraph as a whole. Where the typing area holds a paragraph in
// several blocks, a word longer than a line runs across a break, and a cursor in the area's
// document would stop at the break. This one works on the paragraph's typed text instead, so
// word moves and word selection treat that word as one, as in a plain text edit.
#pragma once

#include <QTextCursor>
#include <functional>
#include <utility>

namespace tapwise {

class TypedDocument;

// Puts a cursor at typed position `position` in a document that holds the paragraph around it
// (as much of it as the result needs) in one block, lets `act` move or select with it, and
// returns the cursor's anchor and position then, in typed positions.
[[nodiscard]] std::pair<int, int> actInParagraph(const TypedDocument& typed, int position,
                                                 const std::function<void(QTextCursor&)>& act);

}  // namespace tapwise
