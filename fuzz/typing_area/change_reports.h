// SPDX-License-Identifier: MIT
// What a screen reader that keeps its own copy of a typing area's text by the change events it
// is sent would hold: each TextInserted, TextRemoved and TextUpdated event of the area applied in
// turn at its typed position, as an assistive technology applies them.
#pragma once

#include <QString>

class QObject;

namespace tapwise::fuzz {

class ChangeReports {
  public:
    // Listens as the platform's bridge would, and switches accessibility on as an assistive
    // technology does. Needs a QApplication; call it before installTypingAreaAccessibility(),
    // whose handler then passes on to it what would reach the bus.
    static void listen();

    // Follows `area` from now on, its text being `text`.
    static void follow(const QObject* area, const QString& text);

    // The copy the events made; empty `problem()` where every event fitted the copy.
    [[nodiscard]] static const QString& copy();
    [[nodiscard]] static const QString& problem();
};

}  // namespace tapwise::fuzz
