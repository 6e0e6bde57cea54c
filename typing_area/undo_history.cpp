// SPDX-License-Identifier: MIT
#include "undo_history.h"

#include <algorithm>
#include <utility>

namespace tapwise {
namespace {

// A typed space of any kind, a paragraph break among them, ends a word.
bool endsAWord(const QString& added) {
    return std::any_of(added.begin(), added.end(), [](QChar c) { return c.isSpace(); });
}

// For a pure removal this is `from` itself; "abc" added at 5 ends at 8.
int endOf(const TypedChange& change) { return change.from + static_cast<int>(change.added.size()); }

}  // namespace

void UndoHistory::record(const TypedChange& change, EditKind kind, TypedSelection before,
                         bool sameEvent) {
    undone_.clear();
    changedSinceSettle_ = true;
    // Provisional: the next settle() replaces it with the selection the event really left.
    const TypedSelection after{endOf(change), endOf(change)};
    // A follow-up change skips joinsLast(), and the step keeps the `before` of its first change,
    // so one undo takes back the whole event.
    if (sameEvent && !done_.empty()) {
        done_.back().changes.push_back(change);
        done_.back().after = after;
        if (kind == EditKind::Typing && endsAWord(change.added)) open_.reset();
        return;
    }
    if (joinsLast(change, kind, before)) {
        done_.back().changes.push_back(change);
        done_.back().after = after;
    } else {
        done_.push_back(UndoStep{{change}, before, after});
    }
    // Only after joinsLast(), which reads it. A typed space still joins its word and then closes
    // the step: "cat " is one step, the next letter starts another.
    open_.reset();
    if (kind != EditKind::Step && !(kind == EditKind::Typing && endsAWord(change.added))) {
        open_ = kind;
    }
}

bool UndoHistory::joinsLast(const TypedChange& change, EditKind kind, TypedSelection before) const {
    if (!open_ || *open_ != kind || done_.empty() || done_.back().after != before) return false;
    const TypedChange& last = done_.back().changes.back();
    if (kind == EditKind::Typing) {
        return change.removed.isEmpty() && change.from == endOf(last);
    }
    // Backspace removes right before the last removal, Delete right where it was.
    return change.added.isEmpty() && last.added.isEmpty() &&
           (change.from + static_cast<int>(change.removed.size()) == last.from ||
            change.from == last.from);
}

void UndoHistory::settle(TypedSelection now) {
    if (done_.empty()) return;
    // Only the first settle() after a change may rewrite `after`; later ones compare with it to
    // detect a move.
    if (std::exchange(changedSinceSettle_, false)) {
        done_.back().after = now;
    } else if (done_.back().after != now) {
        // The cursor moved: what is typed next starts a step of its own.
        open_.reset();
    }
}

void UndoHistory::clear() {
    done_.clear();
    undone_.clear();
    open_.reset();
    changedSinceSettle_ = false;
}

std::optional<UndoStep> UndoHistory::takeUndo() {
    if (done_.empty()) return std::nullopt;
    undone_.push_back(std::move(done_.back()));
    done_.pop_back();
    open_.reset();
    // Otherwise the next settle() would overwrite the `after` of the older step now last in
    // `done_`, and redoing that step later would restore the wrong selection.
    changedSinceSettle_ = false;
    return undone_.back();
}

std::optional<UndoStep> UndoHistory::takeRedo() {
    if (undone_.empty()) return std::nullopt;
    done_.push_back(std::move(undone_.back()));
    undone_.pop_back();
    // Typing after a redo starts a new step, even right where the redone typing ended.
    open_.reset();
    changedSinceSettle_ = false;
    return done_.back();
}

}  // namespace tapwise
