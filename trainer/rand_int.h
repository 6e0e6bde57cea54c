// SPDX-License-Identifier: MIT
// The pseudo-random generator behind the drill words. Every run starts from seed 0, so every
// run sees the same sequence of drill words.
#pragma once

#include <cstdint>

namespace tapwise {

// Linear congruential generator with period 2^32:
//   RandSeed := (RandSeed * 134775813 + 1) mod 2^32
//   RandInt(n) := (RandSeed * n) div 2^32, taken on the new seed
// so the first draw of a run returns 0 whatever its range.
class RandomSource {
  public:
    // An integer from 0 to n - 1 (0 when n is 0 or negative). Always advances the seed.
    std::int32_t RandInt(std::int32_t n) noexcept {
        RandSeed = RandSeed * 134775813u + 1u;  // unsigned arithmetic wraps modulo 2^32
        if (n <= 0) return 0;
        const auto scaled = std::uint64_t{RandSeed} * static_cast<std::uint32_t>(n);
        return static_cast<std::int32_t>(scaled >> 32);
    }

    std::uint32_t RandSeed = 0;
};

}  // namespace tapwise
