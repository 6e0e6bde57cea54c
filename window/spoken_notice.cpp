// SPDX-License-Identifier: MIT
#include "spoken_notice.h"

#include <QAccessible>
#include <QtGlobal>

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
#include <QAccessibleAnnouncementEvent>
#define TAPWISE_ANNOUNCEMENT_EVENT 1
#endif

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

void prepareNotices([[maybe_unused]] QWidget& window) {
#ifndef TAPWISE_ANNOUNCEMENT_EVENT
    new SpokenNotice(&window);
#endif
}

void sayNotice(QWidget& source, const QString& message) {
    if (!QAccessible::isActive()) return;
#ifdef TAPWISE_ANNOUNCEMENT_EVENT
    QAccessibleAnnouncementEvent event(&source, message);
    QAccessible::updateAccessibility(&event);
#else
    auto* notice = source.window()->findChild<SpokenNotice*>(QString(), Qt::FindDirectChildrenOnly);
    if (notice != nullptr) notice->say(message);
#endif
}

}  // namespace tapwise
