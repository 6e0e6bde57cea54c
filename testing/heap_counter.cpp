// SPDX-License-Identifier: MIT
#include "heap_counter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::uint64_t> allocations{0};
std::atomic<std::uint64_t> liveBytes{0};
std::atomic<std::uint64_t> peakLiveBytes{0};

// A block's size as the allocator reports it, so taking and giving back count the same bytes
// without a header of our own in front of every block.
std::uint64_t blockSize(void* block) noexcept { return malloc_usable_size(block); }

void raisePeak(std::uint64_t live) noexcept {
    std::uint64_t peak = peakLiveBytes.load(std::memory_order_relaxed);
    while (live > peak && !peakLiveBytes.compare_exchange_weak(peak, live)) {
    }
}

void giveBack(void* block) noexcept {
    if (block == nullptr) return;
    liveBytes.fetch_sub(blockSize(block), std::memory_order_relaxed);
    std::free(block);
}

}  // namespace

tapwise::testing::HeapUse tapwise::testing::heapUse() noexcept {
    return {allocations.load(std::memory_order_relaxed), liveBytes.load(std::memory_order_relaxed),
            peakLiveBytes.load(std::memory_order_relaxed)};
}

void tapwise::testing::restartHeapPeak() noexcept {
    peakLiveBytes.store(liveBytes.load(std::memory_order_relaxed), std::memory_order_relaxed);
}

// Every other form of operator new ends in these two, and the sized and unsized deletes here.
void* operator new(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) throw std::bad_alloc();
    allocations.fetch_add(1, std::memory_order_relaxed);
    const std::uint64_t taken = blockSize(block);
    raisePeak(liveBytes.fetch_add(taken, std::memory_order_relaxed) + taken);
    return block;
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void* block) noexcept { giveBack(block); }
void operator delete[](void* block) noexcept { giveBack(block); }
void operator delete(void* block, std::size_t /*size*/) noexcept { giveBack(block); }
void operator delete[](void* block, std::size_t /*size*/) noexcept { giveBack(block); }
