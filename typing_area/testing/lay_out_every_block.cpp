// SPDX-License-Identifier: MIT
#include "lay_out_every_block.h"

#include <QAbstractTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

#include "typing_area.h"

namespace tapwise {

void layOutEveryBlock(TypingArea& area) {
    // Goes through the base class, whose document holds the blocks as laid out.
    QTextDocument& document = *static_cast<QPlainTextEdit&>(area).document();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // Asked for its side effect: the layout lays out a block that has no lines yet, and the
        // rectangle is dropped.
        document.documentLayout()->blockBoundingRect(block);
    }
}

}  // namespace tapwise
