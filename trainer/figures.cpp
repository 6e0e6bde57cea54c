// SPDX-License-Identifier: MIT
#include "figures.h"

#include "checked_math.h"

namespace tapwise {

std::int64_t accuracyHundredths(std::int32_t correct, std::int32_t total) {
    // With 2 of 3 words correct this is 20000 / 3 = 6666, meaning 66.66 per cent.
    return checkedDiv(checkedMul<std::int64_t>(correct, 10'000), std::int64_t{total});
}

std::int64_t speedHundredths(std::int32_t total, std::int64_t startTick, std::int64_t endTick) {
    std::int64_t elapsed = checkedSub(endTick, startTick);
    // Only an exact zero is replaced; an end tick before the start gives a negative speed.
    if (elapsed == 0) elapsed = 1;
    // words * 1000 ms * 60 s * 100 hundredths
    return checkedDiv(checkedMul<std::int64_t>(total, 6'000'000), elapsed);
}

}  // namespace tapwise
