// SPDX-License-Identifier: MIT
// The typing area's own rules for its view, checked on the area alone: a plain text edit
// scrolls by rules of its own that the area need not copy.
#pragma once

#include <QRect>
#include <QString>

#include "edit_pair.h"

namespace tapwise {
class TypingArea;
}

namespace tapwise::fuzz {

// Empty where the cursor's whole line is in view (or the view is lower than that line);
// otherwise where the line is.
[[nodiscard]] QString cursorLineOutOfView(const TypingArea& area);

// Where the area's view and cursor stood before Page Up or Page Down.
struct PageStart {
    int cursor = 0;
    QRect cursorLine;  // the cursor's rectangle, in the viewport
    int viewHeight = 0;
    int scroll = 0;  // the vertical scroll bar's value
};
[[nodiscard]] PageStart pageStartOf(const TypingArea& area);

// Empty where the view kept its rule for Page Up or Page Down, which moved the cursor `paging`
// lines (see EditPair::lastPaging, which checks the cursor): with the cursor's line in view
// before, the view moved as many lines as the cursor, as far as the scroll bar goes, and where
// it went that far the cursor's line stays where it was in the view (within a line). Otherwise
// how it moved.
[[nodiscard]] QString pagedAmiss(const TypingArea& area, const PageStart& start, bool inViewBefore,
                                 const EditPair::Paging& paging);

// Empty where a press or a drag made at a point in view left the view where it was, or scrolled
// it only to bring the cursor's line into view (a triple click selects to its paragraph's end):
// given where the view stood (`scroll`) and where the point's position was drawn then
// (`pointLine`). An edit by the press (a drag and drop) must end with the cursor's line in view.
[[nodiscard]] QString pressScrolledAmiss(const TypingArea& area, int scroll, int pointPosition,
                                         QRect pointLine, bool edited);

}  // namespace tapwise::fuzz
