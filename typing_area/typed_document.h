// SPDX-License-Identifier: MIT
// The typing area's document seen as the text that was typed into it. It watches every change
// to the document: an edit goes into the typed text's undo history (see UndoHistory) and leaves
// its place to be settled (blocks split or joined, see ParagraphSplitter) once the area is done
// with the event that made it. Undo and redo make their steps' changes in the document.
//
// A change reaches it after the document has changed, so the text it replaced is gone by then.
// Before the area lets anything edit, it names where the edit will be (expectEdits): the text
// around there is copied, and a change inside that copy is read from it. A change elsewhere,
// which no route of the area makes, cannot be undone: it clears the history.
#pragma once

#include <QObject>
#include <QScopedValueRollback>
#include <QString>
#include <QTextDocumentFragment>
#include <optional>
#include <utility>

#include "continuation_breaks.h"
#include "paragraph_splitter.h"
#include "undo_history.h"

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
    // The edits that follow, up to finishEdits(), lie between the typed positions `from` and
    // `to` (or a few characters beyond) and start with the cursor and anchor at `before`.
    void expectEdits(int from, int to, TypedSelection before);
    // Widens the range of expectEdits() to take in the typed positions `from` to `to` as well.
    void expectEditsAlso(int from, int to);
    // Tells the history where the cursor and anchor are now that an event's edits are made.
    void finishEdits(TypedSelection now);

    // The typed text as a plain text edit gives it: paragraph breaks as '\n', no-break spaces
    // as spaces.
    [[nodiscard]] QString plainText() const;
    // The typed text between two typed positions, each paragraph break as
    // QChar::ParagraphSeparator.
    [[nodiscard]] QString text(int typedFrom, int typedTo) const;
    [[nodiscard]] int typedLength() const;
    // The start and the end (before its break) of the typed paragraph at a typed position.
    [[nodiscard]] std::pair<int, int> typedParagraph(int typedPosition) const;
    // The direction of the typed paragraph at a typed position, from its first letter that has
    // one, as a text edit takes it for the arrow keys.
    [[nodiscard]] Qt::LayoutDirection typedParagraphDirection(int typedPosition) const;
    // The typed text between two document positions.
    [[nodiscard]] QTextDocumentFragment fragment(int from, int to) const;

    [[nodiscard]] const ContinuationBreaks& breaks() const { return breaks_; }
    // Where the paragraph that holds `position` starts, and where it ends (before its own
    // paragraph separator), in document positions.
    [[nodiscard]] int paragraphStart(int position) const;
    [[nodiscard]] int paragraphEnd(int position) const;

    // Undoes or redoes one step; returns the cursor and anchor after it, or nothing when there
    // was no step.
    std::optional<TypedSelection> undo();
    std::optional<TypedSelection> redo();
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
    // Whether `text`, put in at the document position `position`, has its paragraph held whole
    // (see ParagraphSplitter).
    [[nodiscard]] bool holdsParagraphWhole(const QString& text, int position) const {
        return splitter_.drawsTaller(text, position);
    }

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
    // A copy of the typed text around where an edit is expected, kept up to date as edits are
    // made in it.
    struct Expected {
        int from = 0;
        QString text;
    };

    void documentChanged(int from, int removed, int added);
    // The change that `edit` made, with the text it replaced; nothing where that text is not
    // known.
    [[nodiscard]] std::optional<TypedChange> changeOf(const TypedEdit& edit);
    void widenUnsettled(int from, int removed, int added);
    std::optional<TypedSelection> replay(const std::optional<UndoStep>& step, bool undo);
    void replace(int typedFrom, int typedLength, const QString& text);
    void reportChange(int from, QString removed, QString added);
    void tellAvailability();

    QTextDocument& document_;
    ContinuationBreaks breaks_;
    UndoHistory history_;
    ParagraphSplitter splitter_;
    Origin origin_ = Origin::Edit;
    EditKind kind_ = EditKind::Typing;
    std::optional<Expected> expected_;
    TypedSelection before_;        // the cursor and anchor before the next edit
    bool changedInEvent_ = false;  // a change was recorded since expectEdits()
    // The document positions that edits touched since the last settling.
    std::optional<std::pair<int, int>> unsettled_;
    bool couldUndo_ = false;
    bool couldRedo_ = false;
};

}  // namespace tapwise
