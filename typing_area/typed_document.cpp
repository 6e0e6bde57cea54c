// SPDX-License-Identifier: MIT
#include "typed_document.h"

#include <QAccessible>
#include <QScopedValueRollback>
#include <QStringView>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <utility>

namespace tapwise {
namespace {

// How far on either side of the range named by expectEdits() the text is copied: a key edits
// next to the cursor or the selection, by a character, a cluster of them or a break.
constexpr int kExpectedReach = 64;

// The first strong direction in `text`, if any, as a text block finds its own.
std::optional<Qt::LayoutDirection> directionOf(QStringView text) {
    for (const char32_t character : text.toUcs4()) {
        switch (QChar::direction(character)) {
            case QChar::DirL:
                return Qt::LeftToRight;
            case QChar::DirR:
            case QChar::DirAL:
                return Qt::RightToLeft;
            default:
                break;
        }
    }
    return std::nullopt;
}

}  // namespace

TypedDocument::TypedDocument(QTextDocument& document, QObject* parent)
    : QObject(parent), document_(document), breaks_(document), splitter_(document, breaks_) {
    document_.setUndoRedoEnabled(false);
    connect(&document_, &QTextDocument::contentsChange, this, &TypedDocument::documentChanged);
}

void TypedDocument::expectEdits(int from, int to, TypedSelection before) {
    before_ = before;
    changedInEvent_ = false;
    expectEditsAlso(from, to);
}

void TypedDocument::expectEditsAlso(int from, int to) {
    const int length = typedLength();
    if (expected_) {
        from = std::min(from, expected_->from);
        to = std::max(to, expected_->from + static_cast<int>(expected_->text.size()));
    }
    const int start = std::clamp(from - kExpectedReach, 0, length);
    const int end = std::clamp(to + kExpectedReach, start, length);
    expected_ = Expected{start, text(start, end)};
}

void TypedDocument::finishEdits(TypedSelection now) {
    expected_.reset();
    history_.settle(now);
    tellAvailability();
}

void TypedDocument::documentChanged(int from, int removed, int added) {
    if (origin_ == Origin::Splitter) {
        // The splitter records its own breaks as it makes them.
        breaks_.resync();
        return;
    }
    // The typed length before the change, for a text replaced as a whole: the document has
    // changed already, the breaks not yet.
    const int lengthBefore = breaks_.typedPosition(breaks_.documentLength() - 1);
    const bool wholeWasExpected =
        expected_ && expected_->from == 0 && expected_->text.size() == lengthBefore;
    const std::optional<TypedEdit> edit = breaks_.update(from, removed, added);
    if (origin_ == Origin::Replay) {
        // An undo or a redo reports its changes itself.
        widenUnsettled(from, removed, added);
        return;
    }
    if (!edit) {
        // A new text as a whole, as setting the text or clearing it makes: no history before.
        history_.clear();
        unsettled_ = std::pair{0, document_.characterCount() - 1};
        const QString before = wholeWasExpected ? expected_->text : QString();
        expected_.reset();
        reportChange(0, before, text(0, typedLength()));
    } else if (const std::optional<TypedChange> change = changeOf(*edit)) {
        reportChange(change->from, change->removed, change->added);
        // A change of formats alone (a new block's, as Enter makes) changes no text: it is no
        // step, and what the event changes after it is not joined to one.
        if (!change->removed.isEmpty() || !change->added.isEmpty()) {
            history_.record(*change, kind_, before_, std::exchange(changedInEvent_, true));
            const int end = change->from + static_cast<int>(change->added.size());
            before_ = TypedSelection{end, end};
        }
    } else {
        // What was replaced is not known: it cannot be given back, and a screen reader is told
        // as many blanks, as a plain text edit tells of every removal.
        history_.clear();
        reportChange(edit->from, QString(edit->removed, u' '), edit->added);
    }
    widenUnsettled(from, removed, added);
    tellAvailability();
    emit edited();
}

std::optional<TypedChange> TypedDocument::changeOf(const TypedEdit& edit) {
    if (!expected_) return std::nullopt;
    const int start = expected_->from;
    const int end = start + static_cast<int>(expected_->text.size());
    const int reach = edit.from + edit.removed;
    if (edit.from > end || reach < start) return std::nullopt;
    // A change reported wider than the copy (an input method marks its whole block as changed)
    // left the text beyond the copy as it was.
    const int head = std::max(0, start - edit.from);
    const int tail = std::max(0, reach - end);
    if (head + tail > edit.added.size()) return std::nullopt;
    TypedChange change{edit.from + head,
                       expected_->text.mid(edit.from + head - start, edit.removed - head - tail),
                       edit.added.mid(head, edit.added.size() - head - tail)};
    expected_->text.replace(change.from - start, change.removed.size(), change.added);
    if (change.removed.isEmpty() || change.added.isEmpty()) return change;
    // A change that leaves characters as they were at either end is narrowed to what it
    // changed; where the text repeats, it starts no later than where the selection did.
    const QString& old = change.removed;
    const QString& now = change.added;
    qsizetype same = 0;
    while (same < old.size() && same < now.size() && old.at(same) == now.at(same)) ++same;
    if (same > 0 && old.at(same - 1).isHighSurrogate()) --same;
    const int selectionStart = std::min(before_.anchor, before_.position);
    if (selectionStart >= change.from) {
        same = std::min<qsizetype>(same, selectionStart - change.from);
    }
    qsizetype sameEnd = 0;
    while (sameEnd < old.size() - same && sameEnd < now.size() - same &&
           old.at(old.size() - 1 - sameEnd) == now.at(now.size() - 1 - sameEnd)) {
        ++sameEnd;
    }
    if (sameEnd > 0 && now.at(now.size() - sameEnd).isLowSurrogate()) --sameEnd;
    return TypedChange{change.from + static_cast<int>(same),
                       old.mid(same, old.size() - same - sameEnd),
                       now.mid(same, now.size() - same - sameEnd)};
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
    if (!QAccessible::isActive()) return;
    // A change reported for more than it changed is told as what it changed.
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

void TypedDocument::tellAvailability() {
    if (std::exchange(couldUndo_, history_.isUndoAvailable()) != couldUndo_) {
        emit undoAvailable(couldUndo_);
    }
    if (std::exchange(couldRedo_, history_.isRedoAvailable()) != couldRedo_) {
        emit redoAvailable(couldRedo_);
    }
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

std::optional<TypedSelection> TypedDocument::undo() {
    const std::optional<TypedSelection> selection = replay(history_.takeUndo(), true);
    tellAvailability();
    return selection;
}

std::optional<TypedSelection> TypedDocument::redo() {
    const std::optional<TypedSelection> selection = replay(history_.takeRedo(), false);
    tellAvailability();
    return selection;
}

std::optional<TypedSelection> TypedDocument::replay(const std::optional<UndoStep>& step,
                                                    bool undo) {
    if (!step) return std::nullopt;
    const auto take = [this](const TypedChange& change, const QString& out, const QString& in) {
        replace(change.from, static_cast<int>(out.size()), in);
        reportChange(change.from, out, in);
    };
    if (undo) {
        std::for_each(
            step->changes.rbegin(), step->changes.rend(),
            [&take](const TypedChange& change) { take(change, change.added, change.removed); });
        return step->before;
    }
    for (const TypedChange& change : step->changes) take(change, change.removed, change.added);
    return step->after;
}

void TypedDocument::replace(int typedFrom, int typedLength, const QString& text) {
    // Taller characters coming back have their paragraph held whole first, as when typed.
    if (holdsParagraphWhole(text, breaks_.documentPosition(typedFrom))) {
        joinParagraph(breaks_.documentPosition(typedFrom));
    }
    QTextCursor cursor(&document_);
    cursor.setPosition(breaks_.documentPosition(typedFrom));
    cursor.setPosition(breaks_.documentPosition(typedFrom + typedLength), QTextCursor::KeepAnchor);
    const QScopedValueRollback origin(origin_, Origin::Replay);
    if (text.isEmpty()) {
        cursor.removeSelectedText();
    } else {
        cursor.insertText(text);
    }
}

QString TypedDocument::plainText() const {
    QString plain = text(0, typedLength());
    for (QChar& character : plain) {
        if (character == QChar::ParagraphSeparator || character == QChar::LineSeparator) {
            character = u'\n';
        } else if (character == QChar::Nbsp) {
            character = u' ';
        }
    }
    return plain;
}

QString TypedDocument::text(int typedFrom, int typedTo) const {
    return breaks_.typedText(breaks_.documentPosition(typedFrom),
                             breaks_.documentPosition(typedTo));
}

int TypedDocument::typedLength() const {
    return breaks_.typedPosition(document_.characterCount() - 1);
}

std::pair<int, int> TypedDocument::typedParagraph(int typedPosition) const {
    const int position = breaks_.documentPosition(typedPosition);
    return {breaks_.typedPosition(paragraphStart(position)),
            breaks_.typedPosition(paragraphEnd(position))};
}

Qt::LayoutDirection TypedDocument::typedParagraphDirection(int typedPosition) const {
    QTextBlock block = document_.findBlock(paragraphStart(breaks_.documentPosition(typedPosition)));
    do {
        if (const auto direction = directionOf(block.text())) return *direction;
        block = block.next();
    } while (block.isValid() && breaks_.continues(block));
    return Qt::LeftToRight;
}

QTextDocumentFragment TypedDocument::fragment(int from, int to) const {
    return QTextDocumentFragment::fromPlainText(
        text(breaks_.typedPosition(from), breaks_.typedPosition(to)));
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
