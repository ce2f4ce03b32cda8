// The jockey, crouched in racing position in the stirrups, skinned to 53 bones. Mesh 0 holds the
// rider in three subsets: silks (torso u once around from the back, v collar 0 to waist 0.75;
// sleeves v 0.75..1, u shoulder 0 to wrist 1; breeches on the waist band), the head (cap crown
// v 0..0.5, peak and face v 0.5..1) with the boots and gloves (on the peak's colour), and an empty
// third; then the whip, the reins in three levels of detail and the goggles, and last the rider
// again at the coarsest detail, which is never shown and only casts the runner's shadow.
#include <algorithm>
#include <cmath>

#include "tools/actorgen/models.h"

namespace actorgen {

namespace {

constexpr const char* kBodyPicture = "../jockeys/Jockey_body_D_1.jpg";
constexpr const char* kHeadPicture = "../jockeys/Jockey_head_D_1.jpg";


// Rings perpendicular to a 3D polyline; the first half-axis is the side of `hint` away from the
// line, the second completes the turn about the line's direction.
std::vector<Ring> rings3d(const std::vector<Vec3>& points, const std::vector<float>& radii,
                          const std::vector<Weights>& weights, const Vec3& hint) {
    std::vector<Ring> out;
    for (size_t i = 0; i < points.size(); ++i) {
        const Vec3 a = points[i > 0 ? i - 1 : i], b = points[i + 1 < points.size() ? i + 1 : i];
        Vec3 d, axisA, axisB;
        vec3Normalize(d, b - a);
        vec3Normalize(axisA, hint - d * vec3Dot(hint, d));
        vec3Cross(axisB, d, axisA);
        out.push_back({points[i], axisA * radii[i], axisB * radii[i], weights[i]});
    }
    return out;
}

// A ribbon of two rows (the points and the points moved by `width`), double-sided.
void ribbon(MeshBuilder& mesh, const std::vector<Vec3>& points, const std::vector<Weights>& weights, const Vec3& width,
            float u0, float u1, float v) {
    std::vector<Vertex> pts;
    for (int row = 0; row < 2; ++row)
        for (size_t c = 0; c < points.size(); ++c) {
            Vertex x;
            x.position = points[c] + width * static_cast<float>(row);
            x.u = u0 + (u1 - u0) * static_cast<float>(c) / static_cast<float>(points.size() - 1);
            x.v = v;
            x.weights = weights[c];
            pts.push_back(x);
        }
    mesh.grid(pts, 2, static_cast<int>(points.size()), true);
}

// How finely the rider is turned: the rider as shown, in its three subsets, and the coarsest,
// in one untextured subset, which only casts the runner's shadow (the shadow maps see a rider a
// few texels wide). Rings as for the horse: every one, or every second with the ends.
struct RiderDetail {
    int torsoSides, limbSides, headSides, bootSides;
    int ringStep = 1;
    bool subsets = true;
};
constexpr RiderDetail kRiderDetail{16, 8, 12, 8};
constexpr RiderDetail kRiderShadowDetail{6, 4, 5, 3, 2, false};

// The silks, head, boots and gloves into `body`; gives the vertex between the eyes.
int addRider(const Skeleton& s, MeshBuilder& body, const RiderDetail& d) {
    using namespace jockey;
    const auto rest = [&](int b) { return s.bones[static_cast<size_t>(b)].rest; };
    // Silks: torso, sleeves, breeches.
    if (d.subsets) body.beginSubset(kBodyPicture);
    {
        const std::vector<Vec3> spine = {{11, 132, 0}, {20, 136, 0}, {30, 140, 0}, {40, 144, 0},
                                         {48, 147, 0}, {56, 150, 0}, {61, 152, 0}};
        const std::vector<float> v = {0.75f, 0.62f, 0.48f, 0.34f, 0.2f, 0.08f, 0.0f};
        const std::vector<std::pair<float, float>> radii = {{10, 12.5f}, {9.5f, 12}, {10, 13}, {11, 14},
                                                           {11, 15},   {8, 12.5f},  {4.5f, 5.5f}};
        const std::vector<Weights> w = {{{Pelvis, 1}}, blend(Pelvis, Spine1, 0.5f), {{Spine1, 1}},
                                        blend(Spine1, Spine2, 0.5f), blend(Spine2, Spine3, 0.5f), {{Spine3, 1}},
                                        blend(Spine3, Neck, 0.5f)};
        std::vector<Ring> rings;
        for (size_t i = 0; i < spine.size(); ++i) {
            const Vec3 a = spine[i > 0 ? i - 1 : i], b = spine[i + 1 < spine.size() ? i + 1 : i];
            Vec3 d;
            vec3Normalize(d, b - a);
            // From the back centre (up, away from the horse) around to the chest.
            rings.push_back({spine[i], Vec3(-d.y, d.x, 0) * radii[i].first, Vec3(0, 0, radii[i].second), w[i]});
        }
        const int kSides = d.torsoSides;
        body.loft(keptRings(rings, d.ringStep), kSides, true,
                  [&](int r, int side, const Vec3&) {
                      return std::make_pair(static_cast<float>(side) / kSides, v[static_cast<size_t>(r)]);
                  },
                  true, true);
    }
    for (float side : {1.0f, -1.0f}) {
        const int c = side > 0 ? ClavicleL : ClavicleR;
        const int u = c + 1, f = c + 2, h = c + 3;
        const std::vector<Vec3> pts = {rest(u) + Vec3(-1, 1, -side * 2), lerp(rest(u), rest(f), 0.5f), rest(f),
                                       lerp(rest(f), rest(h), 0.5f), lerp(rest(f), rest(h), 0.88f)};
        const std::vector<float> radii = {5.2f, 4.5f, 3.8f, 3.4f, 2.9f};
        const std::vector<Weights> w = {blend(c, u, 0.7f), {{u, 1}}, blend(u, f, 0.5f), {{f, 1}}, blend(f, h, 0.3f)};
        const int kSides = d.limbSides;
        body.loft(keptRings(rings3d(pts, radii, w, Vec3(0, 1, 0)), d.ringStep), kSides, true,
                  [&](int r, int sd, const Vec3&) {
                      return std::make_pair(static_cast<float>(r) / 4.0f, 0.75f + 0.25f * static_cast<float>(sd) / kSides);
                  },
                  false, false);
    }
    for (float side : {1.0f, -1.0f}) {
        const int t = side > 0 ? ThighL : ThighR;
        const int c = t + 1;
        const Vec3 hip = rest(t), knee = rest(c), ankle = rest(t + 2);
        const std::vector<Vec3> pts = {hip + Vec3(-2, 1, -side * 1), lerp(hip, knee, 0.5f), knee, lerp(knee, ankle, 0.3f),
                                       lerp(knee, ankle, 0.55f)};
        const std::vector<float> radii = {7, 6.2f, 4.8f, 4.3f, 3.8f};
        const std::vector<Weights> w = {blend(Pelvis, t, 0.6f), {{t, 1}}, blend(t, c, 0.5f), {{c, 1}}, {{c, 1}}};
        const int kSides = d.limbSides;
        body.loft(keptRings(rings3d(pts, radii, w, Vec3(0, 1, 0)), d.ringStep), kSides, true,
                  [&](int, int sd, const Vec3&) { return std::make_pair(static_cast<float>(sd) / kSides, 0.7f + 0.04f * static_cast<float>(sd % 2)); },
                  false, false);
    }

    // Head and cap.
    if (d.subsets) body.beginSubset(kHeadPicture);
    int eyeVertex = -1;
    {
        const Vec3 centre(69, 156, 0);
        Vec3 up, fwd;
        vec3Normalize(up, Vec3(0.35f, 1, 0));
        fwd = Vec3(up.y, -up.x, 0);
        const int kSides = d.headSides;
        const auto capRing = [&](float thetaDeg, float radius, const Weights& w) {
            const float t = radians(thetaDeg);
            return Ring{centre + up * (radius * std::cos(t)), fwd * (-radius * std::sin(t)),
                        Vec3(0, 0, -radius * std::sin(t)), w};
        };
        const std::vector<float> capTheta = {2, 25, 50, 75, 96};
        std::vector<Ring> cap;
        for (float th : capTheta) cap.push_back(capRing(th, 8.3f, {{Head, 1}}));
        body.loft(keptRings(cap, d.ringStep), kSides, true,
                  [&](int r, int sd, const Vec3&) {
                      return std::make_pair(static_cast<float>(sd) / kSides, 0.5f * capTheta[static_cast<size_t>(r)] / 96.0f);
                  },
                  true, false);
        const std::vector<float> faceTheta = {92, 108, 126, 146, 166};
        std::vector<Ring> face;
        for (float th : faceTheta) face.push_back(capRing(th, 7.4f, {{Head, 1}}));
        const int faceFirst = static_cast<int>(body.vertices().size());
        body.loft(keptRings(face, d.ringStep), kSides, true,
                  [&](int r, int sd, const Vec3&) {
                      return std::make_pair(static_cast<float>(sd) / kSides, 0.5f + 0.5f * static_cast<float>(r) / 4.0f);
                  },
                  false, true);
        // Between the eyes: the second face ring, at the front.
        eyeVertex = faceFirst + (kSides + 1) + kSides / 2;
        // The peak, stiff in front of the band (too thin to cast a shadow of its own).
        std::vector<Vertex> peak;
        for (int row = 0; row < 2; ++row)
            for (int c = 0; c < 3; ++c) {
                const float a = radians(150.0f + 30.0f * static_cast<float>(c));
                Vertex v;
                const Vec3 rim = centre + up * (8.3f * std::cos(radians(96))) + fwd * (-8.3f * std::cos(a)) +
                                 Vec3(0, 0, -8.3f * std::sin(a));
                v.position = rim + (fwd * 5.5f + up * -1.0f) * static_cast<float>(row);
                v.u = 0.4f + 0.1f * static_cast<float>(c);
                v.v = 0.5f + 0.05f * static_cast<float>(row);
                v.weights = {{Cap, 1}};
                peak.push_back(v);
            }
        if (d.subsets) body.grid(peak, 2, 3, true);
    }

    // Boots and gloves, on the head picture: in the head's subset, which saves the runner drawing
    // a draw a rider in each pass. The third subset it expects follows them, empty.
    for (float side : {1.0f, -1.0f}) {
        const int t = side > 0 ? ThighL : ThighR;
        const int c = t + 1, f = t + 2, toe = t + 3;
        const Vec3 knee = rest(c), ankle = rest(f);
        const std::vector<Vec3> pts = {lerp(knee, ankle, 0.5f), lerp(knee, ankle, 0.8f), ankle + Vec3(-3, -1, 0),
                                       ankle + Vec3(2, -2.5f, 0), rest(toe) + Vec3(1, -0.5f, 0)};
        const std::vector<float> radii = {4.1f, 3.6f, 3.2f, 2.8f, 1.8f};
        const std::vector<Weights> w = {{{c, 1}}, blend(c, f, 0.3f), {{f, 1}}, blend(f, toe, 0.5f), {{toe, 1}}};
        body.loft(keptRings(rings3d(pts, radii, w, Vec3(1, 0, 0)), d.ringStep), d.bootSides, false,
                  [](int, int, const Vec3&) { return std::make_pair(0.5f, 0.52f); }, false, true);
    }
    for (float side : {1.0f, -1.0f}) {
        const int h = side > 0 ? HandL : HandR;
        const int middle = h + 1 + 2 * 2;
        const std::vector<Vec3> pts = {lerp(rest(h - 1), rest(h), 0.9f), rest(h) + Vec3(1.5f, 0, 0), rest(middle),
                                       rest(middle + 1) + Vec3(0.8f, -0.6f, 0)};
        const std::vector<float> radii = {2.6f, 3.2f, 2.8f, 1.2f};
        const std::vector<Weights> w = {blend(h - 1, h, 0.7f), {{h, 1}}, blend(h, middle, 0.5f), {{middle + 1, 1}}};
        body.loft(keptRings(rings3d(pts, radii, w, Vec3(0, 0, 1)), d.ringStep), d.bootSides, false,
                  [](int, int, const Vec3&) { return std::make_pair(0.5f, 0.52f); }, true, true);
    }
    if (d.subsets) body.beginSubset(kHeadPicture);
    return eyeVertex;
}

}  // namespace

Model buildJockey() {
    using namespace jockey;
    Model m;
    Skeleton& s = m.skeleton;
    s.add("Jockey_Root", -1, {20, 122, 0});
    s.add("Jockey_Pelvis", Root, {16, 134, 0});
    s.add("Jockey_Spine1", Pelvis, {27, 139, 0});
    s.add("Jockey_Spine2", Spine1, {39, 143, 0});
    s.add("Jockey_Spine3", Spine2, {51, 147, 0});
    s.add("Jockey_Neck", Spine3, {61, 151, 0});
    s.add("Jockey_Head", Neck, {66, 154, 0});
    s.add("Jockey_Cap", Head, {73, 160, 0});
    for (float side : {1.0f, -1.0f}) {
        const std::string n = side > 0 ? "L" : "R";
        const int c = s.add("Jockey_Clavicle" + n, Spine3, {55, 149, side * 4});
        const int u = s.add("Jockey_UpperArm" + n, c, {56, 148, side * 12});
        const int f = s.add("Jockey_Forearm" + n, u, {64, 134, side * 14});
        const int h = s.add("Jockey_Hand" + n, f, {77, 124, side * 8});
        const char* fingers[5] = {"Thumb", "Index", "Middle", "Ring", "Little"};
        for (int k = 0; k < 5; ++k) {
            const float fk = static_cast<float>(k);
            const int b = s.add("Jockey_" + std::string(fingers[k]) + "1" + n, h, {80, 124 - 0.6f * fk, side * (10 - fk)});
            s.add("Jockey_" + std::string(fingers[k]) + "2" + n, b, {83, 122 - 0.6f * fk, side * (10 - fk)});
        }
    }
    for (float side : {1.0f, -1.0f}) {
        const std::string n = side > 0 ? "L" : "R";
        const int t = s.add("Jockey_Thigh" + n, Pelvis, {16, 131, side * 8});
        const int c = s.add("Jockey_Calf" + n, t, {44, 127, side * 21});
        const int f = s.add("Jockey_Foot" + n, c, {34, 99, side * kStirrupSide});
        s.add("Jockey_Toe" + n, f, {45, 97, side * kStirrupSide});
    }
    s.add("Jockey_Whip1", HandR, {78, 124, -10});
    s.add("Jockey_Whip2", Whip1, {58, 140, -15});
    const Vec3 handL = s.bones[HandL].rest, handR = s.bones[HandR].rest;
    const Vec3 bitL = bitAnchor(true).rest, bitR = bitAnchor(false).rest;
    for (int k = 1; k <= 3; ++k) s.add("Jockey_ReinL" + std::to_string(k), Root, lerp(handL, bitL, 0.25f * static_cast<float>(k)));
    for (int k = 1; k <= 3; ++k) s.add("Jockey_ReinR" + std::to_string(k), Root, lerp(handR, bitR, 0.25f * static_cast<float>(k)));
    s.add("Jockey_Bit", Root, (bitL + bitR) * 0.5f);

    for (const char* n : {"Jockey_body", "Jockey_whip", "Hourse_rein_LOD", "Hourse_rein_LOD2", "Jockey_goggles", "Hourse_rein",
                          "Jockey_shadow_LOD003"})
        m.meshes.emplace_back(n);
    for (size_t i = 1; i < m.meshes.size(); ++i) m.meshes[i].beginSubset(kBodyPicture);
    MeshBuilder& body = m.meshes[kJockeyBodyMesh];
    const auto rest = [&](int b) { return s.bones[static_cast<size_t>(b)].rest; };

    const int eyeVertex = addRider(s, body, kRiderDetail);
    addRider(s, m.meshes[kJockeyShadowMesh], kRiderShadowDetail);

    // Whip, held in the right hand, pointing back along the shoulder.
    m.meshes[1].loft(rings3d({rest(Whip1) + Vec3(2, -1, 0), rest(Whip1), lerp(rest(Whip1), rest(Whip2), 0.5f), rest(Whip2)},
                             {0.7f, 0.6f, 0.45f, 0.25f}, {{{Whip1, 1}}, {{Whip1, 1}}, blend(Whip1, Whip2, 0.5f), {{Whip2, 1}}},
                             Vec3(0, 0, 1)),
                     5, false, [](int, int, const Vec3&) { return std::make_pair(0.5f, 0.5f); }, true, true);
    // Reins: the bight between the hands, the reduced pair and the full pair.
    ribbon(m.meshes[2], {handL + Vec3(2, 0, 0), Vec3(84, 125, 0), handR + Vec3(2, 0, 0)},
           {{{HandL, 1}}, blend(HandL, HandR, 0.5f), {{HandR, 1}}}, Vec3(0, 1.0f, 0), 0.4f, 0.6f, 0.5f);
    for (float side : {1.0f, -1.0f}) {
        const int hand = side > 0 ? HandL : HandR, first = side > 0 ? ReinL1 : ReinR1;
        const Vec3 h = rest(hand) + Vec3(2, 0, 0), b = side > 0 ? bitL : bitR;
        ribbon(m.meshes[3], {h, b}, {{{hand, 1}}, {{Bit, 1}}}, Vec3(0, 1.0f, 0), 0.4f, 0.6f, 0.5f);
        ribbon(m.meshes[5], {h, rest(first), rest(first + 1), rest(first + 2), b},
               {{{hand, 1}}, {{first, 1}}, {{first + 1, 1}}, {{first + 2, 1}}, {{Bit, 1}}}, Vec3(0, 1.0f, 0), 0.4f,
               0.6f, 0.5f);
    }
    // Goggles pushed up on the cap's front.
    {
        const Vec3 centre(69, 156, 0);
        Vec3 up;
        vec3Normalize(up, Vec3(0.35f, 1, 0));
        const Vec3 fwd(up.y, -up.x, 0);
        std::vector<Vertex> pts;
        for (int row = 0; row < 2; ++row)
            for (int c = 0; c < 5; ++c) {
                const float a = radians(130.0f + 25.0f * static_cast<float>(c));
                const float th = radians(row ? 84.0f : 70.0f);
                Vertex v;
                v.position = centre + up * (8.6f * std::cos(th)) + fwd * (-8.6f * std::sin(th) * std::cos(a)) +
                             Vec3(0, 0, -8.6f * std::sin(th) * std::sin(a));
                v.u = 0.5f, v.v = 0.3f;
                v.weights = {{Head, 1}};
                pts.push_back(v);
            }
        m.meshes[4].grid(pts, 2, 5, true);
    }

    for (MeshBuilder& mb : m.meshes) mb.computeNormals();
    body.swapVertices(eyeVertex, kRiderViewVertex);
    return m;
}

}  // namespace actorgen
