// The built data folder holds a spoken clip for every number the sampled commentator plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "commentary/sample_commentary.h"
#include "tests/support/required_data.h"

namespace {

// Both ends are included, so range(140, 145) gives six numbers; a first above the last gives an
// empty list.
std::vector<int> range(int first, int last) {
    std::vector<int> out;
    for (int n = first; n <= last; ++n) out.push_back(n);
    return out;
}

TEST(SampleClips, EveryPlayedNumberHasASpokenWave) {
    const std::filesystem::path folder = std::filesystem::path(CORVANEL_BIN_DIR) / "audio" / "c";
    if (!std::filesystem::exists(folder)) CORVANEL_SKIP_WITHOUT_DATA() << "the built commentary clips in " << folder;

    // Runner numbers, and what the director and the expanded sequence numbers can give.
    std::vector<std::vector<int>> groups = {
        range(1, 40), {50, 51, 55, 56, 61, 62, 64, 65, 66, 69}, range(70, 87), {90, 91, 92, 99, 100, 101, 105, 106, 107},
        {120, 121, 122, 124, 126, 127, 129, 130, 131, 132, 135}, range(140, 145), {150, 151, 152}, range(160, 163),
        range(170, 172), range(180, 184), range(186, 188), {200}, range(240, 242), {250, 251}, range(260, 262),
        {270, 271, 280, 281, 285, 286}, range(300, 305), range(307, 310), range(320, 326), range(340, 342),
        range(345, 347), range(350, 354), {370, 371, 380, 381, 499}, range(504, 507), {509}, range(514, 517)};
    // Every fixed number of the sequence table is among them.
    std::vector<int> all;
    for (const auto& g : groups) all.insert(all.end(), g.begin(), g.end());
    // These numbers of the table, like 0, are let through without being looked up. Of them 222,
    // 500 and 550 are in no group above, so no wave is asked for them, while 1, 240 and 370 are
    // checked as files anyway.
    const std::vector<int> symbolic = {1, 222, 240, 370, 500, 550};
    for (const auto& row : kSampleSequences) {
        for (int n : row) {
            if (n == 0 || std::find(symbolic.begin(), symbolic.end(), n) != symbolic.end()) continue;
            EXPECT_NE(std::find(all.begin(), all.end(), n), all.end()) << n;
        }
    }

    for (int n : all) {
        const std::filesystem::path file = folder / (std::to_string(n) + ".wav");
        // A missing file ends the test here, because file_size below throws for a path that does
        // not exist.
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        std::ifstream in(file, std::ios::binary);
        // Zeroed so that a file shorter than twelve bytes fails the two comparisons instead of
        // comparing unset memory.
        char head[12] = {};
        in.read(head, sizeof head);
        EXPECT_EQ(std::string(head, 4), "RIFF") << file;
        EXPECT_EQ(std::string(head + 8, 4), "WAVE") << file;
        // A plain PCM wave header takes 44 bytes, so a file holding a header and up to 2000 bytes
        // of sound still fails; 2045 bytes is the least that passes.
        EXPECT_GT(std::filesystem::file_size(file), 44u + 2000u) << file;
    }
}

}  // namespace
