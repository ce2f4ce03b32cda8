// The race view's horse and jockey as the build makes them: every file read through the readers
// the program uses, the baked files agreeing with the animation list, sound bone matrices, hooves
// on the ground while galloping, and the two models drawn together through the Direct3D 11 layer
// in a gallop, a jump and a fall (screenshots beside the test programs).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <strings.h>
#include <vector>

#include "engine3d/core/camera_placement.h"
#include "engine3d/core/frame_tree.h"
#include "engine3d/core/image_table.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/object_table.h"
#include "engine3d/manager/bone_matrix_file.h"
#include "engine3d/manager/render_state.h"
#include "framework/core/KMiscTools.h"
#include "race3d/actors/animation_file.h"
#include "race3d/actors/animation_manager.h"
#include "support/required_data.h"
#include "support/temp_dir.h"
#include "tests/engine3d/dx11_scene_fixture.h"
#include "tests/engine3d/engine_fixture.h"
#include "tools/artgen/silks_designs.h"

namespace {

namespace fs = std::filesystem;

// Built at static initialisation from the build's output folder, so it does not depend on the
// directory the tests are started from. Everything the tests here load from the built data hangs
// off it.
const fs::path kRace = fs::path(CORVANEL_BIN_DIR) / "3D" / "race";
// These counts are also array sizes and loop bounds: dress() keeps a table of exactly kHorseMeshes
// kinds, so a model gaining or losing a mesh has to be followed there as well as here.
constexpr int kHorseMeshes = 16, kJockeyMeshes = 7;
// An index from 0, so 6 is the last of the jockey's seven meshes.
constexpr int kShadowRiderMesh = 6;
// The meshes a far runner leaves out and the coarse horse it shows instead; the coarsest, which
// only casts the shadow.
constexpr int kNearOnlyMeshes[6] = {1, 3, 8, 9, 10, 13};
constexpr int kFarBodyMesh = 14;
constexpr int kShadowBodyMesh = 15;
// The position in this array is the hoof number reported by the ground test. All four are also in
// kNearOnlyMeshes, so the coarse horse has to stand in for them.
constexpr int kHoofMeshes[4] = {3, 8, 9, 10};

// A file that cannot be opened gives an empty vector, not an error.
std::vector<uint8_t> readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The box about the rest-pose vertices of the meshes.
std::pair<Vec3, Vec3> extentOf(const std::vector<const K3D::cMesh*>& meshes) {
    // Low starts far above and high far below any model coordinate, so the first vertex replaces
    // both. With no vertices the result stays inverted, low greater than high.
    Vec3 low(1e9f, 1e9f, 1e9f), high(-1e9f, -1e9f, -1e9f);
    for (const K3D::cMesh* m : meshes)
        for (int v = 0; v < m->vertexCount; ++v) {
            Vec3 p;
            // The position is the first 12 bytes of a vertex, and vertices lie vertexSize bytes
            // apart. Copying the bytes avoids reading floats through a pointer into a byte buffer.
            // The index is widened before the multiplication.
            std::memcpy(&p, m->baseVertices.data() + static_cast<size_t>(v) * m->vertexSize, 12);
            vec3Minimize(low, low, p);
            vec3Maximize(high, high, p);
        }
    return {low, high};
}

// The answer is false as soon as one file on the list is absent. Each test asks again for itself,
// because leaving SetUp early does not by itself mark the test as skipped.
bool haveActorData() {
    for (const char* f : {"horses/horse_information.txt", "horses/111013_horse.k3d", "jockeys/111013_jockey.k3d",
                          "vertices_horse2.dat", "matrix_jockey2.dat", "horse.dat", "jockey.dat"})
        if (!fs::exists(kRace / f)) return false;
    return true;
}

// A path the program's own readers take (relative to the program's folder).
std::string programPath(const fs::path& p) { return fs::relative(p, KMiscTools::getExecutableFolder()).string(); }

// Spellings count, odd ones included: entryNamed ignores case and nothing else, so
// "ealrytakeoffhighfall" has to stand in the list in just that form. The list is also checked to
// hold 45 entries, the size of this array.
const char* kAnimationNames[45] = {
    "Fall", "Holding", "Jump", "jumphigh", "jumplow", "Stumble", "Pushing", "Relaxed", "Stretch", "Whipping",
    "HarderWhipping", "StretchWhip", "Whipping1", "Whipping2", "Cantering", "StoodStill", "StoodStillHead",
    "StoodStillLegs", "Walk", "SlowCantering", "RelaxedLeft", "RelaxedRight", "WinningSalute", "highheadpulling",
    "fastjumplow", "earlytakeoffhigh", "earlytakeofflow", "latetakeoffjumphigh", "latetakeoffjumplow",
    "latetakeoffjumphighfall", "latetakeoffjumplowfall", "earlytakeofflowfall", "ealrytakeoffhighfall",
    "pushingpullright", "pushingpullleft", "relaxedpullleft", "relaxedpullright", "holdingpullright",
    "holdingpullleft", "pushingpunchleft", "pushinghitwhipright", "pushingreactleft", "pushingreactright",
    "pushingkickleft", "pushingkickright"};

// Gives the first entry of that name, or null if there is none, so callers assert before using it.
// The returned pointer shares ownership, so the entry outlives the list if need be.
std::shared_ptr<AnimEntry> entryNamed(const cAnimationFile& list, const std::string& name) {
    for (const auto& e : list.entries())
        if (e->name.size() == name.size() && strcasecmp(e->name.c_str(), name.c_str()) == 0) return e;
    return nullptr;
}

// The engine without a device: meshes of the Direct3D 11 class, no object manager.
class ActorFiles : public enginetest::EngineTest {
protected:
    // Without the data the engine is left without a renderer, which is enough because the tests
    // then skip. With it, the mode and the empty render-state factory must be in place before
    // K3D::Setup runs, since they are what let it start without a device.
    void SetUp() override {
        EngineTest::SetUp();
        if (!haveActorData()) return;
        renderMode = kRendererDirect3D11;
        renderModeClassTable[1].renderStateReset = [] { return std::unique_ptr<cRenderStateBase>(); };
        K3D::Setup(0);
    }

    // A failed load is recorded but does not stop the test; the caller has to check the returned
    // pointer before using it. The object stays in the engine's table under the given number.
    objectRecord* load(const fs::path& p, int number) {
        EXPECT_TRUE(objectLoadFlagged(p.string().c_str(), number, true)) << p;
        return objectGet(number);
    }

    // Counts hidden, coarse and shadow meshes too, because the baked vertex files hold every mesh
    // of the model in each frame.
    static int vertexTotal(const objectRecord* o) {
        int n = 0;
        for (const K3D::cMesh* m : o->meshes) n += m->vertexCount;
        return n;
    }
    // Transitions have baked frames of their own and may lie past the last state, so they take
    // part in the maximum. Ends are inclusive, hence the added one: a highest cend of 149 means
    // 150 frames, 0 to 149. An empty list gives 0.
    static int bakedFrames(const cAnimationFile& list) {
        int last = -1;
        for (const auto& e : list.entries()) {
            last = std::max(last, e->cend);
            for (const auto& t : e->transitions) last = std::max(last, t->cend);
        }
        return last + 1;
    }
};

// Empty slots and frames without a mesh are passed over, so a bone that happened to share a limb's
// name is never returned. The mesh pointer of a non-null result can therefore be used directly.
frameRecord* limb(objectRecord* o, const char* name) {
    for (frameRecord* f : o->frames)
        if (f && f->mesh && strcasecmp(f->name, name) == 0) return f;
    return nullptr;
}

// Each model is checked in three files, all against the same mesh order. That order matters
// because dress() and the hoof measurements address meshes by index, not by name.
TEST_F(ActorFiles, EveryModelLoadsWithTheLimbsAndSkeletonItsActorUses) {
    if (!haveActorData()) CORVANEL_SKIP_WITHOUT_DATA() << "the built horse and jockey files";
    struct Case {
        const char* file;
        bool horse;
    } cases[] = {{"horses/051115_horse_n.k3d", true},  {"horses/111013_horse_n.k3d", true},
                 {"horses/111013_horse.k3d", true},    {"jockeys/051115_jockey_n.k3d", false},
                 {"jockeys/111013_jockey_n.k3d", false}, {"jockeys/111013_jockey.k3d", false}};
    // Indexed by the horse flag: counts[1] is for the horse files, counts[0] for the jockey files.
    // The first file of each kind fills its entry and the other two are compared with it mesh by
    // mesh.
    std::vector<int> counts[2];
    int number = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The number is advanced here, so further down the object just loaded is number - 1.
        objectRecord* o = load(kRace / c.file, number++);
        ASSERT_NE(o, nullptr);
        ASSERT_EQ(o->meshes.size(), static_cast<size_t>(c.horse ? kHorseMeshes : kJockeyMeshes));
        // The skeleton: every frame without a mesh below the root, each a bone of some mesh.
        int bones = 0, triangles = 0;
        // The root has no mesh either but is not a bone, so it is left out of the count.
        for (frameRecord* f : o->frames)
            if (f && !f->mesh && f != o->rootFrame.get()) ++bones;
        EXPECT_EQ(bones, c.horse ? 35 : 53);
        std::vector<int> vertices;
        for (size_t k = 0; k < o->meshes.size(); ++k) {
            K3D::cMesh* m = o->meshes[k];
            // A runner shows its full horse or its coarse one, never both.
            if (!c.horse || k != static_cast<size_t>(kFarBodyMesh)) triangles += m->primitiveCount;
            vertices.push_back(m->vertexCount);
            EXPECT_FALSE(m->bones.empty()) << "every mesh is skinned";
            // A null entry would mean a bone of the mesh that was not matched to any frame of the
            // object, leaving its vertices with nothing to follow.
            for (size_t b = 0; b < m->boneFrames.size(); ++b) EXPECT_NE(m->boneFrames[b], nullptr) << m->bones[b].name;
        }
        // The horse's sum leaves out the coarse body but still includes the shadow caster; the
        // jockey's sum takes in all its meshes, the reins among them.
        EXPECT_LE(triangles, c.horse ? 3000 : 2000);
        if (counts[c.horse].empty())
            counts[c.horse] = vertices;
        else
            EXPECT_EQ(vertices, counts[c.horse]) << "all three files of a model bake alike";
        if (c.horse) {
            // A count of 1133 makes 1132 the highest index sure to exist, so the mesh may grow but
            // not shrink below it.
            EXPECT_GE(o->meshes[13]->vertexCount, 1133) << "the leg probes' and hoof dust's vertices";
            for (const char* n : {"Horse_body_cloth", "Horse_body_cloth_LOD001__", "Horse_mane_LOD001",
                                  "Horse_tail_LOD001", "Horse_Blinkers_LOD001", "Horse_nosepad_lod001",
                                  "Horse_head_mask_LOD001", "Horse_numbers_lod001"})
                EXPECT_NE(limb(o, n), nullptr) << n;
            const K3D::cMesh* numbers = limb(o, "Horse_numbers_lod001")->mesh.get();
            EXPECT_LE(numbers->vertexCount, 32);
            // Coordinates inside the first cell of the 8 x 8 atlas.
            const size_t uvAt = 24;
            // A cell is 1/8 = 0.125 wide. The actor shows a number by adding whole cells to these
            // coordinates: 20 is column 3, row 2 counted from 0, an offset of (0.375, 0.25).
            // Coordinates that began outside the first cell would end up showing part of a
            // neighbouring number.
            for (int v = 0; v < numbers->vertexCount; ++v) {
                float uv[2];
                std::memcpy(uv, numbers->vertices.data() + static_cast<size_t>(v) * numbers->vertexSize + uvAt, 8);
                EXPECT_TRUE(uv[0] >= 0 && uv[0] <= 0.125f && uv[1] >= 0 && uv[1] <= 0.125f) << uv[0] << " " << uv[1];
            }
            // The mane and tail's meshes are the third and seventh: the coat passes them over.
            EXPECT_EQ(limb(o, "Horse_mane_LOD001")->mesh.get(), o->meshes[2]);
            EXPECT_EQ(limb(o, "Horse_tail_LOD001")->mesh.get(), o->meshes[6]);
            // dress() picks pictures by the same indices, 2 and 6 for hair and 12 for the cloth,
            // so a reordered model would be drawn with the wrong ones.
            EXPECT_EQ(numbers, o->meshes[12]);
            // Turned as the actor turns it, (0, -90, 0), the nose leads along the look (+z).
            const K3D::cMesh* body = o->meshes[13];
            // Only x matters in these starting values: they lie beyond any vertex, so the first
            // one replaces both. The nose is the vertex of greatest x and the tail that of least
            // x, as the model faces +x in its own space.
            Vec3 nose(-1e9f, 0, 0), tail(1e9f, 0, 0);
            for (int v = 0; v < body->vertexCount; ++v) {
                Vec3 p;
                std::memcpy(&p, body->baseVertices.data() + static_cast<size_t>(v) * body->vertexSize, 12);
                if (p.x > nose.x) nose = p;
                if (p.x < tail.x) tail = p;
            }
            objectRotate(number - 1, 0, -90, 0);
            // The turn reaches worldMatrix only through this update, so it has to come between the
            // rotation and the two transforms.
            objectUpdateMatrix(o);
            Vec3 noseWorld, tailWorld;
            vec3TransformCoord(noseWorld, nose, o->worldMatrix);
            vec3TransformCoord(tailWorld, tail, o->worldMatrix);
            // After the quarter turn the horse's length lies along z, so nose and tail are far
            // apart there and nearly level in x. A turn the wrong way would make the difference
            // negative.
            EXPECT_GT(noseWorld.z - tailWorld.z, 200.0f);
            EXPECT_NEAR(noseWorld.x, tailWorld.x, 30.0f);

            // The coarse horse: the body, legs, hooves and ears in one mesh of well under the
            // triangles of the meshes it stands for, over the same outline and the same ground.
            ASSERT_NE(limb(o, "Horse_body_LOD002"), nullptr);
            const K3D::cMesh* coarse = o->meshes[kFarBodyMesh];
            EXPECT_EQ(limb(o, "Horse_body_LOD002")->mesh.get(), coarse);
            int full = 0;
            for (int k : kNearOnlyMeshes) full += o->meshes[static_cast<size_t>(k)]->primitiveCount;
            // Whole-number arithmetic for "under 60 per cent": with 2000 triangles in the full
            // meshes the coarse one may have 1199 but not 1200.
            EXPECT_LT(coarse->primitiveCount * 10, full * 6) << coarse->primitiveCount << " of " << full;
            std::vector<const K3D::cMesh*> nearOnly;
            for (int k : kNearOnlyMeshes) nearOnly.push_back(o->meshes[static_cast<size_t>(k)]);
            const auto [fullLow, fullHigh] = extentOf(nearOnly);
            const auto [coarseLow, coarseHigh] = extentOf({coarse});
            // Low corner is paired with low corner and high with high, so a shift of the whole
            // mesh is caught as well as a change of size.
            for (const auto& [coarseAt, fullAt] : {std::make_pair(coarseLow, fullLow), std::make_pair(coarseHigh, fullHigh)}) {
                EXPECT_NEAR(coarseAt.x, fullAt.x, 2.0f);
                EXPECT_NEAR(coarseAt.y, fullAt.y, 2.0f) << "the hooves on the same ground";
                EXPECT_NEAR(coarseAt.z, fullAt.z, 2.0f);
            }
            // The shadow caster: the same horse at under half the coarse one's triangles, standing
            // on the same ground (its shadow starts at the hooves) over about the same outline.
            ASSERT_NE(limb(o, "Horse_shadow_LOD003"), nullptr);
            const K3D::cMesh* caster = o->meshes[kShadowBodyMesh];
            EXPECT_EQ(limb(o, "Horse_shadow_LOD003")->mesh.get(), caster);
            // Doubling the caster's count avoids a rounded division: against a coarse mesh of 1101
            // triangles, 550 passes and 551 does not.
            EXPECT_LT(caster->primitiveCount * 2, coarse->primitiveCount) << caster->primitiveCount;
            const auto [casterLow, casterHigh] = extentOf({caster});
            EXPECT_NEAR(casterLow.y, fullLow.y, 2.0f) << "the hooves on the same ground";
            // The outline may differ by 6 units because only its shadow is seen, while the ground
            // level was held to 2 just above, where a gap between hoof and shadow would show.
            for (const auto& [casterAt, fullAt] : {std::make_pair(casterLow, fullLow), std::make_pair(casterHigh, fullHigh)}) {
                EXPECT_NEAR(casterAt.x, fullAt.x, 6.0f);
                EXPECT_NEAR(casterAt.y, fullAt.y, 6.0f);
                EXPECT_NEAR(casterAt.z, fullAt.z, 6.0f);
            }
            // The coarse body uses the same picture as the full one, so changing between them does
            // not change the coat. The check for stages guards the access to the first.
            EXPECT_EQ(coarse->stages.size(), o->meshes[13]->stages.size());
            if (!coarse->stages.empty()) { EXPECT_STREQ(coarse->stages[0].fileName, o->meshes[13]->stages[0].fileName); }
        } else {
            EXPECT_GE(o->meshes[0]->vertexCount, 467) << "the rider view's vertex";
            // The rider's view: vertex 466 lies on the head (the second subset), on its front half.
            const K3D::cMesh* body = o->meshes[0];
            // Does not check its index. Vertex 466 is covered by the vertex count expected above,
            // and the other callers take their indices from the mesh's own index list.
            const auto position = [&](size_t v) {
                Vec3 p;
                std::memcpy(&p, body->baseVertices.data() + v * static_cast<size_t>(body->vertexSize), 12);
                return p;
            };
            const meshMaterial& head = body->subMaterials[1];
            Vec3 low(1e9f, 1e9f, 1e9f), high(-1e9f, -1e9f, -1e9f);
            // subsetStart counts indices, not triangles, so the subset's end is three indices per
            // triangle further on.
            for (int i = head.subsetStart; i < head.subsetStart + 3 * head.subsetPrimitives; ++i) {
                const Vec3 p = position(body->indices[static_cast<size_t>(i)]);
                vec3Minimize(low, low, p);
                vec3Maximize(high, high, p);
            }
            const Vec3 eye = position(466);
            // The rider faces +x like the horse, so the front half runs from the middle of the
            // head's x range to its top: for a head from 10 to 20 that is 15 to 20. The small z
            // keeps the view on the centre line between left and right.
            EXPECT_TRUE(eye.x >= (low.x + high.x) / 2 && eye.x <= high.x && eye.y >= low.y && eye.y <= high.y &&
                        std::fabs(eye.z) < 2)
                << eye.x << " " << eye.y << " " << eye.z;
            ASSERT_NE(limb(o, "Jockey_body"), nullptr);
            EXPECT_EQ(limb(o, "Jockey_body")->mesh.get(), o->meshes[0]);
            EXPECT_GE(o->meshes[0]->subMaterials.size(), 3u) << "silks body, head and the rest";
            // The boots and gloves share the head's picture and its draw: the two first subsets
            // hold every triangle of the rider.
            const auto& subsets = o->meshes[0]->subMaterials;
            // Any third subset therefore draws nothing, yet it still has to exist, because dress()
            // writes to subsets 0, 1 and 2.
            EXPECT_EQ(subsets[0].subsetPrimitives + subsets[1].subsetPrimitives, o->meshes[0]->primitiveCount);
            // The subsets follow each other without a gap in the index list: after a first subset
            // of 400 triangles the second starts at index 1200.
            EXPECT_EQ(subsets[1].subsetStart, 3 * subsets[0].subsetPrimitives);
            for (const char* n : {"Hourse_rein", "Hourse_rein_LOD", "Hourse_rein_LOD2"}) EXPECT_NE(limb(o, n), nullptr) << n;
            // The rider's shadow caster: one subset of under a third of the body's triangles, over
            // about the body's outline (its shadow meets the horse's at the saddle).
            ASSERT_NE(limb(o, "Jockey_shadow_LOD003"), nullptr);
            const K3D::cMesh* caster = o->meshes[kShadowRiderMesh];
            EXPECT_EQ(limb(o, "Jockey_shadow_LOD003")->mesh.get(), caster);
            EXPECT_LT(caster->primitiveCount * 3, body->primitiveCount) << caster->primitiveCount;
            EXPECT_LE(caster->subMaterials.size(), 1u) << "one subset";
            const auto [bodyLow, bodyHigh] = extentOf({body});
            const auto [casterLow, casterHigh] = extentOf({caster});
            for (const auto& [casterAt, bodyAt] : {std::make_pair(casterLow, bodyLow), std::make_pair(casterHigh, bodyHigh)}) {
                EXPECT_NEAR(casterAt.x, bodyAt.x, 4.0f);
                EXPECT_NEAR(casterAt.y, bodyAt.y, 4.0f);
                EXPECT_NEAR(casterAt.z, bodyAt.z, 4.0f);
            }
        }
        EXPECT_GT(o->frameTotal, 0.0f) << "the skeletal animation rides along";
    }
}

// Follows the frame numbers from the list to the range table and then to the sizes of the baked
// files. One frame too many or too few anywhere would shift the data read for every later
// animation.
TEST_F(ActorFiles, TheBakedFilesHoldEveryRangeOfTheAnimationList) {
    if (!haveActorData()) CORVANEL_SKIP_WITHOUT_DATA() << "the built horse and jockey files";
    cAnimationFile list;
    ASSERT_TRUE(list.load((kRace / "horses/horse_information.txt").string()));
    for (const char* n : kAnimationNames) {
        const auto e = entryNamed(list, n);
        ASSERT_NE(e, nullptr) << n;
        EXPECT_LT(e->start, e->end) << n;
        EXPECT_LT(e->cstart, e->cend) << n;
    }
    EXPECT_EQ(list.entries().size(), 45u);
    // The baked numbers are the range table's.
    cAnimationManager table;
    // The table is worked out from the list's source ranges. Looking each entry up by its source
    // start and end, then comparing the baked numbers, shows that list and table place every range
    // alike.
    table.buildRangeTable(list);
    for (const auto& e : list.entries()) {
        const auto r = std::find_if(table.ranges.begin(), table.ranges.end(),
                                    [&](const BakeRange& b) { return b.start == e->start && b.end == e->end; });
        ASSERT_NE(r, table.ranges.end()) << e->name;
        EXPECT_EQ(r->firstSample, e->cstart) << e->name;
        EXPECT_EQ(r->lastSample, e->cend) << e->name;
    }
    ASSERT_NE(entryNamed(list, "Pushing"), nullptr);
    EXPECT_FALSE(entryNamed(list, "Pushing")->transitions.empty()) << "Pushing hands over to Relaxed";
    const int frames = bakedFrames(list);
    // Holds only if the table's last range is also the one that ends last, so no entry or
    // transition reaches beyond it.
    EXPECT_EQ(frames, table.ranges.back().lastSample + 1);

    cAnimationManager baked;
    // renderMode is global. The vertex files are read under the Direct3D 9 value and the earlier
    // one is put back at once, so that the models loaded below still get meshes of the Direct3D 11
    // class.
    const int before = renderMode;
    renderMode = kRendererDirect3D9;
    baked.LoadVertexData(programPath(kRace / "vertices_horse2.dat"), programPath(kRace / "vertices_jockey2.dat"));
    renderMode = before;
    baked.loadMatrixData(programPath(kRace / "matrix_horse2.dat"), programPath(kRace / "matrix_jockey2.dat"));
    const objectRecord* horse = load(kRace / "horses/111013_horse.k3d", 1);
    const objectRecord* jockey = load(kRace / "jockeys/111013_jockey.k3d", 2);
    ASSERT_TRUE(horse && jockey);
    // Three values, x, y and z, per vertex per frame: 10 frames of a 1000-vertex model make 30000.
    // bakedFrameCount is the inverse, turning 30000 and 1000 back into 10.
    EXPECT_EQ(baked.horseVertexValues, frames * 3 * vertexTotal(horse));
    EXPECT_EQ(baked.jockeyVertexValues, frames * 3 * vertexTotal(jockey));
    EXPECT_EQ(cAnimationManager::bakedFrameCount(baked.horseVertexValues, vertexTotal(horse)), frames);
    // 64 bytes is one matrix of 16 floats, and every frame holds one for each bone.
    EXPECT_EQ(baked.horseMatrixData.size(), static_cast<size_t>(frames) * kHorseBones * 64);
    EXPECT_EQ(baked.jockeyMatrixData.size(), static_cast<size_t>(frames) * kJockeyBones * 64);
    // The bone palettes: a set per mesh, a palette of the mesh's bones per baked frame.
    for (const auto& [file, model] : {std::make_pair("horse.dat", horse), std::make_pair("jockey.dat", jockey)}) {
        K3D::boneMatrixSet set;
        ASSERT_TRUE(K3D::boneMatrixFileRead(set, (kRace / file).string().c_str()));
        for (size_t k = 0; k < model->meshes.size(); ++k) {
            EXPECT_EQ(set.bonesPerFrame[k], static_cast<int32_t>(model->meshes[k]->bones.size())) << file << " " << k;
            EXPECT_EQ(set.sets[k].size(), static_cast<size_t>(frames) * model->meshes[k]->bones.size()) << file << " " << k;
        }
        // The slot after the last mesh must be empty, which shows that the file carries no
        // palettes for meshes the model does not have.
        EXPECT_TRUE(set.sets[model->meshes.size()].empty());
    }
    // One limit for all six files together, 25165824 bytes, so one may grow as long as the others
    // leave room for it.
    size_t total = 0;
    for (const char* f : {"vertices_horse2.dat", "vertices_jockey2.dat", "matrix_horse2.dat", "matrix_jockey2.dat",
                          "horse.dat", "jockey.dat"})
        total += fs::file_size(kRace / f);
    EXPECT_LE(total, 24u * 1024 * 1024);
}

// Finite, and each axis of the rotation part of unit length (no bone is stretched).
void expectSound(const Mat4& m, const std::string& what) {
    // An ASSERT in a helper leaves only the helper, so the caller's loop goes on and other bad
    // matrices are reported too.
    for (float v : std::vector<float>(m.data(), m.data() + 16)) ASSERT_TRUE(std::isfinite(v)) << what;
    // Rows alone would let a shear through: rows (1, 0, 0), (0.6, 0.8, 0) and (0, 0, 1) all have
    // length 1, but the first column has length 1.17 and fails.
    for (int r = 0; r < 3; ++r) {
        const float row = std::sqrt(m.m[r][0] * m.m[r][0] + m.m[r][1] * m.m[r][1] + m.m[r][2] * m.m[r][2]);
        const float column = std::sqrt(m.m[0][r] * m.m[0][r] + m.m[1][r] * m.m[1][r] + m.m[2][r] * m.m[2][r]);
        ASSERT_NEAR(row, 1.0f, 0.02f) << what;
        ASSERT_NEAR(column, 1.0f, 0.02f) << what;
    }
}

TEST_F(ActorFiles, NoBoneMatrixHasANotANumberOrAScaleFarFromOne) {
    if (!haveActorData()) CORVANEL_SKIP_WITHOUT_DATA() << "the built horse and jockey files";
    for (const char* f : {"matrix_horse2.dat", "matrix_jockey2.dat"}) {
        const std::vector<uint8_t> bytes = readAll(kRace / f);
        // The size has to be a multiple of 64 before the loop starts, or its last step would read
        // past the end of the buffer.
        ASSERT_EQ(bytes.size() % 64, 0u) << f;
        for (size_t at = 0; at < bytes.size(); at += 64) {
            Mat4 m(reinterpret_cast<const float*>(bytes.data() + at));
            expectSound(m, std::string(f) + " matrix " + std::to_string(at / 64));
            // With this corner at 1 a transformed point needs no division by w.
            EXPECT_FLOAT_EQ(m.m[3][3], 1.0f);
        }
    }
    for (const char* f : {"horse.dat", "jockey.dat"}) {
        K3D::boneMatrixSet set;
        ASSERT_TRUE(K3D::boneMatrixFileRead(set, (kRace / f).string().c_str()));
        for (const auto& s : set.sets)
            for (const Mat4& m : s) expectSound(m, f);
    }
}

// The lowest point of every hoof in each baked frame of a range, in model units.
std::vector<std::array<float, 4>> hoofHeights(const cAnimationManager& baked, const objectRecord* horse, int first, int last) {
    // Running totals of the vertex counts give the place of each mesh's first vertex within a
    // frame, since a baked frame stores the meshes one after another in model order.
    std::vector<int> meshStart;
    int total = 0;
    for (const K3D::cMesh* m : horse->meshes) {
        meshStart.push_back(total);
        total += m->vertexCount;
    }
    std::vector<std::array<float, 4>> out;
    // Both ends are included. The frame number is absolute in the baked file, while the result is
    // indexed from 0 at the start of the range.
    for (int f = first; f <= last; ++f) {
        std::array<float, 4> low{};
        for (int h = 0; h < 4; ++h) {
            const int mesh = kHoofMeshes[h];
            float y = 1e9f;
            for (int v = 0; v < horse->meshes[static_cast<size_t>(mesh)]->vertexCount; ++v) {
                // The added 1 selects y. With 1000 vertices a frame, vertex 5 of a mesh starting
                // at 300 has its height in frame 2 at (2000 + 300 + 5) x 3 + 1 = 6916. The first
                // factor is widened so that the product does not overflow an int.
                const size_t at = (static_cast<size_t>(f) * total + meshStart[static_cast<size_t>(mesh)] + v) * 3 + 1;
                y = std::min(y, baked.decode(baked.horseVertexData[at]));
            }
            low[static_cast<size_t>(h)] = y;
        }
        out.push_back(low);
    }
    return out;
}

TEST_F(ActorFiles, GallopingHoovesStandOnTheGroundInTheirStanceFrames) {
    if (!haveActorData()) CORVANEL_SKIP_WITHOUT_DATA() << "the built horse and jockey files";
    cAnimationFile list;
    ASSERT_TRUE(list.load((kRace / "horses/horse_information.txt").string()));
    cAnimationManager baked;
    const int before = renderMode;
    renderMode = kRendererDirect3D9;
    baked.LoadVertexData(programPath(kRace / "vertices_horse2.dat"), programPath(kRace / "vertices_jockey2.dat"));
    renderMode = before;
    const objectRecord* horse = load(kRace / "horses/111013_horse.k3d", 1);
    ASSERT_NE(horse, nullptr);
    // A hoof lower than a model unit over the ground bears weight: it must stand on the plane
    // (within the 1/20 unit coding), and none goes below it; each hoof bears weight in some frames.
    constexpr float kStance = 1.0f, kTolerance = 0.3f;
    // Only ranges in which the horse gallops, canters or stands are measured; in a jump or a fall
    // the hooves do not keep to this pattern.
    for (const char* name : {"Relaxed", "Pushing", "Whipping", "Holding", "Stretch", "Cantering", "StoodStill"}) {
        SCOPED_TRACE(name);
        const auto e = entryNamed(list, name);
        ASSERT_NE(e, nullptr);
        const auto heights = hoofHeights(baked, horse, e->cstart, e->cend);
        std::array<int, 4> stance{};
        for (size_t f = 0; f < heights.size(); ++f)
            for (int h = 0; h < 4; ++h) {
                const float y = heights[f][static_cast<size_t>(h)];
                EXPECT_GT(y, -kTolerance) << "hoof " << h << " in frame " << f << " is under the ground";
                // Together the checks leave a forbidden band: a hoof may be within 0.3 of the
                // ground or at least 1 above it, but one hovering at 0.6 counts as standing and
                // then fails.
                if (y < kStance) {
                    ++stance[static_cast<size_t>(h)];
                    EXPECT_NEAR(y, 0.0f, kTolerance) << "hoof " << h << " in frame " << f;
                }
            }
        // Without this a range in which a hoof never came down would pass, as the height check
        // applies only to hooves already near the ground.
        for (int h = 0; h < 4; ++h) EXPECT_GE(stance[static_cast<size_t>(h)], 2) << "hoof " << h;
    }
}

// Needs no engine and no built data, so the file coding is tested even where the other tests skip.
TEST(BakedAnimationFiles, ReadBackHandMadeFramesValueForValue) {
    // Two frames of a model of two vertices: (1, -2, 0) and (12.34, 0.5, -80) stored with z + 80,
    // and one bone whose matrix moves by frame.
    testsupport::TempDir dir;
    cAnimationManager m;
    const std::vector<uint8_t> vertices = {20, 0, 0xD8, 0xFF, 0x40, 0x06, 247, 0, 10, 0, 0, 0,
                                           40, 0, 0xD8, 0xFF, 0x40, 0x06, 247, 0, 10, 0, 0, 0};
    // The stream is a temporary, closed at the end of the statement, so the whole file is on disk
    // before it is read back. 24 bytes are 12 values of two bytes each.
    std::ofstream(dir.file("v.dat"), std::ios::binary).write(reinterpret_cast<const char*>(vertices.data()), 24);
    std::vector<uint8_t> matrices;
    for (int f = 0; f < 2; ++f) {
        Mat4 t = mat4Identity();
        // The translation sits in the fourth row. Frame 0 moves by 0.5 and frame 1 by 1.5, so a
        // reader that mixed up the frames would be noticed.
        t.m[3][0] = static_cast<float>(f) + 0.5f;
        const auto* b = reinterpret_cast<const uint8_t*>(t.data());
        matrices.insert(matrices.end(), b, b + 64);
    }
    std::ofstream(dir.file("m.dat"), std::ios::binary).write(reinterpret_cast<const char*>(matrices.data()), 128);
    const int before = renderMode;
    renderMode = kRendererDirect3D9;
    // The same file serves as horse and jockey; only the horse's side is compared below. The
    // render mode is put back right after, since later tests in the same program share it.
    m.LoadVertexData(programPath(dir.file("v.dat")), programPath(dir.file("v.dat")));
    renderMode = before;
    m.loadMatrixData(programPath(dir.file("m.dat")), programPath(dir.file("m.dat")));
    ASSERT_EQ(m.horseVertexValues, 12);
    EXPECT_EQ(cAnimationManager::bakedFrameCount(m.horseVertexValues, 2), 2);
    // 12.34 is no multiple of 1/20, so it comes back as the nearest one, 12.35. The z values are
    // 80 higher than the model's: 0 reads as 80 and -80 as 0.
    const float expected[12] = {1, -2, 80, 12.35f, 0.5f, 0, 2, -2, 80, 12.35f, 0.5f, 0};
    for (int i = 0; i < 12; ++i) EXPECT_FLOAT_EQ(m.decode(m.horseVertexData[static_cast<size_t>(i)]), expected[i]) << i;
    // Encoding the decoded value must give the stored number again, so that repeated reading and
    // writing does not drift.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(m.encode(expected[i]), m.horseVertexData[static_cast<size_t>(i)]) << i;
    EXPECT_EQ(m.horseMatrixData, matrices);
    Mat4 second(reinterpret_cast<const float*>(m.horseMatrixData.data() + 64));
    EXPECT_FLOAT_EQ(second.m[3][0], 1.5f);
}

// ---- drawn ----------------------------------------------------------------------------------

constexpr int kShotSize = 256;
// Written as 0xRRGGBB. The order they are handed over in SetUp gives the image numbers dress()
// uses: 1 coat, 2 hair, 3 silks, 4 cap, 5 cloth.
constexpr uint32_t kCoat = 0x8A5A30, kHair = 0x302010, kSilks = 0x1E50C8, kCap = 0xF0C020, kCloth = 0xF0F0F0;

class ActorScreens : public enginetest::SceneDevice11 {
protected:
    // The chain stops at the first failure, so the palettes are read only when the data is there,
    // and a palette that cannot be read makes the tests skip like a missing file.
    ActorScreens() : SceneDevice11(kShotSize) {
        have_ = haveActorData() && K3D::boneMatrixFileRead(horseSet, (kRace / "horse.dat").string().c_str()) &&
                K3D::boneMatrixFileRead(jockeySet, (kRace / "jockey.dat").string().c_str());
    }

    void SetUp() override {
        SceneDevice11::SetUp();
        // The pictures are loaded only once the base class has come through its own set-up,
        // without a skip or a fatal failure.
        if (IsSkipped() || HasFatalFailure() || !have_) return;
        enginetest::loadColourImages(dir_.path(), {kCoat, kHair, kSilks, kCap, kCloth});
    }

    // The models dressed as a runner's clone is: the horse's mesh kinds, coat, hair and number
    // cloth, no headgear; the jockey's silks subsets, whip and goggles, the full reins.
    void dress(objectRecord* horse, objectRecord* jockey) {
        // One kind per mesh, in the model's mesh order.
        const int kinds[kHorseMeshes] = {0, 1, 2, 1, 0, 5, 3, 6, 1, 1, 1, 5, 4, 1, 1, 1};
        for (int k = 0; k < kHorseMeshes; ++k) {
            K3D::cMesh* m = horse->meshes[static_cast<size_t>(k)];
            m->meshKind = kinds[k];
            const int image = k == 2 || k == 6 ? 2 : k == 12 ? 5 : 1;
            // A stage keeps both the image's number and a pointer to its data. After an image is
            // deleted and loaded again under the same number, dress() must therefore run again
            // before the next drawing.
            for (textureStage& s : m->stages) s.image = image, s.texture = imageData(image);
            // What remains visible is the full horse, its mane and tail, and the number cloth. The
            // coarse body and the shadow caster stay hidden, or the horse would be drawn more than
            // once in the same place.
            m->limbVisible = !(k == 0 || k == 4 || k == 5 || k == 7 || k == 11 || k == kFarBodyMesh || k == kShadowBodyMesh);
        }
        horse->meshes[12]->slopeBias = 7;  // the saddle-cloth number
        for (size_t k = 0; k < jockey->meshes.size(); ++k) {
            K3D::cMesh* m = jockey->meshes[k];
            m->meshKind = k == 0 ? 7 : k == 1 || k == 4 ? 11 : 10;
            for (textureStage& s : m->stages) s.image = 3, s.texture = imageData(3);
        }
        // The first mesh has its pictures per subset as well: the first takes the silks, the other
        // two the cap's image, which in the silks test is the head texture.
        auto& subsets = jockey->meshes[0]->subMaterials;
        subsets[0].texture = imageData(3);
        subsets[1].texture = subsets[2].texture = imageData(4);
        jockey->meshes[3]->limbVisible = 0;  // the reduced rein
        for (objectRecord* o : {horse, jockey}) {
            o->shaderKind = o == horse ? 1 : 2;
            o->animationMode = 3;
            // A fixed sphere about the object's position, not one measured from the vertices. The
            // centre is copied here, so moving the object afterwards would need dress() again.
            o->bounds.scaledSphereRadius = 400;
            o->bounds.centre = o->position;
            o->geometryDirty = 1;
        }
        objectManager->meshesChanged = 1;
    }

    // The animation list, and the horse and jockey as objects 1 and 2.
    bool loadRunner() {
        // Stops at the first thing that fails. The numbers are fixed: the tests fetch the horse as
        // object 1 and the jockey as object 2.
        return list.load((kRace / "horses/horse_information.txt").string()) &&
               objectLoadFlagged((kRace / "horses/051115_horse_n.k3d").string().c_str(), 1, true) &&
               objectLoadFlagged((kRace / "jockeys/051115_jockey_n.k3d").string().c_str(), 2, true) && objectGet(1) &&
               objectGet(2);
    }

    cAnimationFile list;
    bool have_ = false;
};

TEST_F(ActorScreens, HorseAndRiderGallopJumpAndFallTogether) {
    if (IsSkipped()) return;
    if (!have_) CORVANEL_SKIP_WITHOUT_DATA() << "the built horse and jockey files";
    ASSERT_TRUE(loadRunner());
    objectRecord* horse = objectGet(1);
    objectRecord* jockey = objectGet(2);
    dress(horse, jockey);
    cameraSetFov(0, 60);
    cameraSetPosition(0, 175, 125, -250);
    cameraPointAt(0, 25, 80, 0);
    if (cCameraBase* c = cameraGet(0)) c->update();
    for (const char* name : {"Relaxed", "Jump", "Fall"}) {
        const auto e = entryNamed(list, name);
        ASSERT_NE(e, nullptr) << name;
        for (int shot = 0; shot < 6; ++shot) {
            // Six evenly spaced shots that include the first frame but not the last: for a range
            // from 100 to 150 they are 100, 108.33, 116.67, 125, 133.33 and 141.67. Fractions are
            // kept because the frame is a float.
            const float frame = static_cast<float>(e->cstart) +
                                static_cast<float>((e->cend - e->cstart) * shot) / 6.0f;
            // Both models are baked over the same frame numbers, so giving them one value keeps
            // the rider on the horse.
            horse->frame = jockey->frame = frame;
            const std::vector<uint32_t> p = draw();
            enginetest::saveScreenshot(p, kShotSize, std::string("actor_") + name + "_" + std::to_string(shot) + ".bmp");
            int drawn = 0;
            for (uint32_t c : p) drawn += c != enginetest::kDx11Backdrop;
            // A twentieth of 256 x 256 pixels is 3276 after rounding down. This catches an empty
            // or nearly empty picture; the pose itself is left to the saved screenshots.
            EXPECT_GT(drawn, kShotSize * kShotSize / 20) << name << " " << shot;
        }
    }
}

// The rider in the built silks textures of a design wears that design's body colour, the colour
// the 2D silks picture of the same number shows (the two pictures are saved side by side).
TEST_F(ActorScreens, TheRiderWearsTheSilksOfHisNumbersTwoDimensionalPicture) {
    if (IsSkipped()) return;
    if (!have_) CORVANEL_SKIP_WITHOUT_DATA() << "the built horse and jockey files";
    const fs::path jockeys = kRace / "jockeys";
    if (!fs::exists(jockeys / "Jockey_body_D_1.jpg")) CORVANEL_SKIP_WITHOUT_DATA() << "the built silks textures";
    ASSERT_TRUE(loadRunner());
    const auto gallop = entryNamed(list, "Relaxed");
    ASSERT_NE(gallop, nullptr);
    objectRecord* horse = objectGet(1);
    objectRecord* jockey = objectGet(2);
    // Close on the rider, from the horse's near side.
    cameraSetFov(0, 40);
    cameraSetPosition(0, 120, 140, -160);
    cameraPointAt(0, 10, 110, 0);
    if (cCameraBase* c = cameraGet(0)) c->update();
    // A colour's share of each channel: the light on the cloth changes how bright, not which hue.
    auto hue = [](float r, float g, float b) {
        // Dividing by the sum takes brightness out: (0.2, 0.1, 0.1) and (0.8, 0.4, 0.4) both give
        // (0.5, 0.25, 0.25). The lower limit keeps a black pixel from dividing by zero.
        const float sum = std::max(r + g + b, 1e-3f);
        return std::array<float, 3>{r / sum, g / sum, b / sum};
    };
    auto near = [](const std::array<float, 3>& a, const std::array<float, 3>& b) {
        return std::fabs(a[0] - b[0]) < 0.06f && std::fabs(a[1] - b[1]) < 0.06f && std::fabs(a[2] - b[2]) < 0.06f;
    };
    // The coat's 138, 90 and 48 out of 255 become shares of 0.50, 0.33 and 0.17. Designs close to
    // that are passed over below, since pixels of the horse would be counted as silks.
    const auto coat = hue((kCoat >> 16 & 0xFF) / 255.0f, (kCoat >> 8 & 0xFF) / 255.0f, (kCoat & 0xFF) / 255.0f);
    int checked = 0;
    for (int design : {1, 5, 23, 47, 82}) {
        SCOPED_TRACE("design " + std::to_string(design));
        const artgen::SilksDesign d = artgen::silksDesign(design);
        const auto body = hue(d.body.r, d.body.g, d.body.b);
        if (near(body, coat) || d.body.r + d.body.g + d.body.b < 0.3f) continue;  // not told apart from the coat
        // Images 3 and 4 are already in use, by the plain colours at first and then by the
        // previous design, so they are freed before the new textures take their numbers.
        imageDelete(3);
        imageDelete(4);
        ASSERT_TRUE(imageLoad((jockeys / ("Jockey_body_D_" + std::to_string(design) + ".jpg")).string().c_str(), 3));
        ASSERT_TRUE(imageLoad((jockeys / ("Jockey_head_D_" + std::to_string(design) + ".jpg")).string().c_str(), 4));
        // Dressing again replaces the pointers to the images just deleted.
        dress(horse, jockey);
        horse->frame = jockey->frame = static_cast<float>(gallop->cstart);
        const std::vector<uint32_t> p = draw();
        enginetest::saveScreenshot(p, kShotSize, "actor_silks_" + std::to_string(design) + ".bmp");
        int worn = 0;
        for (uint32_t c : p) {
            const float r = (c >> 16 & 0xFF) / 255.0f, g = (c >> 8 & 0xFF) / 255.0f, b = (c & 0xFF) / 255.0f;
            // Very dark pixels are left out: with so little light a small difference in one
            // channel changes the shares a great deal.
            if (r + g + b > 0.15f && near(hue(r, g, b), body)) ++worn;
        }
        EXPECT_GT(worn, 150) << "pixels of the design's body colour on the rider; its 2D picture is gfx/tables/bmp/"
                             << 400 + design << ".png";
        ++checked;
    }
    // At most two of the five designs may be passed over, so the test cannot succeed by comparing
    // hardly anything.
    EXPECT_GE(checked, 3);
}

}  // namespace
