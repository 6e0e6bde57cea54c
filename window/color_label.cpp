// SPDX-License-Identifier: MIT
#include "color_label.h"

#include <QAccessible>
#include <QApplication>

#include "colors.h"

namespace tapwise {

ColorLabel::ColorLabel(QWidget* parent, LabelUse use) : QLabel(parent), use_(use) {
    setTextFormat(Qt::PlainText);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    setColor(clWhite);
}

void ColorLabel::setColor(Color color) {
    const bool wasOn = isOn();
    color_ = color;
    QPalette colored = palette();
    // Scheme colours come from the desktop's palette, not from this label's own, which holds the
    // colour it was given last.
    colored.setColor(QPalette::Window, toQColor(color, QApplication::palette()));
    setPalette(colored);
    // Only the switch's state is news: a colour that leaves a key on (or off) tells nothing.
    if (isOn() != wasOn && QAccessible::isActive()) {
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
}

void ColorLabel::click() { emit clicked(this); }

}  // namespace tapwise
