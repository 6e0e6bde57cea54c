// SPDX-License-Identifier: MIT
#include "error_box_watcher.h"

#include <QAbstractButton>
#include <QApplication>

namespace tapwise::testing {

ErrorBoxWatcher::ErrorBoxWatcher() {
    // A zero timer runs whenever an event loop is idle, so also inside the box's own loop.
    poll_.setInterval(0);
    connect(&poll_, &QTimer::timeout, this, &ErrorBoxWatcher::answer);
    poll_.start();
}

void ErrorBoxWatcher::answer() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    SeenBox record;
    record.caption = box->windowTitle();
    record.text = box->text();
    record.icon = box->icon();
    record.buttons = box->standardButtons();
    record.buttonCount = static_cast<int>(box->buttons().size());
    record.applicationModal = box->windowModality() == Qt::ApplicationModal;
    seen.append(record);
    if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
        ok->click();
    } else {
        box->reject();
    }
}

}  // namespace tapwise::testing
