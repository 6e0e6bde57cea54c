// SPDX-License-Identifier: MIT
#include "spoken_notice.h"

#include <QAccessible>

namespace tapwise {

SpokenNotice::SpokenNotice(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    // Hidden until there is something to say, so that showing the window says nothing.
    hide();
}

void SpokenNotice::say(const QString& message) {
    if (!QAccessible::isActive()) return;
    // The screen reader speaks when the notice becomes showing, with the name it has then; the
    // same message twice is said twice.
    hide();
    setAccessibleName(message);
    show();
}

}  // namespace tapwise
