// SPDX-License-Identifier: MIT
// Texts for the typing area: well-formed UTF-8 characters, and malformed texts that a window
// could never hand over as one character.
#pragma once

#include <cstdint>
#include <string>

namespace tapwise::fuzz {

// The UTF-8 encoding of `code`, which must be a Unicode scalar value (at most U+10FFFF, not a
// surrogate).
[[nodiscard]] std::string encodeUtf8(char32_t code);

// Any three bytes taken as a Unicode scalar value; every value can come out.
[[nodiscard]] char32_t scalarValueFrom(std::uint8_t high, std::uint8_t middle, std::uint8_t low);

// A text that is not exactly one well-formed UTF-8 character. `shape` picks the defect (nothing
// at all, a stray continuation byte, a byte that never occurs, a cut-off sequence, an overlong
// form, a surrogate, a code point past U+10FFFF, a sequence broken by a foreign byte, two
// characters); `a`, `b` and `c` fill in its bytes.
[[nodiscard]] std::string malformedUtf8(std::uint8_t shape, std::uint8_t a, std::uint8_t b,
                                        std::uint8_t c);

}  // namespace tapwise::fuzz
