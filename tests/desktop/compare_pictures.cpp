// SPDX-License-Identifier: MIT
// Compares two pictures by what they show rather than by their bytes.
// Usage: compare_pictures [--largest N] [--usual N --share PERCENT] [--mean X] FIRST SECOND
//
// A PNG or JPEG is decoded. An SVG is rendered at several sizes, and its title and description
// must read the same. The pictures must have the same size and pixel format. Two pixels differ by
// the largest difference of their channels (red, green, blue, alpha: 0 to 255), and
//   - no pixels may differ by more than --largest (default 0: the pixels must be equal),
//   - at most --share percent of them may differ by more than --usual (default: --largest),
//   - they may differ by at most --mean on average (default: --largest).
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
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

// The sides of the squares that an SVG is rendered into: smaller than its drawing's 32 units, its
// own size, larger, and one that is no multiple of it.
constexpr int kSvgSides[] = {16, 32, 48, 100, 256};

struct Limits {
    int largest = 0;
    int usual = 0;
    double share = 0;  // percent of the pixels
    double mean = 0;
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

// Compares two decoded pictures; `what` names them in the messages. True when they agree.
bool agree(const QImage& first, const QImage& second, const Limits& limits, const QString& what) {
    if (first.size() != second.size() || first.format() != second.format()) {
        std::printf("%s: %dx%d in pixel format %d against %dx%d in format %d\n", qPrintable(what),
                    first.width(), first.height(), int(first.format()), second.width(),
                    second.height(), int(second.format()));
        return false;
    }
    const Difference found = difference(first, second, limits.usual);
    const double share = 100.0 * double(found.beyondUsual) / (first.width() * first.height());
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
    parser.addOptions({largest, usual, share, mean});
    parser.process(application);

    bool read[4] = {};
    Limits limits;
    limits.largest = parser.value(largest).toInt(&read[0]);
    limits.usual = parser.value(usual).toInt(&read[1]);
    limits.share = parser.value(share).toDouble(&read[2]);
    limits.mean = parser.value(mean).toDouble(&read[3]);
    if (!parser.isSet(usual)) limits.usual = limits.largest;
    if (!parser.isSet(mean)) limits.mean = limits.largest;
    const QStringList pictures = parser.positionalArguments();
    if (pictures.size() != 2 ||
        std::find(std::begin(read), std::end(read), false) != std::end(read)) {
        std::fputs(
            "usage: compare_pictures [--largest N] [--usual N --share PERCENT] [--mean X] "
            "FIRST SECOND\n",
            stderr);
        return 2;
    }
    const bool svg = pictures[0].endsWith(u".svg") || pictures[1].endsWith(u".svg");
    return svg ? compareSvg(pictures[0], pictures[1], limits)
               : compareRaster(pictures[0], pictures[1], limits);
}
