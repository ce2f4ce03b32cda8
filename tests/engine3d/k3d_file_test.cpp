// The model file against hand-made bytes: every block read into the records, the records written
// back to the same bytes, damaged files refused, and loading through the numbered commands.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine3d/core/model_files.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/services/k3d_file.h"
#include "engine_fixture.h"
#include "support/temp_dir.h"

namespace {

using enginetest::TestMesh;

// Little-endian bytes with back-patched blocks, written out record by record in the tests.
struct handBytes {
    // All the bytes written so far. Positions in it are kept as offsets, never as pointers,
    // because the vector may move its data when it grows.
    std::vector<uint8_t> v;

    void raw(const void* p, size_t n) {
        const uint8_t* b = static_cast<const uint8_t*>(p);
        v.insert(v.end(), b, b + n);
    }
    // Lowest byte first: 300 becomes 2C 01 00 00 and -1 becomes FF FF FF FF. Shifting the unsigned
    // value avoids copying the sign bit into the bytes.
    void i32(int32_t x) {
        for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(static_cast<uint32_t>(x) >> (8 * i)));
    }
    // Writes the bit pattern of the float, not its value converted to an integer: 1.0f is
    // 0x3F800000 and becomes 00 00 80 3F.
    void f32(float f) {
        uint32_t u;
        std::memcpy(&u, &f, 4);
        i32(static_cast<int32_t>(u));
    }
    // The length comes first and no terminating zero follows, so "leg" takes 4 + 3 = 7 bytes.
    void str(const std::string& s) {
        i32(static_cast<int32_t>(s.size()));
        raw(s.data(), s.size());
    }
    // The eight bytes in front of every record: its code, then the size of what follows, not
    // counting these eight.
    void rec(int32_t code, int32_t size) {
        i32(code);
        i32(size);
    }
    // A record of code 0 and size 0 closes a list of records. Each nested list needs its own.
    void end() { rec(0, 0); }
    void intRec(int32_t code, int32_t x) {
        rec(code, 4);
        i32(x);
    }
    void byteRec(int32_t code, uint8_t b) {
        rec(code, 1);
        v.push_back(b);
    }
    // Writes the code and a size of 0 as a placeholder, and returns the offset of that size for
    // close to fill in. Blocks may be nested as long as the inner one is closed before the outer
    // one.
    size_t open(int32_t code) {
        i32(code);
        i32(0);
        return v.size() - 4;
    }
    void close(size_t at) {
        // The size counts the bytes behind the size field. For an empty block at the start of the
        // vector, open returns 4 and the terminator brings the length to 16, so the size is 16 - 4
        // - 4 = 8.
        const int32_t n = static_cast<int32_t>(v.size() - at - 4);
        std::memcpy(&v[at], &n, 4);
    }
    // A block holding the terminator alone: a missing frame, mesh or list.
    void emptyBlock(int32_t code) {
        // Takes 16 bytes in all: the block's own header and the terminator inside it.
        size_t b = open(code);
        end();
        close(b);
    }
    void strBlock(int32_t code, const std::string& s) {
        // The block size includes the length word, so "leg" gives a block of size 7 and 15 bytes
        // in all. An empty name still has a size of 4.
        size_t b = open(code);
        str(s);
        close(b);
    }
    void floats(std::initializer_list<float> fs) {
        for (float f : fs) f32(f);
    }
    void unknown() {
        // The payload has five bytes, an odd length, so a reader that skipped it by a fixed or
        // rounded amount would lose its place in the records after it.
        rec(999, 5);
        raw("\x01\x02\x03\x04\x05", 5);
    }
    // With the six-letter identifier the header takes 4 + 6 + 3 * 4 = 22 bytes, a number the size
    // and offset checks below build on.
    void header(int32_t version = 1062, const std::string& id = "K3DZN6") {
        str(id);
        i32(version);
        i32(0);
        i32(0);
    }
    void identityBlock(int32_t code) {
        size_t b = open(code);
        // Sixteen floats row by row, 64 bytes, or 72 with the block header.
        floats({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
        close(b);
    }
    void vecBlock(int32_t code, float x, float y, float z) {
        size_t b = open(code);
        floats({x, y, z});
        close(b);
    }
};

// Where a record of unknown code goes in the full model.
enum class extra { none, frame, mesh, bone, texture, subset, track, animationList };

// A frame without a mesh, children or siblings.
void bareFrame(handBytes& h, const std::string& name, float offsetX) {
    // The records stand in the order in which the writer puts them, because the round-trip tests
    // compare the result byte for byte.
    h.strBlock(101, name);
    h.identityBlock(102);
    h.emptyBlock(103);
    h.emptyBlock(104);
    h.emptyBlock(105);
    h.vecBlock(106, offsetX, 0, 0);
    h.vecBlock(107, 0, 90, 0);
    h.vecBlock(108, 1, 1, 1);
    h.end();
}

void material(handBytes& h, int32_t code, float base) {
    // 68 bytes are seventeen floats: four colours of four components and the power. Steps of 0.01
    // make every component different, and the power is ten times the base, so 0.5 gives 5 and 0.25
    // gives 2.5.
    h.rec(code, 68);
    for (int i = 0; i < 16; ++i) h.f32(base + 0.01f * static_cast<float>(i));
    h.f32(base * 10);
}

// Root "root" with a three-vertex mesh (position and one texture set), a bone, a texture, a
// sub-set and an effect, a child "leg" whose sibling is "arm"; the animation sets "walk" (a
// track with every key kind, then an unsampled track) and "run"; the user bytes "hello".
std::vector<uint8_t> fullModel(extra at = extra::none) {
    // Record order, counts and sizes all matter here: the tests expect the writer to reproduce
    // these bytes exactly. The argument at slips one unknown record into the chosen place and
    // changes nothing else.
    handBytes h;
    h.header();
    size_t frames = h.open(1);
    h.strBlock(101, "root");
    size_t b = h.open(102);
    // The diagonal holds 2 and the last row holds the translation 5, 6, 7. Reading the matrix by
    // columns instead of rows would put the 7 in the wrong element.
    h.floats({2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 5, 6, 7, 1});
    h.close(b);
    size_t mesh = h.open(103);
    // 0x102 stands for a position and one set of texture coordinates, 12 + 8 = 20 bytes, which is
    // the vertex size in the next record.
    h.intRec(111, 0x102);
    h.intRec(112, 20);
    h.intRec(113, 3);
    h.intRec(114, 3);
    h.intRec(138, 0);
    // Three vertices of 20 bytes. The first float of each vertex is its index, so a check can tell
    // which vertex it is looking at.
    h.rec(115, 60);
    for (int i = 0; i < 3; ++i) h.floats({static_cast<float>(i), 1, 2, 0.5f, 0.25f});
    // Three 16-bit indices, 6 bytes, in the order 2, 0, 1 so that a list that was rebuilt as 0, 1,
    // 2 would be noticed.
    h.rec(116, 6);
    for (uint16_t i : {2, 0, 1}) h.raw(&i, 2);
    h.intRec(117, 4);
    h.intRec(118, 3);
    h.intRec(119, 1);
    h.intRec(121, 1);
    b = h.open(122);
    h.strBlock(301, "root");
    // The number of influences comes before the vertex indices and the weights, since the sizes of
    // both arrays follow from it: 2 * 4 = 8 bytes each.
    h.intRec(302, 2);
    h.rec(303, 8);
    h.i32(0);
    h.i32(2);
    h.rec(304, 8);
    h.floats({0.75f, 0.25f});
    if (at == extra::bone) h.unknown();
    h.identityBlock(305);
    // Two terminators follow each other: the first ends this bone, the second the list of bones.
    // The texture and sub-set lists below end the same way.
    h.end();
    h.end();
    h.close(b);
    h.byteRec(125, 1);
    material(h, 126, 0.5f);
    h.intRec(127, 1);
    b = h.open(128);
    h.strBlock(141, "skin.png");
    if (at == extra::texture) h.unknown();
    // The codes 142 to 153 carry 1000 to 1011, a different value for every field, so two fields
    // that were swapped would be found.
    for (int i = 0; i < 12; ++i) h.intRec(142 + i, 1000 + i);
    h.end();
    h.end();
    h.close(b);
    h.byteRec(123, 1);
    h.intRec(124, 1);
    b = h.open(139);
    h.strBlock(161, "part.png");
    material(h, 162, 0.25f);
    h.intRec(163, 0);
    if (at == extra::subset) h.unknown();
    h.intRec(164, 7);
    h.intRec(165, 1);
    h.end();
    h.end();
    h.close(b);
    // Odd codes get 1 and even codes 0, so neighbouring flags differ and reading one in place of
    // the next shows up.
    for (int code = 129; code <= 135; ++code) h.byteRec(code, code % 2);
    h.intRec(136, 5);
    // The codes 140 and 137 are out of numerical order. The sequence is that of the writer, not of
    // the numbers.
    h.byteRec(140, 0);
    if (at == extra::mesh) h.unknown();
    h.byteRec(137, 1);
    h.strBlock(154, "shade.fx");
    h.byteRec(156, 1);
    h.rec(157, 4);
    h.f32(0.5f);
    h.rec(158, 4);
    h.f32(-0.25f);
    h.byteRec(159, 0);
    h.byteRec(160, 1);
    h.intRec(166, 128);
    h.end();
    h.close(mesh);
    size_t child = h.open(104);
    h.strBlock(101, "leg");
    h.identityBlock(102);
    h.emptyBlock(103);
    h.emptyBlock(104);
    // A sibling is nested inside the frame before it, so "arm" lies within the block of "leg" and
    // not directly within the root's.
    size_t sibling = h.open(105);
    bareFrame(h, "arm", 3);
    h.close(sibling);
    h.vecBlock(106, 1, 2, 3);
    h.vecBlock(107, 10, 20, 30);
    h.vecBlock(108, 1, 2, 1);
    h.end();
    h.close(child);
    h.emptyBlock(105);
    if (at == extra::frame) h.unknown();
    // The root's own offset, angles and scale come after the complete child block. A reader that
    // lost its place in the nested frames would get these wrong.
    h.vecBlock(106, 0, 0, 0);
    h.vecBlock(107, 0, 0, 0);
    h.vecBlock(108, 1, 1, 1);
    h.end();
    h.close(frames);

    // The animation sets are not nested: "walk" and "run" follow each other in one block, with a
    // single terminator at its end.
    size_t animations = h.open(2);
    h.strBlock(201, "walk");
    h.intRec(202, 20);
    size_t tracks = h.open(203);
    h.strBlock(211, "leg");
    h.intRec(212, 2);
    // Two position keys of 28 bytes each: the time and six floats, the first three being the
    // position. The third component is the key's number, so key 1 at time 20 has z = 1.
    h.rec(213, 56);
    for (int k = 0; k < 2; ++k) {
        h.i32(k * 20);
        h.floats({1, 2, static_cast<float>(k), 0, 0, 0});
    }
    h.intRec(214, 1);
    // One rotation key: the time and a quaternion of four floats, 20 bytes.
    h.rec(215, 20);
    h.i32(0);
    h.floats({0, 0, 0, 1});
    if (at == extra::track) h.unknown();
    h.intRec(216, 1);
    h.rec(217, 28);
    h.i32(0);
    h.floats({1, 1, 1, 0, 0, 0});
    h.intRec(218, 1);
    // One matrix key of 4 + 2 * 64 = 132 bytes. Counting up from 0 to 31 makes the last element of
    // the second matrix 31, which proves that both were read in full.
    h.rec(219, 132);
    h.i32(5);
    for (int m = 0; m < 32; ++m) h.f32(static_cast<float>(m));
    // The next track is nested in the one before it, as siblings are among the frames.
    size_t next = h.open(220);
    h.strBlock(211, "arm");
    // A count of 0 has no key array after it, so the four counts stand directly one behind the
    // other.
    for (int code : {212, 214, 216, 218}) h.intRec(code, 0);
    b = h.open(400);
    h.i32(0);
    h.close(b);
    // The count 2 precedes its array of two integers, although the code 402 is higher than 401.
    h.intRec(402, 2);
    h.rec(401, 8);
    h.i32(11);
    h.i32(12);
    // One row of two matrices, so the data block that follows holds 1 * 2 * 64 = 128 bytes, the 32
    // floats of the loop.
    h.intRec(403, 1);
    h.intRec(404, 2);
    b = h.open(405);
    for (int m = 0; m < 32; ++m) h.f32(static_cast<float>(-m));
    h.close(b);
    h.end();
    h.close(next);
    h.end();
    h.close(tracks);
    if (at == extra::animationList) h.unknown();
    h.strBlock(201, "run");
    h.intRec(202, 0);
    h.end();
    h.close(animations);
    b = h.open(406);
    // The length word and five letters give the block a size of 9. The text has no terminating
    // zero.
    h.str("hello");
    h.close(b);
    h.end();
    return h.v;
}

// The smallest file: no frames, no animation, no user bytes.
std::vector<uint8_t> emptyModel(const std::string& id = "K3DZN6") {
    // 22 bytes of header, two empty blocks of 16, a 12-byte block of user data with length 0 and
    // the 8-byte terminator make 74.
    handBytes h;
    h.header(1062, id);
    h.emptyBlock(1);
    h.emptyBlock(2);
    size_t b = h.open(406);
    h.i32(0);
    h.close(b);
    h.end();
    return h.v;
}

std::unique_ptr<objectRecord> parse(const std::vector<uint8_t>& bytes) {
    return k3dParseImage(bytes.data(), bytes.size());
}

// Writes an object into bytes. A failed build is recorded here, and the comparison in the caller
// then reports the difference in size.
std::vector<uint8_t> image(const objectRecord* o) {
    std::vector<uint8_t> out;
    EXPECT_TRUE(k3dBuildImage(o, out));
    return out;
}

// Equal bytes; otherwise the sizes and the first offset where they part.
::testing::AssertionResult sameBytes(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    // Tells the position of the difference instead of letting the framework print two long
    // vectors. If one vector is the beginning of the other, the offset is the length of the
    // shorter one.
    if (a == b) return ::testing::AssertionSuccess();
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    return ::testing::AssertionFailure() << "sizes " << a.size() << " and " << b.size() << ", first difference at "
                                         << i;
}

class K3dFileTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        renderMode = kRendererDirect3D9;
        // The reader creates its meshes through this table. Putting TestMesh there lets the model
        // tests run without a graphics device.
        renderModeClassTable[0].mesh = [] { return std::unique_ptr<K3D::cMesh>(std::make_unique<TestMesh>()); };
        modelReaders = k3dModelReaders();
    }
    void TearDown() override {
        modelReaders = k3dModelReaders();
        EngineTest::TearDown();
    }
};

}  // namespace

TEST_F(K3dFileTest, TheSmallestFileIs74BytesBothWays) {
    const std::vector<uint8_t> bytes = emptyModel();
    ASSERT_EQ(bytes.size(), 74u);
    objectRecord empty;
    // An object with nothing in it must write exactly these bytes, which covers the writer; the
    // parse below covers the reader.
    EXPECT_TRUE(sameBytes(image(&empty), bytes));
    auto o = parse(bytes);
    ASSERT_TRUE(o);
    EXPECT_FALSE(o->rootFrame);
    EXPECT_FALSE(o->animation);
    EXPECT_TRUE(o->userData.empty());
}

TEST_F(K3dFileTest, TheIdentifierIsComparedIgnoringCase) {
    // An identifier one letter shorter or longer is refused as well, so the whole string is
    // compared and not just a common beginning.
    struct Case {
        const char* id;
        bool parses;
    } cases[] = {{"K3DZN6", true}, {"k3dzn6", true}, {"K3dZn6", true}, {"K3DZN5", false}, {"K3DZN", false},
                 {"K3DZN66", false}, {"", false}};
    for (const Case& c : cases) EXPECT_EQ(parse(emptyModel(c.id)) != nullptr, c.parses) << c.id;
}

TEST_F(K3dFileTest, EveryBlockOfAHandMadeFileReadsIntoTheRecords) {
    auto o = parse(fullModel());
    ASSERT_TRUE(o);
    frameRecord* root = o->rootFrame.get();
    ASSERT_TRUE(root);
    EXPECT_STREQ(root->name, "root");
    EXPECT_EQ(root->fileMatrix._11, 2);
    EXPECT_EQ(root->fileMatrix._43, 7);
    ASSERT_TRUE(root->firstChild);
    frameRecord* leg = root->firstChild.get();
    EXPECT_STREQ(leg->name, "leg");
    // The file holds no parent links. The reader has to set them from the nesting.
    EXPECT_EQ(leg->parent, root);
    EXPECT_EQ(leg->limbOffset.z, 3);
    EXPECT_EQ(leg->limbAngles.y, 20);
    EXPECT_EQ(leg->limbScale.y, 2);
    ASSERT_TRUE(leg->nextSibling);
    EXPECT_STREQ(leg->nextSibling->name, "arm");
    EXPECT_EQ(leg->nextSibling->limbOffset.x, 3);
    EXPECT_FALSE(root->nextSibling);

    ASSERT_TRUE(root->mesh);
    const K3D::cMesh& m = *root->mesh;
    EXPECT_EQ(m.fvf, 0x102u);
    EXPECT_EQ(m.vertexSize, 20);
    EXPECT_EQ(m.vertexCount, 3);
    ASSERT_EQ(m.vertices.size(), 60u);
    float v[5];
    // Byte 40 is the start of the third vertex, 2 * 20. Its first float is its index, 2, and its
    // last the second texture coordinate.
    std::memcpy(v, m.vertices.data() + 40, 20);
    EXPECT_EQ(v[0], 2);
    EXPECT_EQ(v[4], 0.25f);
    EXPECT_EQ(m.indices, (std::vector<uint16_t>{2, 0, 1}));
    EXPECT_EQ(m.primitiveCount, 1);
    ASSERT_EQ(m.bones.size(), 1u);
    EXPECT_STREQ(m.bones[0].name, "root");
    EXPECT_EQ(m.bones[0].vertexIndices, (std::vector<int32_t>{0, 2}));
    EXPECT_EQ(m.bones[0].weights, (std::vector<float>{0.75f, 0.25f}));
    EXPECT_EQ(m.boneCount, 1);
    EXPECT_EQ(m.materialSet, 1);
    EXPECT_EQ(m.diffuse[0], 0.5f);
    EXPECT_EQ(m.power, 5.0f);
    ASSERT_EQ(m.stages.size(), 1u);
    EXPECT_STREQ(m.stages[0].fileName, "skin.png");
    EXPECT_EQ(m.stages[0].stageIndex, 1000);
    // The tenth of the twelve values, from code 151; reserved[1] is the last one, from code 153.
    EXPECT_EQ(m.stages[0].texCoordIndex, 1009);
    EXPECT_EQ(m.stages[0].reserved[1], 1011);
    EXPECT_EQ(m.stageCount, 1);
    ASSERT_EQ(m.subMaterials.size(), 1u);
    EXPECT_STREQ(m.subMaterials[0].fileName, "part.png");
    EXPECT_EQ(m.subMaterials[0].kept, 7);
    EXPECT_EQ(m.subMaterials[0].subsetPrimitives, 1);
    EXPECT_EQ(m.subMaterials[0].power, 2.5f);
    EXPECT_EQ(m.multiMaterial, 1);
    EXPECT_EQ(m.wireframe, 1);
    EXPECT_EQ(m.lighting, 0);
    EXPECT_EQ(m.blendSwitch, 1);
    EXPECT_EQ(m.blendMode, 5);
    EXPECT_EQ(m.keepsOwnWorld, 1);
    EXPECT_STREQ(m.effectFile, "shade.fx");
    EXPECT_EQ(m.depthBiasOn, 1);
    EXPECT_EQ(m.slopeBias, 0.5f);
    EXPECT_EQ(m.depthBias, -0.25f);
    EXPECT_EQ(m.zTest, 0);
    EXPECT_EQ(m.alphaReference, 128);

    ASSERT_TRUE(o->animation);
    animationSet* walk = o->animation.get();
    EXPECT_STREQ(walk->name, "walk");
    EXPECT_EQ(walk->frameCount, 20);
    ASSERT_TRUE(walk->tracks);
    const animationTrack& t = *walk->tracks;
    EXPECT_STREQ(t.name, "leg");
    ASSERT_EQ(t.positionKeyCount, 2);
    EXPECT_EQ(t.positionKeys[1].time, 20);
    EXPECT_EQ(t.positionKeys[1].value.z, 1);
    EXPECT_EQ(t.rotationKeys.at(0).value.w, 1);
    EXPECT_EQ(t.scaleKeys.at(0).value.x, 1);
    ASSERT_EQ(t.matrixKeyCount, 1);
    EXPECT_EQ(t.matrixKeys[0].time, 5);
    EXPECT_EQ(t.matrixKeys[0].change._44, 31);
    // The first track has no block of code 400 and reads as 1; the second has one holding 0. The
    // flag is thus 1 unless the file says otherwise.
    EXPECT_EQ(t.flagB, 1);
    ASSERT_TRUE(t.next);
    const animationTrack& arm = *t.next;
    EXPECT_STREQ(arm.name, "arm");
    EXPECT_EQ(arm.flagB, 0);
    ASSERT_EQ(arm.buffer.size(), 8u);
    int32_t values[2];
    std::memcpy(values, arm.buffer.data(), 8);
    EXPECT_EQ(values[1], 12);
    ASSERT_EQ(arm.buffers.size(), 1u);
    ASSERT_EQ(arm.buffers[0].size(), 128u);
    // The two sets form a chain through next, and the object also lists both in animationSets.
    ASSERT_TRUE(walk->next);
    EXPECT_STREQ(walk->next->name, "run");
    EXPECT_FALSE(walk->next->tracks);
    EXPECT_EQ(o->animationSets.size(), 2u);
    EXPECT_EQ(std::string(o->userData.begin(), o->userData.end()), "hello");
    EXPECT_EQ(o->userDataSize, 5);
}

TEST_F(K3dFileTest, TheRecordsOfAHandMadeFileWriteBackToTheSameBytes) {
    const std::vector<uint8_t> bytes = fullModel();
    auto o = parse(bytes);
    ASSERT_TRUE(o);
    // Equal bytes show more than equal fields: no value was lost, and order, sizes and terminators
    // are those of the file.
    EXPECT_TRUE(sameBytes(image(o.get()), bytes));
}

TEST_F(K3dFileTest, UnknownRecordsAreSkippedBySizeWherever) {
    const std::vector<uint8_t> plain = fullModel();
    for (extra at : {extra::frame, extra::mesh, extra::bone, extra::texture, extra::subset, extra::track,
                     extra::animationList}) {
        auto o = parse(fullModel(at));
        // Parsing is asserted first, as the object is written again below. The cast prints the
        // place by its number in the enumeration.
        ASSERT_TRUE(o) << static_cast<int>(at);
        // Everything else was read: the object writes the file without the unknown record.
        EXPECT_TRUE(sameBytes(image(o.get()), plain)) << static_cast<int>(at);
    }
}

TEST_F(K3dFileTest, AFormatOfZeroCarriesTheDeclarationBehindASizeOfFour) {
    auto o = std::make_unique<objectRecord>();
    o->rootFrame = std::make_unique<frameRecord>();
    auto mesh = std::make_unique<TestMesh>();
    mesh->vertexSize = 12;
    // Fills all 65 elements of 8 bytes, 520 in total, with varying values, so that a shift by even
    // one element changes the comparison at the end.
    for (int i = 0; i < static_cast<int>(MAX_FVF_DECL_SIZE); ++i)
        mesh->declaration[i] = {static_cast<WORD>(i), static_cast<WORD>(4 * i), static_cast<BYTE>(i % 17), 0,
                                static_cast<BYTE>(i % 13), static_cast<BYTE>(i % 3)};
    o->rootFrame->mesh = std::move(mesh);
    const std::vector<uint8_t> bytes = image(o.get());
    // 22 bytes of header, block 1, then 101 (8 + 4), 102 (8 + 64), 103's header and 111 to 114.
    const size_t at = 22 + 8 + 12 + 72 + 8 + 4 * 12;
    int32_t code, size;
    std::memcpy(&code, &bytes[at], 4);
    std::memcpy(&size, &bytes[at + 4], 4);
    EXPECT_EQ(code, 120);
    // The size field says 4 although 520 bytes follow. A reader that skipped this record by its
    // size would land in the middle of the declaration.
    EXPECT_EQ(size, 4);
    int32_t following;
    // The next record is found 520 bytes after the record header, which confirms the real length
    // of the data.
    std::memcpy(&following, &bytes[at + 8 + 520], 4);
    EXPECT_EQ(following, 138);
    auto back = parse(bytes);
    ASSERT_TRUE(back && back->rootFrame && back->rootFrame->mesh);
    EXPECT_EQ(std::memcmp(back->rootFrame->mesh->declaration, o->rootFrame->mesh->declaration, 520), 0);
}

TEST_F(K3dFileTest, ALongNameIsCutTo255AndTheRecordsAfterItAreRead) {
    handBytes h;
    h.header();
    size_t b = h.open(1);
    // The file stores all 300 letters. The reader keeps 255 but has to step over the remaining 45,
    // or the offset block after it could not be found.
    h.strBlock(101, std::string(300, 'n'));
    h.vecBlock(106, 4, 5, 6);
    h.end();
    h.close(b);
    h.emptyBlock(2);
    h.end();
    auto o = parse(h.v);
    ASSERT_TRUE(o && o->rootFrame);
    EXPECT_EQ(std::string(o->rootFrame->name), std::string(255, 'n'));
    EXPECT_EQ(o->rootFrame->limbOffset.y, 5);
}

TEST_F(K3dFileTest, UserBytesOfAVersionOneFileFollowTheirLength) {
    handBytes h;
    // A version of 1 selects the older layout of the user data, which has no block of code 406.
    h.header(1);
    h.emptyBlock(1);
    h.emptyBlock(2);
    h.i32(0);  // four bytes, then the length and the bytes
    h.i32(3);
    h.raw("abc", 3);
    auto o = parse(h.v);
    ASSERT_TRUE(o);
    EXPECT_EQ(std::string(o->userData.begin(), o->userData.end()), "abc");
}

TEST_F(K3dFileTest, AnimationSetsAndUserDataSurviveAWriteAndARead) {
    auto o = std::make_unique<objectRecord>();
    o->rootFrame = std::make_unique<frameRecord>();
    std::strcpy(o->rootFrame->name, "body");
    o->animation = std::make_unique<animationSet>();
    std::strcpy(o->animation->name, "first");
    o->animation->frameCount = 30;
    o->animation->tracks = std::make_unique<animationTrack>();
    animationTrack& t = *o->animation->tracks;
    std::strcpy(t.name, "body");
    // The count and the vector are separate fields and have to agree, since the file stores the
    // count in a record of its own.
    t.rotationKeyCount = 2;
    t.rotationKeys = {{0, Quat(0, 0, 0, 1)}, {30, Quat(0, 0.7071f, 0, 0.7071f)}};
    o->animation->next = std::make_unique<animationSet>();
    std::strcpy(o->animation->next->name, "second");
    // The bytes include 0 and 255: the data is not text and must not end at the first zero.
    o->userData = {1, 2, 3, 0, 255};
    o->userDataSize = 5;
    const std::vector<uint8_t> bytes = image(o.get());
    auto back = parse(bytes);
    ASSERT_TRUE(back && back->animation && back->animation->next);
    EXPECT_STREQ(back->animation->name, "first");
    EXPECT_EQ(back->animation->frameCount, 30);
    ASSERT_TRUE(back->animation->tracks);
    ASSERT_EQ(back->animation->tracks->rotationKeys.size(), 2u);
    EXPECT_EQ(back->animation->tracks->rotationKeys[1].value.y, 0.7071f);
    // The second set has no tracks, so an empty set in the middle of the chain's data also has to
    // survive.
    EXPECT_STREQ(back->animation->next->name, "second");
    EXPECT_EQ(back->userData, o->userData);
    EXPECT_TRUE(sameBytes(image(back.get()), bytes));
}

// Siblings and children are held to different limits: 3000 frames side by side are accepted, and
// so is a chain about 1000 levels deep, but 100 levels more are refused.
TEST_F(K3dFileTest, LongSiblingChainsAndDeepTreesWithinTheLimitRoundTrip) {
    auto o = std::make_unique<objectRecord>();
    o->rootFrame = std::make_unique<frameRecord>();
    for (int i = 0; i < 3000; ++i) {
        auto f = std::make_unique<frameRecord>();
        std::snprintf(f->name, sizeof f->name, "limb%d", i);
        o->rootFrame->addChild(std::move(f));
    }
    frameRecord* deepest = o->rootFrame->firstChild.get();
    // addChild returns the frame it was given, so every pass goes one level deeper.
    for (int i = 0; i < 1000; ++i) deepest = deepest->addChild(std::make_unique<frameRecord>());
    const std::vector<uint8_t> bytes = image(o.get());
    auto back = parse(bytes);
    ASSERT_TRUE(back);
    EXPECT_TRUE(sameBytes(image(back.get()), bytes));

    // A child chain deeper than any model is refused rather than torn down recursively.
    for (int i = 0; i < 100; ++i) deepest = deepest->addChild(std::make_unique<frameRecord>());
    // The writer still produces the file for the deeper tree; the refusal comes from the reader.
    EXPECT_FALSE(parse(image(o.get())));
}

TEST_F(K3dFileTest, TruncatedFilesGiveNoObject) {
    const std::vector<uint8_t> bytes = fullModel();
    // Cut after the animation list, the file simply has no user bytes.
    const size_t beforeUserData = bytes.size() - (8 + 4 + 5) - 8;
    for (size_t n = 0; n < bytes.size(); ++n) {
        auto o = k3dParseImage(bytes.data(), n);
        EXPECT_EQ(o != nullptr, n == beforeUserData) << n;
    }
}

TEST_F(K3dFileTest, CountsAndSizesBeyondTheDataGiveNoObject) {
    const std::vector<uint8_t> good = fullModel();
    // Finds the first place where the four bytes have the value of the code, at any offset and
    // without following the records. From there + 4 is the record's size and + 8 its first value.
    // Changes to the model must not make the same four bytes appear earlier by chance.
    auto find = [&](int32_t code, size_t from = 0) {
        for (size_t i = from; i + 4 <= good.size(); ++i) {
            int32_t c;
            std::memcpy(&c, &good[i], 4);
            if (c == code) return i;
        }
        ADD_FAILURE() << code;
        return size_t{0};
    };
    // Returns a changed copy of the same length, so offsets found in the good file stay valid and
    // every case has a single wrong value.
    auto poked = [&](size_t at, int32_t value) {
        std::vector<uint8_t> b = good;
        std::memcpy(&b[at], &value, 4);
        return b;
    };
    const size_t vertexCount = find(113) + 8;
    // The values aim at different checks. Four vertices would need 80 bytes where 60 are stored;
    // index 3 is the first past three vertices; 0x10000000 rows of two 64-byte matrices are 2 to
    // the power of 35 bytes, which a 32-bit product would wrap to 0.
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"identifier length", poked(0, 0x7fffffff)},
        {"negative identifier length", poked(0, -1)},
        {"vertex count", poked(vertexCount, 0x40000000)},
        {"negative vertex count", poked(vertexCount, -3)},
        {"vertex count past the vertices", poked(vertexCount, 4)},
        {"vertex size against the format", poked(find(112) + 8, 24)},
        {"index count", poked(find(114) + 8, 0x7fffffff)},
        {"index past the vertices", poked(find(116) + 8, 0x00000003)},
        {"bone influences", poked(find(302) + 8, 1000)},
        {"bone count against its list", poked(find(121) + 8, 2)},
        {"texture count against its list", poked(find(127) + 8, 3)},
        {"name length", poked(find(101) + 8, 1000000)},
        {"block size", poked(find(104) + 4, 0x7ffffff0)},
        {"negative block size", poked(find(104) + 4, -8)},
        {"position key count", poked(find(212) + 8, 5000)},
        {"matrix table rows", poked(find(403) + 8, 0x10000000)},
        {"matrix table columns", poked(find(404) + 8, 0x2d000001)},
        {"user data length", poked(good.size() - 8 - 5 - 4, 6)},
        {"mesh frame array", poked(find(138) + 8, 0x7fffffff)},
    };
    for (const Case& c : cases) EXPECT_FALSE(parse(c.bytes)) << c.what;
    // A table of no rows reads nothing, however many columns it names.
    std::vector<uint8_t> noRows = poked(find(403) + 8, 0);
    // The bytes are 0x2D000001 with the lowest first, the column count that was refused above when
    // there was a row to read.
    std::memcpy(&noRows[find(404) + 8], "\x01\x00\x00\x2d", 4);
    auto o = parse(noRows);
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->animation->tracks->next->buffers.empty());
}

TEST_F(K3dFileTest, RandomAndMutatedBytesNeverCrashTheReader) {
    // A fixed seed makes the same damage on each run, so a failure can be repeated.
    std::mt19937 random(36);
    const std::vector<uint8_t> good = fullModel();
    int parsed = 0;
    for (int run = 0; run < 3000; ++run) {
        std::vector<uint8_t> b = good;
        // One to eight bytes are overwritten. Fewer may really change, since a position can be hit
        // twice or get the value it had.
        const int flips = 1 + static_cast<int>(random() % 8);
        for (int i = 0; i < flips; ++i) b[random() % b.size()] = static_cast<uint8_t>(random());
        if (auto o = parse(b)) {
            ++parsed;
            // Whatever is accepted is a consistent record that writes and reads back the same.
            std::vector<uint8_t> again;
            if (k3dBuildImage(o.get(), again)) {
                auto back = parse(again);
                ASSERT_TRUE(back);
                // Compared with the first rewrite and not with the damaged input, because the
                // writer drops unknown records and the input may hold some.
                EXPECT_TRUE(sameBytes(image(back.get()), again));
            }
        }
    }
    // If every damaged file were refused, the checks inside the loop would never have run.
    EXPECT_GT(parsed, 0);
    for (int run = 0; run < 300; ++run) {
        std::vector<uint8_t> b(random() % 400);
        for (uint8_t& x : b) x = static_cast<uint8_t>(random());
        // Gives the random data a valid length and identifier, so the reader gets past its first
        // check and into the records. Shorter buffers are left entirely random.
        if (b.size() >= 10) std::memcpy(b.data(), "\x06\0\0\0K3DZN6", 10);
        // The result does not matter here; returning at all is what is tested.
        parse(b);
    }
}

// Goes one step beyond parsing: objectLoadFromMemory also sets the object up for the engine, which
// works on the bones, indices and counts that the reader let through.
TEST_F(K3dFileTest, WhatTheReaderAcceptsTheEngineFinishesAsAnObject) {
    K3D::Setup(0);
    std::mt19937 random(12);
    const std::vector<uint8_t> good = fullModel();
    int loaded = 0;
    for (int run = 0; run < 2000; ++run) {
        std::vector<uint8_t> b = good;
        for (int i = 0, flips = 1 + static_cast<int>(random() % 4); i < flips; ++i)
            b[random() % b.size()] = static_cast<uint8_t>(random());
        // The data is passed as a start and an end pointer. A refused file is a valid outcome and
        // is skipped.
        if (!objectLoadFromMemory(b.data(), b.data() + b.size(), 3)) continue;
        ++loaded;
        objectRecord* o = objectGet(3);
        ASSERT_TRUE(o);
        EXPECT_FALSE(o->meshes.empty());
    }
    EXPECT_GT(loaded, 0);
}

TEST_F(K3dFileTest, BuildingFailsForArraysShorterThanTheirCounts) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, since the lambdas capture nothing.
        void (*damage)(K3D::cMesh&);
    } cases[] = {
        {"vertices", [](K3D::cMesh& m) { m.vertexCount = 4; }},
        {"indices", [](K3D::cMesh& m) { m.indexCount = 4; }},
        {"wide index", [](K3D::cMesh& m) {
             // 70000 does not fit into the 16-bit indices of the file, whose highest value is
             // 65535. The 16-bit list is emptied so that the wide one is what gets written.
             m.indices.clear();
             m.indices32 = {0, 1, 70000};
         }},
        {"bone influences", [](K3D::cMesh& m) { m.bones[0].vertexCount = 3; }},
    };
    for (const Case& c : cases) {
        // Each case starts from a newly parsed object, so the damage does not add up.
        auto o = parse(fullModel());
        ASSERT_TRUE(o);
        c.damage(*o->rootFrame->mesh);
        std::vector<uint8_t> out;
        EXPECT_FALSE(k3dBuildImage(o.get(), out)) << c.what;
        // A failed build hands back no bytes, so a caller cannot write half a file by mistake.
        EXPECT_TRUE(out.empty());
    }
    // 32-bit indices that fit are written as 16-bit ones.
    auto o = parse(fullModel());
    K3D::cMesh& m = *o->rootFrame->mesh;
    // The same three indices in wide form must give the original file again.
    m.indices32 = {2, 0, 1};
    m.indices.clear();
    EXPECT_TRUE(sameBytes(image(o.get()), fullModel()));
}

TEST_F(K3dFileTest, NumberedCommandsLoadSaveAndCopyThroughTheFile) {
    K3D::Setup(0);
    testsupport::TempDir dir;
    const std::string path = dir.file("model.k3d").string();
    const std::vector<uint8_t> model = fullModel();
    testsupport::writeFile(path, std::string(model.begin(), model.end()));
    // Textures are looked for beside the model; none are there, which a load allows.
    ASSERT_TRUE(objectLoadFlagged(path.c_str(), 5, true));
    objectRecord* o = objectGet(5);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->meshes.size(), 1u);
    // The frames root, leg and arm are listed with the parent first, so leg has index 1. The
    // single mesh is the root's.
    EXPECT_EQ(o->frames.size(), 3u);
    EXPECT_STREQ(o->frames[1]->name, "leg");

    const std::string upper = dir.file("UPPER.K3D").string();
    std::filesystem::copy_file(path, upper);
    // The extension is recognised in capitals too.
    EXPECT_TRUE(objectLoadFlagged(upper.c_str(), 6, true));
    EXPECT_FALSE(objectLoad(dir.file("missing.k3d").c_str(), 7));
    // A failed load must not leave an empty object under the number.
    EXPECT_FALSE(objectGet(7));
    // The text lacks the length in front of the identifier, so the letters K3DZ are read as one:
    // 0x5A44334B, far more than the file holds.
    testsupport::writeFile(dir.file("bad.k3d"), "K3DZN6 but not really");
    EXPECT_FALSE(objectLoad(dir.file("bad.k3d").c_str(), 7));
    EXPECT_FALSE(objectGet(7));

    // Saving refuses an existing file and leaves it as it was.
    const std::string before = testsupport::readFile(path);
    EXPECT_FALSE(objectSave(path.c_str(), 5, false));
    EXPECT_EQ(testsupport::readFile(path), before);
    const std::string saved = dir.file("saved.k3d").string();
    // The skin has moved the vertices since loading: the save writes them as loaded.
    ASSERT_TRUE(objectSave(saved.c_str(), 5, true));
    ASSERT_TRUE(objectLoadFlagged(saved.c_str(), 8, true));
    // baseVertices are the vertices as loaded, before the bones move them, so the two objects can
    // be compared whatever pose they are in.
    EXPECT_EQ(objectGet(8)->meshes[0]->baseVertices, o->meshes[0]->baseVertices);
    EXPECT_EQ(objectGet(8)->meshes[0]->indices, o->meshes[0]->indices);

    // The copy must come out with the same frames and the same unmoved vertices as its source.
    ASSERT_TRUE(objectCopy(9, 5));
    EXPECT_EQ(objectGet(9)->frames.size(), 3u);
    EXPECT_EQ(objectGet(9)->meshes[0]->baseVertices, o->meshes[0]->baseVertices);
}
