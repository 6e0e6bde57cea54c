// SPDX-License-Identifier: MIT
// The multi-line typing area. Every character typed into it, by a key or through an input
// method, is offered to a handler before the area applies it; a character that the handler
// refuses is not applied.
#pragma once

#include <QPlainTextEdit>
#include <functional>

namespace tapwise {

class TypingArea final : public QPlainTextEdit {
    Q_OBJECT

  public:
    // Called once for each typed character (see typedText), before it is applied; returns false
    // to keep it out of the text.
    using CharacterHandler = std::function<bool(const QString& character)>;

    explicit TypingArea(QWidget* parent);

    void setCharacterHandler(CharacterHandler handler) { handler_ = std::move(handler); }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

  private:
    [[nodiscard]] bool offer(const QString& character) const;

    CharacterHandler handler_;
};

}  // namespace tapwise
