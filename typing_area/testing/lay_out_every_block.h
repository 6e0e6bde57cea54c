// SPDX-License-Identifier: MIT
// Lays out every block of the typing area's document, as scrolling over the whole text would,
// for the component's tests alone. A text edit counts a block that it has not laid out since
// the block changed as one line, so its scroll bar's value can stand for another line until
// it does; a test that compares the area with a plain edit lays both out first.
#pragma once

namespace tapwise {

class TypingArea;

void layOutEveryBlock(TypingArea& area);

}  // namespace tapwise
