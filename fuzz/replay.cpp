// SPDX-License-Identifier: MIT
#include "replay.h"

#include "checked_session.h"
#include "fuzz_event.h"

namespace tapwise::fuzz {

// Decodes and applies one event at a time, counting from 1, and returns at the first broken rule,
// so close() is called only when every event has passed.
Problem replayInput(std::span<const std::uint8_t> input) {
    CheckedSession session;
    EventDecoder decoder(input);
    int number = 0;
    while (const auto event = decoder.next()) {
        ++number;
        if (auto problem = session.apply(*event)) {
            return "event " + std::to_string(number) + " (" + describe(*event) + "): " + *problem;
        }
    }
    if (auto problem = session.close()) return "closing the window: " + *problem;
    return std::nullopt;
}

}  // namespace tapwise::fuzz
