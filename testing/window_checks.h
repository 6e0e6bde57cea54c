// SPDX-License-Identifier: MIT
// Checks of the window's state after a stress run; each returns one line per disagreement.
#pragma once

#include <QStringList>

#include "Unit1.h"
#include "typing_model.h"

namespace tapwise::stress {

// Labels whose colour disagrees with the key set: a label is blue exactly when its key string
// (its caption in lower case) is active, and white otherwise.
[[nodiscard]] QStringList keyColourProblems(const TForm1& form);

// Differences between the window and `model`: the typing area's text, the trainer's words,
// correct words and recorded keystrokes, and the two figures shown for them.
[[nodiscard]] QStringList typingProblems(const TForm1& form, const TypingModel& model);

}  // namespace tapwise::stress
