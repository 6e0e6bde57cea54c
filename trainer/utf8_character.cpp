// SPDX-License-Identifier: MIT
#include "utf8_character.h"

namespace tapwise {

bool isOneUtf8Character(std::string_view text) noexcept {
    if (text.empty()) return false;
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) return text.size() == 1;

    // The lead byte gives the length and the top bits of the code point.
    struct Form {
        unsigned char mask, pattern;
        std::size_t length;
        char32_t smallest;  // the smallest code point that needs this many bytes
    };
    constexpr Form kForms[] = {
        {0xE0, 0xC0, 2, 0x80}, {0xF0, 0xE0, 3, 0x800}, {0xF8, 0xF0, 4, 0x10000}};
    for (const Form& form : kForms) {
        if ((lead & form.mask) != form.pattern) continue;
        if (text.size() != form.length) return false;
        char32_t code = lead & static_cast<unsigned char>(~form.mask);
        for (std::size_t i = 1; i < form.length; ++i) {
            const auto next = static_cast<unsigned char>(text[i]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3Fu);
        }
        const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
        return code >= form.smallest && code <= 0x10FFFF && !surrogate;
    }
    return false;
}

}  // namespace tapwise
