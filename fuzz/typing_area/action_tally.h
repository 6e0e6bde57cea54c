// SPDX-License-Identifier: MIT
// How many actions of each kind the typing area's fuzzer ran, and how often it used each named
// excuse. Every action's result is compared: none is left out. An excuse changes the input of
// both edits alike (an input method that ends its composition before a Shift+click, say), or
// has the harness do through the plain edit's public API what the plain edit would do but
// cannot (a drop it would crash on); each is counted and printed.
#pragma once

#include <QMap>
#include <QString>

#include "edit_action.h"

namespace tapwise::fuzz {

class ActionTally {
  public:
    // The tally of the whole process, over every input replayed.
    static ActionTally& ofProcess();

    void countAction(EditAction::Kind kind) { ++actions_[kindName(kind)]; }
    void countExcuse(const QString& name) { ++excused_[name]; }

    // One line: the actions run, in all and by kind, then the excuses used, by name.
    [[nodiscard]] QString summary() const;

  private:
    [[nodiscard]] static QString kindName(EditAction::Kind kind);

    QMap<QString, long long> actions_;
    QMap<QString, long long> excused_;
};

}  // namespace tapwise::fuzz
