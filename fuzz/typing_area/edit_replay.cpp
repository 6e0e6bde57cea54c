// SPDX-License-Identifier: MIT
#include "edit_replay.h"

#include "edit_action.h"
#include "edit_pair.h"

namespace tapwise::fuzz {

std::optional<QString> replayEdits(std::span<const std::uint8_t> input) {
    const std::vector<EditAction> actions = decodeActions(input);
    EditPair pair;
    QString done;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        pair.apply(actions[i]);
        done += QStringLiteral("  %1. %2\n").arg(i + 1).arg(describe(actions[i]));
        const QString difference = pair.difference();
        if (!difference.isEmpty()) return difference + QStringLiteral(", after\n") + done;
    }
    return std::nullopt;
}

}  // namespace tapwise::fuzz
