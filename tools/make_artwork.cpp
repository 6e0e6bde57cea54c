// SPDX-License-Identifier: MIT
// Draws the program's artwork into a source tree. Usage: make_artwork ROOT
//
// ROOT/window/resources/ gets what the program carries: the banner (a 232 x 56 baseline JPEG)
// with its 464 x 112 copy for screens of twice the density, and the application icon (32 x 32 in
// the sixteen classic VGA colours, as a palette PNG) with its 64 x 64 copy. ROOT/data/icons/ gets
// what the desktop shows in its menus and task bars: the icon at 16 to 256 pixels and as SVG.
// Every size of a picture is one drawing painted at a scale, so each is drawn, not resized.
#include <QColor>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSvgGenerator>
#include <QVector>
#include <cstdio>

namespace {

// The sixteen colours of the classic VGA palette.
const QVector<QRgb> kVgaPalette{
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
};

// The icon's drawing is 32 units square; the banner's 232 x 56.
constexpr int kIconUnits = 32;
constexpr QSize kBannerSize(232, 56);

// The sizes at which the desktop's icon theme holds the icon.
constexpr int kThemeIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

QFont font(int pixels, bool bold, bool smooth) {
    QFont face(QStringLiteral("Liberation Sans"));
    face.setPixelSize(pixels);
    face.setBold(bold);
    if (!smooth) face.setStyleStrategy(QFont::NoAntialias);
    return face;
}

// A key cap: a rounded square in a finger's colour around a white face with a letter.
void drawKey(QPainter& painter, QRect cap, QColor finger, const QString& letter) {
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(finger);
    painter.drawRoundedRect(cap.adjusted(0, 0, -1, -1), 4, 4);
    const QRect face = cap.adjusted(3, 3, -3, -3);
    painter.fillRect(face, Qt::white);
    painter.setPen(Qt::black);
    painter.setFont(font(13, true, true));
    painter.drawText(face, Qt::AlignCenter, letter);
}

void drawBanner(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, kBannerSize.height());
    sky.setColorAt(0, QColor(236, 242, 255));
    sky.setColorAt(1, QColor(196, 212, 248));
    painter.fillRect(QRect(QPoint(0, 0), kBannerSize), sky);
    drawKey(painter, QRect(8, 6, 22, 22), QColor(255, 128, 64), QStringLiteral("T"));
    drawKey(painter, QRect(32, 6, 22, 22), QColor(128, 0, 64), QStringLiteral("A"));
    drawKey(painter, QRect(20, 29, 22, 22), QColor(0, 128, 0), QStringLiteral("P"));
    drawKey(painter, QRect(44, 29, 22, 22), QColor(128, 128, 255), QStringLiteral("W"));
    painter.setPen(QColor(20, 40, 120));
    painter.setFont(font(28, true, true));
    painter.drawText(QRect(76, 2, 152, 34), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Tapwise"));
    painter.setPen(QColor(60, 60, 60));
    painter.setFont(font(12, false, true));
    painter.drawText(QRect(78, 34, 152, 18), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("touch-typing trainer"));
}

// The banner drawn `scale` times as large, so that its text and edges have that many times the
// detail.
QImage banner(int scale) {
    QImage image(kBannerSize * scale, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.scale(scale, scale);
    drawBanner(painter);
    return image;
}

// The icon: a grey key cap on dark blue with a blue T on its white face. The letter is a path,
// so that the SVG copy needs no font.
void drawIcon(QPainter& painter) {
    painter.setPen(Qt::NoPen);
    painter.fillRect(QRect(0, 0, kIconUnits, kIconUnits), QColor(0, 0, 128));
    painter.setBrush(QColor(128, 128, 128));
    painter.drawRect(3, 5, 26, 25);
    painter.setBrush(QColor(192, 192, 192));
    painter.drawRect(3, 2, 26, 25);
    painter.setBrush(QColor(255, 255, 255));
    const QRect face(6, 5, 20, 18);
    painter.drawRect(face);
    QPainterPath letter;
    letter.addText(0, 0, font(18, true, true), QStringLiteral("T"));
    const QRectF bounds = letter.boundingRect();
    letter.translate(QRectF(face).center() - bounds.center());
    painter.setBrush(QColor(0, 0, 255));
    painter.drawPath(letter);
}

// The icon at `pixels` square, smoothed, for the desktop's icon theme.
QImage themeIcon(int pixels) {
    QImage image(pixels, pixels, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(qreal(pixels) / kIconUnits, qreal(pixels) / kIconUnits);
    drawIcon(painter);
    return image;
}

// The icon `scale` times 32 pixels square in palette colours only: drawn without smoothing, so
// every pixel maps to its own entry.
QImage paletteIcon(int scale) {
    QImage image(kIconUnits * scale, kIconUnits * scale, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.scale(scale, scale);
    drawIcon(painter);
    painter.end();
    return image.convertToFormat(QImage::Format_Indexed8, kVgaPalette,
                                 Qt::ThresholdDither | Qt::AvoidDither);
}

bool saveSvgIcon(const QString& path) {
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(QSize(kIconUnits, kIconUnits));
    svg.setViewBox(QRect(0, 0, kIconUnits, kIconUnits));
    svg.setTitle(QStringLiteral("Tapwise"));
    svg.setDescription(QStringLiteral("A key cap with the letter T"));
    QPainter painter;
    if (!painter.begin(&svg)) return false;
    drawIcon(painter);
    return painter.end();
}

bool saveAll(const QDir& root) {
    const QString resources = root.filePath(QStringLiteral("window/resources/"));
    const QString icons = root.filePath(QStringLiteral("data/icons/"));
    if (!QDir().mkpath(resources) || !QDir().mkpath(icons)) return false;
    bool saved = banner(1).save(resources + QStringLiteral("banner.jpg"), "JPEG", 92) &&
                 banner(2).save(resources + QStringLiteral("banner@2x.jpg"), "JPEG", 92) &&
                 paletteIcon(1).save(resources + QStringLiteral("mainicon.png"), "PNG") &&
                 paletteIcon(2).save(resources + QStringLiteral("mainicon@2x.png"), "PNG") &&
                 saveSvgIcon(icons + QStringLiteral("scalable.svg"));
    for (const int pixels : kThemeIconSizes) {
        saved = saved && themeIcon(pixels).save(
                             icons + QString::number(pixels) + QStringLiteral(".png"), "PNG");
    }
    return saved;
}

}  // namespace

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fputs("usage: make_artwork ROOT\n", stderr);
        return 2;
    }
    const bool saved = saveAll(QDir(QString::fromLocal8Bit(argv[1])));
    if (!saved) std::fputs("make_artwork: could not write the pictures\n", stderr);
    return saved ? 0 : 1;
}
