// The horse: a thoroughbred of lofted rings, skinned to 35 bones. Mesh 13 carries the body, neck,
// head and legs with the coat's side-view coordinates (u nose 0 to tail 1, v back 0 to hooves 1,
// so both sides mirror); mane and tail lie over the hair picture; the saddle cloth's number panels
// take one cell of the numbers atlas. Mesh 14 is the same horse turned coarser, hooves and ears
// included, which runners far from the camera show in place of mesh 13, the hooves and the ears.
#include <algorithm>
#include <cmath>

#include "tools/actorgen/models.h"

namespace actorgen {

namespace {

constexpr float kNoseX = 150.0f, kTailX = -86.0f, kBackY = 118.0f;

std::pair<float, float> coatUv(const Vec3& p) {
    return {std::clamp((kNoseX - p.x) / (kNoseX - kTailX), 0.0f, 1.0f), std::clamp((kBackY - p.y) / kBackY, 0.0f, 1.0f)};
}

// The barrel's cross-section along x: centre height and half-heights.
struct Section {
    float x, cy, ry, rz;
    int boneA, boneB;
    float t;
};

const std::vector<Section>& bodySections() {
    using namespace horse;
    static const std::vector<Section> s = {
        {-84, 100, 6, 5, Pelvis, Pelvis, 0},     {-80, 97, 15, 12, Pelvis, Pelvis, 0},
        {-72, 95, 22, 18, Pelvis, Pelvis, 0},    {-62, 93, 26, 21, Pelvis, Pelvis, 0},
        {-50, 91, 28, 23, Pelvis, Pelvis, 0},    {-38, 89, 29, 24, Pelvis, Spine1, 0.3f},
        {-26, 88, 29, 24, Pelvis, Spine1, 0.7f}, {-12, 87, 29, 25, Spine1, Spine1, 0},
        {2, 87, 30, 25, Spine1, Spine2, 0.5f},   {16, 88, 31, 25, Spine2, Spine2, 0},
        {30, 89, 31, 24, Spine2, Spine3, 0.4f},  {42, 90, 31, 22, Spine2, Spine3, 0.8f},
        {54, 91, 29, 19, Spine3, Spine3, 0},     {64, 93, 25, 16, Spine3, Spine3, 0},
        {72, 95, 18, 12, Spine3, Spine3, 0},     {77, 97, 9, 6, Spine3, Spine3, 0},
    };
    return s;
}


// Rings along a polyline in the x-y plane, each perpendicular to the line, with half-axes
// (across in the plane, sideways in z).
std::vector<Ring> tubeRings(const std::vector<Vec3>& points, const std::vector<std::pair<float, float>>& radii,
                            const std::vector<Weights>& weights) {
    std::vector<Ring> rings;
    for (size_t i = 0; i < points.size(); ++i) {
        const Vec3 a = points[i > 0 ? i - 1 : i], b = points[i + 1 < points.size() ? i + 1 : i];
        Vec3 d;
        vec3Normalize(d, b - a);
        const Vec3 across(-d.y, d.x, 0);
        rings.push_back({points[i], across * radii[i].first, Vec3(0, 0, radii[i].second), weights[i]});
    }
    return rings;
}

// How finely the body, neck, head, legs, hooves and ears are turned, and which of the rings along
// them are kept (every ring, or every second with the ends): the full model's, the reduced one
// that far runners show (the side view's outline keeps its rings), and the coarsest, which only
// casts the runner's shadow (the shadow maps see a horse a few texels wide).
struct BodyDetail {
    int barrelSides, neckSides, headSides, legSides, hoofSides, earSides;
    int ringStep = 1;
};
constexpr BodyDetail kFullDetail{16, 16, 14, 13, 10, 5};
constexpr BodyDetail kFarDetail{8, 8, 8, 6, 6, 3};
constexpr BodyDetail kShadowDetail{6, 4, 4, 3, 3, 3, 2};

// A leg into `body` and its hoof into `hoof`.
void addLeg(const Model& m, MeshBuilder& body, MeshBuilder& hoof, int first, bool front, float side,
            const BodyDetail& detail) {
    const Skeleton& s = m.skeleton;
    const auto at = [&](int k) { return s.bones[static_cast<size_t>(first + k)].rest; };
    // Rings from inside the body down to the coronet; radii across (x) and sideways (z).
    struct Station {
        Vec3 p;
        float rx, rz;
        Weights w;
    };
    std::vector<Station> st;
    const Vec3 top = at(0) + Vec3(0, 6, 0);
    st.push_back({top, front ? 11.0f : 14.0f, 8.0f, {{first, 1}}});
    st.push_back({lerp(at(0), at(1), 0.35f), front ? 11.0f : 15.0f, 8.0f, {{first, 1}}});
    st.push_back({lerp(at(0), at(1), 0.7f), front ? 9.5f : 13.0f, 7.0f, blend(first, first + 1, 0.2f)});
    st.push_back({at(1), front ? 7.5f : 10.0f, 6.0f, blend(first, first + 1, 0.5f)});
    st.push_back({lerp(at(1), at(2), 0.35f), front ? 6.0f : 7.0f, 5.0f, {{first + 1, 1}}});
    st.push_back({lerp(at(1), at(2), 0.75f), front ? 4.6f : 5.0f, 4.2f, blend(first + 1, first + 2, 0.15f)});
    st.push_back({at(2), front ? 4.8f : 5.6f, 4.2f, blend(first + 1, first + 2, 0.5f)});
    st.push_back({lerp(at(2), at(3), 0.3f), 3.4f, 3.2f, {{first + 2, 1}}});
    st.push_back({lerp(at(2), at(3), 0.7f), 3.3f, 3.1f, {{first + 2, 1}}});
    st.push_back({at(3), 4.2f, 3.8f, blend(first + 2, first + 3, 0.5f)});
    st.push_back({lerp(at(3), at(4), 0.5f), 3.6f, 3.4f, {{first + 3, 1}}});
    st.push_back({at(4) + Vec3(0, 0.5f, 0), 4.4f, 4.2f, blend(first + 3, first + 4, 0.6f)});
    std::vector<Ring> rings;
    for (auto& t : st) {
        t.p.z = side * std::fabs(at(0).z);
        rings.push_back({t.p, Vec3(t.rx, 0, 0), Vec3(0, 0, t.rz), t.w});
    }
    body.loft(keptRings(rings, detail.ringStep), detail.legSides, false, [](int, int, const Vec3& p) { return coatUv(p); }, false, true);

    // The hoof: a low cone from the coronet to the ground, one bone.
    const Vec3 c = at(4);
    std::vector<Ring> cone = {
        {Vec3(c.x, c.y + 0.5f, side * std::fabs(c.z)), Vec3(4.6f, 0, 0), Vec3(0, 0, 4.4f), {{first + 4, 1}}},
        {Vec3(c.x + 1.2f, 0.0f, side * std::fabs(c.z)), Vec3(6.0f, 0, 0), Vec3(0, 0, 5.4f), {{first + 4, 1}}}};
    hoof.loft(cone, detail.hoofSides, false, [](int, int, const Vec3& p) { return std::make_pair(0.5f, std::clamp((kBackY - p.y) / kBackY, 0.0f, 1.0f)); }, false, true);
}

// The barrel, neck, head and legs into `body`, each leg's hoof into hoofMesh(leg) (front left,
// front right, hind left, hind right) and the ears into `ears`.
template <typename HoofMesh>
void addBody(const Model& m, MeshBuilder& body, HoofMesh hoofMesh, MeshBuilder& ears, const BodyDetail& detail) {
    using namespace horse;
    const Skeleton& s = m.skeleton;
    // Barrel.
    {
        std::vector<Ring> rings;
        for (const Section& c : bodySections()) {
            // A little wither and croup on the top line.
            rings.push_back({Vec3(c.x, c.cy, 0), Vec3(0, c.ry, 0), Vec3(0, 0, c.rz), blend(c.boneA, c.boneB, c.t)});
        }
        body.loft(keptRings(rings, detail.ringStep), detail.barrelSides, false, [](int, int, const Vec3& p) { return coatUv(p); }, true, true);
    }
    // Neck: from inside the chest up to the poll, deep at the base.
    {
        const std::vector<Vec3> pts = {{56, 100, 0}, {68, 108, 0}, {78, 114, 0}, {88, 121, 0}, {96, 126, 0},
                                       {104, 132, 0}, {110, 136, 0}, {116, 140, 0}, {120, 143, 0}};
        const std::vector<std::pair<float, float>> radii = {{24, 15}, {22, 13}, {19, 11.5f}, {16, 10}, {14, 9},
                                                           {12, 8.5f}, {11, 8}, {10, 7.5f}, {8, 7}};
        const std::vector<Weights> w = {blend(Spine3, Neck1, 0.3f), {{Neck1, 1}}, blend(Neck1, Neck2, 0.5f),
                                        {{Neck2, 1}}, blend(Neck2, Neck3, 0.5f), {{Neck3, 1}},
                                        blend(Neck3, Head, 0.3f), blend(Neck3, Head, 0.7f), {{Head, 1}}};
        body.loft(keptRings(tubeRings(pts, radii, w), detail.ringStep), detail.neckSides, false, [](int, int, const Vec3& p) { return coatUv(p); }, false, false);
    }
    // Head: poll, cheek, face and muzzle, pointing down and forward.
    {
        const std::vector<Vec3> pts = {{114, 144, 0}, {121, 139, 0}, {127, 133, 0}, {133, 126, 0},
                                       {138, 120, 0}, {142, 114, 0}, {145, 109, 0}, {147, 105, 0}};
        const std::vector<std::pair<float, float>> radii = {{9, 6.5f}, {13, 8}, {13, 7.5f}, {10, 6.5f},
                                                           {8, 6}, {7, 5.8f}, {6.5f, 5.6f}, {5, 4.5f}};
        const std::vector<Weights> w(pts.size(), Weights{{Head, 1}});
        body.loft(keptRings(tubeRings(pts, radii, w), detail.ringStep), detail.headSides, false, [](int, int, const Vec3& p) { return coatUv(p); }, true, true);
    }
    addLeg(m, body, hoofMesh(0), LegFL, true, 1, detail);
    addLeg(m, body, hoofMesh(1), LegFR, true, -1, detail);
    addLeg(m, body, hoofMesh(2), LegHL, false, 1, detail);
    addLeg(m, body, hoofMesh(3), LegHR, false, -1, detail);

    // Ears: small pointed cones on the poll.
    for (int e : {EarL, EarR}) {
        const Vec3 b = s.bones[static_cast<size_t>(e)].rest;
        const float side = b.z > 0 ? 1.0f : -1.0f;
        std::vector<Ring> r = {{b, Vec3(2.2f, 0, 0), Vec3(0, 0, 1.4f), {{e, 1}}},
                               {b + Vec3(-1.0f, 5, side * 1.2f), Vec3(1.6f, 0, 0), Vec3(0, 0, 1.0f), {{e, 1}}},
                               {b + Vec3(-2.0f, 9.5f, side * 2.0f), Vec3(0.2f, 0, 0), Vec3(0, 0, 0.2f), {{e, 1}}}};
        ears.loft(r, detail.earSides, false, [](int, int, const Vec3& p) { return coatUv(p); }, false, false);
    }
}

}  // namespace

size_t Model::triangleCount() const {
    size_t n = 0;
    for (const MeshBuilder& m : meshes) n += m.triangleCount();
    return n;
}

HorseAnchor stirrupAnchor(bool left) { return {horse::Spine2, Vec3(34, 97, left ? kStirrupSide : -kStirrupSide)}; }
HorseAnchor reinHoldAnchor(bool left) { return {horse::Neck1, Vec3(80, 121, left ? 6.0f : -6.0f)}; }
HorseAnchor bitAnchor(bool left) { return {horse::Head, Vec3(140, 113, left ? 5.0f : -5.0f)}; }
HorseAnchor saddleAnchor() { return {horse::Spine2, Vec3(20, 120, 0)}; }

Model buildHorse() {
    using namespace horse;
    Model m;
    Skeleton& s = m.skeleton;
    s.add("Horse_Root", -1, {0, 90, 0});
    s.add("Horse_Pelvis", Root, {-45, 98, 0});
    s.add("Horse_Spine1", Root, {-10, 102, 0});
    s.add("Horse_Spine2", Spine1, {20, 104, 0});
    s.add("Horse_Spine3", Spine2, {50, 102, 0});
    s.add("Horse_Neck1", Spine3, {70, 108, 0});
    s.add("Horse_Neck2", Neck1, {90, 121, 0});
    s.add("Horse_Neck3", Neck2, {106, 133, 0});
    s.add("Horse_Head", Neck3, {118, 140, 0});
    s.add("Horse_EarL", Head, {115, 146, 4.5f});
    s.add("Horse_EarR", Head, {115, 146, -4.5f});
    s.add("Horse_Tail1", Pelvis, {-80, 108, 0});
    s.add("Horse_Tail2", Tail1, {-88, 100, 0});
    s.add("Horse_Tail3", Tail2, {-92, 86, 0});
    s.add("Horse_Tail4", Tail3, {-94, 70, 0});
    const struct {
        const char* name;
        int parent;
        float side;
        bool front;
    } legs[4] = {{"FL", Spine3, 1, true}, {"FR", Spine3, -1, true}, {"HL", Pelvis, 1, false}, {"HR", Pelvis, -1, false}};
    for (const auto& l : legs) {
        const std::string n = std::string("Horse_") + l.name;
        const float z = l.side * (l.front ? 12.0f : 11.5f);
        if (l.front) {
            const int u = s.add(n + "_Upper", l.parent, {54, 98, z});
            const int f = s.add(n + "_Forearm", u, {57, 64, z});
            const int c = s.add(n + "_Cannon", f, {57, 35, z});
            const int p = s.add(n + "_Pastern", c, {57, 15, z});
            s.add(n + "_Hoof", p, {61, 7, z});
        } else {
            const int u = s.add(n + "_Upper", l.parent, {-50, 96, z});
            const int f = s.add(n + "_Gaskin", u, {-36, 68, z});
            const int c = s.add(n + "_Cannon", f, {-62, 40, z});
            const int p = s.add(n + "_Pastern", c, {-60, 15, z});
            s.add(n + "_Hoof", p, {-56, 7, z});
        }
    }

    const char* names[16] = {"Horse_body_cloth",       "Horse_ears_LOD001",      "Horse_mane_LOD001",
                             "Horse_hoof_FL_LOD001",   "Horse_body_cloth_LOD001__", "Horse_Blinkers_LOD001",
                             "Horse_tail_LOD001",      "Horse_nosepad_lod001",   "Horse_hoof_FR_LOD001",
                             "Horse_hoof_HL_LOD001",   "Horse_hoof_HR_LOD001",   "Horse_head_mask_LOD001",
                             "Horse_numbers_lod001",   "Horse_body_LOD001",      "Horse_body_LOD002",
                             "Horse_shadow_LOD003"};
    for (const char* n : names) m.meshes.emplace_back(n);
    for (int i : {0, 1, 3, 4, 5, 7, 8, 9, 10, 11, 13, 14, 15}) m.meshes[static_cast<size_t>(i)].beginSubset("Horse_brown_01_D.jpg");
    m.meshes[2].beginSubset("Hair_D.png");
    m.meshes[6].beginSubset("Hair_D.png");
    m.meshes[12].beginSubset("Numbers.png");

    MeshBuilder& body = m.meshes[kHorseBodyMesh];
    addBody(m, body, [&](int leg) -> MeshBuilder& { return m.meshes[static_cast<size_t>(kHoofMeshes[leg])]; }, m.meshes[1],
            kFullDetail);
    // The far runners' horse: body, legs, hooves and ears in one coarser mesh.
    MeshBuilder& far = m.meshes[kHorseFarBodyMesh];
    addBody(m, far, [&](int) -> MeshBuilder& { return far; }, far, kFarDetail);
    // The shadow caster: the same in one mesh at the coarsest detail.
    MeshBuilder& caster = m.meshes[kHorseShadowMesh];
    addBody(m, caster, [&](int) -> MeshBuilder& { return caster; }, caster, kShadowDetail);

    // Mane: a double-sided fringe along the crest, falling to the right.
    {
        std::vector<Vertex> pts;
        const std::vector<Vec3> crest = {{117, 146, 0}, {111, 143, 0}, {104, 139, 0}, {97, 134, 0},
                                         {90, 130, 0},  {82, 125, 0},  {74, 120, 0},  {66, 116, 0}};
        const std::vector<Weights> w = {{{Head, 1}}, blend(Neck3, Head, 0.5f), {{Neck3, 1}}, blend(Neck2, Neck3, 0.5f),
                                        {{Neck2, 1}}, blend(Neck1, Neck2, 0.5f), {{Neck1, 1}}, blend(Spine3, Neck1, 0.5f)};
        for (int row = 0; row < 2; ++row)
            for (size_t c = 0; c < crest.size(); ++c) {
                Vertex v;
                v.position = crest[c] + (row ? Vec3(-2, -9, -7) : Vec3(0, 0, 0));
                v.u = static_cast<float>(c) / static_cast<float>(crest.size() - 1);
                v.v = static_cast<float>(row);
                v.weights = w[c];
                pts.push_back(v);
            }
        m.meshes[2].grid(pts, 2, static_cast<int>(crest.size()), true);
    }
    // Tail: two crossed double-sided ribbons hanging from the dock, widening to the ends.
    {
        const Vec3 dock = s.bones[Tail1].rest;
        const std::vector<Vec3> line = {dock, {-87, 101, 0}, {-91, 90, 0}, {-93, 78, 0}, {-94, 66, 0}, {-95, 56, 0}};
        const std::vector<Weights> w = {{{Tail1, 1}}, blend(Tail1, Tail2, 0.8f), blend(Tail2, Tail3, 0.6f),
                                        blend(Tail3, Tail4, 0.6f), {{Tail4, 1}}, {{Tail4, 1}}};
        const std::vector<float> width = {2.5f, 4, 5.5f, 6.5f, 7, 6};
        for (int plane = 0; plane < 2; ++plane) {
            std::vector<Vertex> pts;
            for (size_t r = 0; r < line.size(); ++r)
                for (int c = 0; c < 2; ++c) {
                    Vertex v;
                    const float o = (c ? 1.0f : -1.0f) * width[r];
                    v.position = line[r] + (plane ? Vec3(0, 0, o) : Vec3(o * 0.7f, 0, 0));
                    v.u = static_cast<float>(c);
                    v.v = static_cast<float>(r) / static_cast<float>(line.size() - 1);
                    v.weights = w[r];
                    pts.push_back(v);
                }
            m.meshes[6].grid(pts, static_cast<int>(line.size()), 2, true);
        }
    }

    // The saddle cloth's barrel at x: half-width at height y.
    const auto barrelZ = [](float x, float y) {
        const auto& secs = bodySections();
        for (size_t i = 0; i + 1 < secs.size(); ++i)
            if (x >= secs[i].x && x <= secs[i + 1].x) {
                const float t = (x - secs[i].x) / (secs[i + 1].x - secs[i].x);
                const float cy = secs[i].cy + (secs[i + 1].cy - secs[i].cy) * t;
                const float ry = secs[i].ry + (secs[i + 1].ry - secs[i].ry) * t;
                const float rz = secs[i].rz + (secs[i + 1].rz - secs[i].rz) * t;
                const float k = std::clamp((y - cy) / ry, -0.99f, 0.99f);
                return rz * std::sqrt(1 - k * k);
            }
        return 20.0f;
    };
    const auto clothWeights = [](float x) { return x < 16 ? blend(Spine1, Spine2, (x - 2) / 14) : blend(Spine2, Spine3, (x - 16) / 26 * 0.8f); };
    // A panel on each side of the barrel: cols x rows points from (x0, y0) to (x1, y1), each a
    // little off the coat; uv(point fraction) gives its coordinates.
    const auto panel = [&](MeshBuilder& mesh, float side, float x0, float x1, float y0, float y1, int cols, int rows,
                           float lift, auto uv) {
        std::vector<Vertex> pts;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                const float fx = static_cast<float>(c) / static_cast<float>(cols - 1);
                const float fy = static_cast<float>(r) / static_cast<float>(rows - 1);
                const float x = x0 + (x1 - x0) * fx, y = y0 + (y1 - y0) * fy;
                Vertex v;
                v.position = Vec3(x, y, side * (barrelZ(x, y) + lift));
                std::tie(v.u, v.v, v.u2, v.v2) = uv(side, fx, fy);
                v.weights = clothWeights(x);
                pts.push_back(v);
            }
        // Triangles face outwards on both sides.
        const int base = static_cast<int>(mesh.vertices().size());
        for (const Vertex& v : pts) mesh.addVertex(v);
        for (int r = 0; r + 1 < rows; ++r)
            for (int c = 0; c + 1 < cols; ++c) {
                const int a = base + r * cols + c, b = a + 1, d = a + cols, e = d + 1;
                if (side > 0)
                    mesh.addQuad(a, d, e, b);
                else
                    mesh.addQuad(a, b, e, d);
            }
    };
    // Numbers: the cell (0, 0) read left to right from either side (u runs tail-wards on the
    // left, nose-wards on the right). 2 x 9 points of 32.
    const auto numberUv = [](float side, float fx, float fy) {
        const float cu = side > 0 ? 1 - fx : fx;
        return std::make_tuple(cu * 0.125f, fy * 0.125f, cu, fy);
    };
    const auto plainUv = [](float, float fx, float fy) { return std::make_tuple(0.3f + 0.2f * fx, 0.2f + 0.2f * fy, 0.0f, 0.0f); };
    for (float side : {1.0f, -1.0f}) {
        panel(m.meshes[12], side, 2, 30, 112, 86, 3, 3, 1.0f, numberUv);
        panel(m.meshes[0], side, -6, 38, 117, 80, 3, 3, 0.6f, plainUv);
        panel(m.meshes[4], side, -6, 38, 117, 80, 2, 2, 0.6f, plainUv);
    }

    // Headgear: blinker cups beside the eyes, a noseband over the face, a hood over the head.
    {
        for (float side : {1.0f, -1.0f}) {
            std::vector<Vertex> pts;
            for (int r = 0; r < 2; ++r)
                for (int c = 0; c < 2; ++c) {
                    Vertex v;
                    v.position = Vec3(123 + 6.0f * static_cast<float>(c), 140 - 6.0f * static_cast<float>(r) - 5.0f * static_cast<float>(c),
                                      side * (9.5f + 2.0f * static_cast<float>(c)));
                    v.u = 0.1f, v.v = 0.2f;
                    v.weights = {{Head, 1}};
                    pts.push_back(v);
                }
            m.meshes[5].grid(pts, 2, 2, true);
        }
        const std::vector<Vec3> band = {{135, 128, 0}, {139, 122, 0}};
        m.meshes[7].loft(tubeRings(band, {{11, 7.4f}, {9.5f, 7.0f}}, {{{Head, 1}}, {{Head, 1}}}), 12, false,
                         [](int, int, const Vec3&) { return std::make_pair(0.1f, 0.15f); }, false, false);
        const std::vector<Vec3> hood = {{112, 147, 0}, {119, 141, 0}, {126, 134, 0}, {131, 128, 0}};
        m.meshes[11].loft(tubeRings(hood, {{10, 8}, {14, 9}, {14, 8.7f}, {11, 7.6f}}, std::vector<Weights>(4, Weights{{Head, 1}})),
                          12, false, [](int, int, const Vec3& p) { return coatUv(p); }, true, false);
    }

    for (MeshBuilder& mb : m.meshes) mb.computeNormals();
    // The leg probes and hoof dust read fixed vertices of mesh 13: the lowest point of each
    // leg's coronet ring and a point on the cannon above it.
    {
        std::vector<Vertex>& v = body.vertices();
        const auto nearest = [&](const Vec3& p, const std::vector<int>& taken) {
            int best = -1;
            float bestD = 1e9f;
            for (size_t i = 0; i < v.size(); ++i) {
                if (std::find(taken.begin(), taken.end(), static_cast<int>(i)) != taken.end()) continue;
                const float d = vec3Length(v[i].position - p);
                if (d < bestD) bestD = d, best = static_cast<int>(i);
            }
            return best;
        };
        const auto rest = [&](int b) { return s.bones[static_cast<size_t>(b)].rest; };
        const std::pair<int, Vec3> wanted[6] = {
            {514, rest(LegFL + 4) + Vec3(4.4f, 0.5f, 0)},  {559, rest(LegFL + 2) + Vec3(4.8f, 0, 0)},
            {1080, rest(LegFR + 4) + Vec3(4.4f, 0.5f, 0)}, {1132, rest(LegFR + 2) + Vec3(4.8f, 0, 0)},
            {350, rest(LegHL + 4) + Vec3(4.4f, 0.5f, 0)},  {920, rest(LegHR + 4) + Vec3(4.4f, 0.5f, 0)}};
        std::vector<int> placed;
        for (const auto& [index, point] : wanted) {
            const int found = nearest(point, placed);
            // The vertex that sits at `index` moves to where the found one was.
            body.swapVertices(found, index);
            placed.push_back(index);
        }
    }
    return m;
}

}  // namespace actorgen
