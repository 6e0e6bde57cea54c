// SPDX-License-Identifier: MIT
// What the window keeps to tell a screen reader about a handler's outcome: whether the handler
// wrote a drill word, which keys it switched on, and whether a notice has yet named every key.
// The window feeds it what the trainer does to it; it makes the notice's text.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "key_labels.h"
#include "notice_text.h"

namespace tapwise {

class NoticeCollector {
  public:
    // A handler begins: it has written nothing and switched nothing on yet.
    void handlerStarts();
    // The running handler wrote the drill word.
    void drillWritten() noexcept { drillWritten_ = true; }
    [[nodiscard]] bool drillWasWritten() const noexcept { return drillWritten_; }
    // The running handler switched `label` on.
    void keySwitchedOn(KeyLabel label) { switchedOn_.push_back(label); }

    // The notice about the handler that just ended, or nothing when it wrote no drill word.
    // `notice` holds what the window knows of the word end (the wrong word, the figures), `drill`
    // is the drill word shown. The first notice names every key on, as `isOn` tells; later ones
    // name the keys their handler switched on.
    [[nodiscard]] std::optional<QString> noticeAfterHandler(
        Notice notice, const QString& drill, const std::function<bool(KeyLabel)>& isOn);

  private:
    bool drillWritten_ = false;
    std::vector<KeyLabel> switchedOn_;
    bool everyKeyTold_ = false;
};

}  // namespace tapwise
