// SPDX-License-Identifier: MIT
// The 31 clickable labels of the on-screen keyboard, their captions, their colours and the
// order in which keys are introduced.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tapwise {

// One of the 30 key labels or the space-bar label. The names are the labels' object names.
enum class KeyLabel : std::uint8_t {
    // clang-format off
    lblA, lblB, lblC, lblD, lblE, lblF, lblG, lblH, lblI, lblJ, lblK, lblL, lblM,
    lblN, lblO, lblP, lblQ, lblR, lblS, lblT, lblU, lblV, lblW, lblX, lblY, lblZ,
    lblComa, lblFst, lblSlash, lblSemi,
    Label1,  // the space bar
    // clang-format on
};

inline constexpr std::size_t kKeyLabelCount = 31;

// A colour as 0x00BBGGRR: blue in the high byte, red in the low one.
using Color = std::uint32_t;
inline constexpr Color clBlue = 0xFF0000;   // the colour of an active key
inline constexpr Color clWhite = 0xFFFFFF;  // the colour of an idle key

// The introduction order: entries 2k and 2k + 1 are introduced together.
inline constexpr std::string_view LetterSet = "FJDKSLA;GHTYRUBNVMEIC,WOX.QPZ/";

// The caption of the space-bar label; its key string is this text in lower case.
inline constexpr std::string_view kSpaceBarCaption = "Space Bar";

[[nodiscard]] constexpr std::size_t indexOf(KeyLabel label) {
    return static_cast<std::size_t>(label);
}

// The key label captioned with `caption` ("A" to "Z", ",", ".", "/" or ";"). Lower-case letters,
// digits, the blank and every other character have no label; nor does the space bar.
[[nodiscard]] constexpr std::optional<KeyLabel> keyLabelOfCaption(char caption) {
    if (caption >= 'A' && caption <= 'Z') {
        return static_cast<KeyLabel>(static_cast<int>(KeyLabel::lblA) + (caption - 'A'));
    }
    switch (caption) {
        case ',':
            return KeyLabel::lblComa;
        case '.':
            return KeyLabel::lblFst;
        case '/':
            return KeyLabel::lblSlash;
        case ';':
            return KeyLabel::lblSemi;
        default:
            return std::nullopt;
    }
}

// The caption a label shows: its key character, or "Space Bar".
[[nodiscard]] constexpr std::string_view captionOf(KeyLabel label) {
    constexpr std::string_view kCaptions = "ABCDEFGHIJKLMNOPQRSTUVWXYZ,./;";
    if (label == KeyLabel::Label1) return kSpaceBarCaption;
    return kCaptions.substr(indexOf(label), 1);
}

}  // namespace tapwise
