// SPDX-License-Identifier: MIT
// Finding a window's controls by their object names in tests.
#pragma once

#include <QWidget>

namespace tapwise::testing {

// The control of `window` named `name`, or null when there is none of that type.
template <typename T = QWidget>
T* control(const QWidget& window, const char* name) {
    return window.findChild<T*>(QString::fromLatin1(name));
}

}  // namespace tapwise::testing
