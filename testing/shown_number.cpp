// SPDX-License-Identifier: MIT
#include "shown_number.h"

namespace tapwise::testing {
namespace {

// Far more digits than any figure has, and few enough that hundredths fit in 64 bits.
constexpr std::size_t kMostIntegerDigits = 15;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t leadingDigits(std::string_view text) {
    std::size_t count = 0;
    while (count < text.size() && isDigit(text[count])) ++count;
    return count;
}

std::int64_t valueOf(std::string_view digits) {
    std::int64_t value = 0;
    // For "305" the value goes 3, 30, 305. The caller's limit on integer digits keeps this from
    // overflowing.
    for (const char digit : digits) value = value * 10 + (digit - '0');
    return value;
}

}  // namespace

std::optional<std::int64_t> readShownHundredths(std::string_view text, std::string_view separator) {
    const bool negative = text.starts_with('-');
    if (negative) text.remove_prefix(1);

    const std::size_t integerLength = leadingDigits(text);
    const std::string_view integerPart = text.substr(0, integerLength);
    if (integerPart.empty() || integerPart.size() > kMostIntegerDigits) return std::nullopt;
    // "0" passes and "07" does not.
    if (integerPart.size() > 1 && integerPart.front() == '0') return std::nullopt;
    text.remove_prefix(integerLength);

    std::int64_t hundredths = valueOf(integerPart) * 100;
    if (!text.empty()) {
        // With an empty separator only whole figures can be read.
        if (separator.empty() || !text.starts_with(separator)) return std::nullopt;
        text.remove_prefix(separator.size());
        if (text.empty() || text.size() > 2 || leadingDigits(text) != text.size()) {
            return std::nullopt;
        }
        // A figure has one spelling: "12.5" is read, while "12.50" and "12.0" are refused.
        if (text.back() == '0') return std::nullopt;
        // A single digit stands for tenths: with "." as separator, "12.5" gives 1200 + 5 * 10 =
        // 1250, and "12.05" gives 1200 + 5 = 1205.
        hundredths += valueOf(text) * (text.size() == 1 ? 10 : 1);
    }
    // Only "-0" gets here with a zero value, since "-0.0" and "-0.00" already failed on their last
    // digit.
    if (negative && hundredths == 0) return std::nullopt;
    return negative ? -hundredths : hundredths;
}

}  // namespace tapwise::testing
