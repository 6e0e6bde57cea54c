// SPDX-License-Identifier: MIT
#include "edit_pair.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHash>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>

#include "lay_out_every_block.h"
#include "sample_text.h"
#include "typing_area.h"
#include "typing_area_invariants.h"

namespace tapwise::fuzz {
namespace {

// The rows at the top of the view are left out of clicks and of finding the first line shown,
// for TopRowHitsTheLineAbove and LinesOffByAFraction (see EditPair).
constexpr int kTopRowsLeftOut = 4;

// How many steps that change nothing the user sees the plain edit's history can hold in a
// row (see SilentUndoStep in EditPair): an Enter after an undone Enter leaves two.
constexpr int kSilentStepsInARow = 3;

// Milliseconds waited past the double-click interval, so that both edits' triple-click timers,
// started a little after the harness's clock, have run out (see TripleClickNearInTheTopBlock).
constexpr int kTimerSlack = 50;

// A point of the viewport the plain edit shows; the same pixel is used for both edits, so a
// difference in their viewports shows as a difference in what the action did.
QPoint pixelOf(ViewPoint point, const QPlainTextEdit& plain) {
    const QSize size = plain.viewport()->size();
    const int rows = qMax(0, size.height() - 1 - kTopRowsLeftOut);
    return {point.x * qMax(0, size.width() - 1) / 255, kTopRowsLeftOut + point.y * rows / 255};
}

// LineBoundaryRows (see EditPair) left out: a point on a row of pixels where one of the plain
// edit's lines ends and the next starts is moved down off that row.
QPoint offLineBoundaries(const QPlainTextEdit& plain, QPoint point) {
    const int above = plain.cursorForPosition(point - QPoint(0, 1)).position();
    const int below = plain.cursorForPosition(point + QPoint(0, 1)).position();
    if (above != below) point.ry() += 2;
    return point;
}

// Whether a line holding `cluster` (one character as the user sees it) among plain letters is
// taller than one of plain letters.
bool raisesItsLine(const QString& cluster) {
    static QHash<QString, bool> known;
    if (const auto found = known.constFind(cluster); found != known.cend()) return *found;
    const auto lineHeight = [](const QString& text) {
        QTextLayout layout(text, testing::typingFont());
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLeadingIncluded(true);
        line.setLineWidth(1000);
        layout.endLayout();
        return line.height();
    };
    const bool raises = lineHeight(QStringLiteral("x") + cluster + QStringLiteral("x")) >
                        lineHeight(QStringLiteral("xx"));
    known.insert(cluster, raises);
    return raises;
}

// Whether `text` holds a character that makes a plain edit's whole paragraph taller: one with
// a code point of the script shared by every text (symbols, U+FFFD, emoji) or of the letter
// before it (combining marks, which stacked on an accented letter reach higher) that is drawn
// taller than the letters around it.
bool raisesItsParagraph(const QString& text) {
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype start = 0, end = clusters.toNextBoundary(); end != -1;
         start = end, end = clusters.toNextBoundary()) {
        const QString cluster = text.mid(start, end - start);
        const QList<uint> codePoints = cluster.toUcs4();
        const bool sharedScript =
            std::any_of(codePoints.cbegin(), codePoints.cend(), [](uint codePoint) {
                const QChar::Script script = QChar::script(codePoint);
                return script == QChar::Script_Common || script == QChar::Script_Inherited;
            });
        if (sharedScript && raisesItsLine(cluster)) return true;
    }
    return false;
}

// TallCharacterRaisesItsParagraph (see EditPair) left out: where the area shows another line
// than the plain edit at `point`, the plain edit is given the point at the same x on its own
// row of that line.
QPoint onTheAreasLine(const TypingArea& area, const QPlainTextEdit& plain, QPoint point) {
    if (!raisesItsParagraph(plain.toPlainText())) return point;
    // At the left edge, each hit is where its line starts or, right to left, ends, never where
    // another line starts as well.
    const QPoint leftEdge(0, point.y());
    const int areaLine = area.typedPositionAt(leftEdge);
    QTextCursor cursor = plain.cursorForPosition(leftEdge);
    if (cursor.position() == areaLine) return point;
    cursor.setPosition(areaLine);
    const int y = plain.cursorRect(cursor).center().y();
    if (y < kTopRowsLeftOut || y >= plain.viewport()->height()) return point;
    return {point.x(), y};
}

// StaleLineCounts (see EditPair) left out: every block of the plain edit is laid out, as
// scrolling over the whole text would (layOutEveryBlock does so for the area).
void layOutWhole(QPlainTextEdit& plain) {
    QTextDocument& document = *plain.document();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        document.documentLayout()->blockBoundingRect(block);
    }
}

// StaleScrollRange (see EditPair): works out the range and page of the plain edit's scroll bar
// from its lines as they are now, as it does itself when its text's size changes.
void workOutScrollRange(QPlainTextEdit& plain) {
    QAbstractTextDocumentLayout& layout = *plain.document()->documentLayout();
    emit layout.documentSizeChanged(layout.documentSize());
}

// StaleLineCounts (see EditPair): whether `edit` brought its cursor into view while it counted
// blocks it had not laid out as one line each, and stopped at the bottom of that shorter text.
bool stoppedAtStaleBottom(QPlainTextEdit& edit) {
    if (edit.verticalScrollBar()->value() != edit.verticalScrollBar()->maximum()) return false;
    for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next()) {
        if (block.isVisible() && block.layout()->lineCount() == 0) return true;
    }
    return false;
}

// LinesOffByAFraction (see EditPair): whether the views are a line apart where either edit
// shows the cursor's line against the top or bottom edge of its view, where the other's lines,
// a few pixels off, may fall outside it.
bool cursorOnTheViewsEdge(const TypingArea& area, const QPlainTextEdit& plain) {
    if (std::abs(area.verticalScrollBar()->value() - plain.verticalScrollBar()->value()) != 1) {
        return false;
    }
    // How far from the edge counts as against it: the lines' offset, and the margin a text
    // edit keeps below its last line (seen: 3 pixels on Qt 6.8).
    constexpr int kNearTheEdge = 3;
    const auto onTheEdge = [](const QPlainTextEdit& edit, QRect cursor) {
        return cursor.top() <= kNearTheEdge ||
               cursor.bottom() >= edit.viewport()->height() - 1 - kNearTheEdge;
    };
    return onTheEdge(area, area.cursorRect()) || onTheEdge(plain, plain.cursorRect());
}

// LinesOffByAFraction (see EditPair): whether the two views stand alike and the area's cursor,
// in the plain edit, is on the line right above or below the plain edit's own.
bool pagedALineApart(const TypingArea& area, const QPlainTextEdit& plain) {
    if (area.verticalScrollBar()->value() != plain.verticalScrollBar()->value()) return false;
    QTextCursor areas = plain.textCursor();
    areas.setPosition(area.typedCursorPosition());
    const int apart = std::abs(plain.cursorRect(areas).top() - plain.cursorRect().top());
    const int line = plain.fontMetrics().lineSpacing();
    return apart > 0 && apart < line * 3 / 2;
}

// The number of the block that holds the first line `edit` shows.
int topBlockNumber(const QPlainTextEdit& edit) {
    return edit.document()->findBlockByLineNumber(edit.verticalScrollBar()->value()).blockNumber();
}

// The number, in its block, of the first line `edit` shows.
int topLineInBlock(const QPlainTextEdit& edit) {
    const int line = edit.verticalScrollBar()->value();
    return line - edit.document()->findBlockByLineNumber(line).firstLineNumber();
}

// TopBlockGoes (see EditPair): whether the plain edit, its blocks laid out, no longer has the
// line it showed at the top, by the numbers of its block and of the line in it.
bool topLineGoes(const QPlainTextEdit& plain, int topBlock, int topLine) {
    const QTextBlock block = plain.document()->findBlockByNumber(topBlock);
    return !block.isValid() || block.lineCount() <= topLine;
}

// Whether a press at `point` falls inside the plain edit's selection, where a press and a move
// start dragging the selection. A drag runs its own event loop until a real button comes up, so
// the fuzzer never starts one.
bool pressWouldDrag(const QPlainTextEdit& plain, QPoint point) {
    const QTextCursor selection = plain.textCursor();
    if (!selection.hasSelection()) return false;
    const int position = plain.cursorForPosition(point).position();
    return position >= selection.selectionStart() && position <= selection.selectionEnd();
}

void sendInputMethodEvent(QPlainTextEdit& edit, const QString& preedit, const QString& commit) {
    QList<QInputMethodEvent::Attribute> attributes;
    if (!preedit.isEmpty()) {
        attributes.append({QInputMethodEvent::Cursor, static_cast<int>(preedit.size()), 1});
    }
    QInputMethodEvent event(preedit, attributes);
    event.setCommitString(commit);
    QApplication::sendEvent(&edit, &event);
}

void drop(QPlainTextEdit& edit, QPoint at, const QString& text) {
    QMimeData data;
    data.setText(text);
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit.viewport(), &enter);
    QDragMoveEvent move(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit.viewport(), &move);
    // An empty text is not taken.
    if (qobject_cast<TypingArea*>(&edit) != nullptr || text.isEmpty()) {
        QDropEvent dropped(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit.viewport(), &dropped);
        return;
    }
    // DropScrollsBeforeItsLayout: the plain edit is given the drop as a paste where it was
    // dropped.
    QDragLeaveEvent leave;
    QApplication::sendEvent(edit.viewport(), &leave);
    edit.setTextCursor(edit.cursorForPosition(at));
    QApplication::clipboard()->setText(text);
    edit.paste();
}

void wheel(QPlainTextEdit& edit, QPoint at, int eighths) {
    QWheelEvent event(at, edit.viewport()->mapToGlobal(at), QPoint(), QPoint(0, eighths),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(edit.viewport(), &event);
}

// Does `action` to one edit, at pixels already worked out.
void act(QPlainTextEdit& edit, const EditAction& action, QPoint at, QPoint to) {
    using Kind = EditAction::Kind;
    QWidget* view = edit.viewport();
    switch (action.kind) {
        case Kind::Type:
            QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key_unknown, action.text, Qt::NoModifier);
            break;
        case Kind::TypeEach:
            for (const QChar character : action.text) {
                QTest::keyClick(&edit, character.toLatin1());
            }
            break;
        case Kind::Key:
            QTest::keyClick(&edit, action.key, action.modifiers);
            break;
        case Kind::Click:
            QTest::mouseClick(view, Qt::LeftButton, action.modifiers, at);
            break;
        case Kind::DoubleClick:
            QTest::mouseDClick(view, Qt::LeftButton, {}, at);
            break;
        case Kind::TripleClick:
            QTest::mouseDClick(view, Qt::LeftButton, {}, at);
            QTest::mouseClick(view, Qt::LeftButton, {}, at);
            break;
        case Kind::Drag:
            QTest::mousePress(view, Qt::LeftButton, {}, at);
            QTest::mouseMove(view, (at + to) / 2);
            QTest::mouseMove(view, to);
            QTest::mouseRelease(view, Qt::LeftButton, {}, to);
            break;
        case Kind::Wheel:
            wheel(edit, at, action.amount);
            break;
        case Kind::Compose:
            sendInputMethodEvent(edit, action.text, {});
            break;
        case Kind::CommitComposition:
            sendInputMethodEvent(edit, {}, action.text);
            break;
        case Kind::CancelComposition:
            sendInputMethodEvent(edit, {}, {});
            break;
        case Kind::Paste:
            QApplication::clipboard()->setText(action.text);
            QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
            break;
        case Kind::Drop:
            drop(edit, at, action.text);
            break;
        case Kind::Undo:
            QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
            break;
        case Kind::Redo:
            QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            break;
        case Kind::SelectAll:
            QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
            break;
        case Kind::Resize:
            edit.resize(action.amount, action.height);
            break;
        case Kind::SetText:
            edit.setPlainText(action.text);
            break;
    }
}

// Where the first line shown starts, in typed positions.
int topLineStart(TypingArea& area) { return area.typedPositionAt(QPoint(0, kTopRowsLeftOut)); }
int topLineStart(QPlainTextEdit& plain) {
    return plain.cursorForPosition(QPoint(0, kTopRowsLeftOut)).position();
}

// What a user or a screen reader can observe of an edit, in positions of its typed text.
struct EditView {
    QString text;
    int cursor = 0;
    int anchor = 0;
    int scrollValue = 0;
    int topPosition = 0;  // where the first line shown starts
    QString accessibleText;
    int accessibleCaret = 0;
    int accessibleSelections = 0;
    int accessibleSelectionStart = 0;
    int accessibleSelectionEnd = 0;
};

void readAccessible(QWidget& edit, EditView& view) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&edit);
    QAccessibleTextInterface* text = accessible != nullptr ? accessible->textInterface() : nullptr;
    if (text == nullptr) return;
    view.accessibleText = text->text(0, text->characterCount());
    view.accessibleCaret = text->cursorPosition();
    view.accessibleSelections = text->selectionCount();
    if (view.accessibleSelections > 0) {
        text->selection(0, &view.accessibleSelectionStart, &view.accessibleSelectionEnd);
    }
}

EditView viewOf(TypingArea& area) {
    EditView view;
    view.text = area.typedText();
    view.cursor = area.typedCursorPosition();
    view.anchor = area.typedAnchor();
    view.scrollValue = area.verticalScrollBar()->value();
    view.topPosition = topLineStart(area);
    readAccessible(area, view);
    return view;
}

EditView viewOf(QPlainTextEdit& plain) {
    EditView view;
    view.text = plain.toPlainText();
    view.cursor = plain.textCursor().position();
    view.anchor = plain.textCursor().anchor();
    view.scrollValue = plain.verticalScrollBar()->value();
    view.topPosition = topLineStart(plain);
    readAccessible(plain, view);
    return view;
}

QString quotedText(const QString& text) {
    QString out = QStringLiteral("\"");
    for (const QChar character : text) {
        out += character.isPrint() && character.unicode() < 0x7f
                   ? QString(character)
                   : QStringLiteral("\\u{%1}").arg(uint{character.unicode()}, 0, 16);
    }
    return out + u'"';
}

template <typename Value>
QString compared(const char* what, const Value& area, const Value& plain) {
    if (area == plain) return {};
    if constexpr (std::is_same_v<Value, QString>) {
        return QStringLiteral("%1: the typing area has %2, the plain edit %3")
            .arg(QLatin1StringView(what), quotedText(area), quotedText(plain));
    } else {
        return QStringLiteral("%1: the typing area has %2, the plain edit %3")
            .arg(QLatin1StringView(what))
            .arg(area)
            .arg(plain);
    }
}

}  // namespace

EditPair::EditPair()
    : area_(std::make_unique<TypingArea>(nullptr)), plain_(std::make_unique<QPlainTextEdit>()) {
    plain_->setFrameShape(QFrame::NoFrame);
    plain_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    plain_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    plain_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (QPlainTextEdit* edit : {static_cast<QPlainTextEdit*>(area_.get()), plain_.get()}) {
        edit->setFont(testing::typingFont());
        edit->resize(testing::kTypingAreaSize);
        edit->show();
    }
    QCoreApplication::processEvents();
}

EditPair::~EditPair() = default;

EditPair::Views EditPair::viewsNow() const {
    return {area_->verticalScrollBar()->value(), topLineStart(*area_),
            plain_->verticalScrollBar()->value(), topLineStart(*plain_)};
}

void EditPair::apply(const EditAction& action) {
    using Kind = EditAction::Kind;
    switch (action.kind) {
        case Kind::Type:
        case Kind::TypeEach:
        case Kind::Key:
        case Kind::Paste:
        case Kind::Drop:
        case Kind::Undo:
        case Kind::Redo:
        case Kind::SelectAll:
            if (!composition_.isEmpty()) {
                EditAction commit;
                commit.kind = Kind::CommitComposition;
                commit.text = composition_;
                applyAsIs(commit);
                QCoreApplication::processEvents();
                composition_.clear();
            }
            break;
        default:
            break;
    }
    // TripleClickNearInTheTopBlock
    const bool presses = action.kind == Kind::Click || action.kind == Kind::DoubleClick ||
                         action.kind == Kind::TripleClick || action.kind == Kind::Drag;
    const int interval = QApplication::doubleClickInterval();
    if (presses && doubleClicked_.isValid() && !doubleClicked_.hasExpired(interval) &&
        viewsNow() != viewsAtDoubleClick_) {
        QTest::qWait(static_cast<int>(interval - doubleClicked_.elapsed()) + kTimerSlack);
        QCoreApplication::processEvents();
    }
    const Before before{plain_->toPlainText(), area_->typedText(), topBlockNumber(*plain_),
                        topLineInBlock(*plain_),
                        area_->cursorRect().top() != plain_->cursorRect().top()};
    applyAsIs(action);
    if (action.kind == Kind::DoubleClick) {
        doubleClicked_.start();
        viewsAtDoubleClick_ = viewsNow();
    }
    keepScrollBarsAlike();
    // StaleLineCounts and TopBlockGoes
    const bool staleBottom = stoppedAtStaleBottom(*plain_);
    layOutEveryBlock(*area_);
    layOutWhole(*plain_);
    workOutScrollRange(*plain_);
    alignKnownDifferences(
        action, before,
        staleBottom || topLineGoes(*plain_, before.plainTopBlock, before.plainTopLine));
    switch (action.kind) {
        case Kind::Compose:
            composition_ = action.text;
            break;
        // A press elsewhere ends the composition (an edit asks the input method to commit it,
        // and drops it where none does, as offscreen); setting the text drops it.
        case Kind::Click:
        case Kind::DoubleClick:
        case Kind::TripleClick:
        case Kind::Drag:
            // A press on the composition itself is the input method's to handle, and the
            // composition goes on.
            if (plain_->textCursor().block().layout()->preeditAreaText().isEmpty()) {
                composition_.clear();
            }
            break;
        case Kind::CommitComposition:
        case Kind::CancelComposition:
        case Kind::SetText:
            composition_.clear();
            break;
        default:
            break;
    }
}

void EditPair::alignKnownDifferences(const EditAction& action, const Before& before,
                                     bool plainViewAstray) {
    using Kind = EditAction::Kind;
    // What the two edits still do through the event loop is done first.
    QCoreApplication::processEvents();
    const bool replayed = action.kind == Kind::Undo || action.kind == Kind::Redo;
    // SilentUndoStep: the plain edit is given Ctrl+Z (or Ctrl+Shift+Z) again, over as many such
    // steps as lie in a row.
    for (int again = 0;
         again < kSilentStepsInARow && replayed && plain_->toPlainText() == before.plainText &&
         area_->typedText() != before.areaText;
         ++again) {
        act(*plain_, action, {}, {});
        QCoreApplication::processEvents();
        plainViewAstray = plainViewAstray || stoppedAtStaleBottom(*plain_);
        layOutWhole(*plain_);  // StaleLineCounts
        workOutScrollRange(*plain_);
    }

    // SilentUndoStep, where the area's history holds such a step too
    if (replayed && plain_->toPlainText() == before.plainText &&
        area_->typedText() == before.areaText) {
        selectAsTheArea();
    }

    // TallCharacterRaisesItsParagraph: the plain edit's taller lines take a move by the view
    // elsewhere, and its view, which followed its own cursor, then follows the area's.
    const bool placedByTheView = action.kind == Kind::Click || action.kind == Kind::DoubleClick ||
                                 action.kind == Kind::TripleClick || action.kind == Kind::Drag ||
                                 (action.kind == Kind::Key &&
                                  (action.key == Qt::Key_Up || action.key == Qt::Key_Down ||
                                   action.key == Qt::Key_PageUp || action.key == Qt::Key_PageDown));
    const bool placedElsewhere =
        placedByTheView &&
        (raisesItsParagraph(before.plainText) || raisesItsParagraph(plain_->toPlainText())) &&
        plain_->toPlainText() == before.plainText && area_->typedText() == before.areaText &&
        area_->typedText() == plain_->toPlainText() && selectAsTheArea();

    // LinesOffByAFraction
    const bool paged = action.kind == Kind::Key &&
                       (action.key == Qt::Key_PageUp || action.key == Qt::Key_PageDown);
    if (paged && before.linesApart && area_->typedText() == plain_->toPlainText() &&
        pagedALineApart(*area_, *plain_)) {
        selectAsTheArea();
    }

    // TallCharacterRaisesItsParagraph, StaleLineCounts and TopBlockGoes: the plain edit's view
    // is set to the area's. What an edit still does through the event loop may scroll it again,
    // so the two views are brought in line until they stay so.
    const bool viewsAlign = placedElsewhere || plainViewAstray ||
                            cursorOnTheViewsEdge(*area_, *plain_) ||
                            raisesItsParagraph(plain_->toPlainText());
    for (int round = 0; round < 3 && viewsAlign && area_->typedText() == plain_->toPlainText() &&
                        area_->typedCursorPosition() == plain_->textCursor().position() &&
                        area_->typedAnchor() == plain_->textCursor().anchor();
         ++round) {
        QScrollBar& plainBar = *plain_->verticalScrollBar();
        const int value = area_->verticalScrollBar()->value();
        if (plainBar.value() == value && topLineStart(*area_) == topLineStart(*plain_)) break;
        if (topLineStart(*area_) != topLineStart(*plain_)) {
            // Scrolled by lines once more, the plain edit lays its lines out from the line at
            // the top again.
            plainBar.setValue(value == plainBar.maximum() ? value - 1 : value + 1);
        }
        plainBar.setValue(value);
        QCoreApplication::processEvents();
    }
}

void EditPair::keepScrollBarsAlike() {
    // TallCharacterRaisesItsParagraph: the plain edit's taller lines can show its scroll bar
    // where the area has none, and its text then wraps to a narrower width. Once shown, the bars
    // stay: let each show as needed again, the plain edit could keep its bar where its text,
    // wrapped beside it, needs it, and the area have none.
    if (barsAlwaysShown_ || !raisesItsParagraph(plain_->toPlainText())) return;
    barsAlwaysShown_ = true;
    for (QPlainTextEdit* edit : {static_cast<QPlainTextEdit*>(area_.get()), plain_.get()}) {
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    QCoreApplication::processEvents();
}

bool EditPair::selectAsTheArea() {
    QTextCursor selection = plain_->textCursor();
    if (selection.anchor() == area_->typedAnchor() &&
        selection.position() == area_->typedCursorPosition()) {
        return false;
    }
    selection.setPosition(area_->typedAnchor());
    selection.setPosition(area_->typedCursorPosition(), QTextCursor::KeepAnchor);
    plain_->setTextCursor(selection);
    QCoreApplication::processEvents();
    return true;
}

void EditPair::applyAsIs(const EditAction& action) {
    // A user acts on what the screen shows: both edits have painted what they hold.
    area_->viewport()->repaint();
    plain_->viewport()->repaint();
    EditAction done = action;
    const QPoint at = offLineBoundaries(*plain_, pixelOf(action.at, *plain_));
    const QPoint to = offLineBoundaries(*plain_, pixelOf(action.to, *plain_));
    const QPoint plainAt = onTheAreasLine(*area_, *plain_, at);
    const QPoint plainTo = onTheAreasLine(*area_, *plain_, to);
    if (action.kind == EditAction::Kind::Drag && pressWouldDrag(*plain_, plainAt)) {
        done.kind = EditAction::Kind::Click;
    }
    act(*area_, done, at, to);
    act(*plain_, done, plainAt, plainTo);
    QCoreApplication::processEvents();
}

QString EditPair::difference() const {
    const EditView area = viewOf(*area_);
    const EditView plain = viewOf(*plain_);
    for (QString found :
         {compared("text", area.text, plain.text), compared("cursor", area.cursor, plain.cursor),
          compared("anchor", area.anchor, plain.anchor),
          compared("scroll value", area.scrollValue, plain.scrollValue),
          compared("first line shown", area.topPosition, plain.topPosition),
          compared("accessible text", area.accessibleText, plain.accessibleText),
          compared("accessible caret", area.accessibleCaret, plain.accessibleCaret),
          compared("accessible selections", area.accessibleSelections, plain.accessibleSelections),
          compared("accessible selection start", area.accessibleSelectionStart,
                   plain.accessibleSelectionStart),
          compared("accessible selection end", area.accessibleSelectionEnd,
                   plain.accessibleSelectionEnd),
          brokenInvariant(*area_)}) {
        if (!found.isEmpty()) return found;
    }
    return {};
}

}  // namespace tapwise::fuzz
