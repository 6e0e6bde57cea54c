// SPDX-License-Identifier: MIT
// The typing area's undo rule (see typing_area/undo_history.h), written again from its
// statement: the steps a user's edits make, with the exact text, cursor and anchor before and
// after each. It learns of edits from the actions the harness makes and from the plain edit's
// text before and after them, never from the area, and tells what an undo or a redo must leave.
#pragma once

#include <QString>
#include <vector>

#include "edit_action.h"

namespace tapwise::fuzz {

// What an undo or a redo restores: the plain edit's characters (line separators and no-break
// spaces kept, paragraph breaks as '\n'), its cursor and its anchor.
struct EditState {
    QString text;
    int cursor = 0;
    int anchor = 0;
    bool operator==(const EditState&) const = default;
};

class UndoModel {
  public:
    // Setting the text as a whole leaves nothing to undo or redo.
    void restart();

    // Takes `action` (not an undo or a redo), which took the plain edit from `before` to
    // `after`: an edit is a step or joins the last one, a move ends what typing or deleting
    // could still join, and only an edit drops what could be redone.
    void record(const EditAction& action, const EditState& before, const EditState& after);

    // The state an undo must leave, the edit being at `now`: the state before the last step
    // done, or `now` itself where there is nothing to undo. Follows the undo.
    [[nodiscard]] EditState undo(const EditState& now);
    // Likewise for a redo: the state after the last step undone, or `now`.
    [[nodiscard]] EditState redo(const EditState& now);

    [[nodiscard]] bool canUndo() const { return !done_.empty(); }
    [[nodiscard]] bool canRedo() const { return !undone_.empty(); }

  private:
    // How an edit may still grow: by typing right after it, or by removing right next to it.
    enum class Open { No, Typing, Deleting };
    struct Step {
        EditState before;
        EditState after;
    };

    std::vector<Step> done_;
    std::vector<Step> undone_;
    Open open_ = Open::No;
};

}  // namespace tapwise::fuzz
