// SPDX-License-Identifier: MIT
// The set of active keys: key strings kept unique and in the order of the key comparison.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tapwise {

// Orders two key strings: negative, zero or positive as `a` sorts before, equal to or after `b`.
// Case is ignored for ASCII letters; punctuation and the blank sort before digits, digits before
// letters, and letters alphabetically; a string sorts after every string it begins with. Among
// the punctuation the byte value decides, so the four punctuation keys stand in the fixed order
// ",", ".", "/", ";".
[[nodiscard]] int compareKeys(std::string_view a, std::string_view b) noexcept;

// A sorted list of key strings with no two equal under compareKeys. Positions run from 0 to
// count() - 1 in sorted order; the drill words depend on them.
class KeySet {
  public:
    [[nodiscard]] std::int32_t count() const noexcept;

    // Inserts `key` at its place unless an equal entry exists; returns the entry's position.
    std::int32_t add(std::string_view key);

    // The position of the entry equal to `key`, or -1.
    [[nodiscard]] std::int32_t indexOf(std::string_view key) const noexcept;

    // Removes the entry at `index`; the entries behind it move one place forward.
    // Raises EStringListError when `index` is outside 0 to count() - 1.
    void remove(std::int32_t index);

    // The entry at `index`. Raises EStringListError when `index` is outside 0 to count() - 1.
    [[nodiscard]] const std::string& at(std::int32_t index) const;

  private:
    std::vector<std::string> keys_;
};

}  // namespace tapwise
