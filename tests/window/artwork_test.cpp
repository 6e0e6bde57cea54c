// SPDX-License-Identifier: MIT
// The program's pictures, as kept in its resources: the banner is a 232 x 56 baseline JPEG with
// three 8-bit components, the icon a 32 x 32 picture in 16 colours; each has a copy of twice the
// width and height for denser screens, in the same form.
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSet>
#include <QTest>

class ArtworkTest : public QObject {
    Q_OBJECT

  private slots:
    void bannerIsABaselineColourJpeg_data();
    void bannerIsABaselineColourJpeg();
    void iconHasSixteenColours_data();
    void iconHasSixteenColours();
};

void ArtworkTest::bannerIsABaselineColourJpeg_data() {
    QTest::addColumn<QString>("resource");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("banner") << QStringLiteral(":/Image1") << 232 << 56;
    QTest::newRow("banner at 2x") << QStringLiteral(":/Image1@2x") << 464 << 112;
}

void ArtworkTest::bannerIsABaselineColourJpeg() {
    QFETCH(QString, resource);
    QFETCH(int, width);
    QFETCH(int, height);
    QFile file(resource);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("\xFF\xD8"));
    // The first start-of-frame marker tells the coding: FF C0 is baseline.
    qsizetype at = 2;
    while (at + 4 < bytes.size()) {
        QCOMPARE(static_cast<unsigned char>(bytes[at]), 0xFFu);
        const auto marker = static_cast<unsigned char>(bytes[at + 1]);
        const int length = (static_cast<unsigned char>(bytes[at + 2]) << 8) |
                           static_cast<unsigned char>(bytes[at + 3]);
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
            marker != 0xCC) {
            QCOMPARE(marker, 0xC0u);
            const auto* frame = reinterpret_cast<const unsigned char*>(bytes.constData() + at + 4);
            QCOMPARE(int(frame[0]), 8);  // bits per component
            QCOMPARE((frame[1] << 8) | frame[2], height);
            QCOMPARE((frame[3] << 8) | frame[4], width);
            QCOMPARE(int(frame[5]), 3);  // components
            return;
        }
        at += 2 + length;
    }
    QFAIL("no start-of-frame marker");
}

void ArtworkTest::iconHasSixteenColours_data() {
    QTest::addColumn<QString>("resource");
    QTest::addColumn<int>("side");
    QTest::newRow("icon") << QStringLiteral(":/MAINICON") << 32;
    QTest::newRow("icon at 2x") << QStringLiteral(":/MAINICON@2x") << 64;
}

void ArtworkTest::iconHasSixteenColours() {
    QFETCH(QString, resource);
    QFETCH(int, side);
    QImageReader reader(resource, "PNG");
    const QImage icon = reader.read();
    QCOMPARE(icon.size(), QSize(side, side));
    QCOMPARE(icon.format(), QImage::Format_Indexed8);
    QCOMPARE(icon.colorCount(), 16);
    QSet<QRgb> used;
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) used.insert(icon.pixel(x, y));
    }
    QVERIFY(used.size() > 2 && used.size() <= 16);
}

QTEST_GUILESS_MAIN(ArtworkTest)
#include "artwork_test.moc"
