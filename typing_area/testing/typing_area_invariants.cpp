// SPDX-License-Identifier: MIT
#include "typing_area_invariants.h"

#include <QAbstractTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextLayout>
#include <set>

#include "continuation_breaks.h"
#include "typed_document.h"
#include "typing_area.h"

namespace tapwise {
namespace {

// Where the lines of `paragraph` start when it is laid out whole as the plain text layout lays
// out `first`, the paragraph's first block: the same font, options and line width.
std::set<int> lineStarts(const QTextBlock& first, const QString& paragraph) {
    const QTextLayout& laidOut = *first.layout();
    QTextLayout whole(paragraph, first.document()->defaultFont());
    whole.setTextOption(laidOut.textOption());
    const qreal width = laidOut.lineAt(0).width();
    std::set<int> starts;
    whole.beginLayout();
    for (QTextLine line = whole.createLine(); line.isValid(); line = whole.createLine()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(width);
        starts.insert(line.textStart());
    }
    whole.endLayout();
    return starts;
}

}  // namespace

QString brokenInvariant(const TypingArea& area) {
    // The blocks, as the text edit the area is built on holds them, and the area's list of the
    // breaks among them.
    const QPlainTextEdit& edit = area;
    const QTextDocument& document = *edit.document();
    const auto* typed = area.findChild<const TypedDocument*>(QString(), Qt::FindDirectChildrenOnly);
    if (typed == nullptr) return QStringLiteral("the area keeps no typed document");
    const ContinuationBreaks& breaks = typed->breaks();

    // 2. The typed text is the document's text without the breaks.
    QString joined;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin() && !breaks.continues(block)) joined += u'\n';
        joined += block.text();
    }
    // As QTextDocument::toPlainText() gives it: line separators as line feeds, no-break spaces
    // as spaces.
    joined.replace(QChar(QChar::LineSeparator), u'\n').replace(QChar(QChar::Nbsp), u' ');
    if (joined != area.typedText()) return QStringLiteral("the typed text is not the document's");

    // 1. Every break starts a line of its paragraph laid out whole; while an input method
    // composes, its text is in the layout and the breaks wait for it to end.
    const QTextLayout* cursorLayout = edit.textCursor().block().layout();
    const bool composing = cursorLayout != nullptr && !cursorLayout->preeditAreaText().isEmpty();
    for (QTextBlock block = document.begin(); block.isValid() && !composing;) {
        QString paragraph = block.text();
        std::vector<int> breakOffsets;
        QTextBlock next = block.next();
        for (; next.isValid() && breaks.continues(next); next = next.next()) {
            breakOffsets.push_back(static_cast<int>(paragraph.size()));
            paragraph += next.text();
        }
        if (!breakOffsets.empty()) {
            document.documentLayout()->blockBoundingRect(block);  // lays it out
            const std::set<int> starts = lineStarts(block, paragraph);
            for (const int offset : breakOffsets) {
                // After a line separator, the block before would end with an empty line.
                if (paragraph.at(offset - 1) == QChar(QChar::LineSeparator)) {
                    return QStringLiteral(
                               "a break at %1 of the paragraph at %2 follows a line "
                               "separator")
                        .arg(offset)
                        .arg(breaks.typedPosition(block.position()));
                }
                QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, paragraph);
                characters.setPosition(offset);
                if (!characters.isAtBoundary()) {
                    return QStringLiteral("a break at %1 of the paragraph at %2 splits a character")
                        .arg(offset)
                        .arg(breaks.typedPosition(block.position()));
                }
                if (starts.count(offset) == 0) {
                    return QStringLiteral("a break at %1 of the paragraph at %2 starts no line")
                        .arg(offset)
                        .arg(breaks.typedPosition(block.position()));
                }
            }
        }
        block = next;
    }

    // 3. The cursor and the anchor rest off the ends of continued blocks.
    const QTextCursor cursor = edit.textCursor();
    if (breaks.endsBeforeContinuation(cursor.position()) ||
        breaks.endsBeforeContinuation(cursor.anchor())) {
        return QStringLiteral("the cursor rests at the end of a continued block");
    }
    return {};
}

}  // namespace tapwise
