// SPDX-License-Identifier: MIT
// The multi-line typing area. Every character typed into it, by a key or through an input
// method, is offered to a handler before the area applies it; a character that the handler
// refuses is not applied. Pasted and dropped text, and text put in by an assistive technology,
// goes in without the handler, as a paste does.
//
// Contract: to everything outside it, the area holds the typed text, and every position it
// takes or gives counts typed characters (a typed paragraph break is one character, '\n').
//
// Exact: given the same actions at the same points of the text, the area gives what a plain
// QPlainTextEdit of the running Qt gives:
//   - the typed text after every action but undo and redo;
//   - the cursor and the anchor after every key but Page Up, Page Down, undo and redo (the
//     area's own rules below), and after every paste, drop, input-method action, and click or
//     drag at a point of the text;
//   - character, word, line and paragraph moves, and what a double click (a word) and a triple
//     click (a paragraph) select;
//   - what an assistive technology reads and is told: text, offsets, boundaries, caret,
//     selection and change events (see typing_area_accessible.h). Its deliberate differences,
//     where Qt releases answer unlike each other: the unit before an offset is the neighbour
//     before the unit at the offset, and the unit after it the neighbour after (Qt 6.11 steps
//     from the offset itself, so the unit "before" can be the one at the offset, and gives an
//     empty unit at the end of a paragraph as the one before it); there is no unit before the
//     text's start nor after its end (Qt before 6.11 answers with the unit at the offset
//     itself); and while an input method composes, the units around the caret are those of the
//     typed text, where Qt's own interface counts the composition's characters at the text's
//     offsets.
// The area's own rules, where nobody can tell one rule from another:
//   - the view (see view_rule.h): after an edit or a move of the cursor the cursor's whole line
//     is in view; paging moves by the view's height less one line; a drag scrolls only past the
//     view's edge;
//   - undo (see undo_history.h): typed characters up to a word end are one step, a run of
//     Backspace or Delete is one, every other edit (Enter among them) is one; an undo restores
//     exactly the text, cursor and anchor from before its step, a redo exactly what the step
//     left;
//   - clicks (see click_counter.h): a press soon after a double click and near it on the screen,
//     by Qt's own interval and distance, is a triple click.
// The area never changes an application-wide setting, and makes no widget of its own.
//
// A user who never presses Enter types one paragraph that grows without end, and a text edit
// lays its whole paragraph out again on every key. The area therefore keeps its document in
// short blocks (see ParagraphSplitter): a long paragraph is held in several, split where its
// lines start, so it looks the same. Three invariants hold whenever the area is not inside one of
// its own event handlers:
//   1. every break that nobody typed sits where the unsplit paragraph starts a visual line, but
//      never right after a line separator, after which a block would show an empty line
//      (while an input method composes text, its paragraph is held in one block, and is split
//      again once the composition ends);
//   2. the typed text equals the document's text with those breaks taken out;
//   3. the cursor and the selection's anchor never rest at the end of a block that the next
//      block continues (that typed position is the start of the next block).
// The component's tests and its differential fuzzer (fuzz/typing_area/) check them after every
// edit (see testing/typing_area_invariants.h).
//
// Why it still inherits QPlainTextEdit: the area must be the very widget that has the focus,
// paints, scrolls, takes input-method events and carries the accessible text, and the form
// places it, styles it and gives it the focus as any text edit. Every virtual route is
// overridden to work in typed terms. The non-virtual members of QPlainTextEdit that expose the
// document (toPlainText(), document(), textCursor(), blockCount(), find() and the like) see the
// blocks: they are private here, and the typed members below stand in for them; only a caller
// that turns the area into a QPlainTextEdit reaches them. undo() and redo() are the area's own;
// called through a QPlainTextEdit pointer they would act on the document, which keeps no
// history, and do nothing.
//
// To a screen reader (see typing_area_accessible.h; the program installs that interface at
// start-up, see typing_area_accessibility.h) the area's text, offsets, boundaries, caret and
// selection are typed ones, and it reports each change of the typed text at typed positions;
// splitting and joining blocks reports nothing.
#pragma once

#include <QPlainTextEdit>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QTextCursor>
#include <functional>
#include <memory>
#include <utility>

namespace tapwise {

class ClickCounter;
class TypedDocument;
class ViewRule;

class TypingArea final : public QPlainTextEdit {
    Q_OBJECT

  public:
    // Called once for each typed character (see textOfKey in typed_key.h), before it is
    // applied; returns false to keep it out of the text.
    using CharacterHandler = std::function<bool(const QString& character)>;

    explicit TypingArea(QWidget* parent);
    ~TypingArea() override;

    void setCharacterHandler(CharacterHandler handler) { handler_ = std::move(handler); }

    // The text as typed: what toPlainText() would give if no paragraph had been split.
    [[nodiscard]] QString typedText() const;
    // The typed text between two typed positions (clamped to the text), breaks as '\n'.
    [[nodiscard]] QString typedText(int from, int to) const;
    // How many characters the typed text holds.
    [[nodiscard]] int typedLength() const;
    // Replaces the text whole: no history before it, the cursor at the start.
    void setPlainText(const QString& text);
    void clear() { setPlainText(QString()); }
    // Replaces the typed text between two typed positions by `text`, as a paste does: one step
    // of the history, no character offered to the handler, the cursor after the new text.
    void replaceTypedText(int from, int to, const QString& text);

    // The cursor and the selection's other end, in typed positions.
    [[nodiscard]] int typedCursorPosition() const;
    [[nodiscard]] int typedAnchor() const;
    // Selects from `anchor` to `position` (both typed, clamped); equal, they place the cursor.
    void setTypedSelection(int anchor, int position);

    // Where units of the text start and end around a typed position (clamped to the text), as
    // a plain text edit holding the typed text would find them: the paragraph, without its
    // break; the visual line, without the space that wrapped it; the word; and the character
    // (a cluster of code units shown as one) that starts there, within its paragraph.
    [[nodiscard]] std::pair<int, int> typedParagraphAt(int position) const;
    [[nodiscard]] std::pair<int, int> typedLineAt(int position) const;
    [[nodiscard]] std::pair<int, int> typedWordAt(int position) const;
    [[nodiscard]] std::pair<int, int> typedCharacterAt(int position) const;
    // The cursor's rectangle at a typed position (clamped), in the viewport's coordinates.
    [[nodiscard]] QRect typedCursorRect(int position) const;
    // The typed position of the cursor place nearest a point of the viewport.
    [[nodiscard]] int typedPositionAt(const QPoint& point) const;

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    Q_INVOKABLE QVariant inputMethodQuery(Qt::InputMethodQuery query, QVariant argument) const;

  public slots:
    // The area's own undo and redo; the document keeps no history (see TypedDocument).
    void undo();
    void redo();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    [[nodiscard]] QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* source) override;

  private:
    // QPlainTextEdit's members that read or take document positions or text with the breaks in
    // it, closed to users of the area (through a QPlainTextEdit they still reach the document).
    using QPlainTextEdit::blockCount;
    using QPlainTextEdit::cursorForPosition;
    using QPlainTextEdit::document;
    using QPlainTextEdit::extraSelections;
    using QPlainTextEdit::find;
    using QPlainTextEdit::moveCursor;
    using QPlainTextEdit::setDocument;
    using QPlainTextEdit::setExtraSelections;
    using QPlainTextEdit::setTextCursor;
    using QPlainTextEdit::textCursor;
    using QPlainTextEdit::toPlainText;

    // How the cursor came to a position; it decides where a cursor that ended up at the end of
    // a block that the next one continues goes, since the whole paragraph has one position there
    // and shows it differently depending on the move.
    enum class Landing {
        Forward,    // moved or typed forward: the start of the next line
        Click,      // clicked: before the line's last character, as on any wrapped line
        Vertical,   // moved up or down: as a click, keeping the column that up and down keep
        EndOfLine,  // End: before the line's final space, as on any wrapped line
    };
    // What the view does once an event is handled (see view_rule.h).
    enum class ViewAfter {
        FollowCursor,  // brings the cursor's line into view if the text or the cursor changed
        Stays,         // stays, unless the text changed (a drag, which scrolls past the edges)
    };

    // Every handler of the area's own starts with beginEvent() and ends with finishEvent(),
    // which settles the edits made, keeps the view by its rule and tells an assistive
    // technology where the cursor went. Handlers may nest; the outermost pair counts.
    void beginEvent(ViewAfter view = ViewAfter::FollowCursor);
    void finishEvent();

    [[nodiscard]] bool offer(const QString& character) const;
    void handleKey(QKeyEvent* event);
    void typeCharacters(const QStringList& characters);
    void editByKey(QKeyEvent* event);
    // Moves, selects or deletes by a word for the keys that do so, in the typed paragraph;
    // returns false for other keys and where the move leaves the paragraph.
    bool actByWord(const QKeyEvent& event);
    // Puts the cursor on the side of a break where `event` acts: before it for keys that act
    // backwards, after it for the others.
    void stepOntoBreakFor(const QKeyEvent& event);
    void keepCursorOffBreaks(Landing landing);
    void applyInputMethodEvent(QInputMethodEvent* event);
    // The document range, from the cursor, of a range that counts typed characters from it.
    [[nodiscard]] std::pair<int, int> documentRange(int typedStart, int typedLength) const;
    void handlePress(QMouseEvent* event);
    void handleDoubleClick(QMouseEvent* event);
    void selectParagraphAtCursor();
    // Selects from the triple-clicked paragraph to the whole paragraph at `typedPosition`.
    void extendByParagraphs(int typedPosition);
    // Selects from the double-clicked word to the nearer end of the word at `typedPosition`,
    // where the pointer, at `x` in the viewport, is over that word; false, selecting nothing,
    // where it is not.
    bool extendByWords(int typedPosition, qreal x);
    // The cursor's x at `typedPosition` and the top of its line, in viewport coordinates.
    [[nodiscard]] QPointF typedCursorPoint(int typedPosition) const;
    // Holds the paragraph at the cursor whole before `text` goes into it, where the text has a
    // character drawn taller than the font's lines (see ParagraphSplitter).
    void holdParagraphWholeFor(const QString& text);
    // Forgets the double-clicked word and the triple-clicked paragraph: after an undo or a redo,
    // and after a press that ends a composition.
    void forgetClickedUnits();
    // Offers the selection to X11's primary selection, as a text edit does when a mouse selects.
    void offerSelection();
    void moveWithinArea(QDropEvent* event);
    void dropAsClicked(QDropEvent* event);
    // Runs a standard edit of the context menu as an event of the area's own.
    void editFromMenu(const std::function<void()>& edit);
    // Settles the edits made so far, keeping the same line at the top of the view.
    void settle();
    void scheduleSettle();
    void resplit();
    // Whether an input method is composing text at the cursor.
    [[nodiscard]] bool composing() const;
    [[nodiscard]] int topTypedPosition() const;
    void showAtTop(int typedPosition);
    // Tells an assistive technology, if one listens, of a change of the typed text or of a move
    // of the typed cursor or selection.
    void reportTypedEdit(int from, const QString& removed, const QString& added);
    void reportCursor();

    CharacterHandler handler_;
    TypedDocument* typed_ = nullptr;
    std::unique_ptr<ViewRule> view_;
    std::unique_ptr<ClickCounter> clicks_;
    int splitWidth_ = -1;  // the width the paragraphs were last split for
    int eventDepth_ = 0;   // how many beginEvent() calls wait for their finishEvent()
    ViewAfter viewAfter_ = ViewAfter::FollowCursor;
    std::pair<int, int> selectionBefore_;  // typed anchor and cursor at the outermost beginEvent()
    bool resplitWaits_ = false;            // for a composition to end (see resplit)
    bool settleScheduled_ = false;
    // The triple-clicked paragraph, with its break, selected from its start. A cursor in the
    // document, so that edits move it as they move the text; until a press places the cursor,
    // a drag or a Shift+click extends the selection from it by whole paragraphs.
    QTextCursor tripleClickedParagraph_;
    // The double-clicked word, selected from its start, kept as the paragraph is: a Shift+click
    // or a drag then extends the selection from it by words, unless a paragraph was
    // triple-clicked since.
    QTextCursor doubleClickedWord_;
    bool pressMayDrag_ = false;  // the last press was on the selection and left it
    bool ownPress_ = false;      // the last left press was answered by the area, not passed on
    // The typed cursor and anchor last reported to an assistive technology.
    int reportedCursor_ = 0;
    int reportedAnchor_ = 0;
};

}  // namespace tapwise
