// SPDX-License-Identifier: MIT
// Tells a screen reader something without moving the focus and without changing the window.
//
// Qt 6.4 has no announcement call, and a change of the focused control's name or description
// reaches the accessibility bus in a form that Orca 43 does not speak. What it does speak is an
// object of the notification role that becomes showing. So the notice is a widget of no size, of
// that role, which is hidden, given the message as its name and shown again: nothing is drawn,
// nothing takes the focus, and the screen reader says "notification" and the message.
#pragma once

#include <QString>
#include <QWidget>

namespace tapwise {

class SpokenNotice final : public QWidget {
    Q_OBJECT

  public:
    // A hidden notice of no size on `parent`, which takes no focus and no mouse.
    explicit SpokenNotice(QWidget* parent);

    // Has a listening screen reader say `message`. Does nothing at all (no widget shown or
    // hidden, no event built) while no assistive technology listens.
    void say(const QString& message);
};

}  // namespace tapwise
