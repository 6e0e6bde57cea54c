// SPDX-License-Identifier: MIT
// Both ways out of the program end its event loop with exit code 0: Exit, and closing the window.
#include <QApplication>
#include <QTest>
#include <QTimer>

#include "Unit1.h"
#include "support/controls.h"
#include "support/manual_tick.h"

using tapwise::TForm1;
using tapwise::testing::control;
using tapwise::testing::ManualTick;

class ShutdownTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup() { form_.reset(); }

    void exitEndsTheLoopWithZero();
    void closingTheWindowEndsTheLoopWithZero();
    void destroyingTheWindowClearsTheGlobalForm();

  private:
    // Runs the application's event loop with `action` as its first event and returns the loop's
    // exit code: 1 when the action did not end it.
    int runLoopWith(const std::function<void()>& action);

    ManualTick tick_;
    std::unique_ptr<TForm1> form_;
};

void ShutdownTest::init() {
    form_ = std::make_unique<TForm1>(tick_);
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
}

int ShutdownTest::runLoopWith(const std::function<void()>& action) {
    // The loop may end right away or once the events the action posted are handled; if it is
    // still running after that many turns, the action did not end it.
    constexpr int kTurns = 50;
    bool quitting = false;
    int turns = 0;
    const auto connection = connect(qApp, &QCoreApplication::aboutToQuit, [&] { quitting = true; });
    QTimer stillRunning;
    stillRunning.setInterval(0);
    connect(&stillRunning, &QTimer::timeout, [&] {
        if (!quitting && ++turns == kTurns) QCoreApplication::exit(1);
    });
    QTimer::singleShot(0, this, [&] {
        action();
        stillRunning.start();
    });
    const int code = QApplication::exec();
    stillRunning.stop();
    disconnect(connection);
    return code;
}

void ShutdownTest::exitEndsTheLoopWithZero() {
    QWidget* exit = control(*form_, "Button1");
    const int code = runLoopWith([&] {
        QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, {},
                          exit->mapTo(form_.get(), exit->rect().center()));
    });
    QCOMPARE(code, 0);
    // The key set lives until the window is destroyed on the way out.
    QVERIFY(form_->trainer().state().FKeyList != nullptr);
}

void ShutdownTest::closingTheWindowEndsTheLoopWithZero() {
    const int code = runLoopWith([&] { form_->close(); });
    QCOMPARE(code, 0);
    QVERIFY(!form_->isVisible());
    QVERIFY(form_->trainer().state().FKeyList != nullptr);
}

void ShutdownTest::destroyingTheWindowClearsTheGlobalForm() {
    QCOMPARE(tapwise::Form1, form_.get());
    form_.reset();
    QCOMPARE(tapwise::Form1, nullptr);
}

QTEST_MAIN(ShutdownTest)
#include "shutdown_test.moc"
