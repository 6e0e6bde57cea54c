// SPDX-License-Identifier: MIT
// What a screen reader is given of the typing area: an interface whose text, offsets, caret and
// selection are typed ones, and reports of its changes in typed positions only.
#pragma once

namespace tapwise {

// Installs, once, the factory that gives every typing area its interface and the update handler
// that keeps Qt's reports of the area's document positions from the bus. Call it at start-up,
// before the first typing area is created: Qt asks for a widget's interface once and keeps it.
// Safe to call any number of times.
void installTypingAreaAccessibility();

}  // namespace tapwise
