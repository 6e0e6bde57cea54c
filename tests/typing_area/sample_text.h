// SPDX-License-Identifier: MIT
// Texts that the typing area's tests type: the same text every time for the same length.
#pragma once

#include <QString>

namespace tapwise::testing {

// `pattern` over and over, cut to `length` characters.
inline QString repeatedText(const QString& pattern, int length) {
    QString text;
    while (text.size() < length) text += pattern;
    text.truncate(length);
    return text;
}

// A text with no spaces at all: every line is broken where it is full.
inline QString unbrokenText(int length) { return repeatedText(QStringLiteral("fjdksla"), length); }

}  // namespace tapwise::testing
