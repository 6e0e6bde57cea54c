// SPDX-License-Identifier: MIT
// Where the typing area's view goes. These are the area's own rules; they do not copy where a
// plain text edit of one Qt release would scroll to:
//   - after an edit or a move of the cursor (by a key, a click, an undo or the program), the
//     cursor's whole line is in view; the view moves only as far as that needs, so typing at the
//     end moves it only to keep the cursor's line in view;
//   - Page Up and Page Down move the view by its height less one line, and the cursor by as many
//     lines, keeping its column; where the text ends first, the cursor goes to its start or end;
//   - while a drag selects, the view moves only when the pointer passes its edge, as in any text
//     edit;
//   - after a change of width the same text is at the top, and the cursor's line, if it was in
//     view, still is.
// The view is counted in lines, as the vertical scroll bar of a plain text edit counts them.
#pragma once

#include <QTextCursor>

class QPlainTextEdit;

namespace tapwise {

class ViewRule {
  public:
    explicit ViewRule(QPlainTextEdit& edit) : edit_(edit) {}

    // Whether the whole line of the cursor lies in the view.
    [[nodiscard]] bool cursorLineInView() const;
    // Moves the view as little as brings the cursor's whole line into it.
    void bringCursorLineIntoView();
    // Pages the view and the cursor up or down (`move` is QTextCursor::Up or Down); `mode` keeps
    // the anchor for a selecting page key.
    void page(QTextCursor::MoveOperation move, QTextCursor::MoveMode mode);

  private:
    // How many lines from the top of the view fit in it whole; at least one.
    [[nodiscard]] int wholeLinesInView() const;

    QPlainTextEdit& edit_;
};

}  // namespace tapwise
