// SPDX-License-Identifier: MIT
#include "error_box.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>

namespace tapwise {
namespace {

constexpr qsizetype kTitleLimit = 255;
constexpr unsigned char kFullStop = '.';

}  // namespace

QString applicationTitle(const QString& programPath) {
    QString name = QFileInfo(programPath).fileName();
    if (const qsizetype dot = name.indexOf(u'.'); dot >= 0) name.truncate(dot);
    if (name.size() > 1) name = name.left(1) + name.mid(1).toLower();
    return name.left(kTitleLimit);
}

QString errorBoxText(std::string_view message) {
    QString text = QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size()));
    if (!message.empty() && static_cast<unsigned char>(message.back()) > kFullStop) {
        text += u'.';
    }
    return text;
}

void showErrorBox(QWidget* owner, const QString& text) {
    QMessageBox box(QMessageBox::Critical,
                    applicationTitle(QCoreApplication::applicationFilePath()), text,
                    QMessageBox::Ok, owner);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    // The window that was active before gets the keyboard back when the box closes, whether or
    // not the desktop would see to it.
    const QPointer<QWidget> active = QApplication::activeWindow();
    box.exec();
    if (active && active->isVisible()) active->activateWindow();
}

}  // namespace tapwise
