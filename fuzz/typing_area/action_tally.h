// SPDX-License-Identifier: MIT
// How many actions the typing area's fuzzer ran, and how many of them it left out of the
// comparison by name. A named exclusion covers the one action that shows its difference: that
// action's result is not compared, and the plain edit is given the area's state after it. A
// named excuse changes the input of both edits alike, and is counted too.
#pragma once

#include <QMap>
#include <QString>

namespace tapwise::fuzz {

class ActionTally {
  public:
    // The tally of the whole process, over every input replayed.
    static ActionTally& ofProcess();

    void countAction() { ++actions_; }
    void countExclusion(const QString& name) { ++excluded_[name]; }
    void countExcuse(const QString& name) { ++excused_[name]; }

    // Whether more than one action in a thousand was left out.
    [[nodiscard]] bool tooManyExcluded() const;
    // One line: the actions run, then how many were left out, in all and by name, then the
    // excuses used, by name.
    [[nodiscard]] QString summary() const;

  private:
    long long actions_ = 0;
    QMap<QString, long long> excluded_;
    QMap<QString, long long> excused_;
};

}  // namespace tapwise::fuzz
