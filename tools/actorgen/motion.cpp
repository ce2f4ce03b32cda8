// Procedural gaits and actions. The horse's legs are solved so that stance hooves stay on the
// ground plane while the body moves over them at the gait's speed; the rider's feet stay in the
// stirrups and hands on the reins, both fixed to the horse's pose of the same moment.
#include "tools/actorgen/motion.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace actorgen {

namespace {

// Flat at both ends, so movements start and stop without a jerk. The edges must differ, as their
// difference is the divisor. smooth(0.2, 1, 0.6) is halfway and gives 0.5.
float smooth(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}
// 0 outside (a, d), 1 within (b, c), smooth between.
float window(float a, float b, float c, float d, float x) { return smooth(a, b, x) * (1 - smooth(c, d, x)); }
// floor makes negative input wrap upwards: -0.25 gives 0.75. solveLeg relies on this when a leg's
// footfall comes later than the current phase.
float frac(float x) { return x - std::floor(x); }
// Takes p in whole cycles, not radians: 0 at p = 0, and the peak of 1 at p = 0.25.
float wave(float p) { return std::sin(2 * kPi * p); }

Quat zRotation(float degrees) { return axisAngle({0, 0, 1}, radians(degrees)); }
// Equals the inverse for unit quaternions alone, which is why fromMatrix normalises its result.
Quat conjugate(const Quat& q) { return Quat(-q.x, -q.y, -q.z, q.w); }

Quat fromMatrix(const Mat4& m) {
    // The rotation of a row-vector matrix (rows are the images of the axes).
    const float t = m.m[0][0] + m.m[1][1] + m.m[2][2];
    Quat q;
    // The branches pick whichever of w, x, y and z is large enough to divide by. A half turn about
    // z has diagonal -1, -1, 1 and trace -1, so the last branch runs with s = 4 and gives z = 1.
    if (t > 0) {
        const float s = std::sqrt(t + 1) * 2;
        q = Quat((m.m[1][2] - m.m[2][1]) / s, (m.m[2][0] - m.m[0][2]) / s, (m.m[0][1] - m.m[1][0]) / s, 0.25f * s);
    } else if (m.m[0][0] > m.m[1][1] && m.m[0][0] > m.m[2][2]) {
        const float s = std::sqrt(1 + m.m[0][0] - m.m[1][1] - m.m[2][2]) * 2;
        q = Quat(0.25f * s, (m.m[1][0] + m.m[0][1]) / s, (m.m[2][0] + m.m[0][2]) / s, (m.m[1][2] - m.m[2][1]) / s);
    } else if (m.m[1][1] > m.m[2][2]) {
        const float s = std::sqrt(1 + m.m[1][1] - m.m[0][0] - m.m[2][2]) * 2;
        q = Quat((m.m[1][0] + m.m[0][1]) / s, 0.25f * s, (m.m[2][1] + m.m[1][2]) / s, (m.m[2][0] - m.m[0][2]) / s);
    } else {
        const float s = std::sqrt(1 + m.m[2][2] - m.m[0][0] - m.m[1][1]) * 2;
        q = Quat((m.m[2][0] + m.m[0][2]) / s, (m.m[2][1] + m.m[1][2]) / s, 0.25f * s, (m.m[0][1] - m.m[1][0]) / s);
    }
    const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return Quat(q.x / n, q.y / n, q.z / n, q.w / n);
}

// The rotation taking direction a onto direction b.
Quat arc(const Vec3& a, const Vec3& b) {
    Vec3 na, nb, axis;
    vec3Normalize(na, a);
    vec3Normalize(nb, b);
    vec3Cross(axis, na, nb);
    // Rounding can push the dot product of two unit vectors just past 1, where acos has no result.
    const float c = std::clamp(vec3Dot(na, nb), -1.0f, 1.0f);
    if (vec3Length(axis) < 1e-6f) return c > 0 ? Quat(0, 0, 0, 1) : axisAngle({0, 1, 0}, kPi);
    return axisAngle(axis, std::acos(c));
}

float angleOf(const Vec3& v) { return std::atan2(v.y, v.x); }
// Turns in the plane of x and y and keeps z. A leg vector (0, -10) turned by 90 degrees becomes
// (10, 0), so positive angles swing a hanging leg forward.
Vec3 rotate2(const Vec3& v, float a) {
    const float c = std::cos(a), s = std::sin(a);
    return Vec3(v.x * c - v.y * s, v.x * s + v.y * c, v.z);
}

// ---- the horse -------------------------------------------------------------------------------

enum class Gait { Stand, Walk, Canter, Gallop };

// duty is the share of the stride a hoof spends on the ground, sweep the distance it covers from
// front to back in that time and lift the height of its way forward. bob and neck run bobWaves
// times a stride, pitch once.
struct GaitShape {
    std::array<float, 4> offsets;  // footfall phase of FL, FR, HL, HR
    float duty, sweep, lift, bob, pitch, neck;
    int bobWaves;
};

GaitShape gaitShape(Gait g) {
    switch (g) {
        // Footfalls a quarter stride apart, in the order hind left, front left, hind right, front
        // right. Four legs at 0.62 duty average about 2.5 hooves on the ground.
        case Gait::Walk: return {{0.25f, 0.75f, 0.0f, 0.5f}, 0.62f, 34, 9, 1.2f, 0.8f, 3, 2};
        case Gait::Canter: return {{0.55f, 0.3f, 0.3f, 0.0f}, 0.42f, 42, 16, 2.5f, 3, 6, 1};
        // Stance runs from 0 to 0.3 for hind right, 0.1 to 0.4 for hind left, 0.34 to 0.64 for
        // front right and 0.46 to 0.76 for front left, which leaves all four in the air from 0.76
        // to 1.
        case Gait::Gallop: return {{0.46f, 0.34f, 0.1f, 0.0f}, 0.3f, 48, 20, 2.5f, 3, 7, 1};
        default: return {{0, 0, 0, 0}, 1, 0, 0, 0, 0, 0, 1};
    }
}

// What describe asks of the horse and horsePose turns into bones. Angles are in degrees and
// offsets in model units; the tucks, frontReach, buckle and sprawl are weights from 0 to 1 towards
// the fixed leg poses.
struct HorseState {
    Gait gait = Gait::Gallop;
    float phase = 0, stride = 1;
    Vec3 rootOffset;
    float rootPitch = 0, rootRoll = 0, rootYaw = 0;  // degrees
    float neckPitch = 0, neckYaw = 0, headPitch = 0;
    float tailLift = 0, tailSwing = 0, ears = 0;
    float frontTuck = 0, frontReach = 0, hindTuck = 0, buckle = 0, sprawl = 0;
    std::array<float, 4> legLift{};
};

// Front left, front right, hind left, hind right: the same order as GaitShape's offsets and
// legLift. solveLeg counts five consecutive bones from each of these and treats the first two legs
// as front ones.
constexpr int kLegFirst[4] = {horse::LegFL, horse::LegFR, horse::LegHL, horse::LegHR};

// Local leg angles (degrees) of a pose the leg is blended to: tucked, reaching, buckled, sprawled.
constexpr std::array<float, 5> kFrontTuck = {35, 85, -150, -40, -20}, kHindTuck = {30, -35, 75, -35, -30},
                               kFrontReach = {22, 12, 0, 10, 0}, kFrontBuckle = {10, -10, -100, -20, 0},
                               kHindBuckle = {15, -20, 40, -10, 0}, kFrontSprawl = {25, 15, -25, -5, 0},
                               kHindSprawl = {-20, -15, 20, -5, 0};

// Works from the ground up: the gait places the coronet, the pastern's turn gives the fetlock, and
// the bones above are solved to reach it. The angles are turns from rest in the plane of x and y,
// made local at the end and blended towards the fixed poses. world must already hold the body's
// final pose.
void solveLeg(const Skeleton& s, const std::vector<Mat4>& world, Pose& pose, int leg, const HorseState& h,
              const GaitShape& g) {
    const int b0 = kLegFirst[leg];
    const bool front = leg < 2;
    const auto rest = [&](int k) { return s.bones[static_cast<size_t>(b0 + k)].rest; };
    const int parent = s.bones[static_cast<size_t>(b0)].parent;
    const Mat4& pw = world[static_cast<size_t>(parent)];
    const float phiP = planeAngle(pw);
    const Vec3 j0 = transformPoint(s.restLocal(b0), pw);

    // Where the coronet should be, and the pastern's and hoof's turn from rest (radians).
    const float neutral = rest(4).x + (front ? 4.0f : 0.0f);
    // A shorter stride reduces the hoof's travel, not its timing: the slow canter's 0.8 turns 42
    // units into 33.6.
    const float length = g.sweep * h.stride;
    Vec3 coronet(neutral, rest(4).y, rest(4).z);
    float pastern = 0, hoof = 0;
    if (h.gait != Gait::Stand) {
        // Time since this leg's footfall, in strides. At gallop phase 0.1 the front right leg,
        // offset 0.34, gets 0.76, which is past the 0.3 duty and so in swing.
        const float q = frac(h.phase - g.offsets[static_cast<size_t>(leg)]);
        if (q < g.duty) {
            const float st = q / g.duty;
            // Linear in time, so the hoof moves back at a steady speed and can match the ground
            // passing beneath. At full gallop stride it goes from 24 ahead of neutral to 24
            // behind.
            coronet.x = neutral + length / 2 - length * st;
            pastern = radians(-6 * std::sin(kPi * st));
        } else {
            const float sw = (q - g.duty) / (1 - g.duty);
            // Starts where stance ended and arrives where the next one begins. The sine terms are
            // zero at both ends, so height and hoof angles join up as well.
            coronet.x = neutral - length / 2 + length * (0.5f - 0.5f * std::cos(kPi * sw));
            coronet.y += g.lift * std::sin(kPi * sw);
            pastern = radians((front ? -50.0f : -35.0f) * std::sin(kPi * sw));
            hoof = radians((front ? -70.0f : -45.0f) * std::sin(kPi * sw));
        }
    }
    const float lift = h.legLift[static_cast<size_t>(leg)];
    coronet = coronet + Vec3(4 * lift, 9 * lift, 0);
    pastern += radians(-35 * lift);
    hoof += radians(-45 * lift);

    // Steps back from the coronet along the turned pastern. The solver below aims at the fetlock,
    // so the pastern keeps the angle chosen above.
    const Vec3 fetlock = coronet - rotate2(rest(4) - rest(3), pastern);
    const float l1 = vec3Length(rest(2) - rest(1)), l2 = vec3Length(rest(3) - rest(2));
    // Proportional to the hoof's distance from neutral, up to 14 degrees for a front leg at the
    // ends of its sweep. The max avoids dividing by zero when standing, where the sweep is 0.
    const float lean = radians((front ? 14.0f : 12.0f) * (coronet.x - neutral) / std::max(length / 2, 1.0f));
    // The upper bone leans towards the hoof, and further where the rest cannot reach it.
    float upper = lean;
    // Tries 0, +1.5, -1.5, +3, -3 and so on to 30 degrees either way, so the first fit is the one
    // nearest to lean. If none fits, upper stays at lean.
    for (int k = 0; k <= 40; ++k) {
        const float delta = radians(static_cast<float>((k + 1) / 2) * (k % 2 ? 1.5f : -1.5f));
        const float a = lean + delta;
        const Vec3 j1 = j0 + rotate2(rest(1) - rest(0), a);
        const float d = vec3Length(Vec3(fetlock.x - j1.x, fetlock.y - j1.y, 0));
        // The middle bone and the cannon can span the gap only between the difference and the sum
        // of their lengths. The margins keep the joint from locking straight or folding flat.
        if (d < l1 + l2 - 0.4f && d > std::fabs(l1 - l2) + 0.5f) {
            upper = a;
            break;
        }
    }
    const Vec3 j1 = j0 + rotate2(rest(1) - rest(0), upper);
    // The sign picks the side the joint bends to, opposite for front and hind legs.
    const Vec3 j2 = solveTwoBone(j1, fetlock, l1, l2, front ? 1.0f : -1.0f);
    const float middle = angleOf(j2 - j1) - angleOf(rest(2) - rest(1));
    const float cannon = angleOf(fetlock - j2) - angleOf(rest(3) - rest(2));
    // Each bone gives up the turn it inherits from the one above. With upper at 10 degrees and
    // middle at -5, the middle bone's local angle is -15. The sum down the chain still ends at
    // hoof, however the body is pitched.
    std::array<float, 5> local = {upper - phiP, middle - upper, cannon - middle, pastern - cannon, hoof - pastern};
    for (float& a : local) a = a * 180.0f / kPi;
    // Works on the result of the calls before it, so the last call counts most: at weight 1 it
    // replaces the angles completely, gait included.
    const auto toward = [&](const std::array<float, 5>& target, float w) {
        for (size_t k = 0; k < 5; ++k) local[k] += (target[k] - local[k]) * std::clamp(w, 0.0f, 1.0f);
    };
    if (front) {
        toward(kFrontTuck, h.frontTuck);
        toward(kFrontReach, h.frontReach);
        toward(kFrontBuckle, h.buckle);
        toward(kFrontSprawl, h.sprawl);
    } else {
        toward(kHindTuck, h.hindTuck);
        toward(kHindBuckle, h.buckle * 0.6f);
        toward(kHindSprawl, h.sprawl);
    }
    // Writes to this leg's own bones alone, so the matrices in world stay valid for the legs still
    // to be solved.
    for (int k = 0; k < 5; ++k) pose.bones[static_cast<size_t>(b0 + k)].rotation = zRotation(local[static_cast<size_t>(k)]);
}

Pose horsePose(const Skeleton& s, const HorseState& h) {
    using namespace horse;
    Pose p(s.bones.size());
    const GaitShape g = gaitShape(h.gait);
    const float ph = h.phase;
    float bob = 0, pitch = 0, neck = 0;
    // Standing skips the cyclic motion, so what moves comes from the state that describe has
    // filled in.
    if (h.gait != Gait::Stand) {
        bob = g.bob * wave(ph * static_cast<float>(g.bobWaves) + 0.1f);
        pitch = g.pitch * std::cos(2 * kPi * ph);
        neck = g.neck * std::cos(2 * kPi * ph * static_cast<float>(g.bobWaves));
    }
    // A little lower than the rest pose, so that the legs keep some bend to stand on.
    p.bones[Root].offset = h.rootOffset + Vec3(0, bob - 1.5f, 0);
    p.bones[Root].rotation = eulerXYZ(radians(h.rootRoll), radians(h.rootYaw), radians(h.rootPitch + pitch));
    if (h.gait == Gait::Gallop || h.gait == Gait::Canter) {
        // The back flexes with the stride.
        const float flex = 2.5f * wave(ph + 0.25f);
        p.bones[Spine1].rotation = zRotation(flex);
        p.bones[Spine2].rotation = zRotation(-flex);
        p.bones[Pelvis].rotation = zRotation(-2 * flex);
    }
    const float neckPitch = h.neckPitch + neck;
    // The three neck bones share the angle, pitch as 0.5, 0.3 and 0.2 and yaw as 0.4, 0.3 and 0.3,
    // so each set adds up to the whole. A pitch of 10 gives 5, 3 and 2, and the head turns back by
    // 4.
    p.bones[Neck1].rotation = eulerXYZ(0, radians(h.neckYaw * 0.4f), radians(neckPitch * 0.5f));
    p.bones[Neck2].rotation = eulerXYZ(0, radians(h.neckYaw * 0.3f), radians(neckPitch * 0.3f));
    p.bones[Neck3].rotation = eulerXYZ(0, radians(h.neckYaw * 0.3f), radians(neckPitch * 0.2f));
    p.bones[Head].rotation = zRotation(h.headPitch - neckPitch * 0.4f);
    p.bones[EarL].rotation = eulerXYZ(radians(h.ears), 0, radians(-h.ears));
    p.bones[EarR].rotation = eulerXYZ(radians(-h.ears), 0, radians(-h.ears));
    const float swing = h.tailSwing * wave(ph * 2);
    // Lifted: the hanging tail turns back and up (clockwise seen from the left).
    p.bones[Tail1].rotation = eulerXYZ(0, radians(swing), radians(-h.tailLift));
    p.bones[Tail2].rotation = eulerXYZ(0, radians(swing), radians(-h.tailLift * 0.6f));
    p.bones[Tail3].rotation = zRotation(-h.tailLift * 0.4f);
    p.bones[Tail4].rotation = zRotation(-h.tailLift * 0.3f);
    // Has to come after the root and spine are set and before the legs, which are solved against
    // their parents' posed matrices.
    const std::vector<Mat4> world = combinedMatrices(s, p);
    for (int leg = 0; leg < 4; ++leg) solveLeg(s, world, p, leg, h, g);
    return p;
}

// ---- the rider ---------------------------------------------------------------------------------

struct RiderState {
    // lean is in degrees and the two hands fields are in model units; the others are weights, with
    // 0 for the crouched rest pose. react may be negative, which mirrors the recoil to the other
    // side.
    float upright = 0, lean = 0, handsForward = 0, handsUp = 0, pullLeft = 0, pullRight = 0;
    float whipRaise = 0, whipStrike = 0, whipOut = 0, salute = 0, punch = 0, kickLeft = 0, kickRight = 0;
    float react = 0, thrown = 0, sit = 0;
};

// Blends through a list of member pointers. A field added to RiderState has to be added to that
// list too, or it stays at its default during transitions.
RiderState mix(const RiderState& a, const RiderState& b, float t) {
    RiderState r;
    const auto f = [&](float RiderState::*m) { r.*m = a.*m + (b.*m - a.*m) * t; };
    for (auto m : {&RiderState::upright, &RiderState::lean, &RiderState::handsForward, &RiderState::handsUp,
                   &RiderState::pullLeft, &RiderState::pullRight, &RiderState::whipRaise, &RiderState::whipStrike,
                   &RiderState::whipOut, &RiderState::salute, &RiderState::punch, &RiderState::kickLeft,
                   &RiderState::kickRight, &RiderState::react, &RiderState::thrown, &RiderState::sit})
        f(m);
    return r;
}

// Turns the anchor into an offset from its bone's rest position, then lets the bone's posed matrix
// carry it, so the point moves as if fixed to the horse.
Vec3 anchorPoint(const Skeleton& hs, const std::vector<Mat4>& hw, const HorseAnchor& a) {
    return transformPoint(a.rest - hs.bones[static_cast<size_t>(a.bone)].rest, hw[static_cast<size_t>(a.bone)]);
}

// World rotations of the two bones of a limb reaching from its root joint to target, the
// middle joint bent towards pole.
void solveLimb(const Skeleton& s, Pose& p, int upperBone, const Vec3& root, const Vec3& target, const Vec3& pole,
               const Quat& parentWorld, Quat& upperWorld, Quat& lowerWorld) {
    const auto rest = [&](int b) { return s.bones[static_cast<size_t>(b)].rest; };
    const float l1 = vec3Length(rest(upperBone + 1) - rest(upperBone));
    const float l2 = vec3Length(rest(upperBone + 2) - rest(upperBone + 1));
    Vec3 d;
    vec3Normalize(d, target - root);
    // A target out of reach is approached as far as the limb allows. Lengths 20 and 18 limit the
    // distance to between 2.1 and 37.95, so the limb points at the target almost straight.
    const float dist = std::clamp(vec3Length(target - root), std::fabs(l1 - l2) + 0.1f, l1 + l2 - 0.05f);
    Vec3 side;
    // Keeps the part of pole at right angles to the limb. A pole along the limb would leave
    // nothing to normalise.
    vec3Normalize(side, pole - d * vec3Dot(pole, d));
    // Law of cosines for the angle at the root joint. Two bones of 10 reaching 12 give 0.6, so the
    // middle joint lies 6 along the line and 8 to the side.
    const float cosA = std::clamp((l1 * l1 + dist * dist - l2 * l2) / (2 * l1 * dist), -1.0f, 1.0f);
    const Vec3 mid = root + d * (l1 * cosA) + side * (l1 * std::sqrt(1 - cosA * cosA));
    const Vec3 end = root + d * dist;
    upperWorld = arc(rest(upperBone + 1) - rest(upperBone), mid - root);
    lowerWorld = arc(rest(upperBone + 2) - rest(upperBone + 1), end - mid);
    // A world rotation is the local one followed by the parent's, so undoing the parent leaves the
    // local part. The lower bone undoes the upper bone's new rotation, not the one it had at rest.
    p.bones[static_cast<size_t>(upperBone)].rotation = then(upperWorld, conjugate(parentWorld));
    p.bones[static_cast<size_t>(upperBone + 1)].rotation = then(lowerWorld, conjugate(upperWorld));
}

// Built in passes: seat and torso first, then arms and legs solved from the resulting shoulders
// and hips, and last the reins, which need the finished hands. horsePose must be of the same
// moment, or hands and feet miss the reins and stirrups.
Pose riderPose(const Skeleton& js, const Skeleton& hs, const Pose& horsePose, const HorseState& h, const RiderState& r) {
    using namespace jockey;
    Pose p(js.bones.size());
    const std::vector<Mat4> hw = combinedMatrices(hs, horsePose);
    const auto rest = [&](int b) { return js.bones[static_cast<size_t>(b)].rest; };
    const Quat backTurn = fromMatrix(hw[horse::Spine2]);

    // The seat follows the saddle; a thrown rider flies forward and comes down in front.
    const Vec3 saddle = anchorPoint(hs, hw, saddleAnchor()) + Vec3(0, 2, 0);
    const float th = std::clamp(r.thrown, 0.0f, 1.0f);
    // A full throw carries the seat 95 units forward along an arc that peaks at 28 halfway and is
    // back to 0 at the end.
    const Vec3 flight(95 * smooth(0, 1, th), 28 * std::sin(kPi * th), 0);
    Vec3 seat = saddle + flight;
    // Fades out the saddle's height, so the fall ends with the seat at 14 however high or low the
    // horse is by then.
    seat.y = seat.y + (14 - saddle.y) * smooth(0.35f, 1, th);
    p.bones[Root].offset = seat - rest(Root);
    // Thrown clear, the rider no longer turns with the horse's back.
    Quat rootTurn;
    quatSlerp(rootTurn, backTurn, Quat(0, 0, 0, 1), smooth(0, 0.4f, th));
    // Tips the rider by up to about 60 degrees in mid flight. Both factors reach zero by th = 1,
    // so the rider ends level.
    const Quat tumble = zRotation(-60 * std::sin(kPi * th) * (1 - smooth(0.7f, 1, th)));
    p.bones[Root].rotation = then(tumble, rootTurn);
    // Sitting lowers the seat into the saddle.
    p.bones[Pelvis].offset = Vec3(-3 * r.sit, -9 * r.sit, 0);
    const float up = r.upright;
    p.bones[Pelvis].rotation = eulerXYZ(radians(r.lean + 8 * r.react), 0, radians(22 * up));
    p.bones[Spine1].rotation = eulerXYZ(radians(r.react * 6), radians(r.react * 4), radians(12 * up));
    p.bones[Spine2].rotation = zRotation(8 * up + 3 * r.react);
    p.bones[Spine3].rotation = zRotation(5 * up);
    // 47 is the sum of the 22, 12, 8 and 5 degrees given to pelvis and spine above. Neck and head
    // each take back 45 percent of it, so the face stays roughly level as the rider rises.
    const float bodyPitch = 47 * up;
    p.bones[Neck].rotation = zRotation(-0.45f * bodyPitch + 10);
    p.bones[Head].rotation = eulerXYZ(0, radians(-r.lean * 0.4f), radians(-0.45f * bodyPitch + 4));
    // Ten finger bones a hand, numbered in sequence from FingersL and FingersR, bent by 35 and 45
    // degrees in turn to close the fist.
    for (int f = 0; f < 10; ++f) {
        p.bones[static_cast<size_t>(FingersL + f)].rotation = zRotation(f % 2 ? -45.0f : -35.0f);
        p.bones[static_cast<size_t>(FingersR + f)].rotation = zRotation(f % 2 ? -45.0f : -35.0f);
    }
    // Taken once the torso is final, because the shoulders, hips and parent rotations of the limbs
    // are read from it.
    std::vector<Mat4> jw = combinedMatrices(js, p);

    // Hands on the reins, moved by the action.
    const Vec3 forward = transformPoint(Vec3(1, 0, 0), hw[horse::Neck1]) - transformPoint(Vec3(0, 0, 0), hw[horse::Neck1]);
    for (int side = 0; side < 2; ++side) {
        const bool left = side == 0;
        const int clav = left ? ClavicleL : ClavicleR, upper = clav + 1;
        const float sz = left ? 1.0f : -1.0f;
        const Vec3 shoulder = transformPoint(js.restLocal(upper), jw[static_cast<size_t>(clav)]);
        Vec3 target = anchorPoint(hs, hw, reinHoldAnchor(left)) + forward * r.handsForward + Vec3(0, r.handsUp, 0);
        const float pull = left ? r.pullLeft : r.pullRight;
        // The blends that follow run in order, each starting from the last result, so a later
        // action overrides an earlier one: a full strike cancels the raise, and th comes last of
        // all.
        target = lerp(target, shoulder + Vec3(8, -16, sz * 2), pull);
        if (!left) {
            // The whip hand: raised back beside the shoulder, struck down behind the saddle.
            const Vec3 raised = shoulder + Vec3(-6, 22, -10 - 8 * r.whipOut);
            const Vec3 struck = shoulder + Vec3(-22, -14, -16 - 10 * r.whipOut);
            target = lerp(target, raised, r.whipRaise);
            target = lerp(target, struck, r.whipStrike);
            target = lerp(target, shoulder + Vec3(6, 28, -6), r.salute);
        } else {
            target = lerp(target, shoulder + Vec3(10, -4, 26), r.punch);
        }
        target = lerp(target, shoulder + Vec3(18, -6, sz * 14), th);
        // Elbows point back, up and outwards; sz mirrors this for the right arm.
        const Vec3 pole = Vec3(-0.4f, 0.6f, sz * 0.7f);
        const Quat clavWorld = fromMatrix(jw[static_cast<size_t>(clav)]);
        Quat uw, lw;
        solveLimb(js, p, upper, shoulder, target, pole, clavWorld, uw, lw);
    }
    // Feet in the stirrups (or kicked out, or trailing once thrown).
    for (int side = 0; side < 2; ++side) {
        const bool left = side == 0;
        const int thigh = left ? ThighL : ThighR;
        const float sz = left ? 1.0f : -1.0f;
        const Vec3 hip = transformPoint(js.restLocal(thigh), jw[Pelvis]);
        Vec3 target = anchorPoint(hs, hw, stirrupAnchor(left)) + Vec3(0, 2, 0);
        const float kick = left ? r.kickLeft : r.kickRight;
        // Moves the foot back, up and outwards from the stirrup, 16 units sideways at a full kick.
        target = target + Vec3(-8 * kick, 6 * kick, sz * 16 * kick);
        // The offset is turned by the rider's root, so the trailing legs follow the tumble instead
        // of staying level with the ground.
        const Vec3 straight = hip + transformPoint(Vec3(-50, -12, sz * 10), jw[Root]) - transformPoint(Vec3(0, 0, 0), jw[Root]);
        target = lerp(target, straight, smooth(0.05f, 0.5f, th));
        const Quat pelvisWorld = fromMatrix(jw[Pelvis]);
        Quat uw, lw;
        solveLimb(js, p, thigh, hip, target, Vec3(1, 0.2f, sz * 0.5f), pelvisWorld, uw, lw);
        // A mounted rider's feet keep the turn of the horse's back, whatever the angle of the
        // shins. Once thrown, they take the shin's own turn, which makes the local rotation below
        // the identity.
        const Quat footWorld = th > 0 ? lw : backTurn;
        p.bones[static_cast<size_t>(thigh + 2)].rotation = then(footWorld, conjugate(lw));
    }
    p.bones[Whip1].rotation = eulerXYZ(radians(-25 * r.whipOut), 0, radians(-70 * r.whipStrike + 25 * r.whipRaise));
    // The arms have moved since the last pass, so the matrices are computed again before the hand
    // positions are read.
    jw = combinedMatrices(js, p);

    // Reins from the hands to the bit.
    const Mat4& rootWorld = jw[Root];
    Mat4 toRoot;
    mat4Inverse(toRoot, nullptr, rootWorld);
    // Converts a world point into an offset from the bone's rest place in the root's space, which
    // holds for bones attached directly to Root.
    const auto place = [&](int bone, const Vec3& world) {
        p.bones[static_cast<size_t>(bone)].offset = transformPoint(world, toRoot) - js.restLocal(bone);
    };
    const Vec3 bitL = anchorPoint(hs, hw, bitAnchor(true)), bitR = anchorPoint(hs, hw, bitAnchor(false));
    place(Bit, (bitL + bitR) * 0.5f);
    for (int side = 0; side < 2; ++side) {
        const int hand = side ? HandR : HandL, first = side ? ReinR1 : ReinL1;
        const Vec3 grip = transformPoint(rest(hand) + Vec3(2, 0, 0) - rest(hand), jw[static_cast<size_t>(hand)]);
        const Vec3 bit = side ? bitR : bitL;
        // Spaces the three rein bones at a quarter, half and three quarters of the way from grip
        // to bit. The grip is 2 units along the hand's own x axis.
        for (int k = 0; k < 3; ++k) place(first + k, lerp(grip, bit, 0.25f * static_cast<float>(k + 1)));
    }
    return p;
}

// ---- the clips -----------------------------------------------------------------------------------

// height: how far the body rises (model units), enough for the legs, tucked, to clear an
// obstacle built to the runners' measure: a chase fence (jumphigh) or a hurdle (jumplow).
struct JumpShape {
    // takeoff and landing are fractions of the clip, not steps.
    float height, takeoff, landing;
    bool falls;
};

// The return value also serves as the test for a jumping style in describe, stepsOf and loopsOf.
// For other styles j is left untouched.
bool jumpShape(Style st, JumpShape& j) {
    switch (st) {
        case Style::Jump: j = {61, 0.30f, 0.62f, false}; return true;
        case Style::JumpHigh: j = {83, 0.28f, 0.64f, false}; return true;
        case Style::JumpLow: j = {42, 0.32f, 0.60f, false}; return true;
        case Style::FastJumpLow: j = {38, 0.34f, 0.56f, false}; return true;
        case Style::EarlyHigh: j = {80, 0.22f, 0.62f, false}; return true;
        case Style::EarlyLow: j = {43, 0.24f, 0.58f, false}; return true;
        case Style::LateHigh: j = {88, 0.38f, 0.66f, false}; return true;
        case Style::LateLow: j = {48, 0.38f, 0.62f, false}; return true;
        case Style::LateHighFall: j = {80, 0.30f, 0.52f, true}; return true;
        case Style::LateLowFall: j = {45, 0.30f, 0.50f, true}; return true;
        case Style::EarlyLowFall: j = {42, 0.22f, 0.46f, true}; return true;
        case Style::EarlyHighFall: j = {74, 0.20f, 0.48f, true}; return true;
        default: return false;
    }
}

// The horse going down from progress 0 (still galloping) to 1 (lying on its side).
void fallHorse(HorseState& h, float f) {
    // The nose-down plunge fades out again by 0.75, while down keeps its value, so the horse ends
    // level from nose to tail but 64 units lower.
    const float dive = window(0.0f, 0.3f, 0.45f, 0.75f, f);
    const float down = smooth(0.25f, 0.85f, f);
    // Adds to the pitch instead of setting it, because a failed jump calls this while its own
    // landing pitch is still in h.
    h.rootPitch += -32 * dive;
    h.rootOffset = h.rootOffset + Vec3(18 * smooth(0, 0.6f, f), -64 * down - 14 * dive, 0);
    h.rootRoll += 78 * smooth(0.35f, 0.9f, f);
    h.neckPitch += -25 * dive + 20 * down;
    h.buckle = std::max(h.buckle, window(0.0f, 0.25f, 0.4f, 0.7f, f));
    // solveLeg applies sprawl last, so at 1 it replaces the galloping leg angles, although the
    // phase keeps running in the fallen horse.
    h.sprawl = smooth(0.45f, 0.9f, f);
    h.tailLift *= 1 - down;
}

// Fills h and r for one moment of a style, with t from 0 to 1 across the clip. It expects both
// freshly constructed: gait and tail get defaults here, and each case changes just the fields it
// needs.
void describe(Style st, float t, float cycles, HorseState& h, RiderState& r) {
    h.phase = frac(t * cycles);
    h.gait = Gait::Gallop;
    h.tailLift = 35, h.tailSwing = 6;
    const float ph = h.phase;
    const float pump = wave(ph);
    const auto pushing = [&] {
        r.handsForward = 9 * pump;
        r.upright = 0.05f + 0.05f * wave(ph + 0.25f);
    };
    // Driven by the stride's phase, so the blow falls once a stride. The raise fades from 0.4 to
    // 0.5, just as the strike comes in.
    const auto whipCycle = [&](float strength) {
        r.whipRaise = strength * window(0.05f, 0.25f, 0.4f, 0.5f, ph);
        r.whipStrike = strength * window(0.4f, 0.5f, 0.6f, 0.8f, ph);
        r.upright = 0.1f * strength;
    };
    switch (st) {
        case Style::Stand:
        case Style::StandHead:
        case Style::StandLegs:
            h.gait = Gait::Stand;
            h.tailLift = 0, h.tailSwing = 0;
            // Breathing moves the body between 0 and 1.2 units below its usual height and
            // completes one wave per clip, so the loop closes.
            h.rootOffset = Vec3(0, 0.6f * wave(t) - 0.6f, 0);
            r.upright = 1, r.sit = 1, r.handsUp = -4;
            if (st == Style::StandHead) {
                h.neckYaw = 22 * wave(t);
                h.neckPitch = 10 * wave(2 * t);
                h.ears = 20 * window(0.2f, 0.3f, 0.5f, 0.6f, t);
            }
            if (st == Style::StandLegs) {
                // Hind left first, then front right. The two windows do not overlap, so the other
                // three hooves stay down while one is raised.
                h.legLift[2] = window(0.05f, 0.2f, 0.35f, 0.5f, t);
                h.legLift[1] = window(0.55f, 0.65f, 0.75f, 0.9f, t);
                h.rootOffset = h.rootOffset + Vec3(2 * wave(t), 0, 0);
            }
            break;
        case Style::Walk:
            h.gait = Gait::Walk;
            h.tailLift = 0, h.tailSwing = 4;
            r.upright = 0.85f, r.sit = 0.8f, r.handsUp = -2;
            break;
        case Style::Canter:
        case Style::SlowCanter:
            h.gait = Gait::Canter;
            h.stride = st == Style::SlowCanter ? 0.8f : 1.0f;
            h.tailLift = 15;
            r.upright = 0.45f, r.handsUp = 2;
            break;
        case Style::Relaxed: break;
        case Style::Pushing: pushing(); break;
        case Style::Holding:
            r.upright = 0.35f, r.pullLeft = r.pullRight = 0.55f;
            h.neckPitch = 8;
            break;
        case Style::Stretch:
            h.stride = 1.12f, h.neckPitch = -10;
            r.upright = -0.12f, r.handsForward = 8 + 6 * pump;
            break;
        case Style::Whipping: whipCycle(1); break;
        case Style::HarderWhipping:
            whipCycle(1.25f);
            r.lean = 6 * pump;
            break;
        case Style::StretchWhip:
            h.stride = 1.12f, h.neckPitch = -10;
            whipCycle(1);
            break;
        case Style::Whipping1:
            whipCycle(0.6f);
            r.whipOut = 0.6f;
            r.handsForward = 6 * pump;
            break;
        case Style::Whipping2:
            // The whip shown: raised and waved, not struck.
            r.whipRaise = 0.8f + 0.2f * pump;
            r.whipOut = 0.5f + 0.5f * pump;
            break;
        case Style::RelaxedLeft: r.lean = 12, h.neckYaw = 8; break;
        case Style::RelaxedRight: r.lean = -12, h.neckYaw = -8; break;
        case Style::Salute:
            h.gait = Gait::Canter;
            h.tailLift = 15;
            r.upright = 0.6f, r.salute = 0.8f + 0.2f * pump;
            break;
        case Style::HighHead:
            h.neckPitch = 24 + 8 * wave(ph + 0.3f), h.headPitch = 10;
            r.upright = 0.6f, r.pullLeft = r.pullRight = 1;
            break;
        case Style::PushPullRight: pushing(), r.pullRight = 0.8f, h.neckYaw = -10; break;
        case Style::PushPullLeft: pushing(), r.pullLeft = 0.8f, h.neckYaw = 10; break;
        case Style::RelaxedPullLeft: r.pullLeft = 0.8f, h.neckYaw = 10; break;
        case Style::RelaxedPullRight: r.pullRight = 0.8f, h.neckYaw = -10; break;
        case Style::HoldPullRight:
            r.upright = 0.35f, r.pullLeft = 0.5f, r.pullRight = 1, h.neckYaw = -10, h.neckPitch = 8;
            break;
        case Style::HoldPullLeft:
            r.upright = 0.35f, r.pullLeft = 1, r.pullRight = 0.5f, h.neckYaw = 10, h.neckPitch = 8;
            break;
        // From here to the kicks the gestures are timed by t, not by the stride, so each happens
        // once. Their windows close before the clip ends, which leaves the rider in the plain
        // pushing pose.
        case Style::PunchLeft: pushing(), r.punch = window(0.15f, 0.4f, 0.55f, 0.85f, t); break;
        case Style::HitWhipRight:
            pushing();
            r.whipOut = 1;
            r.whipRaise = window(0.05f, 0.3f, 0.4f, 0.55f, t);
            r.whipStrike = window(0.45f, 0.55f, 0.65f, 0.9f, t);
            break;
        case Style::ReactLeft: pushing(), r.react = window(0.1f, 0.25f, 0.4f, 0.8f, t); break;
        case Style::ReactRight: pushing(), r.react = -window(0.1f, 0.25f, 0.4f, 0.8f, t); break;
        case Style::KickLeft: pushing(), r.kickLeft = window(0.15f, 0.35f, 0.5f, 0.8f, t); break;
        case Style::KickRight: pushing(), r.kickRight = window(0.15f, 0.35f, 0.5f, 0.8f, t); break;
        // The dip is deepest from 0.42 to 0.5 and over by 0.7; the rider's rise starts at 0.45 and
        // has settled by 0.9.
        case Style::Stumble: {
            const float b = window(0.3f, 0.42f, 0.5f, 0.7f, t);
            h.rootOffset = Vec3(0, -12 * b, 0);
            h.rootPitch = -14 * b, h.neckPitch = -18 * b, h.buckle = 0.55f * b;
            r.handsForward = 12 * b, r.upright = 0.3f * window(0.45f, 0.6f, 0.7f, 0.9f, t);
            break;
        }
        case Style::Fall: {
            const float f = smooth(0.2f, 1.0f, t);
            // The gallop goes on unchanged until t = 0.2, and the rider leaves the saddle from
            // 0.3, while the horse is pitching down.
            fallHorse(h, f);
            r.handsForward = 10 * smooth(0.2f, 0.35f, t);
            r.thrown = smooth(0.3f, 0.95f, t);
            break;
        }
        default: {
            JumpShape j{};
            if (!jumpShape(st, j)) break;
            // Share of the flight completed. Jump runs from 0.30 to 0.62, so t = 0.46 is halfway
            // and the body is at its full 61 units. Before takeoff and after landing nothing is
            // added.
            const float u = (t - j.takeoff) / (j.landing - j.takeoff);
            if (u > 0 && u < 1) h.rootOffset = Vec3(0, j.height * std::sin(kPi * u), 0);
            const float up = smooth(j.takeoff - 0.08f, j.takeoff + 0.02f, t);
            const float downhill = smooth(j.takeoff + 0.1f, j.landing, t);
            const float level = smooth(j.landing, j.landing + 0.1f, t);
            // Nose up by 18 degrees at takeoff, down to -18 by landing (18 - 36), then back to 0
            // as level cancels both terms.
            h.rootPitch = 18 * up - 36 * downhill * (1 - level) - 18 * up * level;
            // The front legs unfold before landing, when frontReach takes over, while the hind
            // legs fold later and stay tucked until about touchdown.
            h.frontTuck = window(j.takeoff - 0.07f, j.takeoff + 0.04f, j.landing - 0.16f, j.landing - 0.06f, t);
            h.frontReach = window(j.landing - 0.14f, j.landing - 0.06f, j.landing + 0.02f, j.landing + 0.1f, t);
            h.hindTuck = window(j.takeoff + 0.02f, j.takeoff + 0.12f, j.landing - 0.02f, j.landing + 0.12f, t);
            h.neckPitch = 10 * up * (1 - downhill) - 12 * window(j.takeoff, j.takeoff + 0.1f, j.landing, j.landing + 0.1f, t);
            // The rider folds forward over the fence and sits back on landing, slipping the reins.
            r.handsForward = 14 * window(j.takeoff - 0.05f, j.takeoff + 0.05f, j.landing - 0.05f, j.landing + 0.1f, t);
            r.upright = 0.35f * window(j.landing - 0.06f, j.landing, j.landing + 0.08f, j.landing + 0.2f, t) -
                        0.1f * window(j.takeoff - 0.05f, j.takeoff, j.landing - 0.1f, j.landing, t);
            if (j.falls) {
                // The fall begins just before landing and fills the rest of the clip. The jump's
                // tucks are then faded out, leaving the legs to buckle and sprawl.
                const float f = smooth(j.landing - 0.04f, 1.0f, t);
                fallHorse(h, f);
                h.frontTuck *= 1 - smooth(0, 0.15f, f);
                h.hindTuck *= 1 - smooth(0, 0.25f, f);
                r.thrown = smooth(j.landing, 0.97f, t);
            }
            break;
        }
    }
}

int stepsOf(Style st) {
    switch (st) {
        case Style::Stand: return 8;
        case Style::StandHead: return 12;
        case Style::StandLegs: return 14;
        case Style::Walk: return 12;
        case Style::SlowCanter: return 12;
        case Style::Stumble: return 14;
        case Style::Fall: return 16;
        default: break;
    }
    // Jumps last 16 steps, or 18 with a fall. What remains runs for a single gallop cycle, the
    // same length as the transitions.
    JumpShape j{};
    if (jumpShape(st, j)) return j.falls ? 18 : 16;
    return kGallopCycleSteps;
}

// Jumps, falls and single gestures play once; the gaits and the styles held over a stride repeat.
bool loopsOf(Style st) {
    JumpShape j{};
    return !(jumpShape(st, j) || st == Style::Fall || st == Style::Stumble || st == Style::PunchLeft ||
             st == Style::HitWhipRight || st == Style::ReactLeft || st == Style::ReactRight ||
             st == Style::KickLeft || st == Style::KickRight);
}

}  // namespace

std::vector<Clip> clipTable() {
    // The size matches the number of entries and has to change with them. The strings become the
    // clip names exactly as written.
    const std::pair<const char*, Style> names[45] = {
        {"Fall", Style::Fall},
        {"Holding", Style::Holding},
        {"Jump", Style::Jump},
        {"jumphigh", Style::JumpHigh},
        {"jumplow", Style::JumpLow},
        {"Stumble", Style::Stumble},
        {"Pushing", Style::Pushing},
        {"Relaxed", Style::Relaxed},
        {"Stretch", Style::Stretch},
        {"Whipping", Style::Whipping},
        {"HarderWhipping", Style::HarderWhipping},
        {"StretchWhip", Style::StretchWhip},
        {"Whipping1", Style::Whipping1},
        {"Whipping2", Style::Whipping2},
        {"Cantering", Style::Canter},
        {"StoodStill", Style::Stand},
        {"StoodStillHead", Style::StandHead},
        {"StoodStillLegs", Style::StandLegs},
        {"Walk", Style::Walk},
        {"SlowCantering", Style::SlowCanter},
        {"RelaxedLeft", Style::RelaxedLeft},
        {"RelaxedRight", Style::RelaxedRight},
        {"WinningSalute", Style::Salute},
        {"highheadpulling", Style::HighHead},
        {"fastjumplow", Style::FastJumpLow},
        {"earlytakeoffhigh", Style::EarlyHigh},
        {"earlytakeofflow", Style::EarlyLow},
        {"latetakeoffjumphigh", Style::LateHigh},
        {"latetakeoffjumplow", Style::LateLow},
        {"latetakeoffjumphighfall", Style::LateHighFall},
        {"latetakeoffjumplowfall", Style::LateLowFall},
        {"earlytakeofflowfall", Style::EarlyLowFall},
        {"ealrytakeoffhighfall", Style::EarlyHighFall},
        {"pushingpullright", Style::PushPullRight},
        {"pushingpullleft", Style::PushPullLeft},
        {"relaxedpullleft", Style::RelaxedPullLeft},
        {"relaxedpullright", Style::RelaxedPullRight},
        {"holdingpullright", Style::HoldPullRight},
        {"holdingpullleft", Style::HoldPullLeft},
        {"pushingpunchleft", Style::PunchLeft},
        {"pushinghitwhipright", Style::HitWhipRight},
        {"pushingreactleft", Style::ReactLeft},
        {"pushingreactright", Style::ReactRight},
        {"pushingkickleft", Style::KickLeft},
        {"pushingkickright", Style::KickRight},
    };
    // One gallop stride that carries the rider from one style into the next.
    const std::pair<Style, Style> transitions[] = {{Style::Pushing, Style::Relaxed},
                                                   {Style::Relaxed, Style::Pushing},
                                                   {Style::Relaxed, Style::Whipping},
                                                   {Style::Whipping, Style::Pushing}};
    // Returns the first name listed for a style, or an empty string if it has none.
    const auto nameOf = [&](Style st) {
        for (const auto& [n, s] : names)
            if (s == st) return std::string(n);
        return std::string();
    };
    std::vector<Clip> out;
    for (const auto& [name, style] : names) {
        out.push_back(Clip{name, style, stepsOf(style), loopsOf(style), style, false});
        // A transition follows directly after the clip it starts from and bears the name of the
        // style it leads to, so Relaxed is followed by one called Pushing and one called Whipping.
        // Names are therefore not unique; the transition flag and blendFrom tell them apart.
        for (const auto& [from, to] : transitions)
            if (from == style) out.push_back(Clip{nameOf(to), to, kGallopCycleSteps, false, from, true});
    }
    return out;
}

PosePair posesAt(const Model& horse, const Model& jockey, const Clip& clip, float s) {
    // s counts steps and is held within the clip, so a value past the end gives the final pose.
    const float t = std::clamp(s / static_cast<float>(clip.steps), 0.0f, 1.0f);
    // Gait cycles over the clip, so that every clip strides at the same pace.
    float cycles = static_cast<float>(clip.steps) / kGallopCycleSteps;
    // These styles have step counts of their own, so the ratio above need not be a whole number.
    // One full cycle makes the last pose meet the first.
    if (clip.style == Style::Stand || clip.style == Style::StandHead || clip.style == Style::StandLegs ||
        clip.style == Style::Walk || clip.style == Style::SlowCanter)
        cycles = 1;
    HorseState h;
    RiderState r;
    describe(clip.style, t, cycles, h, r);
    // Blends the rider alone, from the old style at the start to the new one at the end. The horse
    // needs no blending, since Pushing, Relaxed and Whipping all leave it in the same default
    // gallop.
    if (clip.transition) {
        HorseState h0;
        RiderState r0;
        describe(clip.blendFrom, t, cycles, h0, r0);
        r = mix(r0, r, smooth(0.1f, 0.9f, t));
    }
    PosePair out;
    out.horse = horsePose(horse.skeleton, h);
    // Comes after the horse, because saddle, stirrups and bit are read from the horse's finished
    // pose.
    out.jockey = riderPose(jockey.skeleton, horse.skeleton, out.horse, h, r);
    return out;
}

}  // namespace actorgen
