#include "tools/modelgen/animated_crowd.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine3d/core/engine_commands.h"
#include "engine3d/core/frame_record.h"
#include "engine3d/core/model_files.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/object_table.h"
#include "engine3d/core/vertex_format.h"
#include "framework/core/KMiscTools.h"
#include "engine3d/services/k3d_file.h"
#include "tools/modelgen/object_build.h"
#include "tools/modelgen/pictures.h"

namespace modelgen {

namespace {

// Position, normal, colour, a two-float set and two four-float sets (weights, bone numbers).
constexpr uint32_t kSkinnedFvf = kFvfPosition | kFvfNormal | kFvfDiffuse | (3u << kFvfTexCountShift) |
                                 (2u << 18) | (2u << 20);

struct Bone {
    const char* name;
    int parent;   // -1 for the root
    P3 joint;     // metres, in the standing pose
};

// 29 bones: root, hips and spine to the head, both arms to the fingers and thumbs, both legs.
const Bone kBones[kCrowdBones] = {
    {"Bip_root", -1, {0, 0, 0}},          {"Bip_pelvis", 0, {0, 0.9f, 0}},
    {"Bip_spine1", 1, {0, 1.05f, 0}},      {"Bip_spine2", 2, {0, 1.2f, 0}},
    {"Bip_chest", 3, {0, 1.33f, 0}},       {"Bip_neck", 4, {0, 1.47f, 0}},
    {"Bip_head", 5, {0, 1.55f, 0}},        {"Bip_head_end", 6, {0, 1.75f, 0}},
    {"Bip_l_clavicle", 4, {-0.08f, 1.42f, 0}}, {"Bip_l_upperarm", 8, {-0.24f, 1.42f, 0}},
    {"Bip_l_forearm", 9, {-0.26f, 1.14f, 0}},  {"Bip_l_hand", 10, {-0.27f, 0.88f, 0}},
    {"Bip_l_fingers", 11, {-0.27f, 0.8f, 0}},  {"Bip_l_thumb", 11, {-0.25f, 0.84f, -0.03f}},
    {"Bip_r_clavicle", 4, {0.08f, 1.42f, 0}},  {"Bip_r_upperarm", 14, {0.24f, 1.42f, 0}},
    {"Bip_r_forearm", 15, {0.26f, 1.14f, 0}},  {"Bip_r_hand", 16, {0.27f, 0.88f, 0}},
    {"Bip_r_fingers", 17, {0.27f, 0.8f, 0}},   {"Bip_r_thumb", 17, {0.25f, 0.84f, -0.03f}},
    {"Bip_l_thigh", 1, {-0.1f, 0.88f, 0}},     {"Bip_l_calf", 20, {-0.1f, 0.47f, 0}},
    {"Bip_l_foot", 21, {-0.1f, 0.08f, 0}},     {"Bip_l_toe", 22, {-0.1f, 0.02f, -0.12f}},
    {"Bip_r_thigh", 1, {0.1f, 0.88f, 0}},      {"Bip_r_calf", 24, {0.1f, 0.47f, 0}},
    {"Bip_r_foot", 25, {0.1f, 0.08f, 0}},      {"Bip_r_toe", 26, {0.1f, 0.02f, -0.12f}},
    {"Bip_hat", 7, {0, 1.78f, 0}},
};

constexpr float kUnit = kMetre / 0.12f;  // the scene scales the person to 12 %

// A joint in stored units, with the person turned to face -z.
P3 jointAt(int b) {
    const P3 j = Place{{0, 0, 0}, 180}.apply(kBones[b].joint);
    return j * kUnit;
}

Cell band(const ClothesBand& b) { return {0.03f, b.v0 + 0.01f, 0.97f, b.v1 - 0.01f}; }

// A part of the body between two joints, rigidly on one bone.
struct Piece {
    int bone;
    MeshBuilder mesh;
};

std::vector<Piece> body() {
    std::vector<Piece> pieces;
    auto piece = [&](int bone) -> MeshBuilder& { return pieces.emplace_back(Piece{bone, {}}).mesh; };
    auto j = [](int b) { return kBones[b].joint; };
    piece(1).block({-0.19f, 0.86f, -0.11f}, {0.19f, 1.05f, 0.11f}, band(kLegs));
    piece(3).block({-0.2f, 1.05f, -0.12f}, {0.2f, 1.45f, 0.12f}, band(kTop));
    piece(5).box({0.08f, 0.1f, 0.08f}, band(kSkin), Place{j(5)});
    piece(6).sphere({0.1f, 0.12f, 0.11f}, 4, 6, band(kSkin), Place{j(6) + P3{0, 0.08f, 0}});
    piece(28).box({0.2f, 0.06f, 0.22f}, band(kHair), Place{j(28) - P3{0, 0.08f, -0.01f}});
    for (int side = 0; side < 2; ++side) {
        const int a = side ? 15 : 9, leg = side ? 24 : 20;
        piece(a).tube(j(a), j(a + 1), 0.055f, 4, band(kTop));
        piece(a + 1).tube(j(a + 1), j(a + 2), 0.05f, 4, band(kTop));
        piece(a + 2).box({0.09f, 0.1f, 0.09f}, band(kSkin), Place{j(a + 2) - P3{0, 0.1f, 0}});
        piece(leg).box({0.14f, 0.41f, 0.15f}, band(kLegs), Place{j(leg + 1)});
        piece(leg + 1).box({0.12f, 0.39f, 0.13f}, band(kLegs), Place{j(leg + 2)});
        piece(leg + 2).box({0.07f, 0.07f, 0.22f}, band(kShoes), Place{j(leg + 2) - P3{0, 0.08f, 0.04f}});
    }
    return pieces;
}

Quat turnAbout(P3 axis, float degrees) {
    const float half = degrees * 3.14159265f / 360.0f, s = std::sin(half);
    const P3 a = normalised(axis);
    return Quat(a.x * s, a.y * s, a.z * s, std::cos(half));
}

// The cheer (axes as the turned person stands: the left arm on +x): arms flung up and back down, a bob of the body and a turn of the head; key times are
// frames, the last key equal to the first so that the loop is seamless.
std::unique_ptr<animationSet> cheer() {
    struct Swing {
        int bone;
        P3 axis;
        float degrees[5];
    };
    const Swing swings[] = {
        {9, {0, 0, 1}, {10, 150, 165, 60, 10}},    {15, {0, 0, 1}, {-10, -150, -165, -60, -10}},
        {10, {1, 0, 0}, {0, 40, 20, 60, 0}},        {16, {1, 0, 0}, {0, 40, 20, 60, 0}},
        {6, {0, 1, 0}, {0, 15, -10, -15, 0}},      {3, {1, 0, 0}, {0, -6, 4, -3, 0}},
        {20, {1, 0, 0}, {0, 8, 0, 8, 0}},          {24, {1, 0, 0}, {0, 8, 0, 8, 0}},
    };
    auto set = std::make_unique<animationSet>();
    std::strcpy(set->name, "cheer");
    set->frameCount = kCheerFrames;
    animationTrack* last = nullptr;
    for (const Swing& s : swings) {
        auto t = std::make_unique<animationTrack>();
        std::strcpy(t->name, kBones[s.bone].name);
        for (int k = 0; k < 5; ++k) {
            rotationKey r;
            r.time = kCheerFrames * k / 4;
            r.value = turnAbout(s.axis, s.degrees[k]);
            t->rotationKeys.push_back(r);
        }
        const P3 local = jointAt(s.bone) - jointAt(kBones[s.bone].parent);
        positionKey p;
        p.value = Vec3(local.x, local.y, local.z);
        t->positionKeys.push_back(p);
        t->rotationKeyCount = 5;
        t->positionKeyCount = 1;
        animationTrack* placed = t.get();
        if (last)
            last->next = std::move(t);
        else
            set->tracks = std::move(t);
        last = placed;
    }
    return set;
}

// The engine's record of the person: its bones as frames, the skinned mesh on a frame of its own.
std::unique_ptr<objectRecord> person() {
    Model carrier{"animated_crowd", {}};
    Part& skin = carrier.add("person", "1.png");
    std::vector<int> boneOf;
    for (const Piece& p : body()) {
        skin.mesh.append(p.mesh);
        boneOf.resize(skin.mesh.vertices().size(), p.bone);
    }
    // Faces -z: the crowd turns each animated person a half turn more than a plain one.
    skin.mesh.transform(Place{{0, 0, 0}, 180});
    skin.mesh.scale({kUnit, kUnit, kUnit});
    std::unique_ptr<objectRecord> o = buildObject(carrier);
    K3D::cMesh& m = *o->rootFrame->firstChild->mesh;
    const std::vector<Vertex>& vs = skin.mesh.vertices();
    m.fvf = m.baseFvf = kSkinnedFvf;
    m.vertexSize = fvfVertexSize(kSkinnedFvf);
    m.vertices.assign(vs.size() * static_cast<size_t>(m.vertexSize), 0);
    for (size_t i = 0; i < vs.size(); ++i) {
        const Vertex& v = vs[i];
        const float head[6] = {v.p.x, v.p.y, v.p.z, v.n.x, v.n.y, v.n.z};
        const uint32_t white = 0xFFFFFFFFu;
        const float tail[10] = {v.u, v.v, 1, 0, 0, 0, static_cast<float>(boneOf[i]), 0, 0, 0};
        uint8_t* at = m.vertices.data() + i * static_cast<size_t>(m.vertexSize);
        std::memcpy(at, head, sizeof head);
        std::memcpy(at + 24, &white, 4);
        std::memcpy(at + 28, tail, sizeof tail);
    }
    // The bones: a frame each under the root (a chain as the skeleton says), and the mesh's list
    // of influences with the inverse of each joint's standing place.
    std::vector<frameRecord*> frames(kCrowdBones, nullptr);
    auto root = std::make_unique<frameRecord>();
    for (int b = 0; b < kCrowdBones; ++b) {
        std::unique_ptr<frameRecord> f = b == 0 ? std::move(root) : std::make_unique<frameRecord>();
        std::strcpy(f->name, kBones[b].name);
        const P3 local = kBones[b].parent < 0 ? jointAt(b) : jointAt(b) - jointAt(kBones[b].parent);
        mat4Translation(f->fileMatrix, local.x, local.y, local.z);
        frames[static_cast<size_t>(b)] = f.get();
        if (b == 0) {
            o->rootFrame->firstChild->nextSibling = std::move(f);
        } else {
            frameRecord* parent = frames[static_cast<size_t>(kBones[b].parent)];
            frameRecord* child = parent->firstChild.get();
            if (!child) {
                parent->firstChild = std::move(f);
            } else {
                while (child->nextSibling) child = child->nextSibling.get();
                child->nextSibling = std::move(f);
            }
        }
        boneInfluence influence;
        std::strcpy(influence.name, kBones[b].name);
        for (size_t i = 0; i < boneOf.size(); ++i)
            if (boneOf[i] == b) {
                influence.vertexIndices.push_back(static_cast<int32_t>(i));
                influence.weights.push_back(1.0f);
            }
        influence.vertexCount = static_cast<int32_t>(influence.vertexIndices.size());
        const P3 joint = jointAt(b);
        mat4Translation(influence.offsetMatrix, -joint.x, -joint.y, -joint.z);
        m.bones.push_back(influence);
    }
    m.boneCount = kCrowdBones;
    o->animation = cheer();
    return o;
}

}  // namespace

bool writeAnimatedCrowd(const std::filesystem::path& data, WriteTally& tally) {
    const std::unique_ptr<objectRecord> o = person();
    if (!writeObject(o.get(), data, "3D/crowd/animated_crowd.k3d", tally)) return false;
    // The animation texture comes from the engine's own baking of the model as loaded.
    k3dTables = engineTables();
    renderMode = kRendererDirect3D9;
    K3D::Setup(0);
    const std::string model = (data / "3D/crowd/animated_crowd.k3d").string();
    const std::string baked = (data / "3D/crowd/animated_crowd.dat").string();
    const bool ok = objectLoadFlagged(model.c_str(), 1, true) && objectBakeAnimationTexture(1, baked.c_str());
    objectDelete(1);
    if (ok) tally.bytes += std::filesystem::file_size(baked);
    return ok;
}

}  // namespace modelgen
