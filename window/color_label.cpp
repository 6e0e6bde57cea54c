// SPDX-License-Identifier: MIT
#include "color_label.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QMouseEvent>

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
    applyColors();
    // Only the switch's state is news: a colour that leaves a key on (or off) tells nothing.
    if (isOn() != wasOn && QAccessible::isActive()) {
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
}

void ColorLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    // The desktop's scheme may have changed while the program runs: take its colours again.
    // Setting them sends this event once more, which then finds nothing left to change.
    if (event->type() == QEvent::PaletteChange) applyColors();
}

void ColorLabel::applyColors() {
    // Scheme colours come from the desktop's palette, not from this label's own, which holds the
    // colours it was given last.
    const QPalette scheme = QApplication::palette();
    const QColor fill = toQColor(color_, scheme);
    // The caption is in the scheme's text colour. A dark scheme's text is light, though, and
    // would vanish on a fixed light colour such as a white key: there the caption stays black,
    // as on a light desktop.
    QColor text = scheme.color(QPalette::WindowText);
    if ((color_ & kSystemColor) == 0 &&
        text.lightness() > scheme.color(QPalette::Window).lightness()) {
        text = Qt::black;
    }
    if (palette().color(QPalette::Window) == fill &&
        palette().color(QPalette::WindowText) == text) {
        return;
    }
    QPalette colored = palette();
    colored.setColor(QPalette::Window, fill);
    colored.setColor(QPalette::WindowText, text);
    setPalette(colored);
}

void ColorLabel::click() { emit clicked(this); }

void ColorLabel::mousePressEvent(QMouseEvent* event) {
    if (!isKey()) {
        QLabel::mousePressEvent(event);
        return;
    }
    if (event->button() == Qt::LeftButton) pressed_ = true;
}

void ColorLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (!isKey()) {
        QLabel::mouseReleaseEvent(event);
        return;
    }
    if (event->button() != Qt::LeftButton) return;
    const bool clicked = pressed_ && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (clicked) click();
}

void ColorLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!isKey()) QLabel::mouseDoubleClickEvent(event);
}

}  // namespace tapwise
