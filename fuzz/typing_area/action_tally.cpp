// SPDX-License-Identifier: MIT
#include "action_tally.h"

namespace tapwise::fuzz {

// Keeps one tally for the process and turns it into a single line of text. Counts are stored under
// the name kindName gives, so kinds with the same name share one count. summary() adds up the
// action counts while listing them; QMap iterates in key order, so names come out sorted, not in
// order of use.
ActionTally& ActionTally::ofProcess() {
    // Never destroyed: the exit handler that prints it runs after the statics are gone.
    static auto* tally = new ActionTally;
    return *tally;
}

QString ActionTally::kindName(EditAction::Kind kind) {
    using Kind = EditAction::Kind;
    switch (kind) {
        case Kind::Type:
            return QStringLiteral("typing");
        case Kind::Key:
            return QStringLiteral("keys");
        case Kind::Click:
            return QStringLiteral("clicks");
        case Kind::DoubleClick:
            return QStringLiteral("double clicks");
        case Kind::TripleClick:
            return QStringLiteral("triple clicks");
        case Kind::Drag:
            return QStringLiteral("drags");
        case Kind::Wheel:
            return QStringLiteral("wheel turns");
        // One composed, one committed and one cancelled text together show as "input method 3".
        case Kind::Compose:
        case Kind::CommitComposition:
        case Kind::CancelComposition:
            return QStringLiteral("input method");
        case Kind::Paste:
            return QStringLiteral("pastes");
        case Kind::Drop:
            return QStringLiteral("drops");
        case Kind::Undo:
            return QStringLiteral("undos");
        case Kind::Redo:
            return QStringLiteral("redos");
        case Kind::SelectAll:
            return QStringLiteral("select all");
        case Kind::Resize:
            return QStringLiteral("resizes");
        case Kind::SetText:
            return QStringLiteral("texts set");
    }
    // Reached only by a value without a case. Leaving out `default` lets compilers warn when a new
    // kind is not named here.
    return QStringLiteral("other");
}

QString ActionTally::summary() const {
    long long all = 0;
    QString kinds;
    for (auto named = actions_.cbegin(); named != actions_.cend(); ++named) {
        all += named.value();
        kinds += QStringLiteral("%1%2 %3")
                     .arg(kinds.isEmpty() ? QString() : QStringLiteral(", "), named.key())
                     .arg(named.value());
    }
    QString excuses;
    for (auto named = excused_.cbegin(); named != excused_.cend(); ++named) {
        excuses += QStringLiteral(", excuse %1 used %2 times").arg(named.key()).arg(named.value());
    }
    // The two lists are filled in by one call, so a percent sign and digit inside the first would
    // not be taken for a placeholder.
    return QStringLiteral("typing area fuzzer: %1 actions, all compared (%2)%3")
        .arg(all)
        .arg(kinds, excuses);
}

}  // namespace tapwise::fuzz
