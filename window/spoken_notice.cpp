// SPDX-License-Identifier: MIT
#include "spoken_notice.h"

#include <QAccessible>
#include <QtGlobal>

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
#include <QAccessibleAnnouncementEvent>
#define TAPWISE_ANNOUNCEMENT_EVENT 1
#endif

namespace tapwise {
namespace {

// How many notices a window has: how many can follow one another before a screen reader has read
// the first.
constexpr int kNoticeCount = 3;

// The turns of all notices, counted in the one thread that runs widgets.
std::uint64_t turns = 0;

// What a widget of no size that a screen reader may find, but no user, is made of.
void makeUnseen(QWidget& widget) {
    widget.setFocusPolicy(Qt::NoFocus);
    widget.setAttribute(Qt::WA_TransparentForMouseEvents);
    widget.setGeometry(0, 0, 0, 0);
}

}  // namespace

NoticeBar::NoticeBar(QWidget* parent) : QWidget(parent) {
    makeUnseen(*this);
    setAccessibleName(QStringLiteral("Notices"));
    for (int i = 0; i < kNoticeCount; ++i) new SpokenNotice(this);
}

SpokenNotice::SpokenNotice(QWidget* parent) : QWidget(parent) {
    makeUnseen(*this);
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
    lastTurn_ = ++turns;
}

void prepareNotices([[maybe_unused]] QWidget& window) {
#ifndef TAPWISE_ANNOUNCEMENT_EVENT
    new NoticeBar(&window);
#endif
}

void sayNotice(QWidget& source, const QString& message) {
    if (!QAccessible::isActive()) return;
#ifdef TAPWISE_ANNOUNCEMENT_EVENT
    QAccessibleAnnouncementEvent event(&source, message);
    QAccessible::updateAccessibility(&event);
#else
    // The notice whose words are the oldest.
    const auto* bar = source.window()->findChild<NoticeBar*>(QString(), Qt::FindDirectChildrenOnly);
    if (bar == nullptr) return;
    SpokenNotice* oldest = nullptr;
    for (auto* notice : bar->findChildren<SpokenNotice*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (oldest == nullptr || notice->lastTurn() < oldest->lastTurn()) oldest = notice;
    }
    if (oldest != nullptr) oldest->say(message);
#endif
}

}  // namespace tapwise
