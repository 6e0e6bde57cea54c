// SPDX-License-Identifier: MIT
#include "key_set.h"

#include <algorithm>
#include <iterator>

#include "errors.h"

namespace tapwise {
namespace {

// The sort weight of one byte: punctuation, blank and control characters by byte value, then
// digits, then letters (either case), then the bytes of non-ASCII characters.
constexpr int weightOf(unsigned char c) noexcept {
    // Both cases share one weight: 'A' and 'a' each give 0x261, so "A" and "a" count as the same
    // key.
    if (c >= 'A' && c <= 'Z') return 0x200 + (c - 'A' + 'a');
    if (c >= 'a' && c <= 'z') return 0x200 + c;
    if (c >= '0' && c <= '9') return 0x100 + c;
    if (c >= 0x80) return 0x300 + c;
    // What is left lies below 0x80, under the digits' lowest weight of 0x130, so ';' sorts before
    // '0' despite its higher byte value.
    return c;
}

bool keyLess(std::string_view a, std::string_view b) noexcept { return compareKeys(a, b) < 0; }

}  // namespace

int compareKeys(std::string_view a, std::string_view b) noexcept {
    const auto length = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < length; ++i) {
        const int difference =
            weightOf(static_cast<unsigned char>(a[i])) - weightOf(static_cast<unsigned char>(b[i]));
        if (difference != 0) return difference;
    }
    // Reached when the shorter string matches the start of the longer; subtracting the two bools
    // gives -1, 0 or 1 without unsigned wrap-around.
    return (a.size() > b.size()) - (a.size() < b.size());
}

std::int32_t KeySet::count() const noexcept { return static_cast<std::int32_t>(keys_.size()); }

std::int32_t KeySet::add(std::string_view key) {
    auto place = std::lower_bound(keys_.begin(), keys_.end(), key, keyLess);
    // An equal entry keeps its stored spelling: adding "a" to a set holding "A" changes nothing.
    if (place == keys_.end() || compareKeys(*place, key) != 0) {
        // Inserting can reallocate the vector and invalidate the old iterator, so the distance
        // below needs the returned one.
        place = keys_.emplace(place, key);
    }
    return static_cast<std::int32_t>(std::distance(keys_.begin(), place));
}

std::int32_t KeySet::indexOf(std::string_view key) const noexcept {
    const auto place = std::lower_bound(keys_.begin(), keys_.end(), key, keyLess);
    if (place == keys_.end() || compareKeys(*place, key) != 0) return -1;
    return static_cast<std::int32_t>(std::distance(keys_.begin(), place));
}

void KeySet::remove(std::int32_t index) {
    // The -1 that indexOf gives for an absent key is rejected here too.
    if (index < 0 || index >= count()) throw EStringListError(index);
    keys_.erase(keys_.begin() + index);
}

const std::string& KeySet::at(std::int32_t index) const {
    if (index < 0 || index >= count()) throw EStringListError(index);
    // The reference points into the vector, so a later add or remove can invalidate it.
    return keys_[static_cast<std::size_t>(index)];
}

}  // namespace tapwise
