// SPDX-License-Identifier: MIT
#include "banner.h"

#include <QPainter>
#include <utility>

namespace tapwise {

Banner::Banner(QString path, QWidget* parent) : QLabel(parent), path_(std::move(path)) {
    // Naming the format saves probing every image plugin for a resource name without a suffix.
    setPixmap(QPixmap(path_, "JPEG"));
    setScaledContents(false);
}

void Banner::paintEvent(QPaintEvent* event) {
    // At one device pixel per pixel the picture is shown exactly as it is.
    if (devicePixelRatioF() <= 1.0) {
        QLabel::paintEvent(event);
        return;
    }
    if (!doubledLoaded_) {
        doubled_ = QPixmap(path_ + QStringLiteral("@2x"), "JPEG");
        doubled_.setDevicePixelRatio(2.0);
        doubledLoaded_ = true;
    }
    if (doubled_.isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    // The label's size follows the picture, so the picture fills it from the top left.
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRect(contentsRect().topLeft(), pixmap().deviceIndependentSize().toSize()),
                       doubled_);
}

}  // namespace tapwise
