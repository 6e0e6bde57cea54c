// SPDX-License-Identifier: MIT
// Draws the program's artwork: the banner (a 232 x 56 baseline JPEG) and the application icon
// (32 x 32 in the sixteen classic VGA colours, as a palette PNG). Usage: make_artwork FOLDER
#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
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

QImage banner() {
    QImage image(232, 56, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 56);
    sky.setColorAt(0, QColor(236, 242, 255));
    sky.setColorAt(1, QColor(196, 212, 248));
    painter.fillRect(image.rect(), sky);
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
    return image;
}

QImage icon() {
    // Drawn in palette colours only, without smoothing, so every pixel maps to its own entry.
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(QColor(0, 0, 128));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(128, 128, 128));
    painter.drawRect(3, 5, 26, 25);
    painter.setBrush(QColor(192, 192, 192));
    painter.drawRect(3, 2, 26, 25);
    painter.setBrush(QColor(255, 255, 255));
    painter.drawRect(6, 5, 20, 18);
    painter.setPen(QColor(0, 0, 255));
    painter.setFont(font(18, true, false));
    painter.drawText(QRect(6, 5, 20, 18), Qt::AlignCenter, QStringLiteral("T"));
    painter.end();
    return image.convertToFormat(QImage::Format_Indexed8, kVgaPalette,
                                 Qt::ThresholdDither | Qt::AvoidDither);
}

}  // namespace

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fputs("usage: make_artwork FOLDER\n", stderr);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const bool saved = banner().save(folder + QStringLiteral("/banner.jpg"), "JPEG", 92) &&
                       icon().save(folder + QStringLiteral("/mainicon.png"), "PNG");
    if (!saved) std::fputs("make_artwork: could not write the pictures\n", stderr);
    return saved ? 0 : 1;
}
