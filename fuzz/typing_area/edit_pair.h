// SPDX-License-Identifier: MIT
// A typing area and a plain QPlainTextEdit side by side, of the same size and font and set up
// as the window sets up the area, that take the same actions. After each action, what a user or
// a screen reader can observe of the two must be the same.
#pragma once

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QString>
#include <memory>

#include "edit_action.h"

namespace tapwise {
class TypingArea;
}

namespace tapwise::fuzz {

class EditPair {
  public:
    // Shows both edits at the window's size for the typing area. Needs a QApplication.
    EditPair();
    ~EditPair();
    EditPair(const EditPair&) = delete;
    EditPair& operator=(const EditPair&) = delete;

    // Does `action` to the typing area and then to the plain edit, and lets the event loop run
    // as it does between two user actions. While an input method composes, keys go to it, not
    // to the edit: an action that presses keys (typing, Enter, undo, paste...) or drops text is
    // done as the input method committing its composition first, as one does when a key ends
    // it. A press elsewhere in the edit ends the composition itself; a press on it is the input
    // method's to handle.
    void apply(const EditAction& action);

    // Empty when the two edits hold the same text, cursor, anchor and scroll position, tell a
    // screen reader the same text, caret and selection, and the typing area keeps its
    // invariants; otherwise the first difference or broken invariant found.
    [[nodiscard]] QString difference() const;

    // The differences that are known are left out of the comparison, each by name (the names
    // mark where edit_pair.cpp leaves each out). After an action that showed one, the plain edit
    // is brought in line with the area, and the comparison goes on from there.
    //
    // The plain edit's own oddities, which the area does not copy:
    // - TopRowHitsTheLineAbove: scrolled into a paragraph, the plain edit hit-tests the top row
    //   of pixels of its view as the line above the first line shown, which the user does not
    //   see; the rows at the top are left out of clicks (see kTopRowsLeftOut).
    // - LinesOffByAFraction: a text edit scrolled to a line inside a block places that line by
    //   the height of the line above it without its leading, and keeps the fraction of a pixel
    //   that a scroll from one block to another leaves over; the plain edit holds each
    //   paragraph in one block, the area in several that start at line starts, so the same
    //   arithmetic can draw the plain edit's lines a pixel or a few higher than the area's. A
    //   click on the row where one of the plain edit's lines ends and the next starts is moved
    //   off that row (see offLineBoundaries). Where either edit shows the cursor's line against
    //   the top or bottom edge of the view, the other's line, a pixel further out, may be
    //   outside it and scrolled into view by a line; the plain edit's view is then set to the
    //   area's (see cursorOnTheViewsEdge). Page Up and Page Down move the cursor until it is as
    //   high in the view as it was, so lines a few pixels apart can end the two cursors a line
    //   apart; the plain edit's cursor is then set to the area's (see pagedALineApart).
    // - SilentUndoStep: after Enter, the plain edit's history can hold a step that undoes or
    //   redoes nothing in the text (two in a row after an Enter that followed an undone one); it
    //   only puts the cursor back where the Enter was, so that a Ctrl+Z seems to do nothing
    //   where the cursor was there already. The area undoes the Enter at once, and the plain
    //   edit is given Ctrl+Z again until one changes the text (see kSilentStepsInARow). Where
    //   the area's history holds such a step as well (after Enter replaced a selection), undoing it
    //   can leave the two cursors in different places (the plain edit's at the Enter); the
    //   plain edit's selection is then set to the area's.
    // - TallCharacterRaisesItsParagraph: a character drawn taller than the letters around it
    //   that takes their script (U+FFFD, a symbol or an emoji from a fallback font, a combining
    //   mark) makes every line of the plain edit's paragraph as tall as its own, since a text
    //   layout measures a run of one script as a whole; in the area only the lines of the block
    //   that holds it grow (matching it would mean measuring the whole paragraph on every key).
    //   In texts holding such a character, a point where the area shows another line than the
    //   plain edit is given to the plain edit on its row of the area's line (see onTheAreasLine),
    //   and from the first such text on, both edits show their scroll bars, which the plain
    //   edit's taller lines would show sooner, narrowing the width its text wraps to (see
    //   keepScrollBarsAlike). The plain
    //   edit's taller lines also bring its cursor into view at other lines, so in such texts its
    //   view is set to the area's after every action. A move by the view there (a click, a
    //   drag, Up, Down, Page Up, Page Down) that leaves the text as it was can still end
    //   elsewhere in the plain edit, whose lines are taller; the plain edit's selection, and its
    //   view, are then set to the area's.
    // - DropScrollsBeforeItsLayout: a text edit inserts dropped text inside an edit block and
    //   brings the cursor into view before the block ends, while its layout has not yet seen the
    //   text: a drop in the middle of the view can scroll the plain edit (a paste at the same
    //   place does not), and on Qt 6.4 the drop can read a text line that is not there and
    //   crash. The plain edit is given each drop as a paste at the point dropped on, which is
    //   what the drop inserts and where.
    // - StaleLineCounts: a text edit (the plain one, and the area, which is built on one) counts
    //   the lines of a block that it has not laid out since the block changed as one line, so
    //   until it does, its scroll bar's value can stand for another line than it shows, and the
    //   two edits' estimates differ; after each action (and each Ctrl+Z given to the plain edit
    //   for SilentUndoStep) the edits' blocks are laid out (see layOutWhole and layOutEveryBlock),
    //   as scrolling over the text would. A plain edit that brings its cursor into view while such
    //   blocks count as one line each can stop at the bottom of that shorter text (an undo that
    //   brings back a long paragraph and lines after it), and stays at the bottom once they are
    //   laid out; the area, whose changed blocks are laid out at once, shows the cursor's line
    //   where a plain edit laid out throughout would. After such an action the plain edit's view is
    //   set to the area's (see stoppedAtStaleBottom).
    // - StaleScrollRange: a text edit works out its scroll bar's range and page from the heights
    //   of its lines only when its text's line count or its size changes. Where an edit makes
    //   lines taller or shorter without adding or taking one (seen: a combining mark that raises
    //   every line of its paragraph, see TallCharacterRaisesItsParagraph), the plain edit keeps
    //   the range of its old lines, and the wheel stops a line before its end. The area works
    //   its range out after every change. After each action, the plain edit's range is worked
    //   out again (see workOutScrollRange).
    // - TopBlockGoes: a text edit keeps the number of the block at the top of its view, and of
    //   the line in it. Where an action leaves fewer blocks than that (an undo that joins the
    //   paragraph at the top with the one above it), or that block with fewer lines (Enter over
    //   a triple-clicked paragraph at the top), the plain edit places its view by numbers that
    //   no longer stand for a line, without a change of its scroll bar's value being signalled;
    //   seen: the cursor's line at the top, where bringing the cursor into view from the view
    //   before would put it at the bottom, as the area does, and the cursor left above the view.
    //   The area's blocks are other than the plain edit's, so it cannot lose its top line where
    //   the plain edit does. After such an action the plain edit's view is set to the area's.
    // - TripleClickNearInTheTopBlock: a text edit tells a triple click by how far the press is
    //   from the double click, each measured from the top of the first block shown then. Where
    //   the view scrolled between the two, or an edit changed that block, a press far from the
    //   double click on the screen can count as near, and one at the same place as far. The
    //   area tells by the place in the view, and takes no press as a triple click once the view
    //   scrolled. After a double click, a press that would come within the double-click
    //   interval, with either view moved since, waits until the interval has run out.

  private:
    // Where each edit's view stood, as a triple click tells nearness by it.
    struct Views {
        int areaValue = 0;
        int areaTop = 0;
        int plainValue = 0;
        int plainTop = 0;
        bool operator==(const Views&) const = default;
    };
    [[nodiscard]] Views viewsNow() const;
    void applyAsIs(const EditAction& action);
    // Shows both scroll bars from the first text that needs it on (see
    // TallCharacterRaisesItsParagraph).
    void keepScrollBarsAlike();
    // Gives the plain edit the area's cursor and anchor; whether they were elsewhere.
    bool selectAsTheArea();
    // What the two edits held before an action.
    struct Before {
        QString plainText;
        QString areaText;
        int plainTopBlock = 0;    // the number of the plain edit's block at the top of its view
        int plainTopLine = 0;     // and of the line in it that is at the top
        bool linesApart = false;  // the cursor's line drawn at other heights in the two views
    };
    // Brings the plain edit in line where `action` showed a known difference; `plainViewAstray`
    // where the plain edit's view went where only its own bookkeeping takes it (see
    // StaleLineCounts and TopBlockGoes).
    void alignKnownDifferences(const EditAction& action, const Before& before,
                               bool plainViewAstray);

    std::unique_ptr<TypingArea> area_;
    std::unique_ptr<QPlainTextEdit> plain_;
    QString composition_;  // what an input method shows uncommitted, if anything
    bool barsAlwaysShown_ = false;
    QElapsedTimer doubleClicked_;  // since the last double click (see TripleClickNearInTheTopBlock)
    Views viewsAtDoubleClick_;
};

}  // namespace tapwise::fuzz
