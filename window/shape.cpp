// SPDX-License-Identifier: MIT
#include "shape.h"

#include <QApplication>
#include <QPainter>
#include <algorithm>

#include "colors.h"

namespace tapwise {

Figure figureOf(ShapeKind kind, QSize size) {
    const int side = std::min(size.width(), size.height());
    switch (kind) {
        case ShapeKind::stRectangle:
            return {QRect(QPoint(0, 0), size), 0};
        case ShapeKind::stRoundSquare:
            return {QRect((size.width() - side) / 2, (size.height() - side) / 2, side, side),
                    side / 4};
        case ShapeKind::stRoundRect:
            return {QRect(QPoint(0, 0), size), side / 4};
    }
    return {};
}

Shape::Shape(ShapeKind kind, Color brush, QWidget* parent)
    : QWidget(parent), kind_(kind), brush_(brush) {
    setFocusPolicy(Qt::NoFocus);
}

void Shape::paintEvent(QPaintEvent* /*event*/) {
    const Figure figure = figureOf(kind_, size());
    if (figure.rect.isEmpty()) return;
    QPainter painter(this);
    // Crisp pixels: the outline is exactly one pixel wide and the corners step like a bitmap's.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(toQColor(brush_, QApplication::palette()));
    // A 1-pixel pen covers the right and bottom edges of the rectangle it is given, so the
    // outline is drawn one pixel in from the figure's far edges.
    const QRect outline = figure.rect.adjusted(0, 0, -1, -1);
    const qreal radius = figure.cornerEllipse / 2.0;
    if (devicePixelRatioF() == 1.0) {
        painter.setPen(QPen(Qt::black, 0));
        if (figure.cornerEllipse == 0) {
            painter.drawRect(outline);
        } else {
            painter.drawRoundedRect(outline, radius, radius, Qt::AbsoluteSize);
        }
        return;
    }
    // On a denser screen the outline is one layout pixel wide, as many device pixels as the
    // scale: a pen of that width along the middle of the outline's pixels.
    painter.setPen(QPen(Qt::black, 1));
    const QRectF middle = QRectF(outline).translated(0.5, 0.5);
    if (figure.cornerEllipse == 0) {
        painter.drawRect(middle);
    } else {
        painter.drawRoundedRect(middle, radius, radius, Qt::AbsoluteSize);
    }
}

}  // namespace tapwise
