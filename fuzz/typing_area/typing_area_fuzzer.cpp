// SPDX-License-Identifier: MIT
// The libFuzzer entry point of the typing area's differential fuzzer: every input is a sequence
// of user actions done to a typing area and to a plain text edit alike. A difference between
// them, or a broken rule of the area, aborts, so libFuzzer keeps the input that showed it.
#include <QApplication>
#include <QFile>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "action_tally.h"
#include "change_reports.h"
#include "edit_replay.h"
#include "typing_area_accessibility.h"

namespace {

void printTally() {
    std::fprintf(stderr, "%s\n", qPrintable(tapwise::fuzz::ActionTally::ofProcess().summary()));
}

// libFuzzer ends a run of bounded time without the exit handlers, so the tally is also kept in
// the file TAPWISE_FUZZ_TALLY names, written anew after every input; scripts/fuzz reads it and
// prints it.
void writeTally() {
    static const QString path = qEnvironmentVariable("TAPWISE_FUZZ_TALLY");
    if (path.isEmpty()) return;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(tapwise::fuzz::ActionTally::ofProcess().summary().toUtf8() + '\n');
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    tapwise::fuzz::chooseReplayPlatform();
    // Kept to the end of the process: destroyed among the exit handlers, it would outlive
    // the input devices that Qt's own statics hold.
    static auto* application = new QApplication(*argc, *argv);
    Q_UNUSED(application);
    tapwise::fuzz::ChangeReports::listen();
    tapwise::installTypingAreaAccessibility();
    std::atexit(printTally);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (const auto difference = tapwise::fuzz::replayEdits({data, size})) {
        std::fprintf(stderr, "the typing area differs from a plain text edit after:\n%s\n",
                     qPrintable(*difference));
        printTally();
        writeTally();
        std::abort();
    }
    writeTally();
    return 0;
}
