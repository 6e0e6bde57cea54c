// SPDX-License-Identifier: MIT
#include "utf8_samples.h"

#include <array>

namespace tapwise::fuzz {
namespace {

constexpr char32_t kLastScalar = 0x10FFFF;
constexpr char32_t kFirstSurrogate = 0xD800;
constexpr char32_t kSurrogateCount = 0x800;

char byteOf(char32_t value) { return static_cast<char>(static_cast<unsigned char>(value)); }

// Takes the six bits of the code that start at `shift` and marks them with the top bits 10: U+20AC
// with shift 6 gives 0x82.
char continuation(char32_t code, int shift) { return byteOf(0x80 | ((code >> shift) & 0x3F)); }

// The form of `code` in exactly `length` bytes (2 to 4), whether or not that is its shortest.
std::string encodeInLength(char32_t code, std::size_t length) {
    // The code must fit the length, below 0x800 for two bytes, 0x10000 for three and 0x200000 for
    // four, or its high bits would spill into the marker of the lead byte.
    switch (length) {
        case 2:
            return {byteOf(0xC0 | (code >> 6)), continuation(code, 0)};
        case 3:
            return {byteOf(0xE0 | (code >> 12)), continuation(code, 6), continuation(code, 0)};
        default:
            return {byteOf(0xF0 | (code >> 18)), continuation(code, 12), continuation(code, 6),
                    continuation(code, 0)};
    }
}

std::uint32_t combine(std::uint8_t high, std::uint8_t middle, std::uint8_t low) {
    return (std::uint32_t{high} << 16) | (std::uint32_t{middle} << 8) | low;
}

// A scalar value that takes two to four bytes.
char32_t multiByteScalar(std::uint8_t high, std::uint8_t middle, std::uint8_t low) {
    // The remainder is at most 0x10FF7F, so the sum runs from 0x80 to 0x10FFFF. Surrogates move up
    // to 0xE000 to 0xE7FF, which keeps the result a scalar value of at least two bytes;
    // malformedUtf8 divides by the size less one and relies on that.
    const char32_t code = 0x80 + combine(high, middle, low) % (kLastScalar + 1 - 0x80);
    return code >= kFirstSurrogate && code < kFirstSurrogate + kSurrogateCount
               ? code + kSurrogateCount
               : code;
}

}  // namespace

std::string encodeUtf8(char32_t code) {
    if (code < 0x80) return {byteOf(code)};
    if (code < 0x800) return encodeInLength(code, 2);
    if (code < 0x10000) return encodeInLength(code, 3);
    return encodeInLength(code, 4);
}

char32_t scalarValueFrom(std::uint8_t high, std::uint8_t middle, std::uint8_t low) {
    // The modulus leaves out the surrogates, so moving everything from 0xD800 up by 0x800 closes
    // the gap without doubling a value: 0xD800 becomes 0xE000 and 0x10F7FF becomes 0x10FFFF.
    const char32_t code = combine(high, middle, low) % (kLastScalar + 1 - kSurrogateCount);
    return code < kFirstSurrogate ? code : code + kSurrogateCount;
}

std::string malformedUtf8(std::uint8_t shape, std::uint8_t a, std::uint8_t b, std::uint8_t c) {
    // Bytes that no well-formed text holds: the overlong leads C0 and C1, and F5 to FF.
    constexpr std::array<std::uint8_t, 13> kNeverBytes = {0xC0, 0xC1, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9,
                                                          0xFA, 0xFB, 0xFC, 0xFD, 0xFE, 0xFF};
    switch (shape % 9) {
        case 0:
            return {};
        case 1:
            return {byteOf(0x80 | (a & 0x3F))};
        case 2:
            return {byteOf(kNeverBytes[a % kNeverBytes.size()])};
        case 3: {
            std::string whole = encodeUtf8(multiByteScalar(a, b, c));
            // Keeps at least the lead byte and drops at least the last one: three bytes with c = 5
            // are cut to 1 + 5 % 2 = 2.
            whole.resize(1 + c % (whole.size() - 1));
            return whole;
        }
        case 4: {
            // Overlong: a code point written in more bytes than it needs.
            const std::uint32_t small = combine(0, b, c);
            // Each remainder stays below the first code that needs the length used, so the form is
            // too long whatever the fill bytes: a = 1 with small = 0x41 gives E0 81 81.
            switch (a % 3) {
                case 0:
                    return encodeInLength(small % 0x80, 2);
                case 1:
                    return encodeInLength(small % 0x800, 3);
                default:
                    return encodeInLength(small % 0x10000, 4);
            }
        }
        case 5:
            return encodeInLength(kFirstSurrogate + combine(0, a, b) % kSurrogateCount, 3);
        case 6: {
            // Counts the codes from 0x110000 to 0x1FFFFF, the last that four bytes can hold, so
            // the lead byte is F4 to F7.
            constexpr char32_t kBeyondCount = 0x200000 - (kLastScalar + 1);
            return encodeInLength(kLastScalar + 1 + combine(a, b, c) % kBeyondCount, 4);
        }
        case 7: {
            // A continuation byte replaced by an ASCII byte.
            std::string broken = encodeUtf8(multiByteScalar(a, b, 0));
            // The index is never 0, so the lead byte stays and still announces a continuation that
            // is now missing. As c picks both the place and the new byte, the character itself is
            // made from a and b.
            broken[1 + c % (broken.size() - 1)] = byteOf(c & 0x7F);
            return broken;
        }
        default:
            // An even c gives two whole characters, an odd one a character and a stray
            // continuation byte: a = 0, b = 0x41, c = 0x43 gives "A" and then 0x83.
            return c % 2 == 0
                       ? encodeUtf8(scalarValueFrom(0, 0, a)) + encodeUtf8(scalarValueFrom(0, b, c))
                       : encodeUtf8(scalarValueFrom(0, a, b)) + byteOf(0x80 | (c & 0x3F));
    }
}

}  // namespace tapwise::fuzz
