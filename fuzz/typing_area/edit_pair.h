// SPDX-License-Identifier: MIT
// A typing area and a plain QPlainTextEdit side by side, of the same size and font and set up
// as the window sets up the area, that take the same actions at the same points of their text.
// Each scrolls by its own view; nothing of one is ever set from the other, but after an undo or
// a redo, which only the area takes (its steps are its own), the plain edit is given the area's
// text, cursor and anchor, and after Page Up or Page Down (its paging is its own) the area's
// cursor and anchor.
#pragma once

#include <QElapsedTimer>

#include <QPlainTextEdit>
#include <QRect>
#include <QString>
#include <memory>
#include <optional>
#include "exact_items.h"

#include "edit_action.h"

namespace tapwise {
class TypingArea;
}

namespace tapwise::fuzz {

class EditPair {
  public:
    // Shows both edits at the window's size for the typing area, apart on the screen, so that
    // a drag in one never reaches the other. Needs a QApplication.
    EditPair();
    ~EditPair();
    EditPair(const EditPair&) = delete;
    EditPair& operator=(const EditPair&) = delete;

    [[nodiscard]] TypingArea& area() { return *area_; }
    [[nodiscard]] QPlainTextEdit& plain() { return *plain_; }

    // While an input method composes, keys go to it, not to the edit: an action that presses
    // keys (typing, Enter, undo, paste...) or drops text is done after the input method commits
    // its composition, as one does when a key ends it. That commit, where `action` needs one.
    [[nodiscard]] std::optional<EditAction> commitBefore(const EditAction& action) const;
    // What a screen reader reads of a plain edit that holds the area's typed text alone, with the
    // area's cursor and anchor, and no composition.
    [[nodiscard]] ExactItems itemsOfTheTypedTextAlone();
    // Whether an input method shows a composition in the edits.
    [[nodiscard]] bool composing() const { return !composition_.isEmpty(); }

    // Does `action` to both edits (undo, redo and paging to the area alone, then the plain edit is
    // given the area's state), and lets the event loop run as it does between two user actions. A
    // point of the text out of an edit's view is first scrolled into it, in that edit alone.
    // Returns the name of the exclusion that kept the action from the plain edit, if one did:
    // its result is then not to be compared, and the plain edit is to be given the area's state.
    //
    // The one exclusion:
    // - PlainEditCrashesOnDrop: a text edit inserts dropped text inside an edit block and brings
    //   the cursor into view before the block ends, while the layout of the cursor's block has
    //   not seen the text; seen on Qt 6.4 and 6.8 to read a text line that is not there and
    //   crash, for a drop inside a paragraph that runs past its old end. Such drops are not
    //   given to the plain edit.
    [[nodiscard]] QString apply(const EditAction& action);

    // Gives the plain edit the area's text, cursor and anchor.
    void giveAreaStateToPlain();

    // Where the area's view stood once the action's last point was scrolled into view: a press
    // or a drag there scrolls only to bring the cursor's line into view.
    struct LastPoint {
        int scroll = 0;    // the scroll bar's value
        int position = 0;  // the point's typed position
        QRect cursorLine;  // the cursor's rectangle there, in the viewport
    };
    [[nodiscard]] const LastPoint& areaAtLastPoint() const { return areaAtLastPoint_; }

  private:
    // The area's typed text, line separators and no-break spaces kept.
    [[nodiscard]] QString typedCharacters();
    // Where each view stood, and the text: a press soon after a double click counts as a
    // triple click by rules of each edit's own that the harness does not follow where either
    // changed since.
    struct Views {
        int areaValue = 0;
        int plainValue = 0;
        QString text;
        bool operator==(const Views&) const = default;
    };
    [[nodiscard]] Views viewsNow() const;
    // Where `point` falls in each edit's viewport, once it is scrolled into view.
    [[nodiscard]] QPoint areaPointOf(TextPoint point, int position);
    [[nodiscard]] QPoint plainPointOf(TextPoint point, int position);
    void showPressPoint(const EditAction& action);
    void waitOutTripleClick(const EditAction& action);
    [[nodiscard]] bool plainEditWouldCrashOnDrop(const EditAction& action, int position);
    void followComposition(const EditAction& action);

    std::unique_ptr<TypingArea> area_;
    std::unique_ptr<QPlainTextEdit> plain_;
    QString composition_;  // what an input method shows uncommitted, if anything
    QElapsedTimer doubleClicked_;
    Views viewsAtDoubleClick_;
    LastPoint areaAtLastPoint_;
};

}  // namespace tapwise::fuzz
