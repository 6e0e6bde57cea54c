// SPDX-License-Identifier: MIT
// Replays the committed fuzz corpus, and a fixed set of generated inputs, through the same
// checks as the fuzz target, so every build catches a regression without clang.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "replay.h"

namespace tapwise::fuzz {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::vector<std::filesystem::path> corpusFiles() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(TAPWISE_FUZZ_CORPUS_DIR)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

Bytes readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string testNameOf(const std::filesystem::path& file) {
    std::string name = file.filename().string();
    std::replace_if(
        name.begin(), name.end(),
        [](char c) { return std::isalnum(static_cast<unsigned char>(c)) == 0; }, '_');
    return name;
}

class CorpusInput : public ::testing::TestWithParam<std::filesystem::path> {};

TEST_P(CorpusInput, KeepsEveryRule) {
    const Bytes input = readBytes(GetParam());
    ASSERT_FALSE(input.empty()) << GetParam();
    const Problem problem = replayInput(input);
    EXPECT_FALSE(problem.has_value()) << problem.value_or("");
}

// Tests are named after their files.
std::string nameOf(const ::testing::TestParamInfo<std::filesystem::path>& test) {
    return testNameOf(test.param);
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusInput, ::testing::ValuesIn(corpusFiles()), nameOf);

TEST(Corpus, HoldsTheSeeds) { EXPECT_GE(corpusFiles().size(), 8U); }

// Inputs from a fixed linear congruential sequence (seed := seed * 1103515245 + 12345 modulo
// 2^32, one byte from bits 16 to 23 of each seed): the same few hundred on every run.
TEST(GeneratedInputs, KeepEveryRule) {
    std::uint32_t seed = 1;
    const auto nextByte = [&seed] {
        seed = seed * 1103515245U + 12345U;
        return static_cast<std::uint8_t>(seed >> 16);
    };
    for (int run = 0; run < 300; ++run) {
        Bytes input(64 + nextByte() * 4U);
        std::generate(input.begin(), input.end(), nextByte);
        const Problem problem = replayInput(input);
        ASSERT_FALSE(problem.has_value()) << "input " << run << ": " << problem.value_or("");
    }
}

}  // namespace
}  // namespace tapwise::fuzz
