// SPDX-License-Identifier: MIT
#include "edit_replay.h"

#include <QScrollBar>
#include <vector>

#include "action_tally.h"
#include "edit_action.h"
#include "edit_pair.h"
#include "exact_items.h"
#include "typing_area.h"
#include "typing_area_invariants.h"
#include "undo_timeline.h"
#include "view_rules.h"

namespace tapwise::fuzz {
namespace {

using Kind = EditAction::Kind;

EditState stateOf(const TypingArea& area) {
    return {area.typedText(), area.typedCursorPosition(), area.typedAnchor()};
}

// Whether the cursor's line must be in view after `action`: after an edit or a move by the
// keyboard (an action of the keyboard that changed nothing is neither), after setting the text,
// and after a resize that found it in view.
bool keepsTheCursorInView(const EditAction& action, const EditState& before, const EditState& after,
                          bool inViewBefore) {
    switch (action.kind) {
        case Kind::Click:
        case Kind::DoubleClick:
        case Kind::TripleClick:
        case Kind::Drag:
        case Kind::Wheel:
        case Kind::SelectAll:
            return false;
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
QString checkedAction(EditPair& pair, UndoTimeline& timeline, const EditAction& action) {
    TypingArea& area = pair.area();
    const EditState before = stateOf(area);
    const PageStart pageStart = pageStartOf(area);
    const bool inViewBefore = cursorLineOutOfView(area).isEmpty();
    const QString excluded = pair.apply(action);
    ActionTally::ofProcess().countAction();
    const EditState after = stateOf(area);

    QString found;
    switch (action.kind) {
        case Kind::Undo:
            found = timeline.checkUndo(before, after);
            break;
        case Kind::Redo:
            found = timeline.checkRedo(before, after);
            break;
        case Kind::SetText:
            timeline.restart(after);
            break;
        default:
            timeline.recordAction(before, after);
            break;
    }
    if (!excluded.isEmpty()) {
        // The action's own result is not compared; from its end on, the two go on alike.
        ActionTally::ofProcess().countExclusion(excluded);
        pair.giveAreaStateToPlain();
    }
    if (found.isEmpty() && excluded.isEmpty()) {
        const ExactItems areaItems = exactItemsOf(area);
        ExactItems plainItems = exactItemsOf(pair.plain());
        if (pair.composing()) {
            // While a composition is shown, Qt's own text interface finds the units at the caret
            // in the layout, which holds the composition, at offsets of the text, which does
            // not. The area gives the typed text's own units: they are compared with those of a
            // plain edit holding the typed text alone, but for the line, which the composition's
            // width can wrap elsewhere.
            constexpr qsizetype kLine = 3;
            QStringList alone = pair.itemsOfTheTypedTextAlone().accessibleUnits;
            if (alone.size() > kLine && areaItems.accessibleUnits.size() > kLine) {
                alone[kLine] = areaItems.accessibleUnits.at(kLine);
            }
            plainItems.accessibleUnits = alone;
        }
        found = differenceBetween(areaItems, plainItems);
    }
    if (found.isEmpty()) found = brokenInvariant(area);
    if (found.isEmpty() && keepsTheCursorInView(action, before, after, inViewBefore)) {
        found = cursorLineOutOfView(area);
    }
    if (found.isEmpty() && pagesTheView(action) && after.text == before.text) {
        found = pagedAmiss(area, pageStart);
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
    UndoTimeline timeline;
    timeline.restart(stateOf(pair.area()));
    QString done;
    int number = 0;
    static const bool tracing = qEnvironmentVariableIsSet("TAPWISE_FUZZ_TRACE");
    for (const EditAction& action : decodeActions(input)) {
        std::vector<EditAction> steps;
        if (const auto commit = pair.commitBefore(action)) steps.push_back(*commit);
        steps.push_back(action);
        for (const EditAction& step : steps) {
            done += QStringLiteral("  %1. %2\n").arg(++number).arg(describe(step));
            const QString found = checkedAction(pair, timeline, step);
            if (tracing) traceViews(pair, done.section(u'\n', -2, -2));
            if (!found.isEmpty()) return found + QStringLiteral(", after\n") + done;
        }
    }
    return std::nullopt;
}

void chooseReplayPlatform() { qputenv("QT_QPA_PLATFORM", "minimal:enable_fonts"); }

}  // namespace tapwise::fuzz
