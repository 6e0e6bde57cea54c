// SPDX-License-Identifier: MIT
// The millisecond clock behind keystroke timing and the speed figure.
#pragma once

#include <cstdint>

namespace tapwise {

// A millisecond tick: a count that never wraps and never goes backwards.
class TickSource {
  public:
    virtual ~TickSource() = default;
    [[nodiscard]] virtual std::int64_t milliseconds() const = 0;
};

// Milliseconds since the system started, suspend included (Linux CLOCK_BOOTTIME).
class BootClock final : public TickSource {
  public:
    [[nodiscard]] std::int64_t milliseconds() const override;
};

// The whole milliseconds in a time of `seconds` and `nanoseconds` (0 to 999 999 999), in 64-bit
// arithmetic: exact and without a wrap for any time a clock reports, far past 2^32 milliseconds.
[[nodiscard]] std::int64_t wholeMilliseconds(std::int64_t seconds,
                                             std::int64_t nanoseconds) noexcept;

}  // namespace tapwise
