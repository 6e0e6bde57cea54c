// SPDX-License-Identifier: MIT
// The error box that reports an error which escaped one of the program's handlers.
#pragma once

#include <QString>
#include <string_view>

class QWidget;

namespace tapwise {

// The application's title, derived from the program file's path: the file name without its
// folder and without everything from its first full stop on, every character after the first
// in lower case, at most 255 characters ("/opt/TRAINER.EXE" gives "Trainer").
[[nodiscard]] QString applicationTitle(const QString& programPath);

// The text the box shows for an error's UTF-8 message: the message, with a full stop appended
// when it is not empty and its last byte is above 46, the code of "." (so a message ending in a
// letter or a digit gets one, one ending in ".", ")", "'" or a blank does not).
[[nodiscard]] QString errorBoxText(std::string_view message);

// Shows `text` in a modal box with the error icon, one OK button and the application's title
// as caption, and returns once the user has pressed OK. While it is shown the program's other
// windows take no input.
void showErrorBox(QWidget* owner, const QString& text);

}  // namespace tapwise
