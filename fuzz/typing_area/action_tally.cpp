// SPDX-License-Identifier: MIT
#include "action_tally.h"

namespace tapwise::fuzz {

ActionTally& ActionTally::ofProcess() {
    // Never destroyed: the exit handler that prints it runs after the statics are gone.
    static auto* tally = new ActionTally;
    return *tally;
}

bool ActionTally::tooManyExcluded() const {
    long long excluded = 0;
    for (const long long count : excluded_) excluded += count;
    return excluded * 1000 > actions_;
}

QString ActionTally::summary() const {
    long long excluded = 0;
    QString names;
    for (auto named = excluded_.cbegin(); named != excluded_.cend(); ++named) {
        excluded += named.value();
        names += QStringLiteral(", %1 %2").arg(named.key()).arg(named.value());
    }
    QString excuses;
    for (auto named = excused_.cbegin(); named != excused_.cend(); ++named) {
        excuses += QStringLiteral(", excuse %1 used %2 times").arg(named.key()).arg(named.value());
    }
    return QStringLiteral("typing area fuzzer: %1 actions, %2 excluded%3%4")
        .arg(actions_)
        .arg(excluded)
        .arg(names, excuses);
}

}  // namespace tapwise::fuzz
