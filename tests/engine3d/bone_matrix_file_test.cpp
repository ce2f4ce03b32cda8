// The horse and jockey bone-matrix files against hand-made bytes: the header, the sets with their
// bones per frame, the matrix of a bone at a frame, and the files that end early or are broken.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine3d/manager/bone_matrix_file.h"
#include "tests/support/temp_dir.h"

namespace {

using K3D::boneMatrixFileRead;
using K3D::boneMatrixSet;

struct Bytes {
    std::vector<uint8_t> b;
    Bytes& i32(int32_t v) {
        for (int k = 0; k < 4; ++k) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * k)));
        return *this;
    }
    Bytes& f32(float f) {
        int32_t v = 0;
        std::memcpy(&v, &f, 4);
        return i32(v);
    }
    // A matrix whose element e holds base + e.
    Bytes& matrix(float base) {
        for (int e = 0; e < 16; ++e) f32(base + static_cast<float>(e));
        return *this;
    }
};

class BoneMatrixFile : public ::testing::Test {
protected:
    std::string write(const Bytes& bytes) {
        const auto path = dir_.path() / "horse.dat";
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.b.data()),
                                                    static_cast<std::streamsize>(bytes.b.size()));
        return path.string();
    }
    testsupport::TempDir dir_;
};

TEST_F(BoneMatrixFile, SetsAndFramesReadBackAsWritten) {
    Bytes f;
    f.i32(7).i32(-2).i32(0x01020304).i32(2);
    f.i32(3).i32(1).matrix(0).matrix(100).matrix(200);  // set 0: three frames of one bone
    f.i32(4).i32(2).matrix(1000).matrix(1100).matrix(1200).matrix(1300);  // set 1: two frames of two
    boneMatrixSet r;
    ASSERT_TRUE(boneMatrixFileRead(r, write(f).c_str()));
    EXPECT_EQ(r.header, (std::array<int32_t, 3>{7, -2, 0x01020304}));
    EXPECT_EQ(r.bonesPerFrame[0], 1);
    EXPECT_EQ(r.bonesPerFrame[1], 2);
    EXPECT_EQ(r.sets[0].size(), 3u);
    EXPECT_TRUE(r.sets[2].empty());
    struct Case {
        int set, frame, bone;
        float first;  // element 0 of the matrix, or -1 for none
    } cases[] = {{0, 2, 0, 200}, {0, 0, 0, 0}, {1, 1, 0, 1200}, {1, 1, 1, 1300}, {1, 0, 1, 1100},
                 {0, 3, 0, -1},  {1, 2, 0, -1}, {2, 0, 0, -1},   {-1, 0, 0, -1},  {60, 0, 0, -1}};
    for (const Case& c : cases) {
        const Mat4* m = r.matrix(c.set, c.frame, c.bone);
        if (c.first < 0) {
            EXPECT_EQ(m, nullptr) << c.set << " " << c.frame << " " << c.bone;
        } else {
            ASSERT_NE(m, nullptr) << c.set << " " << c.frame << " " << c.bone;
            EXPECT_EQ(m->_11, c.first);
            EXPECT_EQ(m->_44, c.first + 15);  // row order: element 15 is the last of row 4
        }
    }
}

TEST_F(BoneMatrixFile, AFileWithoutSetsIsAccepted) {
    boneMatrixSet r;
    ASSERT_TRUE(boneMatrixFileRead(r, write(Bytes().i32(1).i32(2).i32(3).i32(0)).c_str()));
    for (const auto& s : r.sets) EXPECT_TRUE(s.empty());
}

TEST_F(BoneMatrixFile, AShortFileKeepsWhatItHoldsWithTheRestZero) {
    Bytes f;
    f.i32(0).i32(0).i32(0).i32(3);  // three sets named
    f.i32(2).i32(1).matrix(10).matrix(50);
    Bytes cut;
    cut.b.assign(f.b.begin(), f.b.end() - 8 * 4);  // the second matrix ends after eight elements
    boneMatrixSet r;
    ASSERT_TRUE(boneMatrixFileRead(r, write(cut).c_str()));
    ASSERT_EQ(r.sets[0].size(), 2u);
    EXPECT_EQ(r.sets[0][0]._11, 10.0f);
    EXPECT_EQ(r.sets[0][1]._11, 50.0f);  // the eight elements that arrived
    EXPECT_EQ(r.sets[0][1]._31, 0.0f);   // and zero after them
    EXPECT_EQ(r.sets[0][1]._44, 0.0f);
    EXPECT_TRUE(r.sets[1].empty());
}

TEST_F(BoneMatrixFile, BrokenFilesAreRefusedAndLeaveTheRecord) {
    struct Case {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"more sets than the record holds", Bytes().i32(0).i32(0).i32(0).i32(61)},
        {"a negative set count", Bytes().i32(0).i32(0).i32(0).i32(-1)},
        {"a negative matrix count", Bytes().i32(0).i32(0).i32(0).i32(1).i32(-5).i32(1)},
        {"a matrix count far past the end", Bytes().i32(0).i32(0).i32(0).i32(1).i32(0x7FFFFFFF).i32(1)},
    };
    for (Case& c : cases) {
        boneMatrixSet r;
        r.header = {9, 9, 9};
        EXPECT_FALSE(boneMatrixFileRead(r, write(c.bytes).c_str())) << c.what;
        EXPECT_EQ(r.header[0], 9) << c.what;
    }
    boneMatrixSet r;
    EXPECT_FALSE(boneMatrixFileRead(r, (dir_.path() / "missing.dat").string().c_str()));
    EXPECT_FALSE(boneMatrixFileRead(r, nullptr));
}

}  // namespace
