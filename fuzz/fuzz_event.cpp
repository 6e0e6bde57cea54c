// SPDX-License-Identifier: MIT
#include "fuzz_event.h"

#include <array>
#include <cstdio>
#include <string_view>

#include "utf8_samples.h"

namespace tapwise::fuzz {
namespace {

// Turns a sequence of bytes into user events, one per call, and renders an event as text. next()
// reads a kind byte and then that kind's operands through take(), which moves the one position the
// decoder keeps; tickStep and separatorOf map operand bytes to events. describe() picks the
// Describer overload for the type the variant holds. Operands are reduced by modulo or used whole,
// so no byte value is refused.
constexpr std::int64_t kSecond = 1000;
constexpr std::int64_t kDay = kSecond * 60 * 60 * 24;
constexpr int kEventKinds = 10;

struct Describer {
    std::string operator()(const ClickLabel& e) const {
        return "click " + std::string(captionOf(e.label));
    }
    std::string operator()(const ClickStart& /*event*/) const { return "Start"; }
    std::string operator()(const ClickReset& /*event*/) const { return "Reset"; }
    std::string operator()(const TypeText& e) const {
        return std::string(e.wellFormed ? "type " : "type malformed ") + quoted(e.text);
    }
    std::string operator()(const TypeDrillWord& e) const {
        return e.endWord ? "type the drill word and a space" : "type the drill word";
    }
    std::string operator()(const AdvanceTick& e) const {
        return "advance " + std::to_string(e.milliseconds) + " ms";
    }
    std::string operator()(const SwitchSeparator& e) const {
        return "decimal separator " + quoted(e.separator);
    }
};

AdvanceTick tickStep(std::uint8_t choice, std::uint8_t amount) {
    switch (choice % 5) {
        case 0:
            return {0};
        case 1:
            return {1};
        case 2:
            return {amount};
        case 3:
            return {(amount + 1) * kSecond};
        default:
            // Adding one keeps this step from being zero. The arithmetic is 64-bit because the
            // largest step, 256 days for amount 255, is 22118400000 ms and would not fit in 32
            // bits.
            return {(amount + 1) * kDay};
    }
}

SwitchSeparator separatorOf(std::uint8_t choice) {
    constexpr std::array<std::string_view, 3> kSeparators = {".", ",", "\xD9\xAB"};
    return {std::string(kSeparators[choice % kSeparators.size()])};
}

}  // namespace

std::string describe(const FuzzEvent& event) { return std::visit(Describer{}, event); }

std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        // Where char is signed, 0xC3 is negative and would print as FFFFFFC3, so the byte is made
        // unsigned before the comparisons and the formatting.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\') {
            out += c;
        } else {
            // Room for the backslash, the x, two hex digits and the terminating zero.
            std::array<char, 5> hex{};
            std::snprintf(hex.data(), hex.size(), "\\x%02X", byte);
            out += hex.data();
        }
    }
    return out + '"';
}

std::uint8_t EventDecoder::take() {
    return position_ < bytes_.size() ? bytes_[position_++] : std::uint8_t{0};
}

std::optional<FuzzEvent> EventDecoder::next() {
    // The end is tested only before the kind byte. An event cut short is still returned: bytes 8,
    // 4 give a step of one day, with the amount read as 0.
    if (position_ >= bytes_.size()) return std::nullopt;
    switch (take() % kEventKinds) {
        case 0:
            return ClickLabel{static_cast<KeyLabel>(take() % kKeyLabelCount)};
        case 1:
            return ClickStart{};
        case 2:
            return ClickReset{};
        case 3: {
            const std::uint8_t byte = take();
            return TypeText{std::string(1, static_cast<char>(byte)), byte < 0x80};
        }
        case 4: {
            // The order in which call arguments are evaluated is unspecified, so the earlier bytes
            // are read in statements of their own and only the last inside the call.
            const std::uint8_t high = take();
            const std::uint8_t middle = take();
            return TypeText{encodeUtf8(scalarValueFrom(high, middle, take())), true};
        }
        case 5: {
            const std::uint8_t shape = take();
            const std::uint8_t a = take();
            const std::uint8_t b = take();
            return TypeText{malformedUtf8(shape, a, b, take()), false};
        }
        case 6:
            return TypeText{" ", true};
        case 7:
            return TypeDrillWord{take() % 2 == 0};
        case 8: {
            const std::uint8_t choice = take();
            return tickStep(choice, take());
        }
        default:
            return separatorOf(take());
    }
}

}  // namespace tapwise::fuzz
