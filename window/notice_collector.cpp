// SPDX-License-Identifier: MIT
#include "notice_collector.h"

namespace tapwise {

void NoticeCollector::handlerStarts() {
    drillWritten_ = false;
    switchedOn_.clear();
}

std::optional<QString> NoticeCollector::noticeAfterHandler(
    Notice notice, const QString& drill, const std::function<bool(KeyLabel)>& isOn) {
    if (!drillWritten_) return std::nullopt;
    notice.drill = drill;
    if (everyKeyTold_) {
        notice.keys = switchedOn_;
    } else {
        // The first notice tells every key that is on, whichever way it came on.
        for (std::size_t i = 0; i < kKeyLabelCount; ++i) {
            const auto label = static_cast<KeyLabel>(i);
            if (isOn(label)) notice.keys.push_back(label);
        }
        notice.allKeys = true;
        everyKeyTold_ = true;
    }
    return noticeText(notice);
}

}  // namespace tapwise
