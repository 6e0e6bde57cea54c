// SPDX-License-Identifier: MIT
// The error box: its caption from the program file's name, its text with the full-stop rule, and
// the box itself.
#include <QApplication>
#include <QTest>

#include "error_box.h"
#include "error_box_watcher.h"

using tapwise::applicationTitle;
using tapwise::errorBoxText;
using tapwise::testing::ErrorBoxWatcher;

// Checks the error box in two layers. The title and text rules are plain functions run over tables
// of inputs, each `_data` slot filling the rows that the slot of the same name fetches one at a
// time. The last slot opens a real box and compares what a watcher recorded of it.
class ErrorBoxTest : public QObject {
    Q_OBJECT

  private slots:
    void titleComesFromTheProgramFile_data();
    void titleComesFromTheProgramFile();
    void textGetsAFullStopAfterLettersAndDigits_data();
    void textGetsAFullStopAfterLettersAndDigits();
    void boxHasTheErrorIconOneOkButtonAndTheTitle();
};

// The rows together fix the order of the steps: folders go first, then everything from the first
// full stop, then all but the first character is lowered. So "/x/My.App.bin" gives "My.App.bin",
// then "My".
void ErrorBoxTest::titleComesFromTheProgramFile_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("capitals") << "/opt/bin/TRAINER.EXE"
                              << "Trainer";
    QTest::newRow("lower case stays") << "/usr/bin/tapwise"
                                      << "tapwise";
    QTest::newRow("mixed case") << "build/TapWise"
                                << "Tapwise";
    QTest::newRow("first full stop ends it") << "/x/My.App.bin"
                                             << "My";
    QTest::newRow("first character kept as it is") << "/x/my.app"
                                                   << "my";
    QTest::newRow("dotted folder") << "/home/a.b/Prog"
                                   << "Prog";
    QTest::newRow("starts with a full stop") << "/x/.hidden"
                                             << "";
    // The literals are split because a hex escape takes every hex digit after it, and the C of
    // "COLE" would be read as part of \x89.
    QTest::newRow("accented") << QString::fromUtf8(
                                     "/x/\xc3\x89"
                                     "COLE")
                              << QString::fromUtf8(
                                     "\xc3\x89"
                                     "cole");
    // The limit counts the title alone, without the folder: 300 letters are cut to one capital and
    // 254 lowered ones.
    QTest::newRow("at most 255 characters")
        << "/x/" + QString(300, u'A') << "A" + QString(254, u'a');
}

void ErrorBoxTest::titleComesFromTheProgramFile() {
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(applicationTitle(path), title);
}

void ErrorBoxTest::textGetsAFullStopAfterLettersAndDigits_data() {
    // A bare literal is stored in a row as a QString, so values for this column have to be wrapped
    // in QByteArray.
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QString>("text");
    QTest::newRow("letter") << QByteArray("Integer overflow") << "Integer overflow.";
    QTest::newRow("digit") << QByteArray("Error 42") << "Error 42.";
    QTest::newRow("closing bracket")
        << QByteArray("List index out of bounds (7)") << "List index out of bounds (7)";
    QTest::newRow("full stop") << QByteArray("Done.") << "Done.";
    QTest::newRow("quote") << QByteArray("'x'") << "'x'";
    QTest::newRow("blank") << QByteArray("Oops ") << "Oops ";
    // Slash (0x2F) and minus (0x2D) are the neighbours of the full stop (0x2E) in ASCII, so these
    // two rows pin where the rule changes over.
    QTest::newRow("slash, above the full stop") << QByteArray("a/") << "a/.";
    QTest::newRow("minus, below it") << QByteArray("a-") << "a-";
    QTest::newRow("conversion error") << QByteArray("'1,5' is not a valid floating point value")
                                      << "'1,5' is not a valid floating point value.";
    QTest::newRow("two-byte character")
        << QByteArray("caf\xc3\xa9") << QString::fromUtf8("caf\xc3\xa9.");
    QTest::newRow("empty") << QByteArray() << "";
}

void ErrorBoxTest::textGetsAFullStopAfterLettersAndDigits() {
    QFETCH(QByteArray, message);
    QFETCH(QString, text);
    QCOMPARE(errorBoxText(message.toStdString()), text);
}

void ErrorBoxTest::boxHasTheErrorIconOneOkButtonAndTheTitle() {
    // The watcher has to exist before the box opens, and its record is read once the call has
    // returned.
    ErrorBoxWatcher boxes;
    tapwise::showErrorBox(nullptr, QStringLiteral("Division by zero."));
    // A failed comparison leaves the function, so `front()` below is not reached with an empty
    // list.
    QCOMPARE(boxes.seen.size(), 1);
    const auto& box = boxes.seen.front();
    // No title is passed in: the expected one is this test program's own file name, so renaming
    // the executable means changing this line.
    QCOMPARE(box.caption, "error_box_test");
    QCOMPARE(box.text, "Division by zero.");
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(box.buttonCount, 1);
    QVERIFY(box.applicationModal);
}

QTEST_MAIN(ErrorBoxTest)
#include "error_box_test.moc"
