// SPDX-License-Identifier: MIT
// The real clock's milliseconds: the conversion from the system's seconds and nanoseconds.
// clock_gettime and CLOCK_BOOTTIME are POSIX, which only <time.h> promises.
#include <gtest/gtest.h>
#include <time.h>  // NOLINT(modernize-deprecated-headers)

#include <cstdint>
#include <ostream>

#include "tick_source.h"

namespace tapwise {
namespace {

struct BootTime {
    std::int64_t seconds;
    std::int64_t nanoseconds;
    std::int64_t milliseconds;
};

void PrintTo(const BootTime& row, std::ostream* out) {
    *out << row.seconds << " s " << row.nanoseconds << " ns";
}

class WholeMilliseconds : public ::testing::TestWithParam<BootTime> {};

TEST_P(WholeMilliseconds, NeitherWrapNorRound) {
    EXPECT_EQ(wholeMilliseconds(GetParam().seconds, GetParam().nanoseconds),
              GetParam().milliseconds);
}

INSTANTIATE_TEST_SUITE_P(
    Uptimes, WholeMilliseconds,
    ::testing::Values(BootTime{0, 0, 0}, BootTime{0, 999'999, 0}, BootTime{1, 1'000'000, 1'001},
                      BootTime{3'600, 999'999'999, 3'600'999},
                      // 2^32 ms, about 49.7 days, where a 32-bit counter would wrap to 0.
                      BootTime{4'294'967, 296'000'000, 4'294'967'296},
                      // About 58 days.
                      BootTime{5'000'000, 0, 5'000'000'000},
                      BootTime{5'000'000, 999'999'999, 5'000'000'999},
                      // About 68 years, past 2^31 seconds.
                      BootTime{2'147'483'648, 500'000'000, 2'147'483'648'500}));

// The system's boot time in milliseconds, worked out here rather than by the trainer.
std::int64_t bootTimeNow() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return std::int64_t{now.tv_sec} * 1000 + std::int64_t{now.tv_nsec} / 1'000'000;
}

TEST(BootClock, ReadsTheTimeSinceBoot) {
    const std::int64_t before = bootTimeNow();
    const std::int64_t reading = BootClock().milliseconds();
    const std::int64_t after = bootTimeNow();
    EXPECT_LE(before, reading);
    EXPECT_LE(reading, after);
}

}  // namespace
}  // namespace tapwise
