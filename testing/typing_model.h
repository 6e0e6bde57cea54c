// SPDX-License-Identifier: MIT
// What the window should hold after a sequence of keys sent to the typing area, worked out
// alongside without looking at the window: the area's text, applied as the area applies each key,
// and the trainer's tally of words, as the trainer counts each key.
#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <utility>

namespace tapwise::stress {

class TypingModel {
  public:
    // Starts from the text the area holds now.
    explicit TypingModel(QString text) : text_(std::move(text)) {}

    // Whether the trainer takes the keys that follow: only while at least one key is active.
    // The area applies them either way.
    void setTrainerTakesKeys(bool takes) { trainerTakesKeys_ = takes; }
    // Start was pressed at `tick` with at least one key active: the tally starts again. The
    // recorded keystrokes are not touched; only a word end clears them.
    void start(std::int64_t tick);
    // A printable character other than the blank.
    void type(QChar character);
    // Backspace: the area loses its last character (if any); the trainer records "\b".
    void backspace();
    // Enter: the area gets a line break; the trainer records "\r".
    void enter();
    // A blank at `tick` while `drillWord` was shown: a word end, correct when the keystrokes
    // recorded since the previous one are exactly the drill word.
    void wordEnd(const std::string& drillWord, std::int64_t tick);
    // Ctrl+V: the trainer records the control character, the area gets the clipboard's text.
    void paste(const QString& clipboard);

    [[nodiscard]] const QString& text() const { return text_; }
    [[nodiscard]] const std::string& recorded() const { return recorded_; }
    [[nodiscard]] std::int32_t words() const { return words_; }
    [[nodiscard]] std::int32_t correct() const { return correct_; }
    [[nodiscard]] std::int64_t startTick() const { return startTick_; }
    [[nodiscard]] std::int64_t endTick() const { return endTick_; }

  private:
    QString text_;
    std::string recorded_;
    std::int32_t words_ = 0;
    std::int32_t correct_ = 0;
    std::int64_t startTick_ = 0;
    std::int64_t endTick_ = 0;
    bool trainerTakesKeys_ = true;
};

}  // namespace tapwise::stress
