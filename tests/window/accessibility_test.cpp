// SPDX-License-Identifier: MIT
// The window as a screen reader is given it, read through QAccessible as the accessibility bus
// reads it: every control's role, name and description, the captions tied to the figures, the
// keys as switches with their checked state and their action, a window whose children are the
// controls alone, and the spoken notice, which stays untouched while no screen reader listens.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "Unit1.h"
#include "color_label.h"
#include "controls.h"
#include "manual_tick.h"
#include "notice_text.h"
#include "spoken_notice.h"

using tapwise::ColorLabel;
using tapwise::TForm1;
using tapwise::testing::control;
using tapwise::testing::ManualTick;

namespace {

constexpr quint32 kBlue = 0xFF0000;
constexpr quint32 kWhite = 0xFFFFFF;

QAccessibleInterface* accessibleOf(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void controlsHaveRoleNameAndDescription_data();
    void controlsHaveRoleNameAndDescription();
    void captionsNameTheFigures_data();
    void captionsNameTheFigures();
    void windowChildrenAreTheControlsAlone();
    void controlsLeadBackToTheWindow();
    void pointsFindTheControlOnTop_data();
    void pointsFindTheControlOnTop();
    void keysAreCheckedExactlyWhileOn_data();
    void keysAreCheckedExactlyWhileOn();
    void keyActionsDoWhatAClickDoes_data();
    void keyActionsDoWhatAClickDoes();
    void keyActionLeavesTheFocus();
    void noticeTexts_data();
    void noticeTexts();
    void noticeStaysUntouchedWithoutAScreenReader();

  private:
    QAccessibleInterface* formInterface() const { return accessibleOf(form_.get()); }
    QAccessibleInterface* interfaceOf(const char* name) const {
        return accessibleOf(control(*form_, name));
    }
    QLineEdit* edit(const char* name) const { return control<QLineEdit>(*form_, name); }
    QString focusName() const {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }
    bool isActive(const char* key) const {
        return form_->trainer().state().FKeyList->indexOf(key) >= 0;
    }
    void click(const char* name) const {
        QWidget* target = control(*form_, name);
        QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, {},
                          target->mapTo(form_.get(), target->rect().center()));
    }

    ManualTick tick_;
    std::unique_ptr<TForm1> form_;
};

void AccessibilityTest::init() {
    tick_ = ManualTick();
    form_ = std::make_unique<TForm1>(tick_);
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void AccessibilityTest::cleanup() { form_.reset(); }

void AccessibilityTest::controlsHaveRoleNameAndDescription_data() {
    QTest::addColumn<QByteArray>("object");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");

    const auto key = [](const char* object, const char* caption, const char* finger) {
        QTest::newRow(object) << QByteArray(object) << QAccessible::CheckBox
                              << QString::fromLatin1(caption) << QString::fromLatin1(finger);
    };
    // clang-format off
    key("lblQ", "Q", "Left little finger");   key("lblW", "W", "Left ring finger");
    key("lblE", "E", "Left middle finger");   key("lblR", "R", "Left index finger");
    key("lblT", "T", "Left index finger");    key("lblY", "Y", "Right index finger");
    key("lblU", "U", "Right index finger");   key("lblI", "I", "Right middle finger");
    key("lblO", "O", "Right ring finger");    key("lblP", "P", "Right little finger");
    key("lblA", "A", "Left little finger");   key("lblS", "S", "Left ring finger");
    key("lblD", "D", "Left middle finger");   key("lblF", "F", "Left index finger");
    key("lblG", "G", "Left index finger");    key("lblH", "H", "Right index finger");
    key("lblJ", "J", "Right index finger");   key("lblK", "K", "Right middle finger");
    key("lblL", "L", "Right ring finger");    key("lblSemi", ";", "Right little finger");
    key("lblZ", "Z", "Left little finger");   key("lblX", "X", "Left ring finger");
    key("lblC", "C", "Left middle finger");   key("lblV", "V", "Left index finger");
    key("lblB", "B", "Left index finger");    key("lblN", "N", "Right index finger");
    key("lblM", "M", "Right index finger");   key("lblComa", ",", "Right middle finger");
    key("lblFst", ".", "Right ring finger");  key("lblSlash", "/", "Right little finger");
    key("Label1", "Space Bar", "Thumb");
    // clang-format on

    const auto other = [](const char* object, QAccessible::Role role, const char* name,
                          const char* description = "") {
        QTest::newRow(object) << QByteArray(object) << role << QString::fromLatin1(name)
                              << QString::fromLatin1(description);
    };
    other("edtText", QAccessible::EditableText, "Typing area");
    other("edtWord", QAccessible::EditableText, "Drill word");
    other("edtSpd", QAccessible::EditableText, "Speed (wpm)");
    other("edtAcc", QAccessible::EditableText, "Acc (%)");
    other("Label2", QAccessible::StaticText, "Speed (wpm)");
    other("Label3", QAccessible::StaticText, "Acc (%)");
    other("btnStart", QAccessible::Button, "Start");
    other("btnReset", QAccessible::Button, "Reset");
    other("Button1", QAccessible::Button, "Exit");
    other("Edit1", QAccessible::EditableText, "Little Finger");
    other("Edit2", QAccessible::EditableText, "Ring Finger");
    other("Edit3", QAccessible::EditableText, "Middle Finger");
    other("Edit4", QAccessible::EditableText, "Index Finger");
    other("Edit5", QAccessible::EditableText, "Thumb Finger");
    other("Image1", QAccessible::Graphic, "Tapwise", "Tapwise, the touch-typing trainer");
}

void AccessibilityTest::controlsHaveRoleNameAndDescription() {
    QFETCH(QByteArray, object);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QFETCH(QString, description);

    QAccessibleInterface* iface = interfaceOf(object.constData());
    QVERIFY(iface != nullptr);
    QCOMPARE(iface->role(), role);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(iface->text(QAccessible::Description), description);
}

void AccessibilityTest::captionsNameTheFigures_data() {
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QByteArray>("caption");
    QTest::newRow("speed") << QByteArray("edtSpd") << QByteArray("Label2");
    QTest::newRow("accuracy") << QByteArray("edtAcc") << QByteArray("Label3");
}

void AccessibilityTest::captionsNameTheFigures() {
    QFETCH(QByteArray, field);
    QFETCH(QByteArray, caption);

    const auto labelledBy = interfaceOf(field.constData())->relations(QAccessible::Label);
    QCOMPARE(labelledBy.size(), 1);
    QCOMPARE(labelledBy.first().first->object()->objectName(), QString::fromLatin1(caption));
    const auto labels = interfaceOf(caption.constData())->relations(QAccessible::Labelled);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.first().first->object()->objectName(), QString::fromLatin1(field));
}

void AccessibilityTest::windowChildrenAreTheControlsAlone() {
    // The 31 keys, the two captions, the banner and the twelve tab stops in creation order, then
    // the notice: no shape, no scroll area, no viewport, no canvas.
    const QStringList expected{
        "lblA",   "lblS",    "lblD",    "lblF",     "lblG",     "lblH",     "lblJ",   "lblK",
        "lblL",   "lblSemi", "lblZ",    "lblX",     "lblC",     "lblV",     "lblB",   "lblN",
        "lblM",   "lblComa", "lblFst",  "lblSlash", "lblQ",     "lblW",     "lblE",   "lblR",
        "lblT",   "lblY",    "lblU",    "lblI",     "lblO",     "lblP",     "Label1", "Label2",
        "Label3", "Image1",  "edtText", "edtWord",  "btnStart", "btnReset", "edtSpd", "edtAcc",
        "Edit1",  "Edit2",   "Edit3",   "Edit4",    "Edit5",    "Button1",  ""};
    QAccessibleInterface* window = formInterface();
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), "Tapwise - 1.0");
    QStringList children;
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface* child = window->child(i);
        QVERIFY(child != nullptr);
        QCOMPARE(window->indexOfChild(child), i);
        children.append(child->object()->objectName());
    }
    QCOMPARE(children, expected);
    QVERIFY(
        qobject_cast<tapwise::SpokenNotice*>(window->child(window->childCount() - 1)->object()));
    QCOMPARE(window->child(window->childCount()), nullptr);
    QCOMPARE(window->child(-1), nullptr);
}

void AccessibilityTest::controlsLeadBackToTheWindow() {
    // Qt's own interfaces report the canvas as the parent; going up from any control and down
    // again meets the window's children, at the same places.
    QAccessibleInterface* window = formInterface();
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface* child = window->child(i);
        QAccessibleInterface* parent = child->parent();
        QVERIFY(parent != nullptr);
        QCOMPARE(parent->indexOfChild(child), i);
        QCOMPARE(parent->childCount(), window->childCount());
        QAccessibleInterface* above = parent == window ? parent : parent->parent();
        QCOMPARE(above, window);
    }
}

void AccessibilityTest::pointsFindTheControlOnTop_data() {
    QTest::addColumn<QPoint>("point");  // in the window's client area
    QTest::addColumn<QString>("found");
    QTest::newRow("key D") << QPoint(112, 64) << "lblD";
    QTest::newRow("space bar") << QPoint(200, 140) << "Label1";
    QTest::newRow("start") << QPoint(56, 192) << "btnStart";
    QTest::newRow("banner over the lines") << QPoint(440, 168) << "Image1";
    QTest::newRow("ring margin around S") << QPoint(57, 49) << "";
    QTest::newRow("vertical line") << QPoint(440, 20) << "";
}

void AccessibilityTest::pointsFindTheControlOnTop() {
    QFETCH(QPoint, point);
    QFETCH(QString, found);

    const QPoint global = form_->centralWidget()->mapToGlobal(point);
    QAccessibleInterface* hit = formInterface()->childAt(global.x(), global.y());
    QCOMPARE(hit != nullptr ? hit->object()->objectName() : QString(), found);
}

void AccessibilityTest::keysAreCheckedExactlyWhileOn_data() {
    QTest::addColumn<QByteArray>("object");
    QTest::addColumn<bool>("onAtStart");
    QTest::newRow("F") << QByteArray("lblF") << true;
    QTest::newRow("J") << QByteArray("lblJ") << true;
    QTest::newRow("A") << QByteArray("lblA") << false;
    QTest::newRow(";") << QByteArray("lblSemi") << false;
    QTest::newRow("space bar") << QByteArray("Label1") << false;
}

void AccessibilityTest::keysAreCheckedExactlyWhileOn() {
    QFETCH(QByteArray, object);
    QFETCH(bool, onAtStart);

    QAccessibleInterface* key = interfaceOf(object.constData());
    auto* label = control<ColorLabel>(*form_, object.constData());
    QVERIFY(key->state().checkable);
    QVERIFY(!key->state().focusable);
    QCOMPARE(bool(key->state().checked), onAtStart);
    QCOMPARE(label->color(), onAtStart ? kBlue : kWhite);
    click(object.constData());
    QCOMPARE(bool(key->state().checked), !onAtStart);
    QCOMPARE(label->color(), onAtStart ? kWhite : kBlue);
    click(object.constData());
    QCOMPARE(bool(key->state().checked), onAtStart);
}

void AccessibilityTest::keyActionsDoWhatAClickDoes_data() {
    QTest::addColumn<QByteArray>("object");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QByteArray>("keyString");
    QTest::newRow("toggle A") << QByteArray("lblA") << "Toggle" << QByteArray("a");
    QTest::newRow("press A") << QByteArray("lblA") << "Press" << QByteArray("a");
    QTest::newRow("toggle space bar")
        << QByteArray("Label1") << "Toggle" << QByteArray("space bar");
    QTest::newRow("press comma") << QByteArray("lblComa") << "Press" << QByteArray(",");
}

void AccessibilityTest::keyActionsDoWhatAClickDoes() {
    QFETCH(QByteArray, object);
    QFETCH(QString, action);
    QFETCH(QByteArray, keyString);

    QAccessibleActionInterface* actions = interfaceOf(object.constData())->actionInterface();
    QVERIFY(actions != nullptr);
    QCOMPARE(actions->actionNames(), QStringList({"Toggle", "Press"}));
    auto* label = control<ColorLabel>(*form_, object.constData());
    QVERIFY(!isActive(keyString.constData()));
    actions->doAction(action);
    QVERIFY(isActive(keyString.constData()));
    QCOMPARE(label->color(), kBlue);
    actions->doAction(action);
    QVERIFY(!isActive(keyString.constData()));
    QCOMPARE(label->color(), kWhite);
    // A name that is not one of its actions does nothing.
    actions->doAction(QStringLiteral("Jump"));
    QVERIFY(!isActive(keyString.constData()));
}

void AccessibilityTest::keyActionLeavesTheFocus() {
    QCOMPARE(focusName(), "edtText");
    interfaceOf("lblG")->actionInterface()->doAction(QStringLiteral("Press"));
    QVERIFY(isActive("g"));
    QCOMPARE(focusName(), "edtText");
}

void AccessibilityTest::noticeTexts_data() {
    QTest::addColumn<bool>("wordEnd");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("speed");
    QTest::addColumn<QString>("accuracy");
    QTest::addColumn<QString>("notice");
    QTest::newRow("word end") << true << "dfjfj"
                              << "47.39"
                              << "100"
                              << "Next: dfjfj. Speed 47.39 wpm, accuracy 100 %";
    QTest::newRow("decimal comma") << true << "ff;j"
                                   << "12,5"
                                   << "66,67"
                                   << "Next: ff;j. Speed 12,5 wpm, accuracy 66,67 %";
    QTest::newRow("start") << false << "ffj"
                           << ""
                           << ""
                           << "Next: ffj.";
}

void AccessibilityTest::noticeTexts() {
    QFETCH(bool, wordEnd);
    QFETCH(QString, word);
    QFETCH(QString, speed);
    QFETCH(QString, accuracy);
    QFETCH(QString, notice);

    QCOMPARE(wordEnd ? tapwise::wordEndNotice(word, speed, accuracy) : tapwise::startNotice(word),
             notice);
}

void AccessibilityTest::noticeStaysUntouchedWithoutAScreenReader() {
    // The offscreen platform has no accessibility bridge: nothing listens.
    QVERIFY(!QAccessible::isActive());
    auto* notice = form_->findChild<tapwise::SpokenNotice*>();
    QVERIFY(notice != nullptr);
    QCOMPARE(notice->size(), QSize(0, 0));
    QCOMPARE(notice->focusPolicy(), Qt::NoFocus);
    click("btnStart");
    for (const char key : {'f', 'f', 'j', ' '}) {
        tick_.now += 150;
        QTest::keyClick(form_->windowHandle(), key);
    }
    QVERIFY(!edit("edtSpd")->text().isEmpty());
    QVERIFY(notice->isHidden());
    QCOMPARE(notice->accessibleName(), "");
}

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
