// SPDX-License-Identifier: MIT
// One input of the typing area's differential fuzzer from start to end: a new pair of edits, the
// actions the bytes stand for, each followed by the comparison of the two edits.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <span>

namespace tapwise::fuzz {

// Replays `input` on a new EditPair. Returns the first difference between the two edits (or
// broken invariant of the typing area), then the list of the actions that led to it; nothing
// when the edits agreed after every action. Needs a QApplication.
[[nodiscard]] std::optional<QString> replayEdits(std::span<const std::uint8_t> input);

}  // namespace tapwise::fuzz
