// Reading ".x" files into the temporary model: geometry in a first pass, animation in a second.
#include "engine3d/services/x_import.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

#include "framework/core/KMiscTools.h"
#include "framework/window/KWindowD3D9.h"
#include "platform/d3d9/dxfile.h"

namespace K3D {

namespace {

// Turns the bytes of one .x file into the single model below, which xImportModel hands out.
// importXFile loads a file and gives its bytes to importXMemory, which clears the model, adds the
// root frame and runs pass twice over the same bytes: geometry builds frames and meshes, then
// animation fills the sets. Both visitors walk the data objects recursively through eachChild and
// decode members with a Cursor. A read or call that they report as failed ends the import and
// leaves the model empty. splitSubsets comes last, when the meshes are complete.
xModel model;

// The template block handed to the reader before a file: the set in our text form.
const char kTemplates[] =
    "xof 0302txt 0032\n"
    "template Frame { [...] }\n"
    "template Mesh { DWORD nVertices; array Vector vertices[nVertices]; DWORD nFaces; "
    "array MeshFace faces[nFaces]; [...] }\n";

// Holds one COM reference and gives it back at the end of the scope, so early returns need no
// cleanup. It is filled through &p. Keep it a local: a copy would release the same reference
// twice.
template <class T>
struct Released {
    T* p = nullptr;
    ~Released() {
        if (p) p->Release();
    }
};

// A cursor over an object's packed members; reading past the end fails.
class Cursor {
public:
    // A null object or a failed GetData leaves an empty range with ok still true; the first value
    // read then clears it. The cursor points into the data object's own buffer, so it must not
    // outlive that object.
    explicit Cursor(IDirectXFileData* data) {
        DWORD size = 0;
        void* bytes = nullptr;
        if (data && SUCCEEDED(data->GetData(nullptr, &size, &bytes))) {
            at_ = static_cast<const uint8_t*>(bytes);
            end_ = at_ + (bytes ? size : 0);
        }
    }
    size_t left() const { return static_cast<size_t>(end_ - at_); }
    bool ok() const { return ok_; }
    // memcpy is used because packed members may not be aligned for T. A short read returns zero
    // without moving, and ok_ is never set back to true, so a caller can read a run of values and
    // test ok once at the end.
    template <class T>
    T get() {
        T v{};
        if (left() < sizeof v) {
            ok_ = false;
            return v;
        }
        std::memcpy(&v, at_, sizeof v);
        at_ += sizeof v;
        return v;
    }
    uint32_t dword() { return get<uint32_t>(); }
    float real() { return get<float>(); }
    // The block holds a pointer to the string, not its characters, so this steps over one pointer
    // and copies the text behind it.
    std::string text() {
        const char* s = get<const char*>();
        return s ? s : "";
    }
    Mat4 matrix() {
        float m[16];
        for (float& v : m) v = real();
        return Mat4(m);
    }
    // A count no larger than the values of each bytes that are left.
    uint32_t count(size_t each) {
        // Checked before callers size vectors by it, so a corrupt count cannot ask for a huge
        // allocation. With each = 12 and 100 bytes left, 8 passes and 9 fails. Dividing avoids the
        // overflow that n * each could have. A failure gives 0, so the loops that follow do not
        // run.
        const uint32_t n = dword();
        if (each && n > left() / each) ok_ = false;
        return ok_ ? n : 0;
    }

private:
    const uint8_t* at_ = nullptr;
    const uint8_t* end_ = nullptr;
    bool ok_ = true;
};

std::string nameOf(IDirectXFileObject* object) {
    DWORD size = 0;
    // The first call asks only for the size, which includes the terminating zero: a three-letter
    // name reports 4 and is cut back to 3 below.
    if (FAILED(object->GetName(nullptr, &size)) || size == 0) return {};
    std::string name(size, '\0');
    if (FAILED(object->GetName(name.data(), &size))) return {};
    name.resize(size ? size - 1 : 0);
    return name;
}

bool unnamed(const std::string& name) { return name.empty() || name == "$NoName$"; }

bool typeIs(IDirectXFileData* data, const GUID& id) {
    const GUID* type = nullptr;
    return SUCCEEDED(data->GetType(&type)) && type && *type == id;
}

// Every child as data: references are resolved. Calls f(child data) in order; false when a call fails.
template <class F>
bool eachChild(IDirectXFileData* data, F&& f) {
    while (true) {
        // Lives for one turn of the loop, so f must not keep the pointer it is given.
        Released<IDirectXFileObject> child;
        HRESULT hr = data->GetNextObject(&child.p);
        // Running out of children is the one successful end; every other failure stops the walk.
        if (hr == DXFILEERR_NOMOREOBJECTS) return true;
        if (FAILED(hr) || !child.p) return false;
        Released<IDirectXFileData> asData;
        // A plain data child answers this query. A reference does not, and is resolved to the
        // object it names, so f sees both alike. A child that is neither fails the walk.
        if (FAILED(child.p->QueryInterface(IID_IDirectXFileData, reinterpret_cast<void**>(&asData.p)))) {
            Released<IDirectXFileDataReference> reference;
            if (FAILED(child.p->QueryInterface(IID_IDirectXFileDataReference, reinterpret_cast<void**>(&reference.p))) ||
                FAILED(reference.p->Resolve(&asData.p)))
                return false;
        }
        if (!f(asData.p)) return false;
    }
}

// ---------------------------------------------------------------- meshes

struct WorkVertex {
    // The zero defaults reach the output: a mesh without normals or texture coordinates is written
    // with zeros there.
    float position[3] = {}, normal[3] = {}, uv0[2] = {}, uv1[2] = {}, uv2[2] = {};
};

// Gathers one mesh before its vertex layout is known, since the layout depends on children that
// come after the positions and faces. readMesh fills positions and triangles, readMeshChild the
// rest.
struct Work {
    std::vector<WorkVertex> vertices;
    std::vector<std::array<uint32_t, 3>> triangles;
    // The source face of each triangle, needed because materials are listed by face while one face
    // may give several triangles.
    std::vector<int32_t> triangleFaces;
    size_t faceCount = 0;
    int extraSets = 0;
    std::vector<std::pair<uint32_t, std::array<float, 4>>> colours;
    std::vector<int32_t> faceMaterials;
    std::vector<xMaterial> materials;
    std::vector<xBone> bones;
    int32_t maxPerVertex = 0, maxPerFace = 0, boneCount = 0;
};

// The faces as fans: (c0, c[k-1], c[k]) for k = 2 .. n-1; faces of fewer than three corners give none.
bool readFaces(Cursor& c, std::vector<std::array<uint32_t, 3>>& triangles, std::vector<int32_t>* faces, size_t* count) {
    // A face takes at least the 4 bytes of its own corner count, so 4 bounds the number of faces.
    const uint32_t n = c.count(4);
    for (uint32_t f = 0; f < n && c.ok(); ++f) {
        const uint32_t corners = c.count(4);
        std::vector<uint32_t> index(corners);
        for (uint32_t& i : index) i = c.dword();
        // A face 4, 5, 6, 7 gives (4, 5, 6) and (4, 6, 7), both recorded with the same face
        // number.
        for (uint32_t k = 2; k < corners; ++k) {
            triangles.push_back({index[0], index[k - 1], index[k]});
            if (faces) faces->push_back(static_cast<int32_t>(f));
        }
    }
    if (count) *count = n;
    return c.ok();
}

bool readMaterial(IDirectXFileData* data, xMaterial& m) {
    Cursor c(data);
    std::array<float, 4> face{};
    for (float& v : face) v = c.real();
    m.power = c.real();
    float specular[3], emissive[3];
    for (float& v : specular) v = c.real();
    for (float& v : emissive) v = c.real();
    if (!c.ok()) return false;
    // The file has one face colour, used for both diffuse and ambient. Specular and emissive have
    // three parts there, so their fourth is set to 1.
    m.diffuse = m.ambient = face;
    m.specular = {specular[0], specular[1], specular[2], 1.0f};
    m.emissive = {emissive[0], emissive[1], emissive[2], 1.0f};
    return eachChild(data, [&](IDirectXFileData* child) {
        // Other children return true so that they do not end the walk. If several texture names
        // come, the last one stays.
        if (typeIs(child, TID_TextureFilename)) {
            Cursor t(child);
            m.texture = t.text();
            return t.ok();
        }
        return true;
    });
}

// Adds one child to the work data, chosen by its type; an unknown type changes nothing and
// succeeds. The vertices and triangles must be filled already, because normals and coordinates are
// matched against them.
bool readMeshChild(IDirectXFileData* child, Work& w) {
    Cursor c(child);
    const size_t vertexCount = w.vertices.size();
    if (typeIs(child, TID_MeshNormals)) {
        const uint32_t n = c.count(12);
        std::vector<std::array<float, 3>> normals(n);
        for (auto& v : normals)
            for (float& x : v) x = c.real();
        std::vector<std::array<uint32_t, 3>> faces;
        if (!readFaces(c, faces, nullptr, nullptr)) return false;
        // Normals have their own face list, so corner k of triangle t names a vertex in one list
        // and a normal in the other. They are paired only when both lists give the same number of
        // triangles; otherwise the normals stay unchanged. A vertex shared by triangles with
        // different normals keeps the last one written.
        if (faces.size() == w.triangles.size())
            for (size_t t = 0; t < faces.size(); ++t)
                for (int k = 0; k < 3; ++k) {
                    const uint32_t vertex = w.triangles[t][k], normal = faces[t][k];
                    if (vertex < vertexCount && normal < n) std::memcpy(w.vertices[vertex].normal, normals[normal].data(), 12);
                }
    } else if (typeIs(child, TID_MeshTextureCoords)) {
        const uint32_t n = c.count(8);
        for (uint32_t i = 0; i < n && c.ok(); ++i) {
            const float u = c.real(), v = c.real();
            if (i < vertexCount) w.vertices[i].uv0[0] = u, w.vertices[i].uv0[1] = v;
        }
    } else if (typeIs(child, TID_FVFData)) {
        const uint32_t code = c.dword();
        const uint32_t n = c.count(4);
        std::vector<float> values(n);
        for (float& v : values) v = c.real();   // the DWORDs hold float bits
        // The number of floats each vertex takes from the values. With 0 the loop below stores
        // nothing.
        const size_t per = code == 258 ? 2 : code == 770 ? 4 : 0;
        w.extraSets = code == 770 ? 2 : 1;
        // Only whole groups are used: 7 values at 2 each fill 3 vertices and the last value is
        // ignored.
        for (size_t i = 0; per && i < vertexCount && (i + 1) * per <= values.size(); ++i) {
            w.vertices[i].uv1[0] = values[i * per];
            w.vertices[i].uv1[1] = values[i * per + 1];
            if (per == 4) {
                w.vertices[i].uv2[0] = values[i * per + 2];
                w.vertices[i].uv2[1] = values[i * per + 3];
            }
        }
    } else if (typeIs(child, TID_MeshVertexColors)) {
        const uint32_t n = c.count(20);
        for (uint32_t i = 0; i < n && c.ok(); ++i) {
            const uint32_t index = c.dword();
            std::array<float, 4> rgba{};
            for (float& v : rgba) v = c.real();
            // Kept aside by index, because the packed vertices do not exist until readMesh has
            // seen all children.
            w.colours.emplace_back(index, rgba);
        }
    } else if (typeIs(child, TID_MeshMaterialList)) {
        // Read only to step over it: the materials are counted by the children found below.
        const uint32_t materials = c.dword();
        const uint32_t n = c.count(4);
        w.faceMaterials.resize(n);
        for (int32_t& m : w.faceMaterials) m = static_cast<int32_t>(c.dword());
        // A second list replaces the first one instead of adding to it.
        w.materials.clear();
        if (!eachChild(child, [&](IDirectXFileData* m) {
                if (!typeIs(m, TID_Material)) return true;
                w.materials.emplace_back();
                return readMaterial(m, w.materials.back());
            }))
            return false;
        (void)materials;
    } else if (typeIs(child, TID_XSkinMeshHeader)) {
        // The header is accepted in two widths: exactly 12 bytes are read as three 32-bit values,
        // anything else as three 16-bit ones, which fails below 6 bytes.
        if (c.left() == 12) {
            w.maxPerVertex = static_cast<int32_t>(c.dword());
            w.maxPerFace = static_cast<int32_t>(c.dword());
            w.boneCount = static_cast<int32_t>(c.dword());
        } else {
            w.maxPerVertex = c.get<uint16_t>();
            w.maxPerFace = c.get<uint16_t>();
            w.boneCount = c.get<uint16_t>();
        }
    } else if (typeIs(child, TID_SkinWeights)) {
        xBone b;
        b.name = c.text();
        // An influence takes 8 bytes, 4 for the index and 4 for the weight, but they lie in
        // separate runs: all indices, then all weights, then the matrix.
        const uint32_t n = c.count(8);
        b.vertexIndices.resize(n);
        for (int32_t& i : b.vertexIndices) i = static_cast<int32_t>(c.dword());
        b.weights.resize(n);
        for (float& f : b.weights) f = c.real();
        b.offsetMatrix = c.matrix();
        w.bones.push_back(std::move(b));
    } else if (typeIs(child, TID_DeclData)) {
        const uint32_t n = c.count(16);
        std::vector<std::array<uint32_t, 4>> elements(n);
        for (auto& e : elements)
            for (uint32_t& v : e) v = c.dword();
        // One run of floats follows the elements and holds the vertices one after another, each
        // with its elements in the listed order.
        const uint32_t words = c.count(4);
        std::vector<float> data(words);
        for (float& v : data) v = c.real();
        size_t at = 0;
        // With a null out the floats are stepped over without being stored, which keeps later
        // elements in place. Past the end of the data nothing is written.
        auto take = [&](float* out, int count) {
            for (int k = 0; k < count; ++k, ++at)
                if (out && at < data.size()) out[k] = data[at];
        };
        for (size_t v = 0; v < vertexCount && at < data.size(); ++v)
            for (const auto& e : elements) {
                switch (e[2]) {
                    case 5: take(e[3] == 0 ? w.vertices[v].uv0 : nullptr, 2); break;
                    case 3: take(w.vertices[v].normal, 3); break;
                    case 6:
                    case 7: take(nullptr, 3); break;
                    case 10: take(nullptr, 4); break;
                    default: break;
                }
            }
    }
    return c.ok();
}

// Clamps to 0..1 and rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128.
uint8_t channel(float c) { return c >= 1.0f ? 255 : c <= 0.0f ? 0 : static_cast<uint8_t>(c * 255.0f + 0.5f); }

// Every index gets its own vertex; old vertex i's last copy is recorded for the bones.
void expandLargeMesh(xMesh& m) {
    // With three old vertices, indices 2, 0, 2 become 0, 1, 2 over copies of old vertices 2, 0 and
    // 2, and lastCopy ends as 1, -1, 2. The -1 marks a vertex that no index uses.
    std::vector<uint8_t> vertices(m.indices32.size() * static_cast<size_t>(m.vertexSize));
    std::vector<int32_t> lastCopy(static_cast<size_t>(m.vertexCount), -1);
    for (size_t i = 0; i < m.indices32.size(); ++i) {
        const uint32_t old = m.indices32[i];
        // Relies on readMesh having refused indices past the vertices; without that check this
        // would read outside m.vertices.
        std::memcpy(&vertices[i * m.vertexSize], &m.vertices[old * static_cast<size_t>(m.vertexSize)],
                    static_cast<size_t>(m.vertexSize));
        lastCopy[old] = static_cast<int32_t>(i);
        m.indices32[i] = static_cast<uint32_t>(i);
    }
    m.vertices = std::move(vertices);
    m.vertexCount = m.drawVertexCount = static_cast<int32_t>(m.indices32.size());
    for (xBone& b : m.bones)
        for (int32_t& v : b.vertexIndices)
            v = v >= 0 && static_cast<size_t>(v) < lastCopy.size() ? lastCopy[static_cast<size_t>(v)] : v;
}

// Works in a fixed order: positions and faces from the object itself, then its children, and only
// then layout, materials, packed vertices and indices. A false return leaves out partly filled, so
// the caller must drop it.
bool readMesh(IDirectXFileData* data, xMesh& out) {
    Work w;
    Cursor c(data);
    const uint32_t n = c.count(12);
    w.vertices.resize(n);
    for (WorkVertex& v : w.vertices)
        for (float& x : v.position) x = c.real();
    if (!readFaces(c, w.triangles, &w.triangleFaces, &w.faceCount)) return false;
    // Indices outside the vertices would read past them when the mesh is drawn.
    for (const auto& t : w.triangles)
        for (uint32_t i : t)
            if (i >= n) return false;
    if (!eachChild(data, [&](IDirectXFileData* child) { return readMeshChild(child, w); })) return false;

    const bool colours = !w.colours.empty();
    out.fvf = w.extraSets == 2 ? 786 : w.extraSets == 1 ? 530 : 274;
    // The sizes add up the parts copied below: 12 for position, 12 for normal and 8 for uv0 make
    // 32, each extra set adds 8 and a colour 4. Two extra sets with colours make 52. Size, fvf and
    // the order of the copies must change together.
    out.vertexSize = w.extraSets == 2 ? 48 : w.extraSets == 1 ? 40 : 32;
    if (colours) {
        out.fvf |= 64;
        out.vertexSize += 4;
    }
    out.vertexCount = out.drawVertexCount = static_cast<int32_t>(n);
    out.indexCount = static_cast<int32_t>(w.triangles.size() * 3);
    out.primitiveCount = static_cast<int32_t>(w.triangles.size());
    out.primitiveType = 4;

    // Materials: a triangle takes its face's index; faces past the list take the last one.
    out.triangleMaterials.resize(w.triangles.size());
    for (size_t t = 0; t < w.triangles.size(); ++t) {
        const size_t face = static_cast<size_t>(w.triangleFaces[t]);
        // A list with the single entry 2 therefore gives 2 to every face, and a missing list gives
        // 0.
        out.triangleMaterials[t] = w.faceMaterials.empty() ? 0
                                   : face < w.faceMaterials.size() ? w.faceMaterials[face]
                                                                  : w.faceMaterials.back();
    }
    out.materials = w.materials;
    for (const xMaterial& m : w.materials) out.textureNames.push_back(m.texture);
    if (!w.materials.empty()) {
        out.material = w.materials[0];
        out.ownMaterial = 1;
    } else {
        // A default entry keeps materials and textureNames equally long and never empty at this
        // point.
        out.materials.push_back(xMaterial());
        out.textureNames.push_back("");
    }

    out.vertices.assign(static_cast<size_t>(n) * static_cast<size_t>(out.vertexSize), 0);
    for (uint32_t i = 0; i < n; ++i) {
        uint8_t* p = &out.vertices[static_cast<size_t>(i) * static_cast<size_t>(out.vertexSize)];
        const WorkVertex& v = w.vertices[i];
        std::memcpy(p, v.position, 12);
        std::memcpy(p + 12, v.normal, 12);
        size_t at = 24;
        if (colours) {
            // Vertices that the colour list does not mention stay white.
            const uint32_t white = 0xFFFFFFFFu;
            std::memcpy(p + at, &white, 4);
            at += 4;
        }
        std::memcpy(p + at, v.uv0, 8);
        at += 8;
        if (w.extraSets >= 1) std::memcpy(p + at, v.uv1, 8), at += 8;
        if (w.extraSets >= 2) std::memcpy(p + at, v.uv2, 8);
    }
    // Overwrites the white at byte 24, just after position and normal. Alpha goes in the top byte,
    // then red, green and blue: (1, 0, 0, 1) becomes 0xFFFF0000. A repeated index takes its last
    // colour.
    for (const auto& [index, rgba] : w.colours) {
        if (index >= n) continue;
        const uint32_t argb = static_cast<uint32_t>(channel(rgba[3])) << 24 | static_cast<uint32_t>(channel(rgba[0])) << 16 |
                              static_cast<uint32_t>(channel(rgba[1])) << 8 | channel(rgba[2]);
        std::memcpy(&out.vertices[static_cast<size_t>(index) * static_cast<size_t>(out.vertexSize) + 24], &argb, 4);
    }
    if (colours) out.ownMaterial = 0;
    // Only one of the two index lists is filled, and splitSubsets tells by an empty indices32 that
    // the 16-bit list is in use. With 65535 vertices the highest index is 65534, which still fits
    // 16 bits.
    const bool wide = n > 65535;
    for (const auto& t : w.triangles)
        for (uint32_t i : t) {
            if (wide) out.indices32.push_back(i);
            else out.indices16.push_back(static_cast<uint16_t>(i));
        }
    out.maxWeightsPerVertex = w.maxPerVertex;
    out.maxWeightsPerFace = w.maxPerFace;
    out.boneCount = w.boneCount;
    // The header's count limits the bones kept: a count of 2 with three weight blocks keeps the
    // first two, and without a header none are kept.
    for (int32_t b = 0; b < w.boneCount && static_cast<size_t>(b) < w.bones.size(); ++b) out.bones.push_back(w.bones[b]);
    // Has to come last, as it rewrites the finished vertices, indices and bone indices.
    if (wide) expandLargeMesh(out);
    return true;
}

// ---------------------------------------------------------------- passes

int newFrame(const std::string& name, int parent) {
    xFrame f;
    f.name = name;
    f.parent = parent;
    f.nextSibling = model.frames[static_cast<size_t>(parent)].firstChild;
    model.frames.push_back(f);
    const int index = static_cast<int>(model.frames.size() - 1);
    model.frames[static_cast<size_t>(parent)].firstChild = index;
    return index;
}

bool geometry(IDirectXFileData* data, int frame, int depth);

bool geometryChildren(IDirectXFileData* data, int frame, int depth) {
    return eachChild(data, [&](IDirectXFileData* child) { return geometry(child, frame, depth + 1); });
}

// Visitor of the first pass; frame is the index of the frame that owns the object. Types without a
// branch are searched for children under the same frame.
bool geometry(IDirectXFileData* data, int frame, int depth) {
    // Bounds the recursion, since nesting and references come from the file; level 65 fails the
    // import.
    if (depth > 64) return false;
    const std::string name = nameOf(data);
    if (typeIs(data, TID_Frame)) return geometryChildren(data, newFrame(name, frame), depth);
    if (typeIs(data, TID_FrameTransformMatrix)) {
        Cursor c(data);
        // A matrix outside every frame object lands on the root, because pass starts at frame 0.
        model.frames[static_cast<size_t>(frame)].localMatrix = c.matrix();
        return c.ok();
    }
    if (typeIs(data, TID_Mesh)) {
        int into = frame;
        // A frame holds one mesh, so a second one gets a child frame of its own. The first one may
        // instead lend its name to an unnamed frame.
        if (model.frames[static_cast<size_t>(frame)].mesh >= 0) into = newFrame(name, frame);
        else if (unnamed(model.frames[static_cast<size_t>(frame)].name) && !unnamed(name))
            model.frames[static_cast<size_t>(frame)].name = name;
        xMesh mesh;
        if (!readMesh(data, mesh)) return false;
        model.meshes.push_back(std::move(mesh));
        model.frames[static_cast<size_t>(into)].mesh = static_cast<int>(model.meshes.size() - 1);
        return true;
    }
    // Left to the second pass. Descending here would turn frames referenced by an animation into
    // extra model frames.
    if (typeIs(data, TID_AnimationSet) || typeIs(data, TID_Animation) || typeIs(data, TID_AnimationKey)) return true;
    return geometryChildren(data, frame, depth);
}

bool readKeys(IDirectXFileData* data, xAnimationSet& set, xAnimation& a) {
    Cursor c(data);
    const uint32_t type = c.dword();
    // A key takes at least 8 bytes: its time and its number of values.
    const uint32_t n = c.count(8);
    std::vector<std::pair<uint32_t, std::vector<float>>> keys(n);
    for (auto& [time, values] : keys) {
        time = c.dword();
        values.resize(c.count(4));
        for (float& v : values) v = c.real();
        // Ends as the greatest key time over all animations of the set.
        set.length = std::max(set.length, time);
    }
    if (!c.ok()) return false;
    // Missing values count as 0, so a key shorter than its type needs is not read past its end.
    auto value = [](const std::vector<float>& v, size_t i) { return i < v.size() ? v[i] : 0.0f; };
    switch (type) {
        case 0:
            a.rotationKeys.clear();
            // The file gives w first; the key stores x, y and z negated and then w. At time 10,
            // (0.5, 0.5, 0.5, 0.5) becomes (10, -0.5, -0.5, -0.5, 0.5).
            for (const auto& [t, v] : keys)
                a.rotationKeys.push_back({static_cast<float>(t), -value(v, 1), -value(v, 2), -value(v, 3), value(v, 0)});
            break;
        case 1:
        case 2: {
            auto& list = type == 1 ? a.scaleKeys : a.positionKeys;
            list.clear();
            for (const auto& [t, v] : keys) list.push_back({static_cast<float>(t), value(v, 0), value(v, 1), value(v, 2)});
            break;
        }
        case 4:
            a.matrixKeys.clear();
            for (size_t k = 0; k < keys.size(); ++k) {
                std::array<float, 33> key{};
                key[0] = static_cast<float>(keys[k].first);
                // Slots 1 to 16 hold the values, 17 to 32 their change per time unit. A value of 2
                // at time 10 and 6 at time 20 gives a change of (6 - 2) / 10 = 0.4.
                for (size_t i = 0; i < 16; ++i) key[1 + i] = value(keys[k].second, i);
                // The last key has no next one: its change stays 0.
                if (k + 1 < keys.size()) {
                    // Two keys at the same time would divide by zero, so the span is 1 then. The
                    // times become floats before the subtraction because unsigned values would
                    // wrap if the next key were earlier.
                    const float span = keys[k + 1].first == keys[k].first
                                           ? 1.0f
                                           : static_cast<float>(keys[k + 1].first) - static_cast<float>(keys[k].first);
                    for (size_t i = 0; i < 16; ++i) key[17 + i] = (value(keys[k + 1].second, i) - key[1 + i]) / span;
                }
                a.matrixKeys.push_back(key);
            }
            break;
        default: break;
    }
    return true;
}

// Visitor of the second pass; set and a stay null until an enclosing set and animation have been
// entered.
bool animation(IDirectXFileData* data, xAnimationSet* set, xAnimation* a, int depth) {
    if (depth > 64) return false;
    if (typeIs(data, TID_AnimationSet)) {
        // Inserting at the front leaves the sets in reverse file order and moves the earlier ones,
        // so no pointer to a set may be kept across it.
        model.sets.insert(model.sets.begin(), xAnimationSet{nameOf(data), 0, {}});
        // Sets are read one at a time: the new one stays at the front while its children are read.
        return eachChild(data, [&](IDirectXFileData* child) { return animation(child, &model.sets.front(), nullptr, depth + 1); });
    }
    if (typeIs(data, TID_Animation) && set) {
        set->animations.insert(set->animations.begin(), xAnimation{});
        // The object's own name stands until a frame child, read below, replaces it.
        set->animations.front().frame = nameOf(data);
        return eachChild(data, [&](IDirectXFileData* child) {
            return animation(child, set, &set->animations.front(), depth + 1);
        });
    }
    // Keys outside a set or an animation are skipped without failing the import.
    if (typeIs(data, TID_AnimationKey)) return !set || !a || readKeys(data, *set, *a);
    if (typeIs(data, TID_AnimationOptions)) {
        if (!a) return true;
        Cursor c(data);
        c.dword();
        a->linearPosition = c.dword() == 1 ? 1 : 0;
        return c.ok();
    }
    if (typeIs(data, TID_Frame) && a) {
        a->frame = nameOf(data);   // the frame it animates; its children are not read
        return true;
    }
    if (typeIs(data, TID_Animation)) return true;   // outside a set
    // Searches everything else as well, so a set nested in another object is found.
    return eachChild(data, [&](IDirectXFileData* child) { return animation(child, set, a, depth + 1); });
}

bool pass(const DXFILELOADMEMORY& source, bool animationPass) {
    Released<IDirectXFile> file;
    if (FAILED(DirectXFileCreate(&file.p))) return false;
    // The templates must be registered before objects are enumerated. The - 1 leaves out the
    // terminating zero of the literal.
    if (FAILED(file.p->RegisterTemplates(kTemplates, sizeof kTemplates - 1))) return false;
    Released<IDirectXFileEnumObject> objects;
    if (FAILED(file.p->CreateEnumObject(&source, DXFILELOAD_FROMMEMORY, &objects.p))) return false;
    while (true) {
        Released<IDirectXFileData> data;
        HRESULT hr = objects.p->GetNextDataObject(&data.p);
        if (hr == DXFILEERR_NOMOREOBJECTS) return true;
        if (FAILED(hr)) return false;
        if (!(animationPass ? animation(data.p, nullptr, nullptr, 0) : geometry(data.p, 0, 0))) return false;
    }
}

// Sub-sets by material when the materials' textures differ (or several have none).
void splitSubsets(xMesh& m) {
    if (m.materials.size() <= 1) {
        m.materials.clear();
        return;
    }
    const bool same = std::all_of(m.textureNames.begin(), m.textureNames.end(),
                                  [&](const std::string& n) { return n == m.textureNames.front(); });
    // One shared texture lets the mesh be drawn whole, so a single name is kept. Only texture
    // names are compared, not the materials' colours.
    if (same && !m.textureNames.front().empty()) {
        m.textureNames.resize(1);
        m.materials.clear();
        return;
    }
    auto& source16 = m.indices16;
    auto& source32 = m.indices32;
    std::vector<uint16_t> out16;
    std::vector<uint32_t> out32;
    // Regroups the indices so that each sub-set is one unbroken range. Triangle materials 1, 0, 1
    // give sub-set 0 first index 0 with 3 indices, and sub-set 1 first index 3 with 6.
    for (size_t j = 0; j < m.materials.size(); ++j) {
        xSubset s;
        s.material = m.materials[j];
        s.firstIndex = static_cast<int32_t>(source32.empty() ? out16.size() : out32.size());
        for (size_t t = 0; t < m.triangleMaterials.size(); ++t) {
            if (m.triangleMaterials[t] != static_cast<int32_t>(j)) continue;
            for (size_t k = 0; k < 3; ++k) {
                if (source32.empty()) out16.push_back(source16[t * 3 + k]);
                else out32.push_back(source32[t * 3 + k]);
            }
            ++s.triangleCount;
        }
        s.indexCount = s.triangleCount * 3;
        m.subsets.push_back(s);
    }
    if (source32.empty()) source16 = std::move(out16);
    else source32 = std::move(out32);
    // Counted again because a triangle whose material number matches no entry is not copied.
    m.indexCount = static_cast<int32_t>(source32.empty() ? source16.size() : source32.size());
}

}  // namespace

xModel& xImportModel() { return model; }

// References to frames, meshes or sets taken earlier are invalid after this; the reference from
// xImportModel itself stays good.
void clearXImport() { model = xModel(); }

bool importXMemory(const void* bytes, size_t size) {
    clearXImport();
    // The loader takes the size as a 32-bit DWORD, so a larger block is refused before the cast
    // could cut it.
    if (!bytes || size > 0xFFFFFFFFu) return false;
    // Needed before the passes: geometry starts at frame 0, and newFrame reads its parent's entry.
    model.frames.push_back(xFrame());   // the root
    const DXFILELOADMEMORY source{bytes, static_cast<DWORD>(size)};
    if (!pass(source, false) || !pass(source, true)) {
        clearXImport();
        return false;
    }
    for (xMesh& m : model.meshes) splitSubsets(m);
    // A file with animations but no mesh counts as a failure.
    if (model.meshes.empty() || model.frames.empty()) {
        clearXImport();
        return false;
    }
    return true;
}

bool importXFile(const char* path) {
    // Clearing comes before the checks, so even a refused call drops the earlier model.
    clearXImport();
    // Models load through the Direct3D 9 device only.
    if (!path || renderMode != kRendererDirect3D9 || !g_d3d9Device) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return importXMemory(bytes.data(), bytes.size());
}

}  // namespace K3D
