// SPDX-License-Identifier: MIT
// One fuzz input from start to end: a window created, the events the bytes stand for, the window
// destroyed.
#pragma once

#include <cstdint>
#include <span>

#include "invariants.h"

namespace tapwise::fuzz {

// Replays `input` on a new checked session. Returns the first broken rule, with the number and
// description of the event that broke it, or nothing when every event kept every rule.
[[nodiscard]] Problem replayInput(std::span<const std::uint8_t> input);

}  // namespace tapwise::fuzz
