// SPDX-License-Identifier: MIT
// Answers the program's error boxes in tests: each modal message box that opens while a watcher
// lives is recorded and closed with its OK button, as a user would.
#pragma once

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>

namespace tapwise::testing {

struct SeenBox {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    int buttonCount = 0;
    bool applicationModal = false;  // no other window of the program took input meanwhile
};

class ErrorBoxWatcher final : public QObject {
    Q_OBJECT

  public:
    ErrorBoxWatcher();

    QList<SeenBox> seen;

  private:
    void answer();

    QTimer poll_;
};

}  // namespace tapwise::testing
