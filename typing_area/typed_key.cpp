// SPDX-License-Identifier: MIT
#include "typed_key.h"

#include <algorithm>

namespace tapwise {
namespace {

// The control character that Ctrl with `key` types, or 0 for none. Ctrl+A is 1, Ctrl+Z 26, and
// the five keys after Z in ASCII give 27 to 31.
char16_t controlCharacter(int key) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<char16_t>(key - Qt::Key_A + 1);
    switch (key) {
        case Qt::Key_BracketLeft:
            return 27;
        case Qt::Key_Backslash:
            return 28;
        case Qt::Key_BracketRight:
            return 29;
        case Qt::Key_AsciiCircum:
            return 30;
        case Qt::Key_Underscore:
            return 31;
        default:
            return 0;
    }
}

bool holdsControlCharacter(const QString& text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.category() == QChar::Other_Control; });
}

}  // namespace

QString textOfKey(const QKeyEvent& event) {
    // Alt combinations are menu keys, not typing.
    if (event.modifiers().testFlag(Qt::AltModifier)) return {};
    switch (event.key()) {
        case Qt::Key_Backspace:
            return QStringLiteral("\b");
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return QStringLiteral("\r");
        case Qt::Key_Escape:
            return QStringLiteral("\x1b");
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return {};
        default:
            break;
    }
    if (event.modifiers().testFlag(Qt::ControlModifier)) {
        // The desktop may or may not have turned the key's text into the control character
        // already; the key itself says which one it is.
        if (const char16_t control = controlCharacter(event.key()); control != 0) {
            return QString(QChar(control));
        }
        return event.key() == Qt::Key_Space ? QStringLiteral(" ") : QString();
    }
    // Delete carries "\x7f" and some function keys other control codes: none of them types.
    const QString text = event.text();
    return holdsControlCharacter(text) ? QString() : text;
}

QStringList charactersOf(const QString& text) {
    QStringList characters;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair =
            text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        characters.append(text.mid(i, pair ? 2 : 1));
        if (pair) ++i;
    }
    return characters;
}

}  // namespace tapwise
