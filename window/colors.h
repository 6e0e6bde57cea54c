// SPDX-License-Identifier: MIT
// The window's colours: fixed ones as 0x00BBGGRR values, and the colours of the desktop's scheme.
#pragma once

#include <QColor>
#include <QPalette>

#include "key_labels.h"

namespace tapwise {

inline constexpr Color clBlack = 0x000000;
inline constexpr Color clGreen = 0x008000;
inline constexpr Color clSilver = 0xC0C0C0;

// The colour of the finger that strikes a key, as the keyboard and its legend show it.
inline constexpr Color kLittleFinger = 0x4080FF;
inline constexpr Color kRingFinger = 0x400080;
inline constexpr Color kMiddleFinger = clGreen;
inline constexpr Color kIndexFinger = 0xFF8080;
inline constexpr Color kThumb = clSilver;

// A value with the top bit set names a colour of the desktop's scheme rather than a fixed one.
inline constexpr Color kSystemColor = 0x80000000;
inline constexpr Color clWindow = kSystemColor | 5;      // background of text fields
inline constexpr Color clWindowText = kSystemColor | 8;  // text
inline constexpr Color clBtnFace = kSystemColor | 15;    // face of buttons and of the window

// The colour that `color` stands for: a fixed colour as it is, a scheme colour as `palette` has
// it (an unknown scheme colour falls back to the window's face).
[[nodiscard]] QColor toQColor(Color color, const QPalette& palette);

}  // namespace tapwise
