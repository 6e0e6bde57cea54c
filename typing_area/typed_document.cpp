// SPDX-License-Identifier: MIT
#include "typed_document.h"

#include <QAccessible>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace tapwise {
TypedDocument::TypedDocument(QTextDocument& document, QObject* parent)
    : QObject(parent),
      document_(document),
      breaks_(document),
      history_(this),
      splitter_(document, breaks_) {
    document_.setUndoRedoEnabled(false);
    history_.reset(breaks_.typedText(0, document_.characterCount() - 1));
    connect(&history_, &TypedHistory::undoAvailable, this, &TypedDocument::undoAvailable);
    connect(&history_, &TypedHistory::redoAvailable, this, &TypedDocument::redoAvailable);
    connect(&document_, &QTextDocument::contentsChange, this, &TypedDocument::documentChanged);
}

void TypedDocument::documentChanged(int from, int removed, int added) {
    if (origin_ == Origin::Splitter) {
        // The splitter records its own breaks as it makes them.
        breaks_.resync();
        return;
    }
    const std::optional<TypedEdit> edit = breaks_.update(from, removed, added);
    // Reading what was replaced costs a little, so it is done only for a listener.
    const bool reports = QAccessible::isActive();
    if (!edit) {
        // A new text as a whole, as setting the text or clearing it makes: no history before.
        const QString before = reports ? history_.text(0, history_.length()) : QString();
        history_.reset(breaks_.typedText(0, document_.characterCount() - 1));
        unsettled_ = std::pair{0, document_.characterCount() - 1};
        if (reports) reportChange(0, before, history_.text(0, history_.length()));
    } else {
        if (reports) {
            // An undo or a redo has changed the history already; what it replaced was read
            // before.
            const QString before = origin_ == Origin::Replay
                                       ? replayedText_
                                       : history_.text(edit->from, edit->from + edit->removed);
            reportChange(edit->from, before, edit->added);
        }
        if (origin_ == Origin::Edit) history_.record(*edit, kind_, changeStart_);
        widenUnsettled(from, removed, added);
    }
    if (origin_ == Origin::Edit) emit edited();
}

void TypedDocument::widenUnsettled(int from, int removed, int added) {
    if (!unsettled_) {
        unsettled_ = std::pair{from, from + added};
        return;
    }
    const auto moved = [&](int position) {
        if (position >= from + removed) return position + added - removed;
        return std::min(position, from);
    };
    unsettled_ = std::pair{std::min(moved(unsettled_->first), from),
                           std::max(moved(unsettled_->second), from + added)};
}

void TypedDocument::reportChange(int from, QString removed, QString added) {
    // A change reported for more than it changed (an input method marks its whole block) is
    // told as what it changed.
    qsizetype head = 0;
    const qsizetype shorter = std::min(removed.size(), added.size());
    while (head < shorter && removed.at(head) == added.at(head)) ++head;
    qsizetype tail = 0;
    while (tail < shorter - head &&
           removed.at(removed.size() - 1 - tail) == added.at(added.size() - 1 - tail)) {
        ++tail;
    }
    removed = removed.mid(head, removed.size() - head - tail);
    added = added.mid(head, added.size() - head - tail);
    if (removed.isEmpty() && added.isEmpty()) return;
    const QChar separator(QChar::ParagraphSeparator);
    emit typedTextChanged(from + static_cast<int>(head), removed.replace(separator, u'\n'),
                          added.replace(separator, u'\n'));
}

bool TypedDocument::settle(int cursor) {
    if (!unsettled_) return false;
    const auto [from, to] = *unsettled_;
    unsettled_.reset();
    const QScopedValueRollback origin(origin_, Origin::Splitter);
    return splitter_.settle(from, to, cursor);
}

bool TypedDocument::resplit(int cursor) {
    unsettled_.reset();
    const QScopedValueRollback origin(origin_, Origin::Splitter);
    return splitter_.resplitAll(cursor);
}

void TypedDocument::joinParagraph(int position) {
    const int start = paragraphStart(position);
    {
        const QScopedValueRollback origin(origin_, Origin::Splitter);
        if (!splitter_.joinParagraph(position)) return;
    }
    // Positions after the joins moved back; the range waiting to be settled reaches at least
    // to the end of the paragraph.
    const int end = paragraphEnd(start);
    unsettled_ = unsettled_ ? std::pair{std::min(unsettled_->first, start),
                                        std::max(unsettled_->second, end)}
                            : std::pair{start, end};
}

std::optional<int> TypedDocument::undo() { return replay(history_.undo()); }

std::optional<int> TypedDocument::redo() { return replay(history_.redo()); }

std::optional<int> TypedDocument::replay(const std::optional<HistoryStep>& step) {
    if (!step) return std::nullopt;
    const TypedEdit& edit = step->edit;
    QTextCursor cursor(&document_);
    cursor.setPosition(breaks_.documentPosition(edit.from));
    cursor.setPosition(breaks_.documentPosition(edit.from + edit.removed), QTextCursor::KeepAnchor);
    // The history has taken the step already; what it replaces is still in the document.
    if (QAccessible::isActive()) {
        replayedText_ = breaks_.typedText(cursor.selectionStart(), cursor.selectionEnd());
    }
    {
        const QScopedValueRollback origin(origin_, Origin::Replay);
        if (edit.added.isEmpty()) {
            cursor.removeSelectedText();
        } else {
            cursor.insertText(edit.added);
        }
    }
    return breaks_.documentPosition(step->cursor);
}

QString TypedDocument::text(int typedFrom, int typedTo) const {
    return history_.text(typedFrom, typedTo);
}

QTextDocumentFragment TypedDocument::fragment(int from, int to) const {
    return history_.fragment(breaks_.typedPosition(from), breaks_.typedPosition(to));
}

int TypedDocument::paragraphStart(int position) const {
    QTextBlock block = document_.findBlock(position);
    while (breaks_.continues(block)) block = block.previous();
    return block.position();
}

int TypedDocument::paragraphEnd(int position) const {
    QTextBlock block = document_.findBlock(position);
    while (block.next().isValid() && breaks_.continues(block.next())) block = block.next();
    return block.position() + block.length() - 1;
}

}  // namespace tapwise
