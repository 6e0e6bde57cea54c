// SPDX-License-Identifier: MIT
// A typing area and a plain QPlainTextEdit side by side, of the same size and font and set up
// as the window sets up the area, that take the same actions. After each action, what a user or
// a screen reader can observe of the two must be the same.
#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <memory>

#include "edit_action.h"

namespace tapwise {
class TypingArea;
}

namespace tapwise::fuzz {

class EditPair {
  public:
    // Shows both edits at the window's size for the typing area. Needs a QApplication.
    EditPair();
    ~EditPair();
    EditPair(const EditPair&) = delete;
    EditPair& operator=(const EditPair&) = delete;

    // Does `action` to the typing area and then to the plain edit, and lets the event loop run
    // as it does between two user actions.
    void apply(const EditAction& action);

    // Empty when the two edits hold the same text, cursor, anchor and scroll position, tell a
    // screen reader the same text, caret and selection, and the typing area keeps its
    // invariants; otherwise the first difference or broken invariant found.
    [[nodiscard]] QString difference() const;

  private:
    std::unique_ptr<TypingArea> area_;
    std::unique_ptr<QPlainTextEdit> plain_;
};

}  // namespace tapwise::fuzz
