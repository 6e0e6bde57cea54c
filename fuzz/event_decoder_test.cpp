// SPDX-License-Identifier: MIT
// How the fuzz target reads bytes as user events.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_event.h"

namespace tapwise::fuzz {
namespace {

std::vector<std::string> decodeAll(const std::vector<std::uint8_t>& bytes) {
    std::vector<std::string> events;
    EventDecoder decoder(bytes);
    while (const auto event = decoder.next()) events.push_back(describe(*event));
    return events;
}

TEST(EventDecoder, ReadsEachKindWithItsOperands) {
    const std::vector<std::uint8_t> bytes = {
        0,  5,                    // click label 5
        1,                        // Start
        2,                        // Reset
        3,  0xC3,                 // one byte, not a character by itself
        4,  0x00, 0x00, 0xE9,     // U+00E9
        5,  0x01, 0x3F, 0,    0,  // stray continuation byte
        6,                        // space
        7,  1,                    // the drill word, no space
        8,  3,    9,              // ten seconds
        9,  2,                    // the Arabic decimal separator
        10, 30,                   // kinds wrap around: click the space bar
    };
    const std::vector<std::string> expected = {
        "click F",
        "Start",
        "Reset",
        "type malformed \"\\xC3\"",
        "type \"\\xC3\\xA9\"",
        "type malformed \"\\xBF\"",
        "type \" \"",
        "type the drill word",
        "advance 10000 ms",
        "decimal separator \"\\xD9\\xAB\"",
        "click Space Bar",
    };
    EXPECT_EQ(decodeAll(bytes), expected);
}

TEST(EventDecoder, ReadsMissingOperandsAsZero) {
    EXPECT_EQ(decodeAll({8, 4}), std::vector<std::string>{"advance 86400000 ms"});
    EXPECT_EQ(decodeAll({3}), std::vector<std::string>{"type \"\\x00\""});
}

TEST(EventDecoder, TimeStepsRangeFromNothingToDays) {
    EXPECT_EQ(decodeAll({8, 0, 7, 8, 1, 7, 8, 2, 7, 8, 3, 7, 8, 4, 7}),
              (std::vector<std::string>{"advance 0 ms", "advance 1 ms", "advance 7 ms",
                                        "advance 8000 ms", "advance 691200000 ms"}));
}

TEST(EventDecoder, EndsWithTheBytes) { EXPECT_TRUE(decodeAll({}).empty()); }

}  // namespace
}  // namespace tapwise::fuzz
