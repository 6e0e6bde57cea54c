// SPDX-License-Identifier: MIT
// clock_gettime and CLOCK_BOOTTIME are POSIX, which only <time.h> promises.
#include <time.h>  // NOLINT(modernize-deprecated-headers)

#include "tick_source.h"

namespace tapwise {

std::int64_t BootClock::milliseconds() const {
    timespec now{};
    // CLOCK_BOOTTIME keeps counting while the machine sleeps, like an uptime counter should.
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

}  // namespace tapwise
