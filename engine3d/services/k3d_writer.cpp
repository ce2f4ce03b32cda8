// The model file's image builder: a counting pass sizes the buffer, a second pass fills it.
#include <cstring>

#include "engine3d/services/k3d_codes.h"
#include "engine3d/services/k3d_file.h"

namespace {

using namespace k3dcode;

// Writes into out when it is given; otherwise only counts the bytes.
class imageWriter {
public:
    // With a null out the offsets still advance as in a real pass, so both passes run the same
    // code. The pointer is borrowed and no capacity is kept, so the buffer must already be as long
    // as a counting pass reported.
    explicit imageWriter(uint8_t* out) : out_(out) {}

    size_t at() const { return at_; }

    void bytes(const void* p, size_t n) {
        // The test on n keeps memcpy from being called with the null pointer an empty vector may
        // return from data().
        if (out_ && n) std::memcpy(out_ + at_, p, n);
        at_ += n;
    }
    void i32(int32_t v) { bytes(&v, 4); }
    void f32(float v) { bytes(&v, 4); }
    void u8(uint8_t v) { bytes(&v, 1); }
    // For payloads whose length is known beforehand. The size counts the payload alone, not these
    // eight bytes.
    void header(int32_t code, int32_t size) {
        i32(code);
        i32(size);
    }
    // Eight zero bytes, a record of code 0 and size 0, mark the end of a list of records.
    void terminator() { header(0, 0); }
    void intRecord(int32_t code, int32_t v) {
        header(code, 4);
        i32(v);
    }
    // Any nonzero value is stored as 1, so flags read from other sources come out normalised.
    void byteRecord(int32_t code, uint8_t v) {
        header(code, 1);
        u8(v ? 1 : 0);
    }
    // A block's size is patched by close once its payload is written.
    size_t open(int32_t code) {
        i32(code);
        // An offset is kept rather than a pointer, so it also works in the counting pass, where
        // there is no buffer.
        const size_t sizeAt = at_;
        i32(0);
        return sizeAt;
    }
    void close(size_t sizeAt) {
        // The 4 is the size field itself: with the field at 100 and at_ at 120 the payload is 16
        // bytes. An inner block must be closed before its outer one, as at_ marks the end of both.
        const int32_t size = static_cast<int32_t>(at_ - sizeAt - 4);
        if (out_) std::memcpy(out_ + sizeAt, &size, 4);
    }
    // The text is stored as a length and its characters, without the closing zero: "abc" takes 4 +
    // 3 bytes, and as a stringBlock 15 with the header.
    void string(const char* s) {
        const size_t n = std::strlen(s);
        i32(static_cast<int32_t>(n));
        bytes(s, n);
    }
    void stringBlock(int32_t code, const char* s) {
        const size_t b = open(code);
        string(s);
        close(b);
    }
    void vec3(const Vec3& v) {
        f32(v.x);
        f32(v.y);
        f32(v.z);
    }
    void matrix(const Mat4& m) {
        for (int i = 0; i < 16; ++i) f32(m.data()[i]);
    }
    void colours(const Colour4& c) {
        for (float v : c) f32(v);
    }
    // The callers write the header first with kMaterialBytes, so the floats written here must add
    // up to that constant.
    void material(const Colour4& d, const Colour4& a, const Colour4& s, const Colour4& e, float power) {
        colours(d);
        colours(a);
        colours(s);
        colours(e);
        f32(power);
    }

private:
    uint8_t* out_;
    size_t at_ = 0;
};

// Size fields are int32, so a payload may not pass 2147483647 bytes: 1073741823 two-byte items
// fit, one more does not.
bool fits(size_t items, size_t itemBytes) { return items * itemBytes <= static_cast<size_t>(INT32_MAX); }

bool writeBones(imageWriter& w, const K3D::cMesh& m) {
    const size_t list = w.open(meshBones);
    for (const boneInfluence& b : m.bones) {
        const int32_t n = b.vertexCount;
        // vertexCount decides how much is written. Longer arrays are cut to it, and shorter ones
        // are refused before the loops below could read past their end.
        if (n < 0 || b.vertexIndices.size() < static_cast<size_t>(n) || b.weights.size() < static_cast<size_t>(n) ||
            !fits(static_cast<size_t>(n), 4))
            return false;
        w.stringBlock(boneName, b.name);
        w.intRecord(boneInfluences, n);
        // A bone without influences keeps its zero count but has neither array record. With 3
        // influences each array record carries 12 bytes.
        if (n > 0) {
            w.header(boneVertices, 4 * n);
            for (int32_t i = 0; i < n; ++i) w.i32(b.vertexIndices[static_cast<size_t>(i)]);
            w.header(boneWeights, 4 * n);
            for (int32_t i = 0; i < n; ++i) w.f32(b.weights[static_cast<size_t>(i)]);
        }
        const size_t offset = w.open(boneOffset);
        w.matrix(b.offsetMatrix);
        w.close(offset);
        w.terminator();
    }
    // Each bone ended with its own terminator; this second one ends the list, so an empty list is
    // a block holding only these 8 bytes.
    w.terminator();
    w.close(list);
    return true;
}

void writeTextures(imageWriter& w, const K3D::cMesh& m) {
    const size_t list = w.open(meshTextures);
    for (textureStage s : m.stages) {
        w.stringBlock(textureName, s.fileName);
        const auto settings = textureSettings(s);
        // Setting i gets the code textureFirstSetting + i, so the order of the array from
        // textureSettings is part of the file format.
        for (int i = 0; i < kTextureSettings; ++i) w.intRecord(textureFirstSetting + i, *settings[static_cast<size_t>(i)]);
        w.terminator();
    }
    w.terminator();
    w.close(list);
}

void writeSubsets(imageWriter& w, const K3D::cMesh& m) {
    const size_t list = w.open(meshSubsets);
    for (const meshMaterial& s : m.subMaterials) {
        w.stringBlock(subsetName, s.fileName);
        w.header(subsetMaterial, kMaterialBytes);
        w.material(s.diffuse, s.ambient, s.specular, s.emissive, s.power);
        w.intRecord(subsetStart, s.subsetStart);
        w.intRecord(subsetKept, s.kept);
        w.intRecord(subsetPrimitives, s.subsetPrimitives);
        w.terminator();
    }
    w.terminator();
    w.close(list);
}

bool writeMesh(imageWriter& w, const K3D::cMesh& m) {
    // Negative counts are refused first because the casts below would turn them into huge sizes.
    if (m.vertexCount < 0 || m.vertexSize < 0 || m.indexCount < 0) return false;
    // 1000 vertices of 32 bytes need 32000 bytes in m.vertices; bytes beyond that are not written.
    const size_t vertexBytes = static_cast<size_t>(m.vertexCount) * static_cast<size_t>(m.vertexSize);
    if (vertexBytes > static_cast<size_t>(INT32_MAX) || m.vertices.size() < vertexBytes || !fits(m.indexCount, 2))
        return false;
    // The format holds 16-bit indices: a 32-bit index array is written when its values fit.
    const size_t indexCount = static_cast<size_t>(m.indexCount);
    // The 16-bit array is used whenever it is long enough, and the 32-bit one only as a fallback.
    // There an index of 65535 passes, while a single 65536 refuses the whole image.
    const bool wide = m.indices.size() < indexCount;
    if (wide) {
        if (m.indices32.size() < indexCount) return false;
        for (size_t i = 0; i < indexCount; ++i)
            if (m.indices32[i] > 0xFFFF) return false;
    }
    w.intRecord(meshFvf, static_cast<int32_t>(m.fvf));
    w.intRecord(meshVertexSize, m.vertexSize);
    w.intRecord(meshVertexCount, m.vertexCount);
    w.intRecord(meshIndexCount, m.indexCount);
    if (m.fvf == 0) {
        // The size field says 4; the 65 elements follow.
        w.header(meshDeclaration, 4);
        // Each element takes 8 bytes, two 16-bit words and four single bytes, so 65 of them make
        // 520.
        for (const D3DVERTEXELEMENT9& e : m.declaration) {
            const uint16_t words[2] = {e.Stream, e.Offset};
            w.bytes(words, 4);
            const uint8_t rest[4] = {e.Type, e.Method, e.Usage, e.UsageIndex};
            w.bytes(rest, 4);
        }
    }
    w.intRecord(meshFrameArray, 0);  // meshes carry no frame array of their own
    w.header(meshVertices, static_cast<int32_t>(vertexBytes));
    w.bytes(m.vertices.data(), vertexBytes);
    // A mesh without indices leaves this record out; its index count record above still says 0.
    if (indexCount) {
        w.header(meshIndices, static_cast<int32_t>(indexCount * 2));
        if (wide)
            for (size_t i = 0; i < indexCount; ++i) {
                const uint16_t v = static_cast<uint16_t>(m.indices32[i]);
                w.bytes(&v, 2);
            }
        else
            w.bytes(m.indices.data(), indexCount * 2);
    }
    w.intRecord(meshPrimitiveType, m.primitiveType);
    w.intRecord(meshDrawVertices, m.drawVertexCount);
    w.intRecord(meshPrimitives, m.primitiveCount);
    w.intRecord(meshBoneCount, static_cast<int32_t>(m.bones.size()));
    if (!writeBones(w, m)) return false;
    w.byteRecord(meshOwnMaterial, m.materialSet);
    w.header(meshColours, kMaterialBytes);
    w.material(m.diffuse, m.ambient, m.specular, m.emissive, m.power);
    w.intRecord(meshTextureCount, static_cast<int32_t>(m.stages.size()));
    writeTextures(w, m);
    w.byteRecord(meshBySubsets, m.multiMaterial);
    w.intRecord(meshSubsetCount, static_cast<int32_t>(m.subMaterials.size()));
    writeSubsets(w, m);
    w.byteRecord(meshWireframe, m.wireframe);
    w.byteRecord(meshLighting, m.lighting);
    w.byteRecord(meshCulling, m.culling);
    w.byteRecord(meshFog, m.fog);
    w.byteRecord(meshAmbient, m.ambientOn);
    w.byteRecord(meshTransparency, m.transparency);
    w.byteRecord(meshBlending, m.blendSwitch);
    w.intRecord(meshBlendMode, m.blendMode);
    w.byteRecord(meshStaticBatch, 0);  // the mesh record keeps no batch membership
    w.byteRecord(meshOwnWorld, m.keepsOwnWorld);
    // An empty effect name drops the record, whereas bone, texture and subset names are written
    // even at length 0.
    if (m.effectFile[0]) w.stringBlock(meshEffect, m.effectFile);
    w.byteRecord(meshDepthBiasOn, m.depthBiasOn);
    w.header(meshSlopeBias, 4);
    w.f32(m.slopeBias);
    w.header(meshDepthBias, 4);
    w.f32(m.depthBias);
    w.byteRecord(meshDepthTest, m.zTest);
    w.byteRecord(meshDepthWrite, m.zWrite);
    w.intRecord(meshAlphaReference, m.alphaReference);
    w.terminator();
    return true;
}

// The frame tree without recursion: a frame's child and sibling lists nest inside its blocks
// 104 and 105, so each frame on the stack remembers how far it got and the block it left open.
bool writeFrames(imageWriter& w, const frameRecord* root) {
    // Stage 0 means nothing is written yet, 1 that the child block is open and 2 that the sibling
    // block is. openBlock is the size field's offset of that open block.
    struct step {
        const frameRecord* frame;
        int stage;
        size_t openBlock;
    };
    if (!root) {
        w.terminator();
        return true;
    }
    // For a root A with child B, A's name, matrix and mesh come first, then all of B inside A's
    // child block, then A's sibling block and limb values. Siblings nest as well, so a row of 100
    // siblings makes the stack 100 deep.
    std::vector<step> stack{{root, 0, 0}};
    while (!stack.empty()) {
        step& s = stack.back();
        const frameRecord* f = s.frame;
        if (s.stage == 0) {
            w.stringBlock(frameName, f->name);
            size_t b = w.open(frameMatrix);
            w.matrix(f->fileMatrix);
            w.close(b);
            b = w.open(frameMesh);
            // A frame without a mesh still gets its mesh block, holding only a terminator.
            if (f->mesh) {
                if (!writeMesh(w, *f->mesh)) return false;
            } else {
                w.terminator();
            }
            w.close(b);
            // Stage and open block are stored before the push below, because push_back may move
            // the vector's elements and leave s dangling. The continue then fetches a fresh
            // reference.
            s.stage = 1;
            s.openBlock = w.open(frameChild);
            if (f->firstChild) {
                stack.push_back({f->firstChild.get(), 0, 0});
                continue;
            }
            w.terminator();
        }
        // Reached directly after an empty child block, or on a later turn once the child's entry
        // has been popped. Either way at_ stands at the end of the child block.
        if (s.stage == 1) {
            w.close(s.openBlock);
            s.stage = 2;
            s.openBlock = w.open(frameSibling);
            if (f->nextSibling) {
                stack.push_back({f->nextSibling.get(), 0, 0});
                continue;
            }
            w.terminator();
        }
        // This closes the sibling block. The limb values follow it, so a frame's record ends only
        // after those of its descendants and later siblings.
        w.close(s.openBlock);
        size_t b = w.open(frameOffset);
        w.vec3(f->limbOffset);
        w.close(b);
        b = w.open(frameRotation);
        w.vec3(f->limbAngles);
        w.close(b);
        b = w.open(frameScale);
        w.vec3(f->limbScale);
        w.close(b);
        w.terminator();
        stack.pop_back();
    }
    return true;
}

template <typename Key>
bool keysFit(const std::vector<Key>& keys, int32_t count, size_t keyBytes) {
    // The test for a negative count comes before the casts. keyBytes is the key's size in the
    // file, which need not equal sizeof(Key).
    return count >= 0 && keys.size() >= static_cast<size_t>(count) && fits(static_cast<size_t>(count), keyBytes);
}

void writeVectorKeys(imageWriter& w, int32_t countCode, int32_t keysCode, const std::vector<positionKey>& keys,
                     int32_t count) {
    w.intRecord(countCode, count);
    // The count record is written even for 0, but the key record is then left out.
    if (count <= 0) return;
    w.header(keysCode, kPositionKeyBytes * count);
    for (int32_t i = 0; i < count; ++i) {
        const positionKey& k = keys[static_cast<size_t>(i)];
        w.i32(k.time);
        w.vec3(k.value);
        for (float e : k.extra) w.f32(e);
    }
}

// The 400 group of a track that is not sampled: its int32 values and its table of matrices.
bool writeUnsampled(imageWriter& w, const animationTrack& t) {
    const size_t rows = t.buffers.size();
    // The first row sets the column count, and each row must match it exactly. If kMatrixBytes is
    // 64, a first row of 130 bytes gives 2 columns and is then refused because 130 is not 128.
    const size_t columns = rows ? t.buffers[0].size() / kMatrixBytes : 0;
    if (rows && !columns) return false;
    for (const std::vector<uint8_t>& row : t.buffers)
        if (row.size() != columns * kMatrixBytes) return false;
    if (t.buffer.size() % 4 || !fits(t.buffer.size(), 1) || !fits(rows * columns, kMatrixBytes)) return false;
    size_t b = w.open(trackUnsampled);
    w.i32(0);
    w.close(b);
    const int32_t values = static_cast<int32_t>(t.buffer.size() / 4);
    w.intRecord(trackValueCount, values);
    // Unlike the key records, this one is written even when there are no values, with size 0.
    w.header(trackValues, 4 * values);
    w.bytes(t.buffer.data(), t.buffer.size());
    w.intRecord(trackRows, static_cast<int32_t>(rows));
    w.intRecord(trackColumns, static_cast<int32_t>(columns));
    b = w.open(trackTable);
    for (const std::vector<uint8_t>& row : t.buffers) w.bytes(row.data(), row.size());
    w.close(b);
    return true;
}

// A chain of tracks: each next track nests in a 220 block of the one before.
bool writeTracks(imageWriter& w, const animationTrack* first) {
    // Holds the size field offsets of the trackNext blocks still open, outermost first.
    std::vector<size_t> open;
    for (const animationTrack* t = first; t; t = t->next.get()) {
        if (!keysFit(t->positionKeys, t->positionKeyCount, kPositionKeyBytes) ||
            !keysFit(t->rotationKeys, t->rotationKeyCount, kRotationKeyBytes) ||
            !keysFit(t->scaleKeys, t->scaleKeyCount, kPositionKeyBytes) ||
            !keysFit(t->matrixKeys, t->matrixKeyCount, kMatrixKeyBytes))
            return false;
        w.stringBlock(trackName, t->name);
        writeVectorKeys(w, trackPositionCount, trackPositionKeys, t->positionKeys, t->positionKeyCount);
        w.intRecord(trackRotationCount, t->rotationKeyCount);
        if (t->rotationKeyCount > 0) {
            w.header(trackRotationKeys, kRotationKeyBytes * t->rotationKeyCount);
            for (int32_t i = 0; i < t->rotationKeyCount; ++i) {
                const rotationKey& k = t->rotationKeys[static_cast<size_t>(i)];
                w.i32(k.time);
                w.f32(k.value.x);
                w.f32(k.value.y);
                w.f32(k.value.z);
                w.f32(k.value.w);
            }
        }
        writeVectorKeys(w, trackScaleCount, trackScaleKeys, t->scaleKeys, t->scaleKeyCount);
        w.intRecord(trackMatrixCount, t->matrixKeyCount);
        if (t->matrixKeyCount > 0) {
            w.header(trackMatrixKeys, kMatrixKeyBytes * t->matrixKeyCount);
            for (int32_t i = 0; i < t->matrixKeyCount; ++i) {
                const matrixKey& k = t->matrixKeys[static_cast<size_t>(i)];
                w.i32(k.time);
                w.matrix(k.value);
                w.matrix(k.change);
            }
        }
        // Only a flagB of 0 adds the unsampled group; its failure makes the whole chain fail.
        if (t->flagB == 0 && !writeUnsampled(w, *t)) return false;
        if (t->next) {
            open.push_back(w.open(trackNext));
        } else {
            w.terminator();
        }
    }
    // Blocks close from the innermost out. In a chain of three, the third track has already ended
    // itself; then the second's block closes and the second gets its terminator, and the same
    // follows for the first.
    while (!open.empty()) {
        w.close(open.back());
        open.pop_back();
        w.terminator();
    }
    return true;
}

bool writeObject(imageWriter& w, const objectRecord& o) {
    w.string(kK3dIdentifier);
    w.i32(kK3dVersion);
    w.i32(0);
    w.i32(0);
    size_t b = w.open(frames);
    if (!writeFrames(w, o.rootFrame.get())) return false;
    w.close(b);
    b = w.open(animations);
    // Sets lie one after another in a single block with no terminator between them, so a new
    // setName record marks the start of the next set.
    for (const animationSet* set = o.animation.get(); set; set = set->next.get()) {
        w.stringBlock(setName, set->name);
        w.intRecord(setLength, set->frameCount);
        if (set->tracks) {
            const size_t tracks = w.open(setTracks);
            if (!writeTracks(w, set->tracks.get())) return false;
            w.close(tracks);
        }
    }
    w.terminator();
    w.close(b);
    b = w.open(userData);
    // The data carries its own length besides the block's size: 10 bytes of user data give a block
    // size of 14.
    w.i32(static_cast<int32_t>(o.userData.size()));
    w.bytes(o.userData.data(), o.userData.size());
    w.close(b);
    w.terminator();
    return true;
}

}  // namespace

// On false, out is left empty. On true it holds exactly the image.
bool k3dBuildImage(const objectRecord* object, std::vector<uint8_t>& out) {
    out.clear();
    if (!object) return false;
    imageWriter counter(nullptr);
    // The counting pass also makes every check, so the second pass needs none as long as the
    // object does not change in between. The limit on the total also keeps each block size patched
    // by close within int32.
    if (!writeObject(counter, *object) || counter.at() > static_cast<size_t>(INT32_MAX)) return false;
    out.resize(counter.at());
    imageWriter writer(out.data());
    writeObject(writer, *object);
    return true;
}
