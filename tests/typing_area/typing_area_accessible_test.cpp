// SPDX-License-Identifier: MIT
// The typing area as an assistive technology sees it through QAccessible, with paragraphs long
// enough to be held in several blocks: the text, offsets, boundaries, caret and selection count
// typed characters, changes are reported where they were typed, splits and joins not at all, and
// edits through the interface go in as a paste.
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "sample_text.h"
#include "typing_area.h"
#include "typing_area_accessibility.h"

using tapwise::TypingArea;
using tapwise::testing::repeatedText;
using tapwise::testing::typingFont;
using tapwise::testing::unbrokenText;

namespace {

// One event as the accessibility bridge would receive it.
struct Report {
    QAccessible::Event type = QAccessible::InvalidEvent;
    QObject* object = nullptr;
    int position = -1;  // where text changed, or the caret
    QString removed;
    QString added;
    int selectionStart = -1;
    int selectionEnd = -1;
};

std::vector<Report>* reports = nullptr;

void record(QAccessibleEvent* event) {
    if (reports == nullptr) return;
    Report report{event->type(), event->object(), -1, {}, {}, -1, -1};
    switch (event->type()) {
        case QAccessible::TextInserted: {
            const auto* inserted = static_cast<QAccessibleTextInsertEvent*>(event);
            report.position = inserted->changePosition();
            report.added = inserted->textInserted();
            break;
        }
        case QAccessible::TextRemoved: {
            const auto* removed = static_cast<QAccessibleTextRemoveEvent*>(event);
            report.position = removed->changePosition();
            report.removed = removed->textRemoved();
            break;
        }
        case QAccessible::TextUpdated: {
            const auto* updated = static_cast<QAccessibleTextUpdateEvent*>(event);
            report.position = updated->changePosition();
            report.removed = updated->textRemoved();
            report.added = updated->textInserted();
            break;
        }
        case QAccessible::TextCaretMoved:
            report.position = static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition();
            break;
        case QAccessible::TextSelectionChanged: {
            const auto* selection = static_cast<QAccessibleTextSelectionEvent*>(event);
            report.position = selection->cursorPosition();
            report.selectionStart = selection->selectionStart();
            report.selectionEnd = selection->selectionEnd();
            break;
        }
        default:
            break;
    }
    reports->push_back(report);
}

bool changesText(const Report& report) {
    return report.type == QAccessible::TextInserted || report.type == QAccessible::TextRemoved ||
           report.type == QAccessible::TextUpdated;
}

// "asdf jkl; " over and over, `length` characters, never a line feed.
QString homeRowText(int length) { return repeatedText(QStringLiteral("asdf jkl; "), length); }

struct Unit {
    int start = -1;
    int end = -1;
    QString text;
    bool operator==(const Unit&) const = default;
};

char* toString(const Unit& unit) {
    return QTest::toString(
        QStringLiteral("[%1, %2) \"%3\"").arg(unit.start).arg(unit.end).arg(unit.text));
}

enum class Where { Before, At, After };

Unit unitOf(QAccessibleTextInterface& text, Where where, int offset,
            QAccessible::TextBoundaryType type) {
    Unit unit;
    switch (where) {
        case Where::Before:
            unit.text = text.textBeforeOffset(offset, type, &unit.start, &unit.end);
            break;
        case Where::At:
            unit.text = text.textAtOffset(offset, type, &unit.start, &unit.end);
            break;
        case Where::After:
            unit.text = text.textAfterOffset(offset, type, &unit.start, &unit.end);
            break;
    }
    return unit;
}

}  // namespace

class TypingAreaAccessibleTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void readsTheTypedText();
    void caretAndSelectionAreTyped();
    void charactersAreFoundWhereTheyAreShown();
    void boundariesAreAPlainEditsOnes_data();
    void boundariesAreAPlainEditsOnes();
    void reportsEachTypedCharacterWhereItWasTyped();
    void splitsAndJoinsReportNothing();
    void removalsAndUndoAreReportedAsTyped();
    void settingTheTextReportsWhatItReplaced_data();
    void settingTheTextReportsWhatItReplaced();
    void editsThroughTheInterfaceGoInAsAPaste();
    void nameAndFocusComeFromTheArea();
    void nothingBesideTheAreaReachesTheBus();

  private:
    [[nodiscard]] QAccessibleInterface* accessible() const {
        return QAccessible::queryAccessibleInterface(area_.get());
    }
    [[nodiscard]] QAccessibleTextInterface* text() const { return accessible()->textInterface(); }
    void type(const QString& text) const { QTest::keyClicks(area_.get(), text); }
    [[nodiscard]] int blockCount() const {
        return static_cast<const QPlainTextEdit&>(*area_).blockCount();
    }

    std::vector<Report> reports_;
    std::unique_ptr<TypingArea> area_;
    QStringList offered_;
};

void TypingAreaAccessibleTest::initTestCase() {
    // Listens as the platform's bridge would, before the first area exists, so the area's own
    // handler passes on to it what reaches the bus.
    QAccessible::installUpdateHandler(record);
    tapwise::installTypingAreaAccessibility();
    // As an assistive technology switches it on.
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    QVERIFY(QAccessible::isActive());
}

void TypingAreaAccessibleTest::init() {
    area_ = std::make_unique<TypingArea>(nullptr);
    area_->setFont(typingFont());
    area_->resize(401, 145);
    area_->setCharacterHandler([this](const QString& character) {
        offered_.append(character);
        return true;
    });
    area_->show();
    QVERIFY(QTest::qWaitForWindowExposed(area_.get()));
    offered_.clear();
    reports_.clear();
    reports = &reports_;
}

void TypingAreaAccessibleTest::cleanup() {
    reports = nullptr;
    area_.reset();
}

void TypingAreaAccessibleTest::readsTheTypedText() {
    const QString typed = homeRowText(650);
    type(typed);
    QVERIFY(blockCount() >= 4);  // split three times at least
    QAccessibleTextInterface* read = text();
    QVERIFY(read != nullptr);
    QCOMPARE(accessible()->role(), QAccessible::EditableText);
    QCOMPARE(read->characterCount(), 650);
    QCOMPARE(read->text(0, 650), typed);
    QCOMPARE(accessible()->text(QAccessible::Value), typed);
    QCOMPARE(read->text(140, 170), typed.mid(140, 30));
    QCOMPARE(read->cursorPosition(), 650);
    QVERIFY(accessible()->state().editable);
    QVERIFY(accessible()->state().multiLine);
}

void TypingAreaAccessibleTest::caretAndSelectionAreTyped() {
    type(unbrokenText(640));
    QVERIFY(blockCount() >= 4);
    QTest::keyClick(area_.get(), Qt::Key_Home, Qt::ControlModifier);
    // Right over every break, one typed character a press.
    for (int i = 1; i <= 640; ++i) {
        QTest::keyClick(area_.get(), Qt::Key_Right);
        QCOMPARE(text()->cursorPosition(), i);
    }
    reports_.clear();
    for (int i = 0; i < 300; ++i) QTest::keyClick(area_.get(), Qt::Key_Left, Qt::ShiftModifier);
    // Each press reported the selection as typed, and nothing else of the kind.
    int selections = 0;
    for (const Report& report : reports_) {
        if (report.object != area_.get() || report.type != QAccessible::TextSelectionChanged) {
            continue;
        }
        ++selections;
        QCOMPARE(report.selectionEnd, 640);
        QCOMPARE(report.selectionStart, 640 - selections);
        QCOMPARE(report.position, 640 - selections);
    }
    QCOMPARE(selections, 300);
    int start = -1;
    int end = -1;
    QCOMPARE(text()->selectionCount(), 1);
    text()->selection(0, &start, &end);
    QCOMPARE(start, 340);
    QCOMPARE(end, 640);
    QCOMPARE(text()->cursorPosition(), 340);

    // Set through the interface.
    text()->setSelection(0, 150, 450);
    QCOMPARE(area_->typedAnchor(), 150);
    QCOMPARE(area_->typedCursorPosition(), 450);
    QTest::keyClick(area_.get(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), unbrokenText(640).mid(150, 300));
    text()->setCursorPosition(201);
    QCOMPARE(text()->selectionCount(), 0);
    QCOMPARE(text()->cursorPosition(), 201);
    QCOMPARE(area_->typedCursorPosition(), 201);
}

void TypingAreaAccessibleTest::charactersAreFoundWhereTheyAreShown() {
    type(unbrokenText(420));
    QVERIFY(blockCount() >= 2);
    QTest::keyClick(area_.get(), Qt::Key_Home, Qt::ControlModifier);
    // The first break is in view, after the first block.
    const int firstBreak =
        static_cast<const QPlainTextEdit&>(*area_).document()->firstBlock().length() - 1;
    // Every character shown in the view: its rectangle, and the offset at its middle.
    int shown = 0;
    for (int offset = 0; offset < 420; ++offset) {
        const QRect rect = text()->characterRect(offset);
        QVERIFY(rect.isValid());
        const QPoint local = area_->viewport()->mapFromGlobal(rect.center());
        if (!area_->viewport()->rect().contains(local)) continue;
        ++shown;
        QCOMPARE(text()->offsetAtPoint(rect.center()), offset);
    }
    QVERIFY(shown > firstBreak + 20);
}

void TypingAreaAccessibleTest::boundariesAreAPlainEditsOnes_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("home row") << homeRowText(650);
    QTest::newRow("no spaces") << unbrokenText(640);
    QTest::newRow("paragraphs") << homeRowText(420) + u'\n' + u'\n' + homeRowText(380) + u'\n';
}

void TypingAreaAccessibleTest::boundariesAreAPlainEditsOnes() {
    QFETCH(QString, typed);
    // A plain text edit of the same font and size, with the same text: its interface is Qt's own.
    QPlainTextEdit plain;
    plain.setFrameShape(QFrame::NoFrame);
    plain.setLineWrapMode(QPlainTextEdit::WidgetWidth);
    plain.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    plain.setFont(typingFont());
    plain.resize(401, 145);
    plain.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plain));
    for (QWidget* edit : {static_cast<QWidget*>(area_.get()), static_cast<QWidget*>(&plain)}) {
        const QStringList lines = typed.split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0) QTest::keyClick(edit, Qt::Key_Return);
            QTest::keyClicks(edit, lines.at(i));
        }
    }
    QCoreApplication::processEvents();
    QCOMPARE(area_->typedText(), plain.toPlainText());
    QVERIFY(blockCount() > typed.count(u'\n') + 3);
    QAccessibleTextInterface* ours = text();
    QAccessibleTextInterface* theirs =
        QAccessible::queryAccessibleInterface(&plain)->textInterface();
    QCOMPARE(ours->characterCount(), theirs->characterCount());
    // Qt's own interface warns of the position before the text's start, each time it looks there.
    struct Quiet {
        QtMessageHandler previous =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        ~Quiet() { qInstallMessageHandler(previous); }
    } quiet;
    // The answers excused: before Qt 6.11 a plain edit gives the unit at the offset itself as
    // the unit before the text's first one or after its last (or an empty unit at the end); the
    // area answers that there is none, as Qt 6.11 does. Counted, and printed.
    int noUnitExcused = 0;
    int lastUnitExcused = 0;
    int stepsByOffsetsExcused = 0;
    for (const auto type :
         {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
          QAccessible::LineBoundary, QAccessible::ParagraphBoundary}) {
        for (const Where where : {Where::Before, Where::At, Where::After}) {
            for (int offset = 0; offset <= theirs->characterCount(); ++offset) {
                const Unit expected = unitOf(*theirs, where, offset, type);
                const Unit actual = unitOf(*ours, where, offset, type);
                if (actual == expected) continue;
                const Unit at = unitOf(*theirs, Where::At, offset, type);
                const int length = theirs->characterCount();
                const bool noUnit =
                    actual == Unit{} &&
                    ((where == Where::Before && at.start <= 0 && expected == at) ||
                     (where == Where::After && at.end >= length &&
                      (expected == at || expected == Unit{length, length, QString()})));
                if (noUnit) {
                    ++noUnitExcused;
                    continue;
                }
                // At the end of the text or of a paragraph, Qt 6.11 gives an empty unit there as
                // the one before it; the area gives the unit before the one there, as earlier Qt
                // does.
                const bool lastUnit =
                    where == Where::Before && expected == Unit{offset, offset, QString()} &&
                    actual == unitOf(*theirs, Where::At, std::max(0, at.start - 1), type);
                if (lastUnit) {
                    ++lastUnitExcused;
                    continue;
                }
                // Qt 6.11 finds the unit before an offset as the unit at the offset before it,
                // and the unit after one as the unit at the place after the end of the unit
                // there; earlier Qt, and the area, step from the unit at the offset to its
                // neighbour. Excused only where the plain edit's answer is exactly that.
                const bool stepsByOffsets =
                    (where == Where::Before && offset > 0 &&
                     expected == unitOf(*theirs, Where::At, offset - 1, type) &&
                     actual == unitOf(*theirs, Where::At, std::max(0, at.start - 1), type)) ||
                    (where == Where::After && at.end + 1 <= length &&
                     expected == unitOf(*theirs, Where::At, at.end + 1, type) &&
                     actual == unitOf(*theirs, Where::At, at.end, type));
                if (stepsByOffsets) {
                    ++stepsByOffsetsExcused;
                    continue;
                }
                QFAIL(qPrintable(QStringLiteral("boundary %1, %2 offset %3: %4 instead of %5")
                                     .arg(int(type))
                                     .arg(int(where))
                                     .arg(offset)
                                     .arg(QString::fromLatin1(toString(actual)))
                                     .arg(QString::fromLatin1(toString(expected)))));
            }
        }
    }
    // Printed past the quiet message handler above.
    std::fprintf(stderr,
                 "excuse no-unit-past-either-end used %d times, last-unit-before-the-end %d "
                 "times, steps-by-offsets %d times\n",
                 noUnitExcused, lastUnitExcused, stepsByOffsetsExcused);
}

void TypingAreaAccessibleTest::reportsEachTypedCharacterWhereItWasTyped() {
    const QString typed = homeRowText(620);
    type(typed);
    QVERIFY(blockCount() >= 4);
    std::vector<Report> changes;
    int lastCaret = -1;
    for (const Report& report : reports_) {
        if (report.object != area_.get()) continue;
        if (changesText(report)) changes.push_back(report);
        if (report.type == QAccessible::TextCaretMoved) {
            QVERIFY(report.position > lastCaret);
            lastCaret = report.position;
        }
    }
    QCOMPARE(lastCaret, 620);
    QCOMPARE(changes.size(), std::size_t{620});
    for (int i = 0; i < 620; ++i) {
        const Report& change = changes.at(static_cast<std::size_t>(i));
        QCOMPARE(change.type, QAccessible::TextInserted);
        QCOMPARE(change.position, i);
        QCOMPARE(change.added, typed.mid(i, 1));
    }
}

void TypingAreaAccessibleTest::splitsAndJoinsReportNothing() {
    type(homeRowText(900));
    const int blocks = blockCount();
    reports_.clear();
    // A new width joins every paragraph and splits it afresh.
    area_->resize(250, 145);
    QCoreApplication::processEvents();
    area_->resize(401, 145);
    QCoreApplication::processEvents();
    QCOMPARE(area_->typedText(), homeRowText(900));
    QVERIFY(blocks > 4);
    QVERIFY(blockCount() > 4);
    for (const Report& report : reports_) {
        if (report.object != area_.get()) continue;
        QVERIFY2(
            !changesText(report),
            qPrintable(QStringLiteral("type %1 at %2").arg(int(report.type)).arg(report.position)));
        QVERIFY(report.type != QAccessible::TextCaretMoved);
    }
}

void TypingAreaAccessibleTest::removalsAndUndoAreReportedAsTyped() {
    const QString typed = unbrokenText(700);
    type(typed);
    // Backspace right after the first break, which joins the blocks around it.
    const int first = static_cast<const QPlainTextEdit&>(*area_).document()->firstBlock().length();
    text()->setCursorPosition(first);
    reports_.clear();
    QTest::keyClick(area_.get(), Qt::Key_Backspace);
    std::vector<Report> changes;
    for (const Report& report : reports_) {
        if (report.object == area_.get() && changesText(report)) changes.push_back(report);
    }
    QCOMPARE(changes.size(), std::size_t{1});
    QCOMPARE(changes.front().type, QAccessible::TextRemoved);
    QCOMPARE(changes.front().position, first - 1);
    QCOMPARE(changes.front().removed, typed.mid(first - 1, 1));

    reports_.clear();
    QTest::keyClick(area_.get(), Qt::Key_Z, Qt::ControlModifier);
    changes.clear();
    for (const Report& report : reports_) {
        if (report.object == area_.get() && changesText(report)) changes.push_back(report);
    }
    QCOMPARE(changes.size(), std::size_t{1});
    QCOMPARE(changes.front().type, QAccessible::TextInserted);
    QCOMPARE(changes.front().position, first - 1);
    QCOMPARE(changes.front().added, typed.mid(first - 1, 1));
    QCOMPARE(text()->text(0, text()->characterCount()), typed);
}

void TypingAreaAccessibleTest::settingTheTextReportsWhatItReplaced_data() {
    QTest::addColumn<QString>("replacement");
    QTest::newRow("cleared") << QString();
    QTest::newRow("shorter") << QStringLiteral("fj fj ");
    QTest::newRow("longer") << homeRowText(900);
}

void TypingAreaAccessibleTest::settingTheTextReportsWhatItReplaced() {
    // A screen reader that keeps its own copy of the text by the changes it is told holds the
    // new text, whatever the old one was (a new exercise sets the area's text).
    QFETCH(QString, replacement);
    const QString typed = homeRowText(700);
    type(typed);
    QString copy = typed;
    reports_.clear();
    area_->setPlainText(replacement);
    for (const Report& report : reports_) {
        if (report.object != area_.get() || !changesText(report)) continue;
        QCOMPARE(copy.mid(report.position, report.removed.size()), report.removed);
        copy.replace(report.position, report.removed.size(), report.added);
    }
    QCOMPARE(copy, replacement);
}

void TypingAreaAccessibleTest::editsThroughTheInterfaceGoInAsAPaste() {
    const QString typed = homeRowText(640);
    type(typed);
    QCOMPARE(offered_.size(), 640);
    offered_.clear();
    // A paste offers its key (Ctrl+V) to the handler, but none of the text it puts in; an edit
    // through the interface offers nothing either.
    QApplication::clipboard()->setText(QStringLiteral("xy"));
    QTest::keyClick(area_.get(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(offered_, QStringList(QStringLiteral("\x16")));
    offered_.clear();
    QString expected = typed + QStringLiteral("xy");

    QAccessibleEditableTextInterface* edit = accessible()->editableTextInterface();
    QVERIFY(edit != nullptr);
    reports_.clear();
    edit->insertText(300, QStringLiteral("qq"));
    expected.insert(300, QStringLiteral("qq"));
    QCOMPARE(area_->typedText(), expected);
    QCOMPARE(area_->typedCursorPosition(), 302);
    const auto inserted = std::find_if(reports_.begin(), reports_.end(), changesText);
    QVERIFY(inserted != reports_.end());
    QCOMPARE(inserted->type, QAccessible::TextInserted);
    QCOMPARE(inserted->position, 300);
    QCOMPARE(inserted->added, QStringLiteral("qq"));
    edit->deleteText(140, 460);
    expected.remove(140, 320);
    QCOMPARE(area_->typedText(), expected);
    const QString beforeReplacing = expected;
    edit->replaceText(10, 20, QStringLiteral("zz\nzz"));
    expected.replace(10, 10, QStringLiteral("zz\nzz"));
    QCOMPARE(area_->typedText(), expected);
    QCOMPARE(offered_.size(), 0);
    // Each is one step of the history, as a paste is.
    QTest::keyClick(area_.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(area_->typedText(), beforeReplacing);
    offered_.clear();
    accessible()->setText(QAccessible::Value, QStringLiteral("fjfj"));
    QCOMPARE(area_->typedText(), QStringLiteral("fjfj"));
    QCOMPARE(offered_.size(), 0);
}

void TypingAreaAccessibleTest::nameAndFocusComeFromTheArea() {
    area_->setAccessibleName(QStringLiteral("Typing area"));
    QCOMPARE(accessible()->text(QAccessible::Name), QStringLiteral("Typing area"));
    type(homeRowText(700));
    area_->clearFocus();
    reports_.clear();
    area_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(area_.get()));
    area_->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    const auto focus = std::find_if(reports_.begin(), reports_.end(), [](const Report& report) {
        return report.type == QAccessible::Focus;
    });
    QVERIFY(focus != reports_.end());
    QCOMPARE(focus->object, area_.get());
    QAccessibleInterface* focused = QAccessible::queryAccessibleInterface(focus->object);
    QCOMPARE(focused->textInterface()->characterCount(), 700);
    QVERIFY(focused->state().focused);
}

void TypingAreaAccessibleTest::nothingBesideTheAreaReachesTheBus() {
    // Typing a long paragraph, paging and scrolling through it: every event that reaches the
    // bus concerns the area or a part of it. An object of the area's own beside it, even a
    // hidden one, would send events of its own.
    type(homeRowText(1200));
    for (const Qt::Key key : {Qt::Key_PageUp, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Up}) {
        QTest::keyClick(area_.get(), key);
    }
    area_->verticalScrollBar()->setValue(0);
    QTest::keyClick(area_.get(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(area_.get(), Qt::Key_Z, Qt::ControlModifier);
    QCoreApplication::processEvents();
    QVERIFY(reports_.size() > 1200);
    QStringList outside;
    for (const Report& report : reports_) {
        const auto* widget = qobject_cast<const QWidget*>(report.object);
        const bool inArea =
            widget != nullptr && (widget == area_.get() || area_->isAncestorOf(widget));
        if (!inArea && report.object != nullptr) {
            outside.append(QString::fromLatin1(report.object->metaObject()->className()));
        }
    }
    QVERIFY2(outside.isEmpty(), qPrintable(outside.join(u' ')));
}

QTEST_MAIN(TypingAreaAccessibleTest)
#include "typing_area_accessible_test.moc"
