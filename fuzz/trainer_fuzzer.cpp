// SPDX-License-Identifier: MIT
// The libFuzzer entry point: every input is a sequence of user events on a fresh trainer. A broken
// rule aborts, so libFuzzer keeps the input that broke it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "replay.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (const auto problem = tapwise::fuzz::replayInput({data, size})) {
        std::fprintf(stderr, "broken rule: %s\n", problem->c_str());
        std::abort();
    }
    return 0;
}
