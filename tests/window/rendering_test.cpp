// SPDX-License-Identifier: MIT
// What the window paints, read back from a grab of its controls: finger colours around the keys,
// the active keys in blue, captions at the top of the key labels, the separator lines under the
// banner, and the frames of the displays and the legend.
#include <QApplication>
#include <QImage>
#include <QTest>
#include <cstdlib>

#include "Unit1.h"
#include "controls.h"
#include "manual_tick.h"
#include "painted_window.h"
#include "shape.h"

using tapwise::Figure;
using tapwise::ShapeKind;
using tapwise::TForm1;
using tapwise::testing::control;
using tapwise::testing::grabCanvas;
using tapwise::testing::inkBounds;
using tapwise::testing::kBlack;
using tapwise::testing::kBlue;
using tapwise::testing::kIndex;
using tapwise::testing::kLittle;
using tapwise::testing::kMiddle;
using tapwise::testing::kRing;
using tapwise::testing::kSilver;
using tapwise::testing::kWhite;
using tapwise::testing::ManualTick;

// Paints the window once and checks the result pixel by pixel. initTestCase() shows the form and
// stores a single grab in image_, and the painting tests compare points of that image with
// expected colours, so they depend on the window being in its starting state with only F and J
// active. Coordinates count from the top left of the painted area. figureGeometry is the
// exception: it checks the calculation behind the shapes without looking at the image.
class RenderingTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void cleanupTestCase() { form_.reset(); }

    void figureGeometry_data();
    void figureGeometry();
    void keysAreFramedInTheirFingersColour_data();
    void keysAreFramedInTheirFingersColour();
    void keyCaptionsStandAtTheTopCentred_data();
    void keyCaptionsStandAtTheTopCentred();
    void spaceBarCaptionIsCentred();
    void separatorLinesAreOnePixelBlack_data();
    void separatorLinesAreOnePixelBlack();
    void bannerCoversTheLinesWhereTheyMeet();
    void framesAreOutlinedAndWhite_data();
    void framesAreOutlinedAndWhite();
    void legendShowsTheFingerColours_data();
    void legendShowsTheFingerColours();

  private:
    // A QColor made from a pixel value is always opaque, so the comparison is about red, green and
    // blue alone.
    [[nodiscard]] QColor at(int x, int y) const { return QColor(image_.pixel(x, y)); }
    // The smallest rectangle, relative to `area`, that holds every pixel of `area` not painted
    // in `background`: where a caption's letters are. Empty when there are none.
    [[nodiscard]] QRect inkWithin(QRect area, QColor background) const;

    // The form needs a clock to be built; no test here moves it.
    ManualTick tick_;
    std::unique_ptr<TForm1> form_;
    QImage image_;  // the controls as painted, in client coordinates
};

void RenderingTest::initTestCase() {
    form_ = std::make_unique<TForm1>(tick_);
    form_->show();
    // Being exposed is enough for painting. The window need not be active, as no keys are sent.
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    image_ = grabCanvas(*form_);
    // The width reaches the right edge of the displays and the legend, 456 + 113 and 480 + 89,
    // both 569. The height is the length of the vertical line. A smaller image would make later
    // pixel reads fall outside.
    QVERIFY(image_.width() >= 569 && image_.height() >= 383);
}

QRect RenderingTest::inkWithin(QRect area, QColor background) const {
    // inkBounds() works in image coordinates. Shifting by the area's corner makes the result
    // relative to the label, so the same limits suit labels anywhere in the window.
    return inkBounds(image_, area, background).translated(-area.topLeft());
}

// The expected corner is a quarter of the figure's shorter side, rounded down: 33 / 4 gives 8 and
// 17 / 4 gives 4. Plain rectangles have 0.
void RenderingTest::figureGeometry_data() {
    QTest::addColumn<ShapeKind>("kind");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<int>("corner");
    QTest::newRow("key square") << ShapeKind::stRoundSquare << QSize(33, 33) << QRect(0, 0, 33, 33)
                                << 8;
    QTest::newRow("legend square")
        << ShapeKind::stRoundSquare << QSize(17, 17) << QRect(0, 0, 17, 17) << 4;
    // A square takes the shorter side and is centred along the longer one: in 40 by 20 it is 20
    // wide and starts at (40 - 20) / 2 = 10.
    QTest::newRow("square in a wide control")
        << ShapeKind::stRoundSquare << QSize(40, 20) << QRect(10, 0, 20, 20) << 5;
    // An odd remainder is rounded down: (30 - 21) / 2 gives 4, which leaves 4 rows above and 5
    // below.
    QTest::newRow("square in a tall control")
        << ShapeKind::stRoundSquare << QSize(21, 30) << QRect(0, 4, 21, 21) << 5;
    // A round rectangle fills the whole control, and its corner still follows the shorter side: 33
    // / 4 = 8, not 193 / 4.
    QTest::newRow("space bar") << ShapeKind::stRoundRect << QSize(193, 33) << QRect(0, 0, 193, 33)
                               << 8;
    QTest::newRow("thumb square") << ShapeKind::stRoundRect << QSize(17, 17) << QRect(0, 0, 17, 17)
                                  << 4;
    QTest::newRow("frame") << ShapeKind::stRectangle << QSize(417, 161) << QRect(0, 0, 417, 161)
                           << 0;
    QTest::newRow("line") << ShapeKind::stRectangle << QSize(1, 383) << QRect(0, 0, 1, 383) << 0;
}

void RenderingTest::figureGeometry() {
    QFETCH(ShapeKind, kind);
    QFETCH(QSize, size);
    QFETCH(QRect, rect);
    QFETCH(int, corner);
    const Figure figure = tapwise::figureOf(kind, size);
    QCOMPARE(figure.rect, rect);
    QCOMPARE(figure.cornerEllipse, corner);
}

// Squares are 33 pixels wide and stand 40 apart, with the three rows starting at x = 8, 16 and 32.
// The finger colour belongs to the margin around the label; the label itself tells whether the key
// is active.
void RenderingTest::keysAreFramedInTheirFingersColour_data() {
    QTest::addColumn<QPoint>("shape");  // the key square's top left
    QTest::addColumn<QColor>("finger");
    QTest::addColumn<QColor>("label");
    QTest::newRow("Q") << QPoint(8, 8) << kLittle << kWhite;
    QTest::newRow("W") << QPoint(48, 8) << kRing << kWhite;
    QTest::newRow("E") << QPoint(88, 8) << kMiddle << kWhite;
    QTest::newRow("R") << QPoint(128, 8) << kIndex << kWhite;
    QTest::newRow("T") << QPoint(168, 8) << kIndex << kWhite;
    QTest::newRow("Y") << QPoint(208, 8) << kIndex << kWhite;
    QTest::newRow("U") << QPoint(248, 8) << kIndex << kWhite;
    QTest::newRow("I") << QPoint(288, 8) << kMiddle << kWhite;
    QTest::newRow("O") << QPoint(328, 8) << kRing << kWhite;
    QTest::newRow("P") << QPoint(368, 8) << kLittle << kWhite;
    QTest::newRow("A") << QPoint(16, 48) << kLittle << kWhite;
    QTest::newRow("S") << QPoint(56, 48) << kRing << kWhite;
    QTest::newRow("D") << QPoint(96, 48) << kMiddle << kWhite;
    // F and J are the two rows with a blue label, as they are active when the window opens.
    QTest::newRow("F") << QPoint(136, 48) << kIndex << kBlue;
    QTest::newRow("G") << QPoint(176, 48) << kIndex << kWhite;
    QTest::newRow("H") << QPoint(216, 48) << kIndex << kWhite;
    QTest::newRow("J") << QPoint(256, 48) << kIndex << kBlue;
    QTest::newRow("K") << QPoint(296, 48) << kMiddle << kWhite;
    QTest::newRow("L") << QPoint(336, 48) << kRing << kWhite;
    QTest::newRow(";") << QPoint(376, 48) << kLittle << kWhite;
    QTest::newRow("Z") << QPoint(32, 88) << kLittle << kWhite;
    QTest::newRow("X") << QPoint(72, 88) << kRing << kWhite;
    QTest::newRow("C") << QPoint(112, 88) << kMiddle << kWhite;
    QTest::newRow("V") << QPoint(152, 88) << kIndex << kWhite;
    QTest::newRow("B") << QPoint(192, 88) << kIndex << kWhite;
    QTest::newRow("N") << QPoint(232, 88) << kIndex << kWhite;
    QTest::newRow("M") << QPoint(272, 88) << kIndex << kWhite;
    QTest::newRow(",") << QPoint(312, 88) << kMiddle << kWhite;
    QTest::newRow(".") << QPoint(352, 88) << kRing << kWhite;
    QTest::newRow("/") << QPoint(392, 88) << kLittle << kWhite;
}

void RenderingTest::keysAreFramedInTheirFingersColour() {
    QFETCH(QPoint, shape);
    QFETCH(QColor, finger);
    QFETCH(QColor, label);
    // A square of 33 pixels covers offsets 0 to 32, so 32 is its far edge and 16 its middle.
    // Points mid-way along a side stay clear of the rounded corners.
    const int x = shape.x();
    const int y = shape.y();
    // The outline, mid-way along each side.
    QCOMPARE(at(x, y + 16), kBlack);
    QCOMPARE(at(x + 32, y + 16), kBlack);
    QCOMPARE(at(x + 16, y), kBlack);
    QCOMPARE(at(x + 16, y + 32), kBlack);
    // The margin of finger colour between outline and label, on all four sides.
    for (const QPoint margin : {QPoint(x + 2, y + 16), QPoint(x + 30, y + 16),
                                QPoint(x + 16, y + 2), QPoint(x + 16, y + 30)}) {
        // Two pixels in from each edge lies between the outline and the label, so a label that is
        // too large or off centre would cover one of these points.
        QCOMPARE(at(margin.x(), margin.y()), finger);
    }
    // Rounded corners: the square's corner pixels are not part of the figure.
    QVERIFY(at(x, y) != kBlack);
    // Two opposite corners are enough to notice a figure drawn with square ones.
    QVERIFY(at(x + 32, y + 32) != kBlack);
    // The label's own colour, in its lower left where no caption is drawn.
    QCOMPARE(at(x + 5, y + 27), label);
}

void RenderingTest::keyCaptionsStandAtTheTopCentred_data() {
    QTest::addColumn<QByteArray>("name");
    // A sample of wide and narrow characters, on idle and on active keys.
    for (const char* name : {"lblQ", "lblW", "lblA", "lblF", "lblJ", "lblSemi", "lblM", "lblComa",
                             "lblFst", "lblSlash"}) {
        QTest::newRow(name) << QByteArray(name);
    }
}

void RenderingTest::keyCaptionsStandAtTheTopCentred() {
    QFETCH(QByteArray, name);
    const QWidget* label = control(*form_, name.constData());
    const QRect area = label->geometry();
    // The background is read from the label's own bottom left pixel, where no caption reaches.
    // That way the blue labels of F and J need no special case.
    const QRect ink = inkWithin(area, at(area.left(), area.bottom()));
    // Checked first, because an empty rectangle would slip through the two limits that follow.
    QVERIFY2(!ink.isEmpty(), "the caption is drawn");
    QVERIFY2(ink.bottom() <= 21, "nothing in the label's lowest rows");
    QVERIFY2(ink.top() <= 15, "the caption starts in the upper part");
    // Two pixels of play allow for letters whose shape is not symmetrical and for widths that do
    // not halve evenly.
    QVERIFY2(std::abs(ink.center().x() - area.width() / 2) <= 2, "centred across the label");
}

void RenderingTest::spaceBarCaptionIsCentred() {
    const QRect area = control(*form_, "Label1")->geometry();
    // The space bar is idle at the start, so its label is white. Unlike the letters, its caption
    // is centred vertically as well.
    const QRect ink = inkWithin(area, kWhite);
    QVERIFY(!ink.isEmpty());
    QVERIFY(std::abs(ink.center().x() - area.width() / 2) <= 2);
    QVERIFY(std::abs(ink.center().y() - area.height() / 2) <= 3);
    // Silver shows between the bar's outline and its label.
    QCOMPARE(at(114, 144), kSilver);
    QCOMPARE(at(303, 144), kSilver);
}

// "beside" is the pixel next to the line, on one side or the other, or just past its end. With
// "on" black and "beside" plain, the line can be neither thicker nor longer at that point.
void RenderingTest::separatorLinesAreOnePixelBlack_data() {
    QTest::addColumn<QPoint>("on");
    QTest::addColumn<QPoint>("beside");
    QTest::newRow("vertical, top") << QPoint(440, 0) << QPoint(441, 0);
    QTest::newRow("vertical, by the legend") << QPoint(440, 60) << QPoint(439, 60);
    QTest::newRow("vertical, by the typing area") << QPoint(440, 300) << QPoint(441, 300);
    // A line of 383 pixels that starts at 0 ends at 382, so 383 must already be background.
    QTest::newRow("vertical, bottom") << QPoint(440, 382) << QPoint(440, 383);
    QTest::newRow("horizontal, left end") << QPoint(0, 168) << QPoint(0, 167);
    QTest::newRow("horizontal, under the keys") << QPoint(200, 168) << QPoint(200, 169);
    // 335 is the last column before the banner, which starts at 336.
    QTest::newRow("horizontal, by the banner") << QPoint(335, 168) << QPoint(335, 167);
}

void RenderingTest::separatorLinesAreOnePixelBlack() {
    QFETCH(QPoint, on);
    QFETCH(QPoint, beside);
    QCOMPARE(at(on.x(), on.y()), kBlack);
    // The window colour comes from the palette, since it depends on the desktop's style and cannot
    // be a constant.
    QCOMPARE(at(beside.x(), beside.y()), QApplication::palette().color(QPalette::Window));
}

void RenderingTest::bannerCoversTheLinesWhereTheyMeet() {
    const QImage banner(QStringLiteral(":/Image1"));
    // The size is confirmed before the pixels are read: the points tested below lie inside the
    // banner only if it has these dimensions.
    QCOMPARE(banner.size(), QSize(232, 56));
    // The banner lies at 336, 144; both lines run under it.
    for (const QPoint point : {QPoint(440, 168), QPoint(440, 150), QPoint(400, 168)}) {
        // Subtracting the banner's position turns a window point into a point of the picture:
        // (440, 168), where the lines cross, becomes (104, 24). The other two points lie on one
        // line each, the vertical and the horizontal.
        QCOMPARE(at(point.x(), point.y()), QColor(banner.pixel(point - QPoint(336, 144))));
    }
}

void RenderingTest::framesAreOutlinedAndWhite_data() {
    QTest::addColumn<QRect>("frame");
    QTest::newRow("typing area") << QRect(8, 216, 417, 161);
    QTest::newRow("word display") << QRect(112, 176, 193, 33);
    QTest::newRow("speed display") << QRect(456, 232, 113, 33);
    QTest::newRow("accuracy display") << QRect(456, 288, 113, 33);
    QTest::newRow("little finger") << QRect(480, 8, 89, 17);
    QTest::newRow("thumb") << QRect(480, 104, 89, 17);
}

// QRect::right() and bottom() name the last pixel inside the rectangle, so they fall on the
// outline itself: for the typing area, 8 + 417 - 1 = 424.
void RenderingTest::framesAreOutlinedAndWhite() {
    QFETCH(QRect, frame);
    const QPoint middle = frame.center();
    QCOMPARE(at(frame.left(), middle.y()), kBlack);
    QCOMPARE(at(frame.right(), middle.y()), kBlack);
    QCOMPARE(at(middle.x(), frame.top()), kBlack);
    QCOMPARE(at(middle.x(), frame.bottom()), kBlack);
    // Square corners, and white just inside the outline, around the text field.
    QCOMPARE(at(frame.left(), frame.top()), kBlack);
    QCOMPARE(at(frame.right(), frame.bottom()), kBlack);
    // Two pixels in is past the outline but still left of any text, so the white of the frame
    // shows.
    QCOMPARE(at(frame.left() + 2, middle.y()), kWhite);
}

// The legend must use the same colours as the margins around the keys, with silver for the thumb
// as on the space bar.
void RenderingTest::legendShowsTheFingerColours_data() {
    QTest::addColumn<QPoint>("square");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("little") << QPoint(456, 8) << kLittle;
    QTest::newRow("ring") << QPoint(456, 32) << kRing;
    QTest::newRow("middle") << QPoint(456, 56) << kMiddle;
    QTest::newRow("index") << QPoint(456, 80) << kIndex;
    QTest::newRow("thumb") << QPoint(456, 104) << kSilver;
}

void RenderingTest::legendShowsTheFingerColours() {
    QFETCH(QPoint, square);
    QFETCH(QColor, colour);
    // The squares are 17 pixels wide, so an offset of 8 is the exact middle.
    QCOMPARE(at(square.x() + 8, square.y() + 8), colour);
    QCOMPARE(at(square.x(), square.y() + 8), kBlack);
    QVERIFY(at(square.x(), square.y()) != kBlack);  // rounded corner
}

// Supplies main() with an application object, which the widgets need before initTestCase() creates
// the form.
QTEST_MAIN(RenderingTest)
#include "rendering_test.moc"
