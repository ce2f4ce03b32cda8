// The race crowd's built sound files: every level and kind the crowd plays is there as a mono
// 16-bit WAV the sound bank loads, and a louder crowd and a later cue sound louder.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/required_data.h"

namespace {

// Reads the built WAV files back with a small parser of its own and turns each into a loudness
// that can be compared. readWav takes the header fields and samples through le, and rms reduces
// the samples to one value on a scale where full volume is 1. The test fills a table by level and
// kind first and compares its entries afterwards, so a file that can't be read ends the test
// before any comparison.
struct Wav {
    int channels = 0, rate = 0, bits = 0;
    std::vector<std::int16_t> samples;
};

std::uint32_t le(const unsigned char* p, int n) {
    std::uint32_t v = 0;
    // Little-endian: the last byte goes in first and ends up highest, so the bytes 0x22 0x56 give
    // 0x5622, which is 22050.
    for (int i = n - 1; i >= 0; --i) v = v << 8 | p[i];
    return v;
}

bool readWav(const std::filesystem::path& path, Wav& out) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The size check must come first, as the fixed offsets below reach byte 43. A file that can't
    // be opened gives an empty buffer and fails here too.
    if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF" || std::string(b.begin() + 8, b.begin() + 16) != "WAVEfmt ")
        return false;
    out.channels = static_cast<int>(le(&b[22], 2));
    out.rate = static_cast<int>(le(&b[24], 4));
    out.bits = static_cast<int>(le(&b[34], 2));
    const std::uint32_t bytes = le(&b[40], 4);
    // The subtraction can't wrap, since at least 44 bytes are known to be there.
    if (std::string(b.begin() + 36, b.begin() + 40) != "data" || bytes > b.size() - 44) return false;
    out.samples.resize(bytes / 2);
    for (std::size_t i = 0; i < out.samples.size(); ++i)
        out.samples[i] = static_cast<std::int16_t>(le(&b[44 + 2 * i], 2));
    return true;
}

double rms(const Wav& w) {
    double sum = 0;
    // Without samples the result is 0 / 0, a NaN, which fails the loudness checks.
    for (std::int16_t v : w.samples) sum += static_cast<double>(v) * v;
    return std::sqrt(sum / static_cast<double>(w.samples.size())) / 32768.0;
}

TEST(CrowdSounds, EveryLevelAndKindIsBuiltAndLouderCrowdsSoundLouder) {
    const std::filesystem::path folder = std::filesystem::path(CORVANEL_BIN_DIR) / "audio" / "comm";
    if (!std::filesystem::exists(folder / "1_s1.wav")) CORVANEL_SKIP_WITHOUT_DATA() << "the built crowd sounds";
    const char kinds[] = {'s', 'm', 'c', 'f'};
    // Indexed by the level itself, so row 0 stays unused.
    double loudness[4][4] = {};
    for (int level = 1; level <= 3; ++level)
        for (int k = 0; k < 4; ++k) {
            const std::string name = std::to_string(level) + "_" + kinds[k] + "1.wav";
            Wav w;
            ASSERT_TRUE(readWav(folder / name, w)) << name;
            EXPECT_EQ(w.channels, 1) << name;
            EXPECT_EQ(w.bits, 16) << name;
            EXPECT_EQ(w.rate, 22050) << name;
            EXPECT_GT(w.samples.size(), 22050u * 3) << name;  // long enough to carry a stage
            loudness[level][k] = rms(w);
            EXPECT_GT(loudness[level][k], 0.01) << name;
            // Variants: a second take that is not the first one again.
            Wav other;
            const std::string second = std::to_string(level) + "_" + kinds[k] + "2.wav";
            ASSERT_TRUE(readWav(folder / second, other)) << second;
            EXPECT_NE(other.samples, w.samples) << second;
        }
    for (int k = 0; k < 4; ++k) {
        EXPECT_LT(loudness[1][k], loudness[2][k]) << kinds[k];
        EXPECT_LT(loudness[2][k], loudness[3][k]) << kinds[k];
    }
    for (int level = 1; level <= 3; ++level) {
        // Columns follow kinds: 1 is m, 2 is c and 3 is f. The s cue is compared only between
        // levels.
        EXPECT_LT(loudness[level][1], loudness[level][2]) << "murmur under the closing crowd, level " << level;
        EXPECT_LT(loudness[level][2], loudness[level][3]) << "closing crowd under the roar, level " << level;
    }
}

}  // namespace
