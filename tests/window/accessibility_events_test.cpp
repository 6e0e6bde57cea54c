// SPDX-License-Identifier: MIT
// What the window tells a listening screen reader: a state-change event whenever a key is
// switched on or off, and exactly then; at Start and at every word end one spoken notice (an
// announcement where Qt has one, else the notification shown with the message as its name) with
// the word typed if it was wrong, the keys brought in, the new drill word spelled and the figures,
// without moving the focus or changing what the window shows; and the drill word again on F2.
// Needs an accessibility bus that makes Qt's bridge active: run it through
// accessibility_session_test.sh, on the xcb platform.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QtGlobal>
#include <algorithm>
#include <vector>

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
#include <QAccessibleAnnouncementEvent>
#define ANNOUNCEMENT_EVENT 1
#endif

#include "Unit1.h"
#include "color_label.h"
#include "controls.h"
#include "manual_tick.h"
#include "spoken_notice.h"

using tapwise::ColorLabel;
using tapwise::SpokenNotice;
using tapwise::TForm1;
using tapwise::testing::control;
using tapwise::testing::ManualTick;

namespace {

constexpr quint32 kBlue = 0xFF0000;
constexpr quint32 kWhite = 0xFFFFFF;
constexpr quint32 kOrange = 0x4080FF;

// What one event said, copied while it is delivered.
struct Heard {
    QAccessible::Event type;
    QObject* object;
    bool checkedChanged;
    QString name;     // the object's accessible name when the event came
    QString message;  // what an announcement said
};

std::vector<Heard> heard;
// The handler that was installed before the test's own, which still gets every event.
QAccessible::UpdateHandler previousHandler = nullptr;

void listen(QAccessibleEvent* event) {
    bool checked = false;
    if (event->type() == QAccessible::StateChanged) {
        checked = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates().checked;
    }
    QString message;
#ifdef ANNOUNCEMENT_EVENT
    if (event->type() == QAccessible::Announcement) {
        message = static_cast<QAccessibleAnnouncementEvent*>(event)->message();
    }
#endif
    const QAccessibleInterface* iface = event->accessibleInterface();
    heard.push_back({event->type(), event->object(), checked,
                     iface != nullptr ? iface->text(QAccessible::Name) : QString(), message});
    if (previousHandler != nullptr) previousHandler(event);
}

}  // namespace

class AccessibilityEventsTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void switchingAKeyRaisesOneCheckedEvent_data();
    void switchingAKeyRaisesOneCheckedEvent();
    void introductionStepRaisesCheckedEventsForItsKeys();
    void colourThatKeepsTheStateRaisesNothing_data();
    void colourThatKeepsTheStateRaisesNothing();
    void startTellsTheKeysAndSpellsTheFirstWord();
    void firstNoticeTellsKeysSwitchedOnByHand();
    void laterStartTellsNoKeys();
    void rightWordEndSaysTheNextWordAndTheFigures();
    void fastWordEndTellsTheNewKeys();
    void wrongWordIsSpelledBack();
    void f2SaysTheDrillAgain();
    void lettersAndResetSayNothing();
    void theSameNoticeIsSaidAgain();
    void noticesInARowKeepTheirWords();
    void sayingChangesNothingOnScreen();

  private:
    QLineEdit* edit(const char* name) const { return control<QLineEdit>(*form_, name); }
    QList<SpokenNotice*> notices() const { return form_->findChildren<SpokenNotice*>(); }
    QWidget* typingArea() const { return control(*form_, "edtText"); }
    QString focusName() const {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }
    void click(const char* name) const {
        QWidget* target = control(*form_, name);
        QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, {},
                          target->mapTo(form_.get(), target->rect().center()));
    }
    void type(const QString& keys, int millisecondsEach) {
        for (const QChar key : keys) {
            tick_.now += millisecondsEach;
            QTest::keyClick(form_->windowHandle(), key.toLatin1());
        }
    }
    // The names of the objects whose checked state changed, in order.
    static QStringList checkedChanges() {
        QStringList names;
        for (const Heard& event : heard) {
            if (event.type == QAccessible::StateChanged && event.checkedChanged) {
                names.append(event.object->objectName());
            }
        }
        return names;
    }
    // What the notices said, in order: the messages announced on behalf of the typing area, or
    // where Qt has no announcement event, the names the notification had each time it was shown.
    QStringList noticesSaid() const {
        QStringList said;
        for (const Heard& event : heard) {
#ifdef ANNOUNCEMENT_EVENT
            if (event.type == QAccessible::Announcement) {
                if (event.object == typingArea())
                    said.append(event.message);
                else
                    said.append(QStringLiteral("(announced on another object) ") + event.message);
            }
#else
            if (event.type == QAccessible::ObjectShow &&
                notices().contains(qobject_cast<SpokenNotice*>(event.object))) {
                said.append(event.name);
            }
#endif
        }
        return said;
    }
    // Starts and types "ffj" and a space in one second, the first word right at 60 words per
    // minute, which brings in D and K.
    void fastFirstWord() {
        click("btnStart");
        type("ffj", 150);
        type(" ", 550);
    }

    ManualTick tick_;
    std::unique_ptr<TForm1> form_;
};

void AccessibilityEventsTest::initTestCase() {
    // The bridge finds the accessibility bus asynchronously, once the event loop runs.
    QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 20000);
}

void AccessibilityEventsTest::init() {
    tick_ = ManualTick();
    form_ = std::make_unique<TForm1>(tick_);
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    heard.clear();
    previousHandler = QAccessible::installUpdateHandler(listen);
}

void AccessibilityEventsTest::cleanup() {
    QAccessible::installUpdateHandler(previousHandler);
    previousHandler = nullptr;
    form_.reset();
    heard.clear();
}

void AccessibilityEventsTest::switchingAKeyRaisesOneCheckedEvent_data() {
    QTest::addColumn<QByteArray>("object");
    QTest::addColumn<QString>("how");  // a mouse click, or the name of an accessible action
    QTest::newRow("click A") << QByteArray("lblA") << "click";
    QTest::newRow("click F off") << QByteArray("lblF") << "click";
    QTest::newRow("toggle space bar") << QByteArray("Label1") << "Toggle";
    QTest::newRow("press slash") << QByteArray("lblSlash") << "Press";
}

void AccessibilityEventsTest::switchingAKeyRaisesOneCheckedEvent() {
    QFETCH(QByteArray, object);
    QFETCH(QString, how);

    const auto* label = control<ColorLabel>(*form_, object.constData());
    const quint32 before = label->color();
    if (how == "click") {
        click(object.constData());
    } else {
        QAccessible::queryAccessibleInterface(control(*form_, object.constData()))
            ->actionInterface()
            ->doAction(how);
    }
    QVERIFY(label->color() != before);
    QCOMPARE(checkedChanges(), QStringList{QString::fromLatin1(object)});
}

void AccessibilityEventsTest::introductionStepRaisesCheckedEventsForItsKeys() {
    click("btnStart");
    QCOMPARE(checkedChanges(), QStringList());
    // "ffj" and a space in one second: 60 words per minute brings in D and K.
    type("ffj", 150);
    type(" ", 550);
    QCOMPARE(edit("edtSpd")->text(), "60");
    QCOMPARE(checkedChanges(), QStringList({"lblD", "lblK"}));
}

void AccessibilityEventsTest::colourThatKeepsTheStateRaisesNothing_data() {
    QTest::addColumn<QByteArray>("object");
    QTest::addColumn<quint32>("colour");
    QTest::newRow("blue on blue") << QByteArray("lblF") << kBlue;
    QTest::newRow("white on white") << QByteArray("lblA") << kWhite;
    QTest::newRow("another idle colour") << QByteArray("lblA") << kOrange;
}

void AccessibilityEventsTest::colourThatKeepsTheStateRaisesNothing() {
    QFETCH(QByteArray, object);
    QFETCH(quint32, colour);

    control<ColorLabel>(*form_, object.constData())->setColor(colour);
    QCOMPARE(checkedChanges(), QStringList());
}

void AccessibilityEventsTest::startTellsTheKeysAndSpellsTheFirstWord() {
    click("btnStart");
    QCOMPARE(edit("edtWord")->text(), "ffj");
    QCOMPARE(noticesSaid(), QStringList{"F F J. Keys. F, left index finger, home row. J, right "
                                        "index finger, home row."});
#ifndef ANNOUNCEMENT_EVENT
    const QList<SpokenNotice*> all = notices();
    const auto shown = std::find_if(all.begin(), all.end(),
                                    [](const SpokenNotice* notice) { return notice->isVisible(); });
    QVERIFY(shown != all.end());
    QAccessibleInterface* notice = QAccessible::queryAccessibleInterface(*shown);
    QCOMPARE(notice->role(), QAccessible::Notification);
    // A screen reader says a status bar's notification without naming its role first.
    QVERIFY(notice->parent() != nullptr);
    QCOMPARE(notice->parent()->role(), QAccessible::StatusBar);
    QCOMPARE(notice->parent()->parent(), QAccessible::queryAccessibleInterface(form_.get()));
#endif
    QCOMPARE(focusName(), "edtText");
}

void AccessibilityEventsTest::firstNoticeTellsKeysSwitchedOnByHand() {
    click("lblA");
    click("lblSemi");
    heard.clear();
    click("btnStart");
    QCOMPARE(noticesSaid(),
             QStringList{"semicolon semicolon A. Keys. A, left little finger, home row. F, left "
                         "index finger, home row. J, right index finger, home row. semicolon, "
                         "right little finger, home row."});
}

void AccessibilityEventsTest::laterStartTellsNoKeys() {
    click("btnStart");
    click("btnReset");
    heard.clear();
    click("btnStart");
    QCOMPARE(noticesSaid(), QStringList{"F F J F J."});
}

void AccessibilityEventsTest::rightWordEndSaysTheNextWordAndTheFigures() {
    click("btnStart");
    heard.clear();
    // "ffj" and a space in seven seconds: under 18 words per minute, so no key comes in, and
    // nothing is said of the word, which was right.
    type("ffj", 2000);
    type(" ", 1000);
    QCOMPARE(edit("edtSpd")->text(), "8.57");
    QCOMPARE(noticesSaid(), QStringList{"F F J F J. Speed 8.57 wpm, accuracy 100 %"});
    QCOMPARE(focusName(), "edtText");
}

void AccessibilityEventsTest::fastWordEndTellsTheNewKeys() {
    fastFirstWord();
    QCOMPARE(edit("edtSpd")->text(), "60");
    QCOMPARE(noticesSaid(),
             QStringList({"F F J. Keys. F, left index finger, home row. J, right index finger, "
                          "home row.",
                          "D F J F J. New keys. D, left middle finger, home row. K, right middle "
                          "finger, home row. Speed 60 wpm, accuracy 100 %"}));
}

void AccessibilityEventsTest::wrongWordIsSpelledBack() {
    fastFirstWord();
    heard.clear();
    // A slip: the word typed is not the drill word, so one word of two is correct; still fast
    // enough to bring in S and L, which are told after the slip and before the next word.
    type("k;", 500);
    type(" ", 500);
    QCOMPARE(edit("edtAcc")->text(), "50");
    QCOMPARE(noticesSaid(),
             QStringList{"D K semicolon. Wrong. You typed K semicolon. New keys. S, left ring "
                         "finger, home row. L, right ring finger, home row. Speed 48 wpm, "
                         "accuracy 50 %"});
    QCOMPARE(focusName(), "edtText");
}

void AccessibilityEventsTest::f2SaysTheDrillAgain() {
    // Before any drill word there is nothing to say.
    QTest::keyClick(form_->windowHandle(), Qt::Key_F2);
    QCOMPARE(noticesSaid(), QStringList());
    click("btnStart");
    type("ffj ", 150);
    QCOMPARE(edit("edtWord")->text(), "dfjfj");
    heard.clear();
    QTest::keyClick(form_->windowHandle(), Qt::Key_F2);
    QCOMPARE(noticesSaid(), QStringList{"D F J F J."});
    QTest::keyClick(form_->windowHandle(), Qt::Key_F2);
    QCOMPARE(noticesSaid(), QStringList({"D F J F J.", "D F J F J."}));
    // Only F2 alone; and it types nothing and leaves the focus where it was.
    heard.clear();
    QTest::keyClick(form_->windowHandle(), Qt::Key_F2, Qt::ShiftModifier);
    QTest::keyClick(form_->windowHandle(), Qt::Key_F3);
    QCOMPARE(noticesSaid(), QStringList());
    QCOMPARE(QAccessible::queryAccessibleInterface(typingArea())->text(QAccessible::Value), "ffj ");
    QCOMPARE(focusName(), "edtText");
    click("btnReset");
    heard.clear();
    QTest::keyClick(form_->windowHandle(), Qt::Key_F2);
    QCOMPARE(noticesSaid(), QStringList());
}

void AccessibilityEventsTest::lettersAndResetSayNothing() {
    type("fj", 100);
    click("btnReset");
    QCOMPARE(noticesSaid(), QStringList());
#ifndef ANNOUNCEMENT_EVENT
    for (const SpokenNotice* notice : notices()) QVERIFY(notice->isHidden());
#endif
    // With no key on, a space ends no word and makes no drill word.
    click("lblF");
    click("lblJ");
    click("edtText");
    heard.clear();
    type(" ", 100);
    QCOMPARE(noticesSaid(), QStringList());
}

void AccessibilityEventsTest::theSameNoticeIsSaidAgain() {
    tapwise::sayNotice(*typingArea(), QStringLiteral("Type F, F, J."));
    tapwise::sayNotice(*typingArea(), QStringLiteral("Type F, F, J."));
    QCOMPARE(noticesSaid(), QStringList({"Type F, F, J.", "Type F, F, J."}));
}

void AccessibilityEventsTest::noticesInARowKeepTheirWords() {
    // A screen reader may get to a notice only after the next ones have been said.
    const QStringList words{"Type F.", "Type J.", "Type D.", "Type K."};
    for (const QString& said : words) tapwise::sayNotice(*typingArea(), said);
    QCOMPARE(noticesSaid(), words);
#ifndef ANNOUNCEMENT_EVENT
    // The notices take turns: the latest three still hold their own words.
    QStringList held;
    for (const SpokenNotice* notice : notices()) held.append(notice->accessibleName());
    held.sort();
    QCOMPARE(held, QStringList({"Type D.", "Type J.", "Type K."}));
#endif
}

void AccessibilityEventsTest::sayingChangesNothingOnScreen() {
    const QImage before = form_->grab().toImage();
    const QWidget* focus = QApplication::focusWidget();
    tapwise::sayNotice(*typingArea(), QStringLiteral("Type D. Speed 47.39 wpm, accuracy 100 %"));
#ifndef ANNOUNCEMENT_EVENT
    for (const SpokenNotice* notice : notices()) QCOMPARE(notice->size(), QSize(0, 0));
#endif
    QCOMPARE(form_->grab().toImage(), before);
    QCOMPARE(QApplication::focusWidget(), focus);
}

QTEST_MAIN(AccessibilityEventsTest)
#include "accessibility_events_test.moc"
