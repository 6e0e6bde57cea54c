// SPDX-License-Identifier: MIT
// The typing area's document seen as the text that was typed into it. It watches every change
// to the document: an edit goes into the typed text's history, and leaves its place to be
// settled (blocks split or joined, see ParagraphSplitter) once the area is done with the event
// that made it. Undo and redo replay the history into the document.
#pragma once

#include <QObject>
#include <QScopedValueRollback>
#include <QString>
#include <QTextDocumentFragment>
#include <optional>

#include "continuation_breaks.h"
#include "paragraph_splitter.h"
#include "typed_history.h"

class QTextDocument;

namespace tapwise {

class TypedDocument final : public QObject {
    Q_OBJECT

  public:
    // Watches `document`, whose own undo history it turns off: that history would hold the
    // breaks made here, and undo would reach into them.
    TypedDocument(QTextDocument& document, QObject* parent);

    // How the edits made while the returned guard lives join the history; Typing otherwise.
    [[nodiscard]] QScopedValueRollback<EditKind> editsAs(EditKind kind) {
        return QScopedValueRollback<EditKind>(kind_, kind);
    }
    // Where the edits made while the returned guard lives start at the latest, in typed
    // positions (the start of the selection they replace): a change reported wider than it is
    // is narrowed to start no later than that, where the text around it repeats.
    [[nodiscard]] QScopedValueRollback<std::optional<int>> editsFrom(int typedPosition) {
        return QScopedValueRollback<std::optional<int>>(changeStart_, typedPosition);
    }
    // Edits between these two calls undo as one step.
    void beginStep() { history_.beginStep(); }
    void endStep() { history_.endStep(); }

    // The typed text: the paragraph breaks that were typed and no others.
    [[nodiscard]] QString plainText() const { return history_.plainText(); }
    // The typed text between two typed positions, each paragraph break as
    // QChar::ParagraphSeparator.
    [[nodiscard]] QString text(int typedFrom, int typedTo) const;
    [[nodiscard]] int typedLength() const { return history_.length(); }
    // The start and the end (before its break) of the typed paragraph at a typed position.
    [[nodiscard]] std::pair<int, int> typedParagraph(int typedPosition) const {
        return history_.paragraphAround(typedPosition);
    }
    [[nodiscard]] Qt::LayoutDirection typedParagraphDirection(int typedPosition) const {
        return history_.paragraphDirection(typedPosition);
    }
    // The typed text between two document positions, with its formats.
    [[nodiscard]] QTextDocumentFragment fragment(int from, int to) const;

    [[nodiscard]] const ContinuationBreaks& breaks() const { return breaks_; }
    // Where the paragraph that holds `position` starts, and where it ends (before its own
    // paragraph separator), in document positions.
    [[nodiscard]] int paragraphStart(int position) const;
    [[nodiscard]] int paragraphEnd(int position) const;

    // Undoes or redoes one step; returns the document position for the cursor after it, or
    // nothing when there was no step.
    std::optional<int> undo();
    std::optional<int> redo();
    [[nodiscard]] bool isUndoAvailable() const { return history_.isUndoAvailable(); }
    [[nodiscard]] bool isRedoAvailable() const { return history_.isRedoAvailable(); }

    // Whether edits wait to be settled.
    [[nodiscard]] bool isUnsettled() const { return unsettled_.has_value(); }
    // Settles the edits made since the last call; `cursor` is where typing goes on. Returns
    // whether the document's blocks changed.
    bool settle(int cursor);
    // Splits every paragraph afresh, after the lines changed width. Returns whether the
    // document's blocks changed.
    bool resplit(int cursor);
    // Holds the paragraph at the document position `position` in one block until the next
    // settling splits it again.
    void joinParagraph(int position);

  signals:
    void undoAvailable(bool available);
    void redoAvailable(bool available);
    // The document was edited; the edit waits to be settled.
    void edited();
    // The typed text changed: `removed` at typed position `from` became `added` (paragraph
    // breaks as '\n', the parts left as they were taken off both ends). Emitted only while an
    // assistive technology listens, for edits, undo and redo, never for splits and joins.
    void typedTextChanged(int from, const QString& removed, const QString& added);

  private:
    enum class Origin {
        Edit,     // the area, the user or the program changed the text
        Replay,   // an undo or a redo is changing the text
        Splitter  // blocks are being split or joined; the text stays the same
    };

    void documentChanged(int from, int removed, int added);
    void widenUnsettled(int from, int removed, int added);
    std::optional<int> replay(const std::optional<HistoryStep>& step);
    void reportChange(int from, QString removed, QString added);

    QTextDocument& document_;
    ContinuationBreaks breaks_;
    TypedHistory history_;
    ParagraphSplitter splitter_;
    Origin origin_ = Origin::Edit;
    EditKind kind_ = EditKind::Typing;
    std::optional<int> changeStart_;  // see editsFrom()
    // The document positions that edits touched since the last settling.
    std::optional<std::pair<int, int>> unsettled_;
    // What an undo or a redo is replacing, read before it does so.
    QString replayedText_;
};

}  // namespace tapwise
