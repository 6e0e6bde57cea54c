// SPDX-License-Identifier: MIT
// The program as Project1.cpp builds it, but with its window on a clock whose first reading fails,
// so that the first key typed shows the error box, as any error escaping a handler would. No real
// input can make the real program fail, so the desktop test of closing the window while the box
// is open drives this one. Prints "FormDestroy ran" each time FormDestroy has run.
#include <QApplication>
#include <cstdio>

#include "Unit1.h"
#include "errors.h"
#include "tick_source.h"

namespace {

class FailingOnceClock final : public tapwise::TickSource {
  public:
    [[nodiscard]] std::int64_t milliseconds() const override {
        if (!failed_) {
            failed_ = true;
            throw tapwise::TrainerError("Integer overflow");
        }
        return clock_.milliseconds();
    }

  private:
    mutable bool failed_ = false;
    tapwise::BootClock clock_;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const FailingOnceClock clock;
    tapwise::TForm1 window(clock);
    QObject::connect(&window, &tapwise::TForm1::formDestroyed, [] {
        std::puts("FormDestroy ran");
        std::fflush(stdout);
    });
    window.show();
    QApplication::exec();
    return 0;
}
