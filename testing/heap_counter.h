// SPDX-License-Identifier: MIT
// Counts a program's heap use through the global operator new: the blocks taken, the bytes live
// now and the most bytes live at once. Linking heap_counter.cpp into a program replaces that
// program's global operator new and delete, so only programs that measure link it.
#pragma once

#include <cstdint>

namespace tapwise::testing {

struct HeapUse {
    std::uint64_t allocations = 0;    // blocks taken through operator new since the start
    std::uint64_t liveBytes = 0;      // bytes in blocks not yet given back
    std::uint64_t peakLiveBytes = 0;  // the most bytes live at once since the latest restart
};

[[nodiscard]] HeapUse heapUse() noexcept;

// Starts a new high-water mark at the bytes live now.
void restartHeapPeak() noexcept;

}  // namespace tapwise::testing
