// SPDX-License-Identifier: MIT
// The window driven as a user drives it, with mouse and key events through the window system:
// clicks on keys, typing into the typing area, the focus, and the error box.
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <QTestEventList>

#include "Unit1.h"
#include "color_label.h"
#include "controls.h"
#include "error_box_watcher.h"
#include "manual_tick.h"
#include "typing_area.h"

using tapwise::ColorLabel;
using tapwise::TextControl;
using tapwise::TForm1;
using tapwise::TypingArea;
using tapwise::testing::control;
using tapwise::testing::ErrorBoxWatcher;
using tapwise::testing::ManualTick;

namespace {

// The trainer's colour numbers carry blue in the high byte and red in the low one, so 0xFF0000 is
// blue here. typingADrillWordFastActivatesDAndK confirms this on a painted pixel, which reads back
// as QColor(0, 0, 255).
constexpr quint32 kBlue = 0xFF0000;
constexpr quint32 kWhite = 0xFFFFFF;

}  // namespace

// Drives a shown window with simulated input and then compares what the user would see (label
// colours, field texts, the focus) with what the trainer has stored. Mouse and key events go to
// the native window, so Qt itself picks the widget that receives them; only the character and
// input method tests address the typing area directly. Time and failures come from tick_, which a
// test sets by hand before the event that should notice them. A function ending in _data supplies
// the rows for the test of the same name.
class InteractionTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test runs init() and cleanup() around each test function and each data row, so a key
    // switched on or an error raised in one row is gone in the next.
    void init();
    void cleanup();

    void startsWithFAndJActiveAndEmptyDisplays();
    void typingWorksAtOnce();
    void clickSwitchesAKey_data();
    void clickSwitchesAKey();
    void doubleClickSwitchesOnce();
    void releaseOutsideTheLabelIsNoClick();
    void clicksBesideTheLabelsDoNothing_data();
    void clicksBesideTheLabelsDoNothing();
    void labelClicksLeaveTheFocus();
    void typingADrillWordFastActivatesDAndK();
    void charactersReachTheHandlerBeforeTheyApply_data();
    void charactersReachTheHandlerBeforeTheyApply();
    void inputMethodCommitsArriveOneByOne_data();
    void inputMethodCommitsArriveOneByOne();
    void tabLeavesTheTypingArea();
    void resetKeepsTheFocus();
    void startMovesTheFocusToTheTypingArea();
    void focusedButtonIsPressedBySpaceOrEnter_data();
    void focusedButtonIsPressedBySpaceOrEnter();
    void handlerErrorLeavesItsCharacterOut();
    void wordEndInErrorIsNotApplied();
    void startInErrorKeepsTheFocus();
    void displaysCanBeCopiedButNotChanged();
    void legendTextsCanBeEdited();
    void textsReadBackExactlyAsWritten_data();
    void textsReadBackExactlyAsWritten();
    void longParagraphReadsBackAsTyped();

  private:
    // The native window exists only once the form has been shown, so this is of use only after
    // init() has called show().
    QWindow* window() const { return form_->windowHandle(); }
    ColorLabel* label(const char* name) const { return control<ColorLabel>(*form_, name); }
    TypingArea* typingArea() const { return control<TypingArea>(*form_, "edtText"); }
    QLineEdit* edit(const char* name) const { return control<QLineEdit>(*form_, name); }
    // Gives an empty name when nothing has the focus, so a comparison fails with a readable
    // message instead of dereferencing null.
    QString focusName() const {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }
    // The raw record of what the handler took, which can differ from the visible text: a typo that
    // was erased stays in it together with its backspace. It is a reference into the live state,
    // so it changes with further typing.
    const std::string& recorded() const { return form_->trainer().state().FRecWord; }
    // The key is given as the trainer lists it, which for the space bar is "space bar" and not a
    // blank.
    bool isActive(const char* key) const {
        return form_->trainer().state().FKeyList->indexOf(key) >= 0;
    }
    // A left click at `at` within the named control, through the window system.
    void click(const char* name, QPoint at = {}) const;
    // Suits Latin-1 text only, since QChar::toLatin1() gives 0 for other characters.
    void typeKeys(const QString& text) const;

    // The form keeps reading this object after construction, which is how a later change of
    // tick_.now reaches it. It is therefore declared before form_, so that it is destroyed after
    // it.
    ManualTick tick_;
    std::unique_ptr<TForm1> form_;
    std::unique_ptr<ErrorBoxWatcher> boxes_;
};

void InteractionTest::init() {
    // Assigning a fresh clock clears both the time and a failure message left by the test before.
    // The form must not exist yet, or it would see its clock jump.
    tick_ = ManualTick();
    // The watcher is in place before the form, so an error box raised from the start on would be
    // noticed.
    boxes_ = std::make_unique<ErrorBoxWatcher>();
    form_ = std::make_unique<TForm1>(tick_);
    form_->show();
    // Key events need an active window. If the wait fails here, Qt Test skips the test function
    // instead of running it against a window without focus.
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void InteractionTest::cleanup() {
    // The reverse of the order in init(): the window goes while its watcher and clock are still
    // there.
    form_.reset();
    boxes_.reset();
}

// A failed check in here returns from click() only. The failure is recorded, but the calling test
// goes on with its next line.
void InteractionTest::click(const char* name, QPoint at) const {
    QWidget* target = control(*form_, name);
    QVERIFY2(target != nullptr, name);
    // A null point stands for the centre of the control. QPoint(0, 0) is null too, so the top left
    // pixel cannot be asked for; use QPoint(1, 1) for a spot near the corner.
    const QPoint point = at.isNull() ? target->rect().center() : at;
    // The event is sent to the window, so the point is converted from the control's coordinates to
    // the form's.
    QTest::mouseClick(window(), Qt::LeftButton, {}, target->mapTo(form_.get(), point));
}

void InteractionTest::typeKeys(const QString& text) const {
    for (const QChar c : text) QTest::keyClick(window(), c.toLatin1());
}

void InteractionTest::startsWithFAndJActiveAndEmptyDisplays() {
    int keys = 0;
    // Goes through all siblings of one key label instead of a list of names, so a key added later
    // is checked as well. Children of other types turn into null in the cast and are passed over.
    for (QObject* child : control(*form_, "lblA")->parentWidget()->children()) {
        auto* key = qobject_cast<ColorLabel*>(child);
        // The two captions over the figures are labels too, but not keys.
        if (key == nullptr || key->objectName() == u"Label2" || key->objectName() == u"Label3") {
            continue;
        }
        const bool active = key->objectName() == u"lblF" || key->objectName() == u"lblJ";
        QCOMPARE(key->color(), active ? kBlue : kWhite);
        ++keys;
    }
    // 26 letters, four punctuation marks and the space bar. The count also keeps the loop from
    // passing because it found no labels.
    QCOMPARE(keys, 31);
    for (const char* display : {"edtWord", "edtSpd", "edtAcc"}) QCOMPARE(edit(display)->text(), "");
    QCOMPARE(typingArea()->typedText(), "");
    QCOMPARE(focusName(), "edtText");
}

void InteractionTest::typingWorksAtOnce() {
    // No click comes first: the new window must already have the focus in the typing area.
    typeKeys("fj");
    QCOMPARE(typingArea()->typedText(), "fj");
    QCOMPARE(recorded(), "fj");
}

// The label's name and the key's name in the trainer's list are separate columns, because one does
// not follow from the other: lblSemi stands for ";" and Label1 for "space bar".
void InteractionTest::clickSwitchesAKey_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<quint32>("before");
    QTest::addColumn<quint32>("afterOne");
    QTest::newRow("idle letter") << QByteArray("lblA") << QByteArray("a") << kWhite << kBlue;
    QTest::newRow("active letter") << QByteArray("lblF") << QByteArray("f") << kBlue << kWhite;
    QTest::newRow("semicolon") << QByteArray("lblSemi") << QByteArray(";") << kWhite << kBlue;
    QTest::newRow("comma") << QByteArray("lblComa") << QByteArray(",") << kWhite << kBlue;
    QTest::newRow("space bar") << QByteArray("Label1") << QByteArray("space bar") << kWhite
                               << kBlue;
}

void InteractionTest::clickSwitchesAKey() {
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, key);
    QFETCH(quint32, before);
    QFETCH(quint32, afterOne);
    QCOMPARE(label(name)->color(), before);
    click(name);
    QCOMPARE(label(name)->color(), afterOne);
    // The colour and the list of active keys must change together, so both are checked after each
    // click.
    QCOMPARE(isActive(key), afterOne == kBlue);
    click(name, QPoint(1, 1));  // anywhere inside the label counts
    QCOMPARE(label(name)->color(), before);
    QCOMPARE(isActive(key), before == kBlue);
}

void InteractionTest::doubleClickSwitchesOnce() {
    const QPoint centre = label("lblA")->mapTo(form_.get(), label("lblA")->rect().center());
    // Press, release, press, release within the double-click time: the window system makes the
    // second press a double click.
    QTest::mouseDClick(window(), Qt::LeftButton, {}, centre);
    // Blue means that an odd number of switches took place. Had both presses counted, the second
    // would have turned the label white again.
    QCOMPARE(label("lblA")->color(), kBlue);
    QVERIFY(isActive("a"));
}

// The press lands on one key and the release on its neighbour. Neither may switch: not the one
// pressed, nor the one under the pointer at the end.
void InteractionTest::releaseOutsideTheLabelIsNoClick() {
    QTest::mousePress(window(), Qt::LeftButton, {},
                      label("lblA")->mapTo(form_.get(), QPoint(12, 12)));
    QTest::mouseRelease(window(), Qt::LeftButton, {},
                        label("lblS")->mapTo(form_.get(), QPoint(12, 12)));
    QCOMPARE(label("lblA")->color(), kWhite);
    QCOMPARE(label("lblS")->color(), kWhite);
    QVERIFY(!isActive("a"));
    QVERIFY(!isActive("s"));
}

// Points are relative to the named control. They lie on painted parts that belong to a key or to
// the banner but are outside the clickable label, such as the coloured margin two pixels in from a
// key's left edge.
void InteractionTest::clicksBesideTheLabelsDoNothing_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QPoint>("at");
    QTest::newRow("space bar's silver edge") << QByteArray("Shape34") << QPoint(2, 16);
    QTest::newRow("thumb square") << QByteArray("Shape40") << QPoint(8, 8);
    QTest::newRow("margin of a key") << QByteArray("Shape1") << QPoint(2, 16);
    QTest::newRow("banner") << QByteArray("Image1") << QPoint(100, 20);
}

void InteractionTest::clicksBesideTheLabelsDoNothing() {
    QFETCH(QByteArray, name);
    QFETCH(QPoint, at);
    click(name, at);
    QCOMPARE(label("Label1")->color(), kWhite);
    QCOMPARE(label("lblA")->color(), kWhite);
    // F and J are still the only active keys. The count covers the labels whose colour is not
    // looked at here.
    QCOMPARE(form_->trainer().state().FKeyList->count(), 2);
    QCOMPARE(focusName(), "edtText");
}

// The second half starts from Edit3 on purpose. With the typing area focused throughout, a label
// that sent the focus back there would look the same as one that leaves it alone.
void InteractionTest::labelClicksLeaveTheFocus() {
    click("lblA");
    QCOMPARE(focusName(), "edtText");
    click("Edit3");
    QCOMPARE(focusName(), "Edit3");
    click("Label1");
    QCOMPARE(focusName(), "Edit3");
}

// Start shows the first drill word and begins the timing. Three keys at 150 ms and a pause of 550
// ms make 1000 ms, hence 60 words per minute. The time counts from Start: from the first key it
// would be 850 ms, and the speed about 70.
void InteractionTest::typingADrillWordFastActivatesDAndK() {
    click("btnStart");
    QCOMPARE(edit("edtWord")->text(), "ffj");  // the first drill word of every run
    QCOMPARE(focusName(), "edtText");
    for (const char key : {'f', 'f', 'j'}) {
        tick_.now += 150;
        QTest::keyClick(window(), key);
    }
    tick_.now += 550;  // the word took one second: 60 words per minute
    // The space ends the word. Only now are the figures worked out, the next two keys activated
    // and a new word shown.
    QTest::keyClick(window(), ' ');
    QCOMPARE(edit("edtSpd")->text(), "60");
    QCOMPARE(edit("edtAcc")->text(), "100");
    QCOMPARE(label("lblD")->color(), kBlue);
    QCOMPARE(label("lblK")->color(), kBlue);
    QCOMPARE(label("lblS")->color(), kWhite);
    QVERIFY(isActive("d") && isActive("k"));
    QCOMPARE(typingArea()->typedText(), "ffj ");
    QVERIFY(!edit("edtWord")->text().isEmpty());
    QVERIFY(edit("edtWord")->text() != "ffj");
    // The keyboard shows the new keys in blue.
    const QImage keys = label("lblD")->grab().toImage();
    // This pixel is in the lower left of the label, clear of the letter, so it shows the plain
    // label colour.
    QCOMPARE(QColor(keys.pixel(1, 23)), QColor(0, 0, 255));
}

// For each row, "recorded" is what the handler took and "text" is what the typing area holds
// afterwards. The two differ wherever a key edits the text or adds nothing to it.
void InteractionTest::charactersReachTheHandlerBeforeTheyApply_data() {
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<QByteArray>("recorded");
    QTest::addColumn<QString>("text");

    QTestEventList letters;
    letters.addKeyClicks("fk;1");
    QTest::newRow("letters, punctuation, digits") << letters << QByteArray("fk;1") << "fk;1";

    QTestEventList capital;
    capital.addKeyClick('F', Qt::ShiftModifier);
    QTest::newRow("capital") << capital << QByteArray("F") << "F";

    // The record keeps the wrong k and the backspace, six characters less one in the text's
    // favour: five go in as f, k, backspace, f, j, and the text ends as "ffj".
    QTestEventList corrected;
    corrected.addKeyClicks("fk");
    corrected.addKeyClick(Qt::Key_Backspace);
    corrected.addKeyClicks("fj");
    QTest::newRow("corrected typo") << corrected << QByteArray("fk\bfj") << "ffj";

    // Enter reaches the handler as a carriage return but stands in the text as a line feed.
    QTestEventList enter;
    enter.addKeyClick('f');
    enter.addKeyClick(Qt::Key_Return);
    enter.addKeyClick('j');
    QTest::newRow("enter") << enter << QByteArray("f\rj") << "f\nj";

    // Escape and Ctrl+C carry control characters, 0x1b and 0x03. The handler records them, yet
    // they leave no trace in the text.
    QTestEventList escape;
    escape.addKeyClick('f');
    escape.addKeyClick(Qt::Key_Escape);
    QTest::newRow("escape") << escape << QByteArray("f\x1b") << "f";

    QTestEventList copy;
    copy.addKeyClick('f');
    copy.addKeyClick(Qt::Key_C, Qt::ControlModifier);
    QTest::newRow("ctrl+c") << copy << QByteArray("f\x03") << "f";

    // Left puts the cursor before the g and Delete removes it, so the text shrinks to "f". The
    // record still has "fg", because none of these keys hands the handler a character.
    QTestEventList silent;
    silent.addKeyClicks("fg");
    silent.addKeyClick(Qt::Key_Left);
    silent.addKeyClick(Qt::Key_Delete);
    silent.addKeyClick(Qt::Key_F5);
    silent.addKeyClick(Qt::Key_Home);
    silent.addKeyClick(Qt::Key_X, Qt::AltModifier);
    QTest::newRow("keys that type nothing") << silent << QByteArray("fg") << "f";
}

void InteractionTest::charactersReachTheHandlerBeforeTheyApply() {
    QFETCH(QTestEventList, keys);
    QFETCH(QByteArray, recorded);
    QFETCH(QString, text);
    keys.simulate(typingArea());
    // The fetched variable of the same name hides the member function, so this-> is needed to
    // reach it.
    QCOMPARE(QByteArray::fromStdString(this->recorded()), recorded);
    QCOMPARE(typingArea()->typedText(), text);
}

// An input method can deliver several characters in one event. The record holds them as UTF-8, so
// the accented letter takes two bytes there and one character in the text.
void InteractionTest::inputMethodCommitsArriveOneByOne_data() {
    QTest::addColumn<QString>("commit");
    QTest::addColumn<bool>("failing");
    QTest::addColumn<QByteArray>("recorded");
    QTest::addColumn<QString>("text");
    QTest::newRow("dead key") << "\u00e9" << false << QByteArray("\xc3\xa9") << "\u00e9";
    // The expected bytes are split into two literals because a is a hexadecimal digit: written in
    // one piece, it would become part of the escape \xa9.
    QTest::newRow("compose, two characters") << "\u00e9a" << false
                                             << QByteArray(
                                                    "\xc3\xa9"
                                                    "a")
                                             << "\u00e9a";
    // Two characters are committed but only one error box is expected, so the rest of a commit is
    // dropped once the handler has failed on a character.
    QTest::newRow("handler failing") << "ab" << true << QByteArray() << "";
}

void InteractionTest::inputMethodCommitsArriveOneByOne() {
    QFETCH(QString, commit);
    QFETCH(bool, failing);
    QFETCH(QByteArray, recorded);
    QFETCH(QString, text);
    if (failing) tick_.failure = "Integer overflow";
    QInputMethodEvent event;
    event.setCommitString(commit);
    QApplication::sendEvent(typingArea(), &event);
    QCOMPARE(QByteArray::fromStdString(this->recorded()), recorded);
    QCOMPARE(typingArea()->typedText(), text);
    QCOMPARE(boxes_->seen.size(), failing ? 1 : 0);
}

// Tab moves the focus and is neither typed nor recorded. Shift+Tab, which Qt reports as
// Key_Backtab, leads back, and typing then continues the same word.
void InteractionTest::tabLeavesTheTypingArea() {
    typeKeys("f");
    QTest::keyClick(window(), Qt::Key_Tab);
    QCOMPARE(focusName(), "edtWord");
    QCOMPARE(typingArea()->typedText(), "f");
    typeKeys("j");  // lands in the read-only word display, not in the typing area
    QCOMPARE(recorded(), "f");
    QCOMPARE(typingArea()->typedText(), "f");
    QTest::keyClick(window(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focusName(), "edtText");
    typeKeys("j");
    // "fj" and not "fjj": the j typed into the word display never reached the record.
    QCOMPARE(recorded(), "fj");
}

void InteractionTest::resetKeepsTheFocus() {
    click("btnStart");
    typeKeys("fx");
    click("btnReset");
    // The click itself gives the button the focus, and unlike Start, Reset does not pass it on.
    QCOMPARE(focusName(), "btnReset");
    QCOMPARE(typingArea()->typedText(), "");
    QCOMPARE(edit("edtWord")->text(), "");
    // Typing now does not reach the typing area.
    typeKeys("f");
    QCOMPARE(typingArea()->typedText(), "");
    // Reset empties the visible texts but leaves the record as it was. The f typed afterwards went
    // to the button, or this would be "fxf".
    QCOMPARE(recorded(), "fx");
}

// The focus is first moved away, since it is in the typing area from the start and the test would
// otherwise prove little.
void InteractionTest::startMovesTheFocusToTheTypingArea() {
    click("Edit1");
    QCOMPARE(focusName(), "Edit1");
    click("btnStart");
    QCOMPARE(focusName(), "edtText");
    typeKeys("f");
    QCOMPARE(typingArea()->typedText(), "f");
}

void InteractionTest::focusedButtonIsPressedBySpaceOrEnter_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("space") << int(Qt::Key_Space);
    QTest::newRow("enter") << int(Qt::Key_Return);
}

void InteractionTest::focusedButtonIsPressedBySpaceOrEnter() {
    QFETCH(int, key);
    // Two Tabs lead from the typing area past the word display to Start.
    QTest::keyClick(window(), Qt::Key_Tab);
    QTest::keyClick(window(), Qt::Key_Tab);
    QCOMPARE(focusName(), "btnStart");
    QTest::keyClick(window(), static_cast<Qt::Key>(key));
    QCOMPARE(edit("edtWord")->text(), "ffj");
    QCOMPARE(focusName(), "edtText");
    // Enter in the typing area is a line break, not a press of any button.
    QTest::keyClick(window(), Qt::Key_Return);
    // The line break is the whole text, so the Space or Enter that pressed Start did not also end
    // up in the typing area.
    QCOMPARE(typingArea()->typedText(), "\n");
    QCOMPARE(edit("edtWord")->text(), "ffj");
}

// With tick_.failure set, handling a character fails with that message. The handler runs before
// the text changes, so the character is missing from both the text and the record, and the user
// sees one box.
void InteractionTest::handlerErrorLeavesItsCharacterOut() {
    typeKeys("ab");
    // Ends in a bracket, so the box adds no full stop; wordEndInErrorIsNotApplied shows one
    // added, and error_box_test has the whole rule.
    tick_.failure = "List index out of bounds (3)";
    typeKeys("c");
    // The count is compared first because it ends the test on a mismatch; front() on an empty list
    // would be undefined.
    QCOMPARE(boxes_->seen.size(), 1);
    const auto& box = boxes_->seen.front();
    QCOMPARE(box.text, "List index out of bounds (3)");
    QCOMPARE(box.caption, "interaction_test");  // from the program file's name
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(box.buttonCount, 1);
    QVERIFY(box.applicationModal);
    QCOMPARE(typingArea()->typedText(), "ab");
    QCOMPARE(recorded(), "ab");
    // The program goes on: the next character is taken as usual.
    tick_.failure.reset();
    typeKeys("d");
    QCOMPARE(typingArea()->typedText(), "abd");
    QCOMPARE(recorded(), "abd");
    QCOMPARE(focusName(), "edtText");
}

void InteractionTest::wordEndInErrorIsNotApplied() {
    typeKeys("f");
    // Set after the f, so that only the space fails. The word then stays open: no space in the
    // text and nothing added to FTotal.
    tick_.failure = "Division by zero";
    typeKeys(" ");
    QCOMPARE(boxes_->seen.size(), 1);
    QCOMPARE(boxes_->seen.front().text, "Division by zero.");
    QCOMPARE(typingArea()->typedText(), "f");
    QCOMPARE(form_->trainer().state().FTotal, 0);
}

// The focus moves on only when Start has succeeded. After the error it stays on the button, where
// the click put it, and a second click works as usual once the cause is gone.
void InteractionTest::startInErrorKeepsTheFocus() {
    tick_.failure = "Integer overflow";
    click("btnStart");
    QCOMPARE(boxes_->seen.size(), 1);
    QCOMPARE(edit("edtWord")->text(), "");
    QCOMPARE(focusName(), "btnStart");
    tick_.failure.reset();
    click("btnStart");
    QCOMPARE(edit("edtWord")->text(), "ffj");
    QCOMPARE(focusName(), "edtText");
}

// Start comes first so that there is a word to copy. Typing and Backspace leave it unchanged,
// while selecting all and copying still work in the read-only field.
void InteractionTest::displaysCanBeCopiedButNotChanged() {
    click("btnStart");
    click("edtWord");
    QCOMPARE(focusName(), "edtWord");
    typeKeys("x");
    QTest::keyClick(window(), Qt::Key_Backspace);
    QCOMPARE(edit("edtWord")->text(), "ffj");
    QTest::keyClick(window(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(window(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), "ffj");
}

void InteractionTest::legendTextsCanBeEdited() {
    click("Edit1");
    // The click puts the cursor somewhere inside the text, so End is needed for the s to land
    // behind "Little Finger".
    QTest::keyClick(window(), Qt::Key_End);
    typeKeys("s");
    QCOMPARE(edit("Edit1")->text(), "Little Fingers");
    // Letters typed into the legend are no practice: they reach neither the record nor the typing
    // area.
    QCOMPARE(recorded(), "");
    QCOMPARE(typingArea()->typedText(), "");
}

// The rows hold characters that a text field might show differently or swallow, such as backspace,
// carriage return and escape. Code that reads a text back from the form must get the same bytes it
// wrote.
void InteractionTest::textsReadBackExactlyAsWritten_data() {
    QTest::addColumn<int>("control");
    QTest::addColumn<QByteArray>("text");
    const auto row = [](const char* tag, TextControl control, const QByteArray& text) {
        QTest::newRow(tag) << static_cast<int>(control) << text;
    };
    row("word with a slow backspace", TextControl::edtWord, "fj\b");
    row("word with enter and escape", TextControl::edtWord, "f\r\x1bj");
    row("word with a line feed", TextControl::edtWord, "a\nb");
    row("word with the space bar", TextControl::edtWord, "fspace bar");
    row("word with an accent", TextControl::edtWord, "\xc3\xa9j");
    row("speed", TextControl::edtSpd, "17.14");
    row("accuracy with a comma", TextControl::edtAcc, "66,66");
    // A carriage return must come back as one, even though typedText() shows a typed Enter as a
    // line feed.
    row("typing area", TextControl::edtText, "one\rtwo");
    row("empty", TextControl::edtWord, "");
}

void InteractionTest::textsReadBackExactlyAsWritten() {
    QFETCH(int, control);
    QFETCH(QByteArray, text);
    const auto which = static_cast<TextControl>(control);
    form_->setText(which, text.toStdString());
    QCOMPARE(QByteArray::fromStdString(form_->text(which)), text);
}

// The phrase has 11 characters, so the loop stops after 137 rounds at 1507. Reading back must join
// the wrapped lines and blocks without adding or losing a character.
void InteractionTest::longParagraphReadsBackAsTyped() {
    // Long enough for the typing area to hold it in several blocks.
    QString typed;
    while (typed.size() < 1500) typed += QStringLiteral("fjdk jf kd ");
    typeKeys(typed);
    // Lets pending events run before the lines are looked at.
    QCoreApplication::processEvents();
    // Wrapped onto many lines.
    QVERIFY(typingArea()->typedLineAt(typed.size()).first > 1000);
    QCOMPARE(QString::fromStdString(form_->text(TextControl::edtText)), typed);
}

// Creates the application object and runs the private slots as tests. The .moc include that
// follows is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(InteractionTest)
#include "interaction_test.moc"
