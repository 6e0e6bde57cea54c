// SPDX-License-Identifier: MIT
// The cost of one typed character and of one word end in the real window, through real key
// events, including the typing area's own work and the repaint that follows. The typing area
// holds 0, 20 000 or 200 000 characters beforehand: one long paragraph, or lines of 60.
// Prints one JSON list of cases with the 50th and 99th percentiles and the maximum in µs.
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "Unit1.h"
#include "typing_area.h"

namespace {

struct Options {
    int samples = 400;
    int warmup = 40;
};

QString preloadedText(int length, bool lineBreaks) {
    QString text;
    text.reserve(length);
    const QString word = QStringLiteral("fjdk ");
    while (text.size() < length) {
        const bool endOfLine = lineBreaks && text.size() % 61 == 60;
        text += endOfLine ? QStringLiteral("\n") : word.at(text.size() % word.size());
    }
    return text;
}

double percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
    return values.at(index);
}

// Types `key` into the area `count` times, each followed by the repaint it causes, and returns
// the time of each in µs.
std::vector<double> typeAndTime(QWidget& area, Qt::Key key, int count) {
    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(count));
    QElapsedTimer timer;
    for (int i = 0; i < count; ++i) {
        timer.start();
        QTest::keyClick(&area, key);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        micros.push_back(static_cast<double>(timer.nsecsElapsed()) / 1000.0);
    }
    return micros;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    Options options;
    if (argc > 1 && std::string(argv[1]) == "--smoke") options = {5, 1};

    std::printf("[\n");
    bool first = true;
    for (const bool lineBreaks : {false, true}) {
        for (const int preloaded : {0, 20'000, 200'000}) {
            tapwise::TForm1 window;
            window.show();
            if (!QTest::qWaitForWindowExposed(&window)) return 1;
            auto* area = window.findChild<tapwise::TypingArea*>(QStringLiteral("edtText"));
            area->setPlainText(preloadedText(preloaded, lineBreaks));
            area->setTypedSelection(area->typedLength(), area->typedLength());
            area->setFocus();
            QCoreApplication::processEvents();

            for (const auto& [event, key] :
                 {std::pair{"letter", Qt::Key_F}, std::pair{"word end", Qt::Key_Space}}) {
                typeAndTime(*area, key, options.warmup);
                const auto micros = typeAndTime(*area, key, options.samples);
                std::printf(
                    "%s  {\"event\": \"%s\", \"layout\": \"%s\", \"preloaded\": %d, "
                    "\"p50_us\": %.1f, \"p99_us\": %.1f, \"max_us\": %.1f}",
                    first ? "" : ",\n", event, lineBreaks ? "lines of 60" : "one paragraph",
                    preloaded, percentile(micros, 0.5), percentile(micros, 0.99),
                    *std::max_element(micros.begin(), micros.end()));
                first = false;
            }
        }
    }
    std::printf("\n]\n");
    return 0;
}
