// SPDX-License-Identifier: MIT
// The floor for the start-up and memory benchmarks: the least a Qt Widgets window with the
// trainer's kind of content costs. One plain text edit and 33 labels, as many as the trainer's
// window has, and nothing else.
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Floor"));
    window.resize(577, 391);
    constexpr int kLabels = 33;
    for (int i = 0; i < kLabels; ++i) {
        auto* label = new QLabel(QString(QChar(u'A' + i % 26)), &window);
        label->setGeometry(8 + 40 * (i % 10), 8 + 40 * (i / 10), 25, 25);
    }
    auto* text = new QPlainTextEdit(&window);
    text->setGeometry(16, 224, 401, 145);
    window.show();
    return QApplication::exec();
}
