// SPDX-License-Identifier: MIT
#include "exact_items.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <type_traits>
#include <utility>

#include "typing_area.h"

namespace tapwise::fuzz {
namespace {

constexpr std::array kUnits{QAccessible::CharBoundary, QAccessible::WordBoundary,
                            QAccessible::SentenceBoundary, QAccessible::LineBoundary,
                            QAccessible::ParagraphBoundary};
constexpr std::array kUnitNames{"character", "word", "sentence", "line", "paragraph"};
// Each unit is read at the caret, before it and after it, in this order.
constexpr std::array kPlaceNames{"at", "before", "after"};
constexpr qsizetype kLineUnit = 3;

QString unitText(int start, int end, const QString& text) {
    return QStringLiteral("%1-%2 %3").arg(start).arg(end).arg(quotedText(text));
}

// The unit of `type` at `offset`, and its neighbours by the area's rule: the unit before is the
// one at the offset before the unit's start, the unit after the one at its end; none before the
// text's start nor after its end (start and end -1). `at` gives a unit's start and end.
template <typename UnitAt>
QStringList unitsAround(int offset, int characters, const UnitAt& at) {
    const auto [start, end] = at(offset);
    QStringList units{unitText(start, end, at.text(start, end))};
    const auto neighbour = [&](bool exists, int from) {
        if (!exists) return unitText(-1, -1, {});
        const auto [nearStart, nearEnd] = at(from);
        return unitText(nearStart, nearEnd, at.text(nearStart, nearEnd));
    };
    units.append(neighbour(start > 0, start - 1));
    units.append(neighbour(end < characters, end));
    return units;
}

// Reads what an assistive technology reads of `edit`. The area's units before and after are
// read as it gives them; a plain edit's are made from its units at offsets by the area's rule,
// since Qt releases answer them unlike each other.
void readAccessible(QWidget& edit, ExactItems& items, bool ownNeighbours) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&edit);
    QAccessibleTextInterface* text = accessible != nullptr ? accessible->textInterface() : nullptr;
    if (text == nullptr) return;
    items.accessibleText = text->text(0, text->characterCount());
    items.accessibleCaret = text->cursorPosition();
    items.accessibleSelections = text->selectionCount();
    if (items.accessibleSelections > 0) {
        text->selection(0, &items.accessibleSelectionStart, &items.accessibleSelectionEnd);
    }
    const int caret = items.accessibleCaret;
    for (const QAccessible::TextBoundaryType unit : kUnits) {
        int start = -1;
        int end = -1;
        const QString read = text->textAtOffset(caret, unit, &start, &end);
        items.accessibleUnits.append(unitText(start, end, read));
        if (ownNeighbours) {
            const QString before = text->textBeforeOffset(caret, unit, &start, &end);
            items.accessibleUnits.append(unitText(start, end, before));
            const QString after = text->textAfterOffset(caret, unit, &start, &end);
            items.accessibleUnits.append(unitText(start, end, after));
            continue;
        }
        struct {
            QAccessibleTextInterface* reader;
            QAccessible::TextBoundaryType unit;
            std::pair<int, int> operator()(int offset) const {
                int unitStart = -1;
                int unitEnd = -1;
                static_cast<void>(reader->textAtOffset(offset, unit, &unitStart, &unitEnd));
                return {unitStart, unitEnd};
            }
            QString text(int from, int to) const { return reader->text(from, to); }
        } at{text, unit};
        items.accessibleUnits.append(unitsAround(caret, text->characterCount(), at).mid(1));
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
    readAccessible(area, items, true);
    return items;
}

ExactItems exactItemsOf(QPlainTextEdit& plain) {
    ExactItems items;
    items.text = plain.toPlainText();
    items.cursor = plain.textCursor().position();
    items.anchor = plain.textCursor().anchor();
    readAccessible(plain, items, false);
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
    // Each unit apart, its text cut short where long, so that a report says which.
    const auto shortened = [](const QString& unit) {
        return unit.size() > 90 ? unit.left(60) + QStringLiteral("...") + unit.right(20) : unit;
    };
    for (qsizetype i = 0; i < area.accessibleUnits.size() && i < plain.accessibleUnits.size();
         ++i) {
        if (area.accessibleUnits.at(i) == plain.accessibleUnits.at(i)) continue;
        const auto unit = static_cast<std::size_t>(i) / kPlaceNames.size();
        const auto place = static_cast<std::size_t>(i) % kPlaceNames.size();
        return QStringLiteral(
                   "accessible %1 %2 the caret: the typing area has %3, the plain edit %4")
            .arg(QLatin1StringView(kUnitNames.at(unit)), QLatin1StringView(kPlaceNames.at(place)),
                 shortened(area.accessibleUnits.at(i)), shortened(plain.accessibleUnits.at(i)));
    }
    return compared("accessible unit count", area.accessibleUnits.size(),
                    plain.accessibleUnits.size());
}

void replaceLinesWhileComposing(const QPlainTextEdit& composing, ExactItems& items) {
    // The line a screen reader reads is the line drawn, which holds the composition: from its
    // first character of the text to its last, leaving out the composition and the space that
    // wrapped the line. Positions of the layout past the composition's start are that much
    // further than those of the text.
    const QTextBlock block = composing.textCursor().block();
    const QTextLayout* layout = block.layout();
    const int composedAt = layout->preeditAreaPosition();
    const auto composed = static_cast<int>(layout->preeditAreaText().size());
    const QString text = items.text;
    struct {
        QTextBlock block;
        const QTextLayout* layout;
        int composedAt;
        int composed;
        const QString* whole;
        int inText(int inLayout) const {
            return inLayout <= composedAt ? inLayout : std::max(composedAt, inLayout - composed);
        }
        std::pair<int, int> operator()(int offset) const {
            const int inBlock = offset - block.position();
            if (inBlock < 0 || inBlock > block.length() - 1) {
                // Another paragraph: it holds no composition, and its units are compared as
                // read from the text alone.
                return {-2, -2};
            }
            const int inLayout = inBlock > composedAt ? inBlock + composed : inBlock;
            const QTextLine line = layout->lineForTextPosition(inLayout);
            if (!line.isValid()) return {offset, offset};
            const int start = inText(line.textStart());
            int end = inText(line.textStart() + line.textLength());
            const bool wrapped = line.lineNumber() < layout->lineCount() - 1;
            if (wrapped && end > start && block.text().at(end - 1).isSpace()) --end;
            return {block.position() + start, block.position() + end};
        }
        QString text(int from, int to) const { return whole->mid(from, to - from); }
    } lineAt{block, layout, composedAt, composed, &text};
    const QStringList lines =
        unitsAround(composing.textCursor().position(), static_cast<int>(text.size()), lineAt);
    for (qsizetype place = 0; place < lines.size(); ++place) {
        // A neighbour in another paragraph keeps the unit read from the text alone.
        if (!lines.at(place).startsWith(QStringLiteral("-2-"))) {
            items.accessibleUnits[kLineUnit * 3 + place] = lines.at(place);
        }
    }
}

}  // namespace tapwise::fuzz
