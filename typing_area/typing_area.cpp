// SPDX-License-Identifier: MIT
#include "typing_area.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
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
#include <algorithm>
#include <initializer_list>
#include <utility>

#include "click_counter.h"
#include "continuation_breaks.h"
#include "paragraph_cursor.h"
#include "split_paragraph_layout.h"
#include "typed_document.h"
#include "typed_key.h"
#include "typed_mime_data.h"
#include "typing_area_accessible.h"
#include "view_rule.h"

namespace tapwise {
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
    : QPlainTextEdit(parent),
      view_(std::make_unique<ViewRule>(*this)),
      clicks_(std::make_unique<ClickCounter>()) {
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
    // Edits that reach the document past the area's own handlers, such as the program setting
    // the text.
    connect(typed_, &TypedDocument::edited, this, [this] {
        if (eventDepth_ == 0) scheduleSettle();
    });
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        if (eventDepth_ > 0) return;
        keepCursorOffBreaks(Landing::Forward);
        reportCursor();
    });
    connect(this, &QPlainTextEdit::selectionChanged, this, [this] {
        if (eventDepth_ == 0) reportCursor();
    });
    connect(typed_, &TypedDocument::typedTextChanged, this, &TypingArea::reportTypedEdit);
}

TypingArea::~TypingArea() = default;

void TypingArea::beginEvent(ViewAfter view) {
    if (eventDepth_++ > 0) return;
    viewAfter_ = view;
    const int anchor = typedAnchor();
    const int cursor = typedCursorPosition();
    selectionBefore_ = {anchor, cursor};
    typed_->expectEdits(std::min(anchor, cursor), std::max(anchor, cursor),
                        TypedSelection{anchor, cursor});
}

void TypingArea::finishEvent() {
    if (--eventDepth_ > 0) return;
    const bool edited = typed_->isUnsettled();
    {
        // Settling splits and joins blocks, which moves the cursor in the document only.
        const QScopedValueRollback depth(eventDepth_, 1);
        settle();
    }
    const int anchor = typedAnchor();
    const int cursor = typedCursorPosition();
    typed_->finishEdits(TypedSelection{anchor, cursor});
    const bool moved = selectionBefore_ != std::pair{anchor, cursor};
    if (edited || (moved && viewAfter_ == ViewAfter::FollowCursor))
        view_->bringCursorLineIntoView();
    reportCursor();
}

QString TypingArea::typedText() const { return typed_->plainText(); }

QString TypingArea::typedText(int from, int to) const {
    const int length = typedLength();
    from = std::clamp(from, 0, length);
    to = std::clamp(to, from, length);
    return typed_->text(from, to).replace(QChar(QChar::ParagraphSeparator), u'\n');
}

int TypingArea::typedLength() const { return typed_->typedLength(); }

void TypingArea::setPlainText(const QString& text) {
    beginEvent();
    forgetClickedUnits();
    // The whole text is replaced; a screen reader is told what it was.
    typed_->expectEditsAlso(0, typedLength());
    QPlainTextEdit::setPlainText(text);
    finishEvent();
}

void TypingArea::replaceTypedText(int from, int to, const QString& text) {
    beginEvent();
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
        typed_->expectEditsAlso(from, to);
        cursor.removeSelectedText();
        setTextCursor(cursor);
    } else {
        QMimeData pasted;
        pasted.setText(text);
        insertFromMimeData(&pasted);
    }
    keepCursorOffBreaks(Landing::Forward);
    finishEvent();
}

int TypingArea::typedCursorPosition() const {
    return typed_->breaks().typedPosition(textCursor().position());
}

int TypingArea::typedAnchor() const {
    return typed_->breaks().typedPosition(textCursor().anchor());
}

void TypingArea::setTypedSelection(int anchor, int position) {
    beginEvent(eventDepth_ > 0 ? viewAfter_ : ViewAfter::FollowCursor);
    const ContinuationBreaks& breaks = typed_->breaks();
    const int length = typedLength();
    QTextCursor cursor(document());
    cursor.setPosition(breaks.documentPosition(std::clamp(anchor, 0, length)));
    cursor.setPosition(breaks.documentPosition(std::clamp(position, 0, length)),
                       QTextCursor::KeepAnchor);
    {
        // Setting the cursor would scroll to it; the view follows by its own rule.
        const int top = verticalScrollBar()->value();
        setTextCursor(cursor);
        verticalScrollBar()->setValue(top);
    }
    keepCursorOffBreaks(Landing::Forward);
    finishEvent();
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
    beginEvent();
    handleKey(event);
    finishEvent();
}

void TypingArea::handleKey(QKeyEvent* event) {
    const QStringList characters = charactersOf(textOfKey(*event));
    holdParagraphWholeFor(characters.join(QString()));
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
    // into one step of the history, as typed characters do; every other edit by a key (Enter,
    // a removal of a selection or a word, a cut) is a step of its own.
    const bool removesOne = !textCursor().hasSelection() &&
                            (isPlainBackspace(*event) || event->matches(QKeySequence::Delete));
    const QString typed = textOfKey(*event);
    const bool typesCharacter =
        !typed.isEmpty() && typed.front().category() != QChar::Other_Control;
    const auto kind = typed_->editsAs(removesOne       ? EditKind::Deleting
                                      : typesCharacter ? EditKind::Typing
                                                       : EditKind::Step);
    if (actByWord(*event)) {
        event->accept();
        return;
    }
    stepOntoBreakFor(*event);
    // Paging is the area's own (see view_rule.h).
    struct PageKey {
        QKeySequence::StandardKey key;
        QTextCursor::MoveOperation move;
        QTextCursor::MoveMode mode;
    };
    static constexpr PageKey kPageKeys[] = {
        {QKeySequence::MoveToPreviousPage, QTextCursor::Up, QTextCursor::MoveAnchor},
        {QKeySequence::MoveToNextPage, QTextCursor::Down, QTextCursor::MoveAnchor},
        {QKeySequence::SelectPreviousPage, QTextCursor::Up, QTextCursor::KeepAnchor},
        {QKeySequence::SelectNextPage, QTextCursor::Down, QTextCursor::KeepAnchor},
    };
    const auto* page =
        std::find_if(std::begin(kPageKeys), std::end(kPageKeys),
                     [event](const PageKey& entry) { return event->matches(entry.key); });
    if (page != std::end(kPageKeys)) {
        view_->page(page->move, page->mode);
        keepCursorOffBreaks(Landing::Vertical);
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
    if (matchesAny(*event, {QKeySequence::MoveToPreviousLine, QKeySequence::MoveToNextLine,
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
    const QScopedValueRollback depth(eventDepth_, eventDepth_ + 1);
    setTextCursor(cursor);
}

void TypingArea::inputMethodEvent(QInputMethodEvent* event) {
    beginEvent();
    // An input method's text is laid out with the paragraph around it, whose lines then move
    // as in a plain edit only where that paragraph is one block: it is held so until the
    // composition ends (see settle()).
    if (!event->preeditString().isEmpty() && !composing()) {
        // Joining renumbers the blocks the view counts its top from: the same text stays there.
        const int top = topTypedPosition();
        typed_->joinParagraph(textCursor().position());
        showAtTop(top);
    }
    holdParagraphWholeFor(event->preeditString() + event->commitString());
    // Each event is one step of the history, however many pieces it is applied in: the changes
    // of one event join the first one's step.
    const auto kind = typed_->editsAs(EditKind::Step);
    applyInputMethodEvent(event);
    finishEvent();
}

void TypingArea::applyInputMethodEvent(QInputMethodEvent* event) {
    const auto passOn = [this](QInputMethodEvent* piece) {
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
    if (replaces) {
        const int cursor = typedCursorPosition();
        typed_->expectEditsAlso(cursor + event->replacementStart(),
                                cursor + event->replacementStart() + event->replacementLength());
    }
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
    beginEvent();
    // A press during a composition ends it, which marks the paragraph as changed without
    // changing its text: narrowed to nothing, that leaves no step in the history.
    const auto kind = typed_->editsAs(EditKind::Step);
    handlePress(event);
    finishEvent();
}

void TypingArea::handlePress(QMouseEvent* event) {
    const bool leftButton = event->button() == Qt::LeftButton;
    const bool thirdClick = clicks_->isThirdClick(*event);
    // Until shown otherwise below, the area answers the press, and its release, itself.
    ownPress_ = leftButton;
    // A press on the text being composed is the input method's, as in a plain edit; one
    // elsewhere ends the composition first.
    if (composing() || !leftButton) {
        ownPress_ = false;
        QPlainTextEdit::mousePressEvent(event);
        keepCursorOffBreaks(Landing::Click);
        // A left press that ended the composition placed the cursor, as a plain press does: a
        // drag from it selects from there, not by the words or paragraphs clicked before.
        if (leftButton && !composing()) forgetClickedUnits();
        return;
    }
    if (thirdClick) {
        selectParagraphAtCursor();
        pressMayDrag_ = false;
        return;
    }
    // Only Shift held: a press that extends the selection rather than placing the cursor.
    const bool extends = event->modifiers() == Qt::ShiftModifier;
    const int clicked = typedPositionAt(event->position().toPoint());
    if (extends && tripleClickedParagraph_.hasSelection()) {
        extendByParagraphs(clicked);
        return;
    }
    if (extends && doubleClickedWord_.hasSelection()) {
        const int anchorBefore = typedAnchor();
        const int cursorBefore = typedCursorPosition();
        if (!extendByWords(clicked, event->position().x())) {
            setTypedSelection(anchorBefore, cursorBefore);
        }
        return;
    }
    ownPress_ = false;
    QPlainTextEdit::mousePressEvent(event);
    // A press without Shift either placed the cursor or, on the selection, kept it for a drag.
    pressMayDrag_ = !extends && textCursor().hasSelection();
    if (!extends && !pressMayDrag_) {
        tripleClickedParagraph_ = QTextCursor();
        doubleClickedWord_ = QTextCursor();
    }
    keepCursorOffBreaks(Landing::Click);
}

void TypingArea::selectParagraphAtCursor() {
    // A triple click selects the paragraph that holds the cursor, with its break; a drag from
    // there extends by paragraphs.
    const auto [start, end] = typedParagraphAt(typedCursorPosition());
    setTypedSelection(start, std::min(end + 1, typedLength()));
    // An empty paragraph at the end of the text gives nothing to extend from.
    tripleClickedParagraph_ = textCursor().hasSelection() ? textCursor() : QTextCursor();
    offerSelection();
}

void TypingArea::mouseMoveEvent(QMouseEvent* event) {
    beginEvent(ViewAfter::Stays);
    const int anchorBefore = typedAnchor();
    const int cursorBefore = typedCursorPosition();
    const bool extends = !pressMayDrag_ && event->buttons().testFlag(Qt::LeftButton);
    if (extends && tripleClickedParagraph_.hasSelection()) {
        extendByParagraphs(typedPositionAt(event->position().toPoint()));
    } else if (extends && doubleClickedWord_.hasSelection()) {
        if (!extendByWords(typedPositionAt(event->position().toPoint()), event->position().x())) {
            setTypedSelection(anchorBefore, cursorBefore);
        }
    } else {
        QPlainTextEdit::mouseMoveEvent(event);
        keepCursorOffBreaks(Landing::Click);
    }
    finishEvent();
}

void TypingArea::mouseReleaseEvent(QMouseEvent* event) {
    beginEvent();
    if (ownPress_ && event->button() == Qt::LeftButton) {
        // The text edit underneath did not see the press: its release is the area's too.
        ownPress_ = false;
        finishEvent();
        return;
    }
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
    } else {
        keepCursorOffBreaks(Landing::Forward);
    }
    finishEvent();
}

void TypingArea::mouseDoubleClickEvent(QMouseEvent* event) {
    beginEvent();
    // Ends a composition as a press does (see mousePressEvent).
    const auto kind = typed_->editsAs(EditKind::Step);
    handleDoubleClick(event);
    finishEvent();
}

void TypingArea::handleDoubleClick(QMouseEvent* event) {
    pressMayDrag_ = false;
    ownPress_ = false;
    if (composing() || event->button() != Qt::LeftButton) {
        QPlainTextEdit::mouseDoubleClickEvent(event);
        keepCursorOffBreaks(Landing::Forward);
        return;
    }
    clicks_->doubleClicked(*event);
    ownPress_ = true;
    // The word at the place a plain edit hits, whole even where it runs across a break; only
    // the cursor, there, if no word is.
    const int clicked = typedPositionAt(event->position().toPoint());
    const auto [anchor, position] = actInParagraph(
        *typed_, clicked, [](QTextCursor& cursor) { cursor.select(QTextCursor::WordUnderCursor); });
    setTypedSelection(anchor, position);
    doubleClickedWord_ = textCursor();
    offerSelection();
}

void TypingArea::holdParagraphWholeFor(const QString& text) {
    if (!typed_->holdsParagraphWhole(text, textCursor().selectionStart())) return;
    // Joining renumbers the blocks the view counts its top from: the same text stays there.
    const int top = topTypedPosition();
    typed_->joinParagraph(textCursor().selectionStart());
    showAtTop(top);
}

void TypingArea::forgetClickedUnits() {
    // The text they were taken from is gone, as after setting the text; a Shift+click then
    // extends from the anchor.
    tripleClickedParagraph_ = QTextCursor();
    doubleClickedWord_ = QTextCursor();
}

void TypingArea::offerSelection() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard->supportsSelection() || !textCursor().hasSelection()) return;
    clipboard->setMimeData(createMimeDataFromSelection(), QClipboard::Selection);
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
    // The standard entries would undo in the document, which keeps no history here, and edit
    // past the area's own handlers.
    for (QAction* action : menu->actions()) {
        const QString name = action->objectName();
        std::function<void()> edit;
        if (name == u"edit-undo") {
            edit = [this] { undo(); };
            action->setEnabled(typed_->isUndoAvailable());
        } else if (name == u"edit-redo") {
            edit = [this] { redo(); };
            action->setEnabled(typed_->isRedoAvailable());
        } else if (name == u"edit-cut") {
            edit = [this] { cut(); };
        } else if (name == u"edit-paste") {
            edit = [this] { paste(); };
        } else if (name == u"edit-delete") {
            edit = [this] {
                const auto kind = typed_->editsAs(EditKind::Step);
                textCursor().removeSelectedText();
            };
        } else {
            continue;
        }
        disconnect(action, &QAction::triggered, nullptr, nullptr);
        connect(action, &QAction::triggered, this, [this, edit] { editFromMenu(edit); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void TypingArea::editFromMenu(const std::function<void()>& edit) {
    beginEvent();
    const auto kind = typed_->editsAs(EditKind::Step);
    edit();
    keepCursorOffBreaks(Landing::Forward);
    finishEvent();
}

void TypingArea::dropEvent(QDropEvent* event) {
    beginEvent();
    // A drag of the area's own has ended in this drop: the release that follows places nothing.
    if (event->source() == viewport()) pressMayDrag_ = false;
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
    finishEvent();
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
    if (drop >= from && drop <= to) {
        // Dropped on itself, the text stays as it is, and the cursor goes to the selection's end,
        // where putting it back would leave it; nothing was edited, so no step is made.
        setTypedSelection(to, to);
        event->acceptProposedAction();
        return;
    }
    const int target = drop < from ? drop : drop - (to - from);
    // The text is shorter for a moment, which would pull the view up; it keeps its top line.
    const int top = topTypedPosition();
    // The removal and the insertion are one event's changes, and so one step.
    {
        const auto kind = typed_->editsAs(EditKind::Step);
        selection.removeSelectedText();
    }
    QTextCursor insertion(document());
    insertion.setPosition(breaks.documentPosition(target));
    setTextCursor(insertion);
    insertFromMimeData(event->mimeData());
    showAtTop(top);
    event->acceptProposedAction();
}

void TypingArea::insertFromMimeData(const QMimeData* source) {
    if (source == nullptr) return;
    const QString text = source->text();
    if (text.isNull()) return;
    beginEvent();
    holdParagraphWholeFor(text);
    const auto kind = typed_->editsAs(EditKind::Step);
    QTextCursor cursor = textCursor();
    typed_->expectEditsAlso(typed_->breaks().typedPosition(cursor.selectionStart()),
                            typed_->breaks().typedPosition(cursor.selectionEnd()));
    cursor.insertFragment(QTextDocumentFragment::fromPlainText(text));
    setTextCursor(cursor);
    finishEvent();
}

QMimeData* TypingArea::createMimeDataFromSelection() const {
    const QTextCursor cursor = textCursor();
    return new TypedMimeData(typed_->fragment(cursor.selectionStart(), cursor.selectionEnd()));
}

void TypingArea::undo() {
    beginEvent();
    forgetClickedUnits();
    if (const std::optional<TypedSelection> selection = typed_->undo()) {
        setTypedSelection(selection->anchor, selection->position);
    }
    // Even with nothing to take back, the cursor's line comes into view.
    view_->bringCursorLineIntoView();
    finishEvent();
}

void TypingArea::redo() {
    beginEvent();
    forgetClickedUnits();
    if (const std::optional<TypedSelection> selection = typed_->redo()) {
        setTypedSelection(selection->anchor, selection->position);
    }
    view_->bringCursorLineIntoView();
    finishEvent();
}

void TypingArea::resizeEvent(QResizeEvent* event) {
    const int top = topTypedPosition();
    // The viewport has its new size already; the cursor's line is looked at in the old one.
    const int oldHeight =
        viewport()->height() - (event->size().height() - event->oldSize().height());
    const QRect cursorLine = cursorRect();
    const bool cursorWasInView = cursorLine.top() >= 0 && cursorLine.bottom() < oldHeight;
    QPlainTextEdit::resizeEvent(event);
    if (viewport()->width() != splitWidth_) {
        resplit();
        if (!resplitWaits_) showAtTop(top);
    }
    if (cursorWasInView) view_->bringCursorLineIntoView();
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
        const QScopedValueRollback depth(eventDepth_, eventDepth_ + 1);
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
            const QScopedValueRollback depth(eventDepth_, eventDepth_ + 1);
            setTextCursor(cursor);
        }
        verticalScrollBar()->setValue(top);
        keepCursorOffBreaks(Landing::Forward);
    }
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
        const QScopedValueRollback depth(eventDepth_, eventDepth_ + 1);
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

void TypingArea::showAtTop(int typedPosition) {
    const int position = typed_->breaks().documentPosition(typedPosition);
    const QTextBlock block = document()->findBlock(position);
    document()->documentLayout()->blockBoundingRect(block);  // lays the block out
    const QTextLine line = block.layout()->lineForTextPosition(position - block.position());
    verticalScrollBar()->setValue(block.firstLineNumber() +
                                  (line.isValid() ? line.lineNumber() : 0));
}

std::pair<int, int> TypingArea::typedParagraphAt(int position) const {
    return typed_->typedParagraph(std::clamp(position, 0, typedLength()));
}

std::pair<int, int> TypingArea::typedLineAt(int position) const {
    // Every line of the document is a line of the unsplit paragraph, and it ends where that
    // line ends, except that a text edit's line end leaves out the space that wrapped the line,
    // which the last line of a block that the next one continues did too.
    const ContinuationBreaks& breaks = typed_->breaks();
    const int at = breaks.documentPosition(std::clamp(position, 0, typedLength()));
    const QTextBlock block = document()->findBlock(at);
    document()->documentLayout()->blockBoundingRect(block);  // lays the block out
    const QTextLayout* layout = block.layout();
    // The layout holds an input method's composition, which the block's text does not: its
    // positions from there on are that much further.
    const int preeditAt = layout->preeditAreaPosition();
    const int preedit = static_cast<int>(layout->preeditAreaText().size());
    const auto inLayout = [&](int inBlock) {
        return preedit > 0 && inBlock > preeditAt ? inBlock + preedit : inBlock;
    };
    const auto inBlock = [&](int layoutPosition) {
        if (preedit == 0 || layoutPosition <= preeditAt) return layoutPosition;
        return std::max(preeditAt, layoutPosition - preedit);
    };
    const QTextLine line = layout->lineForTextPosition(inLayout(at - block.position()));
    if (!line.isValid() || line.textLength() == 0) {
        const int end = breaks.typedPosition(block.position() + block.length() - 1);
        return {breaks.typedPosition(at), end};
    }
    const int start = block.position() + inBlock(line.textStart());
    int end = block.position() + inBlock(line.textStart() + line.textLength());
    const bool wrapped = line.lineNumber() < layout->lineCount() - 1 ||
                         breaks.startsContinuation(block.position() + block.length());
    if (wrapped && end > start && block.text().at(end - 1 - block.position()).isSpace()) --end;
    return {breaks.typedPosition(start), breaks.typedPosition(end)};
}

std::pair<int, int> TypingArea::typedWordAt(int position) const {
    return actInParagraph(*typed_, std::clamp(position, 0, typedLength()), [](QTextCursor& cursor) {
        cursor.movePosition(QTextCursor::StartOfWord);
        cursor.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
    });
}

std::pair<int, int> TypingArea::typedCharacterAt(int position) const {
    return actInParagraph(*typed_, std::clamp(position, 0, typedLength()), [](QTextCursor& cursor) {
        cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    });
}

QPointF TypingArea::typedCursorPoint(int typedPosition) const {
    QTextCursor cursor(document());
    cursor.setPosition(
        typed_->breaks().documentPosition(std::clamp(typedPosition, 0, typedLength())));
    const QTextBlock block = cursor.block();
    const int inBlock = cursor.position() - block.position();
    const QTextLine line = block.layout()->lineForTextPosition(inBlock);
    const QPointF origin = blockBoundingGeometry(block).translated(contentOffset()).topLeft();
    if (!line.isValid()) return origin;
    return origin + QPointF(line.cursorToX(inBlock), line.y());
}

QRect TypingArea::typedCursorRect(int position) const {
    QTextCursor cursor(document());
    cursor.setPosition(typed_->breaks().documentPosition(std::clamp(position, 0, typedLength())));
    return cursorRect(cursor);
}

int TypingArea::typedPositionAt(const QPoint& point) const {
    const ContinuationBreaks& breaks = typed_->breaks();
    QTextCursor hit = cursorForPosition(point);
    const QTextBlock block = hit.block();
    if (block.textDirection() == Qt::LeftToRight) {
        // Right of a line's end, a text layout hits before the character it wrapped at, except
        // on its last line; the last line of a block that the next one continues is wrapped too.
        if (breaks.endsBeforeContinuation(hit.position())) {
            hit.movePosition(QTextCursor::PreviousCharacter);
        }
        return breaks.typedPosition(hit.position());
    }
    // Right to left, a line starts on its right and ends on its left. The spaces a line wrapped
    // at take no room: a text layout hits the line's end (after them) at the line's left edge;
    // right of a line after the first, it hits the character before the line. A break between
    // blocks lies where the paragraph wraps.
    const QTextLayout* layout = block.layout();
    const QRectF bounds = blockBoundingGeometry(block).translated(contentOffset());
    QTextLine line;  // the line at the point's height
    for (int i = 0; i < layout->lineCount() && !line.isValid(); ++i) {
        const QTextLine candidate = layout->lineAt(i);
        if (point.y() - bounds.top() < candidate.y() + candidate.height()) line = candidate;
    }
    if (!line.isValid()) return breaks.typedPosition(hit.position());
    const int blockEnd = block.position() + block.length() - 1;
    const bool lastBeforeBreak =
        line.lineNumber() == layout->lineCount() - 1 && breaks.endsBeforeContinuation(blockEnd);
    const bool firstAfterBreak = line.lineNumber() == 0 && breaks.continues(block);
    if (lastBeforeBreak) {
        const QString text = block.text();
        int words = line.textStart() + line.textLength();
        while (words > line.textStart() && text.at(words - 1).isSpace()) --words;
        if (hit.position() >= block.position() + words) return breaks.typedPosition(blockEnd);
    }
    const qreal left = blockBoundingGeometry(block).translated(contentOffset()).left();
    if ((lastBeforeBreak || firstAfterBreak) &&
        point.x() > left + line.cursorToX(line.textStart())) {
        // Before a block's start, the character before lies at the end of the block before.
        const int lineStart = block.position() + line.textStart();
        QTextCursor before(document());
        before.setPosition(lineStart == block.position() ? lineStart - 1 : lineStart);
        before.movePosition(QTextCursor::PreviousCharacter);
        return breaks.typedPosition(before.position());
    }
    return breaks.typedPosition(hit.position());
}

}  // namespace tapwise
