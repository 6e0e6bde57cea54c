// SPDX-License-Identifier: MIT
// Both ways out of the program end its event loop with exit code 0: Exit, and closing the window,
// also in the middle of an exercise, twice in a row, or while the error box is open. FormDestroy
// runs once, when the window is destroyed after the loop has ended.
#include <QApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include "Unit1.h"
#include "controls.h"
#include "manual_tick.h"
#include "typing_area.h"

using tapwise::TForm1;
using tapwise::TypingArea;
using tapwise::testing::control;
using tapwise::testing::ManualTick;

class ShutdownTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup() { form_.reset(); }

    void destroyingTheWindowClearsTheGlobalForm();
    void everyRoadOutRunsFormDestroyOnce_data();
    void everyRoadOutRunsFormDestroyOnce();
    void closingWhileTheErrorBoxIsOpenEndsTheLoopWithZero_data();
    void closingWhileTheErrorBoxIsOpenEndsTheLoopWithZero();

  private:
    // Runs the application's event loop with `action` as its first event and returns the loop's
    // exit code: 1 when the action did not end it.
    int runLoopWith(const std::function<void()>& action);
    void click(const char* name) const;
    void type(const char* keys) const;
    TypingArea* typingArea() const { return control<TypingArea>(*form_, "edtText"); }
    // Destroys the window and returns how often FormDestroy ran in all.
    int destroyForm();

    ManualTick tick_;
    std::unique_ptr<TForm1> form_;
    int formDestroyRuns_ = 0;
};

void ShutdownTest::init() {
    tick_ = ManualTick();
    formDestroyRuns_ = 0;
    form_ = std::make_unique<TForm1>(tick_);
    connect(form_.get(), &TForm1::formDestroyed, this, [this] { ++formDestroyRuns_; });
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

void ShutdownTest::click(const char* name) const {
    QWidget* target = control(*form_, name);
    QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, {},
                      target->mapTo(form_.get(), target->rect().center()));
}

void ShutdownTest::type(const char* keys) const { QTest::keyClicks(typingArea(), keys); }

int ShutdownTest::destroyForm() {
    form_.reset();
    return formDestroyRuns_;
}

void ShutdownTest::destroyingTheWindowClearsTheGlobalForm() {
    QCOMPARE(tapwise::Form1, form_.get());
    form_.reset();
    QCOMPARE(tapwise::Form1, nullptr);
}

void ShutdownTest::everyRoadOutRunsFormDestroyOnce_data() {
    // What the user does before the loop ends: "start" and "type" make an exercise run, "close"
    // closes the window and "exit" presses Exit, one after the other within one turn of the loop.
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("exit") << QStringList{"exit"};
    QTest::newRow("close") << QStringList{"close"};
    QTest::newRow("exit in an exercise") << QStringList{"start", "type", "exit"};
    QTest::newRow("close in an exercise") << QStringList{"start", "type", "close"};
    QTest::newRow("close twice quickly") << QStringList{"start", "type", "close", "close"};
    QTest::newRow("exit twice quickly") << QStringList{"exit", "exit"};
    QTest::newRow("close, then exit") << QStringList{"close", "exit"};
}

void ShutdownTest::everyRoadOutRunsFormDestroyOnce() {
    QFETCH(QStringList, steps);
    const int code = runLoopWith([&] {
        for (const QString& step : steps) {
            if (step == u"start") click("btnStart");
            if (step == u"type") type("ffj fj");
            if (step == u"close") form_->close();
            if (step == u"exit") click("Button1");
        }
    });
    QCOMPARE(code, 0);
    if (steps.contains(u"close")) QVERIFY(!form_->isVisible());
    // The key set lives until the window is destroyed on the way out, and only then goes.
    QVERIFY(form_->trainer().state().FKeyList != nullptr);
    QCOMPARE(formDestroyRuns_, 0);
    QCOMPARE(destroyForm(), 1);
}

void ShutdownTest::closingWhileTheErrorBoxIsOpenEndsTheLoopWithZero_data() {
    QTest::addColumn<int>("closes");
    QTest::newRow("once") << 1;
    QTest::newRow("twice quickly") << 2;
}

void ShutdownTest::closingWhileTheErrorBoxIsOpenEndsTheLoopWithZero() {
    QFETCH(int, closes);
    click("btnStart");
    type("ff");
    // The next keystroke fails, so its handler shows the error box and waits in the box's own
    // event loop; the window is closed from inside that loop.
    tick_.failure = "Integer overflow";
    bool closedUnderTheBox = false;
    QTimer whileBoxOpen;
    whileBoxOpen.setInterval(0);
    connect(&whileBoxOpen, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) return;
        whileBoxOpen.stop();
        for (int i = 0; i < closes; ++i) form_->close();
        closedUnderTheBox = true;
    });
    whileBoxOpen.start();
    bool handlerReturned = false;
    const int code = runLoopWith([&] {
        type("j");
        handlerReturned = true;
    });
    QCOMPARE(code, 0);
    QVERIFY(closedUnderTheBox);
    // The box's loop ended with the program's, so the failed keystroke's handler returned before
    // the window went away; the failed key was not applied.
    QVERIFY(handlerReturned);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(typingArea()->typedText(), "ff");
    QCOMPARE(formDestroyRuns_, 0);
    QCOMPARE(destroyForm(), 1);
}

QTEST_MAIN(ShutdownTest)
#include "shutdown_test.moc"
