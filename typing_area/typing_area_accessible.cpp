// SPDX-License-Identifier: MIT
#include "typing_area_accessible.h"

#include <QFontMetrics>
#include <QScrollBar>
#include <QTextBoundaryFinder>
#include <algorithm>

#include "typing_area.h"
#include "typing_area_accessibility.h"

namespace tapwise {
namespace {

// Presents a typing area to assistive technology in typed offsets and keeps Qt's own text reports,
// made at document positions, from going out. Installation registers the interface factory and
// puts a process-wide filter ahead of the earlier update handler; text events about an area then
// get through only while send() holds a shared flag up. The interface keeps no text of its own:
// queries ask the area for its typed text, cursor and units, and edits become a single replacement
// call on it. Lookups before, at and after an offset share one boundary search. Until installation
// has run, Qt's reports go out unfiltered.
QAccessible::UpdateHandler nextHandler = nullptr;
bool sendingTyped = false;

// These are the events that carry text positions. Others, such as focus or name changes, have none
// to translate, so they pass even when they concern an area.
bool isTextReport(QAccessible::Event type) {
    switch (type) {
        case QAccessible::TextInserted:
        case QAccessible::TextRemoved:
        case QAccessible::TextUpdated:
        case QAccessible::TextCaretMoved:
        case QAccessible::TextSelectionChanged:
            return true;
        default:
            return false;
    }
}

void passOn(QAccessibleEvent* event) {
    if (nextHandler != nullptr) {
        nextHandler(event);
        // The handler has to be taken out for this call: updateAccessibility() would otherwise
        // hand the event straight back to filterUpdate and recurse without end. What is put back
        // is the pointer returned here, not filterUpdate by name, since a handler installed later
        // may be the one on top.
        return;
    }
    // With no handler installed, Qt gives the event to the platform's bridge.
    QAccessible::UpdateHandler self = QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(self);
}

void filterUpdate(QAccessibleEvent* event) {
    // Qt's text control reports the area's document positions; the area reports typed ones.
    if (!sendingTyped && isTextReport(event->type()) &&
        qobject_cast<TypingArea*>(event->object()) != nullptr) {
        return;
    }
    passOn(event);
}

QAccessibleInterface* createInterface(const QString& className, QObject* object) {
    // Qt offers a class name and an object; the widget check comes before the static_cast, which
    // checks nothing itself. For any other class the null result tells Qt that this factory has no
    // interface to give.
    if (className == QLatin1String(TypingArea::staticMetaObject.className()) && object != nullptr &&
        object->isWidgetType()) {
        return new TypingAreaAccessible(static_cast<TypingArea*>(object));
    }
    return nullptr;
}

}  // namespace

TypingAreaAccessible::TypingAreaAccessible(TypingArea* area)
    : QAccessibleWidget(area, QAccessible::EditableText) {}

void installTypingAreaAccessibility() {
    // The static initializer runs once however often this is called. A second run would get
    // filterUpdate back as the previous handler, and passOn would then call the filter in an
    // endless loop.
    static const bool installed = [] {
        QAccessible::installFactory(createInterface);
        nextHandler = QAccessible::installUpdateHandler(filterUpdate);
        return true;
    }();
    Q_UNUSED(installed);
}

void TypingAreaAccessible::send(QAccessibleEvent& event) {
    // The filter runs inside updateAccessibility(), so the flag need only be up for that call.
    // Leaving it up would let Qt's document positions through afterwards.
    sendingTyped = true;
    QAccessible::updateAccessibility(&event);
    sendingTyped = false;
}

// The cast relies on the constructor, which accepts only a TypingArea. The widget must still
// exist, as the result is a reference.
TypingArea& TypingAreaAccessible::area() const { return *static_cast<TypingArea*>(widget()); }

// Each base class sits at its own address within the object, and the caller casts the void pointer
// back blindly. The static_cast picks the matching base; a plain `this` would give a wrong
// pointer.
void* TypingAreaAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface) {
        return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State TypingAreaAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.multiLine = true;
    state.selectableText = true;
    state.editable = !area().isReadOnly();
    state.readOnly = area().isReadOnly();
    return state;
}

QString TypingAreaAccessible::text(QAccessible::Text type) const {
    if (type == QAccessible::Value) return area().typedText();
    return QAccessibleWidget::text(type);
}

void TypingAreaAccessible::setText(QAccessible::Text type, const QString& text) {
    if (type != QAccessible::Value) {
        QAccessibleWidget::setText(type, text);
        return;
    }
    // Setting the value is a replacement of the full typed range, so it takes the same path as any
    // other edit.
    replaceText(0, characterCount(), text);
}

void TypingAreaAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = 0;
    const int anchor = area().typedAnchor();
    const int position = area().typedCursorPosition();
    // Both offsets are already 0 here, which is the answer for an unknown index or an empty
    // selection. Otherwise they are put in order: anchor 9 with the cursor at 4 gives 4 and 9.
    if (selectionIndex != 0 || anchor == position) return;
    *startOffset = std::min(anchor, position);
    *endOffset = std::max(anchor, position);
}

int TypingAreaAccessible::selectionCount() const {
    return area().typedAnchor() != area().typedCursorPosition() ? 1 : 0;
}

// There is a single selection, index 0, so adding one replaces what was selected.
void TypingAreaAccessible::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void TypingAreaAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex != 0) return;
    const int position = area().typedCursorPosition();
    // Collapses the selection onto the cursor, so the caret stays where it is and only the anchor
    // moves.
    area().setTypedSelection(position, position);
}

void TypingAreaAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex != 0) return;
    area().setTypedSelection(startOffset, endOffset);
}

int TypingAreaAccessible::cursorPosition() const { return area().typedCursorPosition(); }

void TypingAreaAccessible::setCursorPosition(int position) {
    area().setTypedSelection(position, position);
}

QString TypingAreaAccessible::text(int startOffset, int endOffset) const {
    return area().typedText(startOffset, endOffset);
}

int TypingAreaAccessible::characterCount() const { return area().typedLength(); }

std::pair<int, int> TypingAreaAccessible::unitInParagraph(
    int offset, QAccessible::TextBoundaryType type) const {
    const auto [paragraphStart, paragraphEnd] = area().typedParagraphAt(offset);
    // An offset outside the paragraph is drawn to its nearer edge, which keeps the index into the
    // paragraph's text below valid.
    offset = std::clamp(offset, paragraphStart, paragraphEnd);
    if (type == QAccessible::CharBoundary) {
        // At a paragraph's end the next character is its break.
        if (offset == paragraphEnd) return {offset, std::min(offset + 1, characterCount())};
        return area().typedCharacterAt(offset);
    }
    if (type == QAccessible::WordBoundary) return area().typedWordAt(offset);
    // Sentences, as a text edit finds them in its block.
    const QString text = area().typedText(paragraphStart, paragraphEnd);
    // The finder sees only the paragraph, so its positions count from the paragraph's start and
    // are shifted back on return.
    const int within = offset - paragraphStart;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Sentence, text);
    finder.setPosition(within);
    int previous = within;
    // At a sentence's first character the search must not step back, or it would land in the
    // sentence before. Take "Hi. Go on." starting at 20: offset 26 is 6 within, goes back to 4,
    // then forward to 10, giving 24 to 30. Offset 24 is already at 4 and gives the same range.
    if (!finder.boundaryReasons().testFlag(QTextBoundaryFinder::StartOfItem)) {
        previous = static_cast<int>(finder.toPreviousBoundary());
    }
    // Searched after the step back, so that it finds the end of the sentence just located. A
    // result of -1 means no boundary, and the paragraph's own edge is used; an empty paragraph
    // thus yields an empty range.
    const auto next = static_cast<int>(finder.toNextBoundary());
    return {paragraphStart + (previous != -1 ? previous : 0),
            next != -1 ? paragraphStart + next : paragraphEnd};
}

std::pair<int, int> TypingAreaAccessible::boundaries(int offset,
                                                     QAccessible::TextBoundaryType type) const {
    switch (type) {
        case QAccessible::CharBoundary:
        case QAccessible::WordBoundary:
        case QAccessible::SentenceBoundary:
            return unitInParagraph(offset, type);
        case QAccessible::LineBoundary:
            return area().typedLineAt(offset);
        case QAccessible::ParagraphBoundary:
            return area().typedParagraphAt(offset);
        case QAccessible::NoBoundary:
            break;
    }
    // With no boundary type the unit is the whole text.
    return {0, characterCount()};
}

QString TypingAreaAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType type,
                                               int* startOffset, int* endOffset) const {
    const std::pair<int, int> at = boundaries(offset, type);
    if (at.first <= 0) {
        // No unit lies before the text's start.
        *startOffset = *endOffset = -1;
        return {};
    }
    // One position before this unit's start belongs to the preceding unit. In "ab", break, "cd",
    // the paragraph at offset 4 starts at 3, and looking up 2 finds "ab".
    const std::pair<int, int> before = boundaries(at.first - 1, type);
    *startOffset = before.first;
    *endOffset = before.second;
    return text(before.first, before.second);
}

QString TypingAreaAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType type,
                                              int* startOffset, int* endOffset) const {
    const std::pair<int, int> at = boundaries(offset, type);
    if (at.second >= characterCount()) {
        // No unit lies after the text's end.
        *startOffset = *endOffset = -1;
        return {};
    }
    // The end of a unit is exclusive, so the lookup for the following one starts exactly there.
    const std::pair<int, int> after = boundaries(at.second, type);
    *startOffset = after.first;
    *endOffset = after.second;
    return text(after.first, after.second);
}

QString TypingAreaAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType type,
                                           int* startOffset, int* endOffset) const {
    // At the end of the text a character lookup gives an empty range, not the -1 pair used when a
    // neighbouring unit is missing.
    const std::pair<int, int> at = boundaries(offset, type);
    *startOffset = at.first;
    *endOffset = at.second;
    return text(at.first, at.second);
}

QRect TypingAreaAccessible::characterRect(int offset) const {
    const TypingArea& edit = area();
    if (offset < 0 || offset >= characterCount()) return {};
    const QRect caret = edit.typedCursorRect(offset);
    const QString character = text(offset, offset + 1);
    // The caret supplies the left edge, top and height, the font the width. These are viewport
    // coordinates, while accessibility clients expect screen ones, hence the translation.
    const QRect rect(caret.left(), caret.top(), edit.fontMetrics().horizontalAdvance(character),
                     caret.height());
    return rect.translated(edit.viewport()->mapToGlobal(QPoint(0, 0)));
}

int TypingAreaAccessible::offsetAtPoint(const QPoint& point) const {
    const TypingArea& edit = area();
    const QPoint local = edit.viewport()->mapFromGlobal(point);
    if (!edit.viewport()->rect().contains(local)) return -1;
    // The cursor nearest the point stands before or after the character under it.
    const int nearest = edit.typedPositionAt(local);
    // On the right half of character 6 the nearest cursor is 7, and the rectangle of 6 contains
    // the point, so 6 is returned. On the left half of 7 the nearest is also 7, but that rectangle
    // misses, so 7 stands. The test uses the global point because characterRect() answers in
    // screen coordinates.
    return nearest > 0 && characterRect(nearest - 1).contains(point) ? nearest - 1 : nearest;
}

void TypingAreaAccessible::scrollToSubstring(int startIndex, int endIndex) {
    // Shows the range without moving the cursor, as far as the view allows.
    TypingArea& edit = area();
    const QRect end = edit.typedCursorRect(endIndex);
    const QRect start = edit.typedCursorRect(startIndex);
    QScrollBar* bar = edit.verticalScrollBar();
    // At least 1, as it divides below.
    const int lineHeight = std::max(1, start.height());
    const QRect view = edit.viewport()->rect();
    // The scroll bar counts lines.
    if (end.bottom() > view.bottom()) {
        // The extra line covers the remainder of the division: 45 pixels too low at 20 a line is 2
        // whole lines, so the bar moves 3.
        bar->setValue(bar->value() + (end.bottom() - view.bottom()) / lineHeight + 1);
    }
    if (start.top() < view.top()) {
        bar->setValue(bar->value() - (view.top() - start.top()) / lineHeight - 1);
    }
}

QString TypingAreaAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    // The area's text has one format throughout.
    *startOffset = std::clamp(offset, 0, characterCount());
    *endOffset = *startOffset;
    return {};
}

void TypingAreaAccessible::deleteText(int startOffset, int endOffset) {
    area().replaceTypedText(startOffset, endOffset, QString());
}

void TypingAreaAccessible::insertText(int offset, const QString& text) {
    area().replaceTypedText(offset, offset, text);
}

void TypingAreaAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    area().replaceTypedText(startOffset, endOffset, text);
}

}  // namespace tapwise
