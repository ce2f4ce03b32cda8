// D3DX maths, ray-triangle tests and meshes, and textures loaded from and saved to image files
// (hand-made .tga and .dds bytes, .png and .bmp round trips) on a real device.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/d3d9/d3dx9.h"
#include "platform/win32/window.h"
#include "tests/platform/d3d9_test_device.h"
#include "support/temp_dir.h"

namespace {

// Checks the D3DX helpers against results worked out by hand. The maths tests push known points
// through matrices, splines and a ray-triangle test; the mesh test works through locked buffers
// and passes no device. The texture tests share a fixture that opens a device, or skips when there
// is no display. Byte builders make small TGA and DDS images in memory, load() turns them into
// textures, and row() reads texels back for comparison. Textures and meshes are reference counted,
// so a test releases what it obtains before the fixture closes the device.
constexpr float kPi = 3.14159265f;

// Compares with an absolute tolerance because quarter turns are not exact in floats: the cosine of
// kPi / 2 comes out near -4e-8, not 0.
void expectVector(const D3DXVECTOR3& v, float x, float y, float z) {
    EXPECT_NEAR(v.x, x, 1e-5f);
    EXPECT_NEAR(v.y, y, 1e-5f);
    EXPECT_NEAR(v.z, z, 1e-5f);
}

// A row vector is multiplied on the left of the matrix, so x lands on the matrix's first row. For
// a quarter turn about z that row is (0, 1, 0). A transposed matrix would send x to -y and fail
// here.
TEST(D3DXMaths, RotationsTurnRowVectorsTheDirect3DWay) {
    struct Case {
        const char* name;
        // The three rotation makers share one signature, so the table can hold the function
        // itself.
        D3DXMATRIX* (*make)(D3DXMATRIX*, float);
        D3DXVECTOR3 in, out;
    } cases[] = {
        {"z turns x to y", D3DXMatrixRotationZ, {1, 0, 0}, {0, 1, 0}},
        {"x turns y to z", D3DXMatrixRotationX, {0, 1, 0}, {0, 0, 1}},
        {"y turns z to x", D3DXMatrixRotationY, {0, 0, 1}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        // Names the table row in a failure, since the comparisons sit in expectVector() and would
        // otherwise report the same place for each row.
        SCOPED_TRACE(c.name);
        D3DXMATRIX m;
        c.make(&m, kPi / 2);
        D3DXVECTOR3 out;
        // TransformCoord takes the point with w = 1 and divides the result by the w it gets. A
        // rotation leaves w at 1; the projections in the next test depend on the division.
        D3DXVec3TransformCoord(&out, &c.in, &m);
        expectVector(out, c.out.x, c.out.y, c.out.z);
    }
}

TEST(D3DXMaths, ProjectionsAndLookAtMapKnownPoints) {
    D3DXMATRIX projection;
    D3DXMatrixPerspectiveFovLH(&projection, kPi / 2, 2.0f, 1.0f, 101.0f);
    // The vertical scale is cot(fov / 2) = cot(45 degrees) = 1, and the horizontal one is that
    // divided by the aspect: 1 / 2 = 0.5.
    EXPECT_NEAR(projection._11, 0.5f, 1e-6f);
    EXPECT_NEAR(projection._22, 1.0f, 1e-6f);
    EXPECT_NEAR(projection._33, 101.0f / 100.0f, 1e-6f);
    // This 1 copies camera z into w, which makes the later divide a perspective one. It is
    // positive for a left-handed projection, and it is a stored constant, so the comparison is
    // exact.
    EXPECT_EQ(projection._34, 1.0f);
    D3DXVECTOR3 nearPoint(0, 0, 1), farPoint(0, 0, 101), out;
    D3DXVec3TransformCoord(&out, &nearPoint, &projection);
    EXPECT_NEAR(out.z, 0.0f, 1e-5f);   // depth runs 0 at the near plane
    // At z = 101 the numerator is 101 * 1.01 - 1.01 = 101 and w is 101, giving 1. At z = 1 it is
    // 1.01 - 1.01 = 0.
    D3DXVec3TransformCoord(&out, &farPoint, &projection);
    EXPECT_NEAR(out.z, 1.0f, 1e-5f);

    D3DXMATRIX ortho;
    D3DXMatrixOrthoLH(&ortho, 200.0f, 100.0f, 0.0f, 10.0f);
    // A corner of the 200 x 100 x 10 box: 100 * 2 / 200 = 1, -50 * 2 / 100 = -1 and 10 / 10 = 1.
    // The y sign shows that the projection does not flip the picture.
    D3DXVECTOR3 corner(100, -50, 10);
    D3DXVec3TransformCoord(&out, &corner, &ortho);
    expectVector(out, 1, -1, 1);

    // The camera already looks along +z with y up, so the view is just a shift by -5 in x: the eye
    // goes to the origin, and the target lies 10 ahead on positive z.
    D3DXVECTOR3 eye(5, 0, 0), at(5, 0, 10), up(0, 1, 0);
    D3DXMATRIX view;
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    D3DXVec3TransformCoord(&out, &eye, &view);
    expectVector(out, 0, 0, 0);
    D3DXVec3TransformCoord(&out, &at, &view);
    expectVector(out, 0, 0, 10);
}

TEST(D3DXMaths, InverseUndoesAndSingularMatricesHaveNone) {
    D3DXMATRIX a, b, m, inv, product;
    D3DXMatrixRotationY(&a, 0.7f);
    D3DXMatrixTranslation(&b, 3, -2, 5);
    D3DXMatrixMultiply(&m, &a, &b);
    // A rotation times a translation has determinant 1, so scaling one row by 2 gives 2. Scaling
    // all four rows would give 16. The loop variable must be a reference to change the matrix.
    for (float& cell : m.m[0]) cell *= 2.0f;   // doubles the determinant
    float det = 0;
    // Stops the test on a null result, because the product below reads inv.
    ASSERT_NE(D3DXMatrixInverse(&inv, &det, &m), nullptr);
    EXPECT_NEAR(det, 2.0f, 1e-4f);
    D3DXMatrixMultiply(&product, &m, &inv);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(product.m[i][j], i == j ? 1.0f : 0.0f, 1e-5f);
    D3DXMATRIX singular;
    // Flattening y gives the determinant 1 * 0 * 1 = 0. det still holds about 2 from the first
    // call, so the zero expected below also shows that the failing call writes it.
    D3DXMatrixScaling(&singular, 1, 0, 1);
    EXPECT_EQ(D3DXMatrixInverse(&inv, &det, &singular), nullptr);
    EXPECT_EQ(det, 0.0f);
}

TEST(D3DXMaths, SplinesPassThroughTheirPointsAndZeroStaysZero) {
    D3DXVECTOR4 v0(0, 0, 0, 0), v1(1, 2, 3, 4), v2(5, 6, 7, 8), v3(9, 9, 9, 9), out;
    // At 0 the weights of the outer points vanish and v1 remains; at 1 the same happens for v2.
    // The inputs are small whole numbers, so exact equality can be asked for.
    D3DXVec4CatmullRom(&out, &v0, &v1, &v2, &v3, 0.0f);
    EXPECT_EQ(out, v1);
    D3DXVec4CatmullRom(&out, &v0, &v1, &v2, &v3, 1.0f);
    EXPECT_EQ(out, v2);
    D3DXVECTOR4 t1(1, 0, 0, 0), t2(0, 0, 0, 0);
    D3DXVec4Hermite(&out, &v1, &t1, &v2, &t2, 0.0f);
    EXPECT_EQ(out, v1);
    D3DXVec4Hermite(&out, &v1, &t1, &v2, &t2, 1.0f);
    EXPECT_EQ(out, v2);
    // At s = 0.5 the two position weights are 0.5 each and add back to v1. The first tangent's
    // weight is s^3 - 2s^2 + s = 0.125 - 0.5 + 0.5 = 0.125, so x moves from 1 to 1.125.
    D3DXVec4Hermite(&out, &v1, &t1, &v1, &t2, 0.5f);   // same ends: only the tangent moves it
    EXPECT_NEAR(out.x, 1.0f + 0.125f, 1e-6f);
    D3DXVECTOR4 zero, normal;
    // A zero vector has no direction. Dividing by its length would give NaN, which compares
    // unequal even to itself, so the check would fail.
    D3DXVec4Normalize(&normal, &zero);
    EXPECT_EQ(normal, zero);
    // The length is 5 (3, 4, 5 triangle), so z becomes 4 / 5 = 0.8.
    D3DXVECTOR4 long4(3, 0, 4, 0);
    D3DXVec4Normalize(&normal, &long4);
    EXPECT_NEAR(normal.z, 0.8f, 1e-6f);
}

TEST(D3DXMaths, IntersectTriGivesBarycentricsAndDistanceInRayLengths) {
    // The hit point is p0 + u * (p1 - p0) + v * (p2 - p0). The first ray meets the plane at (1, 2,
    // 10), so u = 1 / 4 and v = 2 / 4. Edges count as hits: the corner case has u = v = 0. At (3,
    // 3) u + v is 1.5, above 1, which is a miss.
    D3DXVECTOR3 p0(0, 0, 10), p1(4, 0, 10), p2(0, 4, 10);
    struct Case {
        const char* name;
        D3DXVECTOR3 origin, direction;
        bool hit;
        // Distance counts multiples of the direction vector, not world units: ten units along a
        // direction of length 2 give 5.
        float u, v, distance;
    } cases[] = {
        {"inside", {1, 2, 0}, {0, 0, 2}, true, 0.25f, 0.5f, 5.0f},
        {"on the corner", {0, 0, 0}, {0, 0, 1}, true, 0.0f, 0.0f, 10.0f},
        {"past the long edge", {3, 3, 0}, {0, 0, 1}, false, 0, 0, 0},
        {"behind the ray", {1, 1, 20}, {0, 0, 1}, false, 0, 0, 0},
        {"along the plane", {1, 1, 10}, {1, 0, 0}, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts at -1, a value no row expects, so a hit that leaves an output unwritten fails.
        float u = -1, v = -1, d = -1;
        BOOL hit = D3DXIntersectTri(&p0, &p1, &p2, &c.origin, &c.direction, &u, &v, &d);
        EXPECT_EQ(hit != FALSE, c.hit);
        // On a miss the outputs are not checked; the test asks nothing of them.
        if (c.hit) {
            EXPECT_NEAR(u, c.u, 1e-5f);
            EXPECT_NEAR(v, c.v, 1e-5f);
            EXPECT_NEAR(d, c.distance, 1e-5f);
        }
    }
}

struct PositionOnly {
    float x, y, z;
};

TEST(D3DXMeshes, CloneCopiesMatchingElementsZeroesNewOnesAndWidensIndices) {
    ID3DXMesh* mesh = nullptr;
    // One face and three vertices, with no device passed, so this test needs no display.
    ASSERT_EQ(D3DXCreateMeshFVF(1, 3, D3DXMESH_MANAGED, D3DFVF_XYZ | D3DFVF_DIFFUSE, nullptr, &mesh), D3D_OK);
    // Twelve bytes of position plus four of colour. The offsets 16 and 12 used below rest on this
    // stride.
    EXPECT_EQ(mesh->GetNumBytesPerVertex(), 16u);
    EXPECT_EQ(mesh->GetFVF(), D3DFVF_XYZ | D3DFVF_DIFFUSE);
    BYTE* vertices = nullptr;
    ASSERT_EQ(mesh->LockVertexBuffer(0, reinterpret_cast<void**>(&vertices)), D3D_OK);
    const float positions[3][3] = {{0, 1, 5}, {1, 0, 5}, {-1, 0, 5}};   // clockwise seen from the origin
    for (int i = 0; i < 3; ++i) {
        std::memcpy(vertices + i * 16, positions[i], 12);
        // Each vertex gets its own colour (ending 30, 31, 32), so vertices swapped or repeated by
        // the clone would show.
        DWORD colour = 0xFF102030u + static_cast<DWORD>(i);
        std::memcpy(vertices + i * 16 + 12, &colour, 4);
    }
    mesh->UnlockVertexBuffer();
    WORD* indices = nullptr;
    ASSERT_EQ(mesh->LockIndexBuffer(0, reinterpret_cast<void**>(&indices)), D3D_OK);
    indices[0] = 0, indices[1] = 1, indices[2] = 2;
    mesh->UnlockIndexBuffer();

    ID3DXMesh* clone = nullptr;
    // The clone's layout is position at 0, normal at 12, colour at 24 and texture coordinates at
    // 28, 36 bytes in all. The colour therefore has to move from offset 12 to 24: elements are
    // matched by usage, not by position in the vertex.
    ASSERT_EQ(mesh->CloneMeshFVF(D3DXMESH_MANAGED | D3DXMESH_32BIT, D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_TEX1,
                                 nullptr, &clone),
              D3D_OK);
    EXPECT_EQ(clone->GetNumBytesPerVertex(), 36u);
    EXPECT_EQ(clone->GetOptions() & D3DXMESH_32BIT, D3DXMESH_32BIT);
    BYTE* cloned = nullptr;
    clone->LockVertexBuffer(0, reinterpret_cast<void**>(&cloned));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(std::memcmp(cloned + i * 36, positions[i], 12), 0);
        // The source has no normals, so the clone has nothing to copy here and must give zeros
        // rather than leftover bytes.
        float normal[3];
        std::memcpy(normal, cloned + i * 36 + 12, 12);
        EXPECT_EQ(normal[0], 0.0f);
        DWORD colour;
        std::memcpy(&colour, cloned + i * 36 + 24, 4);
        EXPECT_EQ(colour, 0xFF102030u + static_cast<DWORD>(i));
    }
    clone->UnlockVertexBuffer();
    DWORD* wide = nullptr;
    clone->LockIndexBuffer(0, reinterpret_cast<void**>(&wide));
    // Indices copied without widening would pack 0 and 1 into the first DWORD and 2 into the
    // second, so this would not read 1.
    EXPECT_EQ(wide[1], 1u);
    EXPECT_EQ(wide[2], 2u);
    clone->UnlockIndexBuffer();

    ASSERT_EQ(D3DXComputeNormals(clone, nullptr), D3D_OK);
    clone->LockVertexBuffer(0, reinterpret_cast<void**>(&cloned));
    float normal[3];
    std::memcpy(normal, cloned + 12, 12);
    // The edges from the first vertex are (1, -1, 0) and (-1, -1, 0). Their cross product has z =
    // 1 * -1 - (-1 * -1) = -2, which normalises to -1.
    EXPECT_NEAR(normal[2], -1.0f, 1e-6f);   // the clockwise face looks back at the viewer
    clone->UnlockVertexBuffer();
    EXPECT_EQ(D3DXComputeNormals(mesh, nullptr), D3DERR_INVALIDCALL);   // no normals to fill

    // A declaration with tangents has no flexible-format code.
    D3DVERTEXELEMENT9 declaration[] = {{0, 0, D3DDECLTYPE_FLOAT3, 0, D3DDECLUSAGE_POSITION, 0},
                                       {0, 12, D3DDECLTYPE_FLOAT3, 0, D3DDECLUSAGE_TANGENT, 0},
                                       D3DDECL_END()};
    ID3DXMesh* tangents = nullptr;
    ASSERT_EQ(mesh->CloneMesh(D3DXMESH_MANAGED, declaration, nullptr, &tangents), D3D_OK);
    EXPECT_EQ(tangents->GetFVF(), 0u);
    D3DVERTEXELEMENT9 back[MAX_FVF_DECL_SIZE];
    tangents->GetDeclaration(back);
    EXPECT_EQ(back[1].Usage, D3DDECLUSAGE_TANGENT);
    // The end marker has stream 0xFF. Finding it at index 2 shows that the list comes back
    // terminated right after its two elements.
    EXPECT_EQ(back[2].Stream, 0xFF);
    tangents->Release();
    clone->Release();
    mesh->Release();
}

class D3DXTextures : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp() keeps the test body from running, but gtest still calls TearDown(), so
        // close() also runs when no device was opened.
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
        ASSERT_TRUE(dev_.open(u"d3dx test", 32, false));
    }
    void TearDown() override {
        dev_.close();
    }

    // By default the size and format come from the image, one level is made and key 0 means no
    // colour key. A failure is recorded and null returned, because a gtest ASSERT cannot be used
    // in a function that returns a value; callers check for null. The caller releases the texture.
    IDirect3DTexture9* load(const std::vector<BYTE>& bytes, UINT width = D3DX_DEFAULT, UINT height = D3DX_DEFAULT,
                            UINT levels = 1, D3DFORMAT format = D3DFMT_UNKNOWN, D3DCOLOR key = 0,
                            D3DXIMAGE_INFO* info = nullptr) {
        IDirect3DTexture9* texture = nullptr;
        EXPECT_EQ(D3DXCreateTextureFromFileInMemoryEx(device_, bytes.data(), static_cast<UINT>(bytes.size()), width, height,
                                                      levels, 0, format, D3DPOOL_MANAGED, D3DX_DEFAULT, D3DX_DEFAULT, key,
                                                      info, nullptr, &texture),
                  D3D_OK);
        return texture;
    }

    // The first row of level 0 as A8R8G8B8 values (the texture must be A8R8G8B8 or X8R8G8B8).
    std::vector<DWORD> row(IDirect3DTexture9* texture, UINT y = 0) {
        D3DSURFACE_DESC desc{};
        texture->GetLevelDesc(0, &desc);
        D3DLOCKED_RECT locked{};
        EXPECT_EQ(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
        std::vector<DWORD> out(desc.Width);
        // Rows lie Pitch bytes apart, which may be more than Width * 4, so the start comes from
        // Pitch and the length from Width. y must be below the level's height.
        std::memcpy(out.data(), static_cast<BYTE*>(locked.pBits) + y * locked.Pitch, desc.Width * 4);
        texture->UnlockRect(0);
        return out;
    }

    platformtest::D3D9TestDevice dev_;
    // A reference to the pointer inside dev_, so it shows the device once open() has stored it
    // there.
    IDirect3DDevice9*& device_ = dev_.device;
};

// A 3 x 2 run-length TGA, rows from the bottom: bottom row red red blue, top row three greens.
std::vector<BYTE> rleTga() {
    std::vector<BYTE> b(18, 0);
    b[2] = 10;   // run-length true colour
    b[12] = 3;
    b[14] = 2;
    b[16] = 32;
    b[17] = 8;   // 8 alpha bits, rows from the bottom
    // Bytes run blue, green, red, alpha. Blue has alpha 128 so that a lost alpha channel can be
    // noticed.
    const BYTE red[4] = {0, 0, 255, 255}, blue[4] = {255, 0, 0, 128}, green[4] = {0, 255, 0, 255};
    // The high bit of a packet byte marks a run and the low seven bits hold the count less one:
    // 0x81 repeats one pixel twice, 0x82 three times. 0x00 is a single literal pixel.
    b.push_back(0x81);   // a run of two
    b.insert(b.end(), red, red + 4);
    b.push_back(0x00);   // one literal
    b.insert(b.end(), blue, blue + 4);
    b.push_back(0x82);   // a run of three
    b.insert(b.end(), green, green + 4);
    return b;
}

TEST_F(D3DXTextures, RunLengthTgaLoadsTopRowFirstWithItsAlpha) {
    D3DXIMAGE_INFO info{};
    IDirect3DTexture9* texture = load(rleTga(), D3DX_DEFAULT, D3DX_DEFAULT, 1, D3DFMT_UNKNOWN, 0, &info);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(info.ImageFileFormat, D3DXIFF_TGA);
    EXPECT_EQ(info.Width, 3u);
    D3DSURFACE_DESC desc{};
    texture->GetLevelDesc(0, &desc);
    EXPECT_EQ(desc.Format, D3DFMT_A8R8G8B8);
    EXPECT_EQ(desc.Width, 3u);   // not rounded up to a power of two
    auto top = row(texture, 0), bottom = row(texture, 1);
    EXPECT_EQ(top[0], 0xFF00FF00u);
    EXPECT_EQ(bottom[0], 0xFFFF0000u);
    EXPECT_EQ(bottom[2], 0x800000FFu);
    texture->Release();
    std::vector<BYTE> truncated = rleTga();
    // Cuts three of the four bytes of the last green pixel, so the final run has no complete pixel
    // to repeat. The load must fail and leave the texture pointer null.
    truncated.resize(truncated.size() - 3);
    IDirect3DTexture9* none = nullptr;
    EXPECT_EQ(D3DXCreateTextureFromFileInMemoryEx(device_, truncated.data(), static_cast<UINT>(truncated.size()), 0, 0, 1, 0,
                                                  D3DFMT_UNKNOWN, D3DPOOL_MANAGED, 0, 0, 0, nullptr, nullptr, &none),
              D3DXERR_INVALIDDATA);
    EXPECT_EQ(none, nullptr);
}

// Gives the 4-byte magic and a 124-byte header; the caller appends the pixels, largest level
// first. The 31 values after the magic make 31 * 4 = 124, so adding or dropping a put() breaks the
// layout.
std::vector<BYTE> ddsHeader(UINT width, UINT height, UINT mips, DWORD pfFlags, DWORD fourCC, DWORD bits, DWORD r, DWORD g,
                            DWORD b, DWORD a) {
    std::vector<BYTE> out = {'D', 'D', 'S', ' '};
    auto put = [&](DWORD v) {
        // Writes the low byte first, whatever the byte order of the machine.
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<BYTE>(v >> (8 * i)));
    };
    put(124);
    put(0x1 | 0x2 | 0x4 | 0x1000 | (mips > 1 ? 0x20000 : 0));
    // Height comes before width in this header.
    put(height);
    put(width);
    put(0);
    put(0);
    put(mips);
    for (int i = 0; i < 11; ++i) put(0);
    // The size of the pixel format block, counting this value: eight DWORDs down to the alpha
    // mask.
    put(32);
    put(pfFlags);
    put(fourCC);
    put(bits);
    put(r);
    put(g);
    put(b);
    put(a);
    put(0x1000);
    for (int i = 0; i < 4; ++i) put(0);
    return out;
}

TEST_F(D3DXTextures, DdsFilesKeepTheirFormatAndLevels) {
    // DXT1, 4 x 4, two levels: a red block, then a blue one.
    std::vector<BYTE> dxt = ddsHeader(4, 4, 2, 0x4, MAKEFOURCC('D', 'X', 'T', '1'), 0, 0, 0, 0, 0);
    const BYTE red[8] = {0x00, 0xF8, 0x00, 0x00, 0, 0, 0, 0}, blue[8] = {0x1F, 0x00, 0x00, 0x00, 0, 0, 0, 0};
    dxt.insert(dxt.end(), red, red + 8);
    // Level 1 is 2 x 2 pixels but still takes a whole 8-byte block, since DXT1 stores 4 x 4
    // blocks.
    dxt.insert(dxt.end(), blue, blue + 8);
    IDirect3DTexture9* texture = load(dxt, D3DX_DEFAULT, D3DX_DEFAULT, D3DX_FROM_FILE);
    ASSERT_NE(texture, nullptr);
    D3DSURFACE_DESC desc{};
    texture->GetLevelDesc(0, &desc);
    EXPECT_EQ(desc.Format, D3DFMT_DXT1);
    EXPECT_EQ(texture->GetLevelCount(), 2u);
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(texture->LockRect(1, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    // Comparing raw block bytes shows that level 1 came from the file and was neither decoded nor
    // rebuilt from level 0.
    EXPECT_EQ(std::memcmp(locked.pBits, blue, 8), 0);
    texture->UnlockRect(1);
    texture->Release();

    // Uncompressed 32-bit with alpha, asked for as A4R4G4B4: converted.
    std::vector<BYTE> argb = ddsHeader(1, 1, 1, 0x41, 0, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000);
    const BYTE texel[4] = {0x00, 0x00, 0xFF, 0x80};   // red at half alpha
    argb.insert(argb.end(), texel, texel + 4);
    texture = load(argb, D3DX_DEFAULT, D3DX_DEFAULT, 1, D3DFMT_A4R4G4B4);
    ASSERT_NE(texture, nullptr);
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    WORD packed;
    std::memcpy(&packed, locked.pBits, 2);
    // Each channel keeps its top four bits: alpha 0x80 gives 8, red 0xFF gives F, green and blue
    // 0.
    EXPECT_EQ(packed, 0x8F00);
    texture->UnlockRect(0);
    texture->Release();
}

TEST_F(D3DXTextures, PngAndBmpRoundTripThroughFiles) {
    testsupport::TempDir dir;
    IDirect3DTexture9* source = load(rleTga());
    ASSERT_NE(source, nullptr);
    for (auto [format, name] : {std::pair{D3DXIFF_PNG, "picture.png"}, std::pair{D3DXIFF_BMP, "picture.bmp"}}) {
        SCOPED_TRACE(name);
        std::string path = dir.file(name).string();
        ASSERT_EQ(D3DXSaveTextureToFileA(path.c_str(), format, source, nullptr), D3D_OK);
        D3DXIMAGE_INFO info{};
        ASSERT_EQ(D3DXGetImageInfoFromFileA(path.c_str(), &info), D3D_OK);
        EXPECT_EQ(info.ImageFileFormat, format);
        EXPECT_EQ(info.Width, 3u);
        EXPECT_EQ(info.Height, 2u);
        IDirect3DTexture9* back = nullptr;
        // Asks for A8R8G8B8 whatever the file holds, because row() copies four bytes per pixel.
        ASSERT_EQ(D3DXCreateTextureFromFileExA(device_, path.c_str(), 0, 0, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                                               D3DX_DEFAULT, D3DX_DEFAULT, 0, nullptr, nullptr, &back),
                  D3D_OK);
        auto bottom = row(back, 1);
        // Red occurs only in the bottom row, so a picture saved or loaded upside down would read
        // green here.
        EXPECT_EQ(bottom[0], 0xFFFF0000u);
        // Only PNG keeps alpha.
        EXPECT_EQ(bottom[2], format == D3DXIFF_PNG ? 0x800000FFu : 0xFF0000FFu);
        back->Release();
    }
    IDirect3DTexture9* missing = nullptr;
    EXPECT_EQ(D3DXCreateTextureFromFileA(device_, dir.file("none.png").string().c_str(), &missing), D3DERR_NOTFOUND);
    source->Release();
}

TEST_F(D3DXTextures, ColourKeySizeAndMipChainAreApplied) {
    // Keyed: the opaque red texels turn transparent black.
    IDirect3DTexture9* keyed = load(rleTga(), D3DX_DEFAULT, D3DX_DEFAULT, 1, D3DFMT_A8R8G8B8, 0xFFFF0000);
    ASSERT_NE(keyed, nullptr);
    auto bottom = row(keyed, 1);
    EXPECT_EQ(bottom[0], 0u);
    EXPECT_EQ(bottom[2], 0x800000FFu);
    keyed->Release();

    // Stretched to 6 x 4 with a full chain: 6x4, 3x2, 1x1.
    IDirect3DTexture9* big = load(rleTga(), 6, 4, D3DX_DEFAULT, D3DFMT_X8R8G8B8);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->GetLevelCount(), 3u);
    D3DSURFACE_DESC desc{};
    big->GetLevelDesc(1, &desc);
    EXPECT_EQ(desc.Width, 3u);
    EXPECT_EQ(desc.Height, 2u);
    auto top = row(big, 0);
    // The top byte of X8R8G8B8 carries no meaning, so it is masked off before comparing.
    EXPECT_EQ(top[0] & 0xFFFFFF, 0x00FF00u);
    big->Release();
}

}  // namespace
