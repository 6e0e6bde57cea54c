// SPDX-License-Identifier: MIT
// The typing area's undo rule as a property of the area alone: whatever it takes as one step,
// an undo brings back exactly a state it was in before, and a redo one it was in after.
#pragma once

#include <QList>
#include <QString>

namespace tapwise::fuzz {

// What an undo or a redo restores.
struct EditState {
    QString text;
    int cursor = 0;
    int anchor = 0;
    bool operator==(const EditState&) const = default;
};

// The states the area went through since its text was last set, and where undo and redo have
// brought it among them.
class UndoTimeline {
  public:
    // Starts again from `state`: setting the text leaves nothing to undo.
    void restart(const EditState& state);

    // Records the state after an action other than undo and redo that went from `before` to
    // `after`. An edit after an undo drops the states that were undone; a move records its
    // state only where nothing is undone, as moves keep what redo would bring back.
    void recordAction(const EditState& before, const EditState& after);

    // Checks an undo that went from `before` to `after`: it leaves the state as it was, where
    // no earlier state holds other text, or brings back the latest earlier state equal to it.
    // Empty where it holds (and the undo is followed); otherwise what went wrong.
    [[nodiscard]] QString checkUndo(const EditState& before, const EditState& after);

    // Checks a redo likewise: it brings back a later state, up to the last one before the first
    // undo, or leaves the state as it was where nothing is undone or the cursor moved since (a
    // move may end what redo would bring back).
    [[nodiscard]] QString checkRedo(const EditState& before, const EditState& after);

  private:
    QList<EditState> states_;
    qsizetype now_ = 0;  // the state the area is in, or was last in among moves
    bool movedSinceUndone_ = false;
};

}  // namespace tapwise::fuzz
