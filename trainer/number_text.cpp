// SPDX-License-Identifier: MIT
#include "number_text.h"

#include <charconv>
#include <cstdint>

#include "errors.h"

namespace tapwise {
namespace {

std::string decimalDigits(std::uint64_t value) {
    // The largest 64-bit value has 20 digits, so to_chars cannot run out of room and its error
    // code is not read.
    char digits[24];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
    return {digits, end};
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// Moves the caller's view past the digits it returns; the result is empty when no digit comes
// first.
std::string_view takeDigits(std::string_view& text) {
    std::size_t length = 0;
    while (length < text.size() && isDigit(text[length])) ++length;
    const auto digits = text.substr(0, length);
    text.remove_prefix(length);
    return digits;
}

}  // namespace

std::string formatHundredths(std::int64_t hundredths, std::string_view separator) {
    // The magnitude is taken in unsigned arithmetic so that the minimum value has one too.
    const auto magnitude = hundredths < 0 ? 0 - static_cast<std::uint64_t>(hundredths)
                                          : static_cast<std::uint64_t>(hundredths);
    std::string text = hundredths < 0 ? "-" : "";
    text += decimalDigits(magnitude / 100);
    // The tenths digit is written even when it is 0, to hold its place: 1205 leaves 5 and gives
    // "12.05", while 1250 leaves 50 and gives "12.5".
    if (const auto fraction = magnitude % 100; fraction != 0) {
        text += separator;
        text += static_cast<char>('0' + fraction / 10);
        if (fraction % 10 != 0) text += static_cast<char>('0' + fraction % 10);
    }
    return text;
}

bool numberTextExceeds(std::string_view text, std::string_view separator, std::uint64_t whole) {
    std::string_view rest = trimBlanks(text);
    bool negative = false;
    if (!rest.empty() && (rest.front() == '-' || rest.front() == '+')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    std::string_view integerDigits = takeDigits(rest);
    std::string_view fractionDigits;
    if (!separator.empty() && rest.starts_with(separator)) {
        rest.remove_prefix(separator.size());
        fractionDigits = takeDigits(rest);
    }
    // One side may lack digits, so with "." as separator "12." and ".5" pass; "-", "." and the
    // leftover in "1.2.3" raise.
    if (!rest.empty() || (integerDigits.empty() && fractionDigits.empty())) {
        throw EConvertError(text);
    }

    // No negative number exceeds a whole of 0 or more (and -0 is 0).
    if (negative) return false;
    while (!integerDigits.empty() && integerDigits.front() == '0') integerDigits.remove_prefix(1);
    // Zero becomes no digits, matching a text like "000" once its leading zeros are stripped.
    const std::string wholeDigits = whole == 0 ? std::string{} : decimalDigits(whole);
    // Without leading zeros the longer number is larger, and at equal length character order is
    // numeric order.
    if (integerDigits.size() != wholeDigits.size())
        return integerDigits.size() > wholeDigits.size();
    if (const int order = integerDigits.compare(wholeDigits); order != 0) return order > 0;
    // The integer parts are equal here, so one nonzero fraction digit decides: against 18, "18.00"
    // is not greater and "18.01" is.
    return fractionDigits.find_first_not_of('0') != std::string_view::npos;
}

}  // namespace tapwise
