// SPDX-License-Identifier: MIT
#include "notice_text.h"

namespace tapwise {

QString wordEndNotice(const QString& word, const QString& speed, const QString& accuracy) {
    return QStringLiteral("Next: %1. Speed %2 wpm, accuracy %3 %").arg(word, speed, accuracy);
}

QString startNotice(const QString& word) { return QStringLiteral("Next: %1.").arg(word); }

}  // namespace tapwise
