// SPDX-License-Identifier: MIT
#include "typing_area.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QTimerEvent>
#include <algorithm>
#include <initializer_list>
#include <limits>
#include <utility>

#include "continuation_breaks.h"
#include "paragraph_cursor.h"
#include "plain_scroll_probe.h"
#include "split_paragraph_layout.h"
#include "typed_document.h"
#include "typed_key.h"
#include "typed_mime_data.h"
#include "typing_area_accessible.h"

namespace tapwise {

// Marks the area as handling an event of its own: the cursor is kept off breaks by the handler
// itself, and the edits are settled when it is done. The view is then put where a plain edit
// would have put it: after an edit, the line at the top before it, moved only to bring the
// cursor into view; otherwise, if the view scrolled down to follow the cursor, as a plain edit
// scrolls. Neither throws.
class TypingArea::Handling {
  public:
    explicit Handling(TypingArea& area)
        : area_(area), outermost_(!area.handling_), top_(area.verticalScrollBar()->value()) {
        area.handling_ = true;
        if (outermost_) area.paged_ = false;
    }
    ~Handling() {
        if (!outermost_) return;
        const bool edited = area_.typed_->isUnsettled();
        area_.settle();
        if (edited) {
            area_.verticalScrollBar()->setValue(top_);
            area_.followCursor();
        } else if (!area_.paged_ && area_.verticalScrollBar()->value() > top_) {
            area_.scrollAsPlainEdit();
        }
        area_.handling_ = false;
        area_.reportCursor();
    }
    Handling(const Handling&) = delete;
    Handling& operator=(const Handling&) = delete;

  private:
    TypingArea& area_;
    bool outermost_;
    int top_;  // the vertical scroll bar's value before the event
};

namespace {

bool matchesAny(const QKeyEvent& event, std::initializer_list<QKeySequence::StandardKey> keys) {
    return std::any_of(keys.begin(), keys.end(),
                       [&event](QKeySequence::StandardKey key) { return event.matches(key); });
}

bool isPlainBackspace(const QKeyEvent& event) {
    return event.key() == Qt::Key_Backspace &&
           (event.modifiers() & ~Qt::ShiftModifier & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Keys that act on what lies before the cursor in a paragraph written in `direction`: the
// arrows move the way the paragraph runs, so in a right-to-left one Right moves back.
bool actsBackwards(const QKeyEvent& event, Qt::LayoutDirection direction) {
    if (isPlainBackspace(event) || event.matches(QKeySequence::DeleteStartOfWord)) return true;
    if (direction == Qt::RightToLeft) {
        return matchesAny(event, {QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar,
                                  QKeySequence::MoveToNextWord, QKeySequence::SelectNextWord});
    }
    return matchesAny(event, {QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar,
                              QKeySequence::MoveToPreviousWord, QKeySequence::SelectPreviousWord});
}

}  // namespace

TypingArea::TypingArea(QWidget* parent)
    : QPlainTextEdit(parent), scrollProbe_(std::make_unique<PlainScrollProbe>()) {
    // A document of the area's own, laid out so that a paragraph held in several blocks looks
    // as one.
    auto* document = new QTextDocument(this);
    auto* layout = new SplitParagraphLayout(document);
    document->setDocumentLayout(layout);
    document->setDefaultFont(font());
    setDocument(document);
    typed_ = new TypedDocument(*document, this);
    layout->setBreaks(&typed_->breaks());

    setFrameShape(QFrame::NoFrame);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves on to the next control instead of typing.
    setTabChangesFocus(true);

    connect(typed_, &TypedDocument::undoAvailable, this, &QPlainTextEdit::undoAvailable);
    connect(typed_, &TypedDocument::redoAvailable, this, &QPlainTextEdit::redoAvailable);
    // Edits that reach the document past the area's own handlers: the program setting the text,
    // a menu entry, a screen reader.
    connect(typed_, &TypedDocument::edited, this, [this] {
        if (!handling_) scheduleSettle();
    });
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        if (handling_) return;
        keepCursorOffBreaks(Landing::Forward);
        reportCursor();
    });
    connect(this, &QPlainTextEdit::selectionChanged, this, [this] {
        if (!handling_) reportCursor();
    });
    connect(typed_, &TypedDocument::typedTextChanged, this, &TypingArea::reportTypedEdit);
}

TypingArea::~TypingArea() = default;

QString TypingArea::typedText() const { return typed_->plainText(); }

QString TypingArea::typedText(int from, int to) const {
    const int length = typedLength();
    from = std::clamp(from, 0, length);
    to = std::clamp(to, from, length);
    return typed_->text(from, to).replace(QChar(QChar::ParagraphSeparator), u'\n');
}

int TypingArea::typedLength() const { return typed_->typedLength(); }

void TypingArea::replaceTypedText(int from, int to, const QString& text) {
    Handling handling(*this);
    const ContinuationBreaks& breaks = typed_->breaks();
    const int length = typedLength();
    from = std::clamp(from, 0, length);
    to = std::clamp(to, from, length);
    QTextCursor cursor(document());
    cursor.setPosition(breaks.documentPosition(from));
    cursor.setPosition(breaks.documentPosition(to), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    if (text.isEmpty()) {
        // What a paste of nothing over a selection would do, if a paste could carry nothing.
        const auto kind = typed_->editsAs(EditKind::Step);
        cursor.removeSelectedText();
        setTextCursor(cursor);
    } else {
        QMimeData pasted;
        pasted.setText(text);
        insertFromMimeData(&pasted);
    }
    keepCursorOffBreaks(Landing::Forward);
}

int TypingArea::typedCursorPosition() const {
    return typed_->breaks().typedPosition(textCursor().position());
}

int TypingArea::typedAnchor() const {
    return typed_->breaks().typedPosition(textCursor().anchor());
}

void TypingArea::setTypedSelection(int anchor, int position) {
    Handling handling(*this);
    const ContinuationBreaks& breaks = typed_->breaks();
    const int length = typedLength();
    QTextCursor cursor(document());
    cursor.setPosition(breaks.documentPosition(std::clamp(anchor, 0, length)));
    cursor.setPosition(breaks.documentPosition(std::clamp(position, 0, length)),
                       QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    keepCursorOffBreaks(Landing::Forward);
}

void TypingArea::reportTypedEdit(int from, const QString& removed, const QString& added) {
    if (removed.isEmpty()) {
        QAccessibleTextInsertEvent event(this, from, added);
        TypingAreaAccessible::send(event);
    } else if (added.isEmpty()) {
        QAccessibleTextRemoveEvent event(this, from, removed);
        TypingAreaAccessible::send(event);
    } else {
        QAccessibleTextUpdateEvent event(this, from, removed, added);
        TypingAreaAccessible::send(event);
    }
}

void TypingArea::reportCursor() {
    // Nothing to do per key unless an assistive technology listens.
    if (!QAccessible::isActive()) return;
    const int cursor = typedCursorPosition();
    const int anchor = typedAnchor();
    if (cursor == reportedCursor_ && anchor == reportedAnchor_) return;
    // A selection came, went or changed.
    const bool selectionChanged = anchor != cursor || reportedAnchor_ != reportedCursor_;
    reportedCursor_ = cursor;
    reportedAnchor_ = anchor;
    if (selectionChanged) {
        QAccessibleTextSelectionEvent selection(this, std::min(anchor, cursor),
                                                std::max(anchor, cursor));
        selection.setCursorPosition(cursor);
        TypingAreaAccessible::send(selection);
    }
    QAccessibleTextCursorEvent moved(this, cursor);
    TypingAreaAccessible::send(moved);
}

bool TypingArea::offer(const QString& character) const { return !handler_ || handler_(character); }

void TypingArea::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers().testFlag(Qt::AltModifier) && !event->text().isEmpty()) {
        // An Alt combination types nothing; it goes on to the window as a shortcut would.
        event->ignore();
        return;
    }
    Handling handling(*this);
    const QStringList characters = charactersOf(textOfKey(*event));
    if (characters.size() > 1) {
        typeCharacters(characters);
        event->accept();
        return;
    }
    // The area's own handling applies a single character (and does what the key means beyond
    // that, such as Backspace deleting or Ctrl+C copying).
    if (characters.size() == 1 && !offer(characters.front())) {
        event->accept();
        return;
    }
    editByKey(event);
}

void TypingArea::typeCharacters(const QStringList& characters) {
    // One key that types several characters at once: each is offered and applied in turn, and
    // the first one refused ends the key.
    for (const QString& character : characters) {
        if (!offer(character)) break;
        insertPlainText(character);
    }
    // As after any key a text edit types: inserting text alone need not scroll.
    ensureCursorVisible();
    keepCursorOffBreaks(Landing::Forward);
}

void TypingArea::editByKey(QKeyEvent* event) {
    if (event->matches(QKeySequence::Undo)) {
        undo();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Redo)) {
        redo();
        event->accept();
        return;
    }
    // Backspace and Delete without a selection remove single characters, which run together
    // into one step of the history; every other removal is a step of its own.
    const bool removesOne = !textCursor().hasSelection() &&
                            (isPlainBackspace(*event) || event->matches(QKeySequence::Delete));
    const auto kind = typed_->editsAs(removesOne ? EditKind::Deleting : EditKind::Typing);
    if (actByWord(*event)) {
        event->accept();
        return;
    }
    stepOntoBreakFor(*event);
    const bool pagesUp =
        matchesAny(*event, {QKeySequence::MoveToPreviousPage, QKeySequence::SelectPreviousPage});
    const std::optional<PageUp> pageUp = pagesUp ? std::optional(plainPageUp()) : std::nullopt;
    QPlainTextEdit::keyPressEvent(event);
    if (pageUp) {
        pageUpAsPlainEdit(*pageUp, event->matches(QKeySequence::SelectPreviousPage)
                                       ? QTextCursor::KeepAnchor
                                       : QTextCursor::MoveAnchor);
    }
    // Paging scrolls by its own rule, not to bring the cursor into view.
    paged_ = matchesAny(*event, {QKeySequence::MoveToPreviousPage, QKeySequence::MoveToNextPage,
                                 QKeySequence::SelectPreviousPage, QKeySequence::SelectNextPage});
    if (paged_ ||
        matchesAny(*event, {QKeySequence::MoveToPreviousLine, QKeySequence::MoveToNextLine,
                            QKeySequence::SelectPreviousLine, QKeySequence::SelectNextLine})) {
        keepCursorOffBreaks(Landing::Vertical);
    } else if (matchesAny(*event, {QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine})) {
        keepCursorOffBreaks(Landing::EndOfLine);
    } else {
        keepCursorOffBreaks(Landing::Forward);
    }
}

bool TypingArea::actByWord(const QKeyEvent& event) {
    // The keys a text edit moves or deletes by words with, and how it does so.
    struct WordKey {
        QKeySequence::StandardKey key;
        QTextCursor::MoveOperation move;
        bool select;
        bool remove;
    };
    static constexpr WordKey kWordKeys[] = {
        {QKeySequence::MoveToNextWord, QTextCursor::WordRight, false, false},
        {QKeySequence::MoveToPreviousWord, QTextCursor::WordLeft, false, false},
        {QKeySequence::SelectNextWord, QTextCursor::WordRight, true, false},
        {QKeySequence::SelectPreviousWord, QTextCursor::WordLeft, true, false},
        {QKeySequence::DeleteEndOfWord, QTextCursor::NextWord, true, true},
        {QKeySequence::DeleteStartOfWord, QTextCursor::PreviousWord, true, true},
    };
    // Every word key is an arrow, Backspace or Delete with a modifier; a letter is not looked up.
    const int pressed = event.key();
    if (event.modifiers() == Qt::NoModifier ||
        (pressed != Qt::Key_Left && pressed != Qt::Key_Right && pressed != Qt::Key_Backspace &&
         pressed != Qt::Key_Delete)) {
        return false;
    }
    const auto* word =
        std::find_if(std::begin(kWordKeys), std::end(kWordKeys),
                     [&event](const WordKey& entry) { return event.matches(entry.key); });
    if (word == std::end(kWordKeys)) return false;
    // A deletion over a selection deletes the selection; a text edit does it alike.
    if (word->remove && textCursor().hasSelection()) return false;
    const int from = typedCursorPosition();
    const int to = actInParagraph(*typed_, from, [word](QTextCursor& cursor) {
                       cursor.setVisualNavigation(!word->remove);
                       cursor.movePosition(word->move);
                   }).second;
    // Leaving the paragraph, the area's own handling does what a text edit does.
    if (to == from) return false;
    const ContinuationBreaks& breaks = typed_->breaks();
    QTextCursor cursor = textCursor();
    const int anchor = word->select ? typedAnchor() : to;
    cursor.setPosition(breaks.documentPosition(anchor));
    cursor.setPosition(breaks.documentPosition(to), QTextCursor::KeepAnchor);
    if (word->remove) cursor.removeSelectedText();
    setTextCursor(cursor);
    ensureCursorVisible();
    keepCursorOffBreaks(Landing::Forward);
    return true;
}

void TypingArea::stepOntoBreakFor(const QKeyEvent& event) {
    const ContinuationBreaks& breaks = typed_->breaks();
    QTextCursor cursor = textCursor();
    const int position = cursor.position();
    int blockEnd = -1;  // the end of the block before the break at the cursor
    if (breaks.startsContinuation(position)) {
        blockEnd = position - 1;
    } else if (breaks.endsBeforeContinuation(position)) {
        blockEnd = position;
    } else {
        return;
    }
    // Before the break, Backspace removes the last typed character and Left (Right, right to
    // left) moves past it; after it, everything else acts as at the start of the next line.
    // Both blocks run the paragraph's way.
    const int target =
        actsBackwards(event, cursor.block().textDirection()) ? blockEnd : blockEnd + 1;
    if (target == position) return;
    cursor.setPosition(target,
                       cursor.hasSelection() ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
    setTextCursor(cursor);
}

void TypingArea::keepCursorOffBreaks(Landing landing) {
    // A block that the next one continues ends at the same typed position as the next one
    // starts; the cursor stays at the start, as the whole paragraph would show it, unless it came
    // to the end of the line on it (see Landing).
    const ContinuationBreaks& breaks = typed_->breaks();
    QTextCursor cursor = textCursor();
    int position = cursor.position();
    int anchor = cursor.anchor();
    if (breaks.endsBeforeContinuation(position)) {
        switch (landing) {
            case Landing::Forward:
                position += 1;
                break;
            case Landing::Click:
            case Landing::Vertical: {
                QTextCursor before(document());
                before.setPosition(position);
                before.movePosition(QTextCursor::PreviousCharacter);
                position = before.position();
                break;
            }
            case Landing::EndOfLine:
                position += document()->characterAt(position - 1).isSpace() ? -1 : 1;
                break;
        }
    }
    if (!cursor.hasSelection()) {
        anchor = position;
    } else if (breaks.endsBeforeContinuation(anchor)) {
        anchor += 1;
    }
    if (position == cursor.position() && anchor == cursor.anchor()) return;
    const int column = cursor.verticalMovementX();
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    if (landing == Landing::Vertical) cursor.setVerticalMovementX(column);
    const QScopedValueRollback handling(handling_, true);
    setTextCursor(cursor);
}

void TypingArea::inputMethodEvent(QInputMethodEvent* event) {
    Handling handling(*this);
    // An input method's text is laid out with the paragraph around it, whose lines then move
    // as in a plain edit only where that paragraph is one block: it is held so until the
    // composition ends (see settle()).
    if (!event->preeditString().isEmpty() && !composing()) {
        // Joining renumbers the blocks the view counts its top from: the same line stays there.
        const auto [paragraph, line] = topParagraphLine();
        typed_->joinParagraph(textCursor().position());
        showParagraphLine(paragraph, line);
    }
    const auto kind = typed_->editsAs(EditKind::Step);
    // Each event is one step of the history, however many pieces it is applied in.
    typed_->beginStep();
    applyInputMethodEvent(event);
    typed_->endStep();
}

void TypingArea::applyInputMethodEvent(QInputMethodEvent* event) {
    // Each piece edits at the cursor, replacing the selection if any (or text just before).
    const auto passOn = [this](QInputMethodEvent* piece) {
        const auto from =
            typed_->editsFrom(typed_->breaks().typedPosition(textCursor().selectionStart()));
        QPlainTextEdit::inputMethodEvent(piece);
    };
    const bool replaces = event->replacementStart() != 0 || event->replacementLength() != 0;
    if (replaces && textCursor().hasSelection()) {
        // The area removes the selection before it replaces; done first, the two edits each
        // stay in one place.
        QTextCursor cursor = textCursor();
        cursor.removeSelectedText();
        setTextCursor(cursor);
    }
    // The replacement counts typed characters from the cursor.
    const auto [replacementStart, replacementLength] =
        replaces ? documentRange(event->replacementStart(), event->replacementLength())
                 : std::pair{0, 0};
    const QStringList characters = charactersOf(event->commitString());
    if (characters.isEmpty()) {
        if (!replaces) {
            passOn(event);
            return;
        }
        QInputMethodEvent replacing(event->preeditString(), event->attributes());
        replacing.setCommitString(QString(), replacementStart, replacementLength);
        passOn(&replacing);
        return;
    }
    // A commit (a dead key, a compose sequence, a word from an input method) is applied one
    // character at a time, each after the handler has taken it. The first piece replaces what
    // the event says to replace; the last one carries the new pre-edit text.
    for (qsizetype i = 0; i < characters.size(); ++i) {
        const bool first = i == 0;
        const bool last = i + 1 == characters.size();
        if (!offer(characters.at(i))) {
            QInputMethodEvent rest(event->preeditString(), event->attributes());
            passOn(&rest);
            return;
        }
        QInputMethodEvent piece(last ? event->preeditString() : QString(),
                                last ? event->attributes() : QList<QInputMethodEvent::Attribute>());
        piece.setCommitString(characters.at(i), first ? replacementStart : 0,
                              first ? replacementLength : 0);
        passOn(&piece);
    }
    keepCursorOffBreaks(Landing::Forward);
}

std::pair<int, int> TypingArea::documentRange(int typedStart, int typedLength) const {
    const ContinuationBreaks& breaks = typed_->breaks();
    const int cursor = textCursor().position();
    const int typedCursor = breaks.typedPosition(cursor);
    const int end = typed_->typedLength();
    const int from = breaks.documentPosition(std::clamp(typedCursor + typedStart, 0, end));
    const int to =
        breaks.documentPosition(std::clamp(typedCursor + typedStart + typedLength, 0, end));
    return {from - cursor, to - from};
}

QVariant TypingArea::inputMethodQuery(Qt::InputMethodQuery query) const {
    return inputMethodQuery(query, QVariant());
}

// The argument is taken by value, as in the invokable that input methods call by name.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
QVariant TypingArea::inputMethodQuery(Qt::InputMethodQuery query, QVariant argument) const {
    // The surrounding text stays the cursor's block, with positions in it, as the area gives
    // them; what reaches past the block is given as typed.
    const ContinuationBreaks& breaks = typed_->breaks();
    const QTextCursor cursor = textCursor();
    const int typedCursor = breaks.typedPosition(cursor.position());
    const auto plain = [](QString text) {
        return text.replace(QChar(QChar::ParagraphSeparator), u'\n');
    };
    switch (query) {
        case Qt::ImAbsolutePosition:
            return typedCursor;
        case Qt::ImCurrentSelection:
            return typed_->text(breaks.typedPosition(cursor.selectionStart()),
                                breaks.typedPosition(cursor.selectionEnd()));
        case Qt::ImTextBeforeCursor: {
            // At least what stands before the cursor in its block, as the area gives.
            const int wanted =
                std::max(argument.isValid() ? argument.toInt() : 1024, cursor.positionInBlock());
            return plain(typed_->text(std::max(0, typedCursor - wanted), typedCursor));
        }
        case Qt::ImTextAfterCursor: {
            const int wanted = std::max(argument.isValid() ? argument.toInt() : 1024,
                                        cursor.block().length() - 1 - cursor.positionInBlock());
            return plain(
                typed_->text(typedCursor, std::min(typed_->typedLength(), typedCursor + wanted)));
        }
        default:
            return QPlainTextEdit::inputMethodQuery(query, argument);
    }
}

void TypingArea::mousePressEvent(QMouseEvent* event) {
    Handling handling(*this);
    // A press during a composition ends it, which marks the paragraph as changed without
    // changing its text. Taken as a step of its own, the mark is narrowed to nothing and leaves
    // no step in the history, as in a plain edit.
    const auto kind = typed_->editsAs(EditKind::Step);
    // The same test the area makes for its own triple click.
    const bool tripleClick =
        event->button() == Qt::LeftButton && tripleClickTimer_.isActive() &&
        verticalScrollBar()->value() == doubleClickScroll_ &&
        (event->position() - doubleClickAt_).manhattanLength() < QApplication::startDragDistance();
    const bool leftButton = event->button() == Qt::LeftButton;
    // Only Shift held: a press that extends the selection rather than placing the cursor.
    const bool extends = leftButton && event->modifiers() == Qt::ShiftModifier;
    const int anchorBefore = typedAnchor();
    const int cursorBefore = typedCursorPosition();
    // The text edit underneath tells a triple click by the press's place relative to the first
    // block shown, which here can be another block than at the double click once the view
    // scrolled. Where it would tell otherwise than the area, it is given the area's answer
    // through the distance that counts as near: a triple click is passed on while any distance
    // does, and a press that is not one while none does, as the single press it is (it places
    // the cursor or, with Shift, extends the selection).
    const bool nearForTheEditUnderneath =
        tripleClickTimer_.isActive() &&
        (event->position() - contentOffset() - doubleClickInContent_).manhattanLength() <
            QApplication::startDragDistance();
    if (tripleClick) tripleClickTimer_.stop();
    if (leftButton && tripleClick != nearForTheEditUnderneath) {
        const int near = QApplication::startDragDistance();
        QApplication::setStartDragDistance(tripleClick ? std::numeric_limits<int>::max() : 0);
        QPlainTextEdit::mousePressEvent(event);
        QApplication::setStartDragDistance(near);
    } else {
        QPlainTextEdit::mousePressEvent(event);
    }
    // A press on the text being composed is the input method's, as in a plain edit; one
    // elsewhere has ended the composition.
    if (composing()) return;
    if (tripleClick) {
        selectWholeParagraphs();
        // An empty paragraph at the end of the text gives nothing to extend from.
        tripleClickedParagraph_ = QTextCursor();
        if (textCursor().hasSelection()) {
            tripleClickedParagraph_ = QTextCursor(document());
            tripleClickedParagraph_.setPosition(textCursor().selectionStart());
            tripleClickedParagraph_.setPosition(textCursor().selectionEnd(),
                                                QTextCursor::KeepAnchor);
        }
        pressMayDrag_ = false;
        return;
    }
    if (extends && tripleClickedParagraph_.hasSelection()) {
        extendByParagraphs(typedPositionAt(event->position().toPoint()));
        return;
    }
    if (extends && doubleClickedWord_.hasSelection()) {
        if (!extendByWords(typedPositionAt(event->position().toPoint()), event->position().x())) {
            setTypedSelection(anchorBefore, cursorBefore);
        }
        return;
    }
    // A press without Shift either placed the cursor or, on the selection, kept it for a drag.
    pressMayDrag_ = leftButton && !extends && textCursor().hasSelection();
    if (leftButton && !extends && !pressMayDrag_) {
        tripleClickedParagraph_ = QTextCursor();
        doubleClickedWord_ = QTextCursor();
    }
    keepCursorOffBreaks(Landing::Click);
}

void TypingArea::mouseMoveEvent(QMouseEvent* event) {
    Handling handling(*this);
    const int anchorBefore = typedAnchor();
    const int cursorBefore = typedCursorPosition();
    QPlainTextEdit::mouseMoveEvent(event);
    // A drag does not scroll the view to the cursor: only leaving the view scrolls it (on a
    // timer, as in a plain edit). Setting the cursor here would.
    const int top = verticalScrollBar()->value();
    const bool extends = !pressMayDrag_ && event->buttons().testFlag(Qt::LeftButton);
    if (extends && tripleClickedParagraph_.hasSelection()) {
        extendByParagraphs(typedPositionAt(event->position().toPoint()));
    } else if (extends && doubleClickedWord_.hasSelection()) {
        if (!extendByWords(typedPositionAt(event->position().toPoint()), event->position().x())) {
            setTypedSelection(anchorBefore, cursorBefore);
        }
    } else {
        keepCursorOffBreaks(Landing::Click);
    }
    verticalScrollBar()->setValue(top);
}

void TypingArea::mouseReleaseEvent(QMouseEvent* event) {
    Handling handling(*this);
    QPlainTextEdit::mouseReleaseEvent(event);
    // A release after a press on the selection that did not end in a drop places the cursor
    // where it is, as a click does: at the place a plain edit hits (right of a line before a
    // break, the edit underneath hits after the line's closing space).
    const bool placedByRelease =
        pressMayDrag_ && event->button() == Qt::LeftButton && !textCursor().hasSelection();
    if (event->button() == Qt::LeftButton) pressMayDrag_ = false;
    if (placedByRelease) {
        const int hit = typedPositionAt(event->position().toPoint());
        setTypedSelection(hit, hit);
        return;
    }
    keepCursorOffBreaks(Landing::Forward);
}

void TypingArea::mouseDoubleClickEvent(QMouseEvent* event) {
    Handling handling(*this);
    // Ends a composition as a press does (see mousePressEvent).
    const auto kind = typed_->editsAs(EditKind::Step);
    pressMayDrag_ = false;
    QPlainTextEdit::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) {
        // The word at the place a plain edit hits (at the end of a line before a break, the
        // text edit underneath hits after the line's closing space, where no word is), whole
        // even where it runs across a break; only the cursor, there, if no word is.
        const int clicked = typedPositionAt(event->position().toPoint());
        const auto [anchor, position] = actInParagraph(*typed_, clicked, [](QTextCursor& cursor) {
            cursor.select(QTextCursor::WordUnderCursor);
        });
        // A double click selects without scrolling, which setting the cursor would do.
        const int top = verticalScrollBar()->value();
        setTypedSelection(anchor, position);
        verticalScrollBar()->setValue(top);
        doubleClickedWord_ = textCursor();
    }
    if (event->button() == Qt::LeftButton) {
        tripleClickTimer_.start(QApplication::doubleClickInterval(), this);
        doubleClickAt_ = event->position();
        doubleClickInContent_ = event->position() - contentOffset();
        doubleClickScroll_ = verticalScrollBar()->value();
    }
    keepCursorOffBreaks(Landing::Forward);
}

void TypingArea::selectWholeParagraphs() {
    // A triple click selects its block with the block's paragraph separator; here that is a
    // whole paragraph, and a drag from there extends by paragraphs.
    QTextCursor cursor = textCursor();
    if (!cursor.hasSelection()) return;
    const bool forwards = cursor.position() >= cursor.anchor();
    const int start = typed_->paragraphStart(cursor.selectionStart());
    const int lastCharacter = std::max(cursor.selectionStart(), cursor.selectionEnd() - 1);
    const int end =
        std::min(typed_->paragraphEnd(lastCharacter) + 1, document()->characterCount() - 1);
    cursor.setPosition(forwards ? start : end);
    cursor.setPosition(forwards ? end : start, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void TypingArea::timerEvent(QTimerEvent* event) {
    if (event->timerId() == tripleClickTimer_.timerId()) {
        tripleClickTimer_.stop();
        return;
    }
    QPlainTextEdit::timerEvent(event);
}

void TypingArea::extendByParagraphs(int typedPosition) {
    const ContinuationBreaks& breaks = typed_->breaks();
    const int start = breaks.typedPosition(tripleClickedParagraph_.selectionStart());
    const int end = breaks.typedPosition(tripleClickedParagraph_.selectionEnd());
    if (typedPosition >= start && typedPosition <= end) {
        setTypedSelection(start, end);
    } else if (typedPosition < start) {
        setTypedSelection(end, typedParagraphAt(typedPosition).first);
    } else {
        setTypedSelection(start,
                          std::min(typedParagraphAt(typedPosition).second + 1, typedLength()));
    }
}

bool TypingArea::extendByWords(int typedPosition, qreal x) {
    const ContinuationBreaks& breaks = typed_->breaks();
    const int start = breaks.typedPosition(doubleClickedWord_.selectionStart());
    const int end = breaks.typedPosition(doubleClickedWord_.selectionEnd());
    if (typedPosition >= start && typedPosition <= end) {
        setTypedSelection(start, end);
        return true;
    }
    // As in a plain edit, only a pointer over a word that lies on one line moves the selection.
    const auto [wordStart, wordEnd] = typedWordAt(typedPosition);
    if (wordStart == wordEnd) return false;
    const QPointF startPoint = typedCursorPoint(wordStart);
    const QPointF endPoint = typedCursorPoint(wordEnd);
    if (startPoint.y() != endPoint.y() || x < startPoint.x() || x > endPoint.x()) return false;
    setTypedSelection(typedPosition < start ? end : start,
                      x - startPoint.x() < endPoint.x() - x ? wordStart : wordEnd);
    return true;
}

void TypingArea::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu(event->pos());
    // The standard entries would undo in the document, which keeps no history here.
    for (QAction* action : menu->actions()) {
        const bool undoes = action->objectName() == u"edit-undo";
        if (!undoes && action->objectName() != u"edit-redo") continue;
        disconnect(action, &QAction::triggered, nullptr, nullptr);
        connect(action, &QAction::triggered, this, undoes ? &TypingArea::undo : &TypingArea::redo);
        action->setEnabled(undoes ? typed_->isUndoAvailable() : typed_->isRedoAvailable());
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void TypingArea::dropEvent(QDropEvent* event) {
    Handling handling(*this);
    // The area's own drags start from its viewport.
    const bool moveWithin = event->source() == viewport() &&
                            event->dropAction() == Qt::MoveAction && !isReadOnly() &&
                            textCursor().hasSelection() && canInsertFromMimeData(event->mimeData());
    if (moveWithin) {
        moveWithinArea(event);
    } else if (!isReadOnly() && canInsertFromMimeData(event->mimeData())) {
        dropAsClicked(event);
    } else {
        QPlainTextEdit::dropEvent(event);
    }
    keepCursorOffBreaks(Landing::Forward);
}

void TypingArea::dropAsClicked(QDropEvent* event) {
    // Dropped where a click at the same point would put the cursor: at the end of a line that a
    // space wrapped, before that space, as on any wrapped line. The area would insert after it
    // where a break follows.
    QDragLeaveEvent leave;
    QPlainTextEdit::dragLeaveEvent(&leave);  // ends the drop marker and the scrolling
    QTextCursor insertion = cursorForPosition(event->position().toPoint());
    setTextCursor(insertion);
    keepCursorOffBreaks(Landing::Click);
    insertFromMimeData(event->mimeData());
    event->acceptProposedAction();
}

void TypingArea::moveWithinArea(QDropEvent* event) {
    // The area would remove the selection and insert it at the drop in one edit, which the
    // document reports as one change reaching from one place to the other. Made here as two
    // edits in one step of the history, each stays in one place.
    QDragLeaveEvent leave;
    QPlainTextEdit::dragLeaveEvent(&leave);  // ends the drop marker and the scrolling
    const ContinuationBreaks& breaks = typed_->breaks();
    QTextCursor selection = textCursor();
    const int from = breaks.typedPosition(selection.selectionStart());
    const int to = breaks.typedPosition(selection.selectionEnd());
    const int drop =
        breaks.typedPosition(cursorForPosition(event->position().toPoint()).position());
    const int target = drop <= from ? drop : (drop >= to ? drop - (to - from) : from);
    typed_->beginStep();
    {
        const auto kind = typed_->editsAs(EditKind::Step);
        selection.removeSelectedText();
    }
    QTextCursor insertion(document());
    insertion.setPosition(breaks.documentPosition(target));
    setTextCursor(insertion);
    insertFromMimeData(event->mimeData());
    typed_->endStep();
    event->acceptProposedAction();
}

void TypingArea::insertFromMimeData(const QMimeData* source) {
    if (source == nullptr) return;
    const QString text = source->text();
    if (text.isNull()) return;
    const auto kind = typed_->editsAs(EditKind::Pasted);
    QTextCursor cursor = textCursor();
    const auto from = typed_->editsFrom(typed_->breaks().typedPosition(cursor.selectionStart()));
    cursor.insertFragment(QTextDocumentFragment::fromPlainText(text));
    setTextCursor(cursor);
    ensureCursorVisible();
}

QMimeData* TypingArea::createMimeDataFromSelection() const {
    const QTextCursor cursor = textCursor();
    return new TypedMimeData(typed_->fragment(cursor.selectionStart(), cursor.selectionEnd()));
}

void TypingArea::undo() { replay(typed_->undo()); }

void TypingArea::redo() { replay(typed_->redo()); }

void TypingArea::replay(std::optional<int> cursor) {
    // A text edit brings its cursor into view on every undo and redo, even one that has nothing
    // to take back.
    if (!cursor) {
        ensureCursorVisible();
        return;
    }
    Handling handling(*this);
    QTextCursor caret(document());
    caret.setPosition(*cursor);
    setTextCursor(caret);
    keepCursorOffBreaks(Landing::Forward);
}

void TypingArea::resizeEvent(QResizeEvent* event) {
    const auto [paragraph, line] = topParagraphLine();
    QPlainTextEdit::resizeEvent(event);
    if (viewport()->width() == splitWidth_) return;
    resplit();
    // Wrapped anew, a plain edit shows the same line of the same paragraph at the top, not the
    // same text; the area's own base would keep the same line of the same block.
    if (!resplitWaits_) showParagraphLine(paragraph, line);
}

void TypingArea::changeEvent(QEvent* event) {
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) resplit();
}

void TypingArea::settle() {
    // The paragraph being composed in stays whole until the composition ends.
    if (composing()) return;
    if (resplitWaits_) resplit();
    if (!typed_->isUnsettled()) return;
    // Settling moves no line from above the top of the view to below it or back: the view keeps
    // its place by counting lines, as a plain edit's does.
    const int top = verticalScrollBar()->value();
    bool changed = false;
    {
        const QScopedValueRollback handling(handling_, true);
        changed = typed_->settle(textCursor().position());
    }
    if (changed) {
        // The cursor kept the column it had for Up and Down in the blocks before they changed
        // under it; a plain edit, whose lines are laid out as the edit is made, takes them from
        // where the cursor shows after it.
        QTextCursor cursor = textCursor();
        const int position = cursor.position();
        cursor.setPosition(cursor.anchor());
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        {
            const QScopedValueRollback handling(handling_, true);
            setTextCursor(cursor);
        }
        verticalScrollBar()->setValue(top);
        keepCursorOffBreaks(Landing::Forward);
    }
}

void TypingArea::followCursor() {
    // The text edit underneath decides, by the same rule as a plain edit, whether the cursor is
    // out of view; scrolled down, the view is put where a plain edit would scroll to.
    const int top = verticalScrollBar()->value();
    ensureCursorVisible();
    if (verticalScrollBar()->value() > top) scrollAsPlainEdit();
}

void TypingArea::scheduleSettle() {
    if (settleScheduled_) return;
    settleScheduled_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            settleScheduled_ = false;
            settle();
        },
        Qt::QueuedConnection);
}

void TypingArea::resplit() {
    splitWidth_ = viewport()->width();
    // While an input method composes, its text is in the layout of one block only; joining
    // that block with others would lose it. The paragraphs are split afresh once it is done.
    resplitWaits_ = composing();
    if (resplitWaits_) return;
    const int top = topTypedPosition();
    bool changed = false;
    {
        const QScopedValueRollback handling(handling_, true);
        changed = typed_->resplit(textCursor().position());
    }
    if (changed) {
        showAtTop(top);
        keepCursorOffBreaks(Landing::Forward);
    }
}

bool TypingArea::composing() const {
    const QTextLayout* layout = textCursor().block().layout();
    return layout != nullptr && !layout->preeditAreaText().isEmpty();
}

int TypingArea::topTypedPosition() const {
    // The vertical scroll bar counts lines: those of the blocks above the first one shown, and
    // those of that block above the view.
    const QTextBlock top = firstVisibleBlock();
    const QTextLayout* layout = top.layout();
    const int line = verticalScrollBar()->value() - top.firstLineNumber();
    int position = top.position();
    if (layout != nullptr && line > 0 && line < layout->lineCount()) {
        position += layout->lineAt(line).textStart();
    }
    return typed_->breaks().typedPosition(position);
}

void TypingArea::scrollAsPlainEdit() {
    // The lines from a line start well above the view's height over the cursor's line (or from
    // the start of the document) to the end of the block after the cursor's: all that a plain
    // edit looks at to bring the cursor into view, wrapped as the whole paragraph is.
    QAbstractTextDocumentLayout* layout = document()->documentLayout();
    const int cursor = textCursor().position();
    QTextBlock block = document()->findBlock(cursor);
    layout->blockBoundingRect(block);  // lays the block out
    int line = block.layout()->lineForTextPosition(cursor - block.position()).lineNumber();
    int from = block.position() + block.layout()->lineAt(std::max(line, 0)).textStart();
    const qreal reach = 2.0 * viewport()->height();
    for (qreal above = 0; above < reach;) {
        if (line <= 0) {
            if (!block.previous().isValid()) break;
            block = block.previous();
            layout->blockBoundingRect(block);
            line = block.layout()->lineCount();
            continue;
        }
        --line;
        const QTextLine previous = block.layout()->lineAt(line);
        above += previous.height();
        from = block.position() + previous.textStart();
    }
    QTextBlock last = document()->findBlock(cursor);
    if (last.next().isValid()) last = last.next();
    const int to = last.position() + last.length() - 1;

    const ContinuationBreaks& breaks = typed_->breaks();
    const int typedFrom = breaks.typedPosition(from);
    const int top =
        scrollProbe_->topAfterShowing(*this, typedText(typedFrom, breaks.typedPosition(to)),
                                      breaks.inFirstParagraph(document()->findBlock(from)),
                                      breaks.typedPosition(cursor) - typedFrom);
    showAtTop(typedFrom + top);
}

std::pair<int, int> TypingArea::topParagraphLine() const {
    const ContinuationBreaks& breaks = typed_->breaks();
    QTextBlock block = firstVisibleBlock();
    int line = verticalScrollBar()->value() - block.firstLineNumber();
    while (breaks.continues(block)) {
        block = block.previous();
        line += block.lineCount();
    }
    return {breaks.typedPosition(block.position()), line};
}

void TypingArea::showParagraphLine(int typedParagraphStart, int line) {
    const QTextBlock first = document()->findBlock(
        typed_->breaks().documentPosition(std::min(typedParagraphStart, typedLength())));
    verticalScrollBar()->setValue(first.firstLineNumber() + line);
}

void TypingArea::showAtTop(int typedPosition) {
    const int position = typed_->breaks().documentPosition(typedPosition);
    const QTextBlock block = document()->findBlock(position);
    document()->documentLayout()->blockBoundingRect(block);  // lays the block out
    const QTextLine line = block.layout()->lineForTextPosition(position - block.position());
    verticalScrollBar()->setValue(block.firstLineNumber() +
                                  (line.isValid() ? line.lineNumber() : 0));
}

}  // namespace tapwise
