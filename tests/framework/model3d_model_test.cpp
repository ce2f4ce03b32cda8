// The model contract: creation from arrays, normals, two-sided copies, material order and draw
// ranges, the baked frames, drawing through a window, textures and loading by extension.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/KMiscTools.h"
#include "framework/model3d/KModel.h"
#include "model3d_test_support.h"
#include "support/temp_dir.h"

namespace {

using model3dtest::FactoryScope;
using model3dtest::FakeBatch;
using model3dtest::FakePicture;
using model3dtest::MaterialWindow;

// Builds tiny models from arrays in memory and checks what KModel derives from them: normals,
// sorted triangles with their back faces, draw ranges, and a baked buffer with four steps per
// frame. The create helper passes nested vectors on as the plain arrays createModel takes. Fake
// pictures and batches record the calls they get; their factories must be in place before a model
// is created, because creation already asks for both. The fakes' counters are shared by the whole
// program, so tests compare them with a value taken beforehand.
KModelTriangle triangle(int a, int b, int c, int material = 0, int smoothing = 0) {
    KModelTriangle t;
    t.vertex[0] = a;
    t.vertex[1] = b;
    t.vertex[2] = c;
    t.material = material;
    t.smoothingClass = smoothing;
    for (int k = 0; k < 3; ++k) {
        t.uv[k][0] = 0.1f * (a + k);
        t.uv[k][1] = 0.2f * (b + k);
    }
    return t;
}

// The name is cut to the size of the field and stays terminated.
KModelMaterial material(const char* name, float r, float g, float b, bool doubleSided = false, bool transparent = false) {
    KModelMaterial m;
    std::snprintf(m.name, sizeof m.name, "%s", name);
    m.r = r;
    m.g = g;
    m.b = b;
    m.doubleSided = doubleSided;
    m.transparent = transparent;
    return m;
}

// Triangle A lies in z = 0 facing +z, triangle B in y = 0 facing +y; they share vertices 0 and 1.
const std::vector<KVector3> kHinge = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

// Every frame must have as many vertices as the first, because only the first one's size is passed
// on. An empty frame list gives a vertex count of 0.
bool create(KModel& model, const std::vector<std::vector<KVector3>>& frames, const std::vector<KModelTriangle>& tris,
            const std::vector<KModelMaterial>& materials) {
    std::vector<const KVector3*> positions;
    // These pointers reach into the caller's vectors. The model has to copy the positions during
    // the call, as threeFrameModel lets its vectors go while the model lives on.
    for (const auto& f : frames) positions.push_back(f.data());
    return model.createModel(static_cast<std::int32_t>(frames.size()),
                             frames.empty() ? 0 : static_cast<std::int32_t>(frames[0].size()), positions.data(),
                             static_cast<std::int32_t>(tris.size()), tris.data(),
                             static_cast<std::int32_t>(materials.size()), materials.data());
}

TEST(Model3dModel, FaceNormalsFollowTheCornerOrder) {
    KModel model;
    // The normal is the cross product of the edges from corner 0. For (0, 1, 2) that is (1, 0, 0)
    // x (0, 1, 0) = (0, 0, 1), for (0, 3, 1) it is (0, 0, 1) x (1, 0, 0) = (0, 1, 0). The third
    // triangle names vertex 0 twice and has no area, so there is no length to normalise by.
    ASSERT_TRUE(create(model, {kHinge}, {triangle(0, 1, 2), triangle(0, 3, 1), triangle(0, 0, 1)},
                       {material("m", 1, 1, 1)}));
    const KModelFrame& f = model.getFrames()[0];
    EXPECT_VEC3(f.faceNormals[0], 0, 0, 1);
    EXPECT_VEC3(f.faceNormals[1], 0, 1, 0);
    EXPECT_VEC3(f.faceNormals[2], 0, 0, 0);   // a degenerate triangle keeps the zero vector
}

TEST(Model3dModel, SmoothingClassesShareNormalsOnlyWithinAClass) {
    // Both face normals add up to (0, 1, 1), which has length sqrt(2); normalised, y and z are
    // each sqrt(0.5).
    const float h = std::sqrt(0.5f);
    {
        KModel model;
        ASSERT_TRUE(create(model, {kHinge}, {triangle(0, 1, 2, 0, 0), triangle(0, 3, 1, 0, 0)}, {material("m", 1, 1, 1)}));
        const KModelFrame& f = model.getFrames()[0];
        // The first index is the smoothing class, the second the vertex. Vertices 0 and 1 lie on
        // the shared edge and get the blend, vertices 2 and 3 touch one triangle and keep its face
        // normal.
        EXPECT_VEC3(f.vertexNormals[0][0], 0, h, h);
        EXPECT_VEC3(f.vertexNormals[0][1], 0, h, h);
        EXPECT_VEC3(f.vertexNormals[0][2], 0, 0, 1);
        EXPECT_VEC3(f.vertexNormals[0][3], 0, 1, 0);
        EXPECT_VEC3(f.cornerNormals[0], 0, h, h);   // triangle 0 corner 0: vertex 0
        EXPECT_VEC3(f.cornerNormals[2], 0, 0, 1);   // triangle 0 corner 2: vertex 2
    }
    {
        KModel model;
        // With classes 0 and 3 the shared edge turns into a hard one: each triangle keeps its own
        // face normal at all three corners.
        ASSERT_TRUE(create(model, {kHinge}, {triangle(0, 1, 2, 0, 0), triangle(0, 3, 1, 0, 3)}, {material("m", 1, 1, 1)}));
        const KModelFrame& f = model.getFrames()[0];
        for (int k = 0; k < 3; ++k) {
            // Corner normals lie at triangle * 3 + corner, so 3 + k is corner k of the second
            // triangle.
            EXPECT_VEC3(f.cornerNormals[k], 0, 0, 1);
            EXPECT_VEC3(f.cornerNormals[3 + k], 0, 1, 0);
        }
        EXPECT_VEC3(f.vertexNormals[1][0], 0, 0, 0);   // an unused class stays zero
    }
}

TEST(Model3dModel, TwoSidedCopiesFaceBackWithNegatedNormalsOnTheirVertices) {
    const float h = std::sqrt(0.5f);
    KModel model;
    KModelTriangle a = triangle(0, 1, 2, 0);
    ASSERT_TRUE(create(model, {kHinge}, {a, triangle(0, 3, 1, 1)}, {material("two", 1, 0, 0, true), material("one", 0, 1, 0)}));
    ASSERT_EQ(model.getTriangleCount(), 3);
    const auto& tris = model.getTriangles();
    // Grouped by material: the source, its copy, then the one-sided triangle.
    EXPECT_EQ(tris[0].vertex[0], 0);
    EXPECT_EQ(tris[0].vertex[2], 2);
    const KModelTriangle& copy = tris[1];
    // Reversing the corners to 2, 1, 0 makes the copy face the other way.
    EXPECT_EQ(copy.vertex[0], 2);
    EXPECT_EQ(copy.vertex[1], 1);
    EXPECT_EQ(copy.vertex[2], 0);
    EXPECT_EQ(copy.material, 0);
    // Texture coordinates travel with their vertex: the copy's corner 0 takes those of the
    // source's corner 2, (0.2, 0.6).
    EXPECT_FLOAT_EQ(copy.uv[0][0], a.uv[2][0]);
    EXPECT_FLOAT_EQ(copy.uv[0][1], a.uv[2][1]);
    EXPECT_FLOAT_EQ(copy.uv[2][0], a.uv[0][0]);
    EXPECT_EQ(tris[2].material, 1);
    const KModelFrame& f = model.getFrames()[0];
    EXPECT_VEC3(f.cornerNormals[3 + 0], 0, 0, -1);   // the copy's corner 0 is vertex 2
    // Vertex 1 gets the negated blend of the two source triangles. The copy must stay out of the
    // sum: with its (0, 0, -1) added, the first triangle would cancel out and the blend would be
    // (0, 1, 0).
    EXPECT_VEC3(f.cornerNormals[3 + 1], 0, -h, -h);
    EXPECT_VEC3(f.cornerNormals[3 + 2], 0, -h, -h);

    // Ranges count vertices within one step of the baked buffer: two triangles of material 0 make
    // 6, so material 1 starts at 6.
    ASSERT_EQ(model.getRanges().size(), 2u);
    EXPECT_EQ(model.getRanges()[0].firstVertex, 0);
    EXPECT_EQ(model.getRanges()[0].vertexCount, 6);
    EXPECT_EQ(model.getRanges()[0].material, 0);
    EXPECT_EQ(model.getRanges()[1].firstVertex, 6);
    EXPECT_EQ(model.getRanges()[1].vertexCount, 3);
    EXPECT_EQ(model.getRanges()[1].material, 1);
}

TEST(Model3dModel, OpaqueMaterialsComeFirstAndTrianglesKeepTheirNormals) {
    // Material 0 is transparent, 1 and 2 opaque; the file order interleaves them.
    std::vector<KVector3> v = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}};
    std::vector<KModelTriangle> tris = {triangle(0, 1, 2, 0, 0), triangle(0, 3, 1, 2, 1), triangle(1, 4, 2, 0, 2),
                                        triangle(0, 2, 3, 1, 3), triangle(1, 2, 3, 2, 0)};
    KModel model;
    ASSERT_TRUE(create(model, {v}, tris,
                       {material("glass", 0, 0, 1, false, true), material("a", 1, 0, 0), material("b", 0, 1, 0)}));
    std::vector<int> order;
    for (const auto& t : model.getTriangles()) order.push_back(t.material);
    // The opaque materials 1 and 2 come in index order, then the transparent 0, so see-through
    // surfaces are drawn after everything solid.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 2, 0, 0}));
    // Stable: the two triangles of material 2 keep their file order.
    EXPECT_EQ(model.getTriangles()[1].smoothingClass, 1);
    EXPECT_EQ(model.getTriangles()[2].smoothingClass, 0);
    const KModelFrame& f = model.getFrames()[0];
    for (std::size_t t = 0; t < model.getTriangles().size(); ++t) {
        const KModelTriangle& tri = model.getTriangles()[t];
        for (int k = 0; k < 3; ++k) {
            // The expected normal is looked up through the triangle's own class and vertices.
            // Sorting the triangles without their corner normals would break this match.
            const KVector3& expected = f.vertexNormals[tri.smoothingClass][tri.vertex[k]];
            EXPECT_VEC3(f.cornerNormals[t * 3 + k], expected.x, expected.y, expected.z);
        }
    }
    const auto& ranges = model.getRanges();
    ASSERT_EQ(ranges.size(), 3u);
    EXPECT_EQ(ranges[0].material, 1);
    EXPECT_EQ(ranges[1].material, 2);
    EXPECT_EQ(ranges[1].firstVertex, 3);
    EXPECT_EQ(ranges[1].vertexCount, 6);
    EXPECT_EQ(ranges[2].material, 0);
    // Three opaque triangles come before the transparent ones, 3 * 3 = 9 vertices.
    EXPECT_EQ(ranges[2].firstVertex, 9);
}

// One triangle over three frames: corner k of frame f sits at x = 10 f + k; the triangle turns
// between frame 0 and frame 1, so its normals differ.
KModel& threeFrameModel(KModel& model) {
    std::vector<std::vector<KVector3>> frames;
    for (int f = 0; f < 3; ++f) {
        float x = 10.0f * f;
        if (f == 0)
            frames.push_back({{x, 0, 0}, {x + 1, 1, 0}, {x + 2, 0, 1}});
        else
            frames.push_back({{x, 0, 0}, {x + 1, 0, 1}, {x + 2, 0, 0}});
    }
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot
    // stand in a function that returns one.
    EXPECT_TRUE(create(model, frames, {triangle(0, 1, 2)}, {material("m", 1, 1, 1)}));
    return model;
}

TEST(Model3dModel, BakedBufferHoldsQuarterFramesAndHoldsTheLastFrame) {
    KModel model;
    threeFrameModel(model);
    const auto& baked = model.getBakedVertices();
    // Three frames of 4 steps make 12 steps, each with 3 corners for the one triangle: 36
    // vertices.
    ASSERT_EQ(baked.size(), 12u * 3u * 1u);
    struct Expect {
        int step;
        float x0;   // corner 0's x; corners 1 and 2 are 1 and 2 further
    };
    // Step s lies s % 4 quarters of the way from frame s / 4 to the next: step 6 is half way from
    // frame 1 to 2, so x is 15. Steps 9 to 11 have no next frame to blend with and stay at 20.
    for (Expect e : {Expect{0, 0}, Expect{1, 2.5f}, Expect{4, 10}, Expect{6, 15}, Expect{7, 17.5f}, Expect{8, 20},
                     Expect{9, 20}, Expect{11, 20}}) {
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(baked[3 * e.step + k].x, e.x0 + k, 1e-5f) << "step " << e.step << " corner " << k;
    }
    // Normals are blended and not renormalised.
    const KModelFrame& f0 = model.getFrames()[0];
    const KModelFrame& f1 = model.getFrames()[1];
    // Step 2 is half way between frames 0 and 1, whose normals point in clearly different
    // directions.
    const KModelVertex& mid = baked[3 * 2];
    EXPECT_NEAR(mid.nx, 0.5f * (f0.cornerNormals[0].x + f1.cornerNormals[0].x), 1e-6f);
    EXPECT_NEAR(mid.ny, 0.5f * (f0.cornerNormals[0].y + f1.cornerNormals[0].y), 1e-6f);
    EXPECT_NEAR(mid.nz, 0.5f * (f0.cornerNormals[0].z + f1.cornerNormals[0].z), 1e-6f);
    // The frame 0 normal is about (0.41, -0.41, -0.82), that of frame 1 is (0, 1, 0). Their
    // average has a length of about 0.54, so the bound would catch a renormalised result.
    EXPECT_LT(std::sqrt(mid.nx * mid.nx + mid.ny * mid.ny + mid.nz * mid.nz), 0.99f);
    // Texture coordinates are the triangle's, at every step.
    EXPECT_FLOAT_EQ(baked[3 * 5 + 2].u, model.getTriangles()[0].uv[2][0]);
    EXPECT_FLOAT_EQ(baked[3 * 5 + 2].v, model.getTriangles()[0].uv[2][1]);
}

TEST(Model3dModel, FramePositionsPickTheStepBelow) {
    KModel model;
    threeFrameModel(model);
    struct Case {
        float frame;
        int step;
    };
    // The step is the position times 4, rounded down: 1.6 gives 6.4 and so 6, 2.9 gives 11. From
    // frame 3 on there is no such frame, and 100 goes to step 8, where the last frame starts.
    // Negative positions and NaN give 0; NaN has to be caught before the conversion, as turning it
    // into an integer is undefined.
    for (Case c : {Case{0, 0}, Case{1.6f, 6}, Case{1.99f, 7}, Case{2, 8}, Case{2.9f, 11}, Case{100, 8}, Case{-3, 0},
                   Case{std::nanf(""), 0}})
        EXPECT_EQ(model.stepForFrame(c.frame), c.step) << "frame " << c.frame;

    // A one-frame model shows the same vertices at every position.
    KModel still;
    ASSERT_TRUE(create(still, {kHinge}, {triangle(0, 1, 2)}, {material("m", 1, 1, 1)}));
    const auto& baked = still.getBakedVertices();
    // One frame still takes 4 steps of 3 vertices, so drawing needs no special case for a still
    // model.
    ASSERT_EQ(baked.size(), 12u);
    for (float frame : {-5.0f, 0.0f, 0.5f, 0.99f, 7.0f}) {
        int step = still.stepForFrame(frame);
        // Fatal on purpose: with a step of 4 or more the loop below would read past the 12
        // vertices.
        ASSERT_LT(step, 4);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(baked[3 * step + k].x, baked[k].x);
    }
}

TEST(Model3dModel, CreateCopiesAndGivesMaterialsTheirOwnPictures) {
    FactoryScope factories(model3dtest::makeFakePicture, nullptr);
    // Declared outside the block so that it outlives the model, which goes on pointing to it.
    FakePicture callers;
    const int liveBefore = FakePicture::live;
    {
        KModelMaterial own = material("own", 1, 1, 1);
        own.ownsGraphic = true;   // a caller's claim is not taken over
        own.graphic = &callers;
        KModel model;
        // Material 0 brings a picture and keeps it as borrowed; material 1 brings none and gets
        // one from the factory.
        ASSERT_TRUE(create(model, {kHinge}, {triangle(0, 1, 2, 0), triangle(0, 3, 1, 1)}, {own, material("new", 1, 1, 1)}));
        KModelMaterial m;
        ASSERT_TRUE(model.getMaterial(0, m));
        EXPECT_EQ(m.graphic, &callers);
        // Were the claim kept, the model would delete a picture that lives on this test's stack.
        EXPECT_FALSE(m.ownsGraphic);
        ASSERT_TRUE(model.getMaterial(1, m));
        ASSERT_NE(m.graphic, nullptr);
        EXPECT_TRUE(m.ownsGraphic);
        EXPECT_TRUE(static_cast<FakePicture*>(m.graphic)->smooth);
        EXPECT_STREQ(m.name, "new");
        // Only the second material's picture is new; the caller's own is already part of
        // liveBefore.
        EXPECT_EQ(FakePicture::live, liveBefore + 1);
        // There are two materials, so -1 and 2 are the nearest indices outside on either side.
        for (int index : {-1, 2}) EXPECT_FALSE(model.getMaterial(index, m)) << index;
    }
    EXPECT_EQ(FakePicture::live, liveBefore);   // the model's own picture went with it, the caller's stays
}

TEST(Model3dModel, CreateRefusesTrianglesOutsideTheModel) {
    struct Case {
        const char* name;
        KModelTriangle tri;
    };
    // Smoothing classes run from 0 to 3, so 4 is the first one refused.
    KModelTriangle classFour = triangle(0, 1, 2);
    classFour.smoothingClass = 4;
    for (const Case& c : {Case{"vertex past the end", triangle(0, 1, 4)}, Case{"negative vertex", triangle(-1, 1, 2)},
                          Case{"smoothing class 4", classFour}}) {
        KModel model;
        // A valid model comes first so that the refusal can be seen to empty it rather than leave
        // the old data in place.
        ASSERT_TRUE(create(model, {kHinge}, {triangle(0, 1, 2)}, {material("m", 1, 1, 1)}));
        EXPECT_FALSE(create(model, {kHinge}, {c.tri}, {material("m", 1, 1, 1)})) << c.name;
        EXPECT_EQ(model.getTriangleCount(), 0) << c.name;
        EXPECT_EQ(model.getFrameCount(), 0) << c.name;
    }
    KModel model;
    // The frame count has to be refused before any array is read, since every pointer here is
    // null.
    EXPECT_FALSE(model.createModel(-1, 0, nullptr, 0, nullptr, 0, nullptr));
    EXPECT_FALSE(model.createModel(kModelMaxFrames + 1, 0, nullptr, 0, nullptr, 0, nullptr));
}

TEST(Model3dModel, SizeLimitsOfFramesWorkAndBakedBuffer) {
    // 24 is 4 steps * 3 corners * 2 sides. Triangles count as two-sided whether or not their
    // material is.
    const std::int64_t trianglesAtLimit = kModelMaxBakedVertices / 24;   // 12 vertices, counted two-sided
    struct Case {
        std::int64_t frames, vertices, triangles, other;
        bool fits;
    };
    // Vertices, triangles and the other elements are weighed per frame: one frame takes
    // kModelMaxFrameWork - 1 of them, and with four frames the border falls to a quarter. The
    // baked limit is shared by the frames in the same way, so two frames cannot hold half of
    // trianglesAtLimit plus one. With INT64_MAX a plain sum or product would overflow, so the
    // amounts must be bounded before they are combined.
    for (Case c : {Case{kModelMaxFrames, 0, 0, 0, true}, Case{kModelMaxFrames + 1, 0, 0, 0, false},
                   Case{1, kModelMaxFrameWork - 1, 0, 0, true}, Case{1, kModelMaxFrameWork, 0, 0, false},
                   Case{4, 0, 0, kModelMaxFrameWork / 4 - 1, true}, Case{4, 0, 0, kModelMaxFrameWork / 4, false},
                   Case{1, 0, trianglesAtLimit, 0, true}, Case{1, 0, trianglesAtLimit + 1, 0, false},
                   Case{2, 0, trianglesAtLimit / 2 + 1, 0, false}, Case{-1, 0, 0, 0, false},
                   Case{1, 0, -5, 0, false}, Case{kModelMaxFrames, INT64_MAX, INT64_MAX, INT64_MAX, false}}) {
        EXPECT_EQ(KModel::fitsLimits(c.frames, c.vertices, c.triangles, c.other), c.fits)
            << c.frames << " frames, " << c.vertices << " vertices, " << c.triangles << " triangles, " << c.other;
    }
}

TEST(Model3dModel, ModelWithoutFramesHasAnEmptyBuffer) {
    KModel model;
    // Zero frames is a valid, empty model, unlike the negative count that createModel refuses.
    ASSERT_TRUE(create(model, {}, {}, {material("m", 1, 1, 1)}));
    EXPECT_EQ(model.getFrameCount(), 0);
    EXPECT_TRUE(model.getBakedVertices().empty());
    MaterialWindow window;
    // With no frames there is no last step to fall back on, so draw must not work out an offset at
    // all.
    model.draw(&window, 0.5f);   // nothing to draw, and nothing breaks
}

TEST(Model3dModel, DrawTurnsDepthWritesOffForTransparentRangesAndResetsTheMaterial) {
    FactoryScope factories(nullptr, model3dtest::makeFakeBatch);
    std::vector<KVector3> v = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}};
    KModel model;
    // Material 1 is the only opaque one, so its triangle is drawn first although it is second in
    // the list.
    ASSERT_TRUE(create(model, {v}, {triangle(0, 1, 2, 0), triangle(0, 3, 1, 1), triangle(1, 4, 2, 2)},
                       {material("glass", 0.25f, 0.5f, 0.75f, false, true), material("wood", 1, 0.5f, 0),
                        material("smoke", 0.5f, 0.5f, 0.5f, false, true)}));
    ASSERT_NE(model.getBatch(), nullptr);
    MaterialWindow window;
    model.draw(&window, 0);
    // The mode changes once, before the first transparent range; the second needs no further
    // change as the transparent ranges lie together. White at the end keeps the last material from
    // tinting what is drawn next. The recorded calls include none that brings back the earlier
    // mode, so later 3D drawing has to set the mode it needs.
    EXPECT_EQ(window.calls, (std::vector<std::string>{
                                "material 1.000000 0.500000 0.000000 1.000000",
                                "begin3D 0 0 2",
                                "material 0.250000 0.500000 0.750000 1.000000",
                                "material 0.500000 0.500000 0.500000 1.000000",
                                "material 1.000000 1.000000 1.000000 1.000000",
                            }));
    // One draw per range, in range order.
    const auto& draws = static_cast<FakeBatch*>(model.getBatch())->draws;
    ASSERT_EQ(draws.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // At frame 0 the step offset is 0, so each draw starts right at its range's first vertex.
        EXPECT_EQ(draws[i].first, model.getRanges()[i].firstVertex);
        EXPECT_EQ(draws[i].count, 3);
    }
}

TEST(Model3dModel, BakedVerticesGoToTheBatchAndItsBufferIsKept) {
    FactoryScope factories(model3dtest::makeFakePicture, model3dtest::makeFakeBatch);
    KModel model;
    threeFrameModel(model);
    auto* batch = static_cast<FakeBatch*>(model.getBatch());
    ASSERT_NE(batch, nullptr);
    ASSERT_EQ(batch->allocations.size(), 1u);
    // Space for all 12 steps is allocated at once; drawing another frame later only moves the
    // start offset.
    EXPECT_EQ(batch->allocations[0].first, 12 * 3 * 1);
    EXPECT_EQ(batch->allocations[0].second, kBatchLayoutSTAT3D);
    EXPECT_EQ(batch->updates, 1);
    ASSERT_EQ(batch->vertices.size(), model.getBakedVertices().size());
    for (std::size_t i = 0; i < batch->vertices.size(); ++i) {
        EXPECT_EQ(batch->vertices[i].x, model.getBakedVertices()[i].x) << i;
        EXPECT_EQ(batch->vertices[i].ny, model.getBakedVertices()[i].ny) << i;
        EXPECT_EQ(batch->vertices[i].v, model.getBakedVertices()[i].v) << i;
    }
    // The first texture load bakes again into the same buffer.
    model.loadTextures(nullptr, 0);
    // The first loadTextures call changes the texture coordinates, so the vertices have to be
    // written again, but their number is the same and the buffer can stay.
    EXPECT_EQ(batch->allocations.size(), 1u);
    EXPECT_EQ(batch->updates, 2);
    EXPECT_EQ(batch->vertices[2].u, model.getBakedVertices()[2].u);
}

TEST(Model3dModel, FailedBufferAllocationWritesNothing) {
    SKIP_WHEN_LOG_IS_FULL();
    FactoryScope factories(nullptr, model3dtest::makeFakeBatch);
    FakeBatch::allocationsSucceed = false;
    // The log is shared by the whole program and may already hold this warning from another test,
    // so only the text added from here on counts.
    const std::size_t before = KMiscTools::getEarlyLog().size();
    KModel model;
    threeFrameModel(model);
    auto* batch = static_cast<FakeBatch*>(model.getBatch());
    ASSERT_NE(batch, nullptr);   // kept: the model still holds its data
    // Without memory behind the buffer, neither vertices nor an update may reach the batch.
    EXPECT_EQ(batch->written, 0);
    EXPECT_EQ(batch->updates, 0);
    EXPECT_NE(KMiscTools::getEarlyLog().substr(before).find(
                  "Model: failed to allocate vertex buffer, nothing will be drawn, WARNING"),
              std::string_view::npos);
    // The model's own copy of the baked vertices is complete all the same: 12 steps of 3.
    EXPECT_EQ(model.getBakedVertices().size(), 36u);
}

TEST(Model3dModel, DrawUsesTheStepOfTheFrameAndRebakesALostBuffer) {
    FactoryScope factories(nullptr, model3dtest::makeFakeBatch);
    KModel model;
    threeFrameModel(model);
    auto* batch = static_cast<FakeBatch*>(model.getBatch());
    MaterialWindow window;
    model.draw(&window, 1.6f);   // step 6: the blend half way between frames 1 and 2
    model.draw(&window, 9.0f);   // past the end: the last frame, step 8
    model.draw(&window, -2.0f);
    ASSERT_EQ(batch->draws.size(), 3u);
    // The start is the step times the vertices per step, plus the range's first vertex, which is 0
    // here.
    EXPECT_EQ(batch->draws[0].first, 3 * 6);
    EXPECT_EQ(batch->draws[1].first, 3 * 8);
    EXPECT_EQ(batch->draws[2].first, 0);
    EXPECT_EQ(batch->draws[0].count, 3);
    EXPECT_NEAR(batch->vertices[batch->draws[0].first].x, 15.0f, 1e-5f);
    // Three draws at different positions needed no new upload, only the one from creation.
    EXPECT_EQ(batch->updates, 1);

    // Stands for a buffer whose contents are gone while its allocation remains; draw has to look
    // at this before it uses the vertices.
    batch->lost = true;
    model.draw(&window, 0);
    EXPECT_EQ(batch->updates, 2);   // written again before drawing
    EXPECT_EQ(batch->allocations.size(), 1u);
    model.draw(&window, 0);
    // The rewrite ends the lost state, so the next draw does not upload again.
    EXPECT_EQ(batch->updates, 2);
}

TEST(Model3dModel, DrawWithoutABatchOnlyResetsTheMaterial) {
    SKIP_WHEN_LOG_IS_FULL();
    KModel model;   // no window, so the framework makes no batch
    ASSERT_TRUE(create(model, {kHinge}, {triangle(0, 1, 2)}, {material("m", 0.5f, 0.5f, 0.5f)}));
    EXPECT_EQ(model.getBatch(), nullptr);
    EXPECT_NE(KMiscTools::getEarlyLog().find("Model: failed to allocate vertex buffer, nothing will be drawn, WARNING"),
              std::string_view::npos);
    MaterialWindow window;
    model.draw(&window, 0);
    // The list is exact: without a batch neither the material's 0.5 grey nor a mode change reaches
    // the window.
    EXPECT_EQ(window.calls, (std::vector<std::string>{"material 1.000000 1.000000 1.000000 1.000000"}));
    // A null window must be accepted and ignored.
    model.draw(nullptr, 0);
}

TEST(Model3dModel, LoadTexturesGivesEveryMaterialAFreshPicture) {
    FactoryScope factories(model3dtest::makeFakePicture, nullptr);
    FakePicture callers;
    const int liveBefore = FakePicture::live;
    KModelMaterial borrowed = material("borrowed", 1, 1, 1);
    // The ownership flag is not set, so the model must neither delete this picture nor load into
    // it.
    borrowed.graphic = &callers;
    KModelMaterial textured = material("textured", 1, 1, 1);
    std::snprintf(textured.textureFile, sizeof textured.textureFile, "%s", "Art/Wood.PNG");
    KModel model;
    ASSERT_TRUE(create(model, {kHinge}, {triangle(0, 1, 2, 0), triangle(0, 3, 1, 1)}, {borrowed, textured}));
    EXPECT_FALSE(model.isUvScaled());

    // The textured material's picture fails to load: the result says so, its picture stays.
    FakePicture::loadsSucceed = false;
    // One failed texture makes the whole result false, though the other material has nothing to
    // load.
    EXPECT_FALSE(model.loadTextures("gfx/", 0));
    // The first call sets this flag even when a texture fails, so the coordinates are rescaled at
    // most once.
    EXPECT_TRUE(model.isUvScaled());
    // Creation made one picture, for the textured material. Loading makes two and deletes that
    // one: 1 + 2 - 1 = 2.
    EXPECT_EQ(FakePicture::live, liveBefore + 2);   // the borrowed one replaced, the one from creation deleted
    KModelMaterial m;
    ASSERT_TRUE(model.getMaterial(0, m));
    EXPECT_NE(m.graphic, &callers);
    EXPECT_TRUE(m.ownsGraphic);
    EXPECT_TRUE(static_cast<FakePicture*>(m.graphic)->smooth);
    ASSERT_TRUE(model.getMaterial(1, m));
    ASSERT_NE(m.graphic, nullptr);
    // The serial identifies the picture. Addresses would not do, as a new picture may be placed
    // where a deleted one was.
    const int first = static_cast<FakePicture*>(m.graphic)->serial;

    const int madeBefore = FakePicture::made;
    FakePicture::loadsSucceed = true;
    EXPECT_TRUE(model.loadTextures("gfx/", 0));
    // Two more made with the live count unchanged means that both earlier pictures were deleted.
    EXPECT_EQ(FakePicture::made, madeBefore + 2);
    EXPECT_EQ(FakePicture::live, liveBefore + 2);
    ASSERT_TRUE(model.getMaterial(1, m));
    EXPECT_NE(static_cast<FakePicture*>(m.graphic)->serial, first);

    // Only materials without texture names: nothing was attempted, so nothing failed.
    KModel plain;
    ASSERT_TRUE(create(plain, {kHinge}, {triangle(0, 1, 2)}, {material("m", 1, 1, 1)}));
    // True here means that no load failed, not that a texture was loaded.
    EXPECT_TRUE(plain.loadTextures(nullptr, 0));
}

TEST(Model3dModel, LoadTexturesLoadsEachTextureAndRescalesCoordinatesOnce) {
    FactoryScope factories(model3dtest::makeFakePicture, model3dtest::makeFakeBatch);
    KModelMaterial plain = material("plain", 1, 1, 1);
    std::snprintf(plain.textureFile, sizeof plain.textureFile, "%s", "C:\\Art\\Wood.PNG");
    KModelMaterial masked = material("masked", 1, 1, 1);
    std::snprintf(masked.textureFile, sizeof masked.textureFile, "%s", "leaf.png");
    std::snprintf(masked.alphaMapFile, sizeof masked.alphaMapFile, "%s", "maps/Leaf_A.png");
    KModel model;
    ASSERT_TRUE(create(model, {kHinge}, {triangle(0, 1, 2, 0), triangle(0, 3, 1, 1), triangle(1, 2, 3, 2)},
                       {plain, masked, material("bare", 1, 1, 1)}));
    // A copy, not a reference: loadTextures changes the triangles in place, and the old
    // coordinates are needed below.
    const KModelTriangle before = model.getTriangles()[0];
    ASSERT_TRUE(model.loadTextures("gfx/models/", kLoadDecodeAndUpload));

    KModelMaterial m;
    ASSERT_TRUE(model.getMaterial(0, m));
    auto* picture = static_cast<FakePicture*>(m.graphic);
    // The stored folder is dropped, the name put in lower case, and the given folder comes in
    // front with its slashes turned round.
    EXPECT_EQ(picture->loads, (std::vector<std::string>{"gfx\\models\\wood.png true alpha whole mode 0"}));
    EXPECT_TRUE(picture->smooth);
    EXPECT_TRUE(picture->mipmaps);
    EXPECT_EQ(picture->wrap, kWrapRepeat);
    ASSERT_TRUE(model.getMaterial(1, m));
    // A material with an alpha map gets a single load that names both files, and the map's path is
    // built by the same rules as the texture's.
    EXPECT_EQ(static_cast<FakePicture*>(m.graphic)->loads,
              (std::vector<std::string>{"gfx\\models\\leaf.png mask gfx\\models\\leaf_a.png true whole mode 0"}));
    ASSERT_TRUE(model.getMaterial(2, m));
    EXPECT_TRUE(static_cast<FakePicture*>(m.graphic)->loads.empty());   // no texture, nothing loaded
    EXPECT_FALSE(static_cast<FakePicture*>(m.graphic)->mipmaps);

    // A picture of 100 x 50 in a texture of 128 x 64 takes coordinates 100/128 and 50/64 as far.
    const KModelTriangle& after = model.getTriangles()[0];
    for (int k = 0; k < 3; ++k) {
        // Stored coordinates run over the picture, which fills only part of the larger texture.
        // Corner 1 has u = 0.1, which becomes 0.1 * 100 / 128 = 0.078125.
        EXPECT_FLOAT_EQ(after.uv[k][0], before.uv[k][0] * 100.0f / 128.0f);
        EXPECT_FLOAT_EQ(after.uv[k][1], before.uv[k][1] * 50.0f / 64.0f);
    }
    // The baked vertices must follow the new coordinates, since they are what is drawn; index 1 is
    // corner 1 at step 0.
    EXPECT_FLOAT_EQ(model.getBakedVertices()[1].u, after.uv[1][0]);
    // Loading again gives new pictures but scales nothing a second time.
    ASSERT_TRUE(model.loadTextures(nullptr, kLoadDecodeOnly));
    EXPECT_FLOAT_EQ(model.getTriangles()[0].uv[2][0], after.uv[2][0]);
    ASSERT_TRUE(model.getMaterial(0, m));
    // One entry only: the load went into a new picture, not into the one that recorded the first
    // load. With no folder the path is just the file name.
    EXPECT_EQ(static_cast<FakePicture*>(m.graphic)->loads, (std::vector<std::string>{"wood.png true alpha whole mode 1"}));
}

TEST(Model3dModel, TexturePathsTakeTheFileNameInLowerCase) {
    struct Case {
        const char* folder;
        const char* stored;
        const char* path;
    };
    for (const Case& c : {Case{"gfx/models/", "C:\\Art\\Horse.PNG", "gfx\\models\\horse.png"},
                          Case{nullptr, "textures/Wood.BMP", "wood.bmp"},
                          Case{"", "mixed\\dir/Name.Tga", "name.tga"},   // the last "/" wins over "\\"
                          Case{"Data/", "Plain.JPG", "Data\\plain.jpg"},
                          Case{"nosep", "a.png", "nosepa.png"}}) {
        // Only the file name is put in lower case; the folder keeps its case, as "Data" shows. No
        // separator is added, so a folder must end in one, or it runs into the name as in
        // "nosepa.png".
        EXPECT_EQ(KModel::makeTexturePath(c.folder, c.stored), c.path) << c.stored;
    }
    std::string longFolder(300, 'f');
    // Folder and name together have 305 characters; the path is held to 259.
    EXPECT_EQ(KModel::makeTexturePath(longFolder.c_str(), "x.png").size(), 259u);
}

const char kTriangleObj[] = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";

TEST(Model3dModel, ReadersAreChosenByTheLastDotInAnyCase) {
    const auto* data = reinterpret_cast<const unsigned char*>(kTriangleObj);
    // Leaves out the terminating zero of the literal, so the reader gets the bytes a file would
    // hold and has to stop at the given size.
    const std::size_t size = sizeof kTriangleObj - 1;
    // The last path has a dot in its folder too; taking the first dot would give "v2/cube.Obj" as
    // the ending.
    for (const char* path : {"cube.obj", "CUBE.OBJ", "dir.v2/cube.Obj"}) {
        KModel model;
        EXPECT_TRUE(model.loadModelFromMemory(path, data, size)) << path;
        EXPECT_EQ(model.getTriangleCount(), 1) << path;
    }
    // The MilkShape and 3D Studio readers take their endings in any case too: this data is neither,
    // so they refuse it, where an unknown ending would have left the model alone.
    for (const char* path : {"a.Ms3d", "a.3DS", "a.ms3d", "a.3ds"}) {
        KModel model;
        // The model is filled first, so that a reader that empties it can be told from one that
        // was never chosen.
        ASSERT_TRUE(model.loadModelFromMemory("a.obj", data, size));
        EXPECT_FALSE(model.loadModelFromMemory(path, data, size)) << path;
        // Once an ending is known its reader takes over the model, and data it refuses leaves the
        // model empty.
        EXPECT_EQ(model.getTriangleCount(), 0) << path;
    }
    // The last dot of "data.new/model" is in the folder, which leaves "new/model" as an unknown
    // ending. "model.objx" shows that the ending must match as a whole, not just at its start.
    for (const char* path : {"model.txt", "data.new/model", "noextension", "model.objx", "model.", ""}) {
        KModel model;
        ASSERT_TRUE(model.loadModelFromMemory("a.obj", data, size));
        EXPECT_FALSE(model.loadModelFromMemory(path, data, size)) << path;
        EXPECT_EQ(model.getTriangleCount(), 1) << path << " must leave the model untouched";
    }
}

TEST(Model3dModel, LoadModelReadsTheFileThroughTheResourceLayer) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir.file("tri.obj"), kTriangleObj);
    KModel model;
    EXPECT_TRUE(model.loadModel(dir.file("tri.obj").string().c_str()));
    EXPECT_EQ(model.getVertexCount(), 3);
    // A missing file and a null path both come back as false instead of stopping the program.
    EXPECT_FALSE(model.loadModel(dir.file("missing.obj").string().c_str()));
    EXPECT_FALSE(model.loadModel(nullptr));
}

TEST(Model3dModel, FreeModelEmptiesEverything) {
    FactoryScope factories(model3dtest::makeFakePicture, model3dtest::makeFakeBatch);
    const int pictures = FakePicture::live;
    const int batches = FakeBatch::live;
    KModel model;
    threeFrameModel(model);
    EXPECT_EQ(FakeBatch::live, batches + 1);
    // Called while the model is still in scope, so the counts below fall through this call and not
    // through the destructor.
    model.freeModel();
    EXPECT_EQ(model.getFrameCount(), 0);
    EXPECT_EQ(model.getVertexCount(), 0);
    EXPECT_EQ(model.getTriangleCount(), 0);
    EXPECT_EQ(model.getMaterialCount(), 0);
    EXPECT_TRUE(model.getRanges().empty());
    EXPECT_TRUE(model.getBakedVertices().empty());
    // The pointer must be cleared along with the batch, because the destructor still runs
    // afterwards and must not delete it twice.
    EXPECT_EQ(model.getBatch(), nullptr);
    EXPECT_EQ(FakePicture::live, pictures);
    EXPECT_EQ(FakeBatch::live, batches);
}

}  // namespace
