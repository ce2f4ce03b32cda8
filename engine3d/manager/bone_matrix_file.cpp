// Reader and writer of the bone-matrix files: little-endian int32 header (three values, the set count), then
// per set its matrix count, its bones per frame and the matrices as 16 float32 each.
#include "engine3d/manager/bone_matrix_file.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/win32/files.h"

namespace K3D {

namespace {

struct fileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

bool readInt(std::FILE* f, int32_t& out) {
    uint8_t b[4];
    if (std::fread(b, 1, 4, f) != 4) return false;
    out = static_cast<int32_t>(b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24);
    return true;
}

bool readFloat(std::FILE* f, float& out) {
    int32_t bits = 0;
    if (!readInt(f, bits)) return false;
    std::memcpy(&out, &bits, 4);
    return true;
}

bool writeInt(std::FILE* f, int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    const uint8_t b[4] = {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u >> 16),
                          static_cast<uint8_t>(u >> 24)};
    return std::fwrite(b, 1, 4, f) == 4;
}

constexpr int64_t kMaxMissingBytes = 64LL << 20;
constexpr float zeroMatrix[16] = {};

}  // namespace

const Mat4* boneMatrixSet::matrix(int set, int frame, int bone) const {
    if (set < 0 || set >= kBoneMatrixSets || frame < 0 || bone < 0) return nullptr;
    const int64_t at = static_cast<int64_t>(bonesPerFrame[static_cast<size_t>(set)]) * frame + bone;
    const auto& m = sets[static_cast<size_t>(set)];
    return at < static_cast<int64_t>(m.size()) ? &m[static_cast<size_t>(at)] : nullptr;
}

bool boneMatrixFileRead(boneMatrixSet& record, const char* path) {
    if (!path) return false;
    // The program's paths come with backslashes: the platform's opening takes them.
    std::unique_ptr<std::FILE, fileCloser> f(platform::openFile(path, "rb"));
    if (!f) return false;
    std::fseek(f.get(), 0, SEEK_END);
    const long size = std::ftell(f.get());
    std::fseek(f.get(), 0, SEEK_SET);
    boneMatrixSet read;
    int32_t count = 0;
    // A file that ends early keeps what it holds: the sets read so far, the set being read at
    // its full length with zero matrices where the bytes ran out, and no later sets.
    auto finish = [&] {
        record = std::move(read);
        return true;
    };
    for (int32_t& h : read.header)
        if (!readInt(f.get(), h)) return finish();
    if (!readInt(f.get(), count)) return finish();
    if (count < 0 || count > kBoneMatrixSets) return false;
    for (int32_t s = 0; s < count; ++s) {
        int32_t n = 0, k = 0;
        if (!readInt(f.get(), n)) return finish();
        if (n < 0) return false;
        // A count far beyond the file's end is no truncation but a broken file.
        if (static_cast<int64_t>(n) * 64 > static_cast<int64_t>(size) + kMaxMissingBytes) return false;
        if (!readInt(f.get(), k)) return finish();
        read.bonesPerFrame[static_cast<size_t>(s)] = k;
        std::vector<Mat4>& matrices = read.sets[static_cast<size_t>(s)];
        matrices.assign(static_cast<size_t>(n), Mat4(zeroMatrix));
        for (Mat4& m : matrices)
            for (int e = 0; e < 16; ++e)
                if (!readFloat(f.get(), m.data()[e])) return finish();
    }
    return finish();
}

bool boneMatrixFileWrite(const boneMatrixSet& record, const char* path) {
    if (!path) return false;
    std::unique_ptr<std::FILE, fileCloser> f(platform::openFile(path, "wb"));
    if (!f) return false;
    int32_t count = 0;
    for (int32_t s = 0; s < kBoneMatrixSets; ++s)
        if (!record.sets[static_cast<size_t>(s)].empty()) count = s + 1;
    bool ok = true;
    for (int32_t h : record.header) ok = ok && writeInt(f.get(), h);
    ok = ok && writeInt(f.get(), count);
    for (int32_t s = 0; s < count && ok; ++s) {
        const std::vector<Mat4>& matrices = record.sets[static_cast<size_t>(s)];
        ok = writeInt(f.get(), static_cast<int32_t>(matrices.size())) &&
             writeInt(f.get(), record.bonesPerFrame[static_cast<size_t>(s)]);
        for (const Mat4& m : matrices) {
            for (int e = 0; e < 16 && ok; ++e) {
                int32_t bits = 0;
                std::memcpy(&bits, &m.data()[e], 4);
                ok = writeInt(f.get(), bits);
            }
        }
    }
    return std::fclose(f.release()) == 0 && ok;
}

}  // namespace K3D
