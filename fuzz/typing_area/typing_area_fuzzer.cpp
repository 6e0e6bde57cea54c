// SPDX-License-Identifier: MIT
// The libFuzzer entry point of the typing area's differential fuzzer: every input is a sequence
// of user actions done to a typing area and to a plain text edit alike. A difference between
// them, or a broken rule of the area, aborts, so libFuzzer keeps the input that showed it.
#include <QApplication>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "action_tally.h"
#include "edit_replay.h"
#include "typing_area_accessibility.h"

namespace {

// scripts/fuzz reads this line from the log, and fails the run where too many were excluded.
void printTally() {
    std::fprintf(stderr, "%s\n", qPrintable(tapwise::fuzz::ActionTally::ofProcess().summary()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    tapwise::fuzz::chooseReplayPlatform();
    // Kept to the end of the process: destroyed among the exit handlers, it would outlive
    // the input devices that Qt's own statics hold.
    static auto* application = new QApplication(*argc, *argv);
    Q_UNUSED(application);
    tapwise::installTypingAreaAccessibility();
    std::atexit(printTally);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (const auto difference = tapwise::fuzz::replayEdits({data, size})) {
        std::fprintf(stderr, "the typing area differs from a plain text edit after:\n%s\n",
                     qPrintable(*difference));
        printTally();
        std::abort();
    }
    return 0;
}
