// SPDX-License-Identifier: MIT
// The multi-line typing area. Every character typed into it, by a key or through an input
// method, is offered to a handler before the area applies it; a character that the handler
// refuses is not applied. Pasted and dropped text, and text put in by an assistive technology,
// goes in without the handler, as a paste does.
//
// Contract: to everything outside it, the area holds the typed text, and every position it
// takes or gives counts typed characters (a typed paragraph break is one character, '\n'). Its
// keys, mouse, menu, clipboard, drag and drop, input methods, undo and redo and accessibility
// interface behave as those of a plain QPlainTextEdit given the same input.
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

#include <QBasicTimer>
#include <QPlainTextEdit>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QTextCursor>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace tapwise {

class PlainScrollProbe;
class TypedDocument;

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
    // setPlainText() replaces it whole: no history before it, the cursor at the start.
    [[nodiscard]] QString typedText() const;
    // The typed text between two typed positions (clamped to the text), breaks as '\n'.
    [[nodiscard]] QString typedText(int from, int to) const;
    // How many characters the typed text holds.
    [[nodiscard]] int typedLength() const;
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
    void timerEvent(QTimerEvent* event) override;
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
    class Handling;

    [[nodiscard]] bool offer(const QString& character) const;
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
    void selectWholeParagraphs();
    // Selects from the triple-clicked paragraph to the whole paragraph at `typedPosition`.
    void extendByParagraphs(int typedPosition);
    // Selects from the double-clicked word to the nearer end of the word at `typedPosition`,
    // where the pointer, at `x` in the viewport, is over that word; false, selecting nothing,
    // where it is not.
    bool extendByWords(int typedPosition, qreal x);
    // The cursor's x at `typedPosition` and the top of its line, in viewport coordinates.
    [[nodiscard]] QPointF typedCursorPoint(int typedPosition) const;
    void moveWithinArea(QDropEvent* event);
    void dropAsClicked(QDropEvent* event);
    void replay(std::optional<int> cursor);
    // Settles the edits made so far, keeping the same line at the top of the view.
    void settle();
    void scheduleSettle();
    void resplit();
    // Whether an input method is composing text at the cursor.
    [[nodiscard]] bool composing() const;
    [[nodiscard]] int topTypedPosition() const;
    void showAtTop(int typedPosition);
    // The typed paragraph whose line is at the top of the view (its typed start), and which of
    // its lines that is; and the other way round. A plain edit keeps the two when its lines are
    // wrapped anew.
    [[nodiscard]] std::pair<int, int> topParagraphLine() const;
    void showParagraphLine(int typedParagraphStart, int line);
    // Puts at the top of the view the line that a plain edit holding the typed text would put
    // there to bring the cursor into view from above.
    void scrollAsPlainEdit();
    // Brings the cursor's line into view, if it is outside, as a plain edit does after a key.
    void followCursor();
    // Page Up as a plain edit pages it. The edit underneath walks back over its blocks; a plain
    // edit over paragraphs, and where the page ends right at the paragraph at the top of the
    // view, it goes on to the line before that paragraph. Where the two land on different lines,
    // the view and the cursor go where a plain edit's would.
    struct PageUp {
        int topLine = 0;     // the scroll bar's value that a plain edit pages to
        QTextCursor cursor;  // before the key
        int cursorTop = 0;   // in the viewport
    };
    [[nodiscard]] PageUp plainPageUp();
    void pageUpAsPlainEdit(const PageUp& page, QTextCursor::MoveMode mode);
    // Tells an assistive technology, if one listens, of a change of the typed text or of a move
    // of the typed cursor or selection.
    void reportTypedEdit(int from, const QString& removed, const QString& added);
    void reportCursor();

    CharacterHandler handler_;
    TypedDocument* typed_ = nullptr;
    int splitWidth_ = -1;  // the width the paragraphs were last split for
    bool handling_ = false;
    bool resplitWaits_ = false;  // for a composition to end (see resplit)
    bool settleScheduled_ = false;
    bool paged_ = false;  // the event being handled paged up or down
    std::unique_ptr<PlainScrollProbe> scrollProbe_;
    // A press soon after a double click, near it in the text (at the same place of the view,
    // the view not scrolled), is a triple click, however many presses came between; it selects
    // the whole paragraph at the cursor. From then until a press places the cursor, a drag or a
    // Shift+click extends the selection from that paragraph by whole paragraphs, as in a plain
    // edit: a press that may start dragging the selection, a double click and edits keep it.
    // Runs from a double click for the double-click interval, as a plain edit's does: it ends
    // when its timer event is delivered.
    QBasicTimer tripleClickTimer_;
    QPointF doubleClickAt_;
    QPointF doubleClickInContent_;  // where the text edit underneath saw the double click
    int doubleClickScroll_ = 0;
    // The triple-clicked paragraph, with its break, selected from its start. A cursor in the
    // document, so that edits move it as they move the text; without a selection once a press
    // has placed the cursor or an edit has taken the paragraph's text.
    QTextCursor tripleClickedParagraph_;
    // The double-clicked word, selected from its start, kept as the paragraph is: a Shift+click
    // or a drag then extends the selection from it by words, unless a paragraph was
    // triple-clicked since.
    QTextCursor doubleClickedWord_;
    bool pressMayDrag_ = false;  // the last press was on the selection and left it
    // The typed cursor and anchor last reported to an assistive technology.
    int reportedCursor_ = 0;
    int reportedAnchor_ = 0;
};

}  // namespace tapwise
