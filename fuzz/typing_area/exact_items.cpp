// SPDX-License-Identifier: MIT
#include "exact_items.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <array>
#include <type_traits>

#include "typing_area.h"

namespace tapwise::fuzz {
namespace {

void readAccessible(QWidget& edit, ExactItems& items) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&edit);
    QAccessibleTextInterface* text = accessible != nullptr ? accessible->textInterface() : nullptr;
    if (text == nullptr) return;
    items.accessibleText = text->text(0, text->characterCount());
    items.accessibleCaret = text->cursorPosition();
    items.accessibleSelections = text->selectionCount();
    if (items.accessibleSelections > 0) {
        text->selection(0, &items.accessibleSelectionStart, &items.accessibleSelectionEnd);
    }
    constexpr std::array kUnits{QAccessible::CharBoundary, QAccessible::WordBoundary,
                                QAccessible::SentenceBoundary, QAccessible::LineBoundary,
                                QAccessible::ParagraphBoundary};
    for (const QAccessible::TextBoundaryType unit : kUnits) {
        int start = -1;
        int end = -1;
        const QString read = text->textAtOffset(items.accessibleCaret, unit, &start, &end);
        items.accessibleUnits.append(
            QStringLiteral("%1-%2 %3").arg(start).arg(end).arg(quotedText(read)));
    }
}

template <typename Value>
QString compared(const char* what, const Value& area, const Value& plain) {
    if (area == plain) return {};
    if constexpr (std::is_same_v<Value, QString>) {
        return QStringLiteral("%1: the typing area has %2, the plain edit %3")
            .arg(QLatin1StringView(what), quotedText(area), quotedText(plain));
    } else {
        return QStringLiteral("%1: the typing area has %2, the plain edit %3")
            .arg(QLatin1StringView(what))
            .arg(area)
            .arg(plain);
    }
}

}  // namespace

QString quotedText(const QString& text) {
    QString out = QStringLiteral("\"");
    for (const QChar character : text) {
        out += character.isPrint() && character.unicode() < 0x7f && character != u'\\'
                   ? QString(character)
                   : QStringLiteral("\\u{%1}").arg(uint{character.unicode()}, 0, 16);
    }
    return out + u'"';
}

QString accessibleTextOf(QWidget& edit) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&edit);
    QAccessibleTextInterface* text = accessible != nullptr ? accessible->textInterface() : nullptr;
    return text != nullptr ? text->text(0, text->characterCount()) : QString();
}

ExactItems exactItemsOf(TypingArea& area) {
    ExactItems items;
    items.text = area.typedText();
    items.cursor = area.typedCursorPosition();
    items.anchor = area.typedAnchor();
    readAccessible(area, items);
    return items;
}

ExactItems exactItemsOf(QPlainTextEdit& plain) {
    ExactItems items;
    items.text = plain.toPlainText();
    items.cursor = plain.textCursor().position();
    items.anchor = plain.textCursor().anchor();
    readAccessible(plain, items);
    return items;
}

QString differenceBetween(const ExactItems& area, const ExactItems& plain) {
    for (QString found : {
             compared("text", area.text, plain.text),
             compared("cursor", area.cursor, plain.cursor),
             compared("anchor", area.anchor, plain.anchor),
             compared("accessible text", area.accessibleText, plain.accessibleText),
             compared("accessible caret", area.accessibleCaret, plain.accessibleCaret),
             compared("accessible selections", area.accessibleSelections,
                      plain.accessibleSelections),
             compared("accessible selection start", area.accessibleSelectionStart,
                      plain.accessibleSelectionStart),
             compared("accessible selection end", area.accessibleSelectionEnd,
                      plain.accessibleSelectionEnd),
         }) {
        if (!found.isEmpty()) return found;
    }
    // Each unit at the caret apart, its text cut short where long, so that a report says which.
    constexpr std::array kUnitNames{"character", "word", "sentence", "line", "paragraph"};
    const auto shortened = [](const QString& unit) {
        return unit.size() > 90 ? unit.left(60) + QStringLiteral("...") + unit.right(20) : unit;
    };
    for (qsizetype i = 0; i < area.accessibleUnits.size() && i < plain.accessibleUnits.size();
         ++i) {
        if (area.accessibleUnits.at(i) == plain.accessibleUnits.at(i)) continue;
        return QStringLiteral(
                   "accessible %1 at the caret: the typing area has %2, the plain edit %3")
            .arg(QLatin1StringView(kUnitNames.at(static_cast<std::size_t>(i))),
                 shortened(area.accessibleUnits.at(i)), shortened(plain.accessibleUnits.at(i)));
    }
    return compared("accessible unit count", area.accessibleUnits.size(),
                    plain.accessibleUnits.size());
}

}  // namespace tapwise::fuzz
