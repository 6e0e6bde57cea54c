// SPDX-License-Identifier: MIT
#include "form_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "Unit1.h"
#include "color_label.h"
#include "form_accessible.h"
#include "form_canvas.h"
#include "key_accessible.h"
#include "spoken_notice.h"

namespace tapwise {
namespace {

template <typename T>
bool isClass(const QString& key) {
    return key == QLatin1String(T::staticMetaObject.className());
}

// Qt asks with each class name of the object, most derived first, until a factory answers.
QAccessibleInterface* formInterface(const QString& key, QObject* object) {
    if (isClass<TForm1>(key)) return new FormAccessible(static_cast<TForm1*>(object));
    if (isClass<FormCanvas>(key)) return new CanvasAccessible(static_cast<FormCanvas*>(object));
    if (isClass<NoticeBar>(key)) {
        return new QAccessibleWidget(static_cast<NoticeBar*>(object), QAccessible::StatusBar);
    }
    if (isClass<SpokenNotice>(key)) {
        return new QAccessibleWidget(static_cast<SpokenNotice*>(object), QAccessible::Notification);
    }
    // A caption is left to Qt's interface for labels, which ties it to the control it names.
    if (isClass<ColorLabel>(key)) {
        auto* label = static_cast<ColorLabel*>(object);
        if (label->isKey()) return new KeyAccessible(label);
    }
    return nullptr;
}

}  // namespace

void installFormAccessibility() { QAccessible::installFactory(formInterface); }

}  // namespace tapwise
