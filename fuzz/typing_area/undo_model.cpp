// SPDX-License-Identifier: MIT
#include "undo_model.h"

#include <algorithm>

namespace tapwise::fuzz {
namespace {

using Kind = EditAction::Kind;

// Backspace or Delete alone (Ctrl makes them word deletions) with nothing selected.
bool removesOneCharacter(const EditAction& action, const EditState& before) {
    return action.kind == Kind::Key &&
           (action.key == Qt::Key_Backspace || action.key == Qt::Key_Delete) &&
           !action.modifiers.testFlag(Qt::ControlModifier) && before.cursor == before.anchor;
}

bool typesASpace(const EditAction& action) {
    return std::any_of(action.text.begin(), action.text.end(),
                       [](QChar character) { return character.isSpace(); });
}

}  // namespace

void UndoModel::restart() {
    done_.clear();
    undone_.clear();
    open_ = Open::No;
}

void UndoModel::record(const EditAction& action, const EditState& before, const EditState& after) {
    if (action.kind == Kind::SetText) {
        restart();
        return;
    }
    // Only a changed text makes a step. An action that changes nothing, such as Backspace at the
    // start of the text, leaves open_ alone, so typing can still join across it.
    if (after.text == before.text) {
        // A move of the cursor or the selection: what is typed or removed next is a new step.
        if (after != before) open_ = Open::No;
        return;
    }
    undone_.clear();
    const Open kind = action.kind == Kind::Type             ? Open::Typing
                      : removesOneCharacter(action, before) ? Open::Deleting
                                                            : Open::No;
    // Joining needs the same kind as the open step and a start in exactly the state, cursor and
    // anchor included, where that step ended. Typing "a" then "b" into an empty text gives one
    // step from "" to "ab".
    const bool joins =
        kind != Open::No && open_ == kind && !done_.empty() && done_.back().after == before;
    if (joins) {
        done_.back().after = after;
    } else {
        done_.push_back({before, after});
    }
    // A space belongs to the step it is typed in but closes it: "ab", a space and "c" give two
    // steps, "" to "ab " and "ab " to "ab c".
    open_ = kind == Open::Typing && typesASpace(action) ? Open::No : kind;
}

EditState UndoModel::undo(const EditState& now) {
    if (done_.empty()) return now;
    undone_.push_back(done_.back());
    done_.pop_back();
    // Typing right after an undo starts a new step, even where the last step left ends in this
    // very state.
    open_ = Open::No;
    return undone_.back().before;
}

EditState UndoModel::redo(const EditState& now) {
    if (undone_.empty()) return now;
    done_.push_back(undone_.back());
    undone_.pop_back();
    open_ = Open::No;
    return done_.back().after;
}

}  // namespace tapwise::fuzz
