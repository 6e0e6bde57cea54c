// SPDX-License-Identifier: MIT
// One input of the typing area's differential fuzzer from start to end: a new pair of edits, the
// actions the bytes stand for, and after each the exact items compared, the area's own rules
// and its invariants checked.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <span>

namespace tapwise::fuzz {

// Replays `input` on a new EditPair, counting its actions in ActionTally::ofProcess(). Returns
// the first difference between the two edits, broken rule or broken invariant of the typing
// area, then the list of the actions that led to it; nothing when all held after every action.
// Needs a QApplication.
[[nodiscard]] std::optional<QString> replayEdits(std::span<const std::uint8_t> input);

// Sets up the process for replaying: the platform, before the QApplication is made. The minimal
// platform (with fonts) is the one whose drags run inside the process, so that a selection can
// be dragged and dropped; offscreen ends every drag at once.
void chooseReplayPlatform();

}  // namespace tapwise::fuzz
