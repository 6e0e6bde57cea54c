// SPDX-License-Identifier: MIT
// The figures follow the user's locale: run with German number formats, the speed shows a
// decimal comma and still reads back as a number above 18.
#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QScopeGuard>
#include <QTest>

#include "Unit1.h"
#include "color_label.h"
#include "controls.h"
#include "manual_tick.h"

using tapwise::ColorLabel;
using tapwise::TForm1;
using tapwise::testing::control;
using tapwise::testing::ManualTick;

class LocaleTest : public QObject {
    Q_OBJECT

  private slots:
    void figuresUseTheLocalesDecimalComma();
    void localeChangeReadsTheSeparatorAgain();

  private:
    // Presses Start and types the drill word "ffj" and a space in 1.6 s.
    static void typeOneWord(TForm1& form, ManualTick& tick);
};

void LocaleTest::typeOneWord(TForm1& form, ManualTick& tick) {
    QTest::mouseClick(control<QWidget>(form, "btnStart"), Qt::LeftButton);
    for (const char key : {'f', 'f', 'j'}) {
        tick.now += 400;
        QTest::keyClick(form.windowHandle(), key);
    }
    tick.now += 400;  // 1.6 s for one word: 37.5 words per minute
    QTest::keyClick(form.windowHandle(), ' ');
}

void LocaleTest::figuresUseTheLocalesDecimalComma() {
    QCOMPARE(QLocale::system().decimalPoint(), ",");
    ManualTick tick;
    TForm1 form(tick);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    typeOneWord(form, tick);
    QCOMPARE(control<QLineEdit>(form, "edtSpd")->text(), "37,5");
    QCOMPARE(control<QLineEdit>(form, "edtAcc")->text(), "100");
    QCOMPARE(control<ColorLabel>(form, "lblD")->color(), 0xFF0000u);
    QCOMPARE(control<ColorLabel>(form, "lblK")->color(), 0xFF0000u);
}

void LocaleTest::localeChangeReadsTheSeparatorAgain() {
    ManualTick tick;
    TForm1 form(tick);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // While the program runs, the user's numbers become American: a decimal point.
    const QLocale before;
    const auto restore = qScopeGuard([&before] { QLocale::setDefault(before); });
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QEvent change(QEvent::LocaleChange);
    QApplication::sendEvent(&form, &change);
    typeOneWord(form, tick);
    QCOMPARE(control<QLineEdit>(form, "edtSpd")->text(), "37.5");
    // Read back with the new separator too: 37.5 is above 18.
    QCOMPARE(control<ColorLabel>(form, "lblD")->color(), 0xFF0000u);
}

int main(int argc, char* argv[]) {
    // A user whose numbers are German; Qt reads the locale from the environment at start-up.
    qunsetenv("LC_ALL");
    qputenv("LANG", "C.UTF-8");
    qputenv("LC_NUMERIC", "de_DE.UTF-8");
    QApplication application(argc, argv);
    LocaleTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "locale_test.moc"
