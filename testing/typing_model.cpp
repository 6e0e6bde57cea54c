// SPDX-License-Identifier: MIT
#include "typing_model.h"

namespace tapwise::stress {

void TypingModel::start(std::int64_t tick) {
    words_ = 0;
    correct_ = 0;
    startTick_ = tick;
}

void TypingModel::type(QChar character) {
    text_.append(character);
    if (trainerTakesKeys_) recorded_ += QString(character).toStdString();
}

void TypingModel::backspace() {
    // The caret stays at the end, so Backspace takes the last character, a line break included.
    text_.chop(1);
    if (trainerTakesKeys_) recorded_ += '\b';
}

void TypingModel::enter() {
    text_.append(u'\n');
    if (trainerTakesKeys_) recorded_ += '\r';
}

void TypingModel::wordEnd(const std::string& drillWord, std::int64_t tick) {
    text_.append(u' ');
    if (!trainerTakesKeys_) return;
    ++words_;
    if (recorded_ == drillWord) ++correct_;
    recorded_.clear();
    endTick_ = tick;
}

void TypingModel::paste(const QString& clipboard) {
    if (trainerTakesKeys_) recorded_ += '\x16';
    text_.append(clipboard);
}

}  // namespace tapwise::stress
