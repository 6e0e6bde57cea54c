// SPDX-License-Identifier: MIT
// Counts the heap allocations made by this program, so a benchmark can report them per iteration.
#pragma once

#include <cstdint>

namespace tapwise::bench {

// Allocations through the global operator new since the program started.
[[nodiscard]] std::uint64_t allocationCount() noexcept;

}  // namespace tapwise::bench
