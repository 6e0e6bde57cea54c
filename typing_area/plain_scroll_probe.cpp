// SPDX-License-Identifier: MIT
#include "plain_scroll_probe.h"

#include <QAbstractTextDocumentLayout>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>

namespace tapwise {

// A plain edit that is never shown. A hidden widget gets no resize events, and a plain edit
// lays its text out to its viewport's width on that event, so it is given one here.
class PlainScrollProbe::HiddenEdit final : public QPlainTextEdit {
  public:
    HiddenEdit() {
        setFrameShape(QFrame::NoFrame);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setUndoRedoEnabled(false);
    }

    // Makes the viewport `size` (the whole widget: no frame, no scroll bars) and lays the text
    // out to its width.
    void fit(const QSize& size) {
        if (viewport()->size() == size) return;
        const QSize old = this->size();
        resize(size);
        viewport()->resize(size);
        QResizeEvent resized(size, old);
        resizeEvent(&resized);
    }
};

PlainScrollProbe::PlainScrollProbe() = default;

PlainScrollProbe::~PlainScrollProbe() = default;

int PlainScrollProbe::topAfterShowing(const QPlainTextEdit& like, const QString& text,
                                      bool startsDocument, int cursor) {
    // Never shown: no window, nothing for an assistive technology to find.
    if (!edit_) edit_ = std::make_unique<HiddenEdit>();
    HiddenEdit& edit = *edit_;
    edit.setFont(like.font());
    edit.setLineWrapMode(like.lineWrapMode());
    edit.setWordWrapMode(like.wordWrapMode());
    edit.setTabStopDistance(like.tabStopDistance());
    edit.setCenterOnScroll(like.centerOnScroll());
    edit.document()->setDocumentMargin(like.document()->documentMargin());
    edit.fit(like.viewport()->size());
    // An empty paragraph above stands for the paragraphs before the text, which the edit does
    // not reach: the text's own first paragraph is then not the document's first.
    const int opening = startsDocument ? 0 : 1;
    edit.setPlainText(startsDocument ? text : u'\n' + text);
    // Laid out whole, so that the scroll bar reaches every line (the text is short).
    QAbstractTextDocumentLayout* layout = edit.document()->documentLayout();
    for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next()) {
        layout->blockBoundingRect(block);
    }
    QTextCursor placed(edit.document());
    placed.setPosition(std::clamp(cursor + opening, 0, edit.document()->characterCount() - 1));
    edit.setTextCursor(placed);
    // From the window's top, whether or not placing the cursor scrolled (a running Qt may).
    edit.verticalScrollBar()->setValue(opening);
    edit.ensureCursorVisible();

    const QTextBlock top =
        edit.document()->findBlockByLineNumber(edit.verticalScrollBar()->value());
    const int line = edit.verticalScrollBar()->value() - top.firstLineNumber();
    int position = top.position();
    if (line > 0 && line < top.layout()->lineCount()) {
        position += top.layout()->lineAt(line).textStart();
    }
    return std::max(0, position - opening);
}

}  // namespace tapwise
