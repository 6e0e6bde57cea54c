// SPDX-License-Identifier: MIT
// The events a user can cause, as the fuzz target feeds them to the trainer, and how arbitrary
// bytes are read as a sequence of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "key_labels.h"

namespace tapwise::fuzz {

struct ClickLabel {
    KeyLabel label;
};
struct ClickStart {};
struct ClickReset {};
// One text handed to the typing area's key handler; `wellFormed` says whether it is exactly one
// well-formed UTF-8 character, as the decoder built it.
struct TypeText {
    std::string text;
    bool wellFormed;
};
// Types the drill word shown, character by character, and then a space when `endWord`.
struct TypeDrillWord {
    bool endWord;
};
struct AdvanceTick {
    std::int64_t milliseconds;
};
struct SwitchSeparator {
    std::string separator;
};

using FuzzEvent = std::variant<ClickLabel, ClickStart, ClickReset, TypeText, TypeDrillWord,
                               AdvanceTick, SwitchSeparator>;

// A short human-readable account of the event, with non-printable bytes escaped.
[[nodiscard]] std::string describe(const FuzzEvent& event);

// `text` in double quotes, printable ASCII as it is and every other byte as \xHH.
[[nodiscard]] std::string quoted(std::string_view text);

// Reads bytes as events. Each event is one byte choosing the kind, followed by the bytes its
// kind needs; bytes missing at the end read as 0:
//   0 click      label = next % 31
//   1 Start
//   2 Reset
//   3 one byte   any byte value typed alone (well-formed below 0x80)
//   4 character  three bytes give a Unicode scalar value, typed in UTF-8
//   5 malformed  four bytes: shape and fill of a malformed text
//   6 space
//   7 drill word the drill word shown; a space after it unless next is odd
//   8 tick       next % 5: 0 ms, 1 ms, next ms, next + 1 seconds, next + 1 days
//   9 separator  next % 3: ".", "," or the two-byte Arabic decimal separator U+066B
// The kind byte is taken modulo 10.
class EventDecoder {
  public:
    explicit EventDecoder(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    // The next event, or nothing when the bytes are used up.
    [[nodiscard]] std::optional<FuzzEvent> next();

  private:
    std::uint8_t take();

    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

}  // namespace tapwise::fuzz
