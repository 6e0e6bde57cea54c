// SPDX-License-Identifier: MIT
// Where a key lies, as a screen reader is told it: the finger that strikes it and its keyboard
// row. A key's check box and a spoken notice use the same words.
#pragma once

#include <QString>

#include "form_description.h"
#include "key_labels.h"

namespace tapwise {

// The description a screen reader is given of the control of `entry`: for a key its finger and
// its row ("Left middle finger, home row"), for any other control its description as written.
[[nodiscard]] QString accessibleDescriptionOf(const ControlRow& entry);

// The description of the key label `label`, for example "Left middle finger, home row"; the
// space bar's is "Thumb, below the bottom row".
[[nodiscard]] QString keyPlace(KeyLabel label);

}  // namespace tapwise
