// SPDX-License-Identifier: MIT
// The window under a long session's load, through real key and mouse events: thousands of typed
// keys, the space bar held down, rapid clicks on every key label and a large paste. Nothing may
// be lost: the typing area holds exactly what was typed or pasted, the trainer counted every
// key, and every label's colour matches its key. The counts here are kept small enough for the
// sanitizer build; bench/stress_bench runs the full ones and times them.
#include <QTest>

#include "Unit1.h"
#include "manual_tick.h"
#include "typing_area.h"
#include "window_stress.h"

using tapwise::TForm1;
using tapwise::TypingArea;
using tapwise::stress::StressRun;
using tapwise::stress::WindowStress;
using tapwise::testing::ManualTick;

class StressTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void typingKeepsEveryKey();
    void holdingTheSpaceBarEndsAWordPerPress();
    void rapidClicksSwitchEveryKey();
    void pastingKeepsTheText_data();
    void pastingKeepsTheText();
    void scenariosFollowEachOther();
    void aCharacterLostBehindTheDriversBackIsNoticed();

  private:
    static void verifyClean(const StressRun& run);

    ManualTick tick_;
    std::unique_ptr<TForm1> form_;
    std::unique_ptr<WindowStress> stress_;
};

void StressTest::init() {
    tick_ = ManualTick();
    form_ = std::make_unique<TForm1>(tick_);
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    stress_ = std::make_unique<WindowStress>(*form_, tick_);
}

void StressTest::cleanup() {
    stress_.reset();
    form_.reset();
}

void StressTest::verifyClean(const StressRun& run) {
    QVERIFY2(run.problems.isEmpty(), qPrintable(run.problems.join(u'\n')));
}

void StressTest::typingKeepsEveryKey() {
    const StressRun run = stress_->typeDrillWords(10000);
    QCOMPARE(run.events(), 10000);
    verifyClean(run);
    // The fast typing brought keys in, and the slips and Enter kept some words from counting.
    QVERIFY(form_->trainer().state().FKeyList->count() > 2);
    QVERIFY(form_->trainer().state().FCorrect < form_->trainer().state().FTotal);
    QVERIFY(form_->findChild<TypingArea*>("edtText")->typedText().contains(u'\n'));
}

void StressTest::holdingTheSpaceBarEndsAWordPerPress() {
    // A minute of the auto-repeat at 30 presses a second.
    const StressRun run = stress_->holdSpaceBar(1800, 30);
    QCOMPARE(run.events(), 1800);
    verifyClean(run);
    QCOMPARE(form_->trainer().state().FTotal, 1800);
    QCOMPARE(form_->findChild<TypingArea*>("edtText")->typedText(), QString(1800, u' '));
    // So fast a speed brought every key of the keyboard in.
    QCOMPARE(form_->trainer().state().FKeyList->count(), 30);
}

void StressTest::rapidClicksSwitchEveryKey() {
    const StressRun run = stress_->clickLabels(10000);
    QCOMPARE(run.events(), 10000);
    verifyClean(run);
}

void StressTest::pastingKeepsTheText_data() {
    QTest::addColumn<qsizetype>("characters");
    QTest::addColumn<bool>("lineBreaks");
    QTest::newRow("a megabyte in lines") << qsizetype{1 << 20} << true;
    QTest::newRow("64 KiB in one paragraph") << qsizetype{1 << 16} << false;
}

void StressTest::pastingKeepsTheText() {
    QFETCH(qsizetype, characters);
    QFETCH(bool, lineBreaks);
    const StressRun run = stress_->paste(characters, lineBreaks);
    verifyClean(run);
    // The pasted text and the word typed behind it.
    QCOMPARE(form_->findChild<TypingArea*>("edtText")->typedText().size(), characters + 3);
}

void StressTest::scenariosFollowEachOther() {
    verifyClean(stress_->typeDrillWords(300));
    verifyClean(stress_->clickLabels(200));
    verifyClean(stress_->holdSpaceBar(100, 30));
    verifyClean(stress_->paste(10'000, true));
    verifyClean(stress_->typeDrillWords(300));
}

void StressTest::aCharacterLostBehindTheDriversBackIsNoticed() {
    verifyClean(stress_->typeDrillWords(200));
    // Taken out of the area without a key event, as a lost or doubled key would leave it.
    form_->findChild<TypingArea*>("edtText")->replaceTypedText(0, 1, QString());
    QVERIFY(!stress_->problems().isEmpty());
}

QTEST_MAIN(StressTest)
#include "stress_test.moc"
