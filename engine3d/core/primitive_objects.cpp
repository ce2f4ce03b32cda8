// Primitive objects: the object made, its root mesh filled, finished the common way.
#include "engine3d/core/primitive_objects.h"

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "engine3d/core/appearance_commands.h"
#include "engine3d/core/mesh_buffers.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/object_table.h"
#include "engine3d/core/primitive_mesh.h"
#include "engine3d/core/vertex_format.h"
#include "framework/core/KMiscTools.h"

namespace {

// Makes each primitive as a numbered object whose root mesh is filled from computed vertices. The
// public functions work out sizes or a vertex list first, then hand makePrimitive a name, a set of
// finish bits and a lambda that fills the mesh. Spheres, boxes, the quad and the plain planes
// leave the filling to the generators of primitive_mesh, while the other shapes build vertexSpec
// lists that go through fillVertices. The lambdas capture locals by reference, which holds because
// makePrimitive calls them before it returns.
constexpr uint32_t kWhite = 0xFFFFFFFFu;
// Two vertices per primitive, so the 100 vertices of objectMakeLineGrid draw as 50 lines.
constexpr int32_t kLineList = 2;

// Finishing steps after objectFinishSetup.
constexpr int kBoxCollision = 1;  // collision type 2, not axis-aligned
// Stores the object's own number in its numberCopy field; shapes without this bit leave the field
// as creation and setup left it.
constexpr int kNumberCopy = 2;
constexpr int kNoTexture = 4;
constexpr int kNoCulling = 8;

// The order matters: the mesh must be filled before objectFinishSetup runs, and the finish bits
// are applied last, on top of what setup left. Any failing step ends the call with false and the
// later steps do not run.
template <typename Fill>
bool makePrimitive(int number, const char* name, int finish, Fill fill) {
    if (!objectCreationGuard(number)) return false;
    if (!objectCreateNamed(number, name)) return false;
    objectRecord* o = objectGetOwn(number);
    if (!o || !fill(o->rootFrame->mesh.get())) return false;
    if (!objectFinishSetup(number)) return false;
    // The record is looked up again after setup instead of relying on the pointer fetched before
    // it.
    o = objectGetOwn(number);
    if (!o) return false;
    if (finish & kBoxCollision) {
        o->bounds.collisionType = kCollisionBox;
        o->bounds.axisAligned = 0;
    }
    if (finish & kNumberCopy) o->numberCopy = number;
    if (finish & kNoTexture) objectTexture(number, 0);
    if (finish & kNoCulling) objectSetCull(number, 0);
    return true;
}

// One vertex before it is packed: position, normal, texture coordinates. The aggregate
// initialisers below depend on this field order.
struct vertexSpec {
    float x, y, z, nx, ny, nz, u, v;
};

// An empty idx makes a mesh drawn straight from its vertices. primitiveCount is not derived from
// the lists, so the caller must match it to them: six indices, or six unindexed vertices, make 2
// for a triangle list.
bool fillVertices(K3D::cMesh* m, uint32_t fvf, const std::vector<vertexSpec>& vs, const std::vector<uint16_t>& idx,
                  int primitiveType, int primitiveCount, uint32_t colour = kWhite) {
    // Must come first, because the writes below go into the arrays it sizes.
    if (!meshSetupVertexFormat(m, fvf, static_cast<int>(vs.size()), static_cast<int>(idx.size()))) return false;
    for (size_t i = 0; i < vs.size(); ++i) {
        const vertexSpec& s = vs[i];
        // All attributes are handed over whatever the format; the mesh's layout steers where they
        // go.
        vertexWriteByLayout(m->vertices.data(), m, static_cast<int>(i), s.x, s.y, s.z, s.nx, s.ny, s.nz, colour, s.u,
                            s.v);
    }
    std::copy(idx.begin(), idx.end(), m->indices.begin());
    m->primitiveType = primitiveType;
    m->drawVertexCount = static_cast<int32_t>(vs.size());
    m->primitiveCount = primitiveCount;
    return true;
}

// Four corners of one quad in the XY plane from (x0, y0) to (x1, y1), facing -z, with its two
// triangles.
void appendCellQuad(std::vector<vertexSpec>& vs, std::vector<uint16_t>& idx, float x0, float y0, float x1, float y1) {
    // The index of this quad's first corner, so quads can be appended one after another. With four
    // vertices present a is 4 and the new indices are 4, 5, 6, 6, 7, 4. The vertex count must stay
    // within 16 bits.
    const uint16_t a = static_cast<uint16_t>(vs.size());
    vs.push_back({x0, y0, 0, 0, 0, -1, 0, 0});
    vs.push_back({x1, y0, 0, 0, 0, -1, 1, 0});
    vs.push_back({x1, y1, 0, 0, 0, -1, 1, 1});
    vs.push_back({x0, y1, 0, 0, 0, -1, 0, 1});
    for (uint16_t k : {0, 1, 2, 2, 3, 0}) idx.push_back(static_cast<uint16_t>(a + k));
}

// Two triangles over four corners given as upper-left, upper-right, lower-left, lower-right.
std::vector<vertexSpec> twoTriangles(const vertexSpec& ul, const vertexSpec& ur, const vertexSpec& ll,
                                     const vertexSpec& lr) {
    // With no index list the lower-left and upper-right corners, the ends of the shared diagonal,
    // are stored twice. Both triangles turn the same way, so culling treats them alike.
    return {ul, ur, ll, ll, ur, lr};
}

}  // namespace

// Unlike the other shapes here except the cone, a sphere is not given box collision.
bool objectMakeSphereEx(int number, float diameter, int rows, int columns) {
    return makePrimitive(number, "sphere", kNoTexture, [&](K3D::cMesh* m) {
        return meshMakeSphere(m, diameter / 2.0f, 0, 0, 0, rows, columns);
    });
}

bool objectMakeSphere(int number, float diameter) { return objectMakeSphereEx(number, diameter, 12, 12); }

// Halving the sizes centres the box on the object's origin: a width of 10 spans x from -5 to 5.
bool objectMakeBox(int number, float width, float height, float depth) {
    return makePrimitive(number, "box", kBoxCollision | kNumberCopy | kNoTexture, [&](K3D::cMesh* m) {
        return meshMakeColourBox(m, -width / 2, -height / 2, -depth / 2, width / 2, height / 2, depth / 2,
                                 kFvfPositionNormalUv);
    });
}

bool objectMakeCube(int number, float size) { return objectMakeBox(number, size, size, size); }

// Takes half sizes, so hx = 5 gives the same span as a width of 10 in objectMakeBox. The format
// here also has a diffuse colour, which meshMakeColourBox fills with the box colour.
bool objectMakeBoxHalfExtents(int number, float hx, float hy, float hz) {
    return makePrimitive(number, "box", kBoxCollision | kNumberCopy | kNoTexture, [&](K3D::cMesh* m) {
        return meshMakeColourBox(m, -hx, -hy, -hz, hx, hy, hz, kFvfPositionNormalDiffuseUv);
    });
}

// Goes through meshMakeBox, which textures only three of the faces, and leaves numberCopy alone.
bool objectMakeBoxAlt(int number, float width, float height, float depth) {
    return makePrimitive(number, "box", kBoxCollision | kNoTexture, [&](K3D::cMesh* m) {
        return meshMakeBox(m, -width / 2, -height / 2, -depth / 2, width / 2, height / 2, depth / 2);
    });
}

bool objectMakeQuad(int number, float width, float height) {
    return makePrimitive(number, "quad", kBoxCollision | kNoTexture | kNumberCopy | kNoCulling,
                         [&](K3D::cMesh* m) { return meshMakeQuad(m, width / 2, height / 2); });
}

bool objectMakeSquarePlane(int number, float size) { return objectMakePlane(number, size, size); }

bool objectMakePlane(int number, float width, float height) {
    return makePrimitive(number, "plane", kBoxCollision | kNoTexture | kNumberCopy | kNoCulling,
                         [&](K3D::cMesh* m) { return meshMakePlane(m, width / 2, height / 2); });
}

// Any facing other than 0 gives the back-facing plane. The two paths also differ in numberCopy,
// which only the facing 0 path sets.
bool objectMakePlaneFacing(int number, int facing, float width, float height) {
    if (facing == 0) return objectMakePlane(number, width, height);
    return makePrimitive(number, "plane", kBoxCollision | kNoTexture | kNoCulling,
                         [&](K3D::cMesh* m) { return meshMakePlaneBack(m, width / 2, height / 2); });
}

bool objectMakeQuadXZ(int number, float width, float depth, bool coloured) {
    // The horses' ground shadows live in a window of a shared texture.
    const bool whole = renderMode == kRendererOpenGLAlt;
    // The window covers u from about 0.120 to 0.239, which on a texture 2048 wide is columns 245
    // to 490, and the first half of v. The render mode is read once here, so a later change of
    // mode does not alter the coordinates of an existing object.
    const float u0 = whole ? 0.0f : 245.0f / 2048.0f, u1 = whole ? 1.0f : 245.0f / 1024.0f;
    const float v0 = 0.0f, v1 = whole ? 1.0f : 0.5f;
    const float x = width / 2, z = depth / 2;
    // The quad is centred on the origin with its normal up; the +z edge takes v1 and the -z edge
    // v0.
    auto vs = twoTriangles({-x, 0, z, 0, 1, 0, u0, v1}, {x, 0, z, 0, 1, 0, u1, v1}, {-x, 0, -z, 0, 1, 0, u0, v0},
                           {x, 0, -z, 0, 1, 0, u1, v0});
    return makePrimitive(number, "plane", kBoxCollision | kNoTexture | kNoCulling, [&](K3D::cMesh* m) {
        return fillVertices(m, coloured ? kFvfPositionNormalDiffuseUv : kFvfPositionNormalUv, vs, {},
                            K3D::kTriangleList, 2);
    });
}

bool objectMakeQuadXY(int number, float width, float height) {
    const float x = width / 2, y = height / 2;
    // Here u falls from 1 at -x to 0 at +x, the reverse of appendCellQuad, and the normal is +z
    // instead of -z.
    auto vs = twoTriangles({-x, y, 0, 0, 0, 1, 1, 0}, {x, y, 0, 0, 0, 1, 0, 0}, {-x, -y, 0, 0, 0, 1, 1, 1},
                           {x, -y, 0, 0, 0, 1, 0, 1});
    return makePrimitive(number, "plane", kBoxCollision | kNoTexture | kNumberCopy | kNoCulling, [&](K3D::cMesh* m) {
        return fillVertices(m, kFvfPositionNormalDiffuseUv, vs, {}, K3D::kTriangleList, 2);
    });
}

bool objectMakeIntQuad(int number, float width, float height) {
    std::vector<vertexSpec> vs;
    std::vector<uint16_t> idx;
    // The quad starts at the origin instead of being centred on it, and its sizes lose their
    // fraction: a width of 10.7 gives 10.
    appendCellQuad(vs, idx, 0, 0, std::trunc(width), std::trunc(height));
    return makePrimitive(number, "plane", kBoxCollision | kNumberCopy | kNoTexture | kNoCulling, [&](K3D::cMesh* m) {
        return fillVertices(m, kFvfPositionNormalUv, vs, idx, K3D::kTriangleList, 2);
    });
}

bool objectMakeCellPlane(int number, int rows, int columns, float width, float height) {
    // Each cell takes four vertices and six indices of 16 bits.
    if (rows < 1 || columns < 1 || static_cast<long long>(rows) * columns * 6 >= 65536) return false;
    // The check above keeps these divisors at 1 or more. It allows at most 10922 cells, which
    // means 65532 indices and 43688 vertices, so the 16-bit corner numbers cannot wrap. A width of
    // 10.9 over 4 columns gives cells 2.5 wide.
    const float cw = std::trunc(width) / columns, ch = std::trunc(height) / rows;
    std::vector<vertexSpec> vs;
    std::vector<uint16_t> idx;
    // Corners are multiplied out from the cell number, not summed up, so neighbouring cells get
    // exactly the same edge. Each cell has its own four vertices and shows the whole texture.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) appendCellQuad(vs, idx, c * cw, r * ch, (c + 1) * cw, (r + 1) * ch);
    return makePrimitive(number, "plane", kBoxCollision | kNoTexture | kNoCulling, [&](K3D::cMesh* m) {
        return fillVertices(m, kFvfPositionNormalUv, vs, idx, K3D::kTriangleList, rows * columns * 2);
    });
}

// Unlike objectMakeCellPlane, neighbouring cells share vertices, so n columns need n + 1 vertices
// per row. Both limits are tested in 64 bits before anything is built.
bool objectMakePlaneGrid(int number, float width, float depth, int columns, int rows) {
    if (columns < 1 || rows < 1 || static_cast<long long>(columns + 1) * (rows + 1) > 65536 ||
        static_cast<long long>(columns) * rows * 6 >= 65536)
        return false;
    std::vector<vertexSpec> vs;
    std::vector<uint16_t> idx;
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= columns; ++i) {
            // Dividing by the full size stretches the texture once over the whole grid. The
            // positions start at the origin and keep their fractions.
            float x = width * i / columns, z = depth * j / rows;
            vs.push_back({x, 0, z, 0, 1, 0, x / width, z / depth});
        }
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            // a is the cell's corner nearest the origin and b the one a row further along z. With
            // 4 columns, cell j = 1, i = 2 has a = 7 and b = 12, giving triangles 7, 12, 13 and 7,
            // 13, 8.
            uint16_t a = static_cast<uint16_t>(j * (columns + 1) + i);
            uint16_t b = static_cast<uint16_t>(a + columns + 1);
            for (uint16_t k : {a, b, static_cast<uint16_t>(b + 1), a, static_cast<uint16_t>(b + 1),
                               static_cast<uint16_t>(a + 1)})
                idx.push_back(k);
        }
    return makePrimitive(number, "plane", kBoxCollision | kNoTexture | kNoCulling, [&](K3D::cMesh* m) {
        return fillVertices(m, kFvfPositionUv, vs, idx, K3D::kTriangleList, columns * rows * 2);
    });
}

bool objectMakeLineGrid(int number, float size) {
    // The spacing comes from the truncated size, while the lines run the full size. For 100 the
    // spacing is 4 and the 25 lines of each direction lie at 0 to 96.
    const float s = std::trunc(size) / 25.0f;
    std::vector<vertexSpec> vs;
    for (int i = 0; i < 25; ++i) {
        vs.push_back({0, 0, i * s, 0, 0, -1, 0, 0});
        vs.push_back({size, 0, i * s, 0, 0, -1, 0, 0});
    }
    for (int i = 0; i < 25; ++i) {
        vs.push_back({i * s, 0, 0, 0, 0, -1, 0, 0});
        vs.push_back({i * s, 0, size, 0, 0, -1, 0, 0});
    }
    return makePrimitive(number, "plane", kBoxCollision | kNoTexture | kNoCulling, [&](K3D::cMesh* m) {
        return fillVertices(m, kFvfPositionNormalUv, vs, {}, kLineList, 50);
    });
}

bool objectMakeTriangle(int number, float x1, float y1, float z1, float x2, float y2, float z2, float x3, float y3,
                        float z3) {
    // The corners are used as given, with a fixed normal and texture coordinates that do not
    // depend on them.
    std::vector<vertexSpec> vs = {
        {x1, y1, z1, 0, 0, -1, 0, 0}, {x2, y2, z2, 0, 0, -1, 1, 0}, {x3, y3, z3, 0, 0, -1, 1, 1}};
    return makePrimitive(number, "triangle", kBoxCollision | kNoTexture | kNoCulling, [&](K3D::cMesh* m) {
        return fillVertices(m, kFvfPositionNormalUv, vs, {}, K3D::kTriangleList, 1);
    });
}

bool objectMakeCylinder(int number, float size) {
    const float r = size / 2, pi = std::numbers::pi_v<float>;
    std::vector<vertexSpec> vs;
    // Steps of 12 degrees give 31 pairs. The last pair lies where the first does but has u = 0
    // instead of 1, so the texture closes without running backwards over the final segment. The 62
    // strip vertices make 60 triangles, the side wall only.
    for (int i = 0; i <= 30; ++i) {
        float a = i * 12.0f * pi / 180.0f, c = std::cos(a), s = std::sin(a);
        float u = 1.0f - i / 30.0f;
        vs.push_back({c * r, size / 2, s * r, c, 0, s, u, 0});
        vs.push_back({c * r, -size / 2, s * r, c, 0, s, u, 1});
    }
    return makePrimitive(number, "cylinder", kBoxCollision | kNoTexture, [&](K3D::cMesh* m) {
        return fillVertices(m, kFvfPositionNormalUv, vs, {}, K3D::kTriangleStrip, 60);
    });
}

bool objectMakeCone(int number, float size) {
    const float r = size / 2, pi = std::numbers::pi_v<float>, step = 2.0f * pi / 11.0f;
    // atan(2) is the slope of a side that rises size over a radius of size / 2, about 63.4
    // degrees; k comes to about 0.295.
    const float k = (90.0f - std::atan(2.0f) * 57.295776f) / 90.0f;
    std::vector<vertexSpec> vs;
    auto rim = [&](int i) {
        float x = std::cos(i * step) * r, z = std::sin(i * step) * r;
        Vec3 n;
        vec3Normalize(n, Vec3(x, k, z));
        return std::pair{Vec3(x, -size / 2, z), n};
    };
    // The apex is stored once per segment because its normal and u differ each time. Segment i
    // therefore owns vertex 2i at the apex and 2i + 1 on the rim.
    for (int i = 0; i <= 10; ++i) {
        auto [p, n] = rim(i);
        vs.push_back({0, size / 2, 0, n.x, n.y, n.z, 1.0f - i / 11.0f, 0});
        vs.push_back({p.x, p.y, p.z, n.x, n.y, n.z, 1.0f - i / 11.0f, 1});
    }
    // The closing rim vertex, where the first one is.
    auto [p, n] = rim(11);
    vs.push_back({p.x, p.y, p.z, n.x, n.y, n.z, 0, 1});
    // Each triangle runs from a segment's apex over its rim vertex to the next rim vertex.
    std::vector<uint16_t> idx;
    // Segment 0 uses 0, 1, 3. The last, segment 10, uses 20, 21 and then 22, the closing vertex,
    // since 2i + 3 would be 23 and past the end.
    for (int i = 0; i <= 10; ++i)
        for (int c : {2 * i, 2 * i + 1, i < 10 ? 2 * i + 3 : 22}) idx.push_back(static_cast<uint16_t>(c));
    return makePrimitive(number, "cone", kNoTexture, [&](K3D::cMesh* m) {
        return fillVertices(m, kFvfPositionNormalUv, vs, idx, K3D::kTriangleList, 11);
    });
}
