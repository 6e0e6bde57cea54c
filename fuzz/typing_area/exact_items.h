// SPDX-License-Identifier: MIT
// What the typing area must show exactly as a plain text edit does: the text, the cursor and the
// anchor, and what an assistive technology reads of them.
#pragma once

#include <QString>
#include <QStringList>

class QPlainTextEdit;
class QWidget;

namespace tapwise {
class TypingArea;
}

namespace tapwise::fuzz {

// The exact items of one edit, in positions of its typed text.
struct ExactItems {
    QString text;
    int cursor = 0;
    int anchor = 0;
    QString accessibleText;
    int accessibleCaret = 0;
    int accessibleSelections = 0;
    int accessibleSelectionStart = 0;
    int accessibleSelectionEnd = 0;
    // What a screen reader reads around the caret, a unit at a time: the character, word,
    // sentence, line and paragraph, each at the caret, before it and after it, each as its
    // start, end and text. A plain edit's units before and after are made from its units at
    // offsets, by the area's rule: the unit before is the one at the offset before the unit at
    // the caret starts, the unit after the one where it ends, and none (-1-1) past either end.
    QStringList accessibleUnits;
};

[[nodiscard]] ExactItems exactItemsOf(TypingArea& area);
[[nodiscard]] ExactItems exactItemsOf(QPlainTextEdit& plain);

// While `composing` shows an input method's composition, sets the lines of `items` (read from
// a plain edit holding the same text alone) to those drawn in `composing`, in positions of the
// text, by the same rule for the units around them.
void replaceLinesWhileComposing(const QPlainTextEdit& composing, ExactItems& items);

// Empty where the two agree; otherwise the first item that differs, with both values.
[[nodiscard]] QString differenceBetween(const ExactItems& area, const ExactItems& plain);

// The whole text an assistive technology reads of `edit` (empty without a text interface).
[[nodiscard]] QString accessibleTextOf(QWidget& edit);

// `text` in quotes, with characters outside printable ASCII written as \u{...}.
[[nodiscard]] QString quotedText(const QString& text);

}  // namespace tapwise::fuzz
