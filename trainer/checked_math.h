// SPDX-License-Identifier: MIT
// Signed integer arithmetic that raises EIntOverflow / EDivByZero instead of wrapping or
// invoking undefined behaviour.
#pragma once

#include <concepts>
#include <limits>

#include "errors.h"

namespace tapwise {

// a + b; raises EIntOverflow when the sum does not fit in T.
template <std::signed_integral T>
[[nodiscard]] constexpr T checkedAdd(T a, T b) {
    T sum{};
    if (__builtin_add_overflow(a, b, &sum)) throw EIntOverflow();
    return sum;
}

// a - b; raises EIntOverflow when the difference does not fit in T.
template <std::signed_integral T>
[[nodiscard]] constexpr T checkedSub(T a, T b) {
    T difference{};
    if (__builtin_sub_overflow(a, b, &difference)) throw EIntOverflow();
    return difference;
}

// a * b; raises EIntOverflow when the product does not fit in T.
template <std::signed_integral T>
[[nodiscard]] constexpr T checkedMul(T a, T b) {
    T product{};
    if (__builtin_mul_overflow(a, b, &product)) throw EIntOverflow();
    return product;
}

// a / b truncated toward zero; raises EDivByZero for b == 0 and EIntOverflow for the one
// quotient that does not fit (the minimum divided by -1).
template <std::signed_integral T>
[[nodiscard]] constexpr T checkedDiv(T a, T b) {
    if (b == 0) throw EDivByZero();
    if (a == std::numeric_limits<T>::min() && b == -1) throw EIntOverflow();
    return a / b;
}

}  // namespace tapwise
