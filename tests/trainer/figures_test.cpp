// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>

#include "errors.h"
#include "figures.h"

namespace tapwise {
namespace {

// Checks the two figures as whole hundredths, so 1801 stands for 18.01. Both tables pin truncation
// instead of rounding, and products too large for 32 bits. The edges are an elapsed time of zero,
// which is counted as 1 ms, and a word total of zero, which raises an error.
struct Speed {
    std::int32_t total;
    std::int64_t elapsed;
    std::int64_t hundredths;
};

void PrintTo(const Speed& row, std::ostream* out) {
    *out << row.total << "words" << row.elapsed << "ms";
}

class SpeedFigure : public ::testing::TestWithParam<Speed> {};

TEST_P(SpeedFigure, IsWordsPerMinuteTruncatedToHundredths) {
    // A start other than zero shows that the difference of the two ticks counts, not the end tick
    // itself.
    constexpr std::int64_t kStart = 5'000'000;
    EXPECT_EQ(speedHundredths(GetParam().total, kStart, kStart + GetParam().elapsed),
              GetParam().hundredths);
}

// The figure is words * 6,000,000 / ms: 7 words in 23,456 ms give 1790.58, so 1790. 357 words are
// the last whose product, 2,142,000,000, fits a signed 32-bit integer; 358 go past it.
INSTANTIATE_TEST_SUITE_P(
    Table, SpeedFigure,
    ::testing::Values(Speed{10, 30'000, 2000}, Speed{7, 23'456, 1790}, Speed{2, 7000, 1714},
                      Speed{3, 9999, 1800}, Speed{3, 9994, 1801}, Speed{1, 60'000, 100},
                      Speed{1, 600'001, 9}, Speed{357, 1, 2'142'000'000},
                      // Long exercises keep their figure instead of overflowing.
                      Speed{358, 60'000, 35'800}, Speed{100'000, 3'600'000, 166'666},
                      Speed{std::numeric_limits<std::int32_t>::max(), 1,
                            std::int64_t{std::numeric_limits<std::int32_t>::max()} * 6'000'000},
                      // A word end in the same millisecond as Start counts as 1 ms.
                      Speed{1, 0, 6'000'000}, Speed{357, 0, 2'142'000'000}));

TEST(SpeedFigure, BeforeTheFirstStartMeasuresFromTickZero) {
    EXPECT_EQ(speedHundredths(1, 0, 3'600'000), 1);  // one word an hour after boot: 0.01
    // 6,000,000 / 7,200,000 is 0.83, which truncates to nothing.
    EXPECT_EQ(speedHundredths(1, 0, 7'200'000), 0);
}

struct Accuracy {
    std::int32_t correct;
    std::int32_t total;
    std::int64_t hundredths;
};

void PrintTo(const Accuracy& row, std::ostream* out) { *out << row.correct << "of" << row.total; }

class AccuracyFigure : public ::testing::TestWithParam<Accuracy> {};

TEST_P(AccuracyFigure, IsPerCentTruncatedToHundredths) {
    EXPECT_EQ(accuracyHundredths(GetParam().correct, GetParam().total), GetParam().hundredths);
}

// The figure is correct * 10,000 / total, so 2 of 3 give 6666.67, cut to 6666. 214,749 * 10,000 is
// 2,147,490,000, just above the signed 32-bit maximum.
INSTANTIATE_TEST_SUITE_P(
    Table, AccuracyFigure,
    ::testing::Values(Accuracy{2, 3, 6666}, Accuracy{1, 3, 3333}, Accuracy{5, 7, 7142},
                      Accuracy{1, 8, 1250}, Accuracy{3, 3, 10'000}, Accuracy{0, 4, 0},
                      // Past 214 748 correct words the product still fits.
                      Accuracy{214'749, 214'749, 10'000}, Accuracy{214'749, 300'000, 7158},
                      Accuracy{std::numeric_limits<std::int32_t>::max(),
                               std::numeric_limits<std::int32_t>::max(), 10'000}));

TEST(AccuracyFigure, ZeroTotalRaisesDivisionByZero) {
    try {
        (void)accuracyHundredths(0, 0);
        // Reached only if nothing was raised; without it the test would pass silently in that
        // case.
        ADD_FAILURE() << "no error";
    } catch (const EDivByZero& error) {
        EXPECT_STREQ(error.what(), "Division by zero");
    }
}

}  // namespace
}  // namespace tapwise
