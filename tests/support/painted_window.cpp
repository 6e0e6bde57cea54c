// SPDX-License-Identifier: MIT
#include "painted_window.h"

#include <QWidget>

#include "controls.h"

namespace tapwise::testing {

QWidget* canvas(const QWidget& window) {
    // The keys share one parent with the labels and displays; A stands for them all.
    const QWidget* key = control(window, "lblA");
    return key != nullptr ? key->parentWidget() : nullptr;
}

QImage grabCanvas(const QWidget& window) { return canvas(window)->grab().toImage(); }

QRect inkBounds(const QImage& image, QRect area, QColor background) {
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (QColor(image.pixel(x, y)) != background) ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

}  // namespace tapwise::testing
