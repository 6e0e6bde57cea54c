// SPDX-License-Identifier: MIT
// The texts the fuzz target types: well-formed characters are taken by the trainer's check of
// typed keys, and every malformed shape is refused by it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "fuzz_event.h"
#include "utf8_character.h"
#include "utf8_samples.h"

namespace tapwise::fuzz {
namespace {

TEST(Utf8Samples, EncodesKnownCharacters) {
    EXPECT_EQ(encodeUtf8(U'A'), "A");
    EXPECT_EQ(encodeUtf8(0x00), std::string(1, '\0'));
    EXPECT_EQ(encodeUtf8(0xE9), "\xC3\xA9");
    EXPECT_EQ(encodeUtf8(0x20AC), "\xE2\x82\xAC");
    EXPECT_EQ(encodeUtf8(0x1F600), "\xF0\x9F\x98\x80");
    EXPECT_EQ(encodeUtf8(0x10FFFF), "\xF4\x8F\xBF\xBF");
}

TEST(Utf8Samples, ScalarValuesSkipSurrogatesAndReachBothEnds) {
    EXPECT_EQ(scalarValueFrom(0x00, 0x00, 0x00), 0U);
    EXPECT_EQ(scalarValueFrom(0x00, 0xD7, 0xFF), 0xD7FFU);
    EXPECT_EQ(scalarValueFrom(0x00, 0xD8, 0x00), 0xE000U);
    EXPECT_EQ(scalarValueFrom(0x10, 0xF7, 0xFF), 0x10FFFFU);
}

TEST(Utf8Samples, EveryScalarValueIsOneCharacter) {
    for (char32_t code = 0; code <= 0x10FFFF; ++code) {
        if (code == 0xD800) code = 0xE000;
        ASSERT_TRUE(isOneUtf8Character(encodeUtf8(code)))
            << std::hex << static_cast<std::uint32_t>(code);
    }
}

TEST(Utf8Samples, EveryMalformedShapeIsRefused) {
    // Each shape with a spread of fill bytes, the extremes included.
    for (int shape = 0; shape < 9; ++shape) {
        for (int a = 0; a < 256; a += 15) {
            for (int b = 0; b < 256; b += 51) {
                for (int c = 0; c < 256; c += 17) {
                    const std::string text = malformedUtf8(
                        static_cast<std::uint8_t>(shape), static_cast<std::uint8_t>(a),
                        static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(c));
                    ASSERT_FALSE(isOneUtf8Character(text))
                        << "shape " << shape << ": " << quoted(text);
                }
            }
        }
    }
}

TEST(Utf8Samples, ShapesAreWhatTheyClaim) {
    EXPECT_EQ(malformedUtf8(0, 1, 2, 3), "");
    EXPECT_EQ(malformedUtf8(1, 0x3F, 0, 0), "\xBF");
    EXPECT_EQ(malformedUtf8(2, 0, 0, 0), "\xC0");
    EXPECT_EQ(malformedUtf8(4, 0, 0, 0x41), "\xC1\x81");       // "A" in two bytes
    EXPECT_EQ(malformedUtf8(5, 0, 0, 0), "\xED\xA0\x80");      // U+D800
    EXPECT_EQ(malformedUtf8(6, 0, 0, 0), "\xF4\x90\x80\x80");  // U+110000
    EXPECT_EQ(malformedUtf8(8, 0x41, 0, 0x42), "AB");          // two characters
}

}  // namespace
}  // namespace tapwise::fuzz
