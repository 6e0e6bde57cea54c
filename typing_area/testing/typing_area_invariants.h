// SPDX-License-Identifier: MIT
// A check of the typing area's three invariants (see typing_area.h), for the component's tests
// alone: it is built only with them. It lays the
// paragraphs out whole, so it costs as much as the splitting saves: never call it per key in
// the program.
#pragma once

#include <QString>

namespace tapwise {

class TypingArea;

// Empty when every invariant holds; otherwise which one is broken, and where.
[[nodiscard]] QString brokenInvariant(const TypingArea& area);

}  // namespace tapwise
