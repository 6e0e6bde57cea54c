// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "errors.h"
#include "number_text.h"

namespace tapwise {
namespace {

// Table-driven checks of formatHundredths, which writes a count of hundredths as decimal text, and
// numberTextExceeds, which tells whether decimal text is above a whole number. Each table row
// becomes a GoogleTest parameter, and the matching TEST_P body runs once for it. A third table
// holds texts that must raise EConvertError instead of giving an answer.
struct Written {
    std::int64_t hundredths;
    const char* separator;
    const char* text;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Written.
void PrintTo(const Written& row, std::ostream* out) { *out << row.text; }

class NumberTextWriting : public ::testing::TestWithParam<Written> {};

TEST_P(NumberTextWriting, DropsTrailingZerosAndUsesTheSeparator) {
    EXPECT_EQ(formatHundredths(GetParam().hundredths, GetParam().separator), GetParam().text);
}

// 1790 is 17 whole and 90 hundredths, and without the trailing zero that reads 17.9, while 5 keeps
// its inner zero as 0.05. The smallest int64 has no positive counterpart in its type, so plain
// negation would overflow. The Arabic literal is split because a hex escape would take in the
// digits 01 after it.
INSTANTIATE_TEST_SUITE_P(
    Figures, NumberTextWriting,
    ::testing::Values(Written{1250, ".", "12.5"}, Written{100, ".", "1"}, Written{1, ".", "0.01"},
                      Written{0, ".", "0"}, Written{-1, ".", "-0.01"}, Written{6666, ".", "66.66"},
                      Written{5, ".", "0.05"}, Written{50, ".", "0.5"}, Written{1790, ".", "17.9"},
                      Written{2142000000, ".", "21420000"}, Written{6666, ",", "66,66"},
                      Written{1250, ",", "12,5"}, Written{-12345, ",", "-123,45"},
                      Written{1801, "\xd9\xab",
                              "18\xd9\xab"
                              "01"},  // Arabic decimal separator
                      Written{std::numeric_limits<std::int64_t>::min(), ".",
                              "-92233720368547758.08"}));

struct ReadBack {
    const char* text;
    const char* separator;
    std::uint64_t whole;
    bool exceeds;
};

void PrintTo(const ReadBack& row, std::ostream* out) {
    *out << '"' << row.text << (row.exceeds ? "\" above " : "\" not above ") << row.whole;
}

class NumberTextReading : public ::testing::TestWithParam<ReadBack> {};

TEST_P(NumberTextReading, ComparesExactly) {
    EXPECT_EQ(numberTextExceeds(GetParam().text, GetParam().separator, GetParam().whole),
              GetParam().exceeds);
}

// The comparison is strict: 18 and 18,00 are not above 18, but 18.01 is. The last row has 30
// digits, more than 64 bits can hold, and must still count as above.
INSTANTIATE_TEST_SUITE_P(
    Threshold, NumberTextReading,
    ::testing::Values(ReadBack{"18", ".", 18, false}, ReadBack{"18.01", ".", 18, true},
                      ReadBack{"17.99", ".", 18, false}, ReadBack{"19", ".", 18, true},
                      ReadBack{"18,01", ",", 18, true}, ReadBack{"18,00", ",", 18, false},
                      ReadBack{"0018.0", ".", 18, false}, ReadBack{"21420000", ".", 18, true},
                      ReadBack{"-19", ".", 18, false}, ReadBack{"-0", ".", 0, false},
                      ReadBack{"0.01", ".", 0, true}, ReadBack{" 18.5 ", ".", 18, true},
                      ReadBack{".5", ".", 0, true}, ReadBack{"+100", ".", 18, true},
                      ReadBack{"123456789012345678901234567890", ".", 18, true}));

class NumberTextRejecting : public ::testing::TestWithParam<const char*> {};

TEST_P(NumberTextRejecting, RaisesConversionErrorNamingTheText) {
    const std::string text = GetParam();
    try {
        (void)numberTextExceeds(text, ".", 18);
        // Reached only when the call returns normally, which would otherwise let the test pass.
        ADD_FAILURE() << "no error for '" << text << "'";
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.what(), "'" + text + "' is not a valid floating point value");
    }
}

// "18,01" is not number text while the separator is ".".
INSTANTIATE_TEST_SUITE_P(Texts, NumberTextRejecting,
                         ::testing::Values("", " ", "-", ".", "18,01", "1e3", "18.0.1", "abc",
                                           "1 8"));

}  // namespace
}  // namespace tapwise
