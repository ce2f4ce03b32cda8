// The MilkShape reader on hand-made files: the tables, versions 3 and 4 with their extra
// sections, bone weights, posing and skinning, and files that are cut short or malformed.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/model3d/KModel.h"
#include "framework/model3d/KModelHandlerMs3d.h"
#include "model3d_test_support.h"

namespace {

using model3dtest::Bytes;

constexpr float kPi = std::numbers::pi_v<float>;

// Bone -1 binds the vertex to no joint, so posing leaves it where the file put it.
struct Vertex {
    float x, y, z;
    std::int8_t bone = -1;
};

// The reader turns the corner order round: file corners 0, 1, 2 become model corners 2, 1, 0, and
// the texture coordinates move with them.
struct Triangle {
    std::uint16_t v[3];   // as the file holds them
    float s[3] = {0, 0, 0};
    float t[3] = {0, 0, 0};
};

// Triangles are listed by number, and material -1 means none. A triangle that no group lists falls
// back to material 0.
struct Group {
    std::string name;
    std::vector<std::uint16_t> triangles;
    std::int8_t material = 0;
};

struct Material {
    std::string name;
    float diffuse[4] = {1, 1, 1, 1};
    std::string texture;
    std::string alphaMap;
};

// The time is in seconds. In a rotation key x, y and z are angles in radians about the axes; in a
// translation key they are a distance.
struct Key {
    float time, x, y, z;
};

// The parent is found by name: an empty name makes a root joint, and a name that no joint bears
// leaves the joint out of the animation. Rotation and position are the bind pose relative to the
// parent.
struct Joint {
    std::string name;
    std::string parent;
    float rotation[3] = {0, 0, 0};
    float position[3] = {0, 0, 0};
    std::vector<Key> rotationKeys;
    std::vector<Key> translationKeys;
};

// The defaults give a version 3 file with a single frame, so a test sets just what it is about.
// Member order matters too, because one of the malformed cases fills this struct by position.
struct File {
    std::string identifier = "MS3D000000";
    std::int32_t version = 3;
    std::vector<Vertex> vertices;
    std::vector<Triangle> triangles;
    std::vector<Group> groups;
    std::vector<Material> materials;
    float framesPerSecond = 10;
    std::int32_t totalFrames = 1;
    std::vector<Joint> joints;
    std::string after;   // what follows the joints
};

// Writes the tables in the order the reader expects, each behind a 16-bit count taken from its
// vector. The counts therefore match the data, and a file with a wrong count has to be pieced
// together by hand. Nothing is checked here, so bad indices and frame counts pass straight through
// to the reader.
std::string build(const File& f) {
    Bytes b;
    // The identifier is written without a length or padding, so it must be ten characters long. A
    // shorter or longer one would shift everything that follows.
    b.raw(f.identifier).i32(f.version);
    b.u16(static_cast<std::uint16_t>(f.vertices.size()));
    // One vertex takes 15 bytes: 1 + 3 * 4 + 1 + 1. The malformed-file test computes an offset
    // from this size, so the two must change together.
    for (const Vertex& v : f.vertices) b.u8(0).f32s({v.x, v.y, v.z}).i8(v.bone).u8(1);
    b.u16(static_cast<std::uint16_t>(f.triangles.size()));
    for (const Triangle& t : f.triangles) {
        b.u16(0).u16(t.v[0]).u16(t.v[1]).u16(t.v[2]);
        for (int i = 0; i < 9; ++i) b.f32(9.0f);   // file normals, not used
        // The three s values come first and then the three t values, not pairs per corner. With
        // the flags, indices, normals and two closing bytes a triangle takes 2 + 6 + 36 + 24 + 2 =
        // 70 bytes, which the malformed-file test also relies on.
        b.f32s({t.s[0], t.s[1], t.s[2], t.t[0], t.t[1], t.t[2]}).u8(1).u8(0);
    }
    b.u16(static_cast<std::uint16_t>(f.groups.size()));
    for (const Group& g : f.groups) {
        b.u8(0).field(g.name, 32).i16(static_cast<std::int16_t>(g.triangles.size()));
        for (std::uint16_t t : g.triangles) b.u16(t);
        b.i8(g.material);
    }
    b.u16(static_cast<std::uint16_t>(f.materials.size()));
    for (const Material& m : f.materials) {
        b.field(m.name, 32).f32s({0.1f, 0.1f, 0.1f, 1}).f32s({m.diffuse[0], m.diffuse[1], m.diffuse[2], m.diffuse[3]});
        b.f32s({0, 0, 0, 1, 0, 0, 0, 1, 5, 0.5f}).u8(0).field(m.texture, 128).field(m.alphaMap, 128);
    }
    b.f32(f.framesPerSecond).f32(0).i32(f.totalFrames);
    b.u16(static_cast<std::uint16_t>(f.joints.size()));
    for (const Joint& j : f.joints) {
        b.u8(0).field(j.name, 32).field(j.parent, 32);
        b.f32s({j.rotation[0], j.rotation[1], j.rotation[2], j.position[0], j.position[1], j.position[2]});
        // Both key counts stand before the first key, so the rotation keys and the translation
        // keys cannot be written as two self-contained tables.
        b.i16(static_cast<std::int16_t>(j.rotationKeys.size())).i16(static_cast<std::int16_t>(j.translationKeys.size()));
        for (const Key& k : j.rotationKeys) b.f32s({k.time, k.x, k.y, k.z});
        for (const Key& k : j.translationKeys) b.f32s({k.time, k.x, k.y, k.z});
    }
    // The extra sections are appended as raw bytes, which lets a test supply complete, cut or
    // senseless ones.
    return b.raw(f.after).data;
}

Material materialNamed(const std::string& name) {
    Material m;
    m.name = name;
    return m;
}

Joint joint(const std::string& name, const std::string& parent) {
    Joint j;
    j.name = name;
    j.parent = parent;
    return j;
}

// Comment sections with no comments.
std::string noComments() { return Bytes().i32(1).i32(0).i32(0).i32(0).i32(0).data; }

// These three bones come on top of the one stored in the vertex itself. The weights are offset by
// one against them: weights[0] belongs to the vertex's own bone, weights[1] to bones[0] and
// weights[2] to bones[1].
struct Weights {
    std::int8_t bones[3];
    std::uint8_t weights[3];
};

// The section holds no count. The reader takes one record for each vertex of the file, so
// perVertex needs as many entries as there are vertices unless the test wants the section short or
// unread.
std::string vertexExtras(std::int32_t subVersion, const std::vector<Weights>& perVertex) {
    Bytes b;
    b.i32(subVersion);
    for (const Weights& w : perVertex) {
        b.i8(w.bones[0]).i8(w.bones[1]).i8(w.bones[2]).u8(w.weights[0]).u8(w.weights[1]).u8(w.weights[2]);
        // Records of sub-version 2 are four bytes longer, 10 instead of 6. Without these bytes the
        // reader would lose its place from the second vertex on.
        if (subVersion == 2) b.u32(0xFFFFFFFF);
    }
    return b.data;
}

// The cube bound to one joint that moves 2 units along x over 0.2 seconds, at 10 frames a second.
File cubeFile() {
    File f;
    for (const KVector3& v : model3dtest::cubeVertices()) f.vertices.push_back({v.x, v.y, v.z, 0});
    for (const auto& t : model3dtest::cubeTriangles()) {
        // The corners are stored back to front because the reader reverses them. The loaded
        // triangles then equal cubeTriangles() corner for corner.
        Triangle tri{{static_cast<std::uint16_t>(t[2]), static_cast<std::uint16_t>(t[1]), static_cast<std::uint16_t>(t[0])}};
        for (int k = 0; k < 3; ++k) {
            // The coordinates are derived from the vertex number, so a test can tell from any
            // loaded corner whether it kept its own pair after the reversal. Vertex 6, for
            // example, gets s = 0.75 and t = 0.25. Multiples of 0.125 are exact in a float.
            tri.s[k] = 0.125f * tri.v[k];
            tri.t[k] = 1.0f - 0.125f * tri.v[k];
        }
        f.triangles.push_back(tri);
    }
    Group all{"all", {}, 0};
    for (std::uint16_t i = 0; i < 12; ++i) all.triangles.push_back(i);
    f.groups.push_back(all);
    Material wood;
    wood.name = "wood";
    wood.diffuse[0] = 0.5f;
    wood.diffuse[1] = 0.25f;
    wood.diffuse[2] = 1.0f;
    wood.texture = "Textures/Wood.png";
    wood.alphaMap = "wood_a.png";
    f.materials.push_back(wood);
    // At the default 10 frames a second the three frames fall at 0, 0.1 and 0.2 seconds, so the
    // last one lands on the second key.
    f.totalFrames = 3;
    Joint root;
    root.name = "root";
    root.translationKeys = {{0, 0, 0, 0}, {0.2f, 2, 0, 0}};
    f.joints.push_back(root);
    return f;
}

// The model gets the exact byte count, so zero bytes inside the data do not end it and a cut
// string really ends at the cut.
bool load(KModel& model, const std::string& bytes) {
    return model.loadModelFromMemory("model.ms3d", reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

TEST(Model3dMilkShape, CubeWithMaterialAndTwoKeyAnimation) {
    KModel model;
    ASSERT_TRUE(load(model, build(cubeFile())));
    EXPECT_EQ(model.getFrameCount(), 3);
    EXPECT_EQ(model.getVertexCount(), 8);
    EXPECT_EQ(model.getTriangleCount(), 12);
    ASSERT_EQ(model.getMaterialCount(), 1);
    KModelMaterial m;
    ASSERT_TRUE(model.getMaterial(0, m));
    EXPECT_STREQ(m.name, "wood");
    EXPECT_STREQ(m.textureFile, "Textures/Wood.png");
    EXPECT_STREQ(m.alphaMapFile, "wood_a.png");
    EXPECT_FLOAT_EQ(m.r, 0.5f);
    EXPECT_FLOAT_EQ(m.g, 0.25f);
    EXPECT_FLOAT_EQ(m.b, 1.0f);
    EXPECT_FALSE(m.doubleSided);   // an alpha map does not make a MilkShape material two-sided
    EXPECT_FALSE(m.transparent);

    const auto cube = model3dtest::cubeVertices();
    // Frame f is posed at f / 10 seconds. The joint has then moved 2 * (f / 10) / 0.2 = f units
    // along x, hence the plain "+ f".
    for (int f = 0; f < 3; ++f)
        for (int v = 0; v < 8; ++v) EXPECT_VEC3(model.getFrames()[f].positions[v], cube[v].x + f, cube[v].y, cube[v].z);

    const auto faces = model3dtest::cubeTriangles();
    for (int t = 0; t < 12; ++t) {
        const KModelTriangle& tri = model.getTriangles()[t];
        KVector3 centre;
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(tri.vertex[k], faces[t][k]);
            // Each corner keeps the texture coordinates the file gave its vertex.
            EXPECT_FLOAT_EQ(tri.uv[k][0], 0.125f * tri.vertex[k]);
            EXPECT_FLOAT_EQ(tri.uv[k][1], 1.0f - 0.125f * tri.vertex[k]);
            // The corners are summed but not divided by three, since only the direction matters. A
            // positive dot product with the face normal means that the normal points away from the
            // origin, that is, out of the cube.
            centre.x += cube[tri.vertex[k]].x;
            centre.y += cube[tri.vertex[k]].y;
            centre.z += cube[tri.vertex[k]].z;
        }
        EXPECT_GT(model.getFrames()[0].faceNormals[t].dot(centre), 0.0f) << "triangle " << t;
    }
    // The baked data holds 12 entries for each triangle in each frame: 12 * 3 frames * 12
    // triangles = 432.
    EXPECT_EQ(model.getBakedVertices().size(), 12u * 3u * 12u);
}

TEST(Model3dMilkShape, HeaderAndVersion) {
    struct Case {
        const char* identifier;
        std::int32_t version;
        bool loads;
    };
    for (Case c : {Case{"MS3D000000", 3, true}, Case{"MS3D000000", 4, true}, Case{"MS3D000000", 2, false},
                   Case{"MS3D000000", 5, false}, Case{"MS3D000001", 3, false}, Case{"ms3d000000", 4, false}}) {
        File f = cubeFile();
        f.identifier = c.identifier;
        f.version = c.version;
        KModel model;
        // A good cube is loaded first, so that a refused file has something to clear. The zero
        // triangles expected below show that a failed load empties the model instead of keeping
        // the old one.
        ASSERT_TRUE(load(model, build(cubeFile())));
        EXPECT_EQ(load(model, build(f)), c.loads) << c.identifier << " version " << c.version;
        EXPECT_EQ(model.getTriangleCount(), c.loads ? 12 : 0);
    }
}

TEST(Model3dMilkShape, VersionThreeStopsAfterTheJoints) {
    File f = cubeFile();
    f.after = vertexExtras(1, std::vector<Weights>(8, Weights{{-1, -1, -1}, {0, 0, 0}}));   // would zero every weight
    KModel model;
    ASSERT_TRUE(load(model, build(f)));
    // Vertex 7 rests at (1, 1, 1) and the joint has moved 2 along x by frame 2, which gives x = 3.
    EXPECT_VEC3(model.getFrames()[2].positions[7], 3, 1, 1);   // each vertex follows its one bone in full
}

// Two joints at the root moving apart, and one vertex at the origin bound to both.
File twoBoneFile(const std::string& extras) {
    File f;
    f.version = 4;
    // Only vertex 0 has a bone. It sits at the origin, so its posed position is simply the
    // weighted sum of the two joint movements, (10, 0, 0) and (0, 10, 0).
    f.vertices = {{0, 0, 0, 0}, {1, 0, 0, -1}, {0, 1, 0, -1}};
    f.triangles = {Triangle{{0, 1, 2}}};
    f.materials = {materialNamed("m")};
    Joint a = joint("a", "");
    a.translationKeys = {{0, 10, 0, 0}};
    Joint b = joint("b", "");
    b.translationKeys = {{0, 0, 10, 0}};
    f.joints = {a, b};
    // The extras decide the weights: with none, vertex 0 follows joint "a" alone and ends at (10,
    // 0, 0).
    f.after = extras;
    return f;
}

// Sub-version 1 counts a full weight as 255 and sub-version 2 as 100. Weights 50 and 30 give 0.5 *
// 10 = 5 along x and 0.3 * 10 = 3 along y. They are not scaled up to a sum of one, which would
// give 6.25 and 3.75. A section with an unknown sub-version is passed over without failing the
// load, and the weights stay as they were.
TEST(Model3dMilkShape, BoneWeightsOfBothExtraVersions) {
    struct Case {
        const char* name;
        std::string extras;
        float x, y;
    };
    const Weights none{{-1, -1, -1}, {0, 0, 0}};
    const std::vector<Case> cases = {
        {"no extra sections: one bone in full", "", 10, 0},
        {"sub-version 1, 255 0 0", noComments() + vertexExtras(1, {{{1, -1, -1}, {255, 0, 0}}, none, none}), 10, 0},
        {"sub-version 2, 50 30 0", noComments() + vertexExtras(2, {{{1, -1, -1}, {50, 30, 0}}, none, none}), 5, 3},
        {"a weight on a missing bone counts for nothing",
         noComments() + vertexExtras(2, {{{1, -1, -1}, {50, 30, 20}}, none, none}), 5, 3},
        {"an unknown vertex sub-version ends the reading", noComments() + vertexExtras(3, {{{1, -1, -1}, {0, 0, 0}}}), 10, 0},
        {"an unknown comment sub-version ends the reading", Bytes().i32(7).data + "anything", 10, 0},
    };
    for (const Case& c : cases) {
        KModel model;
        ASSERT_TRUE(load(model, build(twoBoneFile(c.extras)))) << c.name;
        EXPECT_VEC3(model.getFrames()[0].positions[0], c.x, c.y, 0) << c.name;
        // The unbound vertices stay where they are.
        EXPECT_VEC3(model.getFrames()[0].positions[1], 1, 0, 0) << c.name;
    }
}

TEST(Model3dMilkShape, VersionFourSectionsAreReadInTurn) {
    Bytes comments;
    comments.i32(1);
    // Each comment is an index, a length and the text. The reader has to step over the text by its
    // length even when the index, here 9, fits no group; otherwise all later sections would be
    // read from the wrong place.
    comments.i32(2).i32(0).i32(5).raw("group").i32(9).i32(3).raw("far");   // the second names no group
    comments.i32(1).i32(0).i32(3).raw("mat");
    comments.i32(0);
    comments.i32(1).i32(0).i32(4).raw("note");   // the model comment
    const Weights none{{-1, -1, -1}, {0, 0, 0}};
    std::string weights = vertexExtras(2, {{{1, -1, -1}, {50, 30, 0}}, none, none});
    // One colour of three floats for each of the two joints, with no count in front, so the number
    // of joints in the file sets the length.
    std::string colours = Bytes().i32(1).f32s({1, 0, 0, 0, 1, 0}).data;
    // Each tail ends on a section boundary, and the file may stop at any of them. Bytes after the
    // last section do no harm.
    for (const std::string& tail : {std::string(), comments.data, comments.data + weights, comments.data + weights + colours,
                                    comments.data + weights + colours + "trailing bytes are not read"}) {
        KModel model;
        ASSERT_TRUE(load(model, build(twoBoneFile(tail)))) << tail.size();
        // Only the tails longer than the comments carry weights. The shorter two must leave vertex
        // 0 wholly on its own bone, at (10, 0, 0).
        float expected = tail.size() > comments.size() ? 5.0f : 10.0f;
        EXPECT_VEC3(model.getFrames()[0].positions[0], expected, tail.size() > comments.size() ? 3.0f : 0.0f, 0);
    }
}

TEST(Model3dMilkShape, NoFramesPerSecondMeansOneFrameAtTimeZero) {
    File f = cubeFile();
    f.framesPerSecond = 0;
    // A frame's time is its number divided by the rate, which a rate of 0 cannot give. The 50
    // frames asked for become one, posed by the key at time 0: vertex 7 moves from x = 1 to 1 + 3
    // = 4.
    f.totalFrames = 50;
    f.joints[0].translationKeys = {{0, 3, 0, 0}, {1, 9, 0, 0}};
    KModel model;
    ASSERT_TRUE(load(model, build(f)));
    ASSERT_EQ(model.getFrameCount(), 1);
    EXPECT_VEC3(model.getFrames()[0].positions[7], 4, 1, 1);
}

TEST(Model3dMilkShape, RotationKeysHoldWhileTranslationMovesLinearly) {
    File f = twoBoneFile("");
    // Two frames a second put the three frames at 0, 0.5 and 1 second: on the first key, halfway
    // between the keys, and on the last key.
    f.framesPerSecond = 2;
    f.totalFrames = 3;
    f.joints[0].rotationKeys = {{0, 0, 0, 0}, {1, 0, 0, kPi / 2}};
    f.joints[0].translationKeys = {{0, 0, 0, 0}, {1, 4, 0, 0}};
    f.vertices[0] = {1, 0, 0, 0};
    KModel model;
    ASSERT_TRUE(load(model, build(f)));
    ASSERT_EQ(model.getFrameCount(), 3);
    EXPECT_VEC3(model.getFrames()[0].positions[0], 1, 0, 0);
    EXPECT_VEC3(model.getFrames()[1].positions[0], 3, 0, 0);   // t = 0.5: no turn yet, half way along
    // The order shows here: the turn takes (1, 0, 0) to (0, 1, 0), and the move of 4 then gives
    // (4, 1, 0). Moving first and turning afterwards would give (0, 5, 0).
    EXPECT_VEC3(model.getFrames()[2].positions[0], 4, 1, 0);   // t = 1: a quarter turn about z, then moved
}

TEST(Model3dMilkShape, HierarchyBindPoseAndLostJoints) {
    File f;
    // Vertices are stored in model space, not relative to their joint. Vertex 0 lies exactly at
    // the child's bind position, so its offset from that joint is zero.
    f.vertices = {{0, 1, 0, 1}, {2, 0, 0, 2}, {5, 5, 5, 3}};
    f.triangles = {Triangle{{0, 1, 2}}};
    f.materials = {materialNamed("m")};
    f.totalFrames = 2;
    Joint parent = joint("parent", "");
    parent.translationKeys = {{0, 0, 0, 0}, {0.1f, 10, 0, 0}};
    Joint child = joint("child", "parent");
    child.position[1] = 1;   // bound at (0, 1, 0) below its parent
    Joint still = joint("still", "");
    // The bind pose has to be taken off before the pose is applied. If it were applied on its own,
    // the quarter turn and the shift would carry (2, 0, 0) to (1, 2, 0) instead of leaving it in
    // place.
    still.rotation[2] = kPi / 2;
    still.position[0] = 1;
    Joint lost = joint("lost", "nobody");
    // The key would shift the vertex by 7 on each axis if the joint were posed as a root.
    lost.translationKeys = {{0, 7, 7, 7}};
    f.joints = {parent, child, still, lost};
    KModel model;
    ASSERT_TRUE(load(model, build(f)));
    const KModelFrame& f1 = model.getFrames()[1];
    EXPECT_VEC3(f1.positions[0], 10, 1, 0);   // the child follows its parent
    EXPECT_VEC3(f1.positions[1], 2, 0, 0);    // a joint without keys keeps its bind pose
    EXPECT_VEC3(f1.positions[2], 5, 5, 5);    // a joint whose parent is missing never moves
}

TEST(Model3dMilkShape, GroupsGiveMaterials) {
    File f = cubeFile();
    f.materials.push_back(materialNamed("second"));
    // Triangles 0 and 1 go to material 1, triangle 2 to none, and triangles 3 to 11 are in no
    // group. Triangle 99 does not exist, and naming it must not fail the load.
    f.groups = {Group{"first", {0, 1, 99}, 1}, Group{"none", {2}, -1}};
    KModel model;
    ASSERT_TRUE(load(model, build(f)));
    int counts[3] = {0, 0, 0};   // material -1, 0, 1
    for (const auto& t : model.getTriangles()) {
        ASSERT_GE(t.material, -1);
        ASSERT_LE(t.material, 1);
        // The index is shifted by one so that material -1 lands in slot 0. The range checks above
        // must therefore stop the test before this line can write outside the array.
        counts[t.material + 1]++;
    }
    EXPECT_EQ(counts[0], 1);    // a group without material leaves its triangle naming none
    EXPECT_EQ(counts[1], 9);    // triangles of no group use material 0
    EXPECT_EQ(counts[2], 2);    // the entry naming triangle 99 is skipped
    // The triangle without material is drawn white and untextured, after nothing breaks.
    model3dtest::MaterialWindow window;
    model.draw(&window, 0);
}

TEST(Model3dMilkShape, ZeroFramesGiveAModelThatDrawsNothing) {
    File f = cubeFile();
    // Zero frames is a valid file, unlike a negative count. The triangles are still loaded, but
    // with no frame to pose there is nothing to bake.
    f.totalFrames = 0;
    KModel model;
    ASSERT_TRUE(load(model, build(f)));
    EXPECT_EQ(model.getFrameCount(), 0);
    EXPECT_EQ(model.getTriangleCount(), 12);
    EXPECT_TRUE(model.getBakedVertices().empty());
}

TEST(Model3dMilkShape, EveryCutOfAVersionThreeFileFailsCleanly) {
    const std::string bytes = build(cubeFile());
    // Version 3 has no optional tail, so each byte up to the end is needed and each shorter prefix
    // must fail, the empty one included. The full length is left out because that file loads.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        KModel model;
        ASSERT_FALSE(load(model, bytes.substr(0, n))) << "cut at " << n;
        EXPECT_EQ(model.getTriangleCount(), 0);
    }
}

TEST(Model3dMilkShape, MalformedFilesFailAndLeaveTheModelEmpty) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    std::vector<Case> cases;
    // Each change starts from a fresh cube, so a case has just the one defect its name tells of.
    auto add = [&](const char* name, auto change) {
        File f = cubeFile();
        change(f);
        cases.push_back({name, build(f)});
    };
    // The cube has vertices 0 to 7, so 8 is the first number out of range.
    add("a triangle naming a vertex past the end", [](File& f) { f.triangles[3].v[1] = 8; });
    add("too many frames to bake", [](File& f) { f.totalFrames = 1000000; });
    add("negative frame count", [](File& f) { f.totalFrames = -2; });
    add("comment length below zero", [](File& f) { f.version = 4; f.after = Bytes().i32(1).i32(1).i32(0).i32(-1).data; });
    add("comment longer than the file", [](File& f) { f.version = 4; f.after = Bytes().i32(1).i32(1).i32(0).i32(50).raw("abc").data; });
    add("model comment cut short", [](File& f) { f.version = 4; f.after = Bytes().i32(1).i32(0).i32(0).i32(0).i32(1).i32(0).data; });
    // Six bytes are one complete record of sub-version 1, so the data runs out at the second of
    // the eight vertices.
    add("vertex weights cut short", [](File& f) { f.version = 4; f.after = noComments() + Bytes().i32(1).raw("abcdef").data; });
    add("joint colours cut short", [](File& f) {
        f.version = 4;
        f.after = noComments() + vertexExtras(1, std::vector<Weights>(8, Weights{{-1, -1, -1}, {255, 0, 0}})) +
                  Bytes().i32(1).f32(1).data;
    });
    // No bytes at all after the joints would be a valid end, but two bytes are the beginning of a
    // 4-byte number and so count as a cut file.
    add("a section number cut short", [](File& f) { f.version = 4; f.after = "ab"; });
    // Counts that the writer would not produce.
    {
        File f = cubeFile();
        // This is built without groups, materials or joints, since only its bytes up to the end of
        // the triangle table are used.
        std::string head = build(File{f.identifier, f.version, f.vertices, f.triangles, {}, {}, 10, 3, {}, ""});
        // Replace the group table: one group whose triangle count is -1.
        std::string groups = Bytes().u16(1).u8(0).field("g", 32).i16(-1).data;
        // The offset of the group table is the 14-byte header, then two 16-bit counts with 8
        // vertices of 15 bytes and 12 triangles of 70 bytes: 14 + 2 + 120 + 2 + 840 = 978.
        std::size_t groupsAt = 14 + 2 + 8 * 15 + 2 + 12 * 70;
        // The zero bytes behind the table leave data to read, so the negative count itself has to
        // cause the refusal and not the end of the file.
        cases.push_back({"negative group size", head.substr(0, groupsAt) + groups + std::string(400, '\0')});
        Bytes joint;
        joint.u16(1).u8(0).field("j", 32).field("", 32).f32s({0, 0, 0, 0, 0, 0}).i16(-3).i16(0);
        // Empty group and material tables come first, followed by the animation header, so that
        // the joint table starts where the reader looks for it.
        std::string tail = Bytes().u16(0).u16(0).f32(10).f32(0).i32(3).data + joint.data;
        cases.push_back({"negative key count", head.substr(0, groupsAt) + tail + std::string(100, '\0')});
    }
    for (const Case& c : cases) {
        KModel model;
        // The good load beforehand gives the refused file frames, triangles and a material to
        // clear. On a fresh model the zero counts below would prove nothing.
        ASSERT_TRUE(load(model, build(cubeFile())));
        EXPECT_FALSE(load(model, c.bytes)) << c.name;
        EXPECT_EQ(model.getFrameCount(), 0) << c.name;
        EXPECT_EQ(model.getTriangleCount(), 0) << c.name;
        EXPECT_EQ(model.getMaterialCount(), 0) << c.name;
    }
}

}  // namespace
