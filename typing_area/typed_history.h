// SPDX-License-Identifier: MIT
// The typing area's typed text and its undo history, kept apart from the area's document. The
// document holds breaks of its own that come and go with the area's width; the history must not
// see them, or an undo would reach into them. Every edit of the typed text is recorded here in
// the steps the area's own document would make of it, so undo and redo take the same steps.
#pragma once

#include <QObject>
#include <QString>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <optional>
#include <utility>
#include <vector>

#include "continuation_breaks.h"

namespace tapwise {

// How an edit joins the history.
enum class EditKind {
    Typing,    // an insertion without a paragraph break joins the insertions just before it
    Deleting,  // a removal without a selection joins the removals next to it
    Pasted,    // pasted or dropped text, a step of its own, inserted as a text edit inserts it
    Step,      // anything else is a step of its own
};

// What an undo or a redo did to the typed text, and where the cursor goes after it.
struct HistoryStep {
    TypedEdit edit;
    int cursor = 0;
};

class TypedHistory final : public QObject {
    Q_OBJECT

  public:
    explicit TypedHistory(QObject* parent = nullptr);

    // Records `edit`. One of a step of its own may be reported wider than it is and is narrowed
    // to what it changed, starting no later than `changeStart` where that is ambiguous.
    void record(const TypedEdit& edit, EditKind kind, std::optional<int> changeStart = {});
    // Edits recorded between these two calls make one step.
    void beginStep() { ++stepDepth_; }
    void endStep();
    // Starts over with `text` (paragraph breaks as QChar::ParagraphSeparator) and no history.
    void reset(const QString& text);

    [[nodiscard]] std::optional<HistoryStep> undo();
    [[nodiscard]] std::optional<HistoryStep> redo();
    [[nodiscard]] bool isUndoAvailable() const { return document_.isUndoAvailable(); }
    [[nodiscard]] bool isRedoAvailable() const { return document_.isRedoAvailable(); }

    // The typed text as a plain text: line breaks as '\n', no-break spaces as spaces.
    [[nodiscard]] QString plainText() const { return document_.toPlainText(); }
    // The typed text between two typed positions, paragraph breaks as
    // QChar::ParagraphSeparator.
    [[nodiscard]] QString text(int from, int to) const;
    [[nodiscard]] QTextDocumentFragment fragment(int from, int to) const;
    [[nodiscard]] int length() const { return document_.characterCount() - 1; }
    // The start and the end (before its break) of the typed paragraph that holds `position`.
    [[nodiscard]] std::pair<int, int> paragraphAround(int position) const;
    // The direction of the typed paragraph that holds `position`, from its first letter that
    // has one, as a text edit takes it for the arrow keys.
    [[nodiscard]] Qt::LayoutDirection paragraphDirection(int position) const {
        return document_.findBlock(position).textDirection();
    }

  signals:
    void undoAvailable(bool available);
    void redoAvailable(bool available);

  private:
    // What the last step ended with, which a single insertion or removal right next to it joins.
    struct OpenEnd {
        bool insertion = false;  // an insertion ending at `position`, else a removal at it
        int position = 0;
        // For a removal: the places in the store (see store_) of the characters it removed.
        int storeStart = 0;
        int storeEnd = 0;
    };
    // What one edit did to the places in the store.
    struct StoreEdit {
        int from = 0;
        std::vector<int> removed;
        std::vector<int> added;
    };

    // `edit` without the characters at its start and end that it leaves as they were.
    [[nodiscard]] TypedEdit narrowed(const TypedEdit& edit, std::optional<int> changeStart) const;
    [[nodiscard]] bool joins(const TypedEdit& edit, EditKind kind) const;
    // Whether `edit`, not made yet, removes a paragraph break.
    [[nodiscard]] bool removesBreak(const TypedEdit& edit) const;
    // Keeps openEnd_ as the end of the step now on top of the undo stack.
    void rememberOpenEnd();
    // Makes `edit` in the store's places, the text it adds taking new ones.
    [[nodiscard]] StoreEdit storeEdit(const TypedEdit& edit);
    [[nodiscard]] int place(int position) const {
        return store_[static_cast<std::size_t>(position)];
    }
    // Whether the characters from `from` on for `length` sit one after the other in the store.
    [[nodiscard]] bool inOneRun(int from, int length) const;
    // Takes back, or makes again, what a step did to the places in the store.
    void replayInStore(bool undo);
    void moveCursor(int position);
    [[nodiscard]] std::optional<HistoryStep> replay(bool undo);
    // Calls `read` with a cursor that selects the range, without laying out its paragraph.
    template <typename Read>
    auto readRange(int from, int to, Read read) const;

    QTextDocument document_;
    QTextCursor cursor_;
    std::optional<OpenEnd> openEnd_;
    // What each step on the undo stack ended with, and how many insertions had been made when it
    // did. After an undo or a redo, the area's document joins the step then on top as it would
    // have right after it was made, but an insertion only while no other text has been inserted
    // since (even text undone again): it joins insertions that are contiguous in its store.
    struct StepEnd {
        std::optional<OpenEnd> end;
        int insertions = 0;
    };
    std::vector<StepEnd> stepEnds_;
    int insertions_ = 0;
    // Where each typed character sits in the store of a text document that had the same edits:
    // a document appends all text it inserts to its store, never reuses a place, and puts text
    // back in its old places on an undo or a redo. It joins a removal to the last one only
    // where their characters sat next to each other there.
    std::vector<int> store_;
    int storeLength_ = 0;  // places taken so far
    // What each step did to the places, for the steps on the undo stack (the first
    // storeSteps_) and those that can be redone (the rest).
    std::vector<std::vector<StoreEdit>> storeSteps_;
    std::size_t undoneFrom_ = 0;  // how many of storeSteps_ are on the undo stack
    int stepDepth_ = 0;           // how many beginStep() calls wait for their endStep()
    bool stepOpen_ = false;       // the step's edit block, opened at its first edit
    // The changes that an undo or a redo made, as the document reports them.
    std::optional<TypedEdit> replayed_;
    bool replaying_ = false;
    bool replayedMore_ = false;
};

}  // namespace tapwise
