// Key preparation, bone binding and software skinning.
#include "engine3d/core/skinning.h"

#include <cstring>
#include <utility>

#include "engine3d/core/frame_tree.h"
#include "engine3d/core/vertex_format.h"
#include <algorithm>

namespace {

// Puts animation keys in time order, ties tracks and bones to frames by name, and blends vertex
// positions on the processor by bone weight. objectPrepareAnimation readies an object's tracks.
// For meshes, meshAllocateBoneLinks must run before objectBindBones, which fills only slots that
// exist. objectRefreshPose then calls meshSoftwareSkin for the meshes that need it; the skinning
// reads the bound frames' combined matrices without computing them, so these must be up to date
// beforehand.
template <typename Key>
bool sortKeys(std::vector<Key>& keys, int32_t count) {
    if (count <= 0 || keys.empty()) return false;
    // Only the first count keys are ordered, and never more than the array holds.
    const size_t n = std::min(keys.size(), static_cast<size_t>(count));
    // An exchange sort on times taken as unsigned, so a negative time sorts last. Keys with equal
    // times may change their order: 5a, 5b, 3 becomes 3, 5b, 5a.
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            if (static_cast<uint32_t>(keys[j].time) < static_cast<uint32_t>(keys[i].time)) std::swap(keys[i], keys[j]);
    return true;
}

bool prepareWithSlopes(std::vector<positionKey>& keys, int32_t count) {
    if (!sortKeys(keys, count)) return false;
    const size_t n = std::min(keys.size(), static_cast<size_t>(count));
    // Each key stores the change per time unit towards the next: x going from 0 at time 10 to 5 at
    // time 20 gives 0.5. The last key has no successor and its extra is left as it was.
    for (size_t i = 0; i + 1 < n; ++i) {
        float dt = static_cast<float>(static_cast<uint32_t>(keys[i + 1].time) - static_cast<uint32_t>(keys[i].time));
        // Two keys at the same time would divide by zero; with 1 the slope is simply their
        // difference.
        if (dt == 0.0f) dt = 1.0f;
        Vec3 slope = (keys[i + 1].value - keys[i].value) / dt;
        keys[i].extra[0] = slope.x, keys[i].extra[1] = slope.y, keys[i].extra[2] = slope.z;
    }
    return true;
}

// The frame a track names: the root itself, else the first of that name among its children,
// else among its siblings.
frameRecord* trackFrame(objectRecord* o, const char* name) {
    frameRecord* root = o->rootFrame.get();
    if (!root) return nullptr;
    if (std::strcmp(root->name, name) == 0) return root;
    if (frameRecord* f = frameFind(name, root->firstChild.get())) return f;
    return frameFind(name, root->nextSibling.get());
}

}  // namespace

std::unique_ptr<animationTrack> animationTrackNew() { return std::make_unique<animationTrack>(); }
std::unique_ptr<animationSet> animationSetNew() { return std::make_unique<animationSet>(); }

// The chain owns the copy and the returned pointer only refers to it. The frame link is not
// carried over; objectPrepareAnimation looks it up from the track's name.
animationTrack* animationTrackCopy(animationTrack* source, const char* name) {
    if (!source) return nullptr;
    auto copy = std::make_unique<animationTrack>();
    // The strict comparison leaves room for the terminator. A missing or too long name is not
    // copied, not even in part.
    if (name && std::strlen(name) < sizeof copy->name) std::strcpy(copy->name, name);
    copy->flagA = source->flagA;
    copy->flagB = source->flagB;
    copy->positionKeyCount = source->positionKeyCount;
    copy->rotationKeyCount = source->rotationKeyCount;
    copy->scaleKeyCount = source->scaleKeyCount;
    copy->matrixKeyCount = source->matrixKeyCount;
    copy->positionKeys = source->positionKeys;
    copy->rotationKeys = source->rotationKeys;
    copy->scaleKeys = source->scaleKeys;
    copy->matrixKeys = source->matrixKeys;
    // The walk to the end starts at source, so a track copied from the middle of a chain still
    // gets its copy after the last one.
    animationTrack* end = source;
    while (end->next) end = end->next.get();
    end->next = std::move(copy);
    return end->next.get();
}

bool keysPreparePosition(animationTrack* t) { return t && prepareWithSlopes(t->positionKeys, t->positionKeyCount); }
bool keysPrepareScale(animationTrack* t) { return t && prepareWithSlopes(t->scaleKeys, t->scaleKeyCount); }
bool keysPrepareRotation(animationTrack* t) { return t && sortKeys(t->rotationKeys, t->rotationKeyCount); }

bool objectPrepareAnimation(objectRecord* o) {
    if (!o) return false;
    // Cleared before the checks, so a failed call leaves 0, which objectRefreshPose reads as no
    // running animation.
    o->frameTotal = 0.0f;
    if (!o->animation || !o->animation->tracks) return false;
    // These are plain pointers into the chain that o->animation owns. Emptying the list first
    // keeps a second call from adding each set twice.
    o->animationSets.clear();
    for (animationSet* set = o->animation.get(); set; set = set->next.get()) {
        for (animationTrack* t = set->tracks.get(); t; t = t->next.get()) {
            // The answers are ignored on purpose: a track may lack one kind of key and still be
            // used for the others.
            keysPreparePosition(t);
            keysPrepareRotation(t);
            keysPrepareScale(t);
            t->frame = trackFrame(o, t->name);
        }
        o->animationSets.push_back(set);
    }
    // The length comes from the first set alone, however many follow it.
    o->frameTotal = o->endFrame = static_cast<float>(o->animation->frameCount);
    return true;
}

// Also wipes links made earlier, so the bones have to be bound again afterwards. A negative bone
// count gives empty arrays.
void meshAllocateBoneLinks(const std::vector<K3D::cMesh*>& meshes) {
    for (K3D::cMesh* m : meshes) {
        if (!m) continue;
        m->boneFrames.assign(static_cast<size_t>(std::max(m->boneCount, 0)), nullptr);
        m->boneMatrices.assign(static_cast<size_t>(std::max(m->boneCount, 0)), nullptr);
    }
}

void objectBindBones(const std::vector<K3D::cMesh*>& meshes, frameRecord* frame) {
    walkFrames(frame, [&](frameRecord* f) {
        for (K3D::cMesh* m : meshes) {
            if (!m) continue;
            const size_t n = std::min({m->bones.size(), m->boneFrames.size(), m->boneMatrices.size()});
            for (size_t b = 0; b < n; ++b) {
                if (std::strcmp(m->bones[b].name, f->name) != 0) continue;
                // If several frames share the name, the one walked last keeps the bone. Within a
                // mesh, only the first bone of that name is bound.
                m->boneFrames[b] = f;
                // Points into the frame itself, so later changes of the matrix show without
                // binding again, and the frame must outlive the link.
                m->boneMatrices[b] = &f->combinedMatrix;
                break;
            }
        }
    });
}

void meshSoftwareSkin(K3D::cMesh* mesh) {
    if (!mesh || mesh->boneMatrices.empty()) return;
    // The first call keeps the unskinned vertices. Every later call starts from that copy, so
    // poses do not build on each other.
    if (mesh->baseVertices.empty()) mesh->baseVertices = mesh->vertices;
    // Sized from the mesh, so any bone or vertex count is served; nothing is allocated once
    // the largest mesh has been seen.
    static std::vector<Mat4> palette;
    // Marks the vertices already cleared in this call. Both buffers are shared by all calls, so
    // two threads must not skin at the same time.
    static std::vector<uint8_t> touched;
    const size_t bones = std::min(mesh->bones.size(), mesh->boneFrames.size());
    const int vertexCount = std::max(mesh->vertexCount, 0);
    if (palette.size() < bones) palette.resize(bones);
    if (touched.size() < static_cast<size_t>(vertexCount)) touched.resize(vertexCount);
    std::fill_n(touched.begin(), vertexCount, 0);
    for (size_t i = 0; i < bones; ++i) {
        frameRecord* f = mesh->boneFrames[i];
        // The offset matrix acts first, then the frame's. A bone without a frame uses its offset
        // matrix alone.
        palette[i] = f ? mesh->bones[i].offsetMatrix * f->combinedMatrix : mesh->bones[i].offsetMatrix;
    }
    vertexLayout layout;
    // Without a decodable format the position is taken to be the first three floats of the vertex.
    if (!mesh->fvf || !fvfDecode(mesh->fvf, &layout)) layout.x = 0, layout.y = 1, layout.z = 2;
    const size_t stride = static_cast<size_t>(std::max(mesh->vertexSize, 0));
    const size_t limit = std::min(mesh->vertices.size(), mesh->baseVertices.size());
    auto word = [&](std::vector<uint8_t>& a, int v, int w) {
        return reinterpret_cast<float*>(a.data() + static_cast<size_t>(v) * stride) + w;
    };
    for (size_t i = 0; i < bones; ++i) {
        const boneInfluence& bone = mesh->bones[i];
        const size_t n = std::min(bone.vertexIndices.size(), bone.weights.size());
        for (size_t k = 0; k < n; ++k) {
            const int v = bone.vertexIndices[k];
            // The whole vertex must fit in both buffers: with a stride of 32, vertex 9 needs 320
            // bytes.
            if (v < 0 || v >= vertexCount || stride == 0 || (static_cast<size_t>(v) + 1) * stride > limit) continue;
            float* out[3] = {word(mesh->vertices, v, layout.x), word(mesh->vertices, v, layout.y),
                             word(mesh->vertices, v, layout.z)};
            // Cleared at the first influence only, so the later bones add to the sum and a vertex
            // with no influence keeps its position.
            if (!touched[v]) *out[0] = *out[1] = *out[2] = 0.0f;
            touched[v] = 1;
            const Vec3 b(*word(mesh->baseVertices, v, layout.x), *word(mesh->baseVertices, v, layout.y),
                         *word(mesh->baseVertices, v, layout.z));
            const Mat4& m = palette[i];
            const float w = bone.weights[k];
            // The translation is weighted too, so weights 0.75 and 0.25 give 0.75 of one bone's
            // point plus 0.25 of the other's. Weights are used as they are and must sum to 1 to
            // keep the shape.
            for (int c = 0; c < 3; ++c) *out[c] += w * (b.x * m(0, c) + b.y * m(1, c) + b.z * m(2, c) + m(3, c));
        }
    }
    if (!mesh->bones.empty()) mesh->verticesChanged = 1;
}

bool meshSkinnedOnProcessor(const objectRecord* owner, const K3D::cMesh* mesh) {
    if (!owner || !mesh || mesh->bones.empty()) return false;
    // A mesh marked as shader-skinned still comes here when its skinMode is 1.
    return (mesh->shaderSkinned == 0 || mesh->skinMode == 1) && owner->animationMode != kAnimationNone;
}

void objectRefreshPose(objectRecord* o) {
    // The frame number decides alone: with the same frame nothing is re-skinned, even if
    // frameChanged is 1.
    if (!o || o->frame == o->appliedFrame) return;
    if (o->frameChanged == 1 || (o->animation && o->frameTotal > 0.0f))
        for (K3D::cMesh* m : o->meshes)
            if (meshSkinnedOnProcessor(o, m)) meshSoftwareSkin(m);
    // Recorded even when no mesh needed skinning, so the same frame is not examined again.
    o->appliedFrame = o->frame;
    o->frameChanged = 0;
}
