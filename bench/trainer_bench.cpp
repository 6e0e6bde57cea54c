// SPDX-License-Identifier: MIT
// The cost of the training logic's hot paths, on the fake window and clock.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "fake_window.h"
#include "figures.h"
#include "heap_counter.h"
#include "number_text.h"
#include "trainer.h"

namespace tapwise::bench {
namespace {

using testing::FakeTick;
using testing::FakeWindow;
using testing::heapUse;

// A created trainer with `activeKeys` keys on (2, 16 or 31: the space bar comes last).
struct Session {
    explicit Session(int activeKeys) {
        trainer.FormCreate();
        for (int keys = 2; keys < std::min(activeKeys, 30); keys += 2) trainer.IncreaseLetters();
        if (activeKeys == 31) trainer.KeyClick(KeyLabel::Label1);
        tick.now = 1'000'000;
        trainer.btnStartClick();
    }
    FakeWindow window;
    FakeTick tick;
    Trainer trainer{window, tick};
};

// Reports heap allocations per iteration between construction and destruction.
class AllocationsPerIteration {
  public:
    explicit AllocationsPerIteration(benchmark::State& state)
        : state_(state), start_(heapUse().allocations) {}
    ~AllocationsPerIteration() {
        state_.counters["allocs/iter"] =
            benchmark::Counter(static_cast<double>(heapUse().allocations - start_),
                               benchmark::Counter::kAvgIterations);
    }
    AllocationsPerIteration(const AllocationsPerIteration&) = delete;
    AllocationsPerIteration& operator=(const AllocationsPerIteration&) = delete;

  private:
    benchmark::State& state_;
    std::uint64_t start_;
};

// A letter: timing, slow-key tracking and recording. Every 4096 letters a word end, outside the
// timing, keeps the recorded word at a realistic length.
void keystroke(benchmark::State& state) {
    Session session(static_cast<int>(state.range(0)));
    const AllocationsPerIteration allocations(state);
    std::int64_t typed = 0;
    for (auto _ : state) {
        session.tick.now += 120;
        session.trainer.edtTextKeyPress("f");
        if (++typed % 4096 == 0) {
            state.PauseTiming();
            session.trainer.edtTextKeyPress(" ");
            state.ResumeTiming();
        }
    }
}
BENCHMARK(keystroke)->Arg(2)->Arg(31);

// A word end: figures, read-back, introduction step and the next drill word.
void wordEnd(benchmark::State& state) {
    Session session(static_cast<int>(state.range(0)));
    const AllocationsPerIteration allocations(state);
    for (auto _ : state) {
        session.tick.now += 600;
        session.trainer.edtTextKeyPress(" ");
    }
}
BENCHMARK(wordEnd)->Arg(2)->Arg(16)->Arg(31);

void createNewWord(benchmark::State& state) {
    Session session(static_cast<int>(state.range(0)));
    for (auto _ : state) session.trainer.CreateNewWord();
}
BENCHMARK(createNewWord)->Arg(2)->Arg(16)->Arg(31);

// One introduction step. Below a full keyboard a step switches keys on, so each iteration also
// switches them off again with two clicks; with all 31 keys on it is the scan alone.
void introductionStep(benchmark::State& state) {
    const auto activeKeys = static_cast<int>(state.range(0));
    Session session(activeKeys);
    const auto undo = [&session, activeKeys] {
        if (activeKeys >= 30) return;
        const auto entry = static_cast<std::size_t>(activeKeys);
        session.trainer.KeyClick(*keyLabelOfCaption(LetterSet[entry]));
        session.trainer.KeyClick(*keyLabelOfCaption(LetterSet[entry + 1]));
    };
    for (auto _ : state) {
        session.trainer.IncreaseLetters();
        undo();
    }
}
BENCHMARK(introductionStep)->Arg(2)->Arg(16)->Arg(31);

void numberText(benchmark::State& state) {
    std::int64_t hundredths = 1801;
    for (auto _ : state) {
        const std::string text = formatHundredths(hundredths, ".");
        benchmark::DoNotOptimize(numberTextExceeds(text, ".", 18));
        hundredths = (hundredths * 7 + 13) % 2'142'000'000;
    }
}
BENCHMARK(numberText);

}  // namespace
}  // namespace tapwise::bench

BENCHMARK_MAIN();
