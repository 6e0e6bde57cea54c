// SPDX-License-Identifier: MIT
// What the typing area's tests and its fuzzer give it: the window's font and size for it, and
// texts to type, the same text every time for the same length.
#pragma once

#include <QFont>
#include <QSize>
#include <QString>
#include <QStringList>

namespace tapwise::testing {

// The size the window gives the typing area.
inline constexpr QSize kTypingAreaSize(401, 145);

// The window's font for the typing area.
inline QFont typingFont() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(16);
    return font;
}

// `pattern` over and over, cut to `length` characters.
inline QString repeatedText(const QString& pattern, int length) {
    QString text;
    while (text.size() < length) text += pattern;
    text.truncate(length);
    return text;
}

// A text with no spaces at all: every line is broken where it is full.
inline QString unbrokenText(int length) { return repeatedText(QStringLiteral("fjdksla"), length); }

// Words of a drill, some long, joined by spaces into a text of `length` characters.
inline QString drillText(int length) {
    const QStringList words{QStringLiteral("fjdk"), QStringLiteral("as"),
                            QStringLiteral("jkl;"), QStringLiteral("dfghjkls"),
                            QStringLiteral("ka"),   QStringLiteral("sdfjklasdf"),
                            QStringLiteral("f"),    QStringLiteral("jj"),
                            QStringLiteral("lad"),  QStringLiteral("fallsfjdk")};
    QString text;
    quint32 seed = 7;
    while (text.size() < length) {
        seed = seed * 1103515245u + 12345u;
        text += words.at(static_cast<qsizetype>((seed >> 16) % words.size()));
        text += u' ';
    }
    text.truncate(length);
    return text;
}

}  // namespace tapwise::testing
