// SPDX-License-Identifier: MIT
// Tells a screen reader something without moving the focus and without changing the window.
//
// Qt 6.8 has an announcement event for this, which its bridge hands to the screen reader as an
// announcement. Qt 6.4 has none, and a change of the focused control's name or description
// reaches the accessibility bus in a form that Orca 43 does not speak. What it does speak is an
// object of the notification role that becomes showing. So on Qt 6.4 the notice is a widget of
// no size, of that role, which is hidden, given the message as its name and shown again: nothing
// is drawn, nothing takes the focus, and the screen reader says "notification" and the message.
#pragma once

#include <QString>
#include <QWidget>

namespace tapwise {

// The notification shown to have something said, where Qt has no announcement event.
class SpokenNotice final : public QWidget {
    Q_OBJECT

  public:
    // A hidden notice of no size on `parent`, which takes no focus and no mouse.
    explicit SpokenNotice(QWidget* parent);

    // Has a listening screen reader say `message`. Does nothing at all (no widget shown or
    // hidden, no event built) while no assistive technology listens.
    void say(const QString& message);
};

// Readies `window` for notices: where Qt has no announcement event, gives it its SpokenNotice.
// Call it once, while the window is built, so that a screen reader meets the notice with the
// other controls.
void prepareNotices(QWidget& window);

// Has a listening screen reader say `message` on behalf of `source`, a control of a window that
// prepareNotices readied; the same message twice is said twice. Does nothing at all while no
// assistive technology listens.
void sayNotice(QWidget& source, const QString& message);

}  // namespace tapwise
