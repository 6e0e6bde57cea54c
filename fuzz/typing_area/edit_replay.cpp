// SPDX-License-Identifier: MIT
#include "edit_replay.h"

#include <QScrollBar>
#include <vector>

#include "action_tally.h"
#include "change_reports.h"
#include "edit_action.h"
#include "edit_pair.h"
#include "exact_items.h"
#include "typing_area.h"
#include "typing_area_invariants.h"
#include "undo_model.h"
#include "view_rules.h"

namespace tapwise::fuzz {
namespace {

using Kind = EditAction::Kind;

EditState stateOf(const TypingArea& area) {
    return {area.typedText(), area.typedCursorPosition(), area.typedAnchor()};
}

// Whether the cursor's line must be in view after `action`: after an edit or a move by the
// keyboard (an action of the keyboard that changed nothing is neither; Select All moves the
// cursor to the end), after a drag that moved text, after setting the text, and after a resize
// that found it in view.
bool keepsTheCursorInView(const EditAction& action, const EditState& before, const EditState& after,
                          bool inViewBefore) {
    switch (action.kind) {
        case Kind::Click:
        case Kind::DoubleClick:
        case Kind::TripleClick:
        case Kind::Wheel:
            return false;
        case Kind::Drag:
            return after.text != before.text;
        case Kind::SetText:
            return true;
        case Kind::Resize:
            return inViewBefore;
        default:
            return after != before;
    }
}

bool presses(const EditAction& action) {
    return action.kind == Kind::Click || action.kind == Kind::DoubleClick ||
           action.kind == Kind::TripleClick || action.kind == Kind::Drag;
}

// Does one action to the pair and checks everything after it; empty where all held.
QString checkedAction(EditPair& pair, UndoModel& undo, const EditAction& action) {
    TypingArea& area = pair.area();
    const EditState before = stateOf(area);
    const EditState plainBefore = pair.plainState();
    const PageStart pageStart = pageStartOf(area);
    const bool inViewBefore = cursorLineOutOfView(area).isEmpty();
    QString found = pair.apply(action);
    ActionTally::ofProcess().countAction(action.kind);
    // Undo and redo go to the area alone: the plain edit is given what the model says they
    // must leave, and the comparison below checks the area against it exactly.
    if (action.kind == Kind::Undo) {
        pair.setReference(undo.undo(plainBefore));
    } else if (action.kind == Kind::Redo) {
        pair.setReference(undo.redo(plainBefore));
    } else {
        undo.record(action, plainBefore, pair.plainState());
    }
    const EditState after = stateOf(area);

    // While a composition is shown, Qt's own text interface finds the units at the caret in the
    // layout, which holds the composition, at offsets of the text, which does not: the area's
    // units are those of the plain edit's text alone, its lines those drawn.
    const ExactItems plainItems =
        pair.composing() ? pair.plainItemsWithoutComposition() : exactItemsOf(pair.plain());
    if (found.isEmpty()) {
        found = differenceBetween(exactItemsOf(area), plainItems);
        if (!found.isEmpty() && (action.kind == Kind::Undo || action.kind == Kind::Redo)) {
            found = QStringLiteral("%1 left what the undo model does not: ")
                        .arg(action.kind == Kind::Undo ? QStringLiteral("undo")
                                                       : QStringLiteral("redo")) +
                    found;
        }
    }
    if (found.isEmpty()) found = ChangeReports::problem();
    if (found.isEmpty() && ChangeReports::copy() != plainItems.accessibleText) {
        const QString& told = ChangeReports::copy();
        const QString& read = plainItems.accessibleText;
        qsizetype at = 0;
        while (at < told.size() && at < read.size() && told.at(at) == read.at(at)) ++at;
        found = QStringLiteral(
                    "change events: a screen reader that followed them holds %1 from %2, where "
                    "the text holds %3")
                    .arg(quotedText(told.mid(at, 20)))
                    .arg(at)
                    .arg(quotedText(read.mid(at, 20)));
    }
    if (found.isEmpty()) found = brokenInvariant(area);
    if (found.isEmpty() && keepsTheCursorInView(action, before, after, inViewBefore)) {
        found = cursorLineOutOfView(area);
    }
    if (found.isEmpty() && pagesTheView(action)) {
        found = pagedAmiss(area, pageStart, inViewBefore, pair.lastPaging());
    }
    if (found.isEmpty() && presses(action)) {
        const EditPair::LastPoint& last = pair.areaAtLastPoint();
        found = pressScrolledAmiss(area, last.scroll, last.position, last.cursorLine,
                                   after.text != before.text);
    }
    return found;
}

// With TAPWISE_FUZZ_TRACE set, each action is printed with the state and view of both edits
// after it, to see how an input went.
void traceViews(EditPair& pair, const QString& action) {
    const QPlainTextEdit& plain = pair.plain();
    qInfo(
        "%s\n      area: cursor %d anchor %d scroll %d/%d line y %d; plain: cursor %d anchor %d "
        "scroll %d/%d line y %d",
        qPrintable(action), pair.area().typedCursorPosition(), pair.area().typedAnchor(),
        pair.area().verticalScrollBar()->value(), pair.area().verticalScrollBar()->maximum(),
        pair.area().typedCursorRect(pair.area().typedCursorPosition()).top(),
        plain.textCursor().position(), plain.textCursor().anchor(),
        plain.verticalScrollBar()->value(), plain.verticalScrollBar()->maximum(),
        plain.cursorRect().top());
}

}  // namespace

std::optional<QString> replayEdits(std::span<const std::uint8_t> input) {
    EditPair pair;
    ChangeReports::follow(&pair.area(), {});
    UndoModel undo;
    QString done;
    int number = 0;
    static const bool tracing = qEnvironmentVariableIsSet("TAPWISE_FUZZ_TRACE");
    for (const EditAction& action : decodeActions(input)) {
        std::vector<EditAction> steps;
        if (const auto commit = pair.commitBefore(action)) steps.push_back(*commit);
        steps.push_back(action);
        for (const EditAction& step : steps) {
            done += QStringLiteral("  %1. %2\n").arg(++number).arg(describe(step));
            const QString found = checkedAction(pair, undo, step);
            if (tracing) traceViews(pair, done.section(u'\n', -2, -2));
            if (!found.isEmpty()) return found + QStringLiteral(", after\n") + done;
        }
    }
    return std::nullopt;
}

void chooseReplayPlatform() { qputenv("QT_QPA_PLATFORM", "minimal:enable_fonts"); }

}  // namespace tapwise::fuzz
