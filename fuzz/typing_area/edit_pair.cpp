// SPDX-License-Identifier: MIT
#include "edit_pair.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QtMath>
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "action_tally.h"
#include "edit_input.h"
#include "exact_items.h"
#include "sample_text.h"
#include "text_point.h"
#include "typing_area.h"

namespace tapwise::fuzz {
namespace {

// Milliseconds waited past the double-click interval, so that both edits' triple-click timers,
// started a little after the harness's clock, have run out.
constexpr int kTimerSlack = 50;

// Where the plain edit is shown: below the area, clear of it at every size a resize gives.
constexpr QPoint kPlainEditAt(0, 300);
// Where the edit that holds the plain edit's text without a composition is shown, below both.
constexpr QPoint kAloneAt(0, 600);

bool presses(EditAction::Kind kind) {
    using Kind = EditAction::Kind;
    return kind == Kind::Click || kind == Kind::DoubleClick || kind == Kind::TripleClick ||
           kind == Kind::Drag;
}

QRect cursorRectAt(const QPlainTextEdit& plain, int position) {
    QTextCursor cursor(plain.document());
    cursor.setPosition(position);
    return plain.cursorRect(cursor);
}

}  // namespace

EditPair::EditPair()
    : area_(std::make_unique<TypingArea>(nullptr)),
      plain_(std::make_unique<QPlainTextEdit>()),
      alone_(std::make_unique<QPlainTextEdit>()) {
    plain_->setFrameShape(QFrame::NoFrame);
    plain_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    plain_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    plain_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (QPlainTextEdit* edit : {static_cast<QPlainTextEdit*>(area_.get()), plain_.get()}) {
        edit->setFont(testing::typingFont());
        edit->resize(testing::kTypingAreaSize);
        edit->show();
    }
    area_->move(0, 0);
    plain_->move(kPlainEditAt);
    // Shown too, so that it lays its lines out at its width, but never active nor focused.
    alone_->setFrameShape(QFrame::NoFrame);
    alone_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    alone_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    alone_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    alone_->setFont(testing::typingFont());
    alone_->setFocusPolicy(Qt::NoFocus);
    alone_->setAttribute(Qt::WA_ShowWithoutActivating);
    alone_->move(kAloneAt);
    alone_->show();
    QCoreApplication::processEvents();
}

EditPair::~EditPair() = default;

EditPair::Views EditPair::viewsNow() const {
    return {area_->verticalScrollBar()->value(), plain_->verticalScrollBar()->value(),
            plain_->toPlainText()};
}

std::optional<EditAction> EditPair::commitBefore(const EditAction& action) const {
    using Kind = EditAction::Kind;
    if (composition_.isEmpty()) return std::nullopt;
    switch (action.kind) {
        case Kind::Type:
        case Kind::Key:
        case Kind::Paste:
        case Kind::Drop:
        case Kind::Undo:
        case Kind::Redo:
        case Kind::SelectAll: {
            EditAction commit;
            commit.kind = Kind::CommitComposition;
            commit.text = composition_;
            return commit;
        }
        case Kind::Click: {
            if (!action.modifiers.testFlag(Qt::ShiftModifier)) return std::nullopt;
            ActionTally::ofProcess().countExcuse(QStringLiteral("CompositionEndsBeforeShiftClick"));
            EditAction cancel;
            cancel.kind = Kind::CancelComposition;
            return cancel;
        }
        default:
            return std::nullopt;
    }
}

QPoint EditPair::areaPointOf(TextPoint point, int position) {
    scrollToShow(*area_, [&] { return area_->typedCursorRect(position); });
    areaAtLastPoint_ = {area_->verticalScrollBar()->value(), position,
                        area_->typedCursorRect(position)};
    return pixelOf(point, areaAtLastPoint_.cursorLine, area_->viewport()->size());
}

QPoint EditPair::plainPointOf(TextPoint point, int position) {
    scrollToShow(*plain_, [&] { return cursorRectAt(*plain_, position); });
    return pixelOf(point, cursorRectAt(*plain_, position), plain_->viewport()->size());
}

void EditPair::waitOutTripleClick(const EditAction& action) {
    // A text edit tells a triple click by how far the press is from the double click, measured
    // from the top of the first block it showed then; where a view scrolled or the text changed
    // since, a press far from the double click on the screen can count as near. A user who
    // scrolls between the two is slower than the interval: the press waits it out.
    const int interval = QApplication::doubleClickInterval();
    if (presses(action.kind) && doubleClicked_.isValid() && !doubleClicked_.hasExpired(interval) &&
        viewsNow() != viewsAtDoubleClick_) {
        QTest::qWait(static_cast<int>(interval - doubleClicked_.elapsed()) + kTimerSlack);
    }
}

bool EditPair::plainEditWouldCrashOnDrop(const EditAction& action, int position) {
    if (action.kind != EditAction::Kind::Drop || action.text.isEmpty()) return false;
    const QTextCursor insertion = plain_->cursorForPosition(plainPointOf(action.at, position));
    const int inBlock = insertion.positionInBlock();
    const int blockLength = insertion.block().length() - 1;
    const auto firstParagraph = static_cast<int>(action.text.section(u'\n', 0, 0).size());
    return inBlock < blockLength && inBlock + firstParagraph > blockLength;
}

QString EditPair::apply(const EditAction& action) {
    using Kind = EditAction::Kind;
    // A user acts on what the screen shows: both edits have painted what they hold.
    area_->viewport()->repaint();
    plain_->viewport()->repaint();
    // Both edits hold the same text and cursor here, so each point stands for the same
    // position in both; taken from the plain edit.
    const QString text = plain_->toPlainText();
    const int cursor = plain_->textCursor().position();
    const int at = positionOf(action.at, text, cursor);
    const int to = positionOf(action.to, text, cursor);
    // The press point is shown first in both, so that scrolling to it counts as the user's move
    // before the press.
    if (presses(action.kind)) {
        static_cast<void>(areaPointOf(action.at, at));
        static_cast<void>(plainPointOf(action.at, at));
        waitOutTripleClick(action);
    }
    const auto which = [&](ActionPoint point) {
        return point == ActionPoint::At ? std::pair(action.at, at) : std::pair(action.to, to);
    };
    act(*area_, action, [&](ActionPoint point) {
        const auto [textPoint, position] = which(point);
        return areaPointOf(textPoint, position);
    });
    QString found;
    if (action.kind == Kind::Undo || action.kind == Kind::Redo) {
        // The area's own steps: the caller sets the plain edit to what the undo model says.
    } else if (pagesTheView(action)) {
        QCoreApplication::processEvents();
        found = pageLikeTheArea(action);
    } else if (plainEditWouldCrashOnDrop(action, at)) {
        ActionTally::ofProcess().countExcuse(QStringLiteral("PlainEditDropMadeByHand"));
        dropByHand(action, at);
    } else {
        act(*plain_, action, [&](ActionPoint point) {
            const auto [textPoint, position] = which(point);
            return plainPointOf(textPoint, position);
        });
    }
    QCoreApplication::processEvents();
    if (action.kind == Kind::DoubleClick) {
        doubleClicked_.start();
        viewsAtDoubleClick_ = viewsNow();
    }
    followComposition(action);
    return found;
}

void EditPair::dropByHand(const EditAction& action, int position) {
    // As a text edit drops text from another program: inserted as plain text where the point
    // hits, the cursor after it.
    QTextCursor insertion = plain_->cursorForPosition(plainPointOf(action.at, position));
    insertion.insertFragment(QTextDocumentFragment::fromPlainText(action.text));
    plain_->setTextCursor(insertion);
}

QString EditPair::pageLikeTheArea(const EditAction& action) {
    // The rule: the cursor goes as many lines as fit in the view less one, keeping the x that
    // moves up and down keep, or to the text's start or end where the text ends first. The
    // plain edit moves line by line until it reaches where the area's cursor went; that many
    // lines must be a page less a line.
    const bool up = action.key == Qt::Key_PageUp;
    const auto mode = action.modifiers.testFlag(Qt::ShiftModifier) ? QTextCursor::KeepAnchor
                                                                   : QTextCursor::MoveAnchor;
    const int wanted = area_->typedCursorPosition();
    const int wantedAnchor = area_->typedAnchor();
    const int page = plain_->viewport()->height();
    const int margin = qCeil(plain_->document()->documentMargin());
    QTextCursor moving = plain_->textCursor();
    const int startTop = plain_->cursorRect(moving).top();
    paging_ = {};
    int tallest = plain_->cursorRect(moving).height();
    int shortest = tallest;
    for (int lines = 1; lines <= page; ++lines) {
        const bool ended = !moving.movePosition(up ? QTextCursor::Up : QTextCursor::Down, mode);
        if (ended) moving.movePosition(up ? QTextCursor::Start : QTextCursor::End, mode);
        const QRect line = plain_->cursorRect(moving);
        tallest = std::max(tallest, line.height());
        shortest = std::min(shortest, line.height());
        const int distance = std::abs(line.top() - startTop);
        // A page less a line: the lines gone fit in the view with one more, and two more do not.
        const bool aPage =
            ended ? distance <= page - shortest
                  : distance <= page - shortest && distance + 2 * tallest + margin > page;
        if (moving.position() == wanted && moving.anchor() == wantedAnchor && aPage) {
            paging_ = {ended ? lines - 1 : lines, ended, tallest};
            setReference({plainState().text, moving.position(), moving.anchor()}, moving);
            return {};
        }
        if (ended || distance > page) break;
    }
    return QStringLiteral(
               "paging: the cursor went to %1 (anchor %2), which no run of a page less a line "
               "of line moves from %3 reaches with the x that moves up and down keep")
        .arg(wanted)
        .arg(wantedAnchor)
        .arg(plain_->textCursor().position());
}

EditState EditPair::plainState() const {
    // The characters as the document holds them: toPlainText() would turn line separators and
    // no-break spaces into '\n' and ' '.
    QStringList paragraphs;
    for (QTextBlock block = plain_->document()->begin(); block.isValid(); block = block.next()) {
        paragraphs.append(block.text());
    }
    const QTextCursor cursor = plain_->textCursor();
    return {paragraphs.join(u'\n'), cursor.position(), cursor.anchor()};
}

void EditPair::setReference(const EditState& state, const QTextCursor& moved) {
    if (plainState().text != state.text) plain_->setPlainText(state.text);
    QTextCursor selection = moved.isNull() ? plain_->textCursor() : moved;
    if (moved.isNull() || moved.position() != state.cursor || moved.anchor() != state.anchor) {
        selection.setPosition(state.anchor);
        selection.setPosition(state.cursor, QTextCursor::KeepAnchor);
    }
    plain_->setTextCursor(selection);
    QCoreApplication::processEvents();
}

ExactItems EditPair::plainItemsWithoutComposition() {
    // Lines as wide as the plain edit's.
    QPlainTextEdit& alone = *alone_;
    alone.resize(plain_->viewport()->size());
    const EditState state = plainState();
    alone.setPlainText(state.text);
    QTextCursor selection = alone.textCursor();
    selection.setPosition(state.anchor);
    selection.setPosition(state.cursor, QTextCursor::KeepAnchor);
    alone.setTextCursor(selection);
    ExactItems items = exactItemsOf(alone);
    replaceLinesWhileComposing(*plain_, items);
    return items;
}

void EditPair::followComposition(const EditAction& action) {
    using Kind = EditAction::Kind;
    switch (action.kind) {
        case Kind::Compose:
            composition_ = action.text;
            break;
        // A press elsewhere ends the composition (an edit asks the input method to commit it,
        // and drops it where none does, as here); setting the text drops it.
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
        case Kind::Undo:
        case Kind::Redo:
            composition_.clear();
            break;
        default:
            break;
    }
}

}  // namespace tapwise::fuzz
