// SPDX-License-Identifier: MIT
#include "form_builder.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <map>

#include "banner.h"
#include "color_label.h"
#include "key_place.h"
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

QWidget* createLabel(const ControlRow& entry, QWidget& canvas) {
    // A label that is clicked to switch a key is a key; the others are captions.
    auto* label =
        new ColorLabel(&canvas, entry.event == Event::KeyClick ? LabelUse::Key : LabelUse::Caption);
    label->setColor(entry.color);
    label->setText(toQString(entry.text));
    label->setAlignment(alignmentOf(entry.layout));
    return label;
}

QWidget* createEdit(const ControlRow& entry, QWidget& canvas) {
    auto* edit = new QLineEdit(toQString(entry.text), &canvas);
    edit->setFrame(false);
    edit->setReadOnly(entry.readOnly);
    // Read-only text can still be selected, so the text cursor stays (Qt would show the arrow).
    edit->setCursor(Qt::IBeamCursor);
    edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    edit->setCursorPosition(0);
    return edit;
}

QWidget* createButton(const ControlRow& entry, QWidget& canvas) {
    auto* button = new QPushButton(toQString(entry.text), &canvas);
    // Outside a dialog no button is the default one; auto-default only lets a focused button
    // take Enter as a press, as it takes Space.
    button->setAutoDefault(true);
    button->setDefault(false);
    return button;
}

QWidget* createControl(const ControlRow& entry, QWidget& canvas) {
    switch (entry.kind) {
        case ControlKind::Shape:
            return new Shape(entry.shape, entry.color, &canvas);
        case ControlKind::Label:
            return createLabel(entry, canvas);
        case ControlKind::Edit:
            return createEdit(entry, canvas);
        case ControlKind::RichEdit:
            return new TypingArea(&canvas);
        case ControlKind::Button:
            return createButton(entry, canvas);
        case ControlKind::Image:
            return new Banner(toQString(entry.text), &canvas);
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
    for (const ControlRow& entry : kControls) {
        QWidget* widget = createControl(entry, canvas);
        widget->setObjectName(toQString(entry.name));
        widget->setGeometry(entry.place.left, entry.place.top, entry.place.width,
                            entry.place.height);
        if (entry.fontHeight != kWindowFontHeight || entry.underline) {
            widget->setFont(formFont(entry.fontHeight, entry.underline));
        }
        // The place stays; the size follows the caption, which the face used here may draw a
        // little wider or narrower than the size the layout was drawn with.
        if (entry.autoSize) widget->resize(widget->sizeHint());
        if (entry.handCursor) widget->setCursor(Qt::PointingHandCursor);
        if (!entry.hint.empty()) widget->setToolTip(toQString(entry.hint));
        if (!entry.accessibleName.empty()) {
            widget->setAccessibleName(toQString(entry.accessibleName));
        }
        if (!entry.accessibleDescription.empty()) {
            widget->setAccessibleDescription(accessibleDescriptionOf(entry));
        }
        if (entry.tabOrder >= 0) tabStops.emplace(entry.tabOrder, widget);
        widgets.push_back(widget);
    }
    // A caption names its control for a screen reader, which then reads the caption as the
    // control's name.
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        if (kControls.at(i).buddy.empty()) continue;
        const QString buddy = toQString(kControls.at(i).buddy);
        const auto named = std::find_if(widgets.begin(), widgets.end(), [&](const QWidget* widget) {
            return widget->objectName() == buddy;
        });
        auto* caption = qobject_cast<QLabel*>(widgets.at(i));
        if (caption != nullptr && named != widgets.end()) caption->setBuddy(*named);
    }
    QWidget* previous = nullptr;
    for (const auto& [order, widget] : tabStops) {
        if (previous != nullptr) QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
    return widgets;
}

}  // namespace tapwise
