// The stream builder: normals, generated coordinates, tangent frames and the vertex splits.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine3d/core/mesh_stream_builder.h"

namespace {

// Hands small hand-made meshes to cMeshStreamBuilder as named streams and checks what it fills in.
// The names in the output list choose what is made; build() writes into that list and may add to
// it or lengthen its streams, so results are looked up by name afterwards. Apart from the indices,
// which are ints, a stream holds three floats per vertex, texture coordinates included. The last
// four arguments of build() set the crease angle, crease splitting, seam splitting and the
// weighting of normals.
VertexStream stream(const std::string& name, std::vector<float> floats = {}) { return {name, {}, std::move(floats)}; }
VertexStream triangles(std::vector<int32_t> ints) { return {"indices", std::move(ints), {}}; }

std::vector<VertexStream> outputsNamed(std::initializer_list<const char*> names) {
    std::vector<VertexStream> out;
    for (const char* n : names) out.push_back(stream(n));
    return out;
}

// The pointer leads into the list itself, so it is good only while the list lives and does not
// grow; null when the name is absent.
const VertexStream* named(const std::vector<VertexStream>& list, const std::string& name) {
    for (const VertexStream& s : list)
        if (s.name == name) return &s;
    return nullptr;
}

size_t vertices(const std::vector<VertexStream>& out) { return named(out, "position")->floats.size() / 3; }

// A unit square in the xy plane, two triangles sharing the edge 1-2, u along x and v along y.
std::vector<VertexStream> square(float foldZ = 0.0f) {
    // Only corner 3 takes foldZ, which turns the second triangle about the edge 1-2 and gives it a
    // normal along (-foldZ, -foldZ, 1), against (0, 0, 1) for the first.
    return {stream("position", {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, foldZ}), triangles({0, 1, 2, 2, 1, 3}),
            stream("tex0", {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0})};
}

// Empty inputs lack both streams yet give only the indices message, so the checks stop at the
// first failure. "Position" counts as missing because names match by case. The one builder keeps
// its messages from call to call, hence i + 1.
TEST(MeshStreamBuilder, MissingStreamsGiveOneMessageEachAtTheFirstCheckThatFails) {
    struct Case {
        std::vector<VertexStream> inputs;
        std::vector<VertexStream> outputs;
        const char* message;
    } cases[] = {
        {{}, outputsNamed({"indices", "position"}), "Missing indices from input"},
        {{stream("position", {0, 0, 0})}, outputsNamed({"indices", "position"}), "Missing indices from input"},
        {{triangles({}), stream("position")}, outputsNamed({"position"}), "Missing indices from output"},
        {{triangles({})}, outputsNamed({"indices", "position"}), "Missing position from input"},
        {{triangles({}), stream("position")}, outputsNamed({"indices", "Position"}), "Missing position from output"},
    };
    cMeshStreamBuilder builder;
    for (size_t i = 0; i < std::size(cases); ++i) {
        Case& c = cases[i];
        EXPECT_FALSE(builder.build(c.inputs, c.outputs, kCreaseAngle, kSplitAtCreases, kFixSeams, kWeightedNormals));
        ASSERT_EQ(builder.errors.size(), i + 1);
        EXPECT_EQ(builder.errors.back(), c.message);
    }
}

TEST(MeshStreamBuilder, PositionAndIndicesAloneComeBackAsTheInputs) {
    std::vector<VertexStream> in = square();
    std::vector<VertexStream> out = outputsNamed({"position", "indices"});
    out[0].floats = {9, 9, 9};  // emptied first
    cMeshStreamBuilder builder;
    ASSERT_TRUE(builder.build(in, out, kCreaseAngle, kSplitAtCreases, kFixSeams, kWeightedNormals));
    // Normals are not added when nothing asked for depends on them, and the input's tex0 is not
    // passed on unasked.
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].floats, in[0].floats);
    EXPECT_EQ(out[1].ints, in[1].ints);
    EXPECT_TRUE(builder.errors.empty());
}

TEST(MeshStreamBuilder, TangentsWithoutGivenNormalsAddAndComputeTheNormals) {
    std::vector<VertexStream> out = outputsNamed({"position", "indices", "tangent"});
    ASSERT_TRUE(cMeshStreamBuilder().build(square(), out, kCreaseAngle, kKeepCreases, kKeepSeams, kUnitFaceNormals));
    const VertexStream* normal = named(out, "normal");
    ASSERT_TRUE(normal);
    ASSERT_EQ(normal->floats.size(), 12u);
    for (size_t v = 0; v < 4; ++v) {
        EXPECT_NEAR(normal->floats[3 * v + 2], 1.0f, 1e-5f) << v;
        // u runs along x, so does the tangent.
        EXPECT_NEAR(std::fabs(named(out, "tangent")->floats[3 * v]), 1.0f, 1e-5f) << v;
    }
}

TEST(MeshStreamBuilder, AFoldSharperThanTheCreaseAngleSplitsTheSharedEdge) {
    struct Case {
        float foldZ;
        size_t vertices;
    } cases[] = {{0.0f, 4}, {0.5f, 4}, {3.0f, 6}};
    // The angle between the two face normals has the cosine 1 / sqrt(1 + 2 * foldZ^2): about 35
    // degrees for 0.5, which stays whole, and 77 for 3, which splits. Both ends of the shared edge
    // are then doubled, 4 + 2 = 6.
    for (const Case& c : cases) {
        std::vector<VertexStream> out = outputsNamed({"position", "indices", "tex0", "normal", "tangent", "binormal"});
        ASSERT_TRUE(cMeshStreamBuilder().build(square(c.foldZ), out, kCreaseAngle, kSplitAtCreases, kKeepSeams,
                                               kWeightedNormals));
        EXPECT_EQ(vertices(out), c.vertices) << c.foldZ;
        for (const VertexStream& s : out)
            if (s.name != "indices") { EXPECT_EQ(s.floats.size(), 3 * c.vertices) << s.name; }
        if (c.vertices == 6) {
            // The second triangle's corners on the shared edge are the copies of 2 and 1.
            EXPECT_EQ(named(out, "indices")->ints, (std::vector<int32_t>{0, 1, 2, 4, 5, 3}));
            // Copy 4 stands on vertex 2 at (0, 1, 0), so its y is tested; copy 5 stands on vertex
            // 1 at (1, 0, 0), so its x is.
            EXPECT_FLOAT_EQ(named(out, "position")->floats[3 * 4 + 1], 1.0f);
            EXPECT_FLOAT_EQ(named(out, "position")->floats[3 * 5 + 0], 1.0f);
        }
    }
}

// From 0.9 to 0.1 the texture would run backwards over most of its width. A copy of vertex 1 with
// u = 0.1 + 1 = 1.1 makes it run 0.2 forwards instead.
TEST(MeshStreamBuilder, ASeamInUSplitsTheLowerCornerWithUPlusOne) {
    std::vector<VertexStream> in = {stream("position", {0, 0, 0, 1, 0, 0, 0, 1, 0}), triangles({0, 1, 2}),
                                    stream("tex0", {0.9f, 0, 0, 0.1f, 0, 0, 0.9f, 0.4f, 0})};
    for (int seam : {kFixSeams, kKeepSeams}) {
        std::vector<VertexStream> out = outputsNamed({"position", "indices", "tex0"});
        ASSERT_TRUE(cMeshStreamBuilder().build(in, out, kCreaseAngle, kKeepCreases, seam, kWeightedNormals));
        if (seam == kKeepSeams) {
            EXPECT_EQ(vertices(out), 3u);
            continue;
        }
        ASSERT_EQ(vertices(out), 4u);
        EXPECT_NEAR(named(out, "tex0")->floats[9], 1.1f, 1e-6f);
        // Only the triangle's index moves from 1 to 3; the old vertex 1 stays in the streams
        // unused, which is why there are four.
        EXPECT_EQ(named(out, "indices")->ints, (std::vector<int32_t>{0, 3, 2}));
        // The copy stands where vertex 1 stood.
        EXPECT_FLOAT_EQ(named(out, "position")->floats[9], 1.0f);
    }
}

TEST(MeshStreamBuilder, GeneratedCoordinatesWrapAroundTheLongestAxis) {
    // A box 4 long in x and 2 across in y and z; only its corners and two probes matter.
    std::vector<VertexStream> in = {
        stream("position", {2, 0, 1, -2, 1, 0, 2, -1, -1, -2, 1, 1}),
        triangles({0, 1, 2, 1, 3, 2}),
    };
    std::vector<VertexStream> out = outputsNamed({"position", "indices", "tex0"});
    ASSERT_TRUE(cMeshStreamBuilder().build(in, out, kCreaseAngle, kKeepCreases, kKeepSeams, kWeightedNormals));
    const std::vector<float>& t = named(out, "tex0")->floats;
    // (2, 0, 1): behind the centre on z, at the far end of x.
    EXPECT_NEAR(t[0], 0.75f, 1e-5f);
    // The second coordinate is the place along x, the longest side: (2 + 2) / 4 = 1 here and (-2 +
    // 2) / 4 = 0 for the next vertex.
    EXPECT_NEAR(t[1], 1.0f, 1e-5f);
    EXPECT_NEAR(t[2], 1.0f, 1e-5f);
    // (-2, 1, 0): a quarter turn round, at the near end.
    EXPECT_NEAR(t[3], 0.0f, 1e-4f);
    EXPECT_NEAR(t[4], 0.0f, 1e-5f);
}

TEST(MeshStreamBuilder, UnitFaceNormalsLetASliverCountAsMuchAsABigTriangle) {
    // Vertex 0 is shared by a big triangle in the xy plane and a sliver standing in the xz plane
    // whose corner at vertex 0 is very sharp.
    std::vector<VertexStream> in = {
        stream("position", {0, 0, 0, 1, 0, 0, 0, 1, 0, 10, 0, 0.01f, 10, 0, -0.01f}),
        triangles({0, 1, 2, 0, 3, 4}),
    };
    auto normalOfFirst = [&](int weight) {
        std::vector<VertexStream> out = outputsNamed({"position", "indices", "normal"});
        // Creases are kept because the two faces stand at a right angle, and a split would give
        // vertex 0 a normal for each instead of one blend.
        EXPECT_TRUE(cMeshStreamBuilder().build(in, out, kCreaseAngle, kKeepCreases, kKeepSeams, weight));
        const std::vector<float>& n = named(out, "normal")->floats;
        return std::vector<float>(n.begin(), n.begin() + 3);
    };
    const std::vector<float> weighted = normalOfFirst(kWeightedNormals);
    // The corners at vertex 0 measure 90 degrees and about 0.002 radians, so the sliver hardly
    // counts. Weighting by area alone, 0.5 to 0.1, would give 0.98 and fail.
    EXPECT_NEAR(weighted[2], 1.0f, 1e-3f);
    const std::vector<float> unit = normalOfFirst(kUnitFaceNormals);
    // With equal weights the blend is (0, 1, 1) made unit length, about 0.707 on each axis.
    EXPECT_NEAR(std::fabs(unit[1]), std::sqrt(0.5f), 1e-3f);
    EXPECT_NEAR(unit[2], std::sqrt(0.5f), 1e-3f);
}

// Covers a number past the last vertex, a negative one, a leftover index that makes no triangle, a
// texture stream of one float and no triangles at all. The build must still succeed, with streams
// of matching length.
TEST(MeshStreamBuilder, BadVertexNumbersAndShortStreamsNeverCrash) {
    struct Case {
        std::vector<int32_t> triangles;
        std::vector<float> tex;
    } cases[] = {
        {{0, 1, 7}, {0, 0, 0, 1, 0, 0, 0, 1, 0}},
        {{-1, 0, 1, 0, 1, 2}, {0, 0, 0, 1, 0, 0, 0, 1, 0}},
        {{0, 1, 2, 2}, {0, 0, 0, 1, 0, 0, 0, 1, 0}},
        {{0, 1, 2}, {0.5f}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        std::vector<VertexStream> in = {stream("position", {0, 0, 0, 1, 0, 0, 0, 1, 0}), triangles(c.triangles),
                                        stream("tex0", c.tex)};
        std::vector<VertexStream> out = outputsNamed({"position", "indices", "tex0", "tangent", "binormal"});
        EXPECT_TRUE(cMeshStreamBuilder().build(in, out, kCreaseAngle, kSplitAtCreases, kFixSeams, kWeightedNormals));
        const size_t n = vertices(out);
        for (const VertexStream& s : out)
            if (s.name != "indices") { EXPECT_EQ(s.floats.size(), 3 * n) << s.name; }
        // A vertex that no usable triangle touches gathers a zero tangent, and dividing that by
        // its own length would give NaN.
        for (float f : named(out, "tangent")->floats) EXPECT_FALSE(std::isnan(f));
    }
}

}  // namespace
