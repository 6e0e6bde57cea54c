// SPDX-License-Identifier: MIT
// The window as a screen reader is given it, read through QAccessible as the accessibility bus
// reads it: every control's role, name and description, the captions tied to the figures, the
// keys as switches with their checked state and their action, a window whose children are the
// controls alone; the texts of the spoken notices, every key spelled out; and that nothing is told
// while no screen reader listens.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <optional>
#include <vector>

#include "Unit1.h"
#include "color_label.h"
#include "controls.h"
#include "manual_tick.h"
#include "notice_text.h"
#include "spoken_notice.h"
#include "typing_area.h"

using tapwise::ColorLabel;
using tapwise::KeyLabel;
using tapwise::TForm1;
using tapwise::testing::control;
using tapwise::testing::ManualTick;

namespace {

// Colours carry blue in the high byte here, so 0xFF0000 is blue and not the red it would be in
// Qt's usual RGB order. The tests compare this value with ColorLabel::color() of a key that is on.
constexpr quint32 kBlue = 0xFF0000;
constexpr quint32 kWhite = 0xFFFFFF;

// Qt creates the interface on the first query, caches it and keeps ownership, so callers must not
// delete it. The cache also gives the same pointer on a later query for the same object, which is
// why the tests can compare interfaces by address.
QAccessibleInterface* accessibleOf(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

}  // namespace

// Each test, and each row of a data-driven test, gets a fresh window on a manual clock: init
// builds and activates it, cleanup destroys it. The tests reach controls by object name, read them
// through their QAccessible interfaces, and compare what they find with the label colours or the
// trainer's key list. The two text tests, spelledKeys and noticeTexts, call free functions and
// make no use of the window that init still opens for them.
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
    void typingAreaGivesTheTypedText();
    void pointsFindTheControlOnTop_data();
    void pointsFindTheControlOnTop();
    void keysAreCheckedExactlyWhileOn_data();
    void keysAreCheckedExactlyWhileOn();
    void keyActionsDoWhatAClickDoes_data();
    void keyActionsDoWhatAClickDoes();
    void keyActionLeavesTheFocus();
    void spelledKeys_data();
    void spelledKeys();
    void noticeTexts_data();
    void noticeTexts();
    void nothingIsToldWithoutAScreenReader();

  private:
    QAccessibleInterface* formInterface() const { return accessibleOf(form_.get()); }
    QAccessibleInterface* interfaceOf(const char* name) const {
        return accessibleOf(control(*form_, name));
    }
    QLineEdit* edit(const char* name) const { return control<QLineEdit>(*form_, name); }
    // Gives an empty string when no widget has the focus, so a lost focus shows up as a failed
    // comparison with the expected name and not as a null dereference.
    QString focusName() const {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }
    // Asks the trainer's own key list, not the label. Tests that check this next to the label's
    // colour therefore notice when the two disagree. The argument is the trainer's string for the
    // key, such as "a", "," or "space bar".
    bool isActive(const char* key) const {
        return form_->trainer().state().FKeyList->indexOf(key) >= 0;
    }
    // The click goes to the native window at the control's centre, converted to form coordinates,
    // and Qt picks the widget under that point as it does for a real mouse. A control covered at
    // its centre would not get the click.
    void click(const char* name) const {
        QWidget* target = control(*form_, name);
        QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, {},
                          target->mapTo(form_.get(), target->rect().center()));
    }

    // Declared before form_, because members are destroyed in reverse order and the form is built
    // on this clock. Tests move time forward by adding to now; no real time has to pass.
    ManualTick tick_;
    std::unique_ptr<TForm1> form_;
};

// Qt Test runs this before every data row as well as every plain test, so keys switched on or
// words typed in one row cannot reach the next.
void AccessibilityTest::init() {
    tick_ = ManualTick();
    form_ = std::make_unique<TForm1>(tick_);
    form_->show();
    // Without an active window no widget has the focus, and the tests that read focusName would
    // fail for the wrong reason. A failure here makes Qt Test skip the test function itself.
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

// Runs after a failed test too. The form goes away here, before the next init puts a new value
// into the clock it was built on.
void AccessibilityTest::cleanup() { form_.reset(); }

void AccessibilityTest::controlsHaveRoleNameAndDescription_data() {
    QTest::addColumn<QByteArray>("object");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");

    // Every key expects the CheckBox role, since a key is a switch. The object name also serves as
    // the row's tag, so a failure names the control at once.
    const auto key = [](const char* object, const char* caption, const char* finger) {
        QTest::newRow(object) << QByteArray(object) << QAccessible::CheckBox
                              << QString::fromLatin1(caption) << QString::fromLatin1(finger);
    };
    key("lblQ", "Q", "Left little finger, top row");
    key("lblW", "W", "Left ring finger, top row");
    key("lblE", "E", "Left middle finger, top row");
    key("lblR", "R", "Left index finger, top row");
    key("lblT", "T", "Left index finger, top row");
    key("lblY", "Y", "Right index finger, top row");
    key("lblU", "U", "Right index finger, top row");
    key("lblI", "I", "Right middle finger, top row");
    key("lblO", "O", "Right ring finger, top row");
    key("lblP", "P", "Right little finger, top row");
    key("lblA", "A", "Left little finger, home row");
    key("lblS", "S", "Left ring finger, home row");
    key("lblD", "D", "Left middle finger, home row");
    key("lblF", "F", "Left index finger, home row");
    key("lblG", "G", "Left index finger, home row");
    key("lblH", "H", "Right index finger, home row");
    key("lblJ", "J", "Right index finger, home row");
    key("lblK", "K", "Right middle finger, home row");
    key("lblL", "L", "Right ring finger, home row");
    // The accessible name is the caption character itself. The word "semicolon" is expected only
    // in the spoken notices, which spelledKeys and noticeTexts cover; the same goes for comma,
    // period and slash below.
    key("lblSemi", ";", "Right little finger, home row");
    key("lblZ", "Z", "Left little finger, bottom row");
    key("lblX", "X", "Left ring finger, bottom row");
    key("lblC", "C", "Left middle finger, bottom row");
    key("lblV", "V", "Left index finger, bottom row");
    key("lblB", "B", "Left index finger, bottom row");
    key("lblN", "N", "Right index finger, bottom row");
    key("lblM", "M", "Right index finger, bottom row");
    key("lblComa", ",", "Right middle finger, bottom row");
    key("lblFst", ".", "Right ring finger, bottom row");
    key("lblSlash", "/", "Right little finger, bottom row");
    key("Label1", "Space Bar", "Thumb, below the bottom row");

    // A row that leaves out the description still checks it: the default expects an empty one, so
    // a description that turns up on such a control fails the test.
    const auto other = [](const char* object, QAccessible::Role role, const char* name,
                          const char* description = "") {
        QTest::newRow(object) << QByteArray(object) << role << QString::fromLatin1(name)
                              << QString::fromLatin1(description);
    };
    other("edtText", QAccessible::EditableText, "Typing area");
    other("edtWord", QAccessible::EditableText, "Drill word");
    other("edtSpd", QAccessible::EditableText, "Speed (wpm)");
    other("edtAcc", QAccessible::EditableText, "Acc (%)");
    // The caption and the figure beside it expect the same name: Label2 and edtSpd are both "Speed
    // (wpm)". The relation between them is checked separately in captionsNameTheFigures.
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
    // QVERIFY returns from the test on failure, so the lines below never use a null interface.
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

// Checks the tie from both ends. For the speed row, edtSpd asked for Label must give Label2, and
// Label2 asked for Labelled must give edtSpd. The size checks come before first(), which must not
// be called on an empty list, and they also rule out a second caption.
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
    // the status bar of the notices where Qt has no announcement event: no shape, no scroll area,
    // no viewport, no canvas.
    QStringList expected{
        "lblA",   "lblS",    "lblD",    "lblF",     "lblG",     "lblH",     "lblJ",   "lblK",
        "lblL",   "lblSemi", "lblZ",    "lblX",     "lblC",     "lblV",     "lblB",   "lblN",
        "lblM",   "lblComa", "lblFst",  "lblSlash", "lblQ",     "lblW",     "lblE",   "lblR",
        "lblT",   "lblY",    "lblU",    "lblI",     "lblO",     "lblP",     "Label1", "Label2",
        "Label3", "Image1",  "edtText", "edtWord",  "btnStart", "btnReset", "edtSpd", "edtAcc",
        "Edit1",  "Edit2",   "Edit3",   "Edit4",    "Edit5",    "Button1"};
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    // The status bar has no object name, so it appears in the list as an empty string, after the
    // controls.
    expected.append("");
#endif
    QAccessibleInterface* window = formInterface();
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), "Tapwise - 1.0");
    QStringList children;
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface* child = window->child(i);
        QVERIFY(child != nullptr);
        // Going from index to child and back must meet at the same index. A screen reader uses
        // both directions to keep its place among the children.
        QCOMPARE(window->indexOfChild(child), i);
        children.append(child->object()->objectName());
    }
    // Comparing the complete list makes a missing, additional or reordered child fail, so a new
    // control on the form has to be entered in expected at its place.
    QCOMPARE(children, expected);
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    // The bar is taken as the last child, which the comparison above has just established. It must
    // hold exactly three notices, each leading back to the bar as its parent.
    QAccessibleInterface* bar = window->child(window->childCount() - 1);
    QVERIFY(qobject_cast<tapwise::NoticeBar*>(bar->object()));
    QCOMPARE(bar->role(), QAccessible::StatusBar);
    QCOMPARE(bar->childCount(), 3);
    for (int i = 0; i < bar->childCount(); ++i) {
        QVERIFY(qobject_cast<tapwise::SpokenNotice*>(bar->child(i)->object()));
        QCOMPARE(bar->child(i)->role(), QAccessible::Notification);
        QCOMPARE(bar->child(i)->parent(), bar);
    }
#endif
    // Indexes run from 0 to childCount() - 1. One past the end and -1 must both give null, because
    // a client may ask for a child that has just gone.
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
        // The parent may be the canvas or the window, and either must give this child the same
        // index the window gave it. If the canvas counted its children differently, a reader going
        // up and down again would land on another control.
        QCOMPARE(parent->indexOfChild(child), i);
        QCOMPARE(parent->childCount(), window->childCount());
        // Allows for one level between control and window: when the parent is already the window
        // it is used as it is, otherwise its own parent must be the window. A second level in
        // between would fail.
        QAccessibleInterface* above = parent == window ? parent : parent->parent();
        QCOMPARE(above, window);
    }
}

void AccessibilityTest::typingAreaGivesTheTypedText() {
    // Long enough for the area to hold it in several blocks, which Qt's own interface for a
    // text edit would count as line breaks.
    QString typed;
    while (typed.size() < 1500) typed += QStringLiteral("fjdk jf kd ");
    control<tapwise::TypingArea>(*form_, "edtText")->setPlainText(typed);
    // Lets events already queued by the change of text be delivered before the interface is read.
    QCoreApplication::processEvents();
    QAccessibleTextInterface* text = interfaceOf("edtText")->textInterface();
    QVERIFY(text != nullptr);
    // The count must equal the length of the plain string. Any separator counted between blocks
    // would make it larger, and offsets after the first block would then be shifted for the
    // reader.
    QCOMPARE(text->characterCount(), typed.size());
    QCOMPARE(text->text(0, text->characterCount()), typed);
}

void AccessibilityTest::pointsFindTheControlOnTop_data() {
    QTest::addColumn<QPoint>("point");  // in the window's client area
    QTest::addColumn<QString>("found");
    QTest::newRow("key D") << QPoint(112, 64) << "lblD";
    QTest::newRow("space bar") << QPoint(200, 140) << "Label1";
    QTest::newRow("start") << QPoint(56, 192) << "btnStart";
    // Same x as the vertical line row below, but at a height where the banner lies over the line,
    // so the control on top must be found. Where there is only the line, nothing is found.
    QTest::newRow("banner over the lines") << QPoint(440, 168) << "Image1";
    QTest::newRow("ring margin around S") << QPoint(57, 49) << "";
    QTest::newRow("vertical line") << QPoint(440, 20) << "";
}

void AccessibilityTest::pointsFindTheControlOnTop() {
    QFETCH(QPoint, point);
    QFETCH(QString, found);

    // The rows give points relative to the central widget, while childAt expects screen
    // coordinates. Converting here keeps the rows independent of where the window was placed.
    const QPoint global = form_->centralWidget()->mapToGlobal(point);
    QAccessibleInterface* hit = formInterface()->childAt(global.x(), global.y());
    // A null hit becomes an empty string, which is how the rows with "" state that no control is
    // expected at the point.
    QCOMPARE(hit != nullptr ? hit->object()->objectName() : QString(), found);
}

void AccessibilityTest::keysAreCheckedExactlyWhileOn_data() {
    QTest::addColumn<QByteArray>("object");
    QTest::addColumn<bool>("onAtStart");
    // F and J are the keys a new window starts with, so they are tested from on to off and back,
    // and the other rows from off to on and back.
    QTest::newRow("F") << QByteArray("lblF") << true;
    QTest::newRow("J") << QByteArray("lblJ") << true;
    QTest::newRow("A") << QByteArray("lblA") << false;
    QTest::newRow(";") << QByteArray("lblSemi") << false;
    QTest::newRow("space bar") << QByteArray("Label1") << false;
}

// The state is read three times, before and after each of two clicks, through one interface
// obtained at the start. This shows that the interface reports the present state and not the one
// it was created with.
void AccessibilityTest::keysAreCheckedExactlyWhileOn() {
    QFETCH(QByteArray, object);
    QFETCH(bool, onAtStart);

    QAccessibleInterface* key = interfaceOf(object.constData());
    auto* label = control<ColorLabel>(*form_, object.constData());
    QVERIFY(key->state().checkable);
    // The keys are operated by mouse or by accessible action and never take the focus, which must
    // stay in the typing area for the drill.
    QVERIFY(!key->state().focusable);
    // checked is a one-bit field of an integer type; it is converted because QCOMPARE wants the
    // same type on both sides.
    QCOMPARE(bool(key->state().checked), onAtStart);
    QCOMPARE(label->color(), onAtStart ? kBlue : kWhite);
    click(object.constData());
    QCOMPARE(bool(key->state().checked), !onAtStart);
    QCOMPARE(label->color(), onAtStart ? kWhite : kBlue);
    click(object.constData());
    QCOMPARE(bool(key->state().checked), onAtStart);
}

// keyString is the trainer's string for the key, which differs from the accessible name: "a" where
// the name is "A", and "space bar" where it is "Space Bar". Rows must use keys that are off at the
// start, as the test begins by requiring that.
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
    // Both names are offered, in this order, and both switch the key over. "Press" is therefore
    // not a one-way action: done twice, it turns A on and then off again.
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
    // The key was off before the unknown action, so a fallback that toggled on any name would
    // leave it on and be caught here.
    QVERIFY(!isActive(keyString.constData()));
}

void AccessibilityTest::keyActionLeavesTheFocus() {
    QCOMPARE(focusName(), "edtText");
    // Goes through the interface and not through click, so what is tested is that the action
    // itself does not move the focus. The check on "g" makes sure that the action did take place.
    interfaceOf("lblG")->actionInterface()->doAction(QStringLiteral("Press"));
    QVERIFY(isActive("g"));
    QCOMPARE(focusName(), "edtText");
}

void AccessibilityTest::spelledKeys_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("spoken");
    // Keys are separated by a space, except that an A with another key after it is followed by a
    // comma. So "dak" gives "D A, K", while "fa" gives "F A" because nothing follows its A.
    QTest::newRow("a word a voice would read") << "dak"
                                               << "D A, K";
    QTest::newRow("one letter that is a word") << "a"
                                               << "A";
    QTest::newRow("A last") << "fa"
                            << "F A";
    QTest::newRow("A twice") << "aaf"
                             << "A, A, F";
    QTest::newRow("semicolon") << "ja;f"
                               << "J A, semicolon F";
    QTest::newRow("comma") << "k,d"
                           << "K comma D";
    QTest::newRow("period") << "f.j"
                            << "F period J";
    QTest::newRow("slash") << "/a/"
                           << "slash A, slash";
    QTest::newRow("every punctuation key") << ";,./"
                                           << "semicolon comma period slash";
    // The space bar is stored as the nine characters "space bar" among single-character keys, so
    // the text has to be searched for that sequence first. "fspace barj" is three keys, not
    // eleven.
    QTest::newRow("space bar") << "fspace barj"
                               << "F space bar J";
    QTest::newRow("space bar twice") << "space barspace bar"
                                     << "space bar space bar";
    // Only the complete sequence counts as the space bar. "spaces" begins like it but does not
    // match, and is spelled letter by letter, with the comma after its A.
    QTest::newRow("letters of the space bar") << "spaces"
                                              << "S P A, C E S";
    // Drill letters are lower case, and spelling shows them as plain capitals: "j" is "J". A
    // letter typed in upper case needs the word "capital" in front, or the listener could not tell
    // F from f.
    QTest::newRow("capital typed with shift") << "Fj"
                                              << "capital F J";
    QTest::newRow("capital A") << "Af"
                               << "capital A, F";
    QTest::newRow("backspace") << "f\bj"
                               << "F backspace J";
    QTest::newRow("enter and escape") << "\r\x1b"
                                      << "enter escape";
    QTest::newRow("control letter") << "\x01"
                                    << "control A";
    // The literal is split in two because a hex escape takes in all hex digits that follow, and f
    // is one. Written together, it would be the single character 0x1F.
    QTest::newRow("control A before a key") << "\x01"
                                               "f"
                                            << "control A, F";
    QTest::newRow("marks near the keys") << "'[-"
                                         << "apostrophe left bracket dash";
    QTest::newRow("digit") << "7"
                           << "7";
    QTest::newRow("accented letter") << "é"
                                     << "é";
    // This character takes two UTF-16 units in a QString. Both must stay together in the result; a
    // space between them would leave two halves that are no character.
    QTest::newRow("beyond the basic plane") << "f\U0001D11Ej"
                                            << "F \U0001D11E J";
    QTest::newRow("nothing") << ""
                             << "";
}

void AccessibilityTest::spelledKeys() {
    QFETCH(QString, text);
    QFETCH(QString, spoken);

    QCOMPARE(tapwise::spelled(text), spoken);
}

// The expected sentences come in a fixed order: the drill word, the wrong word, the keys, then the
// figures. Each of the last three is left out when there is nothing to tell, and the drill word
// leads in every row.
void AccessibilityTest::noticeTexts_data() {
    QTest::addColumn<std::optional<QString>>("wrongWord");
    QTest::addColumn<std::vector<KeyLabel>>("keys");
    QTest::addColumn<bool>("allKeys");
    QTest::addColumn<QString>("drill");
    QTest::addColumn<QString>("speed");
    QTest::addColumn<QString>("accuracy");
    QTest::addColumn<QString>("notice");
    using K = KeyLabel;
    // An optional without a value means that the word was right or that no word has ended. It
    // differs from an optional holding an empty string, which is a wrong word with nothing typed.
    const std::optional<QString> right;

    // allKeys chooses the heading: true gives "Keys." for the complete set, false gives "New
    // keys." for those just brought in. Empty speed and accuracy leave out the figures, as at
    // Start, when no word has been measured.
    QTest::newRow("first start") << right << std::vector{K::lblF, K::lblJ} << true << "ffj"
                                 << ""
                                 << ""
                                 << "F F J. Keys. F, left index finger, home row. J, right index "
                                    "finger, home row.";
    QTest::newRow("later start") << right << std::vector<K>{} << false << "jjf"
                                 << ""
                                 << ""
                                 << "J J F.";
    QTest::newRow("right word") << right << std::vector<K>{} << false << "dfjfj"
                                << "47.39"
                                << "100"
                                << "D F J F J. Speed 47.39 wpm, accuracy 100 %";
    // The figures arrive as text and are repeated unchanged, so "12,5" keeps its decimal comma and
    // the notice matches what the fields show.
    QTest::newRow("decimal comma") << right << std::vector<K>{} << false << "ff;j"
                                   << "12,5"
                                   << "66,67"
                                   << "F F semicolon J. Speed 12,5 wpm, accuracy 66,67 %";
    QTest::newRow("wrong word") << std::optional<QString>("fx") << std::vector<K>{} << false
                                << "fjj"
                                << "30"
                                << "50"
                                << "F J J. Wrong. You typed F X. Speed 30 wpm, accuracy 50 %";
    // The empty string still counts as a wrong word and is told as "You typed nothing." Testing
    // the string for emptiness instead of the optional for a value would lose this sentence.
    QTest::newRow("nothing typed") << std::optional<QString>("") << std::vector<K>{} << false << "f"
                                   << "5"
                                   << "0"
                                   << "F. Wrong. You typed nothing. Speed 5 wpm, accuracy 0 %";
    // Has every part at once and so fixes their order: the slip is told before the new keys, and
    // the figures come last.
    QTest::newRow("wrong word and new keys")
        << std::optional<QString>("f,") << std::vector{K::lblD, K::lblK} << false << "dkfj"
        << "19"
        << "50"
        << "D K F J. Wrong. You typed F comma. New keys. D, left middle finger, home row. K, right "
           "middle finger, home row. Speed 19 wpm, accuracy 50 %";
    // Keys and figures can come together under the heading "Keys.", so the heading follows allKeys
    // alone and not whether a word has ended.
    QTest::newRow("first word end") << right << std::vector{K::lblA, K::lblF} << true << "a"
                                    << "20"
                                    << "100"
                                    << "A. Keys. A, left little finger, home row. F, left index "
                                       "finger, home row. Speed 20 wpm, accuracy 100 %";
    QTest::newRow("space bar") << right << std::vector{K::Label1} << false << "fspace bar"
                               << "25"
                               << "100"
                               << "F space bar. New keys. space bar, thumb, below the bottom row. "
                                  "Speed 25 wpm, accuracy 100 %";

    // Each pair that an introduction step brings in, in their order.
    const auto pair = [](const char* tag, K first, K second, const char* told) {
        QTest::newRow(tag) << std::optional<QString>() << std::vector{first, second} << false << "f"
                           << "60"
                           << "100"
                           << QStringLiteral("F. New keys. %1 Speed 60 wpm, accuracy 100 %")
                                  .arg(QString::fromUtf8(told));
    };
    pair("D K", K::lblD, K::lblK,
         "D, left middle finger, home row. K, right middle finger, home row.");
    pair("S L", K::lblS, K::lblL, "S, left ring finger, home row. L, right ring finger, home row.");
    // The finger sentence uses the spoken name, "semicolon", where the accessible name of the same
    // label is ";". A voice may pass over the bare character in silence.
    pair("A ;", K::lblA, K::lblSemi,
         "A, left little finger, home row. semicolon, right little finger, home row.");
    pair("G H", K::lblG, K::lblH,
         "G, left index finger, home row. H, right index finger, home row.");
    pair("T Y", K::lblT, K::lblY, "T, left index finger, top row. Y, right index finger, top row.");
    pair("R U", K::lblR, K::lblU, "R, left index finger, top row. U, right index finger, top row.");
    pair("B N", K::lblB, K::lblN,
         "B, left index finger, bottom row. N, right index finger, bottom row.");
    pair("V M", K::lblV, K::lblM,
         "V, left index finger, bottom row. M, right index finger, bottom row.");
    pair("E I", K::lblE, K::lblI,
         "E, left middle finger, top row. I, right middle finger, top row.");
    pair("C ,", K::lblC, K::lblComa,
         "C, left middle finger, bottom row. comma, right middle finger, bottom row.");
    pair("W O", K::lblW, K::lblO, "W, left ring finger, top row. O, right ring finger, top row.");
    pair("X .", K::lblX, K::lblFst,
         "X, left ring finger, bottom row. period, right ring finger, bottom row.");
    pair("Q P", K::lblQ, K::lblP,
         "Q, left little finger, top row. P, right little finger, top row.");
    pair("Z /", K::lblZ, K::lblSlash,
         "Z, left little finger, bottom row. slash, right little finger, bottom row.");
}

void AccessibilityTest::noticeTexts() {
    QFETCH(std::optional<QString>, wrongWord);
    QFETCH(std::vector<KeyLabel>, keys);
    QFETCH(bool, allKeys);
    QFETCH(QString, drill);
    QFETCH(QString, speed);
    QFETCH(QString, accuracy);
    QFETCH(QString, notice);

    // Designated initializers must follow the order in which the fields are declared, so moving a
    // field in the struct means moving it here too.
    QCOMPARE(tapwise::noticeText({.wrongWord = wrongWord,
                                  .keys = keys,
                                  .allKeys = allKeys,
                                  .drill = drill,
                                  .speed = speed,
                                  .accuracy = accuracy}),
             notice);
}

// Goes through Start, a right word, a wrong word and F2, the occasions on which a listening reader
// would be told something, and then checks that the notice widgets were left untouched while the
// trainer itself worked as usual.
void AccessibilityTest::nothingIsToldWithoutAScreenReader() {
    // The offscreen platform has no accessibility bridge: nothing listens.
    QVERIFY(!QAccessible::isActive());
    const auto notices = form_->findChildren<tapwise::SpokenNotice*>();
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    QCOMPARE(notices.size(), 3);
    for (const auto* notice : notices) {
        // A notice without size covers no part of the window, and without a focus policy it cannot
        // become a tab stop.
        QCOMPARE(notice->size(), QSize(0, 0));
        QCOMPARE(notice->focusPolicy(), Qt::NoFocus);
    }
#else
    // Qt announces without a widget of its own.
    QVERIFY(notices.isEmpty());
#endif
    click("btnStart");
    // "ffj" and its space take four steps of 150 ms, so the first word ends after 0.6 seconds, at
    // 100 words per minute, which is fast enough to bring in D and K. The "x" and its space then
    // end a second word, which is wrong.
    for (const char key : {'f', 'f', 'j', ' ', 'x', ' '}) {
        // The clock moves before the key is sent, so the keystroke is handled at the new time.
        tick_.now += 150;
        QTest::keyClick(form_->windowHandle(), key);
    }
    QTest::keyClick(form_->windowHandle(), Qt::Key_F2);
    QVERIFY(!edit("edtSpd")->text().isEmpty());
    // D can only be on if the first word end was processed, which shows that the silence checked
    // below is not due to keys that never arrived.
    QVERIFY(isActive("d"));
    QCOMPARE(interfaceOf("edtText")->text(QAccessible::Value), "ffj x ");
    // Hidden is not enough: an empty accessible name shows that no message was put into the notice
    // either. With a Qt that announces without widgets the list is empty and the loop does
    // nothing.
    for (const auto* notice : notices) {
        QVERIFY(notice->isHidden());
        QCOMPARE(notice->accessibleName(), "");
    }
}

// Provides main, with the QApplication that the widgets need, and runs the private slots. The moc
// output is included after it because the Q_OBJECT class is defined in this source file and not in
// a header.
QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
