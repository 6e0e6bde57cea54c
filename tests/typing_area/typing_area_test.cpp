// SPDX-License-Identifier: MIT
// The typing area with paragraphs long enough to be held in several blocks, side by side with a
// plain text edit of the same font and size that gets the same keys, clicks and texts: both must
// show the same lines, hold the same text, copy it, move over it, undo and redo it alike.
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleHints>
#include <QSyntaxHighlighter>
#include <QTest>
#include <QTestEventList>
#include <QTextBlock>
#include <QTextLayout>
#include <cstdlib>
#include <functional>
#include <memory>

#include "sample_text.h"
#include "typing_area.h"
#include "typing_area_accessibility.h"
#include "typing_area_invariants.h"

using tapwise::TypingArea;
using tapwise::testing::drillText;
using tapwise::testing::typingFont;
using tapwise::testing::unbrokenText;

namespace {

constexpr int kWidth = tapwise::testing::kTypingAreaSize.width();
constexpr int kHeight = tapwise::testing::kTypingAreaSize.height();

// Each line the edit shows: how far down it is and what it holds.
QStringList shownLines(const QPlainTextEdit& edit) {
    QStringList lines;
    QAbstractTextDocumentLayout* layout = edit.document()->documentLayout();
    qreal top = 0;
    for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next()) {
        const QRectF bounds = layout->blockBoundingRect(block);  // lays the block out
        const QTextLayout* text = block.layout();
        for (int i = 0; i < text->lineCount(); ++i) {
            const QTextLine line = text->lineAt(i);
            lines.append(QStringLiteral("%1: %2")
                             .arg(top + line.y(), 0, 'f', 2)
                             .arg(block.text().mid(line.textStart(), line.textLength())));
        }
        top += bounds.height();
    }
    return lines;
}

// Checks the typing area's invariants, when `edit` is one.
void checkInvariants(const QWidget& edit) {
    if (const auto* area = qobject_cast<const TypingArea*>(&edit)) {
        const QString broken = tapwise::brokenInvariant(*area);
        QVERIFY2(broken.isEmpty(), qPrintable(broken));
    }
}

// Types `text` key by key, Enter for each line feed; the typing area's invariants are checked
// after each word.
void type(QWidget& edit, const QString& text) {
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0) QTest::keyClick(&edit, Qt::Key_Return);
        for (const QChar character : lines.at(i)) {
            QTest::keyClicks(&edit, QString(character));
            if (character == u' ') checkInvariants(edit);
        }
    }
    checkInvariants(edit);
}

// Whether the whole line of the cursor is in the view, as the area's view rule keeps it.
bool cursorLineInView(const QPlainTextEdit& edit) {
    const QRect line = edit.cursorRect();
    return line.top() >= 0 && line.bottom() < edit.viewport()->height();
}

int typedCursor(QWidget& edit) { return edit.inputMethodQuery(Qt::ImAbsolutePosition).toInt(); }

// Whether both edits show their cursor at the same place. A text edit rounds the rectangle it
// reports to whole pixels from unrounded places that can differ in their fractions (the cursor
// itself is drawn unrounded), so the heights may differ by a pixel; a cursor on another line
// would be a line's height away.
bool sameCursorPlace(const TypingArea& area, const QPlainTextEdit& plain) {
    // At the same x on the same line; where the line is in the view is each edit's own.
    QTextCursor line = plain.textCursor();
    line.movePosition(QTextCursor::StartOfLine);
    const auto [lineStart, lineEnd] = area.typedLineAt(area.typedCursorPosition());
    return area.cursorRect().x() == plain.cursorRect().x() && lineStart == line.position() &&
           area.cursorRect().height() == plain.cursorRect().height();
}

void placeCursor(QPlainTextEdit& edit, int position) {
    QTextCursor cursor = edit.textCursor();
    cursor.setPosition(position);
    edit.setTextCursor(cursor);
}

// The document position of the start of the block after the first one: in a paragraph that the
// typing area holds in several blocks, a break it made.
int firstBreak(const QPlainTextEdit& area) {
    return area.document()->firstBlock().next().position();
}

// Keeps a state of its own for every block, as a highlighter of multi-line constructs does, and
// colours each block's first character.
class StatefulHighlighter final : public QSyntaxHighlighter {
  public:
    using QSyntaxHighlighter::QSyntaxHighlighter;

  protected:
    void highlightBlock(const QString& text) override {
        setCurrentBlockState(previousBlockState() + 1);
        if (!text.isEmpty()) setFormat(0, 1, QColor(Qt::darkRed));
    }
};

void paste(QWidget& edit, const QString& text) {
    QApplication::clipboard()->setText(text);
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
}

}  // namespace

class TypingAreaTest : public QObject {
    Q_OBJECT

  private slots:
    // As the program does at start-up.
    void initTestCase() { tapwise::installTypingAreaAccessibility(); }
    void init();
    void cleanup();

    void keepsTheTypedText_data();
    void keepsTheTypedText();
    void showsTheLinesOfOneParagraph_data();
    void showsTheLinesOfOneParagraph();
    void drawsAndHitsLikeOneParagraph_data();
    void drawsAndHitsLikeOneParagraph();
    void editsNearABreakReflowLikeOneParagraph_data();
    void editsNearABreakReflowLikeOneParagraph();
    void widthChangesKeepTextAndLines_data();
    void widthChangesKeepTextAndLines();
    void widthChangesKeepTheLineAtTheTop_data();
    void widthChangesKeepTheLineAtTheTop();
    void linesEndedByShiftEnterStayWhole();
    void copiesTheTypedText();
    void arrowsStepOverABreakInOnePress_data();
    void arrowsStepOverABreakInOnePress();
    void backspaceAfterABreakRemovesTheCharacterBeforeIt();
    void deleteBeforeABreakRemovesTheCharacterAfterIt();
    void endStaysOnItsLine();
    void clickPastTheEndOfALineStaysOnIt();
    void enterInALaterBlockStartsAParagraph();
    void undoAndRedoTakeTheSameSteps_data();
    void undoAndRedoTakeTheSameSteps();
    void undoStepsFollowTheAreasRule_data();
    void undoStepsFollowTheAreasRule();
    void redoComesBackAfterAMove();
    void menuUndoesTheTypedText();
    void settingTheTextStartsOver();
    void undoWithNothingToTakeStillShowsTheCursor_data();
    void undoWithNothingToTakeStillShowsTheCursor();
    void breaksOutliveAHighlighter();
    void tripleClickSelectsTheWholeParagraph();
    void aClickAfterScrollingIsASingleClick_data();
    void aClickAfterScrollingIsASingleClick();
    void aDoubleClickRightOfALineSelectsItsLastWord_data();
    void aDoubleClickRightOfALineSelectsItsLastWord();
    void aDragStaysWhereTheViewIs();
    void afterATripleClickTheMouseExtendsByParagraphs_data();
    void afterATripleClickTheMouseExtendsByParagraphs();
    void wordsAreWholeAcrossABreak_data();
    void wordsAreWholeAcrossABreak();
    void wordKeysRunTheParagraphsWay_data();
    void wordKeysRunTheParagraphsWay();
    void followsTheCursorDownAsOneParagraph_data();
    void followsTheCursorDownAsOneParagraph();
    void pagingMovesByTheViewLessOneLine_data();
    void pagingMovesByTheViewLessOneLine();
    void inputMethodSeesTheTypedText();
    void inputMethodReplacesAcrossABreak();
    void inputMethodCompositionIsKeptWhole();
    void compositionReflowsLikeOneParagraph();
    void aClickEndingACompositionIsNoUndoStep_data();
    void aClickEndingACompositionIsNoUndoStep();
    void editsAcrossBreaksKeepTheViewOfAPlainEdit_data();
    void editsAcrossBreaksKeepTheViewOfAPlainEdit();

  private:
    // Does the same to both edits, then lets the event loop run as it does between keys (the
    // scroll bar comes and goes through it).
    void both(const std::function<void(QPlainTextEdit&)>& act) {
        act(*area_);
        act(*plain_);
        QCoreApplication::processEvents();
        checkInvariants(*area_);
    }
    void typeIntoBoth(const QString& text) {
        both([&text](QPlainTextEdit& edit) { type(edit, text); });
    }
    void keyIntoBoth(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        both([=](QPlainTextEdit& edit) { QTest::keyClick(&edit, key, modifiers); });
    }
    // Both edits show the same lines and hold the same text.
    void compareBoth() const;
    // The typing area as the text edit it is built on, to look at its blocks.
    [[nodiscard]] QPlainTextEdit& edit() const { return *area_; }

    std::unique_ptr<TypingArea> area_;
    std::unique_ptr<QPlainTextEdit> plain_;
};

void TypingAreaTest::init() {
    area_ = std::make_unique<TypingArea>(nullptr);
    plain_ = std::make_unique<QPlainTextEdit>();
    // The plain edit set up as the typing area sets itself up.
    plain_->setFrameShape(QFrame::NoFrame);
    plain_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    plain_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    plain_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    both([](QPlainTextEdit& edit) {
        edit.setFont(typingFont());
        edit.resize(kWidth, kHeight);
        edit.show();
    });
    QVERIFY(QTest::qWaitForWindowExposed(area_.get()));
    QVERIFY(QTest::qWaitForWindowExposed(plain_.get()));
}

void TypingAreaTest::cleanup() {
    area_.reset();
    plain_.reset();
}

void TypingAreaTest::compareBoth() const {
    // Settling after edits from outside the area's own handlers waits for the event loop.
    QCoreApplication::processEvents();
    QCOMPARE(area_->typedText(), plain_->toPlainText());
    QCOMPARE(shownLines(*area_), shownLines(*plain_));
    QCOMPARE(area_->verticalScrollBar()->isVisible(), plain_->verticalScrollBar()->isVisible());
}

void TypingAreaTest::keepsTheTypedText_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("text");
    QTest::newRow("typed") << "type" << drillText(1200);
    QTest::newRow("typed without spaces") << "type" << unbrokenText(1000);
    QTest::newRow("typed in paragraphs")
        << "type" << drillText(500) + u'\n' + drillText(700) + u'\n' + drillText(20);
    QTest::newRow("pasted") << "paste" << drillText(6000);
    QTest::newRow("pasted in paragraphs")
        << "paste" << drillText(3000) + u'\n' + u'\n' + drillText(2000);
    QTest::newRow("set") << "set" << drillText(8000);
}

void TypingAreaTest::keepsTheTypedText() {
    QFETCH(QString, how);
    QFETCH(QString, text);
    if (how == u"type") {
        type(*area_, text);
    } else if (how == u"paste") {
        paste(*area_, text);
    } else {
        area_->setPlainText(text);
    }
    QCoreApplication::processEvents();
    // Held in more blocks than it has paragraphs.
    QVERIFY(edit().document()->blockCount() > text.count(u'\n') + 1);
    QCOMPARE(area_->typedText(), text);
}

void TypingAreaTest::showsTheLinesOfOneParagraph_data() { keepsTheTypedText_data(); }

void TypingAreaTest::showsTheLinesOfOneParagraph() {
    QFETCH(QString, how);
    QFETCH(QString, text);
    if (how == u"type") {
        typeIntoBoth(text);
    } else if (how == u"paste") {
        both([&text](QPlainTextEdit& edit) { paste(edit, text); });
    } else {
        both([&text](QPlainTextEdit& edit) { edit.setPlainText(text); });
    }
    compareBoth();
}

void TypingAreaTest::drawsAndHitsLikeOneParagraph_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("text");
    QTest::newRow("set") << "set" << drillText(3000);
    QTest::newRow("typed") << "type" << drillText(3000);
    // Right-aligned lines, each wrapped after a space that the line's width leaves out.
    QTest::newRow("set right to left")
        << "set"
        << QStringLiteral(u"\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd ").repeated(300);
    // A right-to-left paragraph of left-to-right words, where a block can end with a line of
    // left-to-right words whose closing space the paragraph's direction puts at its left end.
    QTest::newRow("right-to-left word at a line start")
        << "right-to-left word at a line start" << QStringLiteral(u"\u0645 ") + drillText(3000);
}

void TypingAreaTest::drawsAndHitsLikeOneParagraph() {
    QFETCH(QString, how);
    QFETCH(QString, text);
    both([&](QPlainTextEdit& edit) {
        edit.setCursorWidth(0);  // whichever has the focus would show its cursor
        if (how == u"type") {
            type(edit, text);
        } else {
            edit.setPlainText(text);
        }
    });
    if (how == u"right-to-left word at a line start") {
        // The first line start past 250 characters gets a right-to-left word too
        // long to go on the line before: the area can break its blocks only there.
        const QTextBlock paragraph = plain_->document()->firstBlock();
        plain_->document()->documentLayout()->blockBoundingRect(paragraph);  // lays it out
        const QTextLayout& lines = *paragraph.layout();
        int lineStart = 0;
        for (int i = 0; i < lines.lineCount() && lineStart < 250; ++i) {
            lineStart = lines.lineAt(i).textStart();
        }
        text.insert(lineStart, QString(30, QChar(0x0645)) + u' ');
        both([&text](QPlainTextEdit& edit) { edit.setPlainText(text); });
    }
    QVERIFY(edit().document()->blockCount() > 1);
    QCOMPARE(area_->verticalScrollBar()->maximum(), plain_->verticalScrollBar()->maximum());
    // Every line at the top of the view in turn.
    for (int top = 0; top <= plain_->verticalScrollBar()->maximum(); ++top) {
        both([top](QPlainTextEdit& edit) { edit.verticalScrollBar()->setValue(top); });
        // Scrolled into a paragraph, a plain edit draws the lines a fraction of a pixel lower than
        // at a block's start; from the top they look the same.
        if (top == 0) {
            QCOMPARE(area_->viewport()->grab().toImage(), plain_->viewport()->grab().toImage());
        }
        // A point past either end of a line hits where a plain edit's does (rows where one line
        // meets the next are left out: the edits may place them a fraction apart).
        const int height = plain_->viewport()->height();
        for (int y = 6; y < height - 2; y += 3) {
            for (const int x : {0, 2, 396, 400}) {
                const QPoint at(x, y);
                const int plainHit = plain_->cursorForPosition(at).position();
                if (plain_->cursorForPosition(at - QPoint(0, 2)).position() != plainHit ||
                    plain_->cursorForPosition(at + QPoint(0, 2)).position() != plainHit) {
                    continue;
                }
                QCOMPARE(area_->typedPositionAt(at), plainHit);
            }
        }
    }
}

void TypingAreaTest::editsNearABreakReflowLikeOneParagraph_data() {
    QTest::addColumn<int>("offset");  // from the first break
    QTest::addColumn<QTestEventList>("keys");
    const auto keys = [](Qt::Key key, int times, Qt::KeyboardModifiers modifiers = {}) {
        QTestEventList list;
        for (int i = 0; i < times; ++i) list.addKeyClick(key, modifiers);
        return list;
    };
    const auto text = [](const char* typed) {
        QTestEventList list;
        list.addKeyClicks(QString::fromLatin1(typed));
        return list;
    };
    for (const int offset : {-12, -2, -1, 0, 1, 3, 40}) {
        QTest::addRow("word at %d", offset) << offset << text("sdfjkl ");
        // Longer than any line's room to spare (the drill's longest word and a space), so the
        // line before the break overflows into the next.
        QTest::addRow("long word at %d", offset) << offset << text("sdfjklasdfjkl ");
        QTest::addRow("letter at %d", offset) << offset << text("f");
        QTest::addRow("space at %d", offset) << offset << text(" ");
        QTest::addRow("three removed at %d", offset) << offset << keys(Qt::Key_Backspace, 3);
        QTest::addRow("word removed at %d", offset) << offset << keys(Qt::Key_Backspace, 9);
        // Room for the first word after the break on the line before it.
        QTest::addRow("stretch removed at %d", offset) << offset << keys(Qt::Key_Backspace, 25);
        QTest::addRow("stretch deleted at %d", offset) << offset << keys(Qt::Key_Delete, 25);
        QTest::addRow("words removed at %d", offset)
            << offset << keys(Qt::Key_Backspace, 2, Qt::ControlModifier);
        QTest::addRow("words deleted at %d", offset)
            << offset << keys(Qt::Key_Delete, 2, Qt::ControlModifier);
        QTest::addRow("enter at %d", offset) << offset << keys(Qt::Key_Return, 1);
    }
}

void TypingAreaTest::editsNearABreakReflowLikeOneParagraph() {
    QFETCH(int, offset);
    QFETCH(QTestEventList, keys);
    typeIntoBoth(drillText(1200));
    // No break lies before the first one, whose block starts one typed character later.
    const int at = firstBreak(*area_) - 1 + offset;
    both([at](QPlainTextEdit& edit) {
        QTest::keyClick(&edit, Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < at; ++i) QTest::keyClick(&edit, Qt::Key_Right);
    });
    QCOMPARE(typedCursor(*area_), typedCursor(*plain_));
    both([&keys](QPlainTextEdit& edit) { keys.simulate(&edit); });
    compareBoth();
    QCOMPARE(typedCursor(*area_), typedCursor(*plain_));
    // Up goes from the column the cursor shows at after the edit, which may have moved its line.
    keyIntoBoth(Qt::Key_Up);
    QCOMPARE(typedCursor(*area_), typedCursor(*plain_));
}

void TypingAreaTest::widthChangesKeepTextAndLines_data() {
    QTest::addColumn<int>("width");
    QTest::newRow("narrower") << 250;
    QTest::newRow("wider") << 620;
    QTest::newRow("very narrow") << 60;
}

void TypingAreaTest::widthChangesKeepTextAndLines() {
    QFETCH(int, width);
    typeIntoBoth(drillText(2000));
    both([width](QPlainTextEdit& edit) { edit.resize(width, kHeight); });
    compareBoth();
    // And back, then typing on.
    both([](QPlainTextEdit& edit) { edit.resize(kWidth, kHeight); });
    typeIntoBoth(drillText(400));
    compareBoth();
}

void TypingAreaTest::widthChangesKeepTheLineAtTheTop_data() {
    QTest::addColumn<int>("top");  // the scroll bar's value, in lines
    QTest::newRow("in the first paragraph") << 10;
    QTest::newRow("in the second paragraph") << 30;
}

void TypingAreaTest::widthChangesKeepTheLineAtTheTop() {
    QFETCH(int, top);
    // Wrapped anew, the area keeps the text at the top of the view there, and the cursor's line
    // in view where it was.
    area_->setPlainText(drillText(1300) + u'\n' + drillText(1300));
    QCoreApplication::processEvents();
    area_->verticalScrollBar()->setValue(top);
    const QPoint topLeft(0, 4);
    const int topText = area_->typedPositionAt(topLeft);
    const int cursor = area_->typedPositionAt(QPoint(0, kHeight / 2));
    area_->setTypedSelection(cursor, cursor);
    QVERIFY(cursorLineInView(*area_));
    area_->resize(240, 160);
    QCoreApplication::processEvents();
    checkInvariants(*area_);
    QCOMPARE(area_->typedCursorPosition(), cursor);
    QVERIFY(cursorLineInView(*area_));
    // The line at the top holds the text that was at the top, or the view moved down to the
    // cursor's line.
    const auto [lineStart, lineEnd] = area_->typedLineAt(area_->typedPositionAt(topLeft));
    QVERIFY2(
        (lineStart <= topText && topText <= lineEnd + 1) || lineStart > topText,
        qPrintable(QStringLiteral("top %1, line %2-%3").arg(topText).arg(lineStart).arg(lineEnd)));
}

void TypingAreaTest::copiesTheTypedText() {
    const QString text = drillText(1500);
    type(*area_, text);
    QTest::keyClick(area_.get(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(area_.get(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), text);
    QVERIFY(QApplication::clipboard()->mimeData()->hasHtml());

    // A selection made with the keyboard across the first break.
    const int from = firstBreak(*area_) - 5;
    QTest::keyClick(area_.get(), Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < from; ++i) QTest::keyClick(area_.get(), Qt::Key_Right);
    for (int i = 0; i < 10; ++i) QTest::keyClick(area_.get(), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(area_.get(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), text.mid(from, 10));
}

void TypingAreaTest::arrowsStepOverABreakInOnePress_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<Qt::Key>("forward");
    QTest::addColumn<Qt::Key>("back");
    QTest::newRow("left to right") << drillText(900) << Qt::Key_Right << Qt::Key_Left;
    // In a right-to-left paragraph, Left moves on through the text.
    QTest::newRow("right to left")
        << QStringLiteral(u"\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd ").repeated(90)
        << Qt::Key_Left << Qt::Key_Right;
}

void TypingAreaTest::arrowsStepOverABreakInOnePress() {
    QFETCH(QString, text);
    QFETCH(Qt::Key, forward);
    QFETCH(Qt::Key, back);
    both([&text](QPlainTextEdit& edit) { paste(edit, text); });
    QVERIFY(edit().document()->blockCount() > 2);
    keyIntoBoth(Qt::Key_Home, Qt::ControlModifier);
    // The cursor is also drawn where the plain edit draws it: at a break, at the start of the
    // next line.
    for (int i = 0; i < 900; ++i) {
        QCOMPARE(typedCursor(*area_), i);
        QVERIFY(sameCursorPlace(*area_, *plain_));
        keyIntoBoth(forward);
    }
    for (int i = 900; i > 0; --i) {
        QCOMPARE(typedCursor(*area_), i);
        QVERIFY(sameCursorPlace(*area_, *plain_));
        keyIntoBoth(back);
    }
    // Up and down move between the same lines too.
    for (int i = 0; i < 20; ++i) {
        keyIntoBoth(Qt::Key_Down);
        QCOMPARE(typedCursor(*area_), typedCursor(*plain_));
        QVERIFY(sameCursorPlace(*area_, *plain_));
    }
    keyIntoBoth(Qt::Key_End);
    for (int i = 0; i < 20; ++i) {
        keyIntoBoth(Qt::Key_Up);
        QCOMPARE(typedCursor(*area_), typedCursor(*plain_));
        QVERIFY(sameCursorPlace(*area_, *plain_));
    }
}

void TypingAreaTest::backspaceAfterABreakRemovesTheCharacterBeforeIt() {
    typeIntoBoth(drillText(1000));
    placeCursor(*area_, firstBreak(*area_));
    const int typed = typedCursor(*area_);
    placeCursor(*plain_, typed);
    keyIntoBoth(Qt::Key_Backspace);
    compareBoth();
    QCOMPARE(typedCursor(*area_), typed - 1);
}

void TypingAreaTest::deleteBeforeABreakRemovesTheCharacterAfterIt() {
    typeIntoBoth(drillText(1000));
    const int position = firstBreak(*area_) - 1;  // the end of the first block
    placeCursor(*area_, position);
    placeCursor(*plain_, typedCursor(*area_));
    QCOMPARE(typedCursor(*area_), position);
    keyIntoBoth(Qt::Key_Delete);
    compareBoth();
}

void TypingAreaTest::endStaysOnItsLine() {
    typeIntoBoth(drillText(1000));
    const int position = firstBreak(*area_) - 3;  // on the last line of the first block
    placeCursor(*area_, position);
    placeCursor(*plain_, position);
    keyIntoBoth(Qt::Key_End);
    QCOMPARE(typedCursor(*area_), typedCursor(*plain_));
    QVERIFY(sameCursorPlace(*area_, *plain_));
}

void TypingAreaTest::clickPastTheEndOfALineStaysOnIt() {
    typeIntoBoth(drillText(1000));
    keyIntoBoth(Qt::Key_Home, Qt::ControlModifier);
    // The last line of the first block, which the paragraph continues on the next line.
    const int position = firstBreak(*area_) - 3;
    placeCursor(*plain_, position);
    const QPoint pastTheEnd(kWidth - 30, plain_->cursorRect().center().y());
    both([&pastTheEnd](QPlainTextEdit& edit) {
        QTest::mouseClick(edit.viewport(), Qt::LeftButton, {}, pastTheEnd);
    });
    QCOMPARE(typedCursor(*area_), typedCursor(*plain_));
    QVERIFY(sameCursorPlace(*area_, *plain_));
    // Up and down from there keep the column.
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up}) {
        keyIntoBoth(key);
        QCOMPARE(typedCursor(*area_), typedCursor(*plain_));
    }
}

void TypingAreaTest::enterInALaterBlockStartsAParagraph() {
    typeIntoBoth(drillText(1000));
    const int position = firstBreak(*area_) + 7;
    placeCursor(*area_, position);
    placeCursor(*plain_, typedCursor(*area_));
    keyIntoBoth(Qt::Key_Return);
    typeIntoBoth(QStringLiteral("fjdk"));
    compareBoth();
    QCOMPARE(area_->typedText().count(u'\n'), 1);
}

void TypingAreaTest::undoAndRedoTakeTheSameSteps_data() {
    QTest::addColumn<std::function<void(TypingAreaTest&)>>("edits");
    using Test = TypingAreaTest;
    QTest::newRow("one long run of typing")
        << std::function([](Test& test) { test.typeIntoBoth(drillText(1500)); });
    QTest::newRow("typing, corrections, typing") << std::function([](Test& test) {
        test.typeIntoBoth(drillText(700));
        for (int i = 0; i < 4; ++i) test.keyIntoBoth(Qt::Key_Backspace);
        test.typeIntoBoth(drillText(600));
    });
    QTest::newRow("paragraphs") << std::function([](Test& test) {
        test.typeIntoBoth(drillText(600));
        test.keyIntoBoth(Qt::Key_Return);
        test.typeIntoBoth(drillText(500));
    });
    QTest::newRow("paste, then typing") << std::function([](Test& test) {
        test.typeIntoBoth(drillText(100));
        test.both([](QPlainTextEdit& edit) { paste(edit, drillText(2500)); });
        test.typeIntoBoth(drillText(50));
    });
    // After an undo, typing joins the step then on top only where nothing was inserted since
    // that step's own last insertion, even text undone again.
    QTest::newRow("paste, corrections undone, typing") << std::function([](Test& test) {
        test.typeIntoBoth(drillText(80));
        test.both([](QPlainTextEdit& edit) { paste(edit, QStringLiteral("pasted words ")); });
        for (int i = 0; i < 3; ++i) test.keyIntoBoth(Qt::Key_Backspace);
        test.keyIntoBoth(Qt::Key_Z, Qt::ControlModifier);
        test.typeIntoBoth(QStringLiteral("$K"));
    });
    QTest::newRow("typing, Enter undone, typing") << std::function([](Test& test) {
        test.typeIntoBoth(drillText(700));
        test.keyIntoBoth(Qt::Key_Return);
        test.keyIntoBoth(Qt::Key_Z, Qt::ControlModifier);
        test.typeIntoBoth(QStringLiteral("$K"));
    });
    QTest::newRow("Backspace over a letter and a paragraph break") << std::function([](Test& test) {
        test.typeIntoBoth(drillText(700));
        test.keyIntoBoth(Qt::Key_Return);
        test.typeIntoBoth(QStringLiteral("r"));
        test.keyIntoBoth(Qt::Key_Backspace);
        test.keyIntoBoth(Qt::Key_Backspace);
        test.keyIntoBoth(Qt::Key_Backspace);
    });
    QTest::newRow("typing over a selection across a break") << std::function([](Test& test) {
        test.typeIntoBoth(drillText(1000));
        for (int i = 0; i < 700; ++i) test.keyIntoBoth(Qt::Key_Left, Qt::ShiftModifier);
        test.typeIntoBoth(QStringLiteral("fj"));
    });
    QTest::newRow("input method commits") << std::function([](Test& test) {
        test.typeIntoBoth(drillText(700));
        test.both([](QPlainTextEdit& edit) {
            QInputMethodEvent commit;
            commit.setCommitString(QStringLiteral("\u00e9a"));
            QApplication::sendEvent(&edit, &commit);
        });
        test.typeIntoBoth(drillText(30));
        test.keyIntoBoth(Qt::Key_Home, Qt::ControlModifier);
        test.both([](QPlainTextEdit& edit) {
            QInputMethodEvent commit;
            commit.setCommitString(QStringLiteral("\u00e8"));
            QApplication::sendEvent(&edit, &commit);
        });
    });
    // A paste at the start of a paragraph also sets the paragraph's format; undone, it puts
    // the cursor at the start of the next paragraph, or at the end of the text.
    QTest::newRow("pastes at the start of paragraphs") << std::function([](Test& test) {
        test.typeIntoBoth(drillText(300));
        test.keyIntoBoth(Qt::Key_Return);
        test.typeIntoBoth(drillText(30));
        test.keyIntoBoth(Qt::Key_Home, Qt::ControlModifier);
        test.both([](QPlainTextEdit& edit) { paste(edit, QStringLiteral("pasted words ")); });
        test.keyIntoBoth(Qt::Key_End, Qt::ControlModifier);
        test.keyIntoBoth(Qt::Key_Home);
        test.both([](QPlainTextEdit& edit) { paste(edit, QStringLiteral("more words ")); });
    });
    // Backspace over letters that were not typed one after the other.
    QTest::newRow("Backspace over a letter typed in between") << std::function([](Test& test) {
        test.typeIntoBoth(drillText(300));
        test.keyIntoBoth(Qt::Key_Left);
        test.typeIntoBoth(QStringLiteral("X"));
        test.keyIntoBoth(Qt::Key_End);
        for (int i = 0; i < 4; ++i) test.keyIntoBoth(Qt::Key_Backspace);
    });
    QTest::newRow("Delete over a letter typed in between") << std::function([](Test& test) {
        test.typeIntoBoth(drillText(300));
        test.keyIntoBoth(Qt::Key_Left);
        test.typeIntoBoth(QStringLiteral("X"));
        for (int i = 0; i < 3; ++i) test.keyIntoBoth(Qt::Key_Left);
        for (int i = 0; i < 4; ++i) test.keyIntoBoth(Qt::Key_Delete);
    });
    QTest::newRow("words deleted") << std::function([](Test& test) {
        test.typeIntoBoth(drillText(1000));
        for (int i = 0; i < 5; ++i) test.keyIntoBoth(Qt::Key_Backspace, Qt::ControlModifier);
        test.keyIntoBoth(Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < 3; ++i) test.keyIntoBoth(Qt::Key_Delete);
    });
}

void TypingAreaTest::undoAndRedoTakeTheSameSteps() {
    QFETCH(std::function<void(TypingAreaTest&)>, edits);
    // Whatever the steps, undoing them all gives back the empty area, and redoing them all
    // gives back, step by step, the texts the undos went through, and last the state the edits
    // left.
    struct State {
        QString text;
        int anchor = 0;
        int cursor = 0;
        bool operator==(const State&) const = default;
    };
    const auto state = [this] {
        return State{area_->typedText(), area_->typedAnchor(), area_->typedCursorPosition()};
    };
    edits(*this);
    std::vector<State> states{state()};
    for (;;) {
        keyIntoBoth(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(cursorLineInView(*area_));
        if (state() == states.back()) break;
        // Every step changes the text.
        QVERIFY(area_->typedText() != states.back().text);
        states.push_back(state());
        QVERIFY(states.size() < 10000);
    }
    QVERIFY(states.size() > 1);
    QCOMPARE(states.back().text, QString());
    QCOMPARE(states.back().cursor, 0);
    for (auto step = states.rbegin() + 1; step != states.rend(); ++step) {
        keyIntoBoth(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(area_->typedText(), step->text);
        QVERIFY(cursorLineInView(*area_));
    }
    QCOMPARE(area_->typedCursorPosition(), states.front().cursor);
    keyIntoBoth(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(area_->typedText(), states.front().text);
}

void TypingAreaTest::undoStepsFollowTheAreasRule_data() {
    // What each undo leaves, typed by hand: the text with the cursor as '|' (and the anchor as
    // '^' where there is a selection).
    QTest::addColumn<QTestEventList>("events");
    QTest::addColumn<QStringList>("afterEachUndo");
    // And what each redo leaves after them all: what its step left.
    QTest::addColumn<QStringList>("afterEachRedo");
    QTestEventList events;
    events.addKeyClicks(QStringLiteral("ab cd ef"));
    QTest::newRow("a step a word")
        << events
        << QStringList{QStringLiteral("ab cd |"), QStringLiteral("ab |"), QStringLiteral("|")}
        << QStringList{QStringLiteral("ab |"), QStringLiteral("ab cd |"),
                       QStringLiteral("ab cd ef|")};
    events.clear();
    events.addKeyClicks(QStringLiteral("abc"));
    events.addKeyClick(Qt::Key_Left);
    events.addKeyClicks(QStringLiteral("x"));
    QTest::newRow("a move ends the step")
        << events << QStringList{QStringLiteral("ab|c"), QStringLiteral("|")}
        << QStringList{QStringLiteral("abc|"), QStringLiteral("abx|c")};
    events.clear();
    events.addKeyClicks(QStringLiteral("abcd"));
    events.addKeyClick(Qt::Key_Backspace);
    events.addKeyClick(Qt::Key_Backspace);
    events.addKeyClicks(QStringLiteral("x"));
    QTest::newRow("a run of Backspace is one step")
        << events
        << QStringList{QStringLiteral("ab|"), QStringLiteral("abcd|"), QStringLiteral("|")}
        << QStringList{QStringLiteral("abcd|"), QStringLiteral("ab|"), QStringLiteral("abx|")};
    events.clear();
    events.addKeyClicks(QStringLiteral("abcd"));
    events.addKeyClick(Qt::Key_Home);
    events.addKeyClick(Qt::Key_Delete);
    events.addKeyClick(Qt::Key_Delete);
    QTest::newRow("a run of Delete is one step")
        << events << QStringList{QStringLiteral("|abcd"), QStringLiteral("|")}
        << QStringList{QStringLiteral("abcd|"), QStringLiteral("|cd")};
    events.clear();
    events.addKeyClicks(QStringLiteral("ab"));
    events.addKeyClick(Qt::Key_Return);
    events.addKeyClicks(QStringLiteral("c"));
    QTest::newRow("Enter is a step of its own")
        << events
        << QStringList{QStringLiteral("ab\n|"), QStringLiteral("ab|"), QStringLiteral("|")}
        << QStringList{QStringLiteral("ab|"), QStringLiteral("ab\n|"), QStringLiteral("ab\nc|")};
    events.clear();
    events.addKeyClicks(QStringLiteral("abc"));
    events.addKeyClick(Qt::Key_Left, Qt::ShiftModifier);
    events.addKeyClick(Qt::Key_Left, Qt::ShiftModifier);
    events.addKeyClicks(QStringLiteral("xy"));
    QTest::newRow("typing over a selection gives the selection back")
        << events << QStringList{QStringLiteral("a|bc^"), QStringLiteral("|")}
        << QStringList{QStringLiteral("abc|"), QStringLiteral("axy|")};
    events.clear();
    events.addKeyClicks(QStringLiteral("ab cdef"));
    for (int i = 0; i < 4; ++i) events.addKeyClick(Qt::Key_Backspace);
    QTest::newRow("a run of Backspace brings back every character")
        << events
        << QStringList{QStringLiteral("ab cdef|"), QStringLiteral("ab |"), QStringLiteral("|")}
        << QStringList{QStringLiteral("ab |"), QStringLiteral("ab cdef|"), QStringLiteral("ab |")};
    events.clear();
    events.addKeyClicks(QStringLiteral("ab cd"));
    events.addKeyClick(Qt::Key_Backspace, Qt::ControlModifier);
    events.addKeyClicks(QStringLiteral("x"));
    QTest::newRow("a word deleted is a step, typing after it another")
        << events
        << QStringList{QStringLiteral("ab |"), QStringLiteral("ab cd|"), QStringLiteral("ab |"),
                       QStringLiteral("|")}
        << QStringList{QStringLiteral("ab |"), QStringLiteral("ab cd|"), QStringLiteral("ab |"),
                       QStringLiteral("ab x|")};
    events.clear();
    events.addKeyClicks(QStringLiteral("abcd"));
    events.addKeyClick(Qt::Key_Left, Qt::ShiftModifier);
    events.addKeyClick(Qt::Key_Left, Qt::ShiftModifier);
    events.addKeyClick(Qt::Key_X, Qt::ControlModifier);
    events.addKeyClicks(QStringLiteral("x"));
    QTest::newRow("a cut is a step, typing after it another")
        << events
        << QStringList{QStringLiteral("ab|"), QStringLiteral("ab|cd^"), QStringLiteral("|")}
        << QStringList{QStringLiteral("abcd|"), QStringLiteral("ab|"), QStringLiteral("abx|")};
    events.clear();
    events.addKeyClicks(QStringLiteral("abcd"));
    events.addKeyClick(Qt::Key_Left, Qt::ShiftModifier);
    events.addKeyClick(Qt::Key_Left, Qt::ShiftModifier);
    events.addKeyClick(Qt::Key_Backspace);
    events.addKeyClicks(QStringLiteral("xy"));
    QTest::newRow("a selection removed is a step, typing after it another")
        << events
        << QStringList{QStringLiteral("ab|"), QStringLiteral("ab|cd^"), QStringLiteral("|")}
        << QStringList{QStringLiteral("abcd|"), QStringLiteral("ab|"), QStringLiteral("abxy|")};
    events.clear();
    events.addKeyClicks(QStringLiteral("ab"));
    events.addKeyClick(Qt::Key_Return);
    events.addKeyClick(Qt::Key_Return);
    QTest::newRow("each Enter is a step")
        << events
        << QStringList{QStringLiteral("ab\n|"), QStringLiteral("ab|"), QStringLiteral("|")}
        << QStringList{QStringLiteral("ab|"), QStringLiteral("ab\n|"), QStringLiteral("ab\n\n|")};
}

void TypingAreaTest::undoStepsFollowTheAreasRule() {
    QFETCH(QTestEventList, events);
    QFETCH(QStringList, afterEachUndo);
    QFETCH(QStringList, afterEachRedo);
    events.simulate(area_.get());
    const auto shown = [this] {
        QString text = area_->typedText();
        const int cursor = area_->typedCursorPosition();
        const int anchor = area_->typedAnchor();
        if (anchor != cursor) text.insert(anchor, u'^');
        text.insert(cursor + (anchor != cursor && anchor < cursor ? 1 : 0), u'|');
        return text;
    };
    for (const QString& expected : afterEachUndo) {
        QTest::keyClick(area_.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(shown(), expected);
    }
    // And nothing more to undo.
    QTest::keyClick(area_.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(shown(), afterEachUndo.last());
    for (const QString& expected : afterEachRedo) {
        QTest::keyClick(area_.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(shown(), expected);
    }
    QTest::keyClick(area_.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(shown(), afterEachRedo.last());
}

void TypingAreaTest::redoComesBackAfterAMove() {
    // Moves keep what redo brings back; only an edit drops it.
    QTest::keyClicks(area_.get(), QStringLiteral("ab cd"));
    QTest::keyClick(area_.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(area_->typedText(), QStringLiteral("ab "));
    QTest::keyClick(area_.get(), Qt::Key_Home);
    QTest::keyClick(area_.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(area_->typedText(), QStringLiteral("ab cd"));
    QCOMPARE(area_->typedCursorPosition(), 5);
    QTest::keyClick(area_.get(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClicks(area_.get(), QStringLiteral("x"));
    QTest::keyClick(area_.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(area_->typedText(), QStringLiteral("ab x"));
}

void TypingAreaTest::linesEndedByShiftEnterStayWhole() {
    // Short lines, each ended by a line separator, then a long run: every line start in the
    // first part follows a separator, and a block ending with one would show an empty line.
    for (int i = 0; i < 12; ++i) {
        typeIntoBoth(drillText(20 + i));
        keyIntoBoth(Qt::Key_Return, Qt::ShiftModifier);
    }
    typeIntoBoth(drillText(600));
    compareBoth();
    QCOMPARE(tapwise::brokenInvariant(*area_), QString());
}

void TypingAreaTest::menuUndoesTheTypedText() {
    QSignalSpy undoAvailable(area_.get(), &QPlainTextEdit::undoAvailable);
    type(*area_, QStringLiteral("fjdk jj"));
    QCOMPARE(undoAvailable.count(), 1);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 20),
                            area_->viewport()->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(area_->viewport(), &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu != nullptr);
    QAction* undo = menu->findChild<QAction*>(QStringLiteral("edit-undo"));
    QVERIFY(undo != nullptr);
    QVERIFY(undo->isEnabled());
    undo->trigger();
    menu->close();
    QCOMPARE(area_->typedText(), QStringLiteral("fjdk "));
    QCOMPARE(undoAvailable.count(), 1);
}

void TypingAreaTest::settingTheTextStartsOver() {
    type(*area_, drillText(1000));
    area_->setPlainText(QString());
    QCoreApplication::processEvents();
    QCOMPARE(area_->typedText(), QString());
    QCOMPARE(edit().document()->blockCount(), 1);
    // Nothing to undo.
    QTest::keyClick(area_.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(area_->typedText(), QString());
    // And a new long text is kept whole.
    both([](QPlainTextEdit& edit) { edit.setPlainText(drillText(4000)); });
    compareBoth();
    keyIntoBoth(Qt::Key_End, Qt::ControlModifier);
    typeIntoBoth(drillText(300));
    compareBoth();
}

void TypingAreaTest::undoWithNothingToTakeStillShowsTheCursor_data() {
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("undo") << Qt::KeyboardModifiers(Qt::ControlModifier);
    QTest::newRow("redo") << (Qt::ControlModifier | Qt::ShiftModifier);
}

void TypingAreaTest::undoWithNothingToTakeStillShowsTheCursor() {
    QFETCH(Qt::KeyboardModifiers, modifiers);
    // A new text has no history; the cursor stays at its start while the view goes to the end.
    both([](QPlainTextEdit& edit) { edit.setPlainText(drillText(4000)); });
    both([](QPlainTextEdit& edit) {
        edit.verticalScrollBar()->setValue(edit.verticalScrollBar()->maximum());
    });
    QVERIFY(area_->verticalScrollBar()->value() > 0);
    keyIntoBoth(Qt::Key_Z, modifiers);
    compareBoth();
    QCOMPARE(area_->verticalScrollBar()->value(), 0);
}

void TypingAreaTest::breaksOutliveAHighlighter() {
    const QString text = drillText(1500) + u'\n' + drillText(900);
    area_->setPlainText(text);
    QCoreApplication::processEvents();
    const int blocks = edit().document()->blockCount();
    QVERIFY(blocks > 2);
    StatefulHighlighter highlighter(edit().document());
    QCoreApplication::processEvents();
    // An input method's commit reports its whole block changed, up to the start of the next
    // block, which must still be known as the same paragraph's.
    area_->setTypedSelection(3, 3);
    QInputMethodEvent composing(QStringLiteral("q"), {});
    QApplication::sendEvent(area_.get(), &composing);
    QInputMethodEvent committing;
    committing.setCommitString(QStringLiteral("q"));
    QApplication::sendEvent(area_.get(), &committing);
    QCoreApplication::processEvents();
    QCOMPARE(area_->typedText(), QString(text).insert(3, u'q'));
    checkInvariants(*area_);
}

void TypingAreaTest::tripleClickSelectsTheWholeParagraph() {
    typeIntoBoth(drillText(600));
    keyIntoBoth(Qt::Key_Return);
    typeIntoBoth(drillText(1000));
    keyIntoBoth(Qt::Key_Return);
    typeIntoBoth(drillText(300));
    both([](QPlainTextEdit& edit) { edit.verticalScrollBar()->setValue(14); });
    QCOMPARE(area_->verticalScrollBar()->value(), plain_->verticalScrollBar()->value());
    const QPoint at(30, 40);
    both([&at](QPlainTextEdit& edit) {
        QTest::mouseDClick(edit.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseClick(edit.viewport(), Qt::LeftButton, {}, at);
        QTest::keyClick(&edit, Qt::Key_C, Qt::ControlModifier);
    });
    const QString copied = QApplication::clipboard()->text();
    QTest::keyClick(area_.get(), Qt::Key_C, Qt::ControlModifier);
    QVERIFY(copied.size() > 1000);
    QCOMPARE(QApplication::clipboard()->text(), copied);
}

void TypingAreaTest::aClickAfterScrollingIsASingleClick_data() {
    QTest::addColumn<QPoint>("offset");   // of the third press from the double click, on screen
    QTest::addColumn<int>("waitMs");      // between the double click and the third press
    QTest::addColumn<bool>("paragraph");  // whether the third press selects the paragraph
    const int near = QGuiApplication::styleHints()->startDragDistance() - 1;
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    QTest::newRow("same place, soon") << QPoint(0, 0) << 0 << true;
    QTest::newRow("just near enough") << QPoint(near, 0) << 0 << true;
    QTest::newRow("too far") << QPoint(near + 1, 0) << 0 << false;
    QTest::newRow("too late") << QPoint(0, 0) << interval + 50 << false;
}

void TypingAreaTest::aClickAfterScrollingIsASingleClick() {
    QFETCH(QPoint, offset);
    QFETCH(int, waitMs);
    QFETCH(bool, paragraph);
    // Whether a press is the third of a series follows Qt's double-click interval and drag
    // distance, measured on the screen: after the view scrolled under it, too.
    area_->setPlainText(drillText(300) + u'\n' + drillText(2500));
    QCoreApplication::processEvents();
    const QPoint at(20, 30);
    QTest::mouseDClick(area_->viewport(), Qt::LeftButton, {}, at);
    const int wordEnd = area_->typedCursorPosition();
    QVERIFY(area_->typedAnchor() < wordEnd);
    area_->verticalScrollBar()->setValue(area_->verticalScrollBar()->value() + 1);
    if (waitMs > 0) QTest::qWait(waitMs);
    QTest::mouseClick(area_->viewport(), Qt::LeftButton, {}, at + offset);
    if (paragraph) {
        // The paragraph of the double-clicked word, with its break.
        QCOMPARE(area_->typedAnchor(), 0);
        QCOMPARE(area_->typedCursorPosition(), 301);
    } else {
        QCOMPARE(area_->typedAnchor(), area_->typedCursorPosition());
    }
}

void TypingAreaTest::aDoubleClickRightOfALineSelectsItsLastWord_data() {
    QTest::addColumn<QTestEventList>("after");  // on the viewport, after the double click
    QTest::newRow("double click") << QTestEventList();
    QTestEventList list;
    list.addMouseClick(Qt::LeftButton, Qt::ShiftModifier, QPoint(100, 60));
    QTest::newRow("then Shift+click below") << list;
    list.clear();
    list.addMouseClick(Qt::LeftButton, Qt::ShiftModifier, QPoint(20, 4));
    QTest::newRow("then Shift+click on the same line") << list;
}

void TypingAreaTest::aDoubleClickRightOfALineSelectsItsLastWord() {
    QFETCH(QTestEventList, after);
    // Right of a wrapped line's end, a plain edit hits before the space the line wrapped at, at
    // the end of the line's last word; where the area's block ends with the line, after that
    // space. The first lines shown are the last ones of the first block.
    both([](QPlainTextEdit& edit) { edit.setPlainText(drillText(1600)); });
    const QTextBlock first = edit().document()->firstBlock();
    QVERIFY(first.next().isValid() && first.layout()->lineCount() > 1);
    const int lastLineOfTheBlock = first.layout()->lineCount() - 1;
    both([&](QPlainTextEdit& edit) { edit.verticalScrollBar()->setValue(lastLineOfTheBlock); });
    const QPoint rightOfTheFirstLine(edit().viewport()->width() - 2, 4);
    both([&](QPlainTextEdit& edit) {
        QTest::mouseDClick(edit.viewport(), Qt::LeftButton, {}, rightOfTheFirstLine);
        after.simulate(edit.viewport());
    });
    QVERIFY(plain_->textCursor().hasSelection());
    QCOMPARE(area_->typedAnchor(), plain_->textCursor().anchor());
    QCOMPARE(area_->typedCursorPosition(), plain_->textCursor().position());
}

void TypingAreaTest::aDragStaysWhereTheViewIs() {
    // Pressed on the line cut by the view's bottom edge, the view scrolls it into view; the
    // drag that follows, still inside the view, scrolls no further.
    both([](QPlainTextEdit& edit) { edit.setPlainText(drillText(1600)); });
    const QPoint corner = plain_->viewport()->rect().bottomRight();
    QCOMPARE(area_->viewport()->rect().bottomRight(), corner);
    both([&corner](QPlainTextEdit& edit) {
        QTest::mousePress(edit.viewport(), Qt::LeftButton, {}, corner);
        QTest::mouseMove(edit.viewport(), corner);
        QTest::mouseRelease(edit.viewport(), Qt::LeftButton, {}, corner);
    });
    compareBoth();
    QCOMPARE(typedCursor(*area_), typedCursor(*plain_));
    QCOMPARE(area_->typedAnchor(), plain_->textCursor().anchor());
    QVERIFY(cursorLineInView(*area_));
}

void TypingAreaTest::afterATripleClickTheMouseExtendsByParagraphs_data() {
    QTest::addColumn<QTestEventList>("mouse");  // on the viewport, after the triple click
    const QPoint below(200, 120);
    const QPoint above(60, 8);
    const QPoint same(300, 40);
    QTestEventList list;
    list.addMouseClick(Qt::LeftButton, Qt::ShiftModifier, below);
    QTest::newRow("Shift+click below") << list;
    list.clear();
    list.addMouseClick(Qt::LeftButton, Qt::ShiftModifier, above);
    QTest::newRow("Shift+click above") << list;
    list.clear();
    list.addMouseClick(Qt::LeftButton, Qt::ShiftModifier, same);
    QTest::newRow("Shift+click in the same paragraph") << list;
    list.clear();
    list.addKeyClick(Qt::Key_Left);
    list.addMouseClick(Qt::LeftButton, Qt::ShiftModifier, below);
    QTest::newRow("a key, then Shift+click") << list;
    list.clear();
    list.addMouseClick(Qt::LeftButton, Qt::NoModifier, same);
    list.addMouseClick(Qt::LeftButton, Qt::ShiftModifier, below);
    QTest::newRow("a click, then Shift+click") << list;
    list.clear();
    list.addMousePress(Qt::LeftButton, Qt::ShiftModifier, above);
    list.addMouseMove(below);
    list.addMouseRelease(Qt::LeftButton, Qt::ShiftModifier, below);
    QTest::newRow("Shift+drag") << list;
    // A press on the selection may start a drag, and leaves the paragraph to extend from.
    list.clear();
    list.addMouseDClick(Qt::LeftButton, Qt::NoModifier, same);
    list.addMouseClick(Qt::LeftButton, Qt::ShiftModifier, above);
    QTest::newRow("a double click on the paragraph, then Shift+click") << list;
    // An edit moves the paragraph with the text rather than ending it.
    list.clear();
    list.addKeyClick(Qt::Key_Right);
    list.addKeyClicks(QStringLiteral("b"));
    list.addMouseClick(Qt::LeftButton, Qt::ShiftModifier, above);
    QTest::newRow("typing after it, then Shift+click") << list;
    list.clear();
    list.addKeyClick(Qt::Key_Left);
    list.addKeyClick(Qt::Key_Backspace);
    list.addMouseClick(Qt::LeftButton, Qt::ShiftModifier, above);
    QTest::newRow("a deletion in it, then Shift+click") << list;
}

void TypingAreaTest::afterATripleClickTheMouseExtendsByParagraphs() {
    QFETCH(QTestEventList, mouse);
    typeIntoBoth(drillText(600));
    keyIntoBoth(Qt::Key_Return);
    typeIntoBoth(drillText(1000));
    keyIntoBoth(Qt::Key_Return);
    typeIntoBoth(drillText(300));
    both([](QPlainTextEdit& edit) { edit.verticalScrollBar()->setValue(30); });
    // A press elsewhere between the double click and the third press does not end the
    // triple click.
    const QPoint at(30, 40);
    both([&at, &mouse](QPlainTextEdit& edit) {
        QTest::mouseDClick(edit.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseClick(edit.viewport(), Qt::LeftButton, Qt::ShiftModifier, QPoint(380, 130));
        QTest::mouseClick(edit.viewport(), Qt::LeftButton, {}, at);
        mouse.simulate(edit.viewport());
    });
    QTextCursor plainCursor = plain_->textCursor();
    QVERIFY(plainCursor.hasSelection());
    QCOMPARE(area_->typedAnchor(), plainCursor.anchor());
    QCOMPARE(area_->typedCursorPosition(), plainCursor.position());
}

void TypingAreaTest::wordsAreWholeAcrossABreak_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("offset");  // from the first break, where the cursor starts
    QTest::addColumn<QString>("action");
    const QStringList actions{
        QStringLiteral("double-click"),     QStringLiteral("triple-click"),
        QStringLiteral("ctrl+right"),       QStringLiteral("ctrl+left"),
        QStringLiteral("ctrl+shift+right"), QStringLiteral("ctrl+shift+left"),
        QStringLiteral("ctrl+backspace"),   QStringLiteral("ctrl+delete"),
    };
    for (const QString& action : actions) {
        for (const int offset : {-3, 0, 2}) {
            QTest::addRow("%s at %d, no spaces", qPrintable(action), offset)
                << unbrokenText(1000) << offset << action;
            QTest::addRow("%s at %d, drill", qPrintable(action), offset)
                << drillText(1000) << offset << action;
        }
    }
}

void TypingAreaTest::wordKeysRunTheParagraphsWay_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("ctrl+right") << Qt::Key_Right << Qt::KeyboardModifiers(Qt::ControlModifier);
    QTest::newRow("ctrl+left") << Qt::Key_Left << Qt::KeyboardModifiers(Qt::ControlModifier);
    QTest::newRow("ctrl+shift+right")
        << Qt::Key_Right << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier);
}

void TypingAreaTest::wordKeysRunTheParagraphsWay() {
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    // A paragraph that its first letter makes right to left, and left-to-right words far from
    // it: Ctrl+Right moves back through them, as the paragraph runs.
    both([](QPlainTextEdit& edit) { paste(edit, QStringLiteral(u"\u0645 ") + drillText(1200)); });
    const int start = 900;
    placeCursor(*plain_, start);
    area_->setTypedSelection(start, start);
    for (int i = 0; i < 3; ++i) {
        keyIntoBoth(key, modifiers);
        QCOMPARE(area_->typedCursorPosition(), plain_->textCursor().position());
        QCOMPARE(area_->typedAnchor(), plain_->textCursor().anchor());
    }
    QVERIFY((area_->typedCursorPosition() < start) == (key == Qt::Key_Right));
}

void TypingAreaTest::wordsAreWholeAcrossABreak() {
    QFETCH(QString, text);
    QFETCH(int, offset);
    QFETCH(QString, action);
    typeIntoBoth(text);
    // The first break's typed position: the start of the block after it.
    const int typed = edit().document()->firstBlock().length() - 1 + offset;
    placeCursor(*plain_, typed);
    area_->setTypedSelection(typed, typed);
    QVERIFY(sameCursorPlace(*area_, *plain_));
    const QPoint at = plain_->cursorRect().center() + QPoint(2, 0);
    const auto key = [this](Qt::Key pressed, Qt::KeyboardModifiers modifiers) {
        for (int i = 0; i < 3; ++i) {
            keyIntoBoth(pressed, modifiers);
            QCOMPARE(area_->typedCursorPosition(), plain_->textCursor().position());
        }
    };
    if (action == u"double-click") {
        both([&at](QPlainTextEdit& edit) {
            QTest::mouseDClick(edit.viewport(), Qt::LeftButton, {}, at);
        });
    } else if (action == u"triple-click") {
        both([&at](QPlainTextEdit& edit) {
            QTest::mouseDClick(edit.viewport(), Qt::LeftButton, {}, at);
            QTest::mouseClick(edit.viewport(), Qt::LeftButton, {}, at);
        });
    } else if (action == u"ctrl+right") {
        key(Qt::Key_Right, Qt::ControlModifier);
    } else if (action == u"ctrl+left") {
        key(Qt::Key_Left, Qt::ControlModifier);
    } else if (action == u"ctrl+shift+right") {
        key(Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    } else if (action == u"ctrl+shift+left") {
        key(Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
    } else if (action == u"ctrl+backspace") {
        key(Qt::Key_Backspace, Qt::ControlModifier);
    } else if (action == u"ctrl+delete") {
        key(Qt::Key_Delete, Qt::ControlModifier);
    }
    compareBoth();
    QCOMPARE(area_->typedAnchor(), plain_->textCursor().anchor());
    QCOMPARE(area_->typedCursorPosition(), plain_->textCursor().position());
    // And the selection copies the same.
    keyIntoBoth(Qt::Key_C, Qt::ControlModifier);
    const QString copied = QApplication::clipboard()->text();
    QTest::keyClick(area_.get(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), copied);
}

void TypingAreaTest::pagingMovesByTheViewLessOneLine_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Page Down") << Qt::Key_PageDown << Qt::KeyboardModifiers();
    QTest::newRow("Shift+Page Down")
        << Qt::Key_PageDown << Qt::KeyboardModifiers(Qt::ShiftModifier);
    QTest::newRow("Page Up") << Qt::Key_PageUp << Qt::KeyboardModifiers();
    QTest::newRow("Shift+Page Up") << Qt::Key_PageUp << Qt::KeyboardModifiers(Qt::ShiftModifier);
}

void TypingAreaTest::pagingMovesByTheViewLessOneLine() {
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    // Long paragraphs, which the area holds in several blocks each, with empty ones between.
    area_->setPlainText(drillText(1500) + QStringLiteral("\n\n\n") + drillText(1500) + u'\n' +
                        drillText(900));
    QCoreApplication::processEvents();
    const int lineHeight = area_->cursorRect().height();
    const int wholeLines = area_->viewport()->height() / lineHeight;
    const int characterWidth = area_->fontMetrics().horizontalAdvance(u'W');
    QVERIFY(wholeLines > 3);
    const auto lineHolds = [this](int y, int position) {
        const auto [start, end] = area_->typedLineAt(area_->typedPositionAt(QPoint(5, y)));
        return start <= position && position <= end + 1;
    };
    const int firstMiddle = lineHeight / 2;
    const int lastMiddle = (wholeLines - 1) * lineHeight + lineHeight / 2;
    for (const int top : {8, 21, 40}) {
        area_->verticalScrollBar()->setValue(top);
        const int cursor = area_->typedPositionAt(QPoint(kWidth / 2, 2 * lineHeight + 2));
        area_->setTypedSelection(cursor, cursor);
        QCOMPARE(area_->verticalScrollBar()->value(), top);
        const int cursorTop = area_->cursorRect().top();
        const int cursorLeft = area_->cursorRect().left();
        // The line that goes from one edge of the view to the other.
        const int kept =
            area_->typedPositionAt(QPoint(5, key == Qt::Key_PageDown ? lastMiddle : firstMiddle));
        QTest::keyClick(area_.get(), key, modifiers);
        checkInvariants(*area_);
        QVERIFY(lineHolds(key == Qt::Key_PageDown ? firstMiddle : lastMiddle, kept));
        // The cursor went with the view (lines may be a fraction of a pixel apart), and kept its
        // column: the nearest place to its x, less than a character away.
        QVERIFY(std::abs(area_->cursorRect().top() - cursorTop) <= 1);
        QVERIFY(std::abs(area_->cursorRect().left() - cursorLeft) < characterWidth);
        QCOMPARE(area_->typedAnchor(),
                 modifiers == Qt::ShiftModifier ? cursor : area_->typedCursorPosition());
        QVERIFY(cursorLineInView(*area_));
    }
}

void TypingAreaTest::followsTheCursorDownAsOneParagraph_data() {
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<QString>("before");  // text before the long paragraph
    // Sizes whose lines are a fraction of a pixel apart in some fonts' metrics and whole pixels
    // in others: the line that scrolling puts at the top depends on those fractions.
    for (const int size : {11, 13, 15, 16, 17, 19, 22}) {
        QTest::addRow("%d px, first paragraph", size) << size << QString();
        QTest::addRow("%d px, second paragraph", size) << size << QStringLiteral("fjdk\n");
    }
}

void TypingAreaTest::followsTheCursorDownAsOneParagraph() {
    QFETCH(int, pixelSize);
    QFETCH(QString, before);
    both([pixelSize, &before](QPlainTextEdit& edit) {
        QFont font = typingFont();
        font.setPixelSize(pixelSize);
        edit.setFont(font);
        edit.setPlainText(before + drillText(1500));
    });
    QVERIFY(edit().document()->blockCount() > 3);
    // Down to the end a line at a time, then the end from the top at once: the cursor goes where
    // a plain edit's goes, and its line is always in view.
    for (int i = 0; i < 60; ++i) {
        keyIntoBoth(Qt::Key_Down);
        QCOMPARE(typedCursor(*area_), typedCursor(*plain_));
        QVERIFY(cursorLineInView(*area_));
    }
    keyIntoBoth(Qt::Key_Home, Qt::ControlModifier);
    QVERIFY(cursorLineInView(*area_));
    keyIntoBoth(Qt::Key_End, Qt::ControlModifier);
    QVERIFY(cursorLineInView(*area_));
    QCOMPARE(typedCursor(*area_), typedCursor(*plain_));
}

void TypingAreaTest::inputMethodSeesTheTypedText() {
    const QString text = drillText(1000);
    type(*area_, text);
    const int position = firstBreak(*area_);
    placeCursor(*area_, position);
    const int typed = typedCursor(*area_);
    const QString before = area_->inputMethodQuery(Qt::ImTextBeforeCursor, 50).toString();
    QCOMPARE(before, text.mid(typed - 50, 50));
    // At least the rest of the block after the cursor, as a text edit gives it.
    const QString after = area_->inputMethodQuery(Qt::ImTextAfterCursor, 50).toString();
    QVERIFY(after.size() >= 50);
    QCOMPARE(after, text.mid(typed, after.size()));
    const QString surrounding = area_->inputMethodQuery(Qt::ImSurroundingText).toString();
    const int cursor = area_->inputMethodQuery(Qt::ImCursorPosition).toInt();
    QVERIFY(!surrounding.contains(u'\n'));
    QCOMPARE(surrounding.mid(cursor, 20), text.mid(typed, 20));
}

void TypingAreaTest::inputMethodReplacesAcrossABreak() {
    const QString text = drillText(1000);
    type(*area_, text);
    placeCursor(*area_, firstBreak(*area_));
    const int typed = typedCursor(*area_);
    // The two characters before the cursor replaced by one, as an input method corrects a
    // composed character.
    QInputMethodEvent event;
    event.setCommitString(QStringLiteral("\u00e9"), -2, 2);
    QApplication::sendEvent(area_.get(), &event);
    QString expected = text;
    expected.replace(typed - 2, 2, QStringLiteral("\u00e9"));
    QCOMPARE(area_->typedText(), expected);
    QCOMPARE(typedCursor(*area_), typed - 1);
}

void TypingAreaTest::inputMethodCompositionIsKeptWhole() {
    typeIntoBoth(drillText(1000));
    keyIntoBoth(Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < 300; ++i) keyIntoBoth(Qt::Key_Right);
    // Composed text long enough to move the lines after it; it is not part of the text until
    // it is committed, even when the width changes meanwhile.
    const QString composed = drillText(60);
    both([&composed](QPlainTextEdit& edit) {
        QInputMethodEvent preedit(composed, {});
        QApplication::sendEvent(&edit, &preedit);
        edit.resize(300, kHeight);
    });
    QCOMPARE(area_->typedText(), drillText(1000));
    // Composed in the paragraph, held in one block meanwhile, and still shown there.
    QCOMPARE(edit().document()->blockCount(), 1);
    QCOMPARE(edit().textCursor().block().layout()->preeditAreaText(), composed);
    both([&composed](QPlainTextEdit& edit) {
        QInputMethodEvent commit;
        commit.setCommitString(composed);
        QApplication::sendEvent(&edit, &commit);
    });
    compareBoth();
    QCOMPARE(area_->typedText(), drillText(1000).insert(300, composed));
    QVERIFY(edit().document()->blockCount() > 1);
}

void TypingAreaTest::aClickEndingACompositionIsNoUndoStep_data() {
    QTest::addColumn<bool>("doubleClick");
    QTest::newRow("click") << false;
    QTest::newRow("double click") << true;
}

void TypingAreaTest::aClickEndingACompositionIsNoUndoStep() {
    QFETCH(bool, doubleClick);
    typeIntoBoth(QStringLiteral("fj"));
    keyIntoBoth(Qt::Key_Home);
    both([](QPlainTextEdit& edit) {
        QInputMethodEvent preedit(QStringLiteral("k"), {});
        QApplication::sendEvent(&edit, &preedit);
    });
    // The click drops what was being composed; the typing before it is still the step on top.
    both([doubleClick](QPlainTextEdit& edit) {
        if (doubleClick) {
            QTest::mouseDClick(edit.viewport(), Qt::LeftButton, {}, QPoint(40, 5));
        } else {
            QTest::mouseClick(edit.viewport(), Qt::LeftButton, {}, QPoint(40, 5));
        }
    });
    QCOMPARE(plain_->toPlainText(), QStringLiteral("fj"));
    keyIntoBoth(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(plain_->toPlainText(), QString());
    QCOMPARE(area_->typedText(), QString());
}

void TypingAreaTest::compositionReflowsLikeOneParagraph() {
    both([](QPlainTextEdit& edit) {
        edit.setCursorWidth(0);  // whichever has the focus would show its cursor
        paste(edit, drillText(1000));
    });
    // Composing before the space that ends the first block's last line lengthens its last word,
    // which moves to the next line and takes the words after it along.
    const int before = firstBreak(*area_) - 2;
    placeCursor(*plain_, before);
    area_->setTypedSelection(before, before);
    both([](QPlainTextEdit& edit) {
        QInputMethodEvent preedit(QStringLiteral("composing"), {});
        QApplication::sendEvent(&edit, &preedit);
    });
    QCOMPARE(area_->viewport()->grab().toImage(), plain_->viewport()->grab().toImage());
    both([](QPlainTextEdit& edit) {
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("composing"));
        QApplication::sendEvent(&edit, &commit);
    });
    compareBoth();
    QVERIFY(edit().document()->blockCount() > 1);
}

void TypingAreaTest::editsAcrossBreaksKeepTheViewOfAPlainEdit_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("text");
    // Enter over a page of selected text: the paragraph's first blocks go, and the view follows
    // the cursor up to the new paragraph.
    QTest::newRow("enter over a page") << "enter" << drillText(960);
    // An input method composing a page down: its paragraph is joined into one block, and the
    // blocks after it are counted from a lower number.
    QTest::newRow("composing a page down") << "compose" << drillText(480) + u'\n' + drillText(360);
}

void TypingAreaTest::editsAcrossBreaksKeepTheViewOfAPlainEdit() {
    QFETCH(QString, how);
    QFETCH(QString, text);
    both([&text](QPlainTextEdit& edit) { edit.setPlainText(text); });
    compareBoth();
    // A page down by lines, which move alike in both (paging is the area's own).
    const Qt::KeyboardModifiers selecting = how == u"enter" ? Qt::ShiftModifier : Qt::NoModifier;
    for (int i = 0; i < 12; ++i) keyIntoBoth(Qt::Key_Down, selecting);
    if (how == u"enter") {
        keyIntoBoth(Qt::Key_Return);
    } else {
        both([](QPlainTextEdit& edit) {
            QInputMethodEvent preedit(QStringLiteral("\u3131"), {});
            QApplication::sendEvent(&edit, &preedit);
        });
    }
    compareBoth();
    QCoreApplication::processEvents();
    QCOMPARE(typedCursor(*area_), typedCursor(*plain_));
    QVERIFY(cursorLineInView(*area_));
}

QTEST_MAIN(TypingAreaTest)
#include "typing_area_test.moc"
