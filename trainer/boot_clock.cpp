// SPDX-License-Identifier: MIT
// clock_gettime and CLOCK_BOOTTIME are POSIX, which only <time.h> promises.
#include <time.h>  // NOLINT(modernize-deprecated-headers)

#include "tick_source.h"

namespace tapwise {

std::int64_t BootClock::milliseconds() const {
    timespec now{};
    // CLOCK_BOOTTIME keeps counting while the machine sleeps, like an uptime counter should.
    clock_gettime(CLOCK_BOOTTIME, &now);
    return wholeMilliseconds(now.tv_sec, now.tv_nsec);
}

std::int64_t wholeMilliseconds(std::int64_t seconds, std::int64_t nanoseconds) noexcept {
    return seconds * 1000 + nanoseconds / 1'000'000;
}

}  // namespace tapwise
