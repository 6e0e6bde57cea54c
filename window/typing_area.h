// SPDX-License-Identifier: MIT
// The multi-line typing area. Every character typed into it, by a key or through an input
// method, is offered to a handler before the area applies it; a character that the handler
// refuses is not applied.
//
// A user who never presses Enter types one paragraph that grows without end, and a text edit
// lays its whole paragraph out again on every key. The area therefore keeps its document in
// short blocks (see ParagraphSplitter): a long paragraph is held in several, split where its
// lines start, so it looks the same. Everything that reads, copies or edits the text treats
// those breaks as absent, and the area keeps its own undo history of the typed text.
#pragma once

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPointF>
#include <functional>
#include <optional>
#include <utility>

namespace tapwise {

class TypedDocument;

class TypingArea final : public QPlainTextEdit {
    Q_OBJECT

  public:
    // Called once for each typed character (see typedText in typed_key.h), before it is
    // applied; returns false to keep it out of the text.
    using CharacterHandler = std::function<bool(const QString& character)>;

    explicit TypingArea(QWidget* parent);

    void setCharacterHandler(CharacterHandler handler) { handler_ = std::move(handler); }

    // The text as typed: what toPlainText() would give if no paragraph had been split.
    [[nodiscard]] QString typedText() const;

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    Q_INVOKABLE QVariant inputMethodQuery(Qt::InputMethodQuery query, QVariant argument) const;

  public slots:
    // The area's own undo and redo; the document keeps no history (see TypedDocument).
    void undo();
    void redo();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    [[nodiscard]] QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* source) override;

  private:
    // How the cursor came to a position; it decides where a cursor that ended up at the end of
    // a block that the next one continues goes, since the whole paragraph has one position there
    // and shows it differently depending on the move.
    enum class Landing {
        Forward,    // moved or typed forward: the start of the next line
        Click,      // clicked: before the line's last character, as on any wrapped line
        Vertical,   // moved up or down: as a click, keeping the column that up and down keep
        EndOfLine,  // End: before the line's final space, as on any wrapped line
    };
    class Handling;

    [[nodiscard]] bool offer(const QString& character) const;
    void typeCharacters(const QStringList& characters);
    void editByKey(QKeyEvent* event);
    // Puts the cursor on the side of a break where `event` acts: before it for keys that act
    // backwards, after it for the others.
    void stepOntoBreakFor(const QKeyEvent& event);
    void keepCursorOffBreaks(Landing landing);
    void applyInputMethodEvent(QInputMethodEvent* event);
    // The document range, from the cursor, of a range that counts typed characters from it.
    [[nodiscard]] std::pair<int, int> documentRange(int typedStart, int typedLength) const;
    void selectWholeParagraphs();
    void moveWithinArea(QDropEvent* event);
    void replay(std::optional<int> cursor);
    // Settles the edits made so far, keeping the same text at the top of the view.
    void settle();
    void scheduleSettle();
    void resplit();
    // Whether an input method is composing text at the cursor.
    [[nodiscard]] bool composing() const;
    [[nodiscard]] int topTypedPosition() const;
    void showAtTop(int typedPosition);

    CharacterHandler handler_;
    TypedDocument* typed_ = nullptr;
    int splitWidth_ = -1;  // the width the paragraphs were last split for
    bool handling_ = false;
    bool resplitWaits_ = false;  // for a composition to end (see resplit)
    bool settleScheduled_ = false;
    // A press soon after a double click, near it, selects whole paragraphs, and a drag from
    // there extends by paragraphs.
    QElapsedTimer sinceDoubleClick_;
    QPointF doubleClickAt_;
    bool selectingParagraphs_ = false;
};

}  // namespace tapwise
