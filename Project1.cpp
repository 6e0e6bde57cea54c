// SPDX-License-Identifier: MIT
// The program: the application object, the one window and the event loop.
#include <QApplication>
#include <QIcon>
#include <QPixmap>

#include "Unit1.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // A pixmap of a named format: an icon made from the bare resource name would probe every
    // image plugin to find out what the file is.
    QApplication::setWindowIcon(QIcon(QPixmap(QStringLiteral(":/MAINICON"), "PNG")));
    // Destroyed on the way out, whether Exit ended the loop or the window was closed; that runs
    // FormDestroy once on either road.
    tapwise::TForm1 window;
    window.show();
    QApplication::exec();
    return 0;
}
