// SPDX-License-Identifier: MIT
#include "key_accessible.h"

#include "color_label.h"

namespace tapwise {

// Holds no state of its own: each query reads the label at that moment, and actions go back to it
// through click().
KeyAccessible::KeyAccessible(ColorLabel* key) : QAccessibleWidget(key, QAccessible::CheckBox) {}

// The cast is unchecked; it holds because the constructor takes only a ColorLabel.
ColorLabel* KeyAccessible::key() const { return static_cast<ColorLabel*>(widget()); }

QAccessible::State KeyAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    // The base class reports neither flag for a plain widget.
    state.checkable = true;
    state.checked = key()->isOn();
    return state;
}

QString KeyAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name && key()->accessibleName().isEmpty()) return key()->text();
    return QAccessibleWidget::text(t);
}

// Leaves out the base class's list, so its set-focus action is not offered.
QStringList KeyAccessible::actionNames() const { return {toggleAction(), pressAction()}; }

void KeyAccessible::doAction(const QString& actionName) {
    if (actionName == toggleAction() || actionName == pressAction()) key()->click();
}

QStringList KeyAccessible::keyBindingsForAction(const QString& /*actionName*/) const { return {}; }

}  // namespace tapwise
