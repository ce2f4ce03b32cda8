// The Wavefront reader on model and library texts: positions, texture coordinates, faces and
// materials, the library's path and keywords, and the texts it refuses.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/KMiscTools.h"
#include "framework/model3d/KModel.h"
#include "framework/model3d/KModelHandlerObj.h"
#include "model3d_test_support.h"
#include "support/temp_dir.h"

namespace {

// The cube, its faces counter-clockwise from outside written in the file's reversed order, half
// red and half glass.
std::string cubeText() {
    // The name differs in case from the cube.mtl that loadCube writes. It is found because the
    // reader lowers the case of library names. The text also mixes CRLF and LF line ends, and both
    // must work.
    std::string s = "# a cube\r\nmtllib Cube.MTL\r\n";
    for (const KVector3& v : model3dtest::cubeVertices())
        s += "v " + std::to_string(v.x) + " " + std::to_string(v.y) + " " + std::to_string(v.z) + "\r\n";
    s += "vt 0 0\r\nvt 1 0\r\nvt 1 1\r\nvt 0 1\r\nvn 0 0 1\r\n";
    int face = 0;
    for (const auto& t : model3dtest::cubeTriangles()) {
        if (face == 0) s += "usemtl red\n";
        if (face == 6) s += "usemtl glass\n";
        s += "f";
        // File numbers start at 1, hence the + 1. Corners are written from 2 down to 0 because the
        // reader reverses them, and corner k takes texture coordinate k + 1, so the loaded corner
        // k gets pair k of the list.
        for (int k = 2; k >= 0; --k) s += " " + std::to_string(t[k] + 1) + "/" + std::to_string(k + 1) + "/1";
        s += "\n";
        ++face;
    }
    return s;
}

const char kLibrary[] =
    "# materials\n"
    "newmtl red\n"
    "Kd 1 0 0\n"
    "map_Kd Textures/Red.png\n"
    "\n"
    "newmtl glass\n"
    "  Kd 0 0.5 1\n"   // indented library lines are read
    "map_Kd glass.png\n"
    "map_d glass_alpha.png\n";

// Members are destroyed in reverse order, so the model goes before the directory its files came
// from.
struct Loaded {
    testsupport::TempDir dir;
    KModel model;
    bool ok = false;
};

// The result is stored in ok for the test to assert. An ASSERT in this helper would leave only the
// helper, and the test would carry on with an unloaded model.
void loadCube(Loaded& l) {
    testsupport::writeFile(l.dir.file("cube.obj"), cubeText());
    testsupport::writeFile(l.dir.file("cube.mtl"), kLibrary);
    l.ok = l.model.loadModel(l.dir.file("cube.obj").string().c_str());
}

// No model file is needed, but the path still counts: a library named in the text is looked for in
// that path's directory.
bool loadText(KModel& model, const std::string& text, const char* path = "model.obj") {
    return model.loadModelFromMemory(path, reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

TEST(Model3dWavefront, CubeWithItsMaterialLibrary) {
    Loaded l;
    loadCube(l);
    ASSERT_TRUE(l.ok);
    const KModel& model = l.model;
    EXPECT_EQ(model.getFrameCount(), 1);
    EXPECT_EQ(model.getVertexCount(), 8);
    ASSERT_EQ(model.getMaterialCount(), 2);
    KModelMaterial red, glass;
    ASSERT_TRUE(model.getMaterial(0, red));
    ASSERT_TRUE(model.getMaterial(1, glass));
    EXPECT_STREQ(red.name, "red");
    EXPECT_STREQ(red.textureFile, "Textures/Red.png");
    EXPECT_FLOAT_EQ(red.r, 1.0f);
    EXPECT_FALSE(red.doubleSided);
    EXPECT_FALSE(red.transparent);
    EXPECT_STREQ(glass.textureFile, "glass.png");
    EXPECT_STREQ(glass.alphaMapFile, "glass_alpha.png");
    EXPECT_FLOAT_EQ(glass.g, 0.5f);
    EXPECT_TRUE(glass.doubleSided);   // an alpha map makes the material two-sided and transparent
    EXPECT_TRUE(glass.transparent);

    // Six red triangles, then six glass ones and their six back faces, after the opaque ones.
    ASSERT_EQ(model.getTriangleCount(), 18);
    const auto& ranges = model.getRanges();
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_EQ(ranges[0].material, 0);
    EXPECT_EQ(ranges[0].vertexCount, 18);
    EXPECT_EQ(ranges[1].material, 1);
    // Six glass triangles and their six back faces make 12 * 3 = 36 vertices, against 6 * 3 = 18
    // for the one-sided red ones.
    EXPECT_EQ(ranges[1].vertexCount, 36);

    const auto faces = model3dtest::cubeTriangles();
    const auto cube = model3dtest::cubeVertices();
    // The fourth coordinate pair of the file is missing here because no face uses it.
    const float uv[3][2] = {{0, 0}, {1, 0}, {1, 1}};
    // Only the six red triangles are compared with the cube's list, since the back faces follow
    // among the glass ones.
    for (int t = 0; t < 6; ++t) {
        const KModelTriangle& tri = model.getTriangles()[t];
        KVector3 centre;
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(tri.vertex[k], faces[t][k]);
            EXPECT_FLOAT_EQ(tri.uv[k][0], uv[k][0]);
            EXPECT_FLOAT_EQ(tri.uv[k][1], uv[k][1]);
            centre.x += cube[tri.vertex[k]].x;
            centre.y += cube[tri.vertex[k]].y;
            centre.z += cube[tri.vertex[k]].z;
        }
        EXPECT_GT(model.getFrames()[0].faceNormals[t].dot(centre), 0.0f) << "triangle " << t;
    }
    // There are 12 entries per triangle in the single frame, back faces included: 12 * 18 = 216.
    EXPECT_EQ(model.getBakedVertices().size(), 12u * 18u);
}

TEST(Model3dWavefront, FaceAndLineEdgeCases) {
    // Four vertices and three texture coordinates, all different, so that a wrong number shows in
    // the result. Despite its name the text has four positions, which the four-corner face needs.
    const std::string three = "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\nvt 0.5 0.25\nvt 1 1\nvt 0 1\n";
    struct Case {
        const char* name;
        std::string text;
        int triangles;
        std::array<int, 3> vertices;   // of the first triangle
        float u0, v0;                  // texture coordinates of its corner 0
    };
    // The reader reverses the corners, so the expected corner 0 is the third one written. In "f
    // 2/3 3/1 4/2" that is 4/2: vertex index 3 and the second texture coordinate, (1, 1). In "f
    // 4/1" the second and third corners are missing, so the only one given ends up last, as {0, 0,
    // 3}. The NUL is added as a one-character string because a literal would end there.
    const std::vector<Case> cases = {
        {"four corners keep the first three", three + "f 1/1 2/2 3/3 4/1\n", 1, {2, 1, 0}, 0, 1},
        {"an empty texture number gives no coordinates", three + "f 1//1 2//1 3//1\n", 1, {2, 1, 0}, 0, 0},
        {"negative numbers use vertex 0", three + "f -1/-1 -2/-2 -3/-3\n", 1, {0, 0, 0}, 0, 0},
        {"missing corners use vertex 0", three + "f 4/1\n", 1, {0, 0, 3}, 0, 0},
        {"texture numbers follow the corners", three + "f 2/3 3/1 4/2\n", 1, {3, 2, 1}, 1, 1},
        {"an indented line is ignored", three + "  f 1 2 3\n", 0, {0, 0, 0}, 0, 0},
        {"a keyword is compared with its case", three + "F 1 2 3\nf 1 2 3\n", 1, {2, 1, 0}, 0, 0},
        {"a NUL ends the text", three + "f 1 2 3\n" + std::string(1, '\0') + "f 1 2 3\n", 1, {2, 1, 0}, 0, 0},
        {"tabs separate like spaces and CR ends lines", three + "f\t1/2\t2/2  3/2\rf 1 2 3", 2, {2, 1, 0}, 1, 1},
    };
    for (const Case& c : cases) {
        KModel model;
        ASSERT_TRUE(loadText(model, c.text)) << c.name;
        ASSERT_EQ(model.getTriangleCount(), c.triangles) << c.name;
        // A text without a usable face still loads, but there is no first triangle to look at.
        if (c.triangles == 0) continue;
        const KModelTriangle& t = model.getTriangles()[0];
        EXPECT_EQ(t.vertex[0], c.vertices[0]) << c.name;
        EXPECT_EQ(t.vertex[1], c.vertices[1]) << c.name;
        EXPECT_EQ(t.vertex[2], c.vertices[2]) << c.name;
        EXPECT_FLOAT_EQ(t.uv[0][0], c.u0) << c.name;
        EXPECT_FLOAT_EQ(t.uv[0][1], c.v0) << c.name;
    }
}

TEST(Model3dWavefront, PositionsAndMissingValues) {
    KModel model;
    // Coordinates that a line lacks are read as 0, so "v 4" is (4, 0, 0) and a bare "v" is a
    // vertex at the origin. It is the third vertex, which the face needs, as the indented line
    // does not count.
    ASSERT_TRUE(loadText(model, "v 1.5 -2 3e1\nv 4\n  v 9 9 9\nvt 0.5\nv\nf 1/1 2/1 3/1\n"));
    ASSERT_EQ(model.getVertexCount(), 3);   // the indented one is not a vertex
    EXPECT_VEC3(model.getFrames()[0].positions[0], 1.5f, -2, 30);
    EXPECT_VEC3(model.getFrames()[0].positions[1], 4, 0, 0);
    EXPECT_VEC3(model.getFrames()[0].positions[2], 0, 0, 0);
    EXPECT_FLOAT_EQ(model.getTriangles()[0].uv[0][0], 0.5f);
    EXPECT_FLOAT_EQ(model.getTriangles()[0].uv[0][1], 0.0f);
}

TEST(Model3dWavefront, WithoutLibraryOneWhiteMaterial) {
    KModel model;
    ASSERT_TRUE(loadText(model, "v 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl anything\nf 1 2 3\n"));
    ASSERT_EQ(model.getMaterialCount(), 1);
    KModelMaterial m;
    ASSERT_TRUE(model.getMaterial(0, m));
    EXPECT_STREQ(m.name, "");
    EXPECT_STREQ(m.textureFile, "");
    // The sum is 3 when each colour channel is 1, which is white.
    EXPECT_EQ(m.r + m.g + m.b, 3.0f);
    EXPECT_FALSE(m.doubleSided);
    EXPECT_EQ(model.getTriangles()[0].material, 0);   // a name no library defined gives material 0
}

TEST(Model3dWavefront, UseMaterialNamesMatchExactly) {
    testsupport::TempDir dir;
    // The second name ends in a space, which is part of the name. Trimming it would let plain "b"
    // match material 1.
    testsupport::writeFile(dir.file("lib.mtl"), "newmtl a\nnewmtl b \nnewmtl B\n");
    std::string text = "mtllib lib.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl B\nf 1 2 3\nusemtl b \nf 1 2 3\nusemtl b\nf 1 2 3\n";
    testsupport::writeFile(dir.file("m.obj"), text);
    KModel model;
    ASSERT_TRUE(model.loadModel(dir.file("m.obj").string().c_str()));
    // The faces name materials 2, 1 and 0 in the order of the file, so the ascending result also
    // shows that the triangles were sorted.
    std::vector<int> materials;
    for (const auto& t : model.getTriangles()) materials.push_back(t.material);
    // Sorted by material: "b" (with its trailing space) is 1, "B" is 2, plain "b" matches nothing.
    EXPECT_EQ(materials, (std::vector<int>{0, 1, 2}));
}

// The library parser is called directly, without a model or a file, because values such as
// dissolve and ambient are checked in the reader's own material list.
TEST(Model3dWavefront, LibraryKeywords) {
    KModelHandlerObj reader;
    const char text[] =
        "Kd 0 1 0\n"           // before any material: dropped
        "newmtl first\n"
        "Tr 0.25\n"             // not a keyword: case matters
        "d 0.75\n"
        "Ka 0.1 0.2 0.3\n"
        "Ks 0.4\n"
        "newmtl  second one  \n"
        "\ttr 0.5\n"
        "map_d a.png\n";
    // The length leaves out the terminating NUL that sizeof counts.
    reader.parseMaterialLibrary(text, sizeof text - 1);
    const auto& m = reader.getMaterials();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].name, "first");
    EXPECT_FLOAT_EQ(m[0].dissolve, 0.75f);
    EXPECT_FLOAT_EQ(m[0].diffuse[1], 1.0f);
    // A red of 1 shows that the stray Kd line was dropped and not kept for the next material,
    // where it would have set red to 0.
    EXPECT_FLOAT_EQ(m[0].diffuse[0], 1.0f);
    EXPECT_FLOAT_EQ(m[0].ambient[2], 0.3f);
    EXPECT_FLOAT_EQ(m[0].specular[0], 0.4f);
    EXPECT_FLOAT_EQ(m[0].specular[1], 1.0f);   // a value the line lacks stays as it was
    // Spaces between the keyword and the name are skipped, while those inside and after the name
    // are kept.
    EXPECT_EQ(m[1].name, "second one  ");
    EXPECT_FLOAT_EQ(m[1].dissolve, 0.5f);
    EXPECT_EQ(m[1].alphaMapFile, "a.png");
}

TEST(Model3dWavefront, LibraryPathSitsBesideTheModel) {
    struct Case {
        const char* model;
        const char* library;
        const char* path;
    };
    // The library name is joined to the model's directory, slashes become backslashes, and only
    // the library part is put in lower case: "C:" keeps its capital. A folder in the library name
    // stays, and a model path without a directory gives the bare library name.
    for (const Case& c : {Case{"models/cube.obj", "Lib.MTL", "models\\lib.mtl"},
                          Case{"C:\\game\\models\\cube.obj", "sub/Lib.mtl", "C:\\game\\models\\sub\\lib.mtl"},
                          Case{"a\\b/cube.obj", "x.mtl", "a\\b\\x.mtl"},
                          Case{"cube.obj", "x.mtl", "x.mtl"}}) {
        EXPECT_EQ(KModelHandlerObj::libraryPath(c.model, c.library), c.path) << c.model;
    }
    // Joined in full, the path would have 300 + 1 + 5 = 306 characters. It is cut to 259 and not
    // refused.
    EXPECT_EQ(KModelHandlerObj::libraryPath((std::string(300, 'm') + "/cube.obj").c_str(), "x.mtl").size(), 259u);
}

TEST(Model3dWavefront, RefusedTextsLeaveTheModelAsItWas) {
    SKIP_WHEN_LOG_IS_FULL();
    struct Case {
        const char* name;
        std::string text;
        bool logsLibrary;
    };
    // Each text fails for one reason: numbers past the end are refused, although missing or
    // negative ones fall back to vertex 0. That fallback needs a vertex to exist, so a face in a
    // text without vertices is refused as well.
    const std::vector<Case> cases = {
        {"a library that cannot be read", "mtllib missing.mtl\nv 0 0 0\nf 1 1 1\n", true},
        {"a vertex number past the end", "v 0 0 0\nv 1 0 0\nf 1 2 3\n", false},
        {"faces without any vertex", "f 1 2 3\n", false},
        {"a texture number past the end", "v 0 0 0\nvt 0 0\nf 1/1 1/2 1/1\n", false},
    };
    for (const Case& c : cases) {
        Loaded l;
        loadCube(l);
        ASSERT_TRUE(l.ok);
        // The size is taken after the cube has loaded, so only what the refused load adds to the
        // log is searched.
        const std::size_t before = KMiscTools::getEarlyLog().size();
        // The path lies in the temporary directory, so the missing library is looked for there,
        // where only the cube's two files were written.
        EXPECT_FALSE(loadText(l.model, c.text, l.dir.file("other.obj").string().c_str())) << c.name;
        // The cube's 18 triangles and two materials are still there. A refused text does not touch
        // the loaded model, whereas a refused MilkShape file empties it.
        EXPECT_EQ(l.model.getTriangleCount(), 18) << c.name;
        EXPECT_EQ(l.model.getMaterialCount(), 2) << c.name;
        std::string log(KMiscTools::getEarlyLog().substr(before));
        EXPECT_EQ(log.find("Obj: failed to load material library '") != std::string::npos, c.logsLibrary) << c.name << log;
        if (c.logsLibrary) {
            EXPECT_NE(log.find("missing.mtl'"), std::string::npos) << log;
        }
    }
}

TEST(Model3dWavefront, ReloadReplacesTheEarlierModel) {
    Loaded l;
    loadCube(l);
    ASSERT_TRUE(l.ok);
    // The new text has no library, so the material count must drop from two to the single default
    // one. Leftovers of the cube would show in any of the four counts.
    ASSERT_TRUE(loadText(l.model, "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"));
    EXPECT_EQ(l.model.getTriangleCount(), 1);
    EXPECT_EQ(l.model.getMaterialCount(), 1);
    EXPECT_EQ(l.model.getVertexCount(), 3);
    EXPECT_EQ(l.model.getBakedVertices().size(), 12u);
}

}  // namespace
