// SPDX-License-Identifier: MIT
// Tells a screen reader something without moving the focus and without changing the window.
//
// Qt 6.8 has an announcement event for this, which its bridge hands to the screen reader as an
// announcement. Qt 6.4 has none, and a change of the focused control's name or description
// reaches the accessibility bus with the object, not the new text, as its data, which Orca 43
// does not speak. What it does speak is an object of the notification role that becomes
// showing. So on Qt 6.4 the notice is a widget of no size, of that role, which is hidden, given
// the message as its name and shown again: nothing is drawn, nothing takes the focus.
//
// A notification is said with its role first ("notification", 1.2 s of speech before every
// notice), unless it sits in a status bar, whose notifications a screen reader says as they
// stand. So the notices are held by a status bar of no size: the window's line of news for a
// screen reader, where a sighted user reads the fields themselves.
//
// Orca reads the name when it gets to the event, which may be a few hundred milliseconds later
// (after a click, for one), and it drops a second "showing" of an object as a duplicate. With one
// notice, a notice said right after another took its words and the first was never heard. So
// the window has a few notices, said in turn, and each keeps its words until its turn comes again.
#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>

namespace tapwise {

// The status bar that holds the notices, where Qt has no announcement event.
class NoticeBar final : public QWidget {
    Q_OBJECT

  public:
    // A status bar of no size on `parent` with its notices, which takes no focus and no mouse.
    explicit NoticeBar(QWidget* parent);
};

// The notification shown to have something said, where Qt has no announcement event.
class SpokenNotice final : public QWidget {
    Q_OBJECT

  public:
    // A hidden notice of no size on `parent`, which takes no focus and no mouse.
    explicit SpokenNotice(QWidget* parent);

    // Has a listening screen reader say `message`. Does nothing at all (no widget shown or
    // hidden, no event built) while no assistive technology listens.
    void say(const QString& message);

    // Which say() of all notices was this one's latest: 0 before its first, and greater for a
    // later one.
    [[nodiscard]] std::uint64_t lastTurn() const noexcept { return lastTurn_; }

  private:
    std::uint64_t lastTurn_ = 0;
};

// Readies `window` for notices: where Qt has no announcement event, gives it its NoticeBar.
// Call it once, while the window is built, so that a screen reader meets the notices with the
// other controls.
void prepareNotices(QWidget& window);

// Has a listening screen reader say `message` on behalf of `source`, a control of a window that
// prepareNotices readied; the same message twice is said twice. Does nothing at all while no
// assistive technology listens.
void sayNotice(QWidget& source, const QString& message);

}  // namespace tapwise
