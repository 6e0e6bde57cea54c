// SPDX-License-Identifier: MIT
#include "trainer_snapshot.h"

#include "fuzz_event.h"

namespace tapwise::fuzz {
namespace {

// Copies the trainer's state and its fake window's contents into a plain value, and names the
// first part in which two such values differ. takeSnapshot fills the value; firstDifference passes
// each pair of parts through one Comparison, which prints both sides with the `shown` overload for
// their type. When several parts differ, the order of the calls decides which is reported. A field
// added to the snapshot has to be handled in both functions, or a change in it goes unnoticed.
std::string shown(const std::string& text) { return quoted(text); }
std::string shown(std::int64_t number) { return std::to_string(number); }
std::string shown(bool flag) { return flag ? "yes" : "no"; }

std::string shown(const std::vector<std::string>& keys) {
    std::string out = "{";
    // The size exceeds 1 once something follows the opening brace, so the space goes only between
    // keys, as in {"f" "j"}. The quotes keep "space bar" readable as one key.
    for (const std::string& key : keys) out += (out.size() > 1 ? " " : "") + quoted(key);
    return out + "}";
}

std::string shown(const std::array<Color, kKeyLabelCount>& colours) {
    std::string out = "blue: {";
    for (std::size_t i = 0; i < kKeyLabelCount; ++i) {
        if (colours[i] == clBlue) out += " " + std::string(captionOf(static_cast<KeyLabel>(i)));
    }
    return out + " }";
}

// Remembers the first part that differs, with both values.
class Comparison {
  public:
    template <typename T>
    void operator()(const char* name, const T& expected, const T& actual) {
        // Once a difference is stored, later calls leave it alone, so the caller can compare
        // everything without checking in between.
        if (first_ || expected == actual) return;
        first_ = std::string(name) + ": expected " + shown(expected) + ", got " + shown(actual);
    }
    [[nodiscard]] std::optional<std::string> first() const { return first_; }

  private:
    std::optional<std::string> first_;
};

}  // namespace

TrainerSnapshot takeSnapshot(const Trainer& trainer, const testing::FakeWindow& window) {
    TrainerSnapshot snapshot;
    const TrainerState& state = trainer.state();
    // The trainer may have no key set yet. The flag records that, because an empty set would leave
    // `keys` just as empty.
    if (const KeySet* keys = state.FKeyList.get()) {
        snapshot.hasKeySet = true;
        snapshot.keys.reserve(static_cast<std::size_t>(keys->count()));
        for (std::int32_t i = 0; i < keys->count(); ++i) snapshot.keys.push_back(keys->at(i));
    }
    snapshot.recWord = state.FRecWord;
    snapshot.total = state.FTotal;
    snapshot.correct = state.FCorrect;
    snapshot.startTick = state.FStartTick;
    snapshot.endTick = state.FEndTick;
    snapshot.lastTick = state.FLastTick;
    snapshot.weakLetter1 = state.WeakLetter1;
    snapshot.weakDur1 = state.WeakDur1;
    snapshot.weakLetter2 = state.WeakLetter2;
    snapshot.weakDur2 = state.WeakDur2;
    // text() uses the control's enum value as an index into four strings, so the enumerators must
    // stay within 0 to 3.
    for (const TextControl control :
         {TextControl::edtWord, TextControl::edtSpd, TextControl::edtAcc, TextControl::edtText}) {
        snapshot.text(control) = window.text(control);
    }
    for (std::size_t i = 0; i < kKeyLabelCount; ++i) {
        snapshot.colours[i] = window.color(static_cast<KeyLabel>(i));
    }
    snapshot.focusCount = window.focusCount;
    snapshot.randSeed = trainer.random().RandSeed;
    snapshot.separator = trainer.decimalSeparator();
    return snapshot;
}

std::optional<std::string> firstDifference(const TrainerSnapshot& expected,
                                           const TrainerSnapshot& actual) {
    Comparison compare;
    // The only comparison that tells a missing key set from an empty one.
    compare("key set existence", expected.hasKeySet, actual.hasKeySet);
    compare("key set", expected.keys, actual.keys);
    compare("FRecWord", expected.recWord, actual.recWord);
    // A 32-bit number converts equally well to the 64-bit and the bool overload of `shown`, which
    // makes the call ambiguous. Widening it first selects the number overload.
    compare("FTotal", std::int64_t{expected.total}, std::int64_t{actual.total});
    compare("FCorrect", std::int64_t{expected.correct}, std::int64_t{actual.correct});
    compare("FStartTick", expected.startTick, actual.startTick);
    compare("FEndTick", expected.endTick, actual.endTick);
    compare("FLastTick", expected.lastTick, actual.lastTick);
    compare("WeakLetter1", expected.weakLetter1, actual.weakLetter1);
    compare("WeakDur1", expected.weakDur1, actual.weakDur1);
    compare("WeakLetter2", expected.weakLetter2, actual.weakLetter2);
    compare("WeakDur2", expected.weakDur2, actual.weakDur2);
    compare("edtWord", expected.text(TextControl::edtWord), actual.text(TextControl::edtWord));
    compare("edtSpd", expected.text(TextControl::edtSpd), actual.text(TextControl::edtSpd));
    compare("edtAcc", expected.text(TextControl::edtAcc), actual.text(TextControl::edtAcc));
    compare("edtText", expected.text(TextControl::edtText), actual.text(TextControl::edtText));
    compare("label colours", expected.colours, actual.colours);
    compare("focus count", std::int64_t{expected.focusCount}, std::int64_t{actual.focusCount});
    compare("RandSeed", std::int64_t{expected.randSeed}, std::int64_t{actual.randSeed});
    compare("decimal separator", expected.separator, actual.separator);
    return compare.first();
}

}  // namespace tapwise::fuzz
