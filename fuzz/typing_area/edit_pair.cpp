// SPDX-License-Identifier: MIT
#include "edit_pair.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <utility>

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
    area_->move(0, 0);
    plain_->move(kPlainEditAt);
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
    QString excluded;
    if (plainEditWouldCrashOnDrop(action, at)) excluded = QStringLiteral("PlainEditCrashesOnDrop");
    // With no input method to commit it, a press ends a composition by dropping it; a plain
    // edit's Shift+press then extends to where it hit in the layout that still held the
    // composition, past the text.
    if (!composition_.isEmpty() && action.kind == Kind::Click &&
        action.modifiers.testFlag(Qt::ShiftModifier)) {
        excluded = QStringLiteral("PlainEditExtendsPastADroppedComposition");
    }
    if (action.kind == Kind::Undo || action.kind == Kind::Redo) {
        QCoreApplication::processEvents();
        giveAreaStateToPlain();
    } else if (pagesTheView(action)) {
        // Paging is the area's own rule: the plain edit is given where the area's cursor went,
        // and the x that the next move up or down keeps.
        QCoreApplication::processEvents();
        QTextCursor selection = plain_->textCursor();
        selection.setPosition(area_->typedAnchor());
        selection.setPosition(area_->typedCursorPosition(), QTextCursor::KeepAnchor);
        selection.setVerticalMovementX(
            static_cast<const QPlainTextEdit&>(*area_).textCursor().verticalMovementX());
        plain_->setTextCursor(selection);
    } else if (excluded.isEmpty()) {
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
    return excluded;
}

QString EditPair::typedCharacters() {
    // The typed text, as toPlainText(), writes a line separator as '\n' and a no-break space as
    // ' '; what a screen reader reads of the area keeps them, and is taken where the two agree
    // but for that, so that a plain edit holds the same characters.
    QString text = area_->typedText();
    const QString read = accessibleTextOf(*area_);
    for (qsizetype i = 0; read.size() == text.size() && i < text.size(); ++i) {
        const bool lineSeparator = text.at(i) == u'\n' && read.at(i) == QChar::LineSeparator;
        const bool noBreakSpace = text.at(i) == u' ' && read.at(i) == QChar::Nbsp;
        if (lineSeparator || noBreakSpace) text[i] = read.at(i);
    }
    return text;
}

ExactItems EditPair::itemsOfTheTypedTextAlone() {
    QPlainTextEdit alone;
    alone.setFrameShape(QFrame::NoFrame);
    alone.setFont(testing::typingFont());
    alone.resize(testing::kTypingAreaSize);
    alone.setPlainText(typedCharacters());
    QTextCursor selection = alone.textCursor();
    selection.setPosition(area_->typedAnchor());
    selection.setPosition(area_->typedCursorPosition(), QTextCursor::KeepAnchor);
    alone.setTextCursor(selection);
    return exactItemsOf(alone);
}

void EditPair::giveAreaStateToPlain() {
    plain_->setPlainText(typedCharacters());
    QTextCursor selection = plain_->textCursor();
    selection.setPosition(area_->typedAnchor());
    selection.setPosition(area_->typedCursorPosition(), QTextCursor::KeepAnchor);
    plain_->setTextCursor(selection);
    QCoreApplication::processEvents();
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
