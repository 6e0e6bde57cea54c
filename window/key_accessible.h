// SPDX-License-Identifier: MIT
// A key label as a screen reader is given it: a two-state switch named by its caption, described
// by the finger that strikes it, checked while the key is on, whose action is a click.
//
// Its role is the check box's. Qt 6.4's bridge to the accessibility bus has no toggle-button
// role: a checkable button goes out as a plain push button, for which Orca 43 never says
// whether it is checked. A check box is the two-state control it reads with its state ("F check
// box checked").
#pragma once

#include <QAccessibleWidget>

namespace tapwise {

class ColorLabel;

class KeyAccessible final : public QAccessibleWidget {
  public:
    // The interface of `key`, which must be a key label (ColorLabel::isKey()).
    explicit KeyAccessible(ColorLabel* key);

    // The widget's states, checkable, and checked while the key is on.
    [[nodiscard]] QAccessible::State state() const override;
    // The name is the caption unless the label has an accessible name of its own; the other
    // texts (the finger as description) are the widget's.
    [[nodiscard]] QString text(QAccessible::Text t) const override;
    // Toggle and Press, in that order: both do what a click does.
    [[nodiscard]] QStringList actionNames() const override;
    // Runs `actionName` if it is one of actionNames(); any other name does nothing.
    void doAction(const QString& actionName) override;
    // No key of the keyboard presses a key label.
    [[nodiscard]] QStringList keyBindingsForAction(const QString& actionName) const override;

  private:
    [[nodiscard]] ColorLabel* key() const;
};

}  // namespace tapwise
