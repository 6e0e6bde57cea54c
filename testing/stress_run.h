// SPDX-License-Identifier: MIT
// What one stress scenario sent to the window and what it found: the events, the time each one
// took, and every disagreement between the window and what was sent.
#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace tapwise::stress {

struct StressRun {
    QString scenario;  // a short name ("typing", "space bar held", ...)
    QString load;      // what was sent, in words
    std::vector<qint64> eventNanos;
    QStringList problems;

    // Sends one user action (a key press and release, a click) through `send` and records how
    // long it took, the events it caused (repaints included) handled.
    template <typename Send>
    void timed(Send&& send) {
        QElapsedTimer timer;
        timer.start();
        std::forward<Send>(send)();
        eventNanos.push_back(timer.nsecsElapsed());
    }

    [[nodiscard]] qsizetype events() const { return static_cast<qsizetype>(eventNanos.size()); }
    [[nodiscard]] double totalMilliseconds() const;
    // The time below which `fraction` of the events stayed (0.5 the median, 1 the longest).
    [[nodiscard]] double percentileMicroseconds(double fraction) const;
    [[nodiscard]] double longestMicroseconds() const { return percentileMicroseconds(1.0); }
};

}  // namespace tapwise::stress
