// SPDX-License-Identifier: MIT
// A created trainer on a fake window and a fake clock, with helpers to drive it like a user.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "fake_window.h"
#include "trainer.h"

namespace tapwise::testing {

class TrainerTest : public ::testing::Test {
  protected:
    // The window logs the labels that turn blue from the creation on.
    TrainerTest() {
        window.logTurningBlue = true;
        trainer.FormCreate();
    }

    // Types each byte of `keys` as one character, `msEach` milliseconds after the one before.
    void type(std::string_view keys, std::int64_t msEach = 0) {
        for (const char key : keys) {
            tick.advance(msEach);
            trainer.edtTextKeyPress(std::string_view(&key, 1));
        }
    }

    // The active keys in key-set order.
    [[nodiscard]] std::vector<std::string> activeKeys() const {
        std::vector<std::string> keys;
        const KeySet* set = trainer.state().FKeyList.get();
        for (std::int32_t i = 0; set != nullptr && i < set->count(); ++i)
            keys.push_back(set->at(i));
        return keys;
    }

    [[nodiscard]] std::string shown(TextControl control) const { return window.text(control); }

    // A label is blue when its key is active and white when it is not.
    void expectColoursMatchKeys() const {
        constexpr Color kBlue = 0xFF0000;
        constexpr Color kWhite = 0xFFFFFF;
        const KeySet& keys = *trainer.state().FKeyList;
        for (std::size_t i = 0; i < kKeyLabelCount; ++i) {
            const auto label = static_cast<KeyLabel>(i);
            std::string key(captionOf(label));
            for (char& c : key) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
            EXPECT_EQ(window.color(label), keys.indexOf(key) >= 0 ? kBlue : kWhite) << key;
        }
    }

    FakeWindow window;
    FakeTick tick;
    Trainer trainer{window, tick};
};

}  // namespace tapwise::testing
