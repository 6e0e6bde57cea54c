// SPDX-License-Identifier: MIT
// Reads a figure the way a display shows it, without the trainer's own number-text code, so
// tests can tell a well-formed figure from a malformed one.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tapwise::testing {

// The figure in hundredths when `text` is number text written with `separator`: an optional "-",
// the integer part without leading zeros ("0" alone is fine), and optionally the separator with
// one or two digits whose last is not 0. Nothing for any other text, the empty text included,
// and for "-0" or integer parts too long to be a figure.
[[nodiscard]] std::optional<std::int64_t> readShownHundredths(std::string_view text,
                                                              std::string_view separator);

}  // namespace tapwise::testing
