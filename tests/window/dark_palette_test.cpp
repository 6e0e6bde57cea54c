// SPDX-License-Identifier: MIT
// The window on a desktop with a dark colour scheme: the form and the text fields take the
// scheme's colours and their text stays readable against them, while the fixed colours (the
// finger frames, the blue and white keys with their dark captions) stay as they are.
#include <QApplication>
#include <QImage>
#include <QStyle>
#include <QTest>
#include <algorithm>
#include <cmath>

#include "Unit1.h"
#include "controls.h"
#include "manual_tick.h"
#include "painted_window.h"

using tapwise::TForm1;
using tapwise::testing::control;
using tapwise::testing::grabCanvas;
using tapwise::testing::kBlack;
using tapwise::testing::kBlue;
using tapwise::testing::kIndex;
using tapwise::testing::kLittle;
using tapwise::testing::kWhite;
using tapwise::testing::ManualTick;

namespace {

// A dark scheme as dark desktops ship them: light text on dark faces and fields.
const QColor kDarkFace(49, 54, 59);
const QColor kDarkField(35, 38, 41);
const QColor kLightText(239, 240, 241);

QPalette darkPalette() {
    QPalette palette;
    for (const auto role : {QPalette::Window, QPalette::Button}) palette.setColor(role, kDarkFace);
    for (const auto role : {QPalette::Base, QPalette::AlternateBase}) {
        palette.setColor(role, kDarkField);
    }
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                            QPalette::BrightText, QPalette::PlaceholderText}) {
        palette.setColor(role, kLightText);
    }
    palette.setColor(QPalette::Highlight, QColor(61, 174, 233));
    palette.setColor(QPalette::HighlightedText, kWhite);
    return palette;
}

// The contrast ratio of two colours as accessibility guidelines define it: 1 for equal colours,
// 21 for black on white.
double contrast(QColor a, QColor b) {
    const auto luminance = [](QColor c) {
        const auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace

class DarkPaletteTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void cleanupTestCase() { form_.reset(); }

    void formTakesTheSchemesFace();
    void textFieldsTakeTheSchemesColours_data();
    void textFieldsTakeTheSchemesColours();
    void fixedColoursStay_data();
    void fixedColoursStay();
    void keyCaptionsStayDark_data();
    void keyCaptionsStayDark();
    void followsASchemeChangeWhileRunning();

  private:
    [[nodiscard]] QColor at(QPoint point) const { return QColor(image_.pixel(point)); }
    // The colour within `area` that stands out most against `background`.
    [[nodiscard]] QColor strongestInk(QRect area, QColor background) const;

    ManualTick tick_;
    std::unique_ptr<TForm1> form_;
    QImage image_;  // the controls as painted, in client coordinates
};

void DarkPaletteTest::initTestCase() {
    QApplication::setPalette(darkPalette());
    form_ = std::make_unique<TForm1>(tick_);
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    // Text in every kind of field: a drill word, figures, typed text and the legend.
    QTest::mouseClick(static_cast<QWidget*>(control(*form_, "btnStart")), Qt::LeftButton);
    tick_.now += 1000;
    QTest::keyClicks(static_cast<QWidget*>(control(*form_, "edtText")), "ffj ");
    image_ = grabCanvas(*form_);
}

QColor DarkPaletteTest::strongestInk(QRect area, QColor background) const {
    QColor strongest = background;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor here = at(QPoint(x, y));
            if (contrast(here, background) > contrast(strongest, background)) strongest = here;
        }
    }
    return strongest;
}

void DarkPaletteTest::formTakesTheSchemesFace() {
    QCOMPARE(at(QPoint(2, 2)), kDarkFace);
    QCOMPARE(at(QPoint(430, 200)), kDarkFace);
}

void DarkPaletteTest::textFieldsTakeTheSchemesColours_data() {
    QTest::addColumn<QByteArray>("name");
    for (const char* name : {"edtText", "edtWord", "edtSpd", "edtAcc", "Edit1", "Edit3", "Edit5"}) {
        QTest::newRow(name) << QByteArray(name);
    }
}

void DarkPaletteTest::textFieldsTakeTheSchemesColours() {
    QFETCH(QByteArray, name);
    const QWidget* field = control(*form_, name.constData());
    const QRect area = field->geometry();
    // The field's own face, in its lower right where no text stands.
    QCOMPARE(at(area.bottomRight() - QPoint(2, 2)), kDarkField);
    const QColor ink = strongestInk(area, kDarkField);
    QVERIFY2(contrast(ink, kDarkField) >= 7.0,
             qPrintable(QStringLiteral("text %1 on %2: contrast %3")
                            .arg(ink.name(), kDarkField.name())
                            .arg(contrast(ink, kDarkField))));
}

void DarkPaletteTest::fixedColoursStay_data() {
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("margin of Q") << QPoint(24, 10) << kLittle;
    QTest::newRow("margin of R") << QPoint(144, 10) << kIndex;
    QTest::newRow("outline of Q") << QPoint(8, 24) << kBlack;
    QTest::newRow("idle A") << QPoint(21, 75) << kWhite;
    QTest::newRow("active F") << QPoint(141, 75) << kBlue;
    QTest::newRow("legend square") << QPoint(464, 16) << kLittle;
    QTest::newRow("word display frame") << QPoint(114, 192) << kWhite;
    QTest::newRow("separator line") << QPoint(440, 300) << kBlack;
}

void DarkPaletteTest::fixedColoursStay() {
    QFETCH(QPoint, place);
    QFETCH(QColor, colour);
    QCOMPARE(at(place), colour);
}

void DarkPaletteTest::keyCaptionsStayDark_data() {
    QTest::addColumn<QByteArray>("name");
    for (const char* name : {"lblA", "lblQ", "lblSlash", "Label1"}) {
        QTest::newRow(name) << QByteArray(name);
    }
}

void DarkPaletteTest::keyCaptionsStayDark() {
    // A white key's caption stays as dark as on a light desktop, not the scheme's light text.
    QFETCH(QByteArray, name);
    const QRect area = control(*form_, name.constData())->geometry();
    const QColor ink = strongestInk(area, kWhite);
    QVERIFY2(contrast(ink, kWhite) >= 7.0,
             qPrintable(QStringLiteral("caption %1 on white: contrast %2")
                            .arg(ink.name())
                            .arg(contrast(ink, kWhite))));
}

void DarkPaletteTest::followsASchemeChangeWhileRunning() {
    // The desktop switches to the style's own light scheme while the program runs.
    const QPalette dark = QApplication::palette();
    const QPalette light = QApplication::style()->standardPalette();
    const QColor lightFace = light.color(QPalette::Window);
    QVERIFY(lightFace.lightness() > 200);
    QApplication::setPalette(light);
    QCoreApplication::processEvents();
    const QImage relit = grabCanvas(*form_);
    QApplication::setPalette(dark);
    QCoreApplication::processEvents();
    // The form and the caption over the speed display take the new face, and the caption's text
    // the new text colour.
    const QRect caption = control(*form_, "Label2")->geometry();
    QCOMPARE(QColor(relit.pixel(QPoint(2, 2))), lightFace);
    QCOMPARE(QColor(relit.pixel(caption.bottomRight())), lightFace);
    bool darkText = false;
    for (int y = caption.top(); y <= caption.bottom(); ++y) {
        for (int x = caption.left(); x <= caption.right(); ++x) {
            darkText = darkText || QColor(relit.pixel(x, y)) == light.color(QPalette::WindowText);
        }
    }
    QVERIFY(darkText);
}

QTEST_MAIN(DarkPaletteTest)
#include "dark_palette_test.moc"
