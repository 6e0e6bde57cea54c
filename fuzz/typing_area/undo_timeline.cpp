// SPDX-License-Identifier: MIT
#include "undo_timeline.h"

#include "exact_items.h"

namespace tapwise::fuzz {
namespace {

QString described(const EditState& state) {
    return QStringLiteral("%1 with the cursor at %2 and the anchor at %3")
        .arg(quotedText(state.text))
        .arg(state.cursor)
        .arg(state.anchor);
}

}  // namespace

void UndoTimeline::restart(const EditState& state) {
    states_ = {state};
    now_ = 0;
    movedSinceUndone_ = false;
}

void UndoTimeline::recordAction(const EditState& before, const EditState& after) {
    // True while states past now_ wait for a redo. Moves made then are only flagged, which
    // checkRedo reads.
    const bool undone = now_ + 1 < states_.size();
    if (after.text == before.text && undone) {
        movedSinceUndone_ = movedSinceUndone_ || after != before;
        return;
    }
    if (after.text != before.text && undone) {
        // With states A, B, C and now_ back at 0, a move to A2 and an edit to D leave A, A2, D.
        states_.resize(now_ + 1);
        // The moves since the undo led to where this step starts.
        if (states_.last() != before) states_.append(before);
    }
    // An action that changed nothing adds no entry. restart() must have run before, as last()
    // needs a list that is not empty.
    if (states_.last() != after) states_.append(after);
    now_ = states_.size() - 1;
}

QString UndoTimeline::checkUndo(const EditState& before, const EditState& after) {
    // Searches from the nearest state back, and may pass over several: the area is free to take
    // many recorded actions as one step.
    for (qsizetype earlier = now_ - 1; earlier >= 0; --earlier) {
        if (states_.at(earlier) == after) {
            now_ = earlier;
            movedSinceUndone_ = false;
            return {};
        }
    }
    if (after == before) {
        // Moves are recorded as states too but are nothing to undo. So an undo that changes
        // nothing passes where all earlier states differ from this one only in cursor or anchor,
        // and fails once one holds other text.
        bool otherText = false;
        for (qsizetype earlier = 0; earlier < now_; ++earlier) {
            otherText = otherText || states_.at(earlier).text != before.text;
        }
        if (!otherText) return {};
        return QStringLiteral("undo: nothing undone, though the text was ") +
               described(states_.at(0)) + QStringLiteral(" before");
    }
    return QStringLiteral("undo: the typing area went to ") + described(after) +
           QStringLiteral(", a state it was never in before; it was in ") + described(before);
}

QString UndoTimeline::checkRedo(const EditState& before, const EditState& after) {
    for (qsizetype later = now_ + 1; later < states_.size(); ++later) {
        if (states_.at(later) == after) {
            now_ = later;
            movedSinceUndone_ = false;
            return {};
        }
    }
    // An unchanged redo passes only at the end of the list or after a move since the last undo or
    // redo that was followed.
    if (after == before && (now_ + 1 == states_.size() || movedSinceUndone_)) return {};
    return QStringLiteral("redo: the typing area went to ") + described(after) +
           QStringLiteral(", which it was not in after ") + described(before) +
           (now_ + 1 < states_.size() ? QStringLiteral(" with undone states to redo")
                                      : QStringLiteral(" with nothing undone"));
}

}  // namespace tapwise::fuzz
