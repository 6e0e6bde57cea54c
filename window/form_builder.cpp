// SPDX-License-Identifier: MIT
#include "form_builder.h"

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>
#include <cstdlib>
#include <map>

#include "color_label.h"
#include "shape.h"
#include "typing_area.h"

namespace tapwise {
namespace {

// Liberation Sans (Debian's fonts-liberation) has the widths of the classic sans-serif faces
// that the layout was drawn for, so captions fit their controls.
constexpr auto kFontFamily = "Liberation Sans";

QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

Qt::Alignment alignmentOf(TextLayout layout) {
    switch (layout) {
        case TextLayout::TopLeft:
            return Qt::AlignTop | Qt::AlignLeft;
        case TextLayout::TopCentre:
            return Qt::AlignTop | Qt::AlignHCenter;
        case TextLayout::Centre:
            return Qt::AlignCenter;
    }
    return Qt::AlignTop | Qt::AlignLeft;
}

QWidget* createLabel(const ControlSpec& spec, QWidget& canvas) {
    auto* label = new ColorLabel(&canvas);
    label->setColor(spec.color);
    label->setText(toQString(spec.text));
    label->setAlignment(alignmentOf(spec.layout));
    return label;
}

QWidget* createEdit(const ControlSpec& spec, QWidget& canvas) {
    auto* edit = new QLineEdit(toQString(spec.text), &canvas);
    edit->setFrame(false);
    edit->setReadOnly(spec.readOnly);
    // Read-only text can still be selected, so the text cursor stays (Qt would show the arrow).
    edit->setCursor(Qt::IBeamCursor);
    edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    edit->setCursorPosition(0);
    return edit;
}

QWidget* createButton(const ControlSpec& spec, QWidget& canvas) {
    auto* button = new QPushButton(toQString(spec.text), &canvas);
    // Outside a dialog no button is the default one; auto-default only lets a focused button
    // take Enter as a press, as it takes Space.
    button->setAutoDefault(true);
    button->setDefault(false);
    return button;
}

QWidget* createImage(const ControlSpec& spec, QWidget& canvas) {
    auto* image = new QLabel(&canvas);
    // Naming the format saves probing every image plugin for a resource name without a suffix.
    image->setPixmap(QPixmap(toQString(spec.text), "JPEG"));
    image->setScaledContents(false);
    return image;
}

QWidget* createControl(const ControlSpec& spec, QWidget& canvas) {
    switch (spec.kind) {
        case ControlKind::Shape:
            return new Shape(spec.shape, spec.color, &canvas);
        case ControlKind::Label:
            return createLabel(spec, canvas);
        case ControlKind::Edit:
            return createEdit(spec, canvas);
        case ControlKind::RichEdit:
            return new TypingArea(&canvas);
        case ControlKind::Button:
            return createButton(spec, canvas);
        case ControlKind::Image:
            return createImage(spec, canvas);
    }
    return nullptr;
}

}  // namespace

QFont formFont(int height, bool underline) {
    QFont font(QString::fromLatin1(kFontFamily));
    font.setStyleHint(QFont::SansSerif);
    // A negative height counts the characters' own pixels, which is what a pixel size sets.
    font.setPixelSize(std::abs(height));
    font.setUnderline(underline);
    return font;
}

std::vector<QWidget*> buildControls(QWidget& canvas) {
    std::vector<QWidget*> widgets;
    widgets.reserve(kControls.size());
    std::map<int, QWidget*> tabStops;
    for (const ControlSpec& spec : kControls) {
        QWidget* widget = createControl(spec, canvas);
        widget->setObjectName(toQString(spec.name));
        widget->setGeometry(spec.place.left, spec.place.top, spec.place.width, spec.place.height);
        if (spec.fontHeight != kWindowFontHeight || spec.underline) {
            widget->setFont(formFont(spec.fontHeight, spec.underline));
        }
        // The place stays; the size follows the caption, which the face used here may draw a
        // little wider or narrower than the size the layout was drawn with.
        if (spec.autoSize) widget->resize(widget->sizeHint());
        if (spec.handCursor) widget->setCursor(Qt::PointingHandCursor);
        if (!spec.hint.empty()) widget->setToolTip(toQString(spec.hint));
        if (spec.tabOrder >= 0) tabStops.emplace(spec.tabOrder, widget);
        widgets.push_back(widget);
    }
    QWidget* previous = nullptr;
    for (const auto& [order, widget] : tabStops) {
        if (previous != nullptr) QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
    return widgets;
}

}  // namespace tapwise
