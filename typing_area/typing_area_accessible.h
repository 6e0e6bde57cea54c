// SPDX-License-Identifier: MIT
// The typing area to an assistive technology: an editable multi-line text whose text is the
// typed text, at any length, and whose offsets, character, word, sentence, line and paragraph
// boundaries, caret and selection count typed characters, as a plain QPlainTextEdit holding the
// same text would give them. Editing through it (insert, delete, replace, set the text) goes the
// road of a paste. Its name is the area's accessibleName.
//
// Qt's own text control reports every change of the area's document, and every move of its
// cursor, at document positions; a split or a join of blocks would reach a screen reader as an
// inserted or removed line break. Those reports never leave the program: an update handler
// (installed with the interface's factory, see typing_area_accessibility.h), chained with
// QAccessible::installUpdateHandler in front of whatever handler was there (or of the
// platform's bridge when none was), drops the text, caret and selection events whose object is
// a typing area unless the area itself sent them, in typed positions. A handler installed
// later must pass events on to the one it replaced, as Qt's own test handler does.
#pragma once

#include <QAccessibleWidget>
#include <utility>

namespace tapwise {

class TypingArea;

class TypingAreaAccessible final : public QAccessibleWidget,
                                   public QAccessibleTextInterface,
                                   public QAccessibleEditableTextInterface {
  public:
    explicit TypingAreaAccessible(TypingArea* area);

    // Sends `event`, which concerns a typing area and counts typed positions, past that handler.
    static void send(QAccessibleEvent& event);

    void* interface_cast(QAccessible::InterfaceType type) override;
    [[nodiscard]] QAccessible::State state() const override;
    [[nodiscard]] QString text(QAccessible::Text type) const override;
    void setText(QAccessible::Text type, const QString& text) override;

    // QAccessibleTextInterface, in typed positions.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    [[nodiscard]] int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    [[nodiscard]] int cursorPosition() const override;
    void setCursorPosition(int position) override;
    [[nodiscard]] QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    [[nodiscard]] int characterCount() const override;
    [[nodiscard]] QRect characterRect(int offset) const override;
    [[nodiscard]] int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // QAccessibleEditableTextInterface, in typed positions; each edit is one paste.
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

  private:
    [[nodiscard]] TypingArea& area() const;
    // The start and end of the unit of `type` at typed position `offset`, as a plain text edit's
    // cursor would find them there.
    [[nodiscard]] std::pair<int, int> boundaries(int offset,
                                                 QAccessible::TextBoundaryType type) const;
    // Character, word and sentence units, found in the typed paragraph around `offset`.
    [[nodiscard]] std::pair<int, int> unitInParagraph(int offset,
                                                      QAccessible::TextBoundaryType type) const;
};

}  // namespace tapwise
