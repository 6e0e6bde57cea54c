// SPDX-License-Identifier: MIT
// What a screen reader is given of the window: the interfaces of the window itself, its canvas,
// the key labels and the spoken notice (the other controls keep Qt's own).
#pragma once

namespace tapwise {

// Installs the factory that gives the window's own classes their interfaces. Call it before
// the window's widgets are created: Qt asks for a widget's interface once and keeps it. Safe to
// call any number of times.
void installFormAccessibility();

}  // namespace tapwise
