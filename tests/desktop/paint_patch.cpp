// SPDX-License-Identifier: MIT
// Paints a 3x3 patch of another colour into a picture, to check that compare_pictures sees it.
// Usage: paint_patch IN OUT X Y QUALITY
//
// The patch's centre is X percent of the way across the picture and Y percent of the way down. Its
// colour is the colour under its centre with each channel moved half the scale towards its farther
// end (so 40 becomes 168, 200 becomes 72). OUT is written in the format its name ends in, a JPEG at
// QUALITY (0 to 100); with X and Y both -1 nothing is painted, so that the encoding alone can be
// compared too. Exits 0 when written, 2 when the picture cannot be read or written.
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <cstdio>

namespace {

int farther(int channel) { return channel < 128 ? channel + 128 : channel - 128; }

}  // namespace

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    bool read[3] = {};
    const int x = arguments.value(3).toInt(&read[0]);
    const int y = arguments.value(4).toInt(&read[1]);
    const int quality = arguments.value(5).toInt(&read[2]);
    if (arguments.size() != 6 || !read[0] || !read[1] || !read[2]) {
        std::fputs("usage: paint_patch IN OUT X Y QUALITY\n", stderr);
        return 2;
    }
    QImage picture(arguments[1]);
    if (picture.isNull()) {
        std::fprintf(stderr, "%s is no readable picture\n", qPrintable(arguments[1]));
        return 2;
    }
    // Painted in pixels: Qt reads a name ending in "@2x" as a picture of two pixels a point.
    picture.setDevicePixelRatio(1);
    if (x != -1 || y != -1) {
        const int centreX = std::clamp(picture.width() * x / 100, 1, picture.width() - 2);
        const int centreY = std::clamp(picture.height() * y / 100, 1, picture.height() - 2);
        const QColor under = picture.pixelColor(centreX, centreY);
        const QColor patch(farther(under.red()), farther(under.green()), farther(under.blue()));
        QPainter painter(&picture);
        painter.fillRect(centreX - 1, centreY - 1, 3, 3, patch);
    }
    if (!picture.save(arguments[2], nullptr, quality)) {
        std::fprintf(stderr, "%s could not be written\n", qPrintable(arguments[2]));
        return 2;
    }
    return 0;
}
