// SPDX-License-Identifier: MIT
// What the window tells a listening screen reader: a state-change event whenever a key is
// switched on or off, and exactly then; and at Start and at every word end the spoken notice,
// shown with the new drill word (and the figures) as its name, without moving the focus or
// changing what the window shows. Needs an accessibility bus that makes Qt's bridge active: run
// it through accessibility_session_test.sh, on the xcb platform.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <vector>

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
    QString name;  // the object's accessible name when the event came
};

std::vector<Heard> heard;
// The handler that was installed before the test's own, which still gets every event.
QAccessible::UpdateHandler previousHandler = nullptr;

void listen(QAccessibleEvent* event) {
    bool checked = false;
    if (event->type() == QAccessible::StateChanged) {
        checked = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates().checked;
    }
    const QAccessibleInterface* iface = event->accessibleInterface();
    heard.push_back({event->type(), event->object(), checked,
                     iface != nullptr ? iface->text(QAccessible::Name) : QString()});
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
    void startSaysTheFirstWord();
    void wordEndSaysTheNextWordAndTheFigures();
    void lettersAndResetSayNothing();
    void theSameNoticeIsSaidAgain();
    void sayingChangesNothingOnScreen();

  private:
    QLineEdit* edit(const char* name) const { return control<QLineEdit>(*form_, name); }
    SpokenNotice* notice() const { return form_->findChild<SpokenNotice*>(); }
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
    // The names the notice had each time it was shown, in order.
    QStringList noticesShown() const {
        QStringList names;
        for (const Heard& event : heard) {
            if (event.type == QAccessible::ObjectShow && event.object == notice()) {
                names.append(event.name);
            }
        }
        return names;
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

void AccessibilityEventsTest::startSaysTheFirstWord() {
    click("btnStart");
    QCOMPARE(edit("edtWord")->text(), "ffj");
    QCOMPARE(noticesShown(), QStringList{"Next: ffj."});
    QVERIFY(notice()->isVisible());
    QCOMPARE(notice()->accessibleName(), "Next: ffj.");
    QCOMPARE(QAccessible::queryAccessibleInterface(notice())->role(), QAccessible::Notification);
    QCOMPARE(focusName(), "edtText");
}

void AccessibilityEventsTest::wordEndSaysTheNextWordAndTheFigures() {
    click("btnStart");
    heard.clear();
    type("ffj", 150);
    type(" ", 550);
    const QString next = edit("edtWord")->text();
    QVERIFY(!next.isEmpty() && next != "ffj");
    QCOMPARE(noticesShown(),
             QStringList{QStringLiteral("Next: %1. Speed 60 wpm, accuracy 100 %").arg(next)});
    // A slip: the word typed is not the drill word, so one word of two is correct.
    heard.clear();
    type("x", 500);
    type(" ", 500);
    const QString third = edit("edtWord")->text();
    QCOMPARE(edit("edtAcc")->text(), "50");
    QCOMPARE(noticesShown(), QStringList{QStringLiteral("Next: %1. Speed %2 wpm, accuracy 50 %")
                                             .arg(third, edit("edtSpd")->text())});
    QCOMPARE(focusName(), "edtText");
}

void AccessibilityEventsTest::lettersAndResetSayNothing() {
    type("fj", 100);
    click("btnReset");
    QCOMPARE(noticesShown(), QStringList());
    QVERIFY(notice()->isHidden());
    // With no key on, a space ends no word and makes no drill word.
    click("lblF");
    click("lblJ");
    click("edtText");
    heard.clear();
    type(" ", 100);
    QCOMPARE(noticesShown(), QStringList());
}

void AccessibilityEventsTest::theSameNoticeIsSaidAgain() {
    notice()->say(QStringLiteral("Next: ffj."));
    notice()->say(QStringLiteral("Next: ffj."));
    QCOMPARE(noticesShown(), QStringList({"Next: ffj.", "Next: ffj."}));
}

void AccessibilityEventsTest::sayingChangesNothingOnScreen() {
    const QImage before = form_->grab().toImage();
    const QWidget* focus = QApplication::focusWidget();
    notice()->say(QStringLiteral("Next: dfjfj. Speed 47.39 wpm, accuracy 100 %"));
    QCOMPARE(notice()->size(), QSize(0, 0));
    QCOMPARE(form_->grab().toImage(), before);
    QCOMPARE(QApplication::focusWidget(), focus);
}

QTEST_MAIN(AccessibilityEventsTest)
#include "accessibility_events_test.moc"
