/*
 * Collects shadow-casting triangles, sorts them into a binary box tree and tests one segment at a
 * time against it. addTriangles and addObject feed addFace, which holds accepted faces in a
 * pending list until build moves them into the tree. A test then walks the tree with the segment
 * in gShadowRay, so the ray must be set first and stay unchanged during the walk. Opaque faces end
 * the walk, while see-through ones may tint the light and let it continue. Texels for see-through
 * faces are copied once per texture and shared among the faces.
 */
#include "course/lightmap/shadow_tree.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "course/lightmap/engine_access.h"
#include "engine3d/core/frame_record.h"
#include "engine3d/core/image.h"
#include "engine3d/core/mesh.h"
#include "engine3d/core/object_record.h"
#include "engine3d/core/vertex_format.h"
#include "platform/d3d9/d3d9.h"
#include "platform/d3d9/d3dx9.h"
#include "platform/win32/message_box.h"

extern IDirect3DDevice9* g_d3d9Device;

namespace lightmap {

ShadowRay gShadowRay;

// The direction carries the segment's length, so the segment covers t from 0 to 1. A zero
// component gives an infinite reciprocal, which segmentMeetsBox is written to handle.
void ShadowRay::set(const Vec3& o, const Vec3& d) {
    origin = o;
    direction = d;
    reciprocal = {1.0f / d.x, 1.0f / d.y, 1.0f / d.z};
}

namespace {

// Ends the process, so callers carry on after their checks without a failure path.
[[noreturn]] void fail(const char* text) {
    MessageBoxA(nullptr, text, "Error", MB_OK);
    std::exit(1);
}

}  // namespace

// Finds where the segment meets the triangle from either side. The two ends' signed plane
// distances must not share a sign; an end lying on the plane gives a product of 0 and goes on to
// the edge test.
bool TreeFace::crossing(Vec3& at) const {
    const Vec3& o = gShadowRay.origin;
    const Vec3& d = gShadowRay.direction;
    const float a = dot(normal, o) + planeOffset;
    const float b = dot(normal, o + d) + planeOffset;
    if (a * b > 0) return false;
    const float nd = dot(normal, d);
    // With signed distances 3 at the start and -1 at the end, nd is -4 and t is 0.75. A segment
    // almost parallel to the plane would divide by nearly nothing, so its origin is taken as the
    // crossing point.
    const float t = std::fabs(nd) > 0.0001f ? a / -nd : 0.0f;
    at = o + d * t;
    for (int s = 0; s < 3; ++s) {
        const Vec3& vs = vertex[s];
        const Vec3& ve = vertex[(s + 1) % 3];
        // The cross product points inward from each edge because the normal follows the vertex
        // order. The small negative tolerance lets a point on an edge shared by two triangles
        // count for both, so rays do not slip through the seam.
        if (dot(at - vs, cross(normal, ve - vs)) < -0.000001f) return false;
    }
    return true;
}

// The colour is left alone: a shadow of 1 already removes the light when lightChart combines the
// two.
bool TreeFace::rayHit(Rgb*, float* shadow) const {
    Vec3 at;
    if (!crossing(at)) return false;
    if (shadow) *shadow = 1.0f;
    return true;
}

// Returning true stops the search; returning false lets the ray go on, possibly after changing
// colour and shadow. Mode 0 blocks unless the texel is black, mode 1 filters by alpha, and other
// modes tint by the texel colour only.
bool TransparentFace::rayHit(Rgb* colour, float* shadow) const {
    Vec3 p;
    if (!crossing(p)) return false;
    // Barycentric weights of p.
    const Vec3 e1 = vertex[1] - vertex[0], e2 = vertex[2] - vertex[0], ep = p - vertex[0];
    const float d11 = dot(e1, e1), d12 = dot(e1, e2), d22 = dot(e2, e2), dp1 = dot(ep, e1), dp2 = dot(ep, e2);
    const float den = d11 * d22 - d12 * d12;
    // A zero denominator leaves both weights at 0, so the first vertex's texture coordinates are
    // used.
    const float b1 = den != 0 ? (d22 * dp1 - d12 * dp2) / den : 0.0f;
    const float b2 = den != 0 ? (d11 * dp2 - d12 * dp1) / den : 0.0f;
    const float b0 = 1 - b1 - b2;
    // Coordinates above 1 stick to the last texel instead of wrapping round.
    float tu = std::min(b0 * u[0] + b1 * u[1] + b2 * u[2], 1.0f);
    float tv = std::min(b0 * v[0] + b1 * v[1] + b2 * v[2], 1.0f);
    // Without usable texels the face acts as opaque white: it blocks in mode 0 and blacks out the
    // light in mode 1.
    float A = 1, R = 1, G = 1, B = 1;
    if (texture && texture->width > 0 && texture->height > 0) {
        const int w = texture->width, h = texture->height;
        // Blends the four nearest texels. For width 5 and tu 0.6, x is 2.4, so columns 2 and 3 mix
        // at 0.6 to 0.4; at the last column the neighbour is the column itself.
        const float x = (w - 1) * tu, y = (h - 1) * tv;
        int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
        const float fx = x - ix, fy = y - iy;
        ix = std::clamp(ix, 0, w - 1), iy = std::clamp(iy, 0, h - 1);
        const int ix2 = ix < w - 1 ? ix + 1 : ix, iy2 = iy < h - 1 ? iy + 1 : iy;
        const uint32_t c00 = texture->argb[iy * w + ix], c10 = texture->argb[iy * w + ix2];
        const uint32_t c01 = texture->argb[iy2 * w + ix], c11 = texture->argb[iy2 * w + ix2];
        auto channel = [&](int shift) {
            auto c = [shift](uint32_t t) { return static_cast<float>((t >> shift) & 0xFF); };
            return ((c(c00) * (1 - fx) + c(c10) * fx) * (1 - fy) + (c(c01) * (1 - fx) + c(c11) * fx) * fy) / 255.0f;
        };
        A = channel(24), R = channel(16), G = channel(8), B = channel(0);
    }
    if (mode == 0) {
        if (R < 0.0001f && G < 0.0001f && B < 0.0001f) return false;
        if (shadow) *shadow = 1.0f;
        return true;
    }
    // Occlusion and probe rays pass no colour, so only mode 0 faces can stop them.
    if (!colour) return false;
    // An opaque texel removes the light but still returns false, so the walk continues and this
    // leaf is not remembered as the last hit.
    if (mode == 1 && A > 0.9999f) {
        *colour = Rgb{};
        if (shadow) *shadow = 1.0f;
        return false;
    }
    // Layers multiply, so their order does not matter. In mode 1 with alpha 0.5 and red 0.5, red
    // keeps 0.25 + 0.5 = 0.75 of its value, k is 0.75 and an untouched shadow of 0 rises to 0.25.
    const float w = mode == 1 ? A : 1.0f;
    const float k = mode == 1 ? 1 - A * A : 1.0f;
    colour->r = colour->r * R * w + colour->r * (1 - w);
    colour->g = colour->g * G * w + colour->g * (1 - w);
    colour->b = colour->b * B * w + colour->b * (1 - w);
    if (shadow) *shadow = 1 - (1 - *shadow) * k;
    return false;
}

// Cached by texture pointer until clear, so later changes to a texture are not picked up before
// then. A null source gives null, which the faces treat as opaque white.
std::shared_ptr<const TextureTexels> ShadowScene::copyTexture(IDirect3DTexture9* source) {
    if (!source) return nullptr;
    for (const auto& entry : cache_)
        if (entry.source == source) return entry.copy;
    D3DSURFACE_DESC desc{};
    if (source->GetLevelDesc(0, &desc) != D3D_OK) fail("Error Getting Transparent Texture Description");
    IDirect3DTexture9* copy = nullptr;
    // A managed A8R8G8B8 copy can be locked and read as 32-bit texels whatever the format or pool
    // of the source.
    if (!g_d3d9Device || g_d3d9Device->CreateTexture(desc.Width, desc.Height, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                                                     &copy, nullptr) != D3D_OK)
        fail("Failed To Copy Transparent Texture");
    copyTextureLevel0(source, copy);
    // The texels are read once here; the rays look them up without locking.
    auto texels = std::make_shared<TextureTexels>();
    texels->width = static_cast<int>(desc.Width);
    texels->height = static_cast<int>(desc.Height);
    texels->argb.assign(static_cast<size_t>(desc.Width) * desc.Height, 0xFFFFFFFFu);
    D3DLOCKED_RECT locked{};
    if (copy->LockRect(0, &locked, nullptr, D3DLOCK_READONLY) != D3D_OK) fail("Error Locking Transparent Texture");
    // Rows are copied one by one because the locked pitch may be larger than width * 4.
    for (UINT y = 0; y < desc.Height; ++y)
        std::memcpy(&texels->argb[y * desc.Width], static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch,
                    desc.Width * 4);
    // The texels are already copied by now, so a failed unlock is reported without ending the
    // program.
    if (copy->UnlockRect(0) != D3D_OK) MessageBoxA(nullptr, "Error Unlocking Transparent Texture", "Error", MB_OK);
    copy->Release();
    cache_.insert(cache_.begin(), TextureCopy{source, texels});
    return texels;
}

// Takes ownership and drops triangles too thin to give a dependable normal; the cross product's
// length is twice the area. The offset makes dot(normal, p) + planeOffset zero on the plane: a
// face at y = 5 with its normal up has offset -5, and a point at y = 7 measures 2.
void ShadowScene::addFace(std::unique_ptr<TreeFace> face) {
    const Vec3 n = cross(face->vertex[1] - face->vertex[0], face->vertex[2] - face->vertex[0]);
    if (length(n) < 0.00001f) return;
    face->normal = normalised(n);
    face->planeOffset = -dot(face->normal, face->vertex[1]);
    pending_.push_back(std::move(face));
    ++pendingCount_;
}

void ShadowScene::addTriangles(const std::vector<Vec3>& vertices) {
    // Each three vertices form a triangle; one or two left over are ignored.
    for (size_t i = 0; i + 2 < vertices.size(); i += 3) {
        auto face = std::make_unique<TreeFace>();
        face->vertex = {vertices[i], vertices[i + 1], vertices[i + 2]};
        addFace(std::move(face));
    }
}

// A t of zero or less adds opaque faces; a positive t adds see-through faces of mode t - 1 for
// meshes that have a texture stage.
void ShadowScene::addObject(objectRecord* object, int t, const EngineOps& ops) {
    if (!object) return;
    if (ops.objectUpdateMatrix) ops.objectUpdateMatrix(object);
    // An instance borrows its geometry from another object, while the matrices are still updated
    // for the instance itself.
    objectRecord* shape = object->instanceOf ? object->instanceOf : object;
    // An object whose caster mesh is flagged (a rail's finest level) casts from that mesh alone,
    // whichever level is on show.
    bool flagged = false;
    for (const K3D::cMesh* mesh : shape->meshes) flagged = flagged || (mesh && mesh->lightBuildCaster);
    for (frameRecord* limb : shape->frames) {
        K3D::cMesh* mesh = limb ? limb->mesh.get() : nullptr;
        if (!mesh || !(flagged ? mesh->lightBuildCaster : mesh->limbVisible)) continue;
        if (ops.limbUpdateWorldMatrix) ops.limbUpdateWorldMatrix(object, limb, mesh);
        // Strips have to be unpacked before the layout and counts are read, because the loop below
        // takes every three entries as one triangle.
        if (mesh->primitiveType == K3D::kTriangleStrip && ops.meshUnindex) ops.meshUnindex(mesh);
        vertexLayout layout;
        if (!mesh->getVertexFormat(layout)) layout.bytes = mesh->vertexSize;
        const int stride = mesh->vertexSize > 0 ? mesh->vertexSize : layout.bytes;
        // A position needs three floats, so a stride under 12 bytes cannot hold one.
        if (stride < 12 || mesh->vertexCount <= 0) continue;
        const bool indexed = mesh->indexCount > 0 && !mesh->indices.empty();
        const int count = indexed ? mesh->indexCount : mesh->vertexCount;
        const bool transparent = t > 0 && !mesh->stages.empty();
        std::shared_ptr<const TextureTexels> texels;
        if (transparent) {
            auto* data = dynamic_cast<cImageDataDX*>(mesh->stages[0].texture);
            texels = copyTexture(data ? static_cast<IDirect3DTexture9*>(data->texture) : nullptr);
        }
        // When there are no texture coordinates, the face keeps its initial ones.
        const bool hasUv = fvfTextureSets(mesh->fvf) > 0 || layout.tex[0][0] || layout.tex[0][1];
        for (int k = 0; k + 2 < count; k += 3) {
            std::unique_ptr<TreeFace> face;
            TransparentFace* tf = nullptr;
            if (transparent) {
                auto f = std::make_unique<TransparentFace>();
                tf = f.get();
                tf->mode = t - 1;
                tf->texture = texels;
                face = std::move(f);
            } else {
                face = std::make_unique<TreeFace>();
            }
            bool ok = true;
            for (int c = 0; c < 3 && ok; ++c) {
                const int vi = indexed ? (k + c < static_cast<int>(mesh->indices.size()) ? mesh->indices[k + c] : -1)
                                       : k + c;
                // The whole vertex must fit: with a stride of 32, vertex 10 needs 352 bytes.
                if (vi < 0 || static_cast<size_t>(vi + 1) * stride > mesh->vertices.size()) {
                    ok = false;  // an index past the vertex data: the triangle is left out
                    break;
                }
                const float* w = reinterpret_cast<const float*>(mesh->vertices.data() + static_cast<size_t>(vi) * stride);
                Vec3 p(w[layout.x], w[layout.y], w[layout.z]);
                // Geometry already in world space must not be transformed a second time.
                if (!object->worldSpaceGeometry) vec3TransformCoord(p, Vec3(p), limb->limbWorldMatrix);
                face->vertex[c] = p;
                if (tf && hasUv) tf->u[c] = w[layout.tex[0][0]], tf->v[c] = w[layout.tex[0][1]];
            }
            if (ok) addFace(std::move(face));
        }
    }
}

namespace {

void boundsOf(FaceTreeNode& node, const std::vector<std::unique_ptr<TreeFace>>& faces) {
    for (const auto& f : faces)
        for (const Vec3& p : f->vertex)
            for (int a = 0; a < 3; ++a) {
                node.boxMin[a] = std::min(node.boxMin[a], p[a]);
                node.boxMax[a] = std::max(node.boxMax[a], p[a]);
            }
    // The padding gives a flat set of faces, such as a level floor, a box with some thickness, so
    // rounding does not make the ray miss it.
    for (int a = 0; a < 3; ++a) node.boxMin[a] -= 0.0001f, node.boxMax[a] += 0.0001f;
}

float key(const TreeFace& f, int axis) { return (f.vertex[0][axis] + f.vertex[1][axis] + f.vertex[2][axis]) / 3.0f; }

// Takes the faces by value and hands them down, so in the end only leaves own any.
void buildNode(FaceTreeNode& node, std::vector<std::unique_ptr<TreeFace>> faces, size_t leafSize) {
    boundsOf(node, faces);
    const size_t n = faces.size();
    if (leafSize >= n) {
        node.faces = std::move(faces);
        return;
    }
    const float ex = node.boxMax.x - node.boxMin.x, ey = node.boxMax.y - node.boxMin.y,
                ez = node.boxMax.z - node.boxMin.z;
    int order[3];
    auto setOrder = [&](int a, int b, int c) { order[0] = a, order[1] = b, order[2] = c; };
    // Orders the axes from longest to shortest extent: extents 3, 5 and 4 give y, z, x.
    if (ex > ey) {
        if (ex < ez) setOrder(2, 0, 1);
        else if (ey > ez) setOrder(0, 1, 2);
        else setOrder(0, 2, 1);
    } else {
        if (ey < ez) setOrder(2, 1, 0);
        else if (ex > ez) setOrder(1, 0, 2);
        else setOrder(1, 2, 0);
    }
    std::vector<bool> side(n);
    // Marks the side of each face by its centroid and returns the difference between the two
    // counts. The marks of the latest call are the ones used for the division below.
    auto split = [&](int axis, float at) {
        long first = 0;
        for (size_t i = 0; i < n; ++i) first += (side[i] = key(*faces[i], axis) >= at);
        return std::labs(first - static_cast<long>(n - first));
    };
    auto centre = [&](int axis) { return (node.boxMin[axis] + node.boxMax[axis]) * 0.5f; };
    const double limit = 0.8 * n;
    // Evaluation stops at the first axis that divides well enough, leaving its marks in side. Of
    // 10 faces, an 8 to 2 split differs by 6 and is accepted, while 10 to 0 exceeds the limit of 8
    // and moves to the next axis.
    if (split(order[0], centre(order[0])) > limit && split(order[1], centre(order[1])) > limit &&
        split(order[2], centre(order[2])) > limit) {
        float mean = 0;
        for (const auto& f : faces) mean += key(*f, order[0]);
        mean /= static_cast<float>(n);
        // If the mean on the longest axis fails too, as when the centroids coincide, faces are
        // dealt out alternately. This gives both children at least one face, so the recursion
        // ends.
        if (split(order[0], mean) > 0.9 * n)
            for (size_t i = 0; i < n; ++i) side[i] = i % 2 == 0;
    }
    std::vector<std::unique_ptr<TreeFace>> a, b;
    for (size_t i = 0; i < n; ++i) (side[i] ? a : b).push_back(std::move(faces[i]));
    node.left = std::make_unique<FaceTreeNode>();
    node.right = std::make_unique<FaceTreeNode>();
    buildNode(*node.left, std::move(a), leafSize);
    buildNode(*node.right, std::move(b), leafSize);
}

bool testNode(FaceTreeNode& node, Rgb* colour, float* shadow, const std::vector<std::unique_ptr<TreeFace>>** last) {
    if (!segmentMeetsBox(node.boxMin, node.boxMax)) return false;
    if (node.isLeaf()) {
        for (const auto& f : node.faces)
            if (f->rayHit(colour, shadow)) {
                if (last) *last = &node.faces;
                return true;
            }
        return false;
    }
    if (testNode(*node.left, colour, shadow, last)) return true;
    if (testNode(*node.right, colour, shadow, last)) {
        // Puts the blocking child first, as the next ray is likely to hit the same part. A test
        // therefore changes the tree, but swapping the owning pointers does not move the nodes, so
        // a remembered leaf stays valid.
        std::swap(node.left, node.right);
        return true;
    }
    return false;
}

}  // namespace

// Narrows the 0 to 1 span by each axis in turn. From x = 0 with direction 10, a box from 4 to 6 is
// entered at 0.4 and left at 0.6; with direction 3 it would be entered at 1.33, past the segment's
// end, and is missed.
bool segmentMeetsBox(const Vec3& boxMin, const Vec3& boxMax) {
    float enter = 0.0f, leave = 1.0f;
    for (int a = 0; a < 3; ++a) {
        const float r = gShadowRay.reciprocal[a];
        const float o = gShadowRay.origin[a];
        float t0 = (boxMin[a] - o) * r, t1 = (boxMax[a] - o) * r;
        // A negative direction reaches the upper face first, so the two crossings change places.
        if (r < 0) std::swap(t0, t1);
        // A zero direction gives NaN for an origin on the slab face: it counts as inside.
        if (std::isnan(t0) || std::isnan(t1)) {
            if (o < boxMin[a] || o > boxMax[a]) return false;
            continue;
        }
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

// Replaces the earlier tree and uses up the pending faces, so a second build with nothing added
// gives an empty tree. Leaf lists remembered from the earlier tree become invalid.
int ShadowScene::build(int leafSize) {
    root_ = std::make_unique<FaceTreeNode>();
    std::vector<std::unique_ptr<TreeFace>> faces = std::move(pending_);
    pending_.clear();
    std::reverse(faces.begin(), faces.end());  // newest first
    const int n = static_cast<int>(faces.size());
    // The minimum of 2 keeps the recursion finite: with a leaf size of 0, a single face would be
    // divided without end.
    buildNode(*root_, std::move(faces), static_cast<size_t>(std::max(leafSize, 2)));
    return n;
}

// Without a tree, before build or after clear, nothing blocks the ray.
bool ShadowScene::test(Rgb* colour, float* shadow, const std::vector<std::unique_ptr<TreeFace>>** lastLeaf) {
    return root_ && testNode(*root_, colour, shadow, lastLeaf);
}

void ShadowScene::clear() {
    root_.reset();
    pending_.clear();
    pendingCount_ = 0;
    cache_.clear();
}

}  // namespace lightmap
