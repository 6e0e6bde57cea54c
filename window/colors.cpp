// SPDX-License-Identifier: MIT
#include "colors.h"

namespace tapwise {

QColor toQColor(Color color, const QPalette& palette) {
    switch (color) {
        case clWindow:
            return palette.color(QPalette::Base);
        case clWindowText:
            return palette.color(QPalette::WindowText);
        case clBtnFace:
            return palette.color(QPalette::Window);
        default:
            break;
    }
    if ((color & kSystemColor) != 0) return palette.color(QPalette::Window);
    // Red sits in the low byte, blue in the high one.
    return {static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
            static_cast<int>((color >> 16) & 0xFF)};
}

}  // namespace tapwise
