// SPDX-License-Identifier: MIT
// The window on a screen with more device pixels per pixel (QT_SCALE_FACTOR from the test's
// environment, 2 where none is given): every landmark of the layout stands at its place times
// the scale, captions end short of their labels' right and bottom edges, and the banner is painted
// from its copy drawn at twice the size rather than enlarged. At a scale of 1 the banner is its
// picture, pixel for pixel.
#include <QApplication>
#include <QImage>
#include <QTest>
#include <cmath>

#include "Unit1.h"
#include "controls.h"
#include "manual_tick.h"
#include "painted_window.h"

using tapwise::TForm1;
using tapwise::testing::canvas;
using tapwise::testing::control;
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

namespace {

const QRect kBannerPlace(336, 144, 232, 56);

// The mean of the absolute differences of two equally sized pictures, over all three channels.
double meanDifference(const QImage& a, const QImage& b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    }
    return sum / (3.0 * a.width() * a.height());
}

// How sharp a picture is: the mean step in grey between neighbours across and down. An enlarged
// picture spreads each step over several pixels, so its steps are smaller.
double sharpness(const QImage& picture) {
    double sum = 0;
    for (int y = 0; y + 1 < picture.height(); ++y) {
        for (int x = 0; x + 1 < picture.width(); ++x) {
            const int here = qGray(picture.pixel(x, y));
            sum += std::abs(here - qGray(picture.pixel(x + 1, y))) +
                   std::abs(here - qGray(picture.pixel(x, y + 1)));
        }
    }
    return sum / (2.0 * picture.width() * picture.height());
}

}  // namespace

class HighDpiTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void cleanupTestCase() { form_.reset(); }

    void grabCoversTheWholeCanvas();
    void landmarksStandAtScaledPlaces_data();
    void landmarksStandAtScaledPlaces();
    void linesAndOutlinesScaleEvenly();
    void captionsKeepClearOfTheirEdges_data();
    void captionsKeepClearOfTheirEdges();
    void bannerIsPaintedAtTheScreensDensity();

  private:
    // The device pixel that holds the centre of the logical pixel at `logical`.
    [[nodiscard]] QColor at(QPoint logical) const {
        return QColor(image_.pixel(int(std::floor((logical.x() + 0.5) * ratio_)),
                                   int(std::floor((logical.y() + 0.5) * ratio_))));
    }
    [[nodiscard]] QRect deviceRect(QRect logical) const {
        return {int(std::round(logical.x() * ratio_)), int(std::round(logical.y() * ratio_)),
                int(std::round(logical.width() * ratio_)),
                int(std::round(logical.height() * ratio_))};
    }

    ManualTick tick_;
    std::unique_ptr<TForm1> form_;
    QWidget* canvas_ = nullptr;
    QImage image_;  // the controls as painted, in device pixels
    double ratio_ = 1;
};

void HighDpiTest::initTestCase() {
    form_ = std::make_unique<TForm1>(tick_);
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    canvas_ = canvas(*form_);
    ratio_ = canvas_->devicePixelRatioF();
    const double wanted = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
    QCOMPARE(ratio_, wanted);
    image_ = canvas_->grab().toImage();
}

void HighDpiTest::grabCoversTheWholeCanvas() {
    QCOMPARE(image_.size(), deviceRect(QRect(QPoint(0, 0), canvas_->size())).size());
}

void HighDpiTest::landmarksStandAtScaledPlaces_data() {
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<QColor>("colour");
    // Finger colours between a key's outline and its label, the keys' own colours in their lower
    // left, the legend's squares, the space bar, and the white frames inside their outlines.
    QTest::newRow("margin of Q") << QPoint(16, 10) << kLittle;
    QTest::newRow("margin of W") << QPoint(64, 10) << kRing;
    QTest::newRow("margin of D") << QPoint(112, 50) << kMiddle;
    QTest::newRow("margin of M") << QPoint(288, 90) << kIndex;
    QTest::newRow("idle A") << QPoint(21, 75) << kWhite;
    QTest::newRow("active F") << QPoint(141, 75) << kBlue;
    QTest::newRow("active J") << QPoint(261, 75) << kBlue;
    QTest::newRow("idle /") << QPoint(397, 115) << kWhite;
    QTest::newRow("little finger square") << QPoint(464, 16) << kLittle;
    QTest::newRow("ring finger square") << QPoint(464, 40) << kRing;
    QTest::newRow("middle finger square") << QPoint(464, 64) << kMiddle;
    QTest::newRow("index finger square") << QPoint(464, 88) << kIndex;
    QTest::newRow("thumb square") << QPoint(464, 112) << kSilver;
    QTest::newRow("space bar") << QPoint(114, 144) << kSilver;
    QTest::newRow("word display frame") << QPoint(114, 192) << kWhite;
    QTest::newRow("speed display frame") << QPoint(458, 248) << kWhite;
    QTest::newRow("typing area frame") << QPoint(10, 296) << kWhite;
}

void HighDpiTest::landmarksStandAtScaledPlaces() {
    QFETCH(QPoint, place);
    QFETCH(QColor, colour);
    QCOMPARE(at(place), colour);
}

void HighDpiTest::linesAndOutlinesScaleEvenly() {
    // A line or outline of one pixel is one layout pixel thick: as many device pixels as the
    // scale where the scale is whole. The window's face lies on either side of a line.
    const QColor face = QApplication::palette().color(QPalette::Window);
    QCOMPARE(at(QPoint(440, 300)), kBlack);
    QCOMPARE(at(QPoint(439, 300)), face);
    QCOMPARE(at(QPoint(441, 300)), face);
    QCOMPARE(at(QPoint(200, 168)), kBlack);
    QCOMPARE(at(QPoint(200, 167)), face);
    QCOMPARE(at(QPoint(200, 169)), face);
    QCOMPARE(at(QPoint(8, 24)), kBlack);   // the left outline of Q
    QCOMPARE(at(QPoint(9, 24)), kLittle);  // and its finger colour inside
    QCOMPARE(at(QPoint(40, 24)), kBlack);  // the right outline of Q
    QCOMPARE(at(QPoint(39, 24)), kLittle);
    if (ratio_ != std::floor(ratio_)) return;
    const int scale = int(ratio_);
    for (int step = 0; step < scale; ++step) {
        QCOMPARE(QColor(image_.pixel(440 * scale + step, 300 * scale)), kBlack);
        QCOMPARE(QColor(image_.pixel(200 * scale, 168 * scale + step)), kBlack);
        QCOMPARE(QColor(image_.pixel(8 * scale + step, 24 * scale)), kBlack);
        QCOMPARE(QColor(image_.pixel(40 * scale + step, 24 * scale)), kBlack);
    }
    QCOMPARE(QColor(image_.pixel(8 * scale + scale, 24 * scale)), kLittle);
    QCOMPARE(QColor(image_.pixel(40 * scale - 1, 24 * scale)), kLittle);
}

void HighDpiTest::captionsKeepClearOfTheirEdges_data() {
    QTest::addColumn<QByteArray>("name");
    for (const char* name : {"Label1", "Label2", "Label3", "lblQ", "lblM", "lblSemi", "lblSlash"}) {
        QTest::newRow(name) << QByteArray(name);
    }
}

void HighDpiTest::captionsKeepClearOfTheirEdges() {
    QFETCH(QByteArray, name);
    const QRect area = deviceRect(control(*form_, name.constData())->geometry());
    const QColor fill(image_.pixel(area.left() + 1, area.bottom() - 1));
    const QRect ink = inkBounds(image_, area, fill);
    QVERIFY2(!ink.isEmpty(), "the caption is drawn");
    QVERIFY2(ink.right() < area.right(), "clear of the right edge");
    QVERIFY2(ink.bottom() < area.bottom(), "clear of the bottom");
}

void HighDpiTest::bannerIsPaintedAtTheScreensDensity() {
    const QImage shown =
        image_.copy(deviceRect(kBannerPlace)).convertToFormat(QImage::Format_RGB32);
    const QImage single = QImage(QStringLiteral(":/Image1")).convertToFormat(QImage::Format_RGB32);
    if (ratio_ == 1.0) {
        QCOMPARE(shown, single);
        return;
    }
    const QImage doubled = QImage(QStringLiteral(":/Image1@2x"));
    QCOMPARE(doubled.size(), QSize(464, 112));
    const QImage fromDouble =
        doubled.scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage enlarged =
        single.scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const double offDouble = meanDifference(shown, fromDouble);
    const double offEnlarged = meanDifference(shown, enlarged);
    qInfo("mean difference from the 2x picture %.2f, from the enlarged 1x picture %.2f", offDouble,
          offEnlarged);
    qInfo("sharpness shown %.2f, enlarged %.2f", sharpness(shown), sharpness(enlarged));
    QVERIFY2(offDouble < 4.0, "painted from the picture drawn at twice the size");
    QVERIFY2(offEnlarged > 2.0 * offDouble, "not the single-size picture enlarged");
    QVERIFY2(sharpness(shown) > 1.1 * sharpness(enlarged), "sharper than an enlargement");
}

int main(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) qputenv("QT_SCALE_FACTOR", "2");
    QApplication application(argc, argv);
    HighDpiTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "high_dpi_test.moc"
