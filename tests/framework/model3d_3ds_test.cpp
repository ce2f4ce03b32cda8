// The 3D Studio reader on hand-made chunk files: meshes, materials, keyframer tracks and node
// tree, tracing, and files that are cut short or malformed.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/KMiscTools.h"
#include "framework/model3d/KModel.h"
#include "framework/model3d/KModelHandler3ds.h"
#include "model3d_test_support.h"

namespace {

using model3dtest::Bytes;

constexpr float kPi = std::numbers::pi_v<float>;

// The size field counts its own header, 2 bytes of id and 4 of size, as well as the payload. A
// vertex list with one vertex is 6 + 2 + 12 = 20 bytes, the size the trace test expects. Because
// the size is fixed here, children have to be complete before their parent is built.
std::string chunk(std::uint16_t id, const std::string& payload = std::string()) {
    return Bytes().u16(id).u32(static_cast<std::uint32_t>(6 + payload.size())).raw(payload).data;
}

// Writes a name together with its end. The malformed cases pass a bare string to chunk instead, to
// get a name that lacks it.
std::string text(const std::string& s) { return Bytes().text(s).data; }

std::string vertexList(const std::vector<KVector3>& vertices) {
    Bytes b;
    b.u16(static_cast<std::uint16_t>(vertices.size()));
    for (const KVector3& v : vertices) b.f32s({v.x, v.y, v.z});
    return chunk(k3dsVertexList, b.data);
}

// Faces are given as the model should show them; the file holds each in reverse order.
std::string faceList(const std::vector<std::array<int, 3>>& faces, const std::string& subChunks = std::string()) {
    // A face takes four words, so {0, 1, 2} is written as 2, 1, 0, 7. The sub-chunks follow the
    // last face inside the same payload, and the reader finds them only by stepping over 2 + 8 *
    // count bytes.
    Bytes b;
    b.u16(static_cast<std::uint16_t>(faces.size()));
    for (const auto& f : faces) b.u16(f[2]).u16(f[1]).u16(f[0]).u16(7);
    return chunk(k3dsFaceList, b.data + subChunks);
}

std::string texCoords(const std::vector<KVector2>& uv) {
    Bytes b;
    b.u16(static_cast<std::uint16_t>(uv.size()));
    for (const KVector2& t : uv) b.f32s({t.x, t.y});
    return chunk(k3dsTexCoords, b.data);
}

// The face numbers count from 0 in the order of the face list, and the material is named, not
// numbered. The group is normally passed to faceList as a sub-chunk.
std::string materialGroup(const std::string& name, const std::vector<int>& faces) {
    Bytes b;
    b.text(name).u16(static_cast<std::uint16_t>(faces.size()));
    for (int f : faces) b.u16(static_cast<std::uint16_t>(f));
    return chunk(k3dsMaterialGroup, b.data);
}

// There is no count in front, unlike in the other lists: the number of entries has to match the
// faces of the enclosing face list, which is why one group for two faces is a malformed case.
std::string smoothGroups(const std::vector<std::uint32_t>& groups) {
    Bytes b;
    for (std::uint32_t g : groups) b.u32(g);
    return chunk(k3dsSmoothGroup, b.data);
}

// Nine floats of unrotated axes and then the origin, so a mesh with this frame is only shifted: a
// vertex at x = 11 with ox = 10 ends up at 1.
std::string localFrame(float ox, float oy, float oz) {
    return chunk(k3dsLocalFrame, Bytes().f32s({1, 0, 0, 0, 1, 0, 0, 0, 1, ox, oy, oz}).data);
}

// The name stands directly in the payload, ahead of the child chunk, so a reader has to pass its
// end before it can look for children.
std::string object(const std::string& name, const std::string& meshChunks) {
    return chunk(k3dsEditObject, text(name) + chunk(k3dsTriMesh, meshChunks));
}

// The colour is a child chunk of its own inside the chunk that says what it colours. That lets a
// test put another colour format under the same id.
std::string colourF(std::uint16_t id, float r, float g, float b) {
    return chunk(id, chunk(k3dsColorFloat, Bytes().f32s({r, g, b}).data));
}

std::string percentage(std::uint16_t value) { return chunk(k3dsPercentInt, Bytes().u16(value).data); }

// A rotation key {10, kPi / 2, 0, 0, 1} is a quarter turn about z at frame 10. Other tracks leave
// d at 0, and track does not write it for them.
struct Key {
    std::int32_t frame;
    float a, b, c, d = 0;   // x, y, z; or angle and axis for rotation keys
};

// The header is 2 + 4 + 4 + 2 + 2 = 14 bytes with the key count in its fourth field. A key then
// takes 18 bytes, or 22 in a rotation track, so the id decides how the keys are laid out.
std::string track(std::uint16_t id, const std::vector<Key>& keys) {
    Bytes b;
    b.u16(0).u32(0).u32(0).u16(static_cast<std::uint16_t>(keys.size())).u16(0);
    for (const Key& k : keys) {
        b.i32(k.frame).u16(0).f32s({k.a, k.b, k.c});
        if (id == k3dsRotationTrack) b.f32(k.d);
    }
    return chunk(id, b.data);
}

// A parent of -1 hangs the node from the root. Other values are the id of another node, and the
// order of the nodes in the file matters: a parent has to come before its children to move them.
std::string node(std::int16_t id, const std::string& name, std::int16_t parent, const std::string& tracks = std::string()) {
    return chunk(k3dsNodeTag, chunk(k3dsNodeId, Bytes().i16(id).data) +
                                  chunk(k3dsNodeHeader, Bytes().text(name).u16(0).u16(0).i16(parent).data) + tracks);
}

std::string file(const std::string& edit, const std::string& keyframer = std::string()) {
    std::string body = chunk(k3dsEdit, edit);
    // Without nodes the chunk is left out altogether instead of being written empty, which gives
    // the tests a file with no animation part.
    if (!keyframer.empty()) body += chunk(k3dsKeyframer, keyframer);
    return chunk(k3dsMain, body);
}

// One coordinate per vertex, taken from the signs of x and y, so a test can work out the expected
// value from the position alone: x > 0 and y < 0 gives (1, 0).
std::vector<KVector2> cubeUv() {
    std::vector<KVector2> uv;
    for (const KVector3& v : model3dtest::cubeVertices()) {
        KVector2 t;
        t.set(v.x > 0 ? 1.0f : 0.0f, v.y > 0 ? 1.0f : 0.0f);
        uv.push_back(t);
    }
    return uv;
}

// The red cube moving 5 units along x between frames 0 and 10.
std::string cubeFile() {
    // The material is written ahead of the object because a material group finds only those read
    // before it. The mixed case and the slash in the picture name show that the name reaches the
    // model unchanged.
    std::string material =
        chunk(k3dsEditMaterial, chunk(k3dsMatName, text("red")) + colourF(k3dsMatDiffuse, 1, 0, 0) +
                                    chunk(k3dsMatTexMap, percentage(100) + chunk(k3dsMapName, text("Tex/Red.PNG"))));
    std::vector<int> all(12);
    for (int i = 0; i < 12; ++i) all[i] = i;
    std::string mesh = vertexList(model3dtest::cubeVertices()) + texCoords(cubeUv()) +
                       faceList(model3dtest::cubeTriangles(),
                                materialGroup("red", all) + smoothGroups(std::vector<std::uint32_t>(12, 1)));
    // The last key is at frame 10 and frame 0 counts too, so the model gets 11 frames, each 0.5
    // further along x.
    std::string keyframer = node(0, "cube", -1, track(k3dsPositionTrack, {{0, 0, 0, 0}, {10, 5, 0, 0}}));
    return file(material + object("cube", mesh), keyframer);
}

// Drives the reader directly, since the trace level is set on it. The first test goes through the
// model's own loadModelFromMemory instead.
bool load(KModel& model, const std::string& bytes, std::int32_t trace = 0) {
    KModelHandler3ds reader;
    reader.setTraceLevel(trace);
    return reader.load("model.3ds", reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), &model);
}

TEST(Model3dStudio, CubeWithMaterialAndTwoKeyAnimation) {
    const std::string bytes = cubeFile();
    KModel model;
    ASSERT_TRUE(model.loadModelFromMemory("cube.3ds", reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
    EXPECT_EQ(model.getFrameCount(), 11);
    EXPECT_EQ(model.getVertexCount(), 8);
    EXPECT_EQ(model.getTriangleCount(), 12);
    ASSERT_EQ(model.getMaterialCount(), 1);

    KModelMaterial m;
    ASSERT_TRUE(model.getMaterial(0, m));
    EXPECT_STREQ(m.name, "red");
    EXPECT_STREQ(m.textureFile, "Tex/Red.PNG");
    EXPECT_STREQ(m.alphaMapFile, "");
    EXPECT_EQ(m.r, 1.0f);
    EXPECT_EQ(m.g, 0.0f);
    EXPECT_EQ(m.b, 0.0f);
    EXPECT_FALSE(m.doubleSided);
    EXPECT_FALSE(m.transparent);
    EXPECT_EQ(m.graphic, nullptr);   // pictures come with loadTextures

    const auto cube = model3dtest::cubeVertices();
    for (int f : {0, 5, 10}) {
        // The offset is 0 at frame 0, 2.5 at frame 5 and 5 at frame 10, so the frames between the
        // two keys are interpolated in a straight line.
        for (int v = 0; v < 8; ++v)
            EXPECT_VEC3(model.getFrames()[f].positions[v], cube[v].x + 0.5f * f, cube[v].y, cube[v].z);
    }
    const auto faces = model3dtest::cubeTriangles();
    const KModelFrame& f0 = model.getFrames()[0];
    for (int t = 0; t < 12; ++t) {
        const KModelTriangle& tri = model.getTriangles()[t];
        // The corners match the order given to faceList, which shows that the reader turns the
        // reversed order of the file round again.
        EXPECT_EQ(tri.vertex[0], faces[t][0]);
        EXPECT_EQ(tri.vertex[1], faces[t][1]);
        EXPECT_EQ(tri.vertex[2], faces[t][2]);
        EXPECT_EQ(tri.material, 0);
        // Outward: the normal points the way of the face's centre.
        KVector3 centre;
        // The sum of the corners is not divided by three, because only the sign of the dot product
        // below matters.
        for (int k = 0; k < 3; ++k) {
            centre.x += cube[tri.vertex[k]].x;
            centre.y += cube[tri.vertex[k]].y;
            centre.z += cube[tri.vertex[k]].z;
        }
        EXPECT_GT(f0.faceNormals[t].dot(centre), 0.0f) << "triangle " << t;
        for (int k = 0; k < 3; ++k) {
            EXPECT_FLOAT_EQ(tri.uv[k][0], cube[tri.vertex[k]].x > 0 ? 1.0f : 0.0f);
            EXPECT_FLOAT_EQ(tri.uv[k][1], cube[tri.vertex[k]].y > 0 ? 1.0f : 0.0f);
            // Corner normals are stored per triangle corner and not per vertex: corner 2 of
            // triangle 4 is entry 4 * 3 + 2 = 14.
            EXPECT_GT(f0.cornerNormals[t * 3 + k].dot(cube[tri.vertex[k]]), 0.0f);
        }
    }
    ASSERT_EQ(model.getRanges().size(), 1u);
    // One material makes one range, holding 12 triangles of 3 corners each.
    EXPECT_EQ(model.getRanges()[0].vertexCount, 36);
    // The product is 1584. One step holds 12 * 3 = 36 vertices, so there are 44 steps, four for
    // each of the 11 frames. The index below follows the same layout: step, then triangle, then
    // corner.
    EXPECT_EQ(model.getBakedVertices().size(), 12u * 11u * 12u);
    // Step 2 lies half way between frames 0 and 1.
    const KModelVertex& v = model.getBakedVertices()[3 * (2 * 12 + 0)];
    // Half a frame at 0.5 units per frame is 0.25.
    EXPECT_NEAR(v.x, cube[faces[0][0]].x + 0.25f, 1e-5f);
}

TEST(Model3dStudio, WithoutKeyframerOneFrameInTheMeshLocalFrame) {
    KModel model;
    // The vertices lie at x = 10 and 11, and the frame's origin at 10 is taken off, which leaves 0
    // and 1.
    ASSERT_TRUE(load(model, file(object("box", vertexList({{10, 0, 0}, {11, 0, 0}, {10, 1, 0}}) + localFrame(10, 0, 0) +
                                                  faceList({{0, 1, 2}})))));
    EXPECT_EQ(model.getFrameCount(), 1);
    EXPECT_VEC3(model.getFrames()[0].positions[0], 0, 0, 0);
    EXPECT_VEC3(model.getFrames()[0].positions[1], 1, 0, 0);
    EXPECT_VEC3(model.getFrames()[0].positions[2], 0, 1, 0);
    // No material in the file: a white default one; no texture coordinates: (0, 0).
    ASSERT_EQ(model.getMaterialCount(), 1);
    KModelMaterial m;
    ASSERT_TRUE(model.getMaterial(0, m));
    EXPECT_STREQ(m.name, "");
    EXPECT_EQ(m.r + m.g + m.b, 3.0f);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(model.getTriangles()[0].uv[k][0], 0.0f);
        EXPECT_EQ(model.getTriangles()[0].uv[k][1], 0.0f);
    }
}

std::string movingPoint(const std::string& tracks, const std::string& pivot = std::string()) {
    std::string n = node(0, "p", -1, tracks);
    // The node's size is already written, so a pivot simply appended would land outside it.
    // Cutting the six header bytes and wrapping the children again with the pivot gives a chunk
    // whose size covers both.
    if (!pivot.empty()) {
        // The pivot chunk goes inside the node, after its header.
        n = chunk(k3dsNodeTag, n.substr(6) + pivot);
    }
    return file(object("p", vertexList({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}) + faceList({{0, 1, 2}})), n);
}

TEST(Model3dStudio, PositionKeysAddUp) {
    KModel model;
    ASSERT_TRUE(load(model, movingPoint(track(k3dsPositionTrack, {{0, 0, 0, 0}, {10, 1, 0, 0}, {20, 1, 0, 0}}))));
    EXPECT_EQ(model.getFrameCount(), 21);
    // Keys hold steps and not places: the second step of 1 starts from the first, so the offsets
    // are 1 at frame 10, 1.5 at frame 15 and 2 at frame 20. The vertex itself starts at x = 1.
    EXPECT_VEC3(model.getFrames()[10].positions[0], 2, 0, 0);
    EXPECT_VEC3(model.getFrames()[15].positions[0], 2.5f, 0, 0);
    EXPECT_VEC3(model.getFrames()[20].positions[0], 3, 0, 0);
}

TEST(Model3dStudio, RotationKeysChainAndInterpolate) {
    KModel model;
    ASSERT_TRUE(load(model, movingPoint(track(k3dsRotationTrack, {{0, kPi / 2, 0, 0, 1}, {10, kPi / 2, 0, 0, 1}}))));
    ASSERT_EQ(model.getFrameCount(), 11);
    const float h = std::sqrt(0.5f);
    // A positive angle about z takes (1, 0, 0) to (0, -1, 0). The second key adds its quarter turn
    // to the first, so frame 5 stands at 135 degrees, where both coordinates are -sqrt(0.5).
    EXPECT_VEC3(model.getFrames()[0].positions[0], 0, -1, 0);
    EXPECT_VEC3(model.getFrames()[5].positions[0], -h, -h, 0);
    EXPECT_VEC3(model.getFrames()[10].positions[0], -1, 0, 0);   // two quarter turns make a half turn
}

TEST(Model3dStudio, ScaleThenRotationThenTranslationAboutThePivot) {
    KModel model;
    std::string tracks = track(k3dsScaleTrack, {{0, 2, 2, 2}}) + track(k3dsRotationTrack, {{0, kPi / 2, 0, 0, 1}}) +
                         track(k3dsPositionTrack, {{0, 10, 0, 0}, {30, 0, 0, 0}});
    ASSERT_TRUE(load(model, movingPoint(tracks, chunk(k3dsPivot, Bytes().f32s({0, 1, 0}).data))));
    // The position key at frame 30 moves nothing but stretches the animation to frames 0 to 30.
    // The other two tracks have a single key and do not shorten it.
    EXPECT_EQ(model.getFrameCount(), 31);
    // (1, 0, 0) less the pivot is (1, -1, 0); doubled (2, -2, 0); turned by -90 degrees (-2, -2, 0);
    // moved by 10 along x.
    EXPECT_VEC3(model.getFrames()[0].positions[0], 8, -2, 0);
}

// The chunks are put into a material after its name. The remaining fields are what the model
// should report; a row that sets no readable diffuse colour expects white.
struct MaterialCase {
    const char* name;
    std::string chunks;
    bool doubleSided;
    bool transparent;
    float r, g, b;
};

TEST(Model3dStudio, MaterialSidesTransparencyAndColours) {
    // An opacity map makes the material two-sided whatever its percentage, but transparent only if
    // that is not 0; a missing percentage counts as transparent. The two-sided chunk alone does
    // not make it transparent.
    const std::vector<MaterialCase> cases = {
        {"two-sided only", chunk(k3dsMatTwoSided), true, false, 1, 1, 1},
        {"opacity map at 50 %", chunk(k3dsMatOpacMap, percentage(50) + chunk(k3dsMapName, text("a.png"))), true, true, 1, 1, 1},
        {"opacity map at 0 %", chunk(k3dsMatOpacMap, percentage(0)), true, false, 1, 1, 1},
        {"opacity map without percentage", chunk(k3dsMatOpacMap), true, true, 1, 1, 1},
        {"float diffuse", colourF(k3dsMatDiffuse, 0.25f, 0.5f, 0.75f), false, false, 0.25f, 0.5f, 0.75f},
        {"24-bit diffuse reads as white", chunk(k3dsMatDiffuse, chunk(0x0011, Bytes().u8(10).u8(20).u8(30).data)), false,
         false, 1, 1, 1},
        {"ambient and specular do not reach the model", colourF(k3dsMatAmbient, 0, 0, 0) + colourF(k3dsMatSpecular, 0, 0, 0),
         false, false, 1, 1, 1},
    };
    for (const MaterialCase& c : cases) {
        SCOPED_TRACE(c.name);
        KModel model;
        ASSERT_TRUE(load(model, file(chunk(k3dsEditMaterial, chunk(k3dsMatName, text("m")) + c.chunks) +
                                     object("o", vertexList({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}) + faceList({{0, 1, 2}})))));
        KModelMaterial m;
        ASSERT_TRUE(model.getMaterial(0, m));
        EXPECT_EQ(m.doubleSided, c.doubleSided);
        EXPECT_EQ(m.transparent, c.transparent);
        EXPECT_FLOAT_EQ(m.r, c.r);
        EXPECT_FLOAT_EQ(m.g, c.g);
        EXPECT_FLOAT_EQ(m.b, c.b);
        // A two-sided material turns the one face of the file into two triangles. No group names
        // the face here, so it takes the first material.
        EXPECT_EQ(model.getTriangleCount(), c.doubleSided ? 2 : 1);
    }
}

TEST(Model3dStudio, TextureCoordinatesGoThroughTheMapAngle) {
    // Returns the triangle by value, since the model it comes from ends with the lambda. The group
    // is needed to tie the faces to the material under test.
    auto uvWith = [](const std::string& mapChunks) {
        std::string material = chunk(k3dsEditMaterial, chunk(k3dsMatName, text("m")) + mapChunks);
        std::vector<KVector2> uv(3);
        uv[0].set(1.0f, 0.5f);
        uv[1].set(0.5f, 0.5f);
        uv[2].set(0.0f, 0.0f);
        KModel model;
        EXPECT_TRUE(load(model, file(material + object("o", vertexList({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}) + texCoords(uv) +
                                                                faceList({{0, 1, 2}, {0, 2, 1}},
                                                                         materialGroup("m", {0, 1}))))));
        return model.getTriangles()[0];
    };
    // A quarter turn about the map's centre takes (1, 0.5) to (0.5, 1).
    KModelTriangle turned = uvWith(chunk(k3dsMatTexMap, chunk(k3dsMapAngle, Bytes().f32(90).data)));
    // From the centre (0.5, 0.5) the point lies at (0.5, 0); a quarter turn makes that (0, 0.5),
    // and adding the centre back gives (0.5, 1). The tolerance covers the rounding of sine and
    // cosine.
    EXPECT_NEAR(turned.uv[0][0], 0.5f, 1e-5f);
    EXPECT_NEAR(turned.uv[0][1], 1.0f, 1e-5f);
    // Scales and offsets are kept but change nothing.
    KModelTriangle plain = uvWith(chunk(k3dsMatTexMap, chunk(k3dsMapUScale, Bytes().f32(4).data) +
                                                           chunk(k3dsMapUOffset, Bytes().f32(0.3f).data)));
    // Corner 2 at 0 would show an applied offset of 0.3, and corner 0 at 1 an applied scale of 4.
    EXPECT_FLOAT_EQ(plain.uv[2][0], 0.0f);
    EXPECT_FLOAT_EQ(plain.uv[0][0], 1.0f);
    // A material without a texture map maps every coordinate to the centre.
    KModelTriangle none = uvWith(std::string());
    for (int k = 0; k < 3; ++k) {
        EXPECT_FLOAT_EQ(none.uv[k][0], 0.5f);
        EXPECT_FLOAT_EQ(none.uv[k][1], 0.5f);
    }
}

TEST(Model3dStudio, SmoothingGroupsFillFourClassesThenFallBackToZero) {
    std::vector<std::array<int, 3>> faces(6, {0, 1, 2});
    KModel model;
    ASSERT_TRUE(load(model, file(object("o", vertexList({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}) +
                                                 faceList(faces, smoothGroups({1, 2, 4, 8, 16, 2}))))));
    std::vector<int> classes;
    for (const auto& t : model.getTriangles()) classes.push_back(t.smoothingClass);
    // Classes are handed out in the order in which new groups appear: 1, 2, 4 and 8 get 0 to 3.
    // Group 16 finds no class left and gets 0, while the second 2 gets its class 1 again.
    EXPECT_EQ(classes, (std::vector<int>{0, 1, 2, 3, 0, 1}));
}

TEST(Model3dStudio, MaterialGroupsNameEarlierMaterialsOnly) {
    std::string materials = chunk(k3dsEditMaterial, chunk(k3dsMatName, text("a"))) +
                            chunk(k3dsEditMaterial, chunk(k3dsMatName, text("b")));
    KModel model;
    // Group "b" lists face 2 and face 40; the mesh has three faces, so 40 is passed over without
    // failing the load. No material is called "nothing", so faces 0 and 1 stay with material 0.
    ASSERT_TRUE(load(model, file(materials + object("o", vertexList({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}) +
                                                            faceList({{0, 1, 2}, {0, 2, 1}, {1, 0, 2}},
                                                                     materialGroup("b", {2, 40}) +
                                                                         materialGroup("nothing", {0, 1}))))));
    std::vector<int> order;
    for (const auto& t : model.getTriangles()) order.push_back(t.material);
    EXPECT_EQ(order, (std::vector<int>{0, 0, 1}));
}

TEST(Model3dStudio, NodeWithALaterParentIsNeverEvaluated) {
    // Node 0 names node 1 as its parent, but that one is read after it. The file still loads; the
    // node's keys are just not applied.
    std::string keyframer = node(0, "o", 1, track(k3dsPositionTrack, {{0, 5, 0, 0}, {4, 5, 0, 0}})) + node(1, "other", -1);
    KModel model;
    ASSERT_TRUE(load(model, file(object("o", vertexList({{1, 2, 3}, {1, 0, 0}, {0, 1, 0}}) + faceList({{0, 1, 2}})),
                                 keyframer)));
    EXPECT_EQ(model.getFrameCount(), 5);   // its keys still count for the frames
    // With the keys applied the vertex would start at x = 6; it stays at its place in the mesh,
    // here 1, in all five frames.
    for (const KModelFrame& f : model.getFrames()) EXPECT_VEC3(f.positions[0], 1, 2, 3);
}

TEST(Model3dStudio, TraceLogsTheFramesAndTheNodeTree) {
    SKIP_WHEN_LOG_IS_FULL();
    std::string bytes = file(object("a", vertexList({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}) + faceList({{0, 1, 2}})),
                             node(0, "a", -1) + node(1, "b", 0));
    std::size_t before = KMiscTools::getEarlyLog().size();
    KModel model;
    ASSERT_TRUE(load(model, bytes, 0));
    std::string quiet(KMiscTools::getEarlyLog().substr(before));
    EXPECT_EQ(quiet.find("frames"), std::string::npos) << quiet;   // level 0 traces nothing
    EXPECT_EQ(quiet.find("___root___"), std::string::npos) << quiet;
    // The mark is taken again so that the second search sees only the lines of the level 1 load.
    before = KMiscTools::getEarlyLog().size();
    ASSERT_TRUE(load(model, bytes, 1));
    std::string log(KMiscTools::getEarlyLog().substr(before));
    // The number of dashes is the depth in the tree: one for the root, two for its child a and
    // three for b below that.
    const std::vector<std::string> lines = {": 1 frames\n", ": - -1 (___root___)\n", ": -- 0 (a)\n", ": --- 1 (b)\n"};
    std::size_t at = 0;
    for (const std::string& line : lines) {
        std::size_t found = log.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << " in\n" << log;
        // The next search starts behind the line just found, so the lines must appear in this
        // order and not merely be present.
        at = found + line.size();
    }
    EXPECT_EQ(log.find("Chunk:"), std::string::npos);
}

TEST(Model3dStudio, TraceLevelTwoNamesEveryChunk) {
    SKIP_WHEN_LOG_IS_FULL();
    // An id the reader does not know is skipped by its size and does not fail the load, nor does
    // an object without faces.
    std::string bytes = chunk(k3dsMain, chunk(0x1234) + chunk(k3dsEdit, object("a", vertexList({{0, 0, 0}}))));
    const std::size_t before = KMiscTools::getEarlyLog().size();
    KModel model;
    ASSERT_TRUE(load(model, bytes, 2));
    std::string log(KMiscTools::getEarlyLog().substr(before));
    // The stars show the nesting. The vertex list has five because the mesh chunk, itself at level
    // four, lies between it and the object.
    for (const char* line : {": * Chunk: 0x4D4D (MAIN3DS), size ", ": ** Chunk: 0x1234 (*unknown*), size 6\n",
                             ": ** Chunk: 0x3D3D (EDIT3DS), size ", ": *** Chunk: 0x4000 (EDIT_OBJECT), size ",
                             ": Object 'a'\n", ": ***** Chunk: 0x4110 (TRI_VERTEXL), size 20\n"})
        EXPECT_NE(log.find(line), std::string::npos) << line << " in\n" << log;
    EXPECT_STREQ(KModelHandler3ds::chunkName(0xB023), "FOV_TRACK_TAG");
    EXPECT_STREQ(KModelHandler3ds::chunkName(0x0002), "MAIN_VERS");
}

TEST(Model3dStudio, EveryCutOfTheFileFailsCleanly) {
    const std::string bytes = cubeFile();
    // Runs from the empty file to the one that lacks just its last byte. The outermost chunk still
    // states the full size, so a cut at the border of an inner chunk has to fail as well.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        KModel model;
        ASSERT_FALSE(load(model, bytes.substr(0, n))) << "cut at " << n;
        EXPECT_EQ(model.getTriangleCount(), 0);
        EXPECT_EQ(model.getFrameCount(), 0);
    }
}

// Makes depth + 1 chunks, as the innermost empty one is there before the loop: nested(100) holds
// 101 of them in 606 bytes.
std::string nested(int depth) {
    std::string inner = chunk(k3dsMain);
    for (int i = 0; i < depth; ++i) inner = chunk(k3dsMain, inner);
    return inner;
}

TEST(Model3dStudio, MalformedFilesFailAndLeaveTheModelEmpty) {
    const std::string tri = vertexList({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    // The extra chunk follows a complete triangle in the mesh, so it alone can be the reason for a
    // failure. withNodeChunk does the same for the keyframer.
    auto withChunk = [&](const std::string& extra) { return file(object("o", tri + faceList({{0, 1, 2}}) + extra)); };
    auto withNodeChunk = [&](const std::string& extra) {
        return file(object("o", tri + faceList({{0, 1, 2}})), chunk(k3dsNodeTag, extra));
    };
    struct Case {
        const char* name;
        std::string bytes;
    };
    // A size below 6 cannot cover its own header, and a size of 0 would not move the reader on.
    // The child that claims 60 bytes sits in a parent of 12; the 80 zero bytes behind it make sure
    // that the parent's end is broken and not the file's. In the last two rows the chunks are well
    // formed and the frame numbers are at fault: one more than 2147483647 does not fit a 32-bit
    // int, and 2000001 frames are too many to bake.
    const std::vector<Case> cases = {
        {"no data", ""},
        {"half a header", chunk(k3dsMain).substr(0, 5)},
        {"chunk of size 0", chunk(k3dsMain, Bytes().u16(k3dsEdit).u32(0).data)},
        {"chunk of size 5", chunk(k3dsMain, Bytes().u16(k3dsEdit).u32(5).raw("x").data)},
        {"three stray bytes at the end of a container", chunk(k3dsMain, chunk(k3dsEdit) + "abc")},
        {"a child running past its parent", chunk(k3dsMain, Bytes().u16(k3dsEdit).u32(60).data) + std::string(80, '\0')},
        {"vertex count past its chunk", file(object("o", chunk(k3dsVertexList, Bytes().u16(10).f32s({0, 0, 0}).data)))},
        {"face count past its chunk", file(object("o", tri + chunk(k3dsFaceList, Bytes().u16(4).u16(0).u16(1).u16(2).u16(0).data)))},
        {"face naming a vertex the mesh lacks", file(object("o", tri + faceList({{0, 1, 3}})))},
        {"object name without its end", chunk(k3dsMain, chunk(k3dsEdit, chunk(k3dsEditObject, "unterminated")))},
        {"material name without its end", file(chunk(k3dsEditMaterial, chunk(k3dsMatName, "red")))},
        {"material group longer than its chunk", withChunk(chunk(k3dsMaterialGroup, Bytes().text("m").u16(9).u16(0).data))},
        {"fewer smoothing groups than faces", file(object("o", tri + faceList({{0, 1, 2}, {0, 2, 1}}, smoothGroups({1}))))},
        {"texture coordinates past their chunk", withChunk(chunk(k3dsTexCoords, Bytes().u16(3).f32s({0, 0}).data))},
        {"local frame cut short", withChunk(chunk(k3dsLocalFrame, Bytes().f32s({1, 0, 0, 0, 1}).data))},
        {"colour cut short", file(chunk(k3dsEditMaterial, chunk(k3dsMatDiffuse, chunk(k3dsColorFloat, Bytes().f32(1).data))))},
        {"map angle cut short", file(chunk(k3dsEditMaterial, chunk(k3dsMatTexMap, chunk(k3dsMapAngle, "ab"))))},
        {"track header cut short", withNodeChunk(chunk(k3dsPositionTrack, Bytes().u32(0).u32(0).data))},
        {"track keys past their chunk",
         withNodeChunk(chunk(k3dsRotationTrack, Bytes().u16(0).u32(0).u32(0).u16(3).u16(0).i32(0).u16(0).f32s({1, 0, 0, 1}).data))},
        {"node header cut short", withNodeChunk(chunk(k3dsNodeHeader, Bytes().text("n").u16(0).data))},
        {"pivot cut short", withNodeChunk(chunk(k3dsPivot, Bytes().f32s({1, 2}).data))},
        {"nesting without end", nested(k3dsMaxChunkDepth + 10)},
        {"a key at the last frame number there is",
         file(object("o", tri + faceList({{0, 1, 2}})), node(0, "o", -1, track(k3dsScaleTrack, {{2147483647, 1, 1, 1}})))},
        {"too many frames to bake", file(object("o", tri + faceList({{0, 1, 2}})),
                                         node(0, "o", -1, track(k3dsPositionTrack, {{0, 0, 0, 0}, {2000000, 1, 0, 0}})))},
    };
    for (const Case& c : cases) {
        KModel model;
        // The model is filled with the cube first, so the checks below prove that a failed load
        // clears what was there. On a fresh model they would hold without any clearing.
        ASSERT_TRUE(load(model, cubeFile()));
        EXPECT_FALSE(load(model, c.bytes)) << c.name;
        EXPECT_EQ(model.getFrameCount(), 0) << c.name;
        EXPECT_EQ(model.getTriangleCount(), 0) << c.name;
        EXPECT_EQ(model.getMaterialCount(), 0) << c.name;
        EXPECT_TRUE(model.getBakedVertices().empty()) << c.name;
    }
    // Deep nesting within the limit is fine.
    KModel model;
    // The load succeeds although the chunks hold no geometry at all, so depth alone is what fails
    // the case above.
    EXPECT_TRUE(load(model, nested(100)));
}

}  // namespace
