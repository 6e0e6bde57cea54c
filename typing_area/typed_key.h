// SPDX-License-Identifier: MIT
// Which characters a key press types into the typing area.
#pragma once

#include <QKeyEvent>
#include <QString>
#include <QStringList>

namespace tapwise {

// The text that `event` types: Backspace as "\b", Enter as "\r", Escape as "\x1b", Ctrl with a
// letter (or one of [ \ ] ^ _) as its control character, any other key as the text it carries.
// Empty for keys that type nothing (Tab, Shift+Tab, arrows, Delete, function keys, modifiers on
// their own) and for every combination with Alt.
[[nodiscard]] QString textOfKey(const QKeyEvent& event);

// `text` split into its characters; a surrogate pair stays one character.
[[nodiscard]] QStringList charactersOf(const QString& text);

}  // namespace tapwise
