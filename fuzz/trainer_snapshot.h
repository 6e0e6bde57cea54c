// SPDX-License-Identifier: MIT
// A copy of everything the trainer and its fake window hold, so two moments can be compared.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fake_window.h"
#include "key_labels.h"
#include "trainer.h"
#include "trainer_window.h"

namespace tapwise::fuzz {

inline constexpr std::size_t kTextControlCount = 4;

struct TrainerSnapshot {
    bool hasKeySet = false;
    std::vector<std::string> keys;  // in key-set order
    std::string recWord;
    std::int32_t total = 0;
    std::int32_t correct = 0;
    std::int64_t startTick = 0;
    std::int64_t endTick = 0;
    std::int64_t lastTick = 0;
    std::string weakLetter1;
    std::int64_t weakDur1 = 0;
    std::string weakLetter2;
    std::int64_t weakDur2 = 0;
    std::array<std::string, kTextControlCount> texts;  // by TextControl
    std::array<Color, kKeyLabelCount> colours{};       // by KeyLabel
    int focusCount = 0;
    std::uint32_t randSeed = 0;
    std::string separator;

    [[nodiscard]] std::string& text(TextControl control) {
        return texts[static_cast<std::size_t>(control)];
    }
    [[nodiscard]] const std::string& text(TextControl control) const {
        return texts[static_cast<std::size_t>(control)];
    }
};

[[nodiscard]] TrainerSnapshot takeSnapshot(const Trainer& trainer,
                                           const testing::FakeWindow& window);

// The name of the first part in which `actual` differs from `expected`, or nothing.
[[nodiscard]] std::optional<std::string> firstDifference(const TrainerSnapshot& expected,
                                                         const TrainerSnapshot& actual);

}  // namespace tapwise::fuzz
