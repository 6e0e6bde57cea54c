// SPDX-License-Identifier: MIT
// A millisecond clock for window tests: it stands still until a test moves it, and can be told
// to fail, which makes the handler that reads it fail with the given message.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "errors.h"
#include "tick_source.h"

namespace tapwise::testing {

class ManualTick final : public TickSource {
  public:
    [[nodiscard]] std::int64_t milliseconds() const override {
        if (failure) throw TrainerError(*failure);
        return now;
    }

    std::int64_t now = 1'000'000;
    std::optional<std::string> failure;
};

}  // namespace tapwise::testing
