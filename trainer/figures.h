// SPDX-License-Identifier: MIT
// The speed and accuracy figures, in hundredths, truncated toward zero.
#pragma once

#include <cstdint>

namespace tapwise {

// Per cent of correct words: correct * 10000 / total. Raises EDivByZero for a zero total.
// The product is taken in 64 bits, so no count of correct words overflows it.
[[nodiscard]] std::int64_t accuracyHundredths(std::int32_t correct, std::int32_t total);

// Words per minute from `startTick` to `endTick` (milliseconds): total * 6000000 / elapsed.
// The product is taken in 64 bits, so long exercises keep their figure, and an elapsed time of
// 0 ms counts as 1 ms, so a word end in the same millisecond as Start still shows a speed.
[[nodiscard]] std::int64_t speedHundredths(std::int32_t total, std::int64_t startTick,
                                           std::int64_t endTick);

}  // namespace tapwise
