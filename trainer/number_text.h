// SPDX-License-Identifier: MIT
// Number text: how the speed and accuracy figures are written and read back.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tapwise {

// Writes a count of hundredths as a decimal number: an optional "-", the integer part without
// leading zeros, and, only when the hundredths are not whole, `separator` and the fraction with a
// final zero dropped. 1250 -> "12.5", 100 -> "1", 1 -> "0.01", -1 -> "-0.01".
[[nodiscard]] std::string formatHundredths(std::int64_t hundredths, std::string_view separator);

// Reads `text` as a decimal number with `separator` (blanks around it, a sign, digits, and
// digits after the separator) and tells whether it is strictly greater than `whole`. The
// comparison is exact, whatever the number of digits. Raises EConvertError for any other text.
[[nodiscard]] bool numberTextExceeds(std::string_view text, std::string_view separator,
                                     std::uint64_t whole);

}  // namespace tapwise
