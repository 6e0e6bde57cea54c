// SPDX-License-Identifier: MIT
// Saves what an X window shows, its children included, as a PNG. Usage: grab_window ID FILE
// (ID as xdotool or xwininfo print it, decimal or 0x-hex). Run it on the xcb platform.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <cstdio>

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    if (argc != 3) {
        std::fputs("usage: grab_window ID FILE\n", stderr);
        return 2;
    }
    bool valid = false;
    const WId window = QString::fromLatin1(argv[1]).toULongLong(&valid, 0);
    if (!valid) {
        std::fputs("grab_window: not a window id\n", stderr);
        return 2;
    }
    const QPixmap picture = QGuiApplication::primaryScreen()->grabWindow(window);
    if (picture.isNull() || !picture.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fputs("grab_window: could not grab or save the window\n", stderr);
        return 1;
    }
    return 0;
}
