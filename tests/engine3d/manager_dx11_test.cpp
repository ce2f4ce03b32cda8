// The Direct3D 11 object manager on a real device (skipped without a display): its shader set and
// constant buffers, the fatal path of a missing shader file, the mesh pools, the shader each object
// is given, and the constants the drawing writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "dx11_fixture.h"
#include "engine3d/core/camera.h"
#include "engine3d/core/camera_table.h"
#include "engine3d/core/image_table.h"
#include "engine3d/core/instancing.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/mesh_dx11.h"
#include "engine3d/core/object_record.h"
#include "engine3d/manager/bone_matrix_file.h"
#include "engine3d/manager/object_manager_dx11.h"
#include "engine3d/manager/render_state.h"

namespace {

namespace fs = std::filesystem;
using K3D::cObjectManagerDX11;
using K3D::cShaderDX11;

using enginetest::FatalError;

// Holds one manager, which each test builds itself with make(). That leaves a test room to change
// the animated-crowd setting or the working folder first, since construction reads both: the
// setting picks the crowd shader file, and the shader paths are relative.
class ManagerDX11Test : public enginetest::Dx11DeviceTest {
protected:
    void SetUp() override {
        Dx11DeviceTest::SetUp();
        // A skip or a fatal failure in the base SetUp() returns only from that function, so it has
        // to be looked for here before anything that needs the device goes on.
        if (IsSkipped() || HasFatalFailure()) return;
        // Turns a fatal shader error into a thrown FatalError. It has to be in force before
        // make(), so that a failed load can be caught by ASSERT_NO_THROW or by a catch block.
        throwShaderFatalErrors();
        enterSourceDataFolder();
        // The crowd setting is global and outlives a test, so it is put to the same values before
        // and after each one.
        k3dSetAnimatedCrowd(false, 500.0f);
    }

    void TearDown() override {
        // The manager goes first, before the base's own teardown runs, because its buffers, states
        // and shaders were made on the fixture's device.
        manager_.reset();
        k3dSetAnimatedCrowd(false, 500.0f);
        Dx11DeviceTest::TearDown();
    }

    // The base reads the bone-matrix files from beside the program only under render mode 4; the
    // tests build the manager past that read and give it empty sets.
    std::unique_ptr<cObjectManagerDX11> make() {
        // The constructor looks at the global render mode, so the mode is changed only for the
        // time of this call. The struct below puts it back on every way out, including a
        // constructor that throws, as it does in the missing-shader test.
        renderMode = kRendererDirect3D9;
        struct Restore {
            ~Restore() { renderMode = kRendererDirect3D11; }
        } restore;
        auto m = std::make_unique<cObjectManagerDX11>();
        // Empty sets instead of null pointers: the horse test dereferences horseMatrices and fills
        // set 0 itself.
        m->horseMatrices = std::make_unique<K3D::boneMatrixSet>();
        m->jockeyMatrices = std::make_unique<K3D::boneMatrixSet>();
        return m;
    }

    // A null buffer gives 0, because the description starts zeroed. A missing buffer therefore
    // shows up as a wrong size in the comparison and not as a crash.
    static UINT byteWidth(ID3D11Buffer* b) {
        D3D11_BUFFER_DESC desc{};
        if (b) b->GetDesc(&desc);
        return desc.ByteWidth;
    }

    // Null until a test or the scene fixture assigns it. An assignment from make() builds the new
    // manager before the old one is destroyed, so tests that swap managers call reset() first and
    // never have two alive.
    std::unique_ptr<cObjectManagerDX11> manager_;
};

TEST_F(ManagerDX11Test, ConstructionCompilesEveryShaderWithItsEntryPointsAndBuffers) {
    // A shader that fails to load or compile throws here and ends the test, before the table below
    // dereferences the manager.
    ASSERT_NO_THROW(manager_ = make());
    cObjectManagerDX11& m = *manager_;
    // One row per shader: how many vertex and pixel entries it compiles, and which constant
    // buffers follow the first two in its lists.
    struct Case {
        const char* name;
        cShaderDX11* shader;
        size_t vertex, pixel;
        std::vector<ID3D11Buffer*> extra;
    } cases[] = {
        {"scene quad", m.sceneQuadShader.get(), 1, 1, {}},
        {"generic", m.genericShader.get(), 4, 10, {m.sharedViewConstants, m.colourAConstants, m.colourBConstants}},
        {"crowd", m.crowdShader.get(), 3, 3, {}},
        {"crowd instance", m.crowdInstanceShader.get(), 3, 3, {}},
        {"crowd shadows", m.crowdShadowsShader.get(), 1, 1, {}},
        {"stall shadows", m.stallShadowsShader.get(), 1, 1, {}},
        {"shadow meshes", m.shadowMeshesShader.get(), 1, 1, {}},
        {"water", m.waterShader.get(), 2, 2, {m.waterConstants}},
        {"photos", m.photosShader.get(), 2, 2, {m.sharedViewConstants, m.colourBConstants}},
        {"tv", m.tvShader.get(), 2, 2, {}},
        {"horse", m.horseShader.get(), 5, 8,
         {m.horseFrameConstants, m.horseSpareConstants, m.boneConstants, m.horseNumberConstants}},
        {"billboards instance", m.billboardsInstanceShader.get(), 2, 2, {m.sharedViewConstants}},
        {"billboards", m.billboardsShader.get(), 2, 2, {m.sharedViewConstants}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.shader, nullptr);
        EXPECT_EQ(c.shader->vertexShaders.size(), c.vertex);
        EXPECT_EQ(c.shader->pixelShaders.size(), c.pixel);
        for (const auto* list : {&c.shader->vertexConstantBuffers, &c.shader->pixelConstantBuffers}) {
            // The vertex and the pixel list must hold the same buffers at the same places: two at
            // the front, then the extras in order. The generic shader has 2 + 3 = 5, with
            // colourBConstants at index 4; the horse shader has 2 + 4 = 6, with
            // horseNumberConstants at index 5.
            ASSERT_EQ(list->size(), 2 + c.extra.size());
            for (size_t i = 0; i < c.extra.size(); ++i) EXPECT_EQ((*list)[2 + i], c.extra[i]) << i;
        }
    }
    // Without the animated crowd the animation file is never read and has no buffer.
    EXPECT_STREQ(m.crowdInstanceShader->filePath, "3D/shaders/dx11/crowd_instance.fx");
    EXPECT_EQ(m.crowdAnimationConstants, nullptr);
    EXPECT_STREQ(m.crowdInstanceShader->vertexShaders[0].name, "VS_Basic");
    // Direct3D 11 takes constant buffer sizes only in multiples of 16 bytes, and each size here is
    // one. The bone buffer's 3840 bytes are room for 60 matrices of 64 bytes.
    struct Size {
        ID3D11Buffer* buffer;
        UINT bytes;
    } sizes[] = {{m.waterConstants, 80},       {m.horseFrameConstants, 160}, {m.horseSpareConstants, 64},
                 {m.boneConstants, 3840},      {m.horseNumberConstants, 16}, {m.sharedViewConstants, 64},
                 {m.colourAConstants, 32},     {m.colourBConstants, 32},     {m.genericShader->extraBuffer, 32}};
    for (const Size& s : sizes) EXPECT_EQ(byteWidth(s.buffer), s.bytes);
    // The state objects have different interface types, so they are cast to plain pointers to fit
    // into one list; the loop only asks whether each was made.
    for (const void* state : {static_cast<const void*>(m.alphaBlend), static_cast<const void*>(m.opaqueBlend),
                              static_cast<const void*>(m.depthReadOnly), static_cast<const void*>(m.depthOff),
                              static_cast<const void*>(m.depthDefault), static_cast<const void*>(m.cullBack),
                              static_cast<const void*>(m.cullNone), static_cast<const void*>(m.linearWrap),
                              static_cast<const void*>(m.pointClamp)})
        EXPECT_NE(state, nullptr);
    EXPECT_EQ(m.railsShader, nullptr) << "made by createFlushBuffers";
}

// The entries that sample the cascades come again at the end of their lists, compiled without
// them, and a scene draw takes those only while the shadow option is off.
TEST_F(ManagerDX11Test, CascadeSamplingEntriesHaveUnshadowedTwinsForScenesWithoutShadows) {
    ASSERT_NO_THROW(manager_ = make());
    cObjectManagerDX11& m = *manager_;
    // The list maps by position: element i is the index of the twin of entry i. For the horse {5,
    // 6, 7} means that entries 0, 1 and 2 have their twins at 5, 6 and 7 of its 8 pixel entries;
    // for the generic shader entry 0 has its twin at 9, the last of 10.
    struct Twins {
        cShaderDX11* shader;
        const std::vector<int>* to;
        std::vector<int> expected;
    } twins[] = {{m.genericShader.get(), &m.genericUnshadowed, {9}},
                 {m.horseShader.get(), &m.horseUnshadowed, {5, 6, 7}}};
    for (const Twins& t : twins) {
        SCOPED_TRACE(t.shader->filePath);
        ASSERT_EQ(*t.to, t.expected);
        for (size_t i = 0; i < t.to->size(); ++i) {
            // A twin keeps the entry point's name but is a separately compiled shader object. The
            // name alone can't tell the two apart, so code that picks an entry has to go by index.
            EXPECT_STREQ(t.shader->pixelShaders[static_cast<size_t>((*t.to)[i])].name, t.shader->pixelShaders[i].name);
            EXPECT_NE(t.shader->pixelShaders[static_cast<size_t>((*t.to)[i])].shader, t.shader->pixelShaders[i].shader);
        }
    }
    // An entry is replaced only when three things hold: shadows are off, the pass is the scene
    // pass, and the entry has a twin. Horse entry 2 becomes 7 in a scene without shadows, yet
    // stays 2 with them. Entry 4 has no twin and stays 4, and so does every entry drawn in another
    // pass.
    struct Case {
        cShaderDX11* shader;
        bool shadows;
        int pass, pixel, drawn;
    } cases[] = {
        {m.genericShader.get(), false, K3D::kPassScene, 0, 9},  {m.genericShader.get(), true, K3D::kPassScene, 0, 0},
        {m.genericShader.get(), false, K3D::kPassScene, 5, 5},  {m.genericShader.get(), false, K3D::kPassShadow, 6, 6},
        {m.horseShader.get(), false, K3D::kPassScene, 2, 7},    {m.horseShader.get(), true, K3D::kPassScene, 2, 2},
        {m.horseShader.get(), false, K3D::kPassScene, 4, 4},    {m.horseShader.get(), false, K3D::kPassShadow, 1, 1},
        {m.horseShader.get(), false, K3D::kPassDepthOfField, 0, 0}, {m.crowdShader.get(), false, K3D::kPassScene, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shader->filePath << " shadows " << c.shadows << " pass " << c.pass
                                        << " entry " << c.pixel);
        // Set by hand because begin3D() is not called in this test; in a frame, begin3D() decides
        // this flag.
        m.cascadesOn = c.shadows;
        renderPass = c.pass;
        EXPECT_EQ(m.scenePixel(c.shader, c.pixel), c.drawn);
    }
    // The pass is a global and not part of the manager, so it would carry over into later tests.
    renderPass = K3D::kPassScene;
}

TEST_F(ManagerDX11Test, AnimatedCrowdLoadsTheAnimationShaderWithItsBuffer) {
    // Has to come before make(): the constructor chooses between the plain and the animated shader
    // file by this setting, and makes the extra buffer only for the animated one.
    k3dSetAnimatedCrowd(true, 500.0f);
    ASSERT_NO_THROW(manager_ = make());
    cShaderDX11* s = manager_->crowdInstanceShader.get();
    EXPECT_STREQ(s->filePath, "3D/shaders/dx11/crowd_instance_animation.fx");
    EXPECT_STREQ(s->vertexShaders[0].name, "VS_Animating");
    // The two usual buffers and then the animation buffer at index 2. Its 16 bytes are four
    // floats, the first of which is the side of the animation texture once a file is loaded.
    ASSERT_EQ(s->vertexConstantBuffers.size(), 3u);
    EXPECT_EQ(s->vertexConstantBuffers[2], manager_->crowdAnimationConstants);
    EXPECT_EQ(byteWidth(manager_->crowdAnimationConstants), 16u);
}

TEST_F(ManagerDX11Test, MissingShaderFileEndsWithItsFailureText) {
    // A copy of the shader folder with one file left out, so that the source tree itself is not
    // touched.
    const fs::path copy = dir_.path() / "data";
    fs::create_directories(copy / "3D/shaders/dx11");
    for (const auto& e : fs::directory_iterator(fs::path(CORVANEL_SOURCE_DIR) / "data/3D/shaders/dx11"))
        if (e.path().filename() != "horse.fx") fs::copy_file(e.path(), copy / "3D/shaders/dx11" / e.path().filename());
    // The manager opens its shaders by paths relative to the working folder, so from here on it
    // reads the incomplete copy.
    fs::current_path(copy);
    try {
        manager_ = make();
        // Reached only if the constructor returns. Without this line a construction that ignored
        // the missing file would pass unnoticed.
        ADD_FAILURE() << "construction went on without the horse shader";
    } catch (const FatalError& e) {
        EXPECT_STREQ(e.what(), "Failed to load horse shader");
    }
    // The engine's fatal error shows the render mode after the text.
    EXPECT_EQ(k3dFatalErrorText("Failed to load horse shader"), "Failed to load horse shader - DirectX 11");
}

// A request with neither indices nor the dedicated flag gets no block. With indices it gets a
// shared block of 65535 vertices, larger than the 30000 asked for; a dedicated block holds exactly
// the number asked for.
TEST_F(ManagerDX11Test, VertexPoolBlocksFollowIndicesAndTheDedicatedFlag) {
    manager_ = make();
    struct Case {
        const char* name;
        int indices;
        bool dedicated;
        int capacity;  // 0: refused
    } cases[] = {{"no indices", 0, false, 0}, {"indices", 3, false, 65535}, {"dedicated", 0, true, 30000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        K3D::vertexPoolBlock* b = manager_->allocVertexSpace(0x112, nullptr, 32, 30000, c.indices, c.dedicated, 4, false);
        if (c.capacity == 0) {
            EXPECT_EQ(b, nullptr);
            continue;
        }
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->capacity, c.capacity);
        // The buffer is sized by the block's capacity and not by the request: 65535 x 32 = 2097120
        // bytes for the shared block, 30000 x 32 = 960000 for the dedicated one.
        EXPECT_EQ(byteWidth(b->buffer11), static_cast<UINT>(c.capacity) * 32);
    }
    // Index blocks: 65535 narrow or 393210 wide indices.
    EXPECT_EQ(manager_->allocIndexSpace(100, false, false)->capacity, 65535);
    EXPECT_EQ(manager_->allocIndexSpace(100, false, true)->capacity, 393210);
    // A request larger than a whole block is refused with null: 400000 indices do not fit into
    // 393210, which is 6 x 65535.
    EXPECT_EQ(manager_->allocIndexSpace(400000, false, true), nullptr);
}

TEST_F(ManagerDX11Test, ObjectsTakeTheShaderOfTheirRenderClass) {
    manager_ = make();
    // Tag 99 makes the rails shader. This must come before the table below, which reads
    // railsShader while it is being built.
    manager_->createFlushBuffers(99, 0, 0);
    cObjectManagerDX11& m = *manager_;
    K3D::cMeshDX11 photo, crowd, plain, textured;
    // With class 0 the vertex format alone decides: 338 goes to the photo shader, 258 to the
    // instanced crowd and anything else to the generic shader.
    photo.fvf = 338;
    crowd.fvf = 258;
    plain.fvf = 0x112;
    plain.subMaterials.resize(1);
    plain.subMaterials[0].subsetPrimitives = 2;
    textured.subMaterials.resize(1);
    textured.subMaterials[0].subsetPrimitives = 2;
    textured.subMaterials[0].texture = reinterpret_cast<cImageData*>(&textured);  // only tested for null
    // shaderFor() may rewrite the record's class as well as choose a shader, hence the column for
    // the class afterwards. A photo mesh turns class 0 into 14, and class 11 becomes 13 when no
    // material has a texture or there is no mesh at all. A tag other than 0 overrides the class:
    // 99 gives the rails shader and 5 gives none.
    struct Case {
        const char* name;
        int32_t tag, kind;
        K3D::cMesh* mesh;
        cShaderDX11* shader;
        int32_t kindAfter;
    } cases[] = {
        {"photo format", 0, 0, &photo, m.photosShader.get(), 14},
        {"crowd format", 0, 0, &crowd, m.crowdInstanceShader.get(), 0},
        {"other format", 0, 0, &plain, m.genericShader.get(), 0},
        {"horse", 0, 2, &plain, m.horseShader.get(), 2},
        {"water", 0, 9, &plain, m.waterShader.get(), 9},
        {"material colours", 0, 11, &plain, m.genericShader.get(), 13},
        {"textured materials", 0, 11, &textured, m.genericShader.get(), 11},
        {"no mesh", 0, 11, nullptr, m.genericShader.get(), 13},
        {"crowd 30", 0, 30, &plain, m.crowdShader.get(), 30},
        {"scene quad", 0, 40, &plain, m.sceneQuadShader.get(), 40},
        {"unknown class", 0, 77, &plain, m.genericShader.get(), 77},
        {"rails tag", 99, 3, &plain, m.railsShader.get(), 3},
        {"other tag", 5, 0, &plain, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new record for each case, because shaderFor() changes the class in place and a reused
        // one would carry the last case's result.
        objectRecord o;
        o.tag = c.tag;
        o.shaderKind = c.kind;
        // The "no mesh" case leaves the mesh list empty; it does not put a null pointer into it.
        if (c.mesh) o.meshes.push_back(c.mesh);
        EXPECT_EQ(m.shaderFor(&o), c.shader);
        EXPECT_EQ(o.shaderKind, c.kindAfter);
        o.meshes.clear();  // the meshes belong to the test
    }
}

// Objects drawn straight in clip space: camera 0 overrides view and projection with identities and
// stands 930 below the origin, so that the sky lands there too.
class ManagerDX11Scene : public ManagerDX11Test {
protected:
    void SetUp() override {
        ManagerDX11Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        manager_ = make();
        auto* camera = dynamic_cast<cCameraDX11*>(cameraGet(0));
        ASSERT_NE(camera, nullptr);
        // With identity matrices a vertex position is already a clip-space position, so the tests
        // can tell which pixels a triangle covers without any camera arithmetic.
        camera->matrixOverride = 1;
        camera->overrideView = mat4Identity();
        camera->overrideProjection = mat4Identity();
        camera->position = Vec3(0, -930, 0);
        camera->view = mat4Identity();
        int n = 1;
        // Images 1, 2 and 3 are plain red, green and blue, and the tests name their textures by
        // these numbers. Number 0 is never loaded here; a mesh given it has a null picture.
        for (uint32_t c : {0xFF0000u, 0x00FF00u, 0x0000FFu}) {
            const fs::path path = dir_.path() / ("colour" + std::to_string(n) + ".bmp");
            enginetest::writeBmp(path, 4, 4, [c](int, int) { return c; });
            ASSERT_TRUE(imageLoad(path.string().c_str(), n++));
        }
        renderPass = K3D::kPassScene;
    }
    void TearDown() override {
        // The records go while the manager that uploaded their meshes is still there; the parent's
        // TearDown() destroys it next.
        objects_.clear();
        renderPass = K3D::kPassScene;
        ManagerDX11Test::TearDown();
    }

    // A triangle over the whole screen (or its left half), of image texture, in the class given.
    objectRecord* add(int kind, int texture, bool leftHalf = false) {
        // Builds the record and its one mesh, uploads the mesh, asks shaderFor() for the shader
        // and keeps the record in objects_. The returned pointer is borrowed. It stays good when
        // the vector grows, because the vector moves only the owning pointers and not the records.
        auto o = std::make_unique<objectRecord>();
        o->shaderKind = kind;
        auto* m = new K3D::cMeshDX11();
        m->fvf = 0x112;
        m->vertexSize = 32;
        m->culling = 0;
        // The large triangle reaches past the screen so that one triangle covers all of it: its
        // long edge runs from (-1, 3) to (3, -1) and just touches the corner (1, 1). The half one
        // has its square corner at the top left, so a pixel near that corner lies inside it and
        // one towards the lower right does not.
        const float whole[3][3] = {{-1, -1, 0.5f}, {-1, 3, 0.5f}, {3, -1, 0.5f}};
        const float half[3][3] = {{-1, -1, 0.5f}, {-1, 1, 0.5f}, {0, 1, 0.5f}};
        for (int v = 0; v < 3; ++v) {
            const float* p = leftHalf ? half[v] : whole[v];
            // Eight floats make the 32 bytes of vertexSize: position, a normal pointing up, and a
            // texture coordinate. The coordinate is the same at all three corners, so the whole
            // triangle samples the middle of its picture.
            const float vertex[8] = {p[0], p[1], p[2], 0, 1, 0, 0.5f, 0.5f};
            const auto* b = reinterpret_cast<const uint8_t*>(vertex);
            m->vertices.insert(m->vertices.end(), b, b + 32);
        }
        m->indices = {0, 1, 2};
        m->vertexCount = m->drawVertexCount = 3;
        m->indexCount = 3;
        m->primitiveCount = 1;
        m->stages.resize(1);
        m->stages[0].texture = imageData(texture);
        o->meshes.push_back(m);
        // An EXPECT and not an ASSERT, since GoogleTest's ASSERT macros return without a value and
        // can't be used in a function that returns one.
        EXPECT_TRUE(manager_->uploadMesh(o.get(), m, false));
        o->shader = manager_->shaderFor(o.get());
        objects_.push_back(std::move(o));
        return objects_.back().get();
    }

    // Clears the back buffer and the bindings a draw leaves.
    void clear() {
        // No depth view is bound, so there is only colour to clear, and draws that keep this
        // binding cover each other in the order of the calls.
        context_->OMSetRenderTargets(1, &backView_, nullptr);
        const D3D11_VIEWPORT viewport{0, 0, enginetest::kDx11Size, enginetest::kDx11Size, 0, 1};
        context_->RSSetViewports(1, &viewport);
        // Comes back from picture() as kBackdrop: 0.25 x 255 rounds to 64, or 0x40, in the blue
        // byte, with alpha 0xFF above it.
        const float backdrop[4] = {0, 0, 0.25f, 1};
        context_->ClearRenderTargetView(backView_, backdrop);
    }

    void draw(objectRecord* o) {
        // beginObject() prepares the object's state and has to come before its mesh is drawn. Only
        // the first mesh is drawn, which is the only one add() makes.
        manager_->beginObject(o);
        EXPECT_TRUE(manager_->drawObjectMesh(o, o->meshes.front(), false));
    }

    std::vector<uint32_t> picture() {
        // GetBuffer() hands out a reference of its own, which is released below once the bytes are
        // copied; a reference left behind would keep the back buffer alive.
        ID3D11Texture2D* back = nullptr;
        EXPECT_EQ(swapChain_->GetBuffer(0, IID_ID3D11Texture2D, reinterpret_cast<void**>(&back)), S_OK);
        const size_t n = enginetest::kDx11Size * enginetest::kDx11Size;
        const std::vector<uint8_t> bytes = textureBytes(back, n * 4);
        back->Release();
        std::vector<uint32_t> out(n);
        std::memcpy(out.data(), bytes.data(), n * 4);
        return out;
    }

    // Rows are stored one after another from the top, so (x, y) is element y x width + x. There is
    // no range check: callers must stay inside the picture.
    static uint32_t at(const std::vector<uint32_t>& p, int x, int y) {
        return p[static_cast<size_t>(y) * enginetest::kDx11Size + static_cast<size_t>(x)];
    }

    // Leaves the picture in a folder next to the program's for a person to look at; no check in
    // these tests reads it back.
    void save(const std::vector<uint32_t>& p, const std::string& name) {
        const fs::path folder = fs::path(CORVANEL_BIN_DIR) / ".." / "screenshots";
        fs::create_directories(folder);
        const int size = static_cast<int>(enginetest::kDx11Size);
        // The buffer is 0xAABBGGRR, the picture 0xRRGGBB; rows from the top.
        enginetest::writeBmp(folder / name, size, size, [&](int x, int y) {
            const uint32_t c = at(p, x, size - 1 - y);
            // Swaps the red and blue bytes and drops alpha: red is 0xFF0000FF in the buffer and
            // becomes 0xFF0000 in the file.
            return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
        });
    }

    // Owns the records made by add() until TearDown(). The rails test moves its records out into
    // the engine's object table instead.
    std::vector<std::unique_ptr<objectRecord>> objects_;
};

constexpr uint32_t kBackdrop = 0xFF400000;  // blue 0.25

// By day the sky's picture is its own light, drawn as it is as under Direct3D 9 (shaded, it showed
// a dark grey-blue where Direct3D 9 shows a bright blue).
TEST_F(ManagerDX11Scene, TheSceneQuadAndTheSkyShowTheirTexturesUnlit) {
    objectRecord* quad = add(40, 1, true);  // red, left half
    objectRecord* sky = add(0, 2);           // green, all over
    EXPECT_EQ(sky->shader, manager_->genericShader.get());
    clear();
    manager_->setDefaultStates();
    // Comes before the draws because it writes the frame's colour constants, which the shaders
    // read.
    ASSERT_TRUE(manager_->begin3D());
    EXPECT_EQ(manager_->drawSkyObject(sky, false), 1);
    EXPECT_FLOAT_EQ(sky->position.y, 0.0f) << "930 above the camera";
    // Drawn after the sky, so the quad covers it at the top left. The check at (4, 4) falls inside
    // the quad's triangle, the one at (28, 28) outside it, where the sky still shows.
    draw(quad);
    const std::vector<uint32_t> p = picture();
    save(p, "manager_dx11_scene.bmp");
    EXPECT_EQ(at(p, 4, 4), 0xFF0000FFu) << "the scene quad draws its texture unlit";
    EXPECT_EQ(at(p, 28, 28), 0xFF00FF00u) << "the sky draws its texture as it is";
    // Lit (at night) the sky takes the ambient shade.
    clear();
    ASSERT_TRUE(manager_->begin3D());
    EXPECT_EQ(manager_->drawSkyObject(sky, true), 1);
    // Green sits in bits 8 to 15 of the buffer's 0xAABBGGRR, and 255 x 0.6 = 153. The mask below
    // picks out red and blue, which a pure green picture must leave at 0 under any shade.
    const uint32_t shaded = at(picture(), 28, 28);
    EXPECT_NEAR(static_cast<int>((shaded >> 8) & 0xFF), 153, 1) << "0.6 of its texture";
    EXPECT_EQ(shaded & 0xFF00FF, 0u);
}

TEST_F(ManagerDX11Scene, TheUnshadowedEntryDrawsWhatTheShadowedOneDrawsWithoutShadowMaps) {
    objectRecord* o = add(0, 2);
    ASSERT_EQ(o->shader, manager_->genericShader.get());
    manager_->setDefaultStates();
    std::vector<uint32_t> pictures[2];
    for (bool shadows : {false, true}) {
        clear();
        ASSERT_TRUE(manager_->begin3D());  // no shadow manager: a zero shadow factor, no maps
        EXPECT_FALSE(manager_->cascadesOn);
        // Has to follow begin3D(), which sets the flag itself. With false the draw takes the twin
        // at index 9, with true entry 0.
        manager_->cascadesOn = shadows;
        draw(o);
        pictures[shadows] = picture();
    }
    // Without this, two pictures with nothing drawn on them would also count as equal.
    EXPECT_NE(at(pictures[0], 16, 16), kBackdrop);
    EXPECT_EQ(pictures[0], pictures[1]);
}

// A mesh whose stage has no picture (the built rails) is lit paint, not black, whatever an
// earlier draw left bound.
TEST_F(ManagerDX11Scene, AStageWithoutAPictureDrawsAsPaint) {
    objectRecord* textured = add(0, 2);   // green
    objectRecord* plain = add(0, 0);
    ASSERT_EQ(plain->meshes.front()->stages[0].texture, nullptr);
    manager_->setDefaultStates();
    clear();
    ASSERT_TRUE(manager_->begin3D());
    // Leaves the green picture bound. If the next draw sampled it, red and blue would be near 0,
    // and a draw sampling nothing would be black; asking for more than 60 in all three channels
    // rules out both.
    draw(textured);
    draw(plain);
    const uint32_t c = at(picture(), 16, 16);
    for (int shift : {0, 8, 16}) EXPECT_GT((c >> shift) & 0xFFu, 60u) << "channel at bit " << shift << " of " << std::hex << c;
}

// A mesh with its lighting off (the course's posts) shows its picture unshaded by the light, as
// under Direct3D 9; lit, the light shades it.
TEST_F(ManagerDX11Scene, AMeshWithItsLightingOffShowsItsPictureUnshaded) {
    manager_->setDefaultStates();
    for (const int kind : {0, 22}) {
        objectRecord* o = add(kind, 2);  // green
        ASSERT_EQ(o->shader, manager_->genericShader.get());
        for (const bool lit : {false, true}) {
            // Changed after add() has already uploaded the mesh and chosen its shader, so the flag
            // has to be read at each draw and not fixed at upload.
            o->meshes.front()->lighting = lit ? 1 : 0;
            clear();
            ASSERT_TRUE(manager_->begin3D());
            draw(o);
            const uint32_t c = at(picture(), 16, 16);
            if (lit) EXPECT_NE(c, 0xFF00FF00u) << "class " << kind << " lit";
            else EXPECT_EQ(c, 0xFF00FF00u) << "class " << kind << " unlit: " << std::hex << c;
        }
    }
}

TEST_F(ManagerDX11Scene, ScenePassOnlyClassesAreLeftOutOfTheOtherPasses) {
    struct Case {
        int kind;
        int pass;
        bool drawn;
    } cases[] = {{40, K3D::kPassScene, true},        {40, K3D::kPassDepthOfField, false},
                 {40, K3D::kPassFinal, false},       {5, K3D::kPassShadow, false},
                 {7, K3D::kPassDepthOfField, false}, {9, K3D::kPassFinal, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "class " << c.kind << " pass " << c.pass);
        // The picture is full blue, 0xFFFF0000 in the buffer, which still differs from the
        // backdrop's quarter blue 0xFF400000.
        objectRecord* o = add(c.kind, 3);
        clear();
        renderPass = c.pass;
        // draw() expects true from drawObjectMesh() in these passes too: leaving a class out
        // counts as success, unlike a missing draw record.
        draw(o);
        const uint32_t centre = at(picture(), 16, 16);
        if (c.drawn)
            EXPECT_NE(centre, kBackdrop);
        else
            EXPECT_EQ(centre, kBackdrop);
    }
}

TEST_F(ManagerDX11Scene, AMeshWithoutADrawRecordIsRefused) {
    objectRecord* o = add(16, 1);
    K3D::cMesh* m = o->meshes.front();
    // Deleted and set to null together, so that the mesh is not left with a pointer to freed
    // memory when it is destroyed later.
    delete m->drawRecord;
    m->drawRecord = nullptr;
    EXPECT_FALSE(manager_->drawObjectMesh(o, m, false));
    EXPECT_FALSE(manager_->drawMeshEffect(m, false));
    EXPECT_FALSE(manager_->drawMeshWithStates(m));
    // The one draw call of the four that reports success without a draw record; a caller can't use
    // its result to find out whether anything was drawn.
    EXPECT_TRUE(manager_->drawMeshSimple(m));
}

TEST_F(ManagerDX11Scene, NoQueuedCrowdDrawsNothing) {
    clear();
    // The instance sequence is beginStateList(), queueInstance() and flushInstances(). Here the
    // middle step is left out and the mesh is null, which the flush must bear.
    manager_->beginStateList(true, nullptr);
    manager_->flushInstances();
    EXPECT_EQ(at(picture(), 16, 16), kBackdrop);
}

TEST_F(ManagerDX11Scene, AnimatedHorseMeshesTakeTheirBonesAndSaddleClothsTheirNumberCell) {
    auto& set = *manager_->horseMatrices;
    // Two bones a frame and six matrices make three frames, stored one after another. Bone b of
    // frame f is therefore matrix f x 2 + b, so frame 2 uses matrices 4 and 5.
    set.bonesPerFrame[0] = 2;
    for (int i = 0; i < 6; ++i) {
        Mat4 m = mat4Identity();
        m.m[3][0] = static_cast<float>(i);  // matrix i carries i in its translation
        set.sets[0].push_back(m);
    }
    objectRecord* o = add(2, 1);
    EXPECT_EQ(o->shader, manager_->horseShader.get());
    K3D::cMesh* m = o->meshes.front();
    // Mode 3 makes drawMeshEffect() copy the mesh's bones into the constant buffer; set, frame and
    // count below tell it which ones.
    m->animationModeCopy = 3;
    m->boneSet = 0;
    m->boneFrame = 2;
    m->boneCount = 2;
    clear();
    ASSERT_TRUE(manager_->drawMeshEffect(m, false));
    const std::vector<float> bones = contents(manager_->boneConstants);
    // Row 3, column 0 is float 12 of the 16 in a matrix, and finding the value there shows that
    // the matrices go up as stored, not transposed. Bone 1 starts 16 floats later.
    EXPECT_FLOAT_EQ(bones[12], 4.0f) << "bone 0 of frame 2 is matrix 0 + 2 x 2";
    EXPECT_FLOAT_EQ(bones[16 + 12], 5.0f);
    EXPECT_FLOAT_EQ(bones[32 + 12], 0.0f) << "bones past the count stay zero";

    m->animationModeCopy = 0;
    m->meshKind = 4;
    // The runner's number travels in slopeBias and loses its fraction: 10.7 becomes 10, then 10 -
    // 1 = 9 gives column 9 % 8 = 1 and row 9 / 8 = 1. Numbers outside 1 to 64 give column -1, row
    // 8, which is no cell of the 8 x 8 picture.
    struct Case {
        float bias;
        float column, row;
    } cases[] = {{10.7f, 1, 1}, {64, 7, 7}, {1, 0, 0}, {0, -1, 8}, {70, -1, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bias);
        m->slopeBias = c.bias;
        ASSERT_TRUE(manager_->drawMeshEffect(m, false));
        const std::vector<float> cell = contents(manager_->horseNumberConstants);
        EXPECT_EQ(cell, (std::vector<float>{c.column, c.row, 0, 0}));
    }
    // A runner's saddle cloth moves with the horse's bones and still shows its own number.
    m->animationModeCopy = 3;
    // 12 - 1 = 11 gives column 3, row 1. Bones and number are both checked after the same draw,
    // since neither may shut out the other.
    m->slopeBias = 12;
    clear();
    ASSERT_TRUE(manager_->drawMeshEffect(m, false));
    EXPECT_EQ(contents(manager_->horseNumberConstants), (std::vector<float>{3, 1, 0, 0}));
    EXPECT_FLOAT_EQ(contents(manager_->boneConstants)[12], 4.0f);
}

TEST_F(ManagerDX11Scene, AnimatedCrowdFramesWrapAndCarryTheNearFlag) {
    // The scene's SetUp() has already built a manager with the plain crowd shader. It must be
    // replaced, because changing the setting does not change a manager that exists.
    manager_.reset();
    k3dSetAnimatedCrowd(true, 1000.0f);  // the camera stands 930 away
    manager_ = make();
    objectRecord* o = add(3, 1);
    K3D::cMesh* m = o->meshes.front();
    K3D::cInstanceDX11 instances(2);
    instances.startValues = {593.0f, 10.0f};
    m->instancing = &instances;
    manager_->beginStateList(true, m);
    // Writes the instance records and corrects the start values in place, so the caller's own data
    // changes: 593 is stored back as 0.
    manager_->queueInstance(m, o);
    EXPECT_EQ(manager_->crowdInstanceCount, 2);
    EXPECT_EQ(instances.startValues[0], 0.0f) << "frame 593 starts over";
    EXPECT_EQ(instances.records[0][4], 0.0f);
    // Element 4 is the frame turned into an offset, 10 x 29 x 4 = 1160. Element 6 is the near
    // flag, 1 because 930 lies within the distance of 1000.
    EXPECT_EQ(instances.records[1][4], 10.0f * 29 * 4);
    EXPECT_EQ(instances.records[1][6], 1.0f);
    manager_->flushInstances();
    EXPECT_EQ(manager_->crowdInstanceCount, 0);
    manager_.reset();
    k3dSetAnimatedCrowd(true, 500.0f);
    manager_ = make();
    objectRecord* far = add(3, 1);
    // The same instances are queued again under a distance of 500, so the flag of 1 left from the
    // first half must be overwritten with 0.
    far->meshes.front()->instancing = &instances;
    manager_->beginStateList(true, far->meshes.front());
    manager_->queueInstance(far->meshes.front(), far);
    EXPECT_EQ(instances.records[1][6], 0.0f) << "beyond the animated-crowd distance";
    manager_->flushInstances();
    // The instances are a local of this test, while the records live on in objects_ until
    // TearDown(); the pointers are cleared so that none is left pointing at a destroyed object.
    m->instancing = nullptr;
    far->meshes.front()->instancing = nullptr;
}

// The instanced crowd's people read their cell of the crowd's 4 x 4 picture from their instance
// (the turn, then the cell's column and row), as the merged crowd picks it: read as a texture
// number the turn chose a slot with no picture and drew the people black.
TEST_F(ManagerDX11Scene, InstancedCrowdPeopleShowTheCellOfTheirInstance) {
    // 16 x 16 texels, each cell of 4 x 4 its own colour.
    const auto cellColour = [](int column, int row) {
        // Column goes into red and row into green, in steps of 32, far more than the tolerance of
        // 2 below. Column 2, row 1 is 0x600000 + 0x4000 + 0x40 = 0x604040, so a wrong pixel also
        // tells which cell was read.
        return static_cast<uint32_t>(0x200000 * (column + 1) + 0x2000 * (row + 1) + 0x40);
    };
    const fs::path atlas = dir_.path() / "people.bmp";
    enginetest::writeBmp(atlas, 16, 16, [&](int x, int y) { return cellColour(x / 4, y / 4); });
    ASSERT_TRUE(imageLoad(atlas.string().c_str(), 4));
    // One person: a triangle over the whole screen, 20-byte vertices at u 0.1, v 0.5.
    auto o = std::make_unique<objectRecord>();
    // This record is neither uploaded nor given a shader: the instanced path takes the vertices,
    // indices and picture from the mesh itself.
    o->shaderKind = 3;
    auto* m = new K3D::cMeshDX11();
    m->vertexSize = 20;
    const float person[3][5] = {{-1, -1, 0.5f, 0.1f, 0.5f}, {-1, 3, 0.5f, 0.1f, 0.5f}, {3, -1, 0.5f, 0.1f, 0.5f}};
    const auto* b = reinterpret_cast<const uint8_t*>(person);
    m->vertices.assign(b, b + sizeof person);
    m->indices = {0, 1, 2};
    m->vertexCount = 3;
    m->indexCount = 3;
    m->stages.resize(1);
    m->stages[0].texture = imageData(4);
    o->meshes.push_back(m);
    // Cells (2, 1) and (1, 2) mirror each other, so a swapped column and row can't pass. The last
    // case has a turn other than 0, which must not influence the cell.
    struct Case {
        float turn, column, row;
    } cases[] = {{0, 2, 1}, {0, 1, 2}, {6.2831853f, 0, 3}};  // a whole turn faces the same way
    for (const Case& c : cases) {
        K3D::cInstanceDX11 instances(1);
        // The turn is element 3, the column 4 and the row 5. With the animated crowd, element 4
        // carries the frame offset instead, so the two kinds of record are not interchangeable.
        instances.records[0] = {0, 0, 0, c.turn, c.column, c.row, 0};
        m->instancing = &instances;
        clear();
        ASSERT_TRUE(manager_->begin3D());
        manager_->beginStateList(true, m);
        manager_->queueInstance(m, o.get());
        manager_->flushInstances();
        const uint32_t want = cellColour(static_cast<int>(c.column), static_cast<int>(c.row));
        // The buffer holds 0xAABBGGRR.
        const uint32_t got = at(picture(), 16, 16);
        const uint32_t rgb = ((got & 0xFF) << 16) | (got & 0xFF00) | ((got >> 16) & 0xFF);
        for (int shift : {0, 8, 16})
            EXPECT_NEAR(static_cast<int>((rgb >> shift) & 0xFF), static_cast<int>((want >> shift) & 0xFF), 2)
                << "cell " << c.column << ", " << c.row << " turned " << c.turn << ": " << std::hex << rgb;
        // The instances end with this pass of the loop, but the mesh is used again in the next one
        // and destroyed only after the loop.
        m->instancing = nullptr;
    }
}

TEST_F(ManagerDX11Test, CrowdAnimationFilesMakeASquareTextureOnlyWhenTheirBytesFillIt) {
    k3dSetAnimatedCrowd(true, 500.0f);
    manager_ = make();
    const auto write = [&](int32_t side, int32_t bytes, size_t texels) {
        const fs::path path = dir_.path() / "crowd.dat";
        // The file is a header of three 32-bit integers, with the side first and the byte count
        // last, followed by four floats for each texel.
        std::vector<int32_t> words = {side, 7, bytes};
        std::vector<float> data(texels * 4, 0.5f);
        std::FILE* f = std::fopen(path.string().c_str(), "wb");
        std::fwrite(words.data(), 4, words.size(), f);
        std::fwrite(data.data(), 4, data.size(), f);
        std::fclose(f);
        return path.string();
    };
    // A side of 2 needs 2 x 2 texels x 16 bytes = 64. The second case states 48, and the third
    // states 64 but holds only 3 x 16 = 48. A side of -2 also multiplies out to 64, so the sign
    // needs a check of its own.
    struct Case {
        const char* name;
        int32_t side, bytes;
        size_t texels;
        bool made;
    } cases[] = {{"whole", 2, 64, 4, true},
                 {"byte count off", 2, 48, 4, false},
                 {"data cut short", 2, 64, 3, false},
                 {"negative side", -2, 64, 4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager_->loadCrowdAnimation(write(c.side, c.bytes, c.texels).c_str());
        // The first case leaves a texture behind, so the second also shows that a refused file
        // drops the one loaded before and does not keep it.
        EXPECT_EQ(manager_->crowdAnimationView != nullptr, c.made);
        if (!c.made) continue;
        D3D11_TEXTURE2D_DESC desc{};
        manager_->crowdAnimationTexture->GetDesc(&desc);
        EXPECT_EQ(desc.Width, 2u);
        EXPECT_EQ(desc.Format, DXGI_FORMAT_R32G32B32A32_FLOAT);
        EXPECT_EQ(contents(manager_->crowdAnimationConstants), (std::vector<float>{2, 0, 0, 0}));
    }
    manager_->loadCrowdAnimation((dir_.path() / "missing.dat").string().c_str());
    EXPECT_EQ(manager_->crowdAnimationTexture, nullptr);
}

TEST_F(ManagerDX11Scene, RailsFillTheirCountedBuffersToTheLastVertex) {
    // Two rails objects in the engine's table: together they are exactly what the counts hold.
    std::vector<objectRecord*> rails;
    for (int number : {1, 2}) {
        objectRecord* o = add(0, 1);
        // Set after add(), whose shaderFor() call therefore still saw tag 0; the rails shader does
        // not exist until createFlushBuffers() below.
        o->tag = 99;
        if (k3dTables.objectTable.size() <= 2) k3dTables.objectTable.resize(3);
        // createFlushBuffers() counts over the engine's table, so the records have to be in it
        // beforehand. Moving the owner does not move the record, and the pointer in o stays good.
        k3dTables.objectTable[static_cast<size_t>(number)] = std::move(objects_.back());
        objects_.pop_back();
        rails.push_back(o);
    }
    manager_->createFlushBuffers(99, 0, 0);
    // Two objects of 3 vertices and 3 indices each. The buffers have no slack: 6 x 32 = 192 bytes
    // of vertices and 6 x 2 = 12 bytes of 16-bit indices.
    EXPECT_EQ(manager_->railsVertexCount, 6);
    EXPECT_EQ(manager_->railsIndexCount, 6);
    EXPECT_EQ(byteWidth(manager_->flushVertexBuffers[0]), 6u * 32);
    EXPECT_EQ(byteWidth(manager_->flushIndexBuffers[0]), 6u * 2);
    ASSERT_NE(manager_->railsShader, nullptr);
    manager_->flushList = rails;
    clear();
    manager_->drawFlushBatches();
    // A limit test that refused an object ending exactly at the capacity would stop at 3.
    EXPECT_EQ(manager_->railsIndexAt, 6) << "the second object fills the buffers exactly and is drawn";
    // Lit white paint.
    const uint32_t rail = at(picture(), 16, 16);
    EXPECT_NE(rail, kBackdrop);
    // The meshes carry the red picture, so high green and blue show that the rails do not sample
    // it.
    for (int shift : {0, 8, 16}) EXPECT_GT((rail >> shift) & 0xFFu, 100u) << "channel at bit " << shift << " of " << std::hex << rail;
    // A hidden mesh is left out; the next frame starts over at the front.
    rails[1]->meshes.front()->limbVisible = 0;
    manager_->drawFlushBatches();
    // 3 comes from the visible object alone, and shows that each call starts again at 0 and does
    // not go on from the 6 of the last one.
    EXPECT_EQ(manager_->railsIndexAt, 3);
    // Without the counted pair nothing is drawn.
    manager_->releaseAllBuffers(false);
    // flushList still names both objects, so the draw has to notice the missing buffers by itself.
    manager_->drawFlushBatches();
    EXPECT_EQ(manager_->railsVertices, nullptr);
}

TEST(ManagerDX11Install, RenderModeFourGetsTheManagerAndTheNeutralResetter) {
    const renderModeClasses saved = renderModeClassTable[1];
    // Emptied first, so that an entry filled by an earlier install can't make the checks pass. The
    // saved entry goes back at the end because the table is global.
    renderModeClassTable[1] = renderModeClasses();
    K3D::objectManagerDX11Install();
    ASSERT_NE(renderModeClassTable[1].manager, nullptr);
    ASSERT_NE(renderModeClassTable[1].renderStateReset, nullptr);
    EXPECT_NE(dynamic_cast<cRenderStateDX11*>(renderModeClassTable[1].renderStateReset().get()), nullptr);
    renderModeClassTable[1] = saved;
}

TEST_F(ManagerDX11Scene, ATwoDimensionalBillboardGroupBecomesOneInstanceOfTheGroupQuad) {
    auto o = std::make_unique<objectRecord>();
    o->tag = K3D::kTagBillboard;
    auto* m = new K3D::cMeshDX11();
    m->vertexSize = 20;
    const float quad[4][5] = {{-0.5f, -0.5f, 0, 0, 1}, {-0.5f, 0.5f, 0, 0, 0}, {0.5f, 0.5f, 0, 1, 0}, {0.5f, -0.5f, 0, 1, 1}};
    const auto* b = reinterpret_cast<const uint8_t*>(quad);
    m->vertices.assign(b, b + sizeof quad);
    m->indices = {0, 1, 2, 0, 2, 3};
    m->vertexCount = 4;
    m->indexCount = 6;
    m->stages.resize(1);
    m->stages[0].texture = imageData(1);
    o->meshes.push_back(m);
    // Taken before the record moves into the table, which owns it from then on; the billboard list
    // holds only this plain pointer.
    objectRecord* board = o.get();
    // The table only ever grows here: it is global, and making it smaller would destroy records
    // that others put there.
    k3dTables.objectTable.resize(std::max<size_t>(k3dTables.objectTable.size(), 2));
    k3dTables.objectTable[1] = std::move(o);
    // Comes after slot 1 is filled and before createBillboardBuffers(), which finds the group's
    // model among the registered objects.
    objectRegisterNumber(1);
    manager_->createBillboardBuffers(0, 4, 6, false, nullptr);
    EXPECT_EQ(manager_->groupModel[0], 0);
    EXPECT_EQ(manager_->billboardVertexTotal, 4);
    manager_->billboardLists[0] = {board};
    manager_->createDeviceResources();
    board->position = Vec3(0.25f, -0.5f, 2);
    board->scale = Vec3(3, 4, 5);
    clear();
    manager_->drawBillboardsInstanced();
    save(picture(), "manager_dx11_billboard.bmp");
    // The quad is refreshed from the group's first mesh and the object becomes one instance:
    // position, camera 0's y angle, scale x and y.
    const std::vector<float> vertices = contents(manager_->quadVertices);
    // Four vertices of five floats, position and texture coordinate, are 20 floats. Only that many
    // are compared, as the buffer may be larger than one quad.
    EXPECT_EQ(std::vector<float>(vertices.begin(), vertices.begin() + 20),
              std::vector<float>(&quad[0][0], &quad[0][0] + 20));
    const std::vector<float> instance = contents(manager_->quadInstances);
    // Seven floats make one instance. The z scale of 5 appears nowhere in it, because a flat quad
    // has only width and height.
    EXPECT_EQ(std::vector<float>(instance.begin(), instance.begin() + 7),
              (std::vector<float>{0.25f, -0.5f, 2, 0, 3, 4, 0}));
}

// numberCell() is static and needs no device. The cell is (number - 1) % 8 and (number - 1) / 8: 8
// is the last of row 0, 9 the first of row 1, and 64 the last cell, (7, 7). Anything below 1 or
// above 64 gives (-1, 8).
TEST(ManagerDX11Numbers, RunnerNumbersSelectTheirAtlasCell) {
    struct Case {
        int number;
        float column, row;
    } cases[] = {{1, 0, 0}, {8, 7, 0}, {9, 0, 1}, {10, 1, 1}, {64, 7, 7}, {0, -1, 8}, {65, -1, 8}, {-3, -1, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const auto cell = cObjectManagerDX11::numberCell(c.number);
        EXPECT_EQ(cell[0], c.column);
        EXPECT_EQ(cell[1], c.row);
    }
}

TEST_F(ManagerDX11Test, WaterTimeGrowsByAThousandthEachScenePass) {
    manager_ = make();
    // Each call writes the time and then adds 0.001, so the three passes write 0, 0.001 and 0.002
    // and leave 0.003 in the manager.
    for (int pass = 0; pass < 3; ++pass) manager_->setFrameConstants();
    EXPECT_NEAR(manager_->waterTime, 0.003f, 1e-6f);
    // The buffer holds the time of the last pass, written before it grew.
    EXPECT_NEAR(contents(manager_->waterConstants)[16], 0.002f, 1e-6f);
}

TEST_F(ManagerDX11Test, Begin3DWritesTheDayAndNightTint) {
    manager_ = make();
    for (bool night : {false, true}) {
        k3dSetNight(night);
        // The night setting is read in this call, so it has to be set beforehand. Night lowers the
        // tint from 1 to 0.2 but leaves the fourth value at 1, and the two values checked in
        // colourAConstants are the same by day and by night.
        ASSERT_TRUE(manager_->begin3D());
        const std::vector<float> b = contents(manager_->colourBConstants);
        EXPECT_FLOAT_EQ(b[0], night ? 0.2f : 1.0f) << night;
        EXPECT_FLOAT_EQ(b[3], 1.0f);
        const std::vector<float> a = contents(manager_->colourAConstants);
        EXPECT_FLOAT_EQ(a[0], 0.5f);
        EXPECT_FLOAT_EQ(a[5], -0.25f);
    }
    // A global setting that the loop leaves at night; later tests compare colours made by day.
    k3dSetNight(false);
}

}  // namespace
