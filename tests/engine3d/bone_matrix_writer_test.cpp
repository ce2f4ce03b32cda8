// The bone-matrix writer: the bytes it writes against hand-made ones, a written record read back
// equal, and a file that cannot be made; and both named as the program names its files, with
// backslashes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine3d/manager/bone_matrix_file.h"
#include "tests/support/temp_dir.h"

namespace {

using K3D::boneMatrixSet;

// Takes each word apart by shifts, lowest byte first, so the expected bytes do not depend on the
// byte order of the machine running the test: 0x01020304 gives 04 03 02 01.
std::vector<uint8_t> littleEndian(std::initializer_list<uint32_t> words) {
    std::vector<uint8_t> out;
    for (uint32_t w : words)
        for (int k = 0; k < 4; ++k) out.push_back(static_cast<uint8_t>(w >> (8 * k)));
    return out;
}

// Copies the float's bytes instead of converting its value, so 1.0f gives 0x3F800000 and not 1.
uint32_t bits(float f) {
    uint32_t b;
    std::memcpy(&b, &f, 4);
    return b;
}

TEST(BoneMatrixWriter, WritesTheHeaderAndEverySetUpToTheLastHeld) {
    testsupport::TempDir dir;
    boneMatrixSet r;
    r.header = {7, -2, 0x01020304};
    Mat4 m = mat4Identity();
    m.m[3][0] = 2.5f;
    r.sets[1] = {m};
    r.bonesPerFrame[1] = 1;
    r.bonesPerFrame[0] = 4;  // kept with its empty set, as the reader gives it back
    const auto path = (dir.path() / "horse.dat").string();
    ASSERT_TRUE(K3D::boneMatrixFileWrite(r, path.c_str()));
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Three header words, with -2 in two's complement, then the set count 2, which is the last
    // held index 1 plus one. Each set follows as its matrix count and its bones per frame: 0 and 4
    // for set 0, 1 and 1 for set 1, whose matrix comes next.
    std::vector<uint8_t> expected = littleEndian({7, 0xFFFFFFFEu, 0x01020304, 2, 0, 4, 1, 1});
    for (int e = 0; e < 16; ++e) {
        const std::vector<uint8_t> word = littleEndian({bits(m.data()[e])});
        expected.insert(expected.end(), word.begin(), word.end());
    }
    EXPECT_EQ(written, expected);

    boneMatrixSet back;
    ASSERT_TRUE(K3D::boneMatrixFileRead(back, path.c_str()));
    EXPECT_EQ(back.header, r.header);
    EXPECT_EQ(back.bonesPerFrame, r.bonesPerFrame);
    ASSERT_EQ(back.sets[1].size(), 1u);
    // 64 bytes are the 16 floats of one matrix. Comparing them bit for bit is stricter than float
    // equality, which would take 0 and -0 as the same.
    EXPECT_EQ(std::memcmp(back.sets[1][0].data(), m.data(), 64), 0);
    EXPECT_TRUE(back.sets[0].empty());
    EXPECT_TRUE(back.sets[2].empty());
}

TEST(BoneMatrixWriter, AnEmptyRecordIsItsHeaderAndNoSets) {
    testsupport::TempDir dir;
    const auto path = (dir.path() / "jockey.dat").string();
    ASSERT_TRUE(K3D::boneMatrixFileWrite(boneMatrixSet(), path.c_str()));
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Four words, 16 bytes: the three header values, zero by default, and a set count of zero.
    EXPECT_EQ(written, littleEndian({0, 0, 0, 0}));
    // The directory "no" does not exist, and the writer reports failure instead of making it.
    EXPECT_FALSE(K3D::boneMatrixFileWrite(boneMatrixSet(), (dir.path() / "no" / "such.dat").string().c_str()));
    EXPECT_FALSE(K3D::boneMatrixFileWrite(boneMatrixSet(), nullptr));
}

TEST(BoneMatrixWriter, APathWithBackslashesNamesTheSameFile) {
    testsupport::TempDir dir;
    const std::string path = (dir.path() / "horse.dat").string();
    // A second spelling of the one path. The file is written under one spelling and read under the
    // other, then the reverse, so reader and writer must both convert the separators.
    std::string program = path;
    for (char& c : program)
        if (c == '/') c = '\\';  // as the program's file paths come
    boneMatrixSet r;
    r.header = {1, 2, 3};
    r.sets[0] = {mat4Identity()};
    r.bonesPerFrame[0] = 1;
    ASSERT_TRUE(K3D::boneMatrixFileWrite(r, path.c_str()));
    boneMatrixSet back;
    ASSERT_TRUE(K3D::boneMatrixFileRead(back, program.c_str()));
    EXPECT_EQ(back.header, r.header);
    EXPECT_EQ(back.sets[0].size(), 1u);
    // A changed header tells the second write from the first. Had the backslash path made a
    // separate file, the read through the plain path would still find 1, 2, 3.
    r.header = {4, 5, 6};
    ASSERT_TRUE(K3D::boneMatrixFileWrite(r, program.c_str()));
    ASSERT_TRUE(K3D::boneMatrixFileRead(back, path.c_str()));
    EXPECT_EQ(back.header, r.header);
}

}  // namespace
