// The baked bone matrices of the horse and jockey models: several sets of animation frames, each
// frame a run of matrices, read from "3D/race/horse.dat" and "3D/race/jockey.dat" and written by the
// asset tools.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine3d/core/maths_matrix.h"

namespace K3D {

constexpr int kBoneMatrixSets = 60;

struct boneMatrixSet {
    std::array<int32_t, 3> header{};
    std::array<std::vector<Mat4>, kBoneMatrixSets> sets;  // empty when absent
    std::array<int32_t, kBoneMatrixSets> bonesPerFrame{};

    // Matrix bonesPerFrame(s) x frame + bone of set s; null outside the set.
    const Mat4* matrix(int set, int frame, int bone) const;
};

// False when the file cannot be opened, names more sets than the record holds or a negative
// count. A file that ends early is accepted with what it holds, the missing matrices zero.
bool boneMatrixFileRead(boneMatrixSet& record, const char* path);
// Writes the record in the layout the reader takes, its sets up to the last that holds matrices;
// false when the file cannot be written.
bool boneMatrixFileWrite(const boneMatrixSet& record, const char* path);

}  // namespace K3D
