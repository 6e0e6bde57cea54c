// SPDX-License-Identifier: MIT
#include "color_label.h"

#include <QApplication>

#include "colors.h"

namespace tapwise {

ColorLabel::ColorLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    setColor(clWhite);
}

void ColorLabel::setColor(Color color) {
    color_ = color;
    QPalette colored = palette();
    // Scheme colours come from the desktop's palette, not from this label's own, which holds the
    // colour it was given last.
    colored.setColor(QPalette::Window, toQColor(color, QApplication::palette()));
    setPalette(colored);
}

}  // namespace tapwise
