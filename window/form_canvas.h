// SPDX-License-Identifier: MIT
// The surface the window's 93 controls stand on, inside the scroll area that lets a window
// smaller than they need scroll. It is a class of its own so that a screen reader can be given
// the controls without it (see form_accessible.h).
#pragma once

#include <QWidget>

namespace tapwise {

class FormCanvas final : public QWidget {
    Q_OBJECT

  public:
    using QWidget::QWidget;
};

}  // namespace tapwise
