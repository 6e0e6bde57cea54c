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

}  // namespace tapwise
