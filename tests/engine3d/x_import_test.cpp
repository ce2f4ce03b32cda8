// The ".x" import: frames, meshes split into triangles with their normals, coordinates, colours,
// materials, sub-sets and skin, animation keys, large meshes, and files that fail.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "device_fixture.h"
#include "engine3d/core/model_files.h"
#include "engine3d/services/k3d_file.h"
#include "engine3d/services/x_import.h"
#include "framework/core/KMiscTools.h"
#include "support/x_files.h"

namespace {

using K3D::xImportModel;

// The length is passed with the bytes, so text holding zero bytes, as the binary form can, reaches
// the importer whole.
bool import(const std::string& text) { return K3D::importXMemory(text.data(), text.size()); }

// Copying the bytes avoids reading through a misaligned pointer. Nothing checks the range, so
// offset plus the size of T must stay within the vector.
template <class T>
T at(const std::vector<uint8_t>& b, size_t offset) {
    T v{};
    std::memcpy(&v, b.data() + offset, sizeof v);
    return v;
}

// The importer keeps one model that all callers see through xImportModel(). Clearing it after each
// test, even one stopped by an ASSERT, keeps a result from reaching the next.
class XImport : public ::testing::Test {
protected:
    void TearDown() override { K3D::clearXImport(); }
};

TEST_F(XImport, FramesTakeTheirMatricesMeshesAndChildrenInReverseOrder) {
    ASSERT_TRUE(import(testsupport::kTextModel));
    const K3D::xModel& m = xImportModel();
    ASSERT_EQ(m.frames.size(), 4u);   // the root, Root, Leg and the frame of the second mesh
    // Frames refer to parents, children and meshes by index into the model's lists. Entry 0 is the
    // root the importer adds, so the file's own Root is entry 1 with parent 0.
    const K3D::xFrame& root = m.frames[1];
    EXPECT_EQ(root.name, "Root");
    EXPECT_EQ(root.parent, 0);
    // The translation sits in row 3 of the matrix, x in column 0 and z in column 2.
    EXPECT_EQ(root.localMatrix.m[3][0], 5.0f);
    EXPECT_EQ(root.localMatrix.m[3][2], 7.0f);
    ASSERT_EQ(root.mesh, 0);
    const K3D::xFrame& leg = m.frames[static_cast<size_t>(root.firstChild)];
    EXPECT_EQ(leg.name, "Leg");
    // Leg's first mesh has no name and Leg keeps its own; the second goes to a frame of its name.
    EXPECT_EQ(leg.mesh, 1);
    // The index is checked before the cast, since a negative one would turn into a huge size_t.
    ASSERT_GE(leg.firstChild, 0);
    const K3D::xFrame& second = m.frames[static_cast<size_t>(leg.firstChild)];
    EXPECT_EQ(second.name, "Second");
    EXPECT_EQ(second.mesh, 2);
    EXPECT_EQ(second.parent, root.firstChild);
}

TEST_F(XImport, FacesSplitIntoFansAndTakeTheirMaterials) {
    ASSERT_TRUE(import(testsupport::kTextModel));
    // A face of n corners gives n - 2 triangles around its first corner, so faces of 4, 2 and 5
    // corners give 2, 0 and 3: five triangles and 15 indices.
    const K3D::xMesh& q = xImportModel().meshes[0];
    // (0,1,2,3) -> (0,1,2), (0,2,3); (0,4) -> none; (0,1,2,3,4) -> three.
    EXPECT_EQ(q.indices16, (std::vector<uint16_t>{0, 1, 2, 0, 2, 3, 0, 1, 2, 0, 2, 3, 0, 3, 4}));
    EXPECT_EQ(q.primitiveCount, 5);
    EXPECT_EQ(q.indexCount, 15);
    // Materials are given per face in the file but kept per triangle here. The two-corner face
    // adds no entry, so the 1s all belong to the third face.
    EXPECT_EQ(q.triangleMaterials, (std::vector<int32_t>{0, 0, 1, 1, 1}));   // the third face takes the last index
    ASSERT_EQ(q.subsets.size(), 2u);                                         // two textures: sub-sets
    EXPECT_EQ(q.subsets[0].material.texture, "grass.png");
    EXPECT_EQ(q.subsets[0].triangleCount, 2);
    // The first sub-set has 2 triangles and so 6 indices; the second begins right after them and
    // covers the remaining 9.
    EXPECT_EQ(q.subsets[1].firstIndex, 6);
    EXPECT_EQ(q.subsets[1].indexCount, 9);
    EXPECT_EQ(q.subsets[1].material.texture, "sky.png");
    EXPECT_EQ(q.subsets[1].material.specular, (Colour4{1, 1, 1, 1}));
    EXPECT_EQ(q.material.diffuse, (Colour4{1.0f, 0.5f, 0.25f, 1.0f}));   // the first material (by reference)
    EXPECT_EQ(q.material.ambient, q.material.diffuse);
    EXPECT_EQ(q.ownMaterial, 0);   // vertex colours clear it
}

TEST_F(XImport, VerticesCarryNormalsColoursAndEveryCoordinateSet) {
    ASSERT_TRUE(import(testsupport::kTextModel));
    const K3D::xMesh& q = xImportModel().meshes[0];
    // 530 is 0x212: position, normal and two coordinate sets. With the colour that makes 12 + 12 +
    // 4 + 8 + 8 = 44 bytes.
    EXPECT_EQ(q.fvf, 530u | 64u);   // one extra coordinate set and the diffuse colour
    EXPECT_EQ(q.vertexSize, 44);
    EXPECT_EQ(q.vertexCount, 5);
    // Gives the byte offset of a part of vertex i. The normal starts at 12, the colour at 24,
    // coordinate set 0 at 28 and set 1 at 36.
    const auto vertex = [&](int i, size_t offset) { return static_cast<size_t>(i) * 44 + offset; };
    EXPECT_EQ(at<float>(q.vertices, vertex(4, 0)), 2.0f);
    EXPECT_EQ(at<float>(q.vertices, vertex(3, 20)), 1.0f);                 // normal z from MeshNormals
    EXPECT_EQ(at<uint32_t>(q.vertices, vertex(0, 24)), 0xFFFFFFFFu);       // white without a colour
    // Channels are limited to the range 0 to 1 before packing as alpha, red, green, blue: 1.2
    // becomes FF, 0.5 becomes 80 and -0.3 becomes 00.
    EXPECT_EQ(at<uint32_t>(q.vertices, vertex(2, 24)), 0xFFFF8000u);       // (1.2, 0.5, -0.3, 1)
    EXPECT_EQ(at<float>(q.vertices, vertex(0, 28)), 0.5f);                 // coordinates 0
    EXPECT_EQ(at<float>(q.vertices, vertex(0, 32)), 0.25f);
    EXPECT_EQ(at<float>(q.vertices, vertex(1, 36)), 3.0f);                 // coordinates 1 from FVFData
    EXPECT_EQ(at<float>(q.vertices, vertex(1, 40)), 4.0f);
    ASSERT_EQ(q.bones.size(), 1u);
    EXPECT_EQ(q.boneCount, 1);
    EXPECT_EQ(q.maxWeightsPerFace, 3);
    EXPECT_EQ(q.bones[0].name, "Root");
    // The two lists run side by side: vertex 0 has weight 0.25 and vertex 3 has 0.75.
    EXPECT_EQ(q.bones[0].vertexIndices, (std::vector<int32_t>{0, 3}));
    EXPECT_EQ(q.bones[0].weights, (std::vector<float>{0.25f, 0.75f}));

    const K3D::xMesh& plain = xImportModel().meshes[1];
    // 274 is 0x112, position, normal and one coordinate set, hence 12 + 12 + 8 = 32 bytes.
    EXPECT_EQ(plain.fvf, 274u);
    EXPECT_EQ(plain.vertexSize, 32);
    EXPECT_EQ(plain.textureNames, (std::vector<std::string>{""}));   // no materials: one empty name
    EXPECT_TRUE(plain.subsets.empty());
}

TEST_F(XImport, AnimationKeysAreStoredByType) {
    ASSERT_TRUE(import(testsupport::kTextModel));
    ASSERT_EQ(xImportModel().sets.size(), 1u);
    const K3D::xAnimationSet& walk = xImportModel().sets[0];
    EXPECT_EQ(walk.name, "Walk");
    // The length agrees with the time of the position key below, 30, which is later than the last
    // rotation key at 10.
    EXPECT_EQ(walk.length, 30u);
    ASSERT_EQ(walk.animations.size(), 1u);
    const K3D::xAnimation& a = walk.animations[0];
    EXPECT_EQ(a.frame, "Leg");   // from the frame reference
    EXPECT_EQ(a.linearPosition, 1);
    ASSERT_EQ(a.rotationKeys.size(), 2u);
    // Time comes first, then the four rotation values. Float comparison treats -0.0 and 0.0 as
    // equal, so the signs of the zeros are not tested.
    EXPECT_EQ(a.rotationKeys[0], (std::array<float, 5>{0, -0.7071f, -0.0f, -0.0f, 0.7071f}));
    EXPECT_EQ(a.rotationKeys[1][0], 10.0f);
    ASSERT_EQ(a.positionKeys.size(), 1u);
    EXPECT_EQ(a.positionKeys[0], (std::array<float, 4>{30, 1, 2, 3}));
    ASSERT_EQ(a.matrixKeys.size(), 2u);
    // From index 17 on a matrix key holds how fast its values change towards the next key, so
    // playback needs no look at the neighbour. Taking a step of 0 as 1 avoids a division by zero.
    EXPECT_EQ(a.matrixKeys[0][17], 2.0f);   // (3 - 1) over a time step of 0 taken as 1
    EXPECT_EQ(a.matrixKeys[0][18], 0.0f);
    EXPECT_EQ(a.matrixKeys[1][17], 0.0f);   // the last key changes no further
}

// A strip of n vertices along x with triangles (i, i+1, i+2) for every third vertex.
std::string stripMesh(int n) {
    // The format wants a comma between array items and a semicolon after the last one, which is
    // why the loops treat the final vertex and face differently.
    std::string s = "xof 0302txt 0032\nFrame F { Mesh M {\n" + std::to_string(n) + ";\n";
    for (int i = 0; i < n; ++i) s += std::to_string(i) + ";0;0;" + (i + 1 < n ? "," : ";") + "\n";
    // Whole division leaves up to two vertices at the end without a face.
    const int faces = n / 3;
    s += std::to_string(faces) + ";\n";
    for (int f = 0; f < faces; ++f)
        s += "3;" + std::to_string(3 * f) + "," + std::to_string(3 * f + 1) + "," + std::to_string(3 * f + 2) +
             (f + 1 < faces ? ";," : ";;") + "\n";
    // The single bone weight goes to the last vertex, n - 1, so whether that vertex is used by a
    // face depends on n.
    s += "SkinWeights { \"F\"; 1; " + std::to_string(n - 1) + "; 1.0; 1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1;; }\n";
    s += "XSkinMeshHeader { 1; 1; 1; }\n} }\n";
    return s;
}

TEST_F(XImport, TheBinaryFormOfEveryTemplateGivesTheSameModel) {
    ASSERT_TRUE(import(testsupport::kTextModel));
    // This has to be a copy. The second import replaces the shared model, and a reference would
    // end up comparing the binary result with itself.
    const K3D::xModel text = xImportModel();
    const std::string binary = testsupport::binaryFromText(testsupport::kTextModel);
    ASSERT_EQ(binary.compare(0, 16, "xof 0302bin 0032"), 0);
    ASSERT_TRUE(import(binary));
    const K3D::xModel& b = xImportModel();
    // The sizes are asserted before the loops, so that a mismatch stops the test instead of
    // indexing past the end of the shorter list.
    ASSERT_EQ(b.frames.size(), text.frames.size());
    for (size_t i = 0; i < b.frames.size(); ++i) {
        EXPECT_EQ(b.frames[i].name, text.frames[i].name);
        EXPECT_EQ(b.frames[i].firstChild, text.frames[i].firstChild);
        EXPECT_EQ(b.frames[i].localMatrix, text.frames[i].localMatrix);
    }
    ASSERT_EQ(b.meshes.size(), text.meshes.size());
    for (size_t i = 0; i < b.meshes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(b.meshes[i].vertices, text.meshes[i].vertices);
        EXPECT_EQ(b.meshes[i].indices16, text.meshes[i].indices16);
        EXPECT_EQ(b.meshes[i].textureNames, text.meshes[i].textureNames);
        EXPECT_EQ(b.meshes[i].subsets.size(), text.meshes[i].subsets.size());
        EXPECT_EQ(b.meshes[i].bones.size(), text.meshes[i].bones.size());
    }
    ASSERT_EQ(b.sets.size(), 1u);
    ASSERT_EQ(b.sets[0].animations.size(), 1u);
    EXPECT_EQ(b.sets[0].animations[0].frame, "Leg");
    EXPECT_EQ(b.sets[0].animations[0].rotationKeys, text.sets[0].animations[0].rotationKeys);
    EXPECT_EQ(b.sets[0].animations[0].matrixKeys, text.sets[0].animations[0].matrixKeys);
    EXPECT_EQ(b.sets[0].length, 30u);
}

TEST_F(XImport, MeshesOverSixtyFiveThousandVerticesTakeWideIndicesAndOneVertexAnIndex) {
    // 65535 divides by 3, so every vertex has a face and the index count is 65535 too. This mesh
    // still takes 16-bit indices and keeps its vertices shared.
    ASSERT_TRUE(import(stripMesh(65535)));
    // The reference is only good until the next import, so the checks on this mesh come before it.
    const K3D::xMesh& small = xImportModel().meshes[0];
    EXPECT_TRUE(small.indices32.empty());
    EXPECT_EQ(small.indices16.size(), 65535u);
    EXPECT_EQ(small.vertexCount, 65535);

    ASSERT_TRUE(import(stripMesh(70001)));   // 70001 vertices, 23333 triangles: the last two have no face
    const K3D::xMesh& large = xImportModel().meshes[0];
    EXPECT_TRUE(large.indices16.empty());
    ASSERT_EQ(large.indices32.size(), 69999u);
    EXPECT_EQ(large.vertexCount, 69999);   // one vertex an index
    EXPECT_EQ(large.indices32[69998], 69998u);
    // Vertices are 32 bytes with x first, and stripMesh sets x to the vertex number, so the last
    // copy must read 69998.
    EXPECT_EQ(at<float>(large.vertices, 69998u * 32), 69998.0f);
    // The bone's vertex 70000 was never used by an index: it maps to no copy.
    ASSERT_EQ(large.bones.size(), 1u);
    EXPECT_EQ(large.bones[0].vertexIndices[0], -1);
}

TEST_F(XImport, TruncatedRandomAndEmptyFilesFailAndLeaveNothing) {
    const std::string text = testsupport::kTextModel;
    EXPECT_FALSE(import("xof 0302txt 0032\nFrame Empty { }\n"));   // frames without a mesh
    EXPECT_TRUE(xImportModel().frames.empty());
    // The face names vertex 7 of a mesh with three, which must fail the import rather than give an
    // index out of range.
    EXPECT_FALSE(import("xof 0302txt 0032\nMesh M { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,7;; }\n"));   // index 7
    // Cuts start after the 16-byte header, so the parser itself is reached each time. A cut file
    // may load or fail, but the model must agree: meshes after success, none after failure.
    for (size_t n = 16; n < text.size(); n += 37) {
        if (import(text.substr(0, n))) EXPECT_FALSE(xImportModel().meshes.empty());
        else EXPECT_TRUE(xImportModel().meshes.empty());
    }
    // A fixed seed gives the same 300 damaged texts on every run, so a crash can be repeated. The
    // header is spared, and the result is ignored because a changed byte may still leave a valid
    // file.
    std::mt19937 random(11);
    for (int round = 0; round < 300; ++round) {
        std::string bytes = text;
        for (int k = 0; k < 6; ++k) bytes[16 + random() % (bytes.size() - 16)] = static_cast<char>(random() % 128);
        import(bytes);
    }
}

TEST_F(XImport, FilesLoadOnlyWhileTheDirect3D9DeviceExists) {
    // The render mode is a global. EXPECT, unlike ASSERT, carries on after a failure, so the old
    // mode is put back in any case.
    const int mode = renderMode;
    renderMode = kRendererDirect3D11;
    EXPECT_FALSE(K3D::importXFile(CORVANEL_SOURCE_DIR "/README.md"));
    renderMode = mode;
    EXPECT_FALSE(K3D::importXFile(nullptr));
}

// Through the object loader: the import, the .k3d image of the temporary object and its parse.
class XLoad : public enginetest::DeviceTest {};

TEST_F(XLoad, TheObjectLoaderReadsXFilesIntoEngineObjects) {
    // The object loader reaches the importer through this table of functions: reading and writing
    // the .k3d image, then loading and releasing the .x import. It has to be filled before the
    // first load.
    modelReaders = modelFileReaders{&k3dReadImage, &k3dWriteImage, &K3D::xImportLoad, &K3D::xImportRelease};
    const std::string path = dir_.prefix() + "model.x";
    testsupport::writeFile(path, testsupport::kTextModel);
    std::unique_ptr<objectRecord> o;
    ASSERT_TRUE(objectLoadModelFile(path.c_str(), o));
    ASSERT_NE(o, nullptr);
    const frameRecord* root = frameFind("Root", o->rootFrame.get());
    ASSERT_NE(root, nullptr);
    // The file's matrix must survive the trip through the .k3d image: this is the y part of the
    // translation whose x and z are 5 and 7 in the direct import.
    EXPECT_EQ(root->fileMatrix.m[3][1], 6.0f);
    ASSERT_NE(root->mesh, nullptr);
    // The counts match the direct import of the same text, 5 vertices and 15 indices, and the two
    // textures arrive as two sub-materials.
    EXPECT_EQ(root->mesh->vertexCount, 5);
    EXPECT_EQ(root->mesh->indexCount, 15);
    EXPECT_EQ(root->mesh->multiMaterial, 1);
    ASSERT_EQ(root->mesh->subMaterials.size(), 2u);
    EXPECT_STREQ(root->mesh->subMaterials[1].fileName, "sky.png");
    EXPECT_EQ(root->mesh->bones.size(), 1u);
    const frameRecord* second = frameFind("Second", o->rootFrame.get());
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->mesh, nullptr);
    ASSERT_NE(o->animation, nullptr);
    EXPECT_STREQ(o->animation->name, "Walk");
    ASSERT_NE(o->animation->tracks, nullptr);
    EXPECT_EQ(o->animation->tracks->rotationKeyCount, 2);
    EXPECT_TRUE(K3D::xImportModel().meshes.empty());   // the temporary object went with the load

    // The same path is written again with a file that has frames but no mesh, so the import's
    // failure has to come back through the loader.
    testsupport::writeFile(path, "xof 0302txt 0032\nFrame Empty { }\n");
    EXPECT_FALSE(objectLoadModelFile(path.c_str(), o));
    g_d3d9Device = nullptr;   // without the device no .x model loads
    testsupport::writeFile(path, testsupport::kTextModel);
    EXPECT_FALSE(objectLoadModelFile(path.c_str(), o));
    // The device pointer goes back before the fixture is torn down; the EXPECT above does not
    // leave the test early, so this line is reached even if it fails.
    g_d3d9Device = device_;
}

}  // namespace
