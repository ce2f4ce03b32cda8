// The model file's parser: every count, size and string length is checked against the end of
// its block, and a damaged or truncated image gives no object.
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "engine3d/core/frame_tree.h"
#include "engine3d/core/vertex_format.h"
#include "engine3d/services/k3d_codes.h"
#include "engine3d/services/k3d_file.h"
#include "platform/win32/files.h"

namespace {

using namespace k3dcode;

// Child frames nest one level of blocks per generation; deeper trees are taken as damage, since
// tearing such a tree down would recurse as deep. Meshes may carry frames of their own, which
// nest through the reader.
constexpr int kMaxFrameDepth = 1024;
constexpr int kMaxMeshNesting = 4;

// A cursor over one block; a read past its end marks it failed and reads zeros from then on.
class imageReader {
public:
    imageReader() = default;
    imageReader(const uint8_t* begin, const uint8_t* end) : p_(begin), end_(end) {}

    bool ok() const { return ok_; }
    bool fail() { return ok_ = false; }
    size_t left() const { return ok_ ? static_cast<size_t>(end_ - p_) : 0; }
    bool atEnd() const { return p_ == end_; }
    const uint8_t* peek() const { return p_; }

    bool bytes(void* dst, size_t n) {
        if (!ok_ || left() < n) return fail();
        if (n) std::memcpy(dst, p_, n);
        p_ += n;
        return true;
    }
    bool skip(size_t n) {
        if (!ok_ || left() < n) return fail();
        p_ += n;
        return true;
    }
    int32_t i32() {
        int32_t v = 0;
        bytes(&v, 4);
        return v;
    }
    float f32() {
        float v = 0;
        bytes(&v, 4);
        return v;
    }
    // The payload of a record of size bytes as a reader of its own; this one moves past it.
    imageReader block(int32_t size) {
        if (size < 0 || left() < static_cast<size_t>(size)) {
            fail();
            return failed();
        }
        imageReader inner(p_, p_ + size);
        p_ += size;
        return inner;
    }
    // At most 255 characters kept, all n skipped.
    void string(char (&dst)[256]) {
        const int32_t n = i32();
        if (!ok_ || n < 0 || left() < static_cast<size_t>(n)) {
            fail();
            return;
        }
        const size_t kept = std::min<size_t>(static_cast<size_t>(n), kNameLimit);
        std::memcpy(dst, p_, kept);
        dst[kept] = 0;
        p_ += n;
    }
    Vec3 vec3() {
        Vec3 v;
        v.x = f32();
        v.y = f32();
        v.z = f32();
        return v;
    }
    void matrix(Mat4& m) {
        for (int i = 0; i < 16; ++i) m.data()[i] = f32();
    }
    void colours(Colour4& c) {
        for (float& v : c) v = f32();
    }

private:
    static imageReader failed() {
        imageReader r;
        r.ok_ = false;
        return r;
    }

    const uint8_t* p_ = nullptr;
    const uint8_t* end_ = nullptr;
    bool ok_ = true;
};

// The payload of a fixed record: at least need bytes, the rest of its size skipped.
imageReader fixedRecord(imageReader& r, int32_t size, size_t need) {
    imageReader payload = r.block(size);
    if (payload.left() < need) payload.fail();
    return payload;
}

uint8_t byteValue(imageReader& r, int32_t size) {
    imageReader p = fixedRecord(r, size, 1);
    uint8_t v = 0;
    p.bytes(&v, 1);
    if (!p.ok()) r.fail();
    return v ? 1 : 0;
}

int32_t intValue(imageReader& r, int32_t size) {
    imageReader p = fixedRecord(r, size, 4);
    const int32_t v = p.i32();
    if (!p.ok()) r.fail();
    return v;
}

float floatValue(imageReader& r, int32_t size) {
    imageReader p = fixedRecord(r, size, 4);
    const float v = p.f32();
    if (!p.ok()) r.fail();
    return v;
}

void readMaterial(imageReader& r, int32_t size, Colour4& d, Colour4& a, Colour4& s, Colour4& e, float& power) {
    imageReader p = fixedRecord(r, size, kMaterialBytes);
    p.colours(d);
    p.colours(a);
    p.colours(s);
    p.colours(e);
    power = p.f32();
    if (!p.ok()) r.fail();
}

// A list of items, each a record list ended by a terminator, the list ended by one more.
template <typename Item, typename ReadRecord>
bool readList(imageReader list, std::vector<Item>& items, ReadRecord readRecord) {
    items.clear();
    for (;;) {
        int32_t code = list.i32(), size = list.i32();
        if (!list.ok()) return false;
        if (code == 0 && size == 0) return true;
        Item& item = items.emplace_back();
        for (; list.ok() && !(code == 0 && size == 0); code = list.i32(), size = list.i32())
            if (!readRecord(list, item, code, size)) list.skip(static_cast<size_t>(std::max(size, 0)));
        if (!list.ok()) return false;
    }
}

bool readBone(imageReader& r, boneInfluence& b, int32_t code, int32_t size) {
    switch (code) {
    case boneName: {
        imageReader name = r.block(size);
        name.string(b.name);
        if (!name.ok()) r.fail();
        return true;
    }
    case boneInfluences:
        b.vertexCount = intValue(r, size);
        if (b.vertexCount < 0) r.fail();
        return true;
    case boneVertices:
    case boneWeights: {
        imageReader p = r.block(size);
        const size_t n = static_cast<size_t>(std::max(b.vertexCount, 0));
        if (p.left() < n * 4) {
            r.fail();
            return true;
        }
        if (code == boneVertices) {
            b.vertexIndices.resize(n);
            p.bytes(b.vertexIndices.data(), n * 4);
        } else {
            b.weights.resize(n);
            p.bytes(b.weights.data(), n * 4);
        }
        return true;
    }
    case boneOffset: {
        imageReader p = fixedRecord(r, size, kMatrixBytes);
        p.matrix(b.offsetMatrix);
        if (!p.ok()) r.fail();
        return true;
    }
    default:
        return false;
    }
}

bool readTexture(imageReader& r, textureStage& s, int32_t code, int32_t size) {
    if (code == textureName) {
        imageReader name = r.block(size);
        name.string(s.fileName);
        if (!name.ok()) r.fail();
        return true;
    }
    if (code >= textureFirstSetting && code < textureFirstSetting + kTextureSettings) {
        *textureSettings(s)[static_cast<size_t>(code - textureFirstSetting)] = intValue(r, size);
        return true;
    }
    return false;
}

bool readSubset(imageReader& r, meshMaterial& s, int32_t code, int32_t size) {
    switch (code) {
    case subsetName: {
        imageReader name = r.block(size);
        name.string(s.fileName);
        if (!name.ok()) r.fail();
        return true;
    }
    case subsetMaterial:
        readMaterial(r, size, s.diffuse, s.ambient, s.specular, s.emissive, s.power);
        return true;
    case subsetStart:
        s.subsetStart = intValue(r, size);
        return true;
    case subsetKept:
        s.kept = intValue(r, size);
        return true;
    case subsetPrimitives:
        s.subsetPrimitives = intValue(r, size);
        return true;
    default:
        return false;
    }
}

bool readFrameTree(imageReader& r, std::unique_ptr<frameRecord>& root, int meshNesting);

void readDeclaration(imageReader& r, K3D::cMesh& m) {
    for (D3DVERTEXELEMENT9& e : m.declaration) {
        uint16_t words[2] = {};
        uint8_t rest[4] = {};
        r.bytes(words, 4);
        r.bytes(rest, 4);
        e = {words[0], words[1], rest[0], rest[1], rest[2], rest[3]};
    }
}

// What the rest of the engine relies on: arrays as long as their counts say, indices and bone
// vertices inside the vertex array, and a vertex size that matches its format.
bool meshConsistent(const K3D::cMesh& m, int32_t boneCount, int32_t textureCount, int32_t subsetCount) {
    if (m.vertexCount < 0 || m.vertexSize < 0 || m.indexCount < 0) return false;
    if (m.vertices.size() != static_cast<size_t>(m.vertexCount) * static_cast<size_t>(m.vertexSize)) return false;
    if (m.indices.size() != static_cast<size_t>(m.indexCount)) return false;
    if (m.fvf != 0 && fvfVertexSize(m.fvf) != m.vertexSize) return false;
    for (uint16_t i : m.indices)
        if (i >= m.vertexCount) return false;
    if (static_cast<int32_t>(m.bones.size()) != boneCount || static_cast<int32_t>(m.stages.size()) != textureCount ||
        static_cast<int32_t>(m.subMaterials.size()) != subsetCount)
        return false;
    for (const boneInfluence& b : m.bones) {
        if (b.vertexIndices.size() != static_cast<size_t>(b.vertexCount) ||
            b.weights.size() != static_cast<size_t>(b.vertexCount))
            return false;
        for (int32_t v : b.vertexIndices)
            if (v < 0 || v >= m.vertexCount) return false;
    }
    return true;
}

// A list of the terminator alone is a frame without a mesh.
bool readMesh(imageReader r, std::unique_ptr<K3D::cMesh>& out, int meshNesting) {
    if (r.left() >= 8 && std::memcmp(r.peek(), "\0\0\0\0\0\0\0\0", 8) == 0) return true;
    std::unique_ptr<K3D::cMesh> mesh = meshCreate();
    if (!mesh) return false;
    K3D::cMesh& m = *mesh;
    int32_t boneCount = 0, textureCount = 0, subsetCount = 0;
    for (;;) {
        const int32_t code = r.i32(), size = r.i32();
        if (!r.ok()) return false;
        if (code == 0 && size == 0) break;
        switch (code) {
        case meshFvf: m.fvf = static_cast<uint32_t>(intValue(r, size)); break;
        case meshVertexSize: m.vertexSize = intValue(r, size); break;
        case meshVertexCount: m.vertexCount = intValue(r, size); break;
        case meshIndexCount: m.indexCount = intValue(r, size); break;
        case meshDeclaration:
            readDeclaration(r, m);  // 520 bytes, whatever the size says
            break;
        case meshFrameArray: {
            // Frames of the mesh's own follow the record; the mesh record has no place for them.
            const int32_t n = intValue(r, size);
            if (n < 0 || meshNesting >= kMaxMeshNesting) return false;
            for (int32_t i = 0; i < n && r.ok(); ++i) {
                std::unique_ptr<frameRecord> dropped;
                if (!readFrameTree(r, dropped, meshNesting + 1)) return false;
            }
            break;
        }
        case meshVertices: {
            if (m.vertexCount < 0 || m.vertexSize < 0) return false;
            const uint64_t n = static_cast<uint64_t>(m.vertexCount) * static_cast<uint64_t>(m.vertexSize);
            if (n > r.left()) return false;
            m.vertices.resize(static_cast<size_t>(n));
            r.bytes(m.vertices.data(), static_cast<size_t>(n));
            break;
        }
        case meshIndices: {
            if (m.indexCount == 0) {
                r.block(size);
                break;
            }
            if (m.indexCount < 0 || static_cast<uint64_t>(m.indexCount) * 2 > r.left()) return false;
            m.indices.resize(static_cast<size_t>(m.indexCount));
            r.bytes(m.indices.data(), m.indices.size() * 2);
            break;
        }
        case meshPrimitiveType: m.primitiveType = intValue(r, size); break;
        case meshDrawVertices: m.drawVertexCount = intValue(r, size); break;
        case meshPrimitives: m.primitiveCount = intValue(r, size); break;
        case meshBoneCount: boneCount = intValue(r, size); break;
        case meshBones:
            if (!readList(r.block(size), m.bones, readBone)) return false;
            break;
        case meshOwnMaterial: m.materialSet = byteValue(r, size); break;
        case meshColours: readMaterial(r, size, m.diffuse, m.ambient, m.specular, m.emissive, m.power); break;
        case meshTextureCount: textureCount = intValue(r, size); break;
        case meshTextures:
            if (!readList(r.block(size), m.stages, readTexture)) return false;
            break;
        case meshBySubsets: m.multiMaterial = byteValue(r, size); break;
        case meshSubsetCount: subsetCount = intValue(r, size); break;
        case meshSubsets:
            if (!readList(r.block(size), m.subMaterials, readSubset)) return false;
            break;
        case meshWireframe: m.wireframe = byteValue(r, size); break;
        case meshLighting: m.lighting = byteValue(r, size); break;
        case meshCulling: m.culling = byteValue(r, size); break;
        case meshFog: m.fog = byteValue(r, size); break;
        case meshAmbient: m.ambientOn = byteValue(r, size); break;
        case meshTransparency: m.transparency = byteValue(r, size); break;
        case meshBlending: m.blendSwitch = byteValue(r, size); break;
        case meshBlendMode: m.blendMode = intValue(r, size); break;
        case meshStaticBatch: byteValue(r, size); break;
        case meshOwnWorld: m.keepsOwnWorld = byteValue(r, size); break;
        case meshEffect: {
            imageReader name = r.block(size);
            name.string(m.effectFile);
            if (!name.ok()) return false;
            break;
        }
        case meshDepthBiasOn: m.depthBiasOn = byteValue(r, size); break;
        case meshSlopeBias: m.slopeBias = floatValue(r, size); break;
        case meshDepthBias: m.depthBias = floatValue(r, size); break;
        case meshDepthTest: m.zTest = byteValue(r, size); break;
        case meshDepthWrite: m.zWrite = byteValue(r, size); break;
        case meshAlphaReference: m.alphaReference = intValue(r, size); break;
        default: r.block(size); break;
        }
        if (!r.ok()) return false;
    }
    m.boneCount = static_cast<int32_t>(m.bones.size());
    m.stageCount = static_cast<int32_t>(m.stages.size());
    m.subMaterialCount = static_cast<int32_t>(m.subMaterials.size());
    if (!meshConsistent(m, boneCount, textureCount, subsetCount)) return false;
    out = std::move(mesh);
    return true;
}

// A frame whose child or sibling list waits in its block.
struct pendingFrame {
    std::unique_ptr<frameRecord>* slot;
    frameRecord* parent;
    imageReader records;
    int depth;
};

// One frame's records up to its terminator; a terminator alone leaves the slot empty.
bool readFrameRecords(imageReader& r, const pendingFrame& at, std::vector<pendingFrame>& pending, int meshNesting) {
    for (;;) {
        const int32_t code = r.i32(), size = r.i32();
        if (!r.ok()) return false;
        if (code == 0 && size == 0) return true;
        std::unique_ptr<frameRecord>& slot = *at.slot;
        if (!slot) {
            slot = std::make_unique<frameRecord>();
            slot->parent = at.parent;
        }
        frameRecord& f = *slot;
        switch (code) {
        case frameName: {
            imageReader name = r.block(size);
            name.string(f.name);
            if (!name.ok()) return false;
            break;
        }
        case frameMatrix: {
            imageReader p = fixedRecord(r, size, kMatrixBytes);
            p.matrix(f.fileMatrix);
            if (!p.ok()) return false;
            break;
        }
        case frameMesh:
            if (!readMesh(r.block(size), f.mesh, meshNesting)) return false;
            break;
        case frameChild:
            if (at.depth + 1 >= kMaxFrameDepth) return false;
            pending.push_back({&f.firstChild, &f, r.block(size), at.depth + 1});
            break;
        case frameSibling:
            pending.push_back({&f.nextSibling, nullptr, r.block(size), at.depth});
            break;
        case frameOffset:
        case frameRotation:
        case frameScale: {
            imageReader p = fixedRecord(r, size, 12);
            const Vec3 v = p.vec3();
            if (!p.ok()) return false;
            (code == frameOffset ? f.limbOffset : code == frameRotation ? f.limbAngles : f.limbScale) = v;
            break;
        }
        default: r.block(size); break;
        }
        if (!r.ok()) return false;
    }
}

// A frame list read at the cursor, then the child and sibling lists it left in its blocks, each
// bounded by its block.
bool readFrameTree(imageReader& r, std::unique_ptr<frameRecord>& root, int meshNesting) {
    std::vector<pendingFrame> pending;
    if (!readFrameRecords(r, {&root, nullptr, imageReader(), 0}, pending, meshNesting)) return false;
    while (!pending.empty()) {
        pendingFrame next = std::move(pending.back());
        pending.pop_back();
        if (!next.records.ok() || !readFrameRecords(next.records, next, pending, meshNesting)) return false;
    }
    return true;
}

template <typename Key, typename ReadKey>
bool readKeys(imageReader& r, int32_t size, int32_t count, size_t keyBytes, std::vector<Key>& keys, ReadKey readKey) {
    imageReader p = r.block(size);
    if (count < 0 || p.left() / keyBytes < static_cast<size_t>(count)) return false;
    keys.resize(static_cast<size_t>(count));
    for (Key& k : keys) readKey(p, k);
    return p.ok();
}

void readVectorKey(imageReader& p, positionKey& k) {
    k.time = p.i32();
    k.value = p.vec3();
    for (float& e : k.extra) e = p.f32();
}

// One track's records; the next track's list is handed back through next.
bool readTrackRecords(imageReader& r, animationTrack& t, imageReader& next, bool& hasNext) {
    int32_t rows = 0, columns = 0, values = 0;
    for (;;) {
        const int32_t code = r.i32(), size = r.i32();
        if (!r.ok()) return false;
        if (code == 0 && size == 0) break;
        bool ok = true;
        switch (code) {
        case trackName: {
            imageReader name = r.block(size);
            name.string(t.name);
            ok = name.ok();
            break;
        }
        case trackPositionCount: t.positionKeyCount = intValue(r, size); break;
        case trackRotationCount: t.rotationKeyCount = intValue(r, size); break;
        case trackScaleCount: t.scaleKeyCount = intValue(r, size); break;
        case trackMatrixCount: t.matrixKeyCount = intValue(r, size); break;
        case trackPositionKeys:
            ok = readKeys(r, size, t.positionKeyCount, kPositionKeyBytes, t.positionKeys, readVectorKey);
            break;
        case trackScaleKeys:
            ok = readKeys(r, size, t.scaleKeyCount, kPositionKeyBytes, t.scaleKeys, readVectorKey);
            break;
        case trackRotationKeys:
            ok = readKeys(r, size, t.rotationKeyCount, kRotationKeyBytes, t.rotationKeys,
                          [](imageReader& p, rotationKey& k) {
                              k.time = p.i32();
                              k.value.x = p.f32();
                              k.value.y = p.f32();
                              k.value.z = p.f32();
                              k.value.w = p.f32();
                          });
            break;
        case trackMatrixKeys:
            ok = readKeys(r, size, t.matrixKeyCount, kMatrixKeyBytes, t.matrixKeys, [](imageReader& p, matrixKey& k) {
                k.time = p.i32();
                p.matrix(k.value);
                p.matrix(k.change);
            });
            break;
        case trackUnsampled:
            t.flagB = 0;
            r.block(size);
            break;
        case trackValueCount: values = intValue(r, size); break;
        case trackValues: {
            imageReader p = r.block(size);
            if (values < 0 || p.left() / 4 < static_cast<size_t>(values)) return false;
            t.buffer.resize(static_cast<size_t>(values) * 4);
            p.bytes(t.buffer.data(), t.buffer.size());
            break;
        }
        case trackRows: rows = intValue(r, size); break;
        case trackColumns: columns = intValue(r, size); break;
        case trackTable: {
            imageReader p = r.block(size);
            // Rows without columns carry no bytes to bound their number by.
            if (rows < 0 || columns < 0 || (rows && !columns) ||
                (rows && p.left() / kMatrixBytes / static_cast<size_t>(rows) < static_cast<size_t>(columns)))
                return false;
            t.buffers.assign(static_cast<size_t>(rows), {});
            for (std::vector<uint8_t>& row : t.buffers) {
                row.resize(static_cast<size_t>(columns) * kMatrixBytes);
                p.bytes(row.data(), row.size());
            }
            t.bufferCount = rows;
            break;
        }
        case trackNext:
            if (hasNext) return false;
            next = r.block(size);
            hasNext = true;
            break;
        default: r.block(size); break;
        }
        if (!ok || !r.ok()) return false;
    }
    // The key arrays are read by their counts elsewhere: a count without its keys is damage.
    return t.positionKeys.size() == static_cast<size_t>(t.positionKeyCount) &&
           t.rotationKeys.size() == static_cast<size_t>(t.rotationKeyCount) &&
           t.scaleKeys.size() == static_cast<size_t>(t.scaleKeyCount) &&
           t.matrixKeys.size() == static_cast<size_t>(t.matrixKeyCount);
}

bool readTracks(imageReader r, std::unique_ptr<animationTrack>& first) {
    std::unique_ptr<animationTrack>* slot = &first;
    for (;;) {
        *slot = std::make_unique<animationTrack>();
        imageReader next;
        bool hasNext = false;
        if (!readTrackRecords(r, **slot, next, hasNext)) return false;
        if (!hasNext) return true;
        r = next;
        slot = &(*slot)->next;
    }
}

bool readAnimations(imageReader& r, objectRecord& o) {
    animationSet* current = nullptr;
    std::unique_ptr<animationSet>* slot = &o.animation;
    for (;;) {
        const int32_t code = r.i32(), size = r.i32();
        if (!r.ok()) return false;
        if (code == 0 && size == 0) return true;
        switch (code) {
        case setName: {
            *slot = std::make_unique<animationSet>();
            current = slot->get();
            slot = &current->next;
            o.animationSets.push_back(current);
            imageReader name = r.block(size);
            name.string(current->name);
            if (!name.ok()) return false;
            break;
        }
        case setLength: {
            const int32_t length = intValue(r, size);
            if (current) current->frameCount = length;
            break;
        }
        case setTracks:
            if (current) {
                if (current->tracks || !readTracks(r.block(size), current->tracks)) return false;
            } else {
                r.block(size);
            }
            break;
        default: r.block(size); break;
        }
        if (!r.ok()) return false;
    }
}

bool readUserData(imageReader& r, objectRecord& o, int32_t version) {
    o.userData.clear();
    o.userDataSize = 0;
    auto take = [&](imageReader& from, int32_t n) {
        if (n < 0 || from.left() < static_cast<size_t>(n)) return false;
        o.userData.resize(static_cast<size_t>(n));
        from.bytes(o.userData.data(), o.userData.size());
        o.userDataSize = n;
        return true;
    };
    int32_t code = r.i32(), size = r.i32();
    if (!r.ok()) return false;
    if (version < 2) return take(r, size);
    for (; !(code == 0 && size == 0); code = r.i32(), size = r.i32()) {
        if (!r.ok()) return false;
        imageReader payload = r.block(size);
        if (code == userData && !take(payload, payload.i32())) return false;
        if (!r.ok() || !payload.ok()) return false;
    }
    return r.ok();
}

}  // namespace

std::unique_ptr<objectRecord> k3dParseFromMemory(const uint8_t* begin, const uint8_t* end) {
    if (!begin || end < begin) return nullptr;
    imageReader r(begin, end);
    char identifier[256] = {};
    r.string(identifier);
    if (!r.ok() || strcasecmp(identifier, kK3dIdentifier) != 0) return nullptr;
    const int32_t version = r.i32();
    r.skip(8);
    auto o = std::make_unique<objectRecord>();
    r.skip(8);  // block 1's header
    if (!r.ok() || !readFrameTree(r, o->rootFrame, 0)) return nullptr;
    r.skip(8);  // block 2's header
    if (!r.ok() || !readAnimations(r, *o)) return nullptr;
    if (!r.atEnd() && !readUserData(r, *o, version)) return nullptr;
    return o;
}

std::unique_ptr<objectRecord> k3dParseImage(const uint8_t* bytes, size_t length) {
    return bytes ? k3dParseFromMemory(bytes, bytes + length) : nullptr;
}

bool k3dReadFile(const char* path, std::vector<uint8_t>& out) {
    out.clear();
    std::FILE* f = path ? platform::openFile(path, "rb") : nullptr;
    if (!f) return false;
    bool ok = std::fseek(f, 0, SEEK_END) == 0;
    const long size = ok ? std::ftell(f) : -1;
    ok = size >= 0 && std::fseek(f, 0, SEEK_SET) == 0;
    if (ok) {
        out.resize(static_cast<size_t>(size));
        ok = std::fread(out.data(), 1, out.size(), f) == out.size();
    }
    std::fclose(f);
    if (!ok) out.clear();
    return ok;
}

bool k3dReadImage(std::unique_ptr<objectRecord>& out, const uint8_t* begin, const uint8_t* end) {
    out = k3dParseFromMemory(begin, end);
    return out != nullptr;
}

bool k3dWriteImage(const objectRecord* object, std::vector<uint8_t>& out) { return k3dBuildImage(object, out); }

modelFileReaders k3dModelReaders() { return {&k3dReadImage, &k3dWriteImage, nullptr, nullptr}; }
