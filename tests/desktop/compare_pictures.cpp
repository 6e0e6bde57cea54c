// SPDX-License-Identifier: MIT
// Compares two pictures by what they show rather than by their bytes.
// Usage: compare_pictures [--lossy] [--largest N] [--usual N --share PERCENT] [--mean X] FIRST
//        SECOND
//
// A PNG or JPEG is decoded. An SVG is rendered at several sizes, and its title and description
// must read the same. The pictures must have the same size and pixel format. Two pixels differ by
// the largest difference of their channels (red, green, blue, alpha: 0 to 255), and
//   - no pixels may differ by more than --largest (default 0: the pixels must be equal),
//   - at most --share percent of them may differ by more than --usual (default: --largest),
//   - they may differ by at most --mean on average (default: --largest).
//
// With --lossy (for JPEG pictures, whose encoders differ in what they throw away) the same limits
// apply to two other differences instead, each taken both ways and each against the best match
// within one pixel, so that a glyph edge that a font build puts a pixel over does not count:
//   - brightness, pixel by pixel, which every encoder keeps at full resolution;
//   - colour (the two colour-difference channels, whichever differs more), as the mean over each
//     2x2 block of pixels, the resolution an encoder may halve colour to.
// A patch of another colour three pixels wide covers a whole block and stays caught.
// Exits 0 when they agree, 1 when they differ (saying how), 2 when they cannot be compared.
#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The sides of the squares that an SVG is rendered into: smaller than its drawing's 32 units, its
// own size, larger, and one that is no multiple of it.
constexpr int kSvgSides[] = {16, 32, 48, 100, 256};

struct Limits {
    int largest = 0;
    int usual = 0;
    double share = 0;  // percent of the pixels
    double mean = 0;
    bool lossy = false;
};

// How far apart two pictures of one size are, channel by channel.
struct Difference {
    int largest = 0;
    QPoint where;  // a pixel with the largest difference
    qsizetype beyondUsual = 0;
    double mean = 0;
};

Difference difference(const QImage& first, const QImage& second, int usual) {
    const QImage a = first.convertToFormat(QImage::Format_ARGB32);
    const QImage b = second.convertToFormat(QImage::Format_ARGB32);
    Difference found;
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* lineA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* lineB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = lineA[x];
            const QRgb q = lineB[x];
            const int channels[] = {std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                    std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))};
            const int most = *std::max_element(std::begin(channels), std::end(channels));
            sum += most;
            if (most > usual) ++found.beyondUsual;
            if (most > found.largest) {
                found.largest = most;
                found.where = QPoint(x, y);
            }
        }
    }
    found.mean = sum / (double(a.width()) * a.height());
    return found;
}

// One channel of a picture, or of its 2x2 blocks: `width` x `height` samples, each with one or
// two values (brightness; or the two colour differences).
struct Plane {
    int width = 0;
    int height = 0;
    std::vector<double> first;
    std::vector<double> second;  // empty for brightness
};

// Brightness of each pixel, and colour of each 2x2 block (the mean of its pixels, fewer at a right
// or bottom edge of odd length), in the channels a JPEG encoder stores: ITU-R BT.601, full range.
std::pair<Plane, Plane> brightnessAndColour(const QImage& picture) {
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    Plane brightness{image.width(), image.height(), {}, {}};
    Plane colour{(image.width() + 1) / 2, (image.height() + 1) / 2, {}, {}};
    brightness.first.assign(std::size_t(brightness.width) * std::size_t(brightness.height), 0);
    const std::size_t blocks = std::size_t(colour.width) * std::size_t(colour.height);
    colour.first.assign(blocks, 0);
    colour.second.assign(blocks, 0);
    std::vector<int> counts(blocks, 0);
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const double r = qRed(line[x]);
            const double g = qGreen(line[x]);
            const double b = qBlue(line[x]);
            brightness.first[std::size_t(y) * std::size_t(image.width()) + std::size_t(x)] =
                0.299 * r + 0.587 * g + 0.114 * b;
            const std::size_t block =
                std::size_t(y / 2) * std::size_t(colour.width) + std::size_t(x / 2);
            colour.first[block] += -0.168736 * r - 0.331264 * g + 0.5 * b;
            colour.second[block] += 0.5 * r - 0.418688 * g - 0.081312 * b;
            ++counts[block];
        }
    }
    for (std::size_t block = 0; block < blocks; ++block) {
        colour.first[block] /= counts[block];
        colour.second[block] /= counts[block];
    }
    return {brightness, colour};
}

// How far sample `at` of `a` is from its best match among the samples of `b` within one place.
double nearest(const Plane& a, const Plane& b, int x, int y) {
    const std::size_t at = std::size_t(y) * std::size_t(a.width) + std::size_t(x);
    double best = 1e9;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int bx = x + dx;
            const int by = y + dy;
            if (bx < 0 || by < 0 || bx >= b.width || by >= b.height) continue;
            const std::size_t other = std::size_t(by) * std::size_t(b.width) + std::size_t(bx);
            double distance = std::abs(a.first[at] - b.first[other]);
            if (!a.second.empty()) {
                distance = std::max(distance, std::abs(a.second[at] - b.second[other]));
            }
            best = std::min(best, distance);
        }
    }
    return best;
}

// How far apart two planes of one size are, each sample against its best match nearby, both ways.
Difference nearbyDifference(const Plane& a, const Plane& b, int usual) {
    Difference found;
    double sum = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const int most = int(std::lround(std::max(nearest(a, b, x, y), nearest(b, a, x, y))));
            sum += most;
            if (most > usual) ++found.beyondUsual;
            if (most > found.largest) {
                found.largest = most;
                found.where = QPoint(x, y);
            }
        }
    }
    found.mean = sum / (double(a.width) * a.height);
    return found;
}

// Whether one difference between pictures of `samples` samples keeps to the limits; says how not.
bool withinLimits(const Difference& found, double samples, const Limits& limits,
                  const QString& what) {
    const double share = 100.0 * double(found.beyondUsual) / samples;
    bool same = true;
    if (found.largest > limits.largest) {
        std::printf("%s: a pixel differs by %d at (%d, %d), more than %d\n", qPrintable(what),
                    found.largest, found.where.x(), found.where.y(), limits.largest);
        same = false;
    }
    // The share and the mean say more than the largest difference only when set below it.
    if (limits.usual < limits.largest && share > limits.share) {
        std::printf("%s: %.2f %% of the pixels differ by more than %d, more than %g %%\n",
                    qPrintable(what), share, limits.usual, limits.share);
        same = false;
    }
    if (limits.mean < limits.largest && found.mean > limits.mean) {
        std::printf("%s: the pixels differ by %.3f on average, more than %g\n", qPrintable(what),
                    found.mean, limits.mean);
        same = false;
    }
    return same;
}

// Compares two decoded pictures; `what` names them in the messages. True when they agree.
bool agree(const QImage& first, const QImage& second, const Limits& limits, const QString& what) {
    if (first.size() != second.size() || first.format() != second.format()) {
        std::printf("%s: %dx%d in pixel format %d against %dx%d in format %d\n", qPrintable(what),
                    first.width(), first.height(), int(first.format()), second.width(),
                    second.height(), int(second.format()));
        return false;
    }
    if (!limits.lossy) {
        return withinLimits(difference(first, second, limits.usual),
                            double(first.width()) * first.height(), limits, what);
    }
    const auto [brightnessA, colourA] = brightnessAndColour(first);
    const auto [brightnessB, colourB] = brightnessAndColour(second);
    const bool brightness = withinLimits(nearbyDifference(brightnessA, brightnessB, limits.usual),
                                         double(brightnessA.width) * brightnessA.height, limits,
                                         what + QStringLiteral(", brightness"));
    const bool colour = withinLimits(nearbyDifference(colourA, colourB, limits.usual),
                                     double(colourA.width) * colourA.height, limits,
                                     what + QStringLiteral(", colour of the 2x2 blocks"));
    return brightness && colour;
}

QImage rendered(QSvgRenderer& svg, int side) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    svg.render(&painter);
    return image;
}

// The texts of an SVG's title and description elements, or nothing when it is no readable XML.
std::optional<QStringList> titleAndDescription(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QXmlStreamReader xml(&file);
    QStringList texts;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && (xml.name() == u"title" || xml.name() == u"desc")) {
            texts << xml.name().toString() + QStringLiteral(": ") + xml.readElementText();
        }
    }
    if (xml.hasError()) return std::nullopt;
    return texts;
}

int compareSvg(const QString& first, const QString& second, const Limits& limits) {
    QSvgRenderer a(first);
    QSvgRenderer b(second);
    const auto textsA = titleAndDescription(first);
    const auto textsB = titleAndDescription(second);
    if (!a.isValid() || !b.isValid() || !textsA || !textsB) {
        std::printf("%s or %s is no readable SVG\n", qPrintable(first), qPrintable(second));
        return 2;
    }
    bool same = true;
    if (*textsA != *textsB) {
        std::printf("the SVGs' title and description differ: %s against %s\n",
                    qPrintable(textsA->join(u", ")), qPrintable(textsB->join(u", ")));
        same = false;
    }
    if (a.defaultSize() != b.defaultSize() || a.viewBoxF() != b.viewBoxF()) {
        std::puts("the SVGs differ in their size or view box");
        same = false;
    }
    for (const int side : kSvgSides) {
        same = agree(rendered(a, side), rendered(b, side), limits,
                     QStringLiteral("rendered at %1 pixels").arg(side)) &&
               same;
    }
    return same ? 0 : 1;
}

int compareRaster(const QString& first, const QString& second, const Limits& limits) {
    const QImage a(first);
    const QImage b(second);
    if (a.isNull() || b.isNull()) {
        std::printf("%s or %s is no readable picture\n", qPrintable(first), qPrintable(second));
        return 2;
    }
    return agree(a, b, limits, QStringLiteral("decoded")) ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption largest(QStringLiteral("largest"), QString(), QStringLiteral("N"),
                                     QStringLiteral("0"));
    const QCommandLineOption usual(QStringLiteral("usual"), QString(), QStringLiteral("N"),
                                   QStringLiteral("0"));
    const QCommandLineOption share(QStringLiteral("share"), QString(), QStringLiteral("PERCENT"),
                                   QStringLiteral("0"));
    const QCommandLineOption mean(QStringLiteral("mean"), QString(), QStringLiteral("X"),
                                  QStringLiteral("0"));
    const QCommandLineOption lossy(QStringLiteral("lossy"));
    parser.addOptions({lossy, largest, usual, share, mean});
    parser.process(application);

    bool read[4] = {};
    Limits limits;
    limits.largest = parser.value(largest).toInt(&read[0]);
    limits.usual = parser.value(usual).toInt(&read[1]);
    limits.share = parser.value(share).toDouble(&read[2]);
    limits.mean = parser.value(mean).toDouble(&read[3]);
    limits.lossy = parser.isSet(lossy);
    if (!parser.isSet(usual)) limits.usual = limits.largest;
    if (!parser.isSet(mean)) limits.mean = limits.largest;
    const QStringList pictures = parser.positionalArguments();
    if (pictures.size() != 2 ||
        std::find(std::begin(read), std::end(read), false) != std::end(read)) {
        std::fputs(
            "usage: compare_pictures [--lossy] [--largest N] [--usual N --share PERCENT] "
            "[--mean X] FIRST SECOND\n",
            stderr);
        return 2;
    }
    const bool svg = pictures[0].endsWith(u".svg") || pictures[1].endsWith(u".svg");
    return svg ? compareSvg(pictures[0], pictures[1], limits)
               : compareRaster(pictures[0], pictures[1], limits);
}
