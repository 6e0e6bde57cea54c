// SPDX-License-Identifier: MIT
// Linked into the start-up benchmark's copies of the programs, never into the shipped one. When
// the first window has been painted and flushed, it prints the CLOCK_MONOTONIC time in
// nanoseconds on standard output; with TAPWISE_PROBE_QUIT=1 in the environment it then ends the
// program through the normal shutdown.
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <cstdio>
#include <ctime>

namespace {

class FirstFrameProbe final : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Any widget's first paint belongs to the first frame of its window (a main window
        // covered by its children is never painted itself).
        if (!reported_ && event->type() == QEvent::Paint && watched->isWidgetType()) {
            reported_ = true;
            // A zero timer fires once the repaint that this paint belongs to has been flushed.
            QTimer::singleShot(0, this, &FirstFrameProbe::report);
        }
        return false;
    }

  private:
    void report() {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("first-frame-ns %lld\n",
                    static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec);
        std::fflush(stdout);
        if (qEnvironmentVariableIntValue("TAPWISE_PROBE_QUIT") == 1) QCoreApplication::quit();
    }

    bool reported_ = false;
};

void installFirstFrameProbe() {
    QCoreApplication::instance()->installEventFilter(
        new FirstFrameProbe(QCoreApplication::instance()));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(installFirstFrameProbe)
