// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace tapwise {

// True when `text` is exactly one well-formed UTF-8 encoded character (one to four bytes, no
// overlong form, no surrogate, nothing above U+10FFFF).
[[nodiscard]] bool isOneUtf8Character(std::string_view text) noexcept;

}  // namespace tapwise
