// The import's temporary model as an engine object for the object loader.
#include <cstring>
#include <memory>

#include "engine3d/core/animation_record.h"
#include "engine3d/core/frame_record.h"
#include "engine3d/core/frame_tree.h"
#include "engine3d/core/object_record.h"
#include "engine3d/services/x_import.h"

namespace K3D {

namespace {

// Converts the model left by importXFile into an objectRecord that stays owned here. xImportLoad
// drops the earlier object, runs the import, then builds the frame tree from frame 0 with its
// meshes, adds the animation sets and finally has the lists and matrices computed. The builders
// read the shared model through xImportModel, so it must not be cleared while they run. Callers
// get a plain pointer that ends with the next xImportLoad or with xImportRelease.
std::unique_ptr<objectRecord> temporary;

// Names are cut to 255 characters. strncpy writes no terminator when the source fills the space,
// hence the explicit zero.
void copyName(char (&to)[256], const std::string& from) {
    std::strncpy(to, from.c_str(), sizeof to - 1);
    to[sizeof to - 1] = 0;
}

std::unique_ptr<cMesh> engineMesh(const xMesh& x) {
    // A null mesh leaves the frame without one; the load itself goes on.
    std::unique_ptr<cMesh> m = meshCreate();
    if (!m) return nullptr;
    m->fvf = m->baseFvf = x.fvf;
    m->vertexSize = x.vertexSize;
    m->vertices = x.vertices;
    m->indices = x.indices16;
    m->indices32 = x.indices32;
    m->vertexCount = x.vertexCount;
    m->indexCount = x.indexCount;
    m->primitiveType = x.primitiveType;
    m->drawVertexCount = x.drawVertexCount;
    m->primitiveCount = x.primitiveCount;
    m->materialSet = x.ownMaterial;
    m->diffuse = x.material.diffuse;
    m->ambient = x.material.ambient;
    m->specular = x.material.specular;
    m->emissive = x.material.emissive;
    m->power = x.material.power;
    m->stages.resize(x.textureNames.size());
    for (size_t k = 0; k < x.textureNames.size(); ++k) copyName(m->stages[k].fileName, x.textureNames[k]);
    m->stageCount = static_cast<int32_t>(m->stages.size());
    for (const xSubset& s : x.subsets) {
        meshMaterial out;
        copyName(out.fileName, s.material.texture);
        out.diffuse = s.material.diffuse;
        out.ambient = s.material.ambient;
        out.specular = s.material.specular;
        out.emissive = s.material.emissive;
        out.power = s.material.power;
        // The start is counted in indices but the length in triangles: a sub-set of 6 indices from
        // index 3 is stored as 3 and 2.
        out.subsetStart = s.firstIndex;
        out.subsetPrimitives = s.triangleCount;
        m->subMaterials.push_back(out);
    }
    m->subMaterialCount = static_cast<int32_t>(m->subMaterials.size());
    m->multiMaterial = m->subMaterials.empty() ? 0 : 1;
    for (const xBone& b : x.bones) {
        boneInfluence out;
        copyName(out.name, b.name);
        out.vertexCount = static_cast<int32_t>(b.vertexIndices.size());
        out.vertexIndices = b.vertexIndices;
        out.weights = b.weights;
        out.offsetMatrix = b.offsetMatrix;
        m->bones.push_back(std::move(out));
    }
    // Counts the bones copied, which can be fewer than the header's number in x.boneCount.
    m->boneCount = static_cast<int32_t>(m->bones.size());
    return m;
}

// Frame i's record with its children in their order.
std::unique_ptr<frameRecord> engineFrame(size_t i, int depth) {
    auto f = std::make_unique<frameRecord>();
    const xFrame& x = xImportModel().frames[i];
    copyName(f->name, x.name);
    // All three matrices start from the file's local matrix.
    f->fileMatrix = f->baseMatrix = f->localMatrix = x.localMatrix;
    if (x.mesh >= 0) f->mesh = engineMesh(xImportModel().meshes[static_cast<size_t>(x.mesh)]);
    // Follows the sibling chain, which newFrame builds with the latest frame first. The depth
    // limit stops the descent and leaves deeper children out.
    if (depth < 256)
        for (int c = x.firstChild; c >= 0; c = xImportModel().frames[static_cast<size_t>(c)].nextSibling)
            f->addChild(engineFrame(static_cast<size_t>(c), depth + 1));
    return f;
}

// Sets and tracks are linked lists in which each element owns the next, so only the first set is
// returned. An empty model gives null.
std::unique_ptr<animationSet> engineSets() {
    std::unique_ptr<animationSet> first;
    animationSet* last = nullptr;
    for (const xAnimationSet& x : xImportModel().sets) {
        auto set = std::make_unique<animationSet>();
        copyName(set->name, x.name);
        set->frameCount = static_cast<int32_t>(x.length);
        animationTrack* lastTrack = nullptr;
        for (const xAnimation& a : x.animations) {
            auto t = std::make_unique<animationTrack>();
            copyName(t->name, a.frame);
            // Key times are floats in the model and become whole numbers here.
            for (const auto& k : a.positionKeys) t->positionKeys.push_back({static_cast<int32_t>(k[0]), Vec3(k[1], k[2], k[3]), {}});
            for (const auto& k : a.scaleKeys) t->scaleKeys.push_back({static_cast<int32_t>(k[0]), Vec3(k[1], k[2], k[3]), {}});
            for (const auto& k : a.rotationKeys) t->rotationKeys.push_back({static_cast<int32_t>(k[0]), Quat(k[1], k[2], k[3], k[4])});
            // k[1] starts the 16 values and k[17] the 16 changes per time unit, so each matrix
            // reads its own half of the key.
            for (const auto& k : a.matrixKeys) t->matrixKeys.push_back({static_cast<int32_t>(k[0]), Mat4(&k[1]), Mat4(&k[17])});
            t->positionKeyCount = static_cast<int32_t>(t->positionKeys.size());
            t->scaleKeyCount = static_cast<int32_t>(t->scaleKeys.size());
            t->rotationKeyCount = static_cast<int32_t>(t->rotationKeys.size());
            t->matrixKeyCount = static_cast<int32_t>(t->matrixKeys.size());
            // Taken before the move, which leaves t null; the next track is attached through it.
            animationTrack* raw = t.get();
            if (lastTrack) lastTrack->next = std::move(t);
            else set->tracks = std::move(t);
            lastTrack = raw;
        }
        animationSet* raw = set.get();
        if (last) last->next = std::move(set);
        else first = std::move(set);
        last = raw;
    }
    return first;
}

}  // namespace

const objectRecord* xImportLoad(const char* path) {
    // Done before the import, so a failed load leaves no object behind and earlier pointers are
    // invalid either way.
    temporary.reset();
    if (!importXFile(path)) return nullptr;
    auto o = std::make_unique<objectRecord>();
    o->rootFrame = engineFrame(0, 0);
    o->animation = engineSets();
    // Follows the frames and animation because it is given the object with both attached.
    objectBuildLists(o.get());
    frameUpdateMatrices(o->rootFrame.get(), nullptr);
    temporary = std::move(o);
    return temporary.get();
}

// Also empties the temporary model, which a successful xImportLoad leaves filled.
void xImportRelease() {
    temporary.reset();
    clearXImport();
}

}  // namespace K3D
