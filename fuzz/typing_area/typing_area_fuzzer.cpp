// SPDX-License-Identifier: MIT
// The libFuzzer entry point of the typing area's differential fuzzer: every input is a sequence
// of user actions done to a typing area and to a plain text edit alike. A difference between
// them aborts, so libFuzzer keeps the input that showed it.
#include <QApplication>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "edit_replay.h"
#include "typing_area_accessibility.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Runs without a display, as the tests do.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Kept to the end of the process: destroyed among the exit handlers, it would outlive
    // the input devices that Qt's own statics hold.
    static auto* application = new QApplication(*argc, *argv);
    Q_UNUSED(application);
    tapwise::installTypingAreaAccessibility();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (const auto difference = tapwise::fuzz::replayEdits({data, size})) {
        std::fprintf(stderr, "the typing area differs from a plain text edit after:\n%s\n",
                     qPrintable(*difference));
        std::abort();
    }
    return 0;
}
