// SPDX-License-Identifier: MIT
// Builds the window's controls from their description.
#pragma once

#include <QFont>
#include <vector>

#include "form_description.h"

class QWidget;

namespace tapwise {

// The font of every control: a sans-serif face whose characters are `height` pixels high when
// `height` is negative (internal leading not counted), as the control descriptions give it.
[[nodiscard]] QFont formFont(int height, bool underline = false);

// Creates every control of kControls on `canvas`, in table order (so each lies above the ones
// before it), and chains the tab stops in their tab order. The widgets come back in table order.
std::vector<QWidget*> buildControls(QWidget& canvas);

}  // namespace tapwise
