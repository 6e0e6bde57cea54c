// SPDX-License-Identifier: MIT
// Reading back what the window paints: the plain colours its tests expect, typed here once, and
// helpers over a grab of the panel that holds the keys and displays.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

class QWidget;

namespace tapwise::testing {

// The fixed colours of keys, outlines, lines and the legend.
inline const QColor kBlack(0, 0, 0);
inline const QColor kWhite(255, 255, 255);
inline const QColor kBlue(0, 0, 255);
inline const QColor kSilver(192, 192, 192);
// The finger colours, from the little finger to the index finger.
inline const QColor kLittle(255, 128, 64);
inline const QColor kRing(128, 0, 64);
inline const QColor kMiddle(0, 128, 0);
inline const QColor kIndex(128, 128, 255);

// The panel of `window` that holds the keys, labels and displays; its coordinates are the ones
// the window's tests measure in. Null when the window has no keys.
QWidget* canvas(const QWidget& window);

// The panel of `window` as painted now, in device pixels.
QImage grabCanvas(const QWidget& window);

// The smallest rectangle, in `image`'s coordinates, that holds every pixel of `area` not in
// `background`: where text or lines are drawn. Empty when there are none.
QRect inkBounds(const QImage& image, QRect area, QColor background);

}  // namespace tapwise::testing
