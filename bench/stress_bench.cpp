// SPDX-License-Identifier: MIT
// The window under a long session's load, at full size: 100 000 typed keys, a minute of the
// space bar's auto-repeat, 10 000 label clicks and a pasted megabyte, each on a fresh window
// through real key and mouse events (repaints included). Every run is checked as the window
// tests check their shorter ones. Prints one JSON list with, per scenario, the events sent, the
// total time, and the median, 99th percentile and longest event in µs; exits with 1 when a run
// found the window disagreeing with what was sent.
#include <QApplication>
#include <QTest>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "Unit1.h"
#include "manual_tick.h"
#include "window_stress.h"

namespace {

using tapwise::stress::StressRun;
using tapwise::stress::WindowStress;

struct Counts {
    int keys = 100'000;
    int spacePresses = 1'800;  // a minute at 30 a second
    int clicks = 10'000;
    qsizetype pasted = qsizetype{1} << 20;
};

// Runs `scenario` on a fresh window; false when the window could not be shown.
bool runOnFreshWindow(const std::function<StressRun(WindowStress&)>& scenario,
                      std::vector<StressRun>& runs) {
    tapwise::testing::ManualTick tick;
    tapwise::TForm1 window(tick);
    window.show();
    if (!QTest::qWaitForWindowActive(&window)) return false;
    WindowStress stress(window, tick);
    runs.push_back(scenario(stress));
    return true;
}

QByteArray jsonString(const QString& text) {
    QByteArray escaped = text.toUtf8();
    escaped.replace('\\', "\\\\").replace('"', "\\\"");
    return '"' + escaped + '"';
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    Counts counts;
    if (argc > 1 && std::string(argv[1]) == "--smoke") counts = {200, 60, 100, 4'096};

    std::vector<StressRun> runs;
    const std::vector<std::function<StressRun(WindowStress&)>> scenarios = {
        [&](WindowStress& stress) { return stress.typeDrillWords(counts.keys); },
        [&](WindowStress& stress) { return stress.holdSpaceBar(counts.spacePresses, 30); },
        [&](WindowStress& stress) { return stress.clickLabels(counts.clicks); },
        [&](WindowStress& stress) { return stress.paste(counts.pasted, true); },
        [&](WindowStress& stress) { return stress.paste(counts.pasted, false); },
    };
    for (const auto& scenario : scenarios) {
        if (!runOnFreshWindow(scenario, runs)) {
            std::fprintf(stderr, "the window did not become active\n");
            return 1;
        }
    }

    bool clean = true;
    std::printf("[\n");
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const StressRun& run = runs[i];
        std::printf(
            "  {\"scenario\": %s, \"load\": %s, \"events\": %lld, \"total_ms\": %.1f, "
            "\"p50_us\": %.1f, \"p99_us\": %.1f, \"max_us\": %.1f, \"problems\": %lld}%s\n",
            jsonString(run.scenario).constData(), jsonString(run.load).constData(),
            static_cast<long long>(run.events()), run.totalMilliseconds(),
            run.percentileMicroseconds(0.5), run.percentileMicroseconds(0.99),
            run.longestMicroseconds(), static_cast<long long>(run.problems.size()),
            i + 1 < runs.size() ? "," : "");
        for (const QString& problem : run.problems) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(run.scenario), qPrintable(problem));
            clean = false;
        }
    }
    std::printf("]\n");
    return clean ? 0 : 1;
}
