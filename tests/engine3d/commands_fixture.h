// An engine set up under render mode 3 with a mesh class that copies its arrays, and a stand-in
// for the model image reader that deep-copies an object's frames, meshes and animation.
#pragma once

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "engine3d/core/model_files.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine_fixture.h"

namespace enginetest {

class CopyingMesh : public TestMesh {
public:
    bool copyFrom(cMesh& s, int indexCount, int vertexCount) override {
        fvf = s.fvf;
        vertexSize = s.vertexSize;
        vertices = s.vertices;
        indices = s.indices;
        indices32 = s.indices32;
        this->vertexCount = vertexCount;
        this->indexCount = indexCount;
        primitiveType = s.primitiveType;
        drawVertexCount = s.drawVertexCount;
        primitiveCount = s.primitiveCount;
        bones = s.bones;
        boneCount = s.boneCount;
        return true;
    }
    // Moves position, normal, colour and the texture sets both formats have into the new layout.
    void convertFvf(uint32_t to) override {
        vertexLayout a, b;
        if (!fvfDecode(fvf, &a) || !fvfDecode(to, &b)) return;
        std::vector<uint8_t> out(static_cast<size_t>(vertexCount) * b.bytes, 0);
        const int sets = std::min(fvfTextureSets(fvf), fvfTextureSets(to));
        for (int i = 0; i < vertexCount; ++i) {
            const float* s = reinterpret_cast<const float*>(vertices.data() + static_cast<size_t>(i) * vertexSize);
            float* d = reinterpret_cast<float*>(out.data() + static_cast<size_t>(i) * b.bytes);
            d[b.x] = s[a.x], d[b.y] = s[a.y], d[b.z] = s[a.z];
            if ((fvf & to) & kFvfNormal) d[b.nx] = s[a.nx], d[b.ny] = s[a.ny], d[b.nz] = s[a.nz];
            if ((fvf & to) & kFvfDiffuse) d[b.diffuse] = s[a.diffuse];
            for (int t = 0; t < sets; ++t) d[b.tex[t][0]] = s[a.tex[t][0]], d[b.tex[t][1]] = s[a.tex[t][1]];
        }
        vertices.swap(out);
        fvf = to;
        vertexSize = b.bytes;
    }
};

inline std::unique_ptr<K3D::cMesh> makeCopyingMesh() { return std::make_unique<CopyingMesh>(); }

// The "image" is the address of the object; reading it builds a copy the way the reader would.
inline bool fakeWriteImage(const objectRecord* o, std::vector<uint8_t>& out) {
    out.resize(sizeof o);
    std::memcpy(out.data(), &o, sizeof o);
    return true;
}

inline void copyFrames(const frameRecord* from, frameRecord* to) {
    std::memcpy(to->name, from->name, sizeof to->name);
    to->fileMatrix = from->fileMatrix;
    if (from->mesh) {
        auto m = std::make_unique<CopyingMesh>();
        m->copyFrom(*from->mesh, from->mesh->indexCount, from->mesh->vertexCount);
        to->mesh = std::move(m);
    }
    for (const frameRecord* c = from->firstChild.get(); c; c = c->nextSibling.get()) {
        auto child = std::make_unique<frameRecord>();
        copyFrames(c, child.get());
        to->addChild(std::move(child));
    }
}

inline bool fakeReadImage(std::unique_ptr<objectRecord>& out, const uint8_t* begin, const uint8_t* end) {
    const objectRecord* o = nullptr;
    if (end - begin != static_cast<long>(sizeof o)) return false;
    std::memcpy(&o, begin, sizeof o);
    out = std::make_unique<objectRecord>();
    out->rootFrame = std::make_unique<frameRecord>();
    copyFrames(o->rootFrame.get(), out->rootFrame.get());
    if (o->animation) {
        out->animation = std::make_unique<animationSet>();
        out->animation->frameCount = o->animation->frameCount;
        std::unique_ptr<animationTrack>* at = &out->animation->tracks;
        for (const animationTrack* t = o->animation->tracks.get(); t; t = t->next.get()) {
            *at = std::make_unique<animationTrack>();
            std::memcpy((*at)->name, t->name, sizeof t->name);
            (*at)->positionKeyCount = t->positionKeyCount;
            (*at)->positionKeys = t->positionKeys;
            at = &(*at)->next;
        }
    }
    return true;
}

// A first animation set of frameCount frames with one track for the named frame: one position
// key, and a turn from none to the given quaternion over frames 0 to 10.
inline animationTrack* addTurnTrack(objectRecord* o, const char* frame, const Vec3& position, const Quat& turn) {
    o->animation = std::make_unique<animationSet>();
    o->animation->frameCount = 10;
    o->animation->tracks = std::make_unique<animationTrack>();
    animationTrack* t = o->animation->tracks.get();
    std::strcpy(t->name, frame);
    t->positionKeyCount = 1;
    t->positionKeys.resize(1);
    t->positionKeys[0].value = position;
    t->rotationKeyCount = 2;
    t->rotationKeys.resize(2);
    t->rotationKeys[0].value = Quat(0, 0, 0, 1);
    t->rotationKeys[1].time = 10;
    t->rotationKeys[1].value = turn;
    return t;
}

inline void expectVecNear(const Vec3& v, float x, float y, float z, float tolerance = 1e-4f) {
    EXPECT_NEAR(v.x, x, tolerance);
    EXPECT_NEAR(v.y, y, tolerance);
    EXPECT_NEAR(v.z, z, tolerance);
}

class CommandTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        renderMode = kRendererDirect3D9;
        renderModeClassTable[0].mesh = makeCopyingMesh;
        K3D::Setup(0);
        savedReaders_ = modelReaders;
    }
    void TearDown() override {
        // The readers the test found, not none: a later test may save and load real files.
        modelReaders = savedReaders_;
        EngineTest::TearDown();
    }
    static void installImageReader() {
        modelReaders.readImage = fakeReadImage;
        modelReaders.writeImage = fakeWriteImage;
    }
    modelFileReaders savedReaders_;
};

}  // namespace enginetest
