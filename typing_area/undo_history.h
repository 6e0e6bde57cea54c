// SPDX-License-Identifier: MIT
// The typing area's undo rule, over the typed text alone:
//   - characters typed one after the other (the first may replace a selection), with no move of
//     the cursor or the anchor between them, are one step, which ends after a typed space of any
//     kind (a word end);
//   - Backspace or Delete (without Ctrl) pressed again and again without a selection, with no
//     move between them, is one step;
//   - every other edit (Enter, a paste, a drop, a cut, a removal of a selection or of a word, an
//     input method's event, an edit through the accessibility interface) is a step of its own,
//     and a typed character after it starts a new step, as one after an undo or a redo does.
// An action that changes the cursor or the anchor and not the text is a move. Undoing a step
// restores exactly the text, the cursor and the anchor from before it; redoing it restores
// exactly the text, the cursor and the anchor it left. A new edit drops what could be redone;
// moves keep it. Setting the text as a whole starts with no history.
#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace tapwise {

// The cursor and the selection's other end, in typed positions.
struct TypedSelection {
    int anchor = 0;
    int position = 0;
    friend bool operator==(const TypedSelection&, const TypedSelection&) = default;
};

// A change of the typed text: `removed` at typed position `from` replaced by `added`, paragraph
// breaks in both as QChar::ParagraphSeparator.
struct TypedChange {
    int from = 0;
    QString removed;
    QString added;
};

// How an edit may join the step before it.
enum class EditKind {
    Typing,    // typed characters: join the typing right before them
    Deleting,  // Backspace or Delete without a selection: joins the removals right next to it
    Step,      // a step of its own
};

struct UndoStep {
    std::vector<TypedChange> changes;  // in the order they were made
    TypedSelection before;
    TypedSelection after;
};

class UndoHistory {
  public:
    // Records a change made while the selection was `before`, and leaves the cursor after it
    // until told otherwise (see settle). A change that the same event made after another one
    // (Enter over a selection removes it, then breaks the paragraph) joins that one's step.
    void record(const TypedChange& change, EditKind kind, TypedSelection before,
                bool sameEvent = false);
    // Tells where the cursor and anchor are once an event's changes are made; the next change
    // joins the last step only if the selection is still this.
    void settle(TypedSelection now);
    void clear();

    // The step to take back and the one to make again, moved to the other side; nothing when
    // there is none.
    [[nodiscard]] std::optional<UndoStep> takeUndo();
    [[nodiscard]] std::optional<UndoStep> takeRedo();
    [[nodiscard]] bool isUndoAvailable() const { return !done_.empty(); }
    [[nodiscard]] bool isRedoAvailable() const { return !undone_.empty(); }

  private:
    [[nodiscard]] bool joinsLast(const TypedChange& change, EditKind kind,
                                 TypedSelection before) const;

    std::vector<UndoStep> done_;
    std::vector<UndoStep> undone_;
    // How the last step may still grow: by more of the same kind, right after it.
    std::optional<EditKind> open_;
    bool changedSinceSettle_ = false;  // a change was recorded since the last settle()
};

}  // namespace tapwise
