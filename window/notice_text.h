// SPDX-License-Identifier: MIT
// What a screen reader is told when a new drill word appears.
#pragma once

#include <QString>

namespace tapwise {

// Said at a word end: the next drill word and the two figures as the window shows them, for
// example "Next: dfjfj. Speed 47.39 wpm, accuracy 100 %".
[[nodiscard]] QString wordEndNotice(const QString& word, const QString& speed,
                                    const QString& accuracy);

// Said at Start: the first drill word alone, for example "Next: ffj.". The figures still shown
// belong to the exercise before, so they are left out.
[[nodiscard]] QString startNotice(const QString& word);

}  // namespace tapwise
