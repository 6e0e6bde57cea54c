// SPDX-License-Identifier: MIT
// The program: the application object, the one window and the event loop.
#include <QApplication>
#include <QIcon>
#include <QPixmap>

#include "Unit1.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // Task bars on X11 and Wayland compositors match the window to its desktop entry, and so to
    // its menu name and theme icon, by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(TAPWISE_APP_ID));
    // Pixmaps of a named format: an icon made from the bare resource name would probe every
    // image plugin to find out what the file is. The larger one serves screens of twice the
    // density.
    QIcon icon(QPixmap(QStringLiteral(":/MAINICON"), "PNG"));
    // Offered as an icon of its own size too, which task bars may take; Qt would otherwise read
    // the @2x in its name as a picture of 32 x 32 at twice the density.
    QPixmap large(QStringLiteral(":/MAINICON@2x"), "PNG");
    large.setDevicePixelRatio(1.0);
    icon.addPixmap(large);
    QApplication::setWindowIcon(icon);
    // Destroyed on the way out, whether Exit ended the loop or the window was closed; that runs
    // FormDestroy once on either road.
    tapwise::TForm1 window;
    window.show();
    QApplication::exec();
    return 0;
}
