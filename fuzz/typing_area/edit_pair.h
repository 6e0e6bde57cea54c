// SPDX-License-Identifier: MIT
// A typing area and a plain QPlainTextEdit side by side, of the same size and font and set up
// as the window sets up the area, that take the same actions at the same points of their text.
// Each scrolls by its own view, and nothing of the area is ever read into the plain edit: undo
// and redo, whose steps are the area's own, go to the area alone, and the plain edit is then set
// by setReference() to what the undo model says they must leave; Page Up and Page Down, whose
// rule is the area's own, go to the area, and the plain edit makes as many line moves as the
// rule allows to reach the same place, or stays.
#pragma once

#include <QElapsedTimer>

#include <QPlainTextEdit>
#include <QRect>
#include <QString>
#include <memory>
#include <optional>
#include "edit_action.h"
#include "exact_items.h"
#include "undo_model.h"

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
    //
    // The one excuse here, CompositionEndsBeforeShiftClick: a Shift+click while composing is
    // done after the input method drops its composition. With no input method to ask, a press
    // drops it in the edit, and a plain edit's Shift+press then extends to where it hit in the
    // layout that still held the composition, past the end of its text.
    [[nodiscard]] std::optional<EditAction> commitBefore(const EditAction& action) const;
    // What a screen reader reads of the plain edit's text alone, with its cursor and anchor, and
    // no composition; the line at the caret is the one drawn with the composition.
    [[nodiscard]] ExactItems plainItemsWithoutComposition();
    // Whether an input method shows a composition in the edits.
    [[nodiscard]] bool composing() const { return !composition_.isEmpty(); }

    // Does `action` to both edits (undo and redo to the area alone, see setReference), and lets
    // the event loop run as it does between two user actions. A point of the text out of an
    // edit's view is first scrolled into it, in that edit alone. Returns what went wrong where
    // the action's own rule is broken (paging), or nothing.
    //
    // A drop that would crash the plain edit is made in it by hand (PlainEditDropMadeByHand): a
    // text edit inserts dropped text inside an edit block and brings the cursor into view before
    // the block ends, while the layout of the cursor's block has not seen the text; seen on Qt
    // 6.4 and 6.8 to read a text line that is not there and crash, for a drop inside a paragraph
    // that runs past its old end. The harness then does what the drop does, through the plain
    // edit's public API: the text inserted where the point hits, the cursor after it.
    [[nodiscard]] QString apply(const EditAction& action);

    // The plain edit's text, cursor and anchor.
    [[nodiscard]] EditState plainState() const;
    // The one way the plain edit is set other than by acting on it: to a state that a check has
    // just judged, the undo model's or the plain edit's own, never one read from the area.
    // `moved`, a cursor of the plain edit that the harness moved to that state, also carries the
    // x that the next move up or down keeps, which a cursor set to a position forgets.
    void setReference(const EditState& state, const QTextCursor& moved = QTextCursor());

    // How the last Page Up or Page Down went in the plain edit: how many line moves reached the
    // area's cursor (-1: none did), whether the text ended first, and the tallest line it passed.
    struct Paging {
        int lines = -1;
        bool endedFirst = false;
        int tallestLine = 0;
    };
    [[nodiscard]] const Paging& lastPaging() const { return paging_; }

    // Where the area's view stood once the action's last point was scrolled into view: a press
    // or a drag there scrolls only to bring the cursor's line into view.
    struct LastPoint {
        int scroll = 0;    // the scroll bar's value
        int position = 0;  // the point's typed position
        QRect cursorLine;  // the cursor's rectangle there, in the viewport
    };
    [[nodiscard]] const LastPoint& areaAtLastPoint() const { return areaAtLastPoint_; }

  private:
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
    void dropByHand(const EditAction& action, int position);
    [[nodiscard]] QString pageLikeTheArea(const EditAction& action);
    void followComposition(const EditAction& action);

    std::unique_ptr<TypingArea> area_;
    std::unique_ptr<QPlainTextEdit> plain_;
    std::unique_ptr<QPlainTextEdit> alone_;  // the plain edit's text without its composition
    QString composition_;                    // what an input method shows uncommitted, if anything
    QElapsedTimer doubleClicked_;
    Views viewsAtDoubleClick_;
    LastPoint areaAtLastPoint_;
    Paging paging_;
};

}  // namespace tapwise::fuzz
