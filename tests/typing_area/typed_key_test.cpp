// SPDX-License-Identifier: MIT
// Which key presses type which characters into the typing area.
#include <QKeyEvent>
#include <QTest>

#include "typed_key.h"

using tapwise::charactersOf;
using tapwise::textOfKey;

// Checks how a key event becomes typed characters (textOfKey) and how a longer text is cut into
// single characters (charactersOf). Qt Test pairs each test slot with the slot of the same name
// ending in _data, which fills a table first; the test slot then runs once per row and fetches its
// columns by name. An empty expected string means that the key types nothing.
class TypedKeyTest : public QObject {
    Q_OBJECT

  private slots:
    void typesTheKeysCharacter_data();
    void typesTheKeysCharacter();
    void splitsTextIntoCharacters_data();
    void splitsTextIntoCharacters();
};

void TypedKeyTest::typesTheKeysCharacter_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("text");  // what the desktop put into the event
    QTest::addColumn<QString>("typed");

    const Qt::KeyboardModifiers none;
    QTest::newRow("letter") << int(Qt::Key_F) << none << "f"
                            << "f";
    // A lone modifier is wrapped in Qt::KeyboardModifiers because Qt Test checks the type of each
    // streamed value against its column, and the bare enumerator has another type. Two modifiers
    // joined with | already have the right one.
    QTest::newRow("capital") << int(Qt::Key_F) << Qt::KeyboardModifiers(Qt::ShiftModifier) << "F"
                             << "F";
    QTest::newRow("digit") << int(Qt::Key_7) << none << "7"
                           << "7";
    QTest::newRow("semicolon") << int(Qt::Key_Semicolon) << none << ";"
                               << ";";
    QTest::newRow("space") << int(Qt::Key_Space) << none << " "
                           << " ";
    QTest::newRow("accented") << int(Qt::Key_Eacute) << none << "\u00e9"
                              << "\u00e9";
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << none << "\b"
                               << "\b";
    // With no text in the event, the character has to come from the key code.
    QTest::newRow("backspace without text") << int(Qt::Key_Backspace) << none << ""
                                            << "\b";
    QTest::newRow("return") << int(Qt::Key_Return) << none << "\r"
                            << "\r";
    // The keypad modifier, unlike Alt, does not keep a key from typing.
    QTest::newRow("keypad enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                  << "\r"
                                  << "\r";
    QTest::newRow("escape") << int(Qt::Key_Escape) << none << "\x1b"
                            << "\x1b";
    // The event already carries the control character, which must come through unchanged.
    QTest::newRow("ctrl+a as X delivers it")
        << int(Qt::Key_A) << Qt::KeyboardModifiers(Qt::ControlModifier) << "\x01"
        << "\x01";
    // Here the event holds the plain letter, so the control character must be worked out: C is
    // 0x43, and its low five bits give 0x03.
    QTest::newRow("ctrl+c without a control text")
        << int(Qt::Key_C) << Qt::KeyboardModifiers(Qt::ControlModifier) << "c"
        << "\x03";
    QTest::newRow("ctrl+shift+z") << int(Qt::Key_Z) << (Qt::ControlModifier | Qt::ShiftModifier)
                                  << "Z"
                                  << "\x1a";
    // The same rule covers punctuation: [ is 0x5b and gives 0x1b, the character Escape types as
    // well.
    QTest::newRow("ctrl+[") << int(Qt::Key_BracketLeft)
                            << Qt::KeyboardModifiers(Qt::ControlModifier) << "["
                            << "\x1b";
    QTest::newRow("ctrl+_") << int(Qt::Key_Underscore) << (Qt::ControlModifier | Qt::ShiftModifier)
                            << "_"
                            << "\x1f";
    // The digit 5 is 0x35, outside the range 0x40 to 0x5f that has control characters, so nothing
    // is typed, not even the digit.
    QTest::newRow("ctrl+digit") << int(Qt::Key_5) << Qt::KeyboardModifiers(Qt::ControlModifier)
                                << "5"
                                << "";
    // The event does carry a tab character, so a result taken from the text alone would fail here.
    QTest::newRow("tab") << int(Qt::Key_Tab) << none << "\t"
                         << "";
    QTest::newRow("shift+tab") << int(Qt::Key_Backtab) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                               << ""
                               << "";
    QTest::newRow("left arrow") << int(Qt::Key_Left) << none << ""
                                << "";
    // Delete brings the text 0x7f and still types nothing, whereas Backspace types its control
    // character.
    QTest::newRow("delete") << int(Qt::Key_Delete) << none << "\x7f"
                            << "";
    QTest::newRow("f5") << int(Qt::Key_F5) << none << ""
                        << "";
    QTest::newRow("shift alone") << int(Qt::Key_Shift) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                 << ""
                                 << "";
    // Alt suppresses the text even for keys that type without it, and also when Ctrl is held, as
    // the rows below show.
    QTest::newRow("alt+f") << int(Qt::Key_F) << Qt::KeyboardModifiers(Qt::AltModifier) << "f"
                           << "";
    QTest::newRow("alt+backspace")
        << int(Qt::Key_Backspace) << Qt::KeyboardModifiers(Qt::AltModifier) << "\b"
        << "";
    QTest::newRow("ctrl+alt+e") << int(Qt::Key_E) << (Qt::ControlModifier | Qt::AltModifier) << "e"
                                << "";
}

void TypedKeyTest::typesTheKeysCharacter() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, text);
    QFETCH(QString, typed);
    // The event is built by hand and handed straight to the function, so no widget, focus or
    // keyboard layout affects the result.
    const QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
    QCOMPARE(textOfKey(event), typed);
}

void TypedKeyTest::splitsTextIntoCharacters_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("characters");
    // Empty text gives an empty list, not a list holding one empty string.
    QTest::newRow("empty") << "" << QStringList();
    QTest::newRow("one") << "a" << QStringList{"a"};
    QTest::newRow("compose result") << "\u00e9a" << QStringList{"\u00e9", "a"};
    // The four bytes encode one code point, which QString stores as two UTF-16 units. The text
    // thus has size 4 but must split into three characters, with the surrogate pair kept whole.
    QTest::newRow("beyond the basic plane")
        << QString::fromUtf8("x\xF0\x9F\x98\x80y")
        << QStringList{"x", QString::fromUtf8("\xF0\x9F\x98\x80"), "y"};
}

void TypedKeyTest::splitsTextIntoCharacters() {
    QFETCH(QString, text);
    QFETCH(QStringList, characters);
    QCOMPARE(charactersOf(text), characters);
}

QTEST_MAIN(TypedKeyTest)
#include "typed_key_test.moc"
