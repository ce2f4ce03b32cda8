// The stream builder and the Direct3D 9 tangent pass.
#include "engine3d/core/mesh_stream_builder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <utility>

#include "platform/d3d9/d3dx9.h"

namespace {

// Works on geometry held as named streams of three floats per vertex and derives normals, texture
// coordinates and tangent frames from it. build copies inputs to outputs, then goes through
// normals, coordinates, seams and tangents in that order, each step using the earlier ones;
// splitting appends vertices at the end. computeTangentFrame wraps this for D3DX: it reads a mesh
// into streams, runs build and writes the result to a new mesh with the same declaration. One
// number addresses a vertex in all streams, so they must stay equally long.
struct V3 {
    float x = 0, y = 0, z = 0;
    float& operator[](int i) { return i == 0 ? x : i == 1 ? y : z; }
    float operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }
};

V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
float dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
// A zero vector stays zero.
V3 normalise(V3 v) {
    const float l = std::sqrt(dot(v, v));
    return l > 0.0f ? V3{v.x / l, v.y / l, v.z / l} : V3{};
}

// The outputs by name, kept as positions since outputs grow while a build runs.
class Streams {
public:
    explicit Streams(std::vector<VertexStream>& list) : list_(list) {
        for (size_t i = 0; i < list_.size(); ++i) at_[list_[i].name] = i;
    }
    VertexStream* find(const std::string& name) {
        auto it = at_.find(name);
        return it == at_.end() ? nullptr : &list_[it->second];
    }
    // Appending may move the list and break references handed out before, which is why build
    // reserves room first.
    VertexStream& need(const std::string& name) {
        if (VertexStream* s = find(name)) return *s;
        list_.push_back({name, {}, {}});
        at_[name] = list_.size() - 1;
        return list_.back();
    }
    // Neither get nor put checks anything: the stream must exist and hold vertex v.
    V3 get(const std::string& name, int v) {
        const std::vector<float>& f = find(name)->floats;
        return {f[3 * v], f[3 * v + 1], f[3 * v + 2]};
    }
    void put(const std::string& name, int v, V3 p) {
        std::vector<float>& f = find(name)->floats;
        f[3 * v] = p.x, f[3 * v + 1] = p.y, f[3 * v + 2] = p.z;
    }
    // A copy of vertex v at the end of every vertex stream; answers its number.
    int split(int v) {
        // Triangles keep pointing at the old vertex until the caller changes them. With 8
        // vertices, split(3) appends vertex 8 to each vertex stream and answers 8.
        int made = 0;
        for (VertexStream& s : list_) {
            if (s.name == "indices") continue;
            s.floats.insert(s.floats.end(), {s.floats[3 * v], s.floats[3 * v + 1], s.floats[3 * v + 2]});
            made = static_cast<int>(s.floats.size() / 3) - 1;
        }
        return made;
    }
    std::vector<VertexStream>& list() { return list_; }

private:
    std::vector<VertexStream>& list_;
    std::map<std::string, size_t> at_;
};

// The generated coordinate of one vertex: u from the angle around the box's longest axis, v
// along it.
struct axisWrap {
    int major, a, b;
};

// The major axis is the longest, a the longer of the other two and b the shortest. Extents 1, 2, 5
// give major z, a = y, b = x. On ties x is preferred as the major axis, then z.
axisWrap wrapAxes(float ex, float ey, float ez) {
    if (ex >= ey && ex >= ez) return ey <= ez ? axisWrap{0, 2, 1} : axisWrap{0, 1, 2};
    if (ez >= ey && ez >= ex) return ey <= ex ? axisWrap{2, 0, 1} : axisWrap{2, 1, 0};
    return ex <= ez ? axisWrap{1, 2, 0} : axisWrap{1, 0, 2};
}

void generateCoordinates(Streams& out, int n) {
    V3 lo{}, hi{};
    for (int i = 0; i < n; ++i) {
        V3 p = out.get("position", i);
        for (int k = 0; k < 3; ++k) {
            // The first vertex sets both ends; starting from zero would draw the origin into the
            // box.
            lo[k] = i == 0 ? p[k] : std::min(lo[k], p[k]);
            hi[k] = i == 0 ? p[k] : std::max(hi[k], p[k]);
        }
    }
    const V3 extent{std::fabs(hi.x - lo.x), std::fabs(hi.y - lo.y), std::fabs(hi.z - lo.z)};
    const V3 centre{(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, (lo.z + hi.z) * 0.5f};
    const axisWrap w = wrapAxes(extent.x, extent.y, extent.z);
    VertexStream& tex = out.need("tex0");
    tex.floats.resize(static_cast<size_t>(n) * 3);
    for (int i = 0; i < n; ++i) {
        // Points from the vertex to the centre, so the highest vertex along the major axis has
        // along = -0.5 and v = 0, which is stored as 1.
        const V3 d = centre - out.get("position", i);
        float a = d[w.a];
        // Keeps the angle defined for a vertex on the axis itself, where both arguments of atan2
        // would be 0; such a vertex gets u = 0.25.
        if (std::fabs(a) < 0.0001f) a = a < 0.0f ? -0.0001f : 0.0001f;
        // Maps the angle to 0..1 and turns it back by a quarter. An angle of 0 gives 0.5 and then
        // 0.25; minus three quarters of pi gives 0.125, then -0.125, which wraps to 0.875.
        float u = std::clamp(std::atan2(d[w.b], a) / 3.141592654f * 0.5f + 0.5f, 0.0f, 1.0f) - 0.25f;
        if (u < 0.0f) u += 1.0f;
        // A flat box has no length to spread v along.
        const float along = extent[w.major] > 0.0f ? d[w.major] / extent[w.major] : 0.0f;
        const float v = std::clamp(along + 0.5f, 0.0f, 1.0f);
        out.put("tex0", i, {u, 1.0f - v, 1.0f});
    }
}

}  // namespace

// The names listed in outputs choose what is computed; asking for either tangent or binormal also
// brings in the other, the normals and the coordinates. On a false answer the outputs have already
// been cleared or overwritten.
bool cMeshStreamBuilder::build(const std::vector<VertexStream>& inputs, std::vector<VertexStream>& outputs,
                               float creaseAngle, int tangentSplit, int seam, int normalWeight) {
    std::map<std::string, size_t> in;
    for (size_t i = 0; i < inputs.size(); ++i) in[inputs[i].name] = i;
    for (VertexStream& s : outputs) {
        // Emptied first, so that old content cannot pass for input.
        s.ints.clear();
        s.floats.clear();
        auto it = in.find(s.name);
        if (it != in.end()) s = inputs[it->second];
    }
    // Room for the four streams a build may append, so that no stream moves while in use.
    outputs.reserve(outputs.size() + 4);
    Streams out(outputs);
    const char* missing = !in.count("indices")      ? "Missing indices from input"
                          : !out.find("indices")    ? "Missing indices from output"
                          : !in.count("position")   ? "Missing position from input"
                          : !out.find("position")   ? "Missing position from output"
                                                    : nullptr;
    if (missing) {
        errors.emplace_back(missing);
        return false;
    }

    const std::vector<float> positions = out.find("position")->floats;
    // Counts the original vertices in whole triples and stays fixed while splits add vertices from
    // n onwards.
    const int n = static_cast<int>(positions.size() / 3);
    std::vector<std::set<int>> copies(static_cast<size_t>(n));
    for (VertexStream& s : outputs) {
        if (s.name == "indices") continue;
        // A requested stream without input starts as a copy of the positions, which gives it the
        // right length; the steps below overwrite those they compute.
        if (s.floats.empty()) s.floats = positions;
        // A short stream is padded so that every vertex has its triple.
        s.floats.resize(static_cast<size_t>(n) * 3, 0.0f);
    }
    const bool texWanted = out.find("tex0") != nullptr;
    const bool tangentWanted = out.find("tangent") || out.find("binormal");
    const bool normalWanted = out.find("normal") != nullptr;
    const bool normalGiven = in.count("normal") > 0;

    // Triangles whose vertex numbers lie outside the vertices take no part.
    std::vector<int32_t>& tri = out.find("indices")->ints;
    auto triangles = [&] { return tri.size() / 3; };
    auto usable = [&](size_t t) {
        for (int k = 0; k < 3; ++k)
            if (tri[3 * t + k] < 0 || tri[3 * t + k] >= n) return false;
        return true;
    };
    // Judged once, before any split: the numbers of split vertices are n or more and would fail
    // this test although they are good.
    std::vector<bool> valid(triangles());
    for (size_t t = 0; t < triangles(); ++t) valid[t] = usable(t);

    // Normals that were given are never computed again, whatever normalWeight says.
    if ((normalWanted || tangentWanted) && !normalGiven) {
        VertexStream& normals = out.need("normal");
        normals.floats.assign(static_cast<size_t>(n) * 3, 0.0f);
        for (size_t t = 0; t < triangles(); ++t) {
            if (!valid[t]) continue;
            const int a = tri[3 * t], b = tri[3 * t + 1], c = tri[3 * t + 2];
            const V3 pa = out.get("position", a);
            // With both edges at unit length, the length of the product is the sine of the angle
            // at corner a: 1 for a right angle, 0.5 for 30 degrees. Unless unit normals are asked
            // for, this is the triangle's weight in the sums.
            V3 nrm = cross(normalise(out.get("position", b) - pa), normalise(out.get("position", c) - pa));
            if (normalWeight == kUnitFaceNormals) nrm = normalise(nrm);
            for (int v : {a, b, c}) out.put("normal", v, out.get("normal", v) + nrm);
        }
        // A vertex that no valid triangle uses ends with a zero normal.
        for (int v = 0; v < n; ++v) out.put("normal", v, normalise(out.get("normal", v)));
    }

    if (texWanted || tangentWanted) {
        if (!in.count("tex0")) {
            generateCoordinates(out, n);
        } else if (!out.find("tex0")) {
            // The coordinates were given but not requested; the tangent step still needs them.
            out.need("tex0").floats = inputs[in["tex0"]].floats;
            out.find("tex0")->floats.resize(static_cast<size_t>(n) * 3, 0.0f);
        }
        if (seam == kFixSeams) {
            for (size_t t = 0; t < triangles(); ++t) {
                if (!valid[t]) continue;
                for (int axis = 0; axis < 2; ++axis)
                    for (int k = 0; k < 3; ++k) {
                        int32_t& here = tri[3 * t + k];
                        int32_t& next = tri[3 * t + (k + 1) % 3];
                        const float a = out.get("tex0", here)[axis], b = out.get("tex0", next)[axis];
                        // A difference of half the range or more is taken as an edge that wraps
                        // round. With u 0.9 and 0.1, the second vertex is copied and the copy
                        // moved to 1.1, so the edge spans 0.2 instead of 0.8.
                        if (std::fabs(a - b) < 0.5f) continue;
                        // A reference into the triangle list, so that only this corner is moved to
                        // the copy while other triangles keep the old vertex.
                        int32_t& lower = a < b ? here : next;
                        const int old = lower;
                        const int made = out.split(old);
                        V3 coord = out.get("tex0", made);
                        coord[axis] += 1.0f;
                        out.put("tex0", made, coord);
                        copies[old].insert(made);
                        // Becomes entry number made, because copies grows by one with each new
                        // vertex. The original and its copy now name each other.
                        copies.push_back({old});
                        lower = made;
                    }
            }
        }
    }

    if (tangentWanted) {
        // The positions only supply the length, so that split has a triple to copy; the real
        // values are put in at the end.
        out.need("tangent").floats = out.find("position")->floats;
        out.need("binormal").floats = out.find("position")->floats;
        // Compared with dot products of unit vectors: a crease angle of 60 degrees, in radians,
        // gives a limit of 0.5.
        const float limit = std::cos(creaseAngle);
        struct Frame {
            V3 tangent, binormal, normal;
        };
        std::vector<Frame> frames(triangles());
        std::map<std::pair<int, int>, size_t> edges;
        for (size_t t = 0; t < triangles(); ++t) {
            if (!valid[t]) continue;
            const int a = tri[3 * t], b = tri[3 * t + 1], c = tri[3 * t + 2];
            const V3 pa = out.get("position", a), pb = out.get("position", b), pc = out.get("position", c);
            const V3 ta = out.get("tex0", a), tb = out.get("tex0", b), tc = out.get("tex0", c);
            Frame& f = frames[t];
            // Finds, axis by axis, how position changes per unit of u and of v. Corners (0,0,0),
            // (2,0,0), (0,2,0) with coordinates (0,0), (1,0), (0,1) give k = (1,-2,0) for x, so
            // tangent.x is 2 and binormal.x is 0. Normalised, the tangent is (1,0,0) and the
            // binormal (0,1,0).
            for (int axis = 0; axis < 3; ++axis) {
                const V3 e1{pb[axis] - pa[axis], tb.x - ta.x, tb.y - ta.y};
                const V3 e2{pc[axis] - pa[axis], tc.x - ta.x, tc.y - ta.y};
                const V3 k = cross(e1, e2);
                // k.x depends on the coordinates alone and is twice the triangle's area in them.
                // Near 0 there is no direction to find; the frame stays zero and adds nothing to
                // the sums.
                if (std::fabs(k.x) > 0.000001f) {
                    f.tangent[axis] = -k.y / k.x;
                    f.binormal[axis] = -k.z / k.x;
                }
            }
            f.tangent = normalise(f.tangent);
            f.binormal = normalise(f.binormal);
            f.normal = normalise(cross(f.tangent, f.binormal));
            if (tangentSplit != kSplitAtCreases) continue;
            for (int k = 0; k < 3; ++k) {
                int32_t& here = tri[3 * t + k];
                int32_t& next = tri[3 * t + (k + 1) % 3];
                // Putting the smaller number first lets two triangles that run along an edge in
                // opposite directions meet at the same key.
                const std::pair<int, int> key{std::min(here, next), std::max(here, next)};
                auto seen = edges.find(key);
                if (seen == edges.end()) {
                    // The first triangle on an edge stays its reference; later ones are compared
                    // with it.
                    edges[key] = t;
                    continue;
                }
                const Frame& g = frames[seen->second];
                // Absolute values make opposite directions count as alike: at a limit of 0.5, a
                // product of -0.9 passes and 0.4 splits the edge.
                if (limit > std::fabs(dot(f.tangent, g.tangent)) || limit > std::fabs(dot(f.binormal, g.binormal)) ||
                    limit > std::fabs(dot(f.normal, g.normal))) {
                    const int first = out.split(here);
                    const int second = out.split(next);
                    // One entry for each new vertex keeps copies in step with the vertex numbers.
                    // They stay empty, so the two sides of a crease do not share their sums.
                    copies.emplace_back();
                    copies.emplace_back();
                    here = first;
                    next = second;
                }
            }
        }
        // Read again because splits may have added vertices beyond n.
        const size_t count = out.find("position")->floats.size() / 3;
        std::vector<V3> tangentSum(count), binormalSum(count);
        for (size_t t = 0; t < triangles(); ++t) {
            if (!valid[t]) continue;
            for (int k = 0; k < 3; ++k) {
                // The frames are unit vectors or zero, so a large triangle weighs no more than a
                // small one.
                tangentSum[tri[3 * t + k]] = tangentSum[tri[3 * t + k]] + frames[t].tangent;
                binormalSum[tri[3 * t + k]] = binormalSum[tri[3 * t + k]] + frames[t].binormal;
            }
        }
        if (seam == kFixSeams)
            for (size_t v = 0; v < count && v < copies.size(); ++v)
                for (int c : copies[v]) {
                    tangentSum[v] = tangentSum[v] + tangentSum[c];
                    binormalSum[v] = binormalSum[v] + binormalSum[c];
                }
        for (size_t v = 0; v < count; ++v) {
            out.put("tangent", static_cast<int>(v), normalise(tangentSum[v]));
            out.put("binormal", static_cast<int>(v), normalise(binormalSum[v]));
        }
    }
    return true;
}

namespace {

constexpr int kDeclSize = static_cast<int>(MAX_FVF_DECL_SIZE);

// Floats an element holds, of the float and colour types the tangent pass writes.
int elementWords(const D3DVERTEXELEMENT9& e) {
    switch (e.Type) {
        case D3DDECLTYPE_FLOAT1: case D3DDECLTYPE_D3DCOLOR: return 1;
        case D3DDECLTYPE_FLOAT2: return 2;
        case D3DDECLTYPE_FLOAT3: return 3;
        case D3DDECLTYPE_FLOAT4: return 4;
        default: return 0;
    }
}

void writeTriple(uint8_t* at, const D3DVERTEXELEMENT9& e, const std::vector<float>& from, size_t v, int most) {
    // A four-float normal gets three values and keeps its fourth, a two-float one gets two. A type
    // that elementWords does not know counts 0 and is left alone.
    const int words = std::min(elementWords(e), most);
    if (words == 0 || from.size() < 3 * v + 3) return;
    std::memcpy(at + e.Offset, &from[3 * v], sizeof(float) * static_cast<size_t>(words));
}

// Position, normal and the first coordinate pair of every vertex, and the triangles.
bool readStreams(ID3DXMesh* mesh, std::vector<VertexStream>& inputs) {
    ID3DXMesh* plain = nullptr;
    // Passed on to the clone because it also decides below how wide the indices are read.
    const DWORD wide = mesh->GetOptions() & D3DXMESH_32BIT;
    if (FAILED(mesh->CloneMeshFVF(D3DXMESH_SYSTEMMEM | wide, D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1, nullptr,
                                  &plain)))
        return false;
    void* vertices = nullptr;
    void* indices = nullptr;
    bool read = false;
    if (SUCCEEDED(plain->LockVertexBuffer(D3DLOCK_READONLY, &vertices)) && vertices) {
        if (SUCCEEDED(plain->LockIndexBuffer(D3DLOCK_READONLY, &indices)) && indices) {
            const DWORD n = plain->GetNumVertices(), faces = plain->GetNumFaces();
            inputs = {{"position", {}, {}}, {"normal", {}, {}}, {"tex0", {}, {}}, {"indices", {}, {}}};
            for (DWORD v = 0; v < n; ++v) {
                // The clone's fixed format makes each vertex 8 floats, whatever the source layout:
                // three of position, three of normal and two of coordinates.
                const float* f = static_cast<const float*>(vertices) + 8 * static_cast<size_t>(v);
                inputs[0].floats.insert(inputs[0].floats.end(), {f[0], f[1], f[2]});
                inputs[1].floats.insert(inputs[1].floats.end(), {f[3], f[4], f[5]});
                inputs[2].floats.insert(inputs[2].floats.end(), {f[6], f[7], 0.0f});
            }
            for (size_t i = 0; i < 3 * static_cast<size_t>(faces); ++i)
                inputs[3].ints.push_back(wide ? static_cast<const uint32_t*>(indices)[i]
                                              : static_cast<const uint16_t*>(indices)[i]);
            read = true;
            plain->UnlockIndexBuffer();
        }
        plain->UnlockVertexBuffer();
    }
    // Reached whether or not the locks succeeded, so the clone never outlives the call.
    plain->Release();
    return read;
}

}  // namespace

// Takes over the caller's reference. On success the given mesh is released and a new one returned;
// on failure the given mesh itself comes back. The caller must go on with the returned pointer
// only.
ID3DXMesh* computeTangentFrame(ID3DXMesh* mesh, bool splitAtCreases, bool fixSeams, bool weightNormals) {
    if (!mesh) return nullptr;
    D3DVERTEXELEMENT9 declaration[MAX_FVF_DECL_SIZE];
    if (FAILED(mesh->GetDeclaration(declaration))) return mesh;
    std::vector<VertexStream> inputs;
    if (!readStreams(mesh, inputs)) return mesh;
    // The order matters, as the code below picks these by number, from 0 for position to 5 for
    // binormal. All six are listed, so build has none to append.
    std::vector<VertexStream> outputs = {{"position", {}, {}}, {"indices", {}, {}}, {"tex0", {}, {}},
                                         {"normal", {}, {}},   {"tangent", {}, {}}, {"binormal", {}, {}}};
    cMeshStreamBuilder builder;
    if (!builder.build(inputs, outputs, kCreaseAngle, splitAtCreases ? kSplitAtCreases : kKeepCreases,
                       fixSeams ? kFixSeams : kKeepSeams, weightNormals ? kWeightedNormals : kUnitFaceNormals))
        return mesh;
    const std::vector<float>& position = outputs[0].floats;
    const std::vector<int32_t>& triangles = outputs[1].ints;
    const DWORD vertices = static_cast<DWORD>(position.size() / 3), faces = static_cast<DWORD>(triangles.size() / 3);
    ID3DXMesh* made = nullptr;
    // With unchanged counts, a clone brings along the elements not written below, such as further
    // coordinate sets. A mesh of a new size starts without them.
    const HRESULT hr = vertices == mesh->GetNumVertices() && faces == mesh->GetNumFaces()
                           ? mesh->CloneMesh(D3DXMESH_SYSTEMMEM, declaration, nullptr, &made)
                           : D3DXCreateMesh(faces, vertices, D3DXMESH_SYSTEMMEM, declaration, nullptr, &made);
    if (FAILED(hr) || !made) return mesh;
    void* vertexData = nullptr;
    void* indexData = nullptr;
    if (FAILED(made->LockVertexBuffer(0, &vertexData)) || !vertexData) {
        made->Release();
        return mesh;
    }
    const DWORD stride = made->GetNumBytesPerVertex();
    for (DWORD v = 0; v < vertices; ++v) {
        uint8_t* at = static_cast<uint8_t*>(vertexData) + static_cast<size_t>(v) * stride;
        for (int i = 0; i < kDeclSize && declaration[i].Stream != 0xFF; ++i) {
            const D3DVERTEXELEMENT9& e = declaration[i];
            switch (e.Usage) {
                case D3DDECLUSAGE_POSITION: writeTriple(at, e, outputs[0].floats, v, 3); break;
                case D3DDECLUSAGE_NORMAL: writeTriple(at, e, outputs[3].floats, v, 3); break;
                case D3DDECLUSAGE_TEXCOORD:
                    // Only the first coordinate set was read, so only it is written, without the
                    // third float that the stream carries.
                    if (e.UsageIndex == 0) writeTriple(at, e, outputs[2].floats, v, 2);
                    break;
                case D3DDECLUSAGE_TANGENT: writeTriple(at, e, outputs[4].floats, v, 3); break;
                case D3DDECLUSAGE_BINORMAL: writeTriple(at, e, outputs[5].floats, v, 3); break;
                case D3DDECLUSAGE_COLOR: {
                    const float full = 255.0f;
                    // Colours are set here rather than carried over: each word becomes the float
                    // 255.0.
                    for (int w = 0; w < elementWords(e); ++w) std::memcpy(at + e.Offset + 4 * w, &full, 4);
                    break;
                }
                default: break;
            }
        }
    }
    made->UnlockVertexBuffer();
    if (SUCCEEDED(made->LockIndexBuffer(0, &indexData)) && indexData) {
        for (size_t i = 0; i < triangles.size(); ++i)
            static_cast<uint16_t*>(indexData)[i] = static_cast<uint16_t>(triangles[i]);
        made->UnlockIndexBuffer();
    }
    // The earlier returns hand this mesh back, so its reference may be given up only here.
    mesh->Release();
    return made;
}
