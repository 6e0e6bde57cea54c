// SPDX-License-Identifier: MIT
#include "key_place.h"

#include <algorithm>

namespace tapwise {
namespace {

QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QString accessibleDescriptionOf(const ControlRow& entry) {
    if (entry.keyRow.empty()) return toQString(entry.accessibleDescription);
    return QStringLiteral("%1, %2").arg(toQString(entry.accessibleDescription),
                                        toQString(entry.keyRow));
}

QString keyPlace(KeyLabel label) {
    // Each key label is the one control that clicks with its caption.
    const auto found = std::find_if(kControls.begin(), kControls.end(), [label](const auto& entry) {
        return entry.event == Event::KeyClick && entry.text == captionOf(label);
    });
    return found == kControls.end() ? QString() : accessibleDescriptionOf(*found);
}

}  // namespace tapwise
