// Falls of horses and riders: a model's skinned bones become box bodies joined by hinge and
// cone-twist joints, thrown in the running direction; every frame the bodies pose the bones and
// the model is skinned in software until the fall freezes.
#include <btBulletDynamicsCommon.h>

#include <strings.h>

#include <algorithm>
#include <cfloat>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "engine3d/core/animation.h"
#include "engine3d/core/appearance_commands.h"
#include "engine3d/core/frame_record.h"
#include "engine3d/core/limb_commands.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_queries.h"
#include "engine3d/core/object_table.h"
#include "engine3d/core/primitive_objects.h"
#include "engine3d/core/skinning.h"
#include "engine3d/core/vertex_format.h"
#include "framework/core/KMiscTools.h"
#include "race3d/actors/animation_manager.h"
#include "race3d/actors/horse_actor.h"
#include "race3d/physics/ragdoll_bones.h"
#include "race3d/physics/ragdoll_convert.h"
#include "race3d/physics/ragdoll_world.h"

namespace {

constexpr float kInfluenceWeight = 0.3f;
constexpr float kHorseBoxFactor = 0.5f;
constexpr float kHorseThinSize = 2.0f;
constexpr float kRiderThinSize = 2.0f;
constexpr float kThinAxis = 0.1f;
constexpr float kContactThreshold = 10.0f;
constexpr float kBodySweptSphere = 0.1f;
constexpr float kLinearDamping = 0.8f, kAngularDamping = 0.7f;
constexpr int kHelperTag = 777;

// The bind position of vertex v of the mesh (its current position when it has no bind copy).
bool bindPosition(const K3D::cMesh& mesh, int v, const vertexLayout& layout, Vec3& out) {
    const std::vector<uint8_t>& data = mesh.baseVertices.empty() ? mesh.vertices : mesh.baseVertices;
    const size_t stride = static_cast<size_t>(std::max(mesh.vertexSize, 0));
    if (v < 0 || v >= mesh.vertexCount || stride < 12 || (static_cast<size_t>(v) + 1) * stride > data.size())
        return false;
    const float* p = reinterpret_cast<const float*>(data.data() + static_cast<size_t>(v) * stride);
    out = Vec3(p[layout.x], p[layout.y], p[layout.z]);
    return true;
}

vertexLayout positionLayout(const K3D::cMesh& mesh) {
    vertexLayout layout;
    if (!mesh.fvf || !fvfDecode(mesh.fvf, &layout)) layout.x = 0, layout.y = 1, layout.z = 2;
    return layout;
}

// The bone's current model-space matrix: its frame's combined matrix, or the rest pose when the
// bone is bound to no frame.
Mat4 boneMatrix(const K3D::cMesh& mesh, int b) {
    if (static_cast<size_t>(b) < mesh.boneFrames.size() && mesh.boneFrames[static_cast<size_t>(b)])
        return mesh.boneFrames[static_cast<size_t>(b)]->combinedMatrix;
    Mat4 rest = mat4Identity();
    if (static_cast<size_t>(b) < mesh.bones.size()) mat4Inverse(rest, nullptr, mesh.bones[static_cast<size_t>(b)].offsetMatrix);
    return rest;
}

frameRecord* boneFrame(const K3D::cMesh& mesh, int b) {
    return static_cast<size_t>(b) < mesh.boneFrames.size() ? mesh.boneFrames[static_cast<size_t>(b)] : nullptr;
}

const char* boneName(const K3D::cMesh& mesh, int b) {
    return static_cast<size_t>(b) < mesh.bones.size() ? mesh.bones[static_cast<size_t>(b)].name : "";
}

// The world start pose of a bone's box: the box centre through the bone's model-space matrix and
// the model's rotation, scaled by the model's scale about the model's position.
Mat4 bodyStart(const objectRecord& model, const K3D::cMesh& mesh, int b, const Vec3& centre, float scale) {
    Mat4 t;
    mat4Translation(t, centre.x, centre.y, centre.z);
    Mat4 start = t * boneMatrix(mesh, b) * model.rotationMatrix;
    start(3, 0) = start(3, 0) * scale + model.position.x;
    start(3, 1) = start(3, 1) * scale + model.position.y;
    start(3, 2) = start(3, 2) * scale + model.position.z;
    return start;
}

void boxOverBone(const K3D::cMesh* mesh, int bone, float factor, float thin, Vec3& centre, Vec3& size);

float modelScale(const objectRecord& model) { return model.scale.y > 0.0f ? model.scale.y : 1.0f; }

// Every frame's parent (the tree keeps a parent link on first children only).
std::unordered_map<const frameRecord*, frameRecord*> parentsOf(const objectRecord& model) {
    std::unordered_map<const frameRecord*, frameRecord*> parents;
    walkFrames(model.rootFrame.get(), [&](frameRecord* f) {
        for (frameRecord* c = f->firstChild.get(); c; c = c->nextSibling.get()) parents[c] = f;
    });
    return parents;
}

}  // namespace

void cRagdollWorld::boneBox(const K3D::cMesh* mesh, int bone, float factor, Vec3& centre, Vec3& size) const {
    boxOverBone(mesh, bone, factor, kHorseThinSize, centre, size);
}

namespace {

void boxOverBone(const K3D::cMesh* mesh, int bone, float factor, float thin, Vec3& centre, Vec3& size) {
    centre = Vec3(0, 0, 0);
    size = Vec3(thin, thin, thin);
    if (!mesh || bone < 0 || static_cast<size_t>(bone) >= mesh->bones.size()) return;
    const boneInfluence& influence = mesh->bones[static_cast<size_t>(bone)];
    const vertexLayout layout = positionLayout(*mesh);
    Vec3 low(FLT_MAX, FLT_MAX, FLT_MAX), high(-FLT_MAX, -FLT_MAX, -FLT_MAX);
    bool any = false;
    const size_t n = std::min(influence.vertexIndices.size(), influence.weights.size());
    for (size_t k = 0; k < n; ++k) {
        if (!(influence.weights[k] > kInfluenceWeight)) continue;
        Vec3 p;
        if (!bindPosition(*mesh, influence.vertexIndices[k], layout, p)) continue;
        p = transformPoint(p, influence.offsetMatrix);
        for (int a = 0; a < 3; ++a) low[a] = std::min(low[a], p[a]), high[a] = std::max(high[a], p[a]);
        any = true;
    }
    // A bone without a strongly weighted vertex gets a small box at its joint.
    for (int a = 0; a < 3; ++a) {
        centre[a] = any ? (low[a] + high[a]) * 0.5f : 0.0f;
        const float span = any ? (high[a] - low[a]) * factor : 0.0f;
        size[a] = span < kThinAxis ? thin : span;
    }
}

}  // namespace

int cRagdollWorld::makeProxyBox(const Vec3& size, const Mat4& start) {
    const int number = objectFreeNumber();
    if (!objectMakeBoxHalfExtents(number, size.x * 0.5f, size.y * 0.5f, size.z * 0.5f)) return 0;
    objectSetTag(number, kHelperTag);
    objectPosition(number, start(3, 0), start(3, 1), start(3, 2));
    objectSetWorldMatrix(number, start);
    objectSetWireframe(number, 1);
    objectSetVisible(number, showBodies);
    return number;
}

btRigidBody* cRagdollWorld::addBoxBody(const Vec3& size, const Mat4& start, float mass, int proxy) {
    auto* shape = new btBoxShape(btVector3(size.x * 0.5f, size.y * 0.5f, size.z * 0.5f));
    collisionShapes.push_back(shape);
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    auto* motion = new btDefaultMotionState(transformFromMatrix(start));
    btRigidBody::btRigidBodyConstructionInfo info(mass, motion, shape, inertia);
    auto* body = new btRigidBody(info);
    body->setCcdSweptSphereRadius(kBodySweptSphere);
    // Continuous collision only acts past a motion threshold: a body moving more than its own
    // smallest half size in a substep is swept, so that small fast parts do not pass the ground.
    body->setCcdMotionThreshold(std::min({size.x, size.y, size.z}) * 0.5f);
    body->setDamping(kLinearDamping, kAngularDamping);
    body->setUserIndex(proxy);
    return body;
}

btTypedConstraint* cRagdollWorld::makeJoint(btRigidBody* a, btRigidBody* b, int kind, float limit1, float limit2,
                                            float limit3) {
    if (!a || !b || a == b) return nullptr;
    // The pivot midway between the two centres, in the world's orientation, seen from each body.
    btTransform pivot;
    pivot.setIdentity();
    pivot.setOrigin((a->getWorldTransform().getOrigin() + b->getWorldTransform().getOrigin()) * 0.5f);
    const btTransform inA = a->getWorldTransform().inverse() * pivot;
    const btTransform inB = b->getWorldTransform().inverse() * pivot;
    if (kind == static_cast<int>(JointKind::Hinge)) {
        auto* hinge = new btHingeConstraint(*a, *b, inA, inB);
        hinge->setLimit(limit1, limit2, 0.9f, 0.3f, 1.0f);
        return hinge;
    }
    auto* cone = new btConeTwistConstraint(*a, *b, inA, inB);
    cone->setLimit(limit1, limit2, limit3, 1.0f, 0.3f, 1.0f);
    return cone;
}

// Fall bodies are numbered by their fall; a rider's bodies pass through horses' (a rider sits with
// his legs round the barrel, and the two fall at once).
void cRagdollWorld::addFallBody(btRigidBody* body, FallPart part) {
    if (!body) return;
    body->setUserIndex2(fallsStarted);
    constexpr int kHorseBodies = 64, kRiderBodies = 128;
    const int group = part == FallPart::Horse ? kHorseBodies : kRiderBodies;
    const int mask = btBroadphaseProxy::AllFilter & ~(part == FallPart::Horse ? kRiderBodies : kHorseBodies);
    if (dynamicsWorld) dynamicsWorld->addRigidBody(body, group, mask);
}

void cRagdollWorld::addJoint(btTypedConstraint* joint) {
    if (!joint) return;
    if (dynamicsWorld) dynamicsWorld->addConstraint(joint, true);
    joints.push_back(joint);
}

void cRagdollWorld::linkHorseBones(BoneGroup& group, int kind, float limit1, float limit2, float limit3, int boneA,
                                   int boneB) {
    const auto n = static_cast<int>(group.bodies.size());
    if (boneA < 0 || boneB < 0 || boneA >= n || boneB >= n) return;
    addJoint(makeJoint(group.bodies[static_cast<size_t>(boneA)], group.bodies[static_cast<size_t>(boneB)], kind, limit1,
                       limit2, limit3));
}

void cRagdollWorld::linkBoneGroups(BoneGroup& groupA, BoneGroup& groupB, int boneA, int boneB) {
    if (boneA < 0 || boneB < 0 || static_cast<size_t>(boneA) >= groupA.bodies.size() ||
        static_cast<size_t>(boneB) >= groupB.bodies.size())
        return;
    addJoint(makeJoint(groupA.bodies[static_cast<size_t>(boneA)], groupB.bodies[static_cast<size_t>(boneB)],
                       static_cast<int>(JointKind::ConeTwist), 0, 0, 0));
}

void cRagdollWorld::linkRiderBones(RiderFall& fall, int boneA, int boneB) {
    const auto n = static_cast<int>(fall.bodies.size());
    if (boneA < 0 || boneB < 0 || boneA >= n || boneB >= n) return;
    // The joint is the one the lower bone's rule names.
    const frameRecord* lower = fall.frames[static_cast<size_t>(boneB)];
    const RagdollBoneRule& rule = riderBoneRule(lower ? lower->name : "");
    addJoint(makeJoint(fall.bodies[static_cast<size_t>(boneA)], fall.bodies[static_cast<size_t>(boneB)], rule.jointKind,
                       rule.limits[0], rule.limits[1], rule.limits[2]));
}

namespace {

struct BodyRef {
    int group = -1;  // horse: bone group; rider: -1
    int index = 0;   // body index in the group or the rider's list
};

// The bodies of one fall by bone frame, in the order they were made (so that the joints are
// made in the same order every run).
struct BodyIndex {
    std::vector<std::pair<const frameRecord*, BodyRef>> order;
    std::unordered_map<const frameRecord*, BodyRef> byFrame;
    bool has(const frameRecord* f) const { return byFrame.count(f) != 0; }
    void add(const frameRecord* f, BodyRef ref) {
        if (!f || has(f)) return;
        order.emplace_back(f, ref);
        byFrame[f] = ref;
    }
};

// For every body, the body of the nearest bone above it in the frame tree. Bodies with none above
// them (the pelvis and the spine hang from a root bone that has no body) join the first of them.
template <typename Each>
void eachJointedPair(const objectRecord& model, const BodyIndex& bodies, Each each) {
    const auto parents = parentsOf(model);
    const BodyRef* firstTop = nullptr;
    for (const auto& [frame, ref] : bodies.order) {
        const BodyRef* above = nullptr;
        for (auto p = parents.find(frame); p != parents.end() && !above; p = parents.find(p->second)) {
            auto found = bodies.byFrame.find(p->second);
            if (found != bodies.byFrame.end()) above = &found->second;
        }
        if (!above) {
            if (!firstTop) {
                firstTop = &ref;
                continue;
            }
            above = firstTop;
        }
        each(*above, ref, frame);
    }
}

}  // namespace

template <typename Fall>
float cRagdollWorld::beginRecord(Fall& fall, const objectRecord& model) {
    ++fallsStarted;
    const float scale = modelScale(model);
    fall.model = model.number;
    fall.startTime = milliseconds ? milliseconds() : 0;
    fall.startPosition = model.position;
    fall.inverseScale = 1.0f / scale;
    fall.scalePercent = scale * 100.0f;
    FallSkeleton& skeleton = fall.skeleton;
    for (size_t i = 0; i < model.frames.size(); ++i) skeleton.position[model.frames[i]] = static_cast<std::int32_t>(i);
    const auto parents = parentsOf(model);
    skeleton.parent.assign(model.frames.size(), -1);
    for (size_t i = 0; i < model.frames.size(); ++i) {
        auto p = parents.find(model.frames[i]);
        auto at = p != parents.end() ? skeleton.position.find(p->second) : skeleton.position.end();
        if (at != skeleton.position.end()) skeleton.parent[i] = at->second;
    }
    skeleton.posed.assign(model.frames.size(), 0);
    return scale;
}

btRigidBody* cRagdollWorld::boneBody(const Vec3& size, const Mat4& start, const RagdollBoneRule& rule, FallPart part,
                                     int& proxy) {
    proxy = makeProxyBox(size, start);
    if (rule.solidProxy) objectSetWireframe(proxy, 0);
    btRigidBody* body = addBoxBody(size, start, rule.mass, proxy);
    if (rule.noContact) body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    addFallBody(body, part);
    return body;
}

void cRagdollWorld::buildHorse(int model) {
    objectRecord* o = objectGet(model);
    if (!o) return;
    auto fall = std::make_unique<HorseFall>();
    const float scale = beginRecord(*fall, *o);

    // A bone that the tail and the body share gets its body in the body's group only.
    std::unordered_set<const frameRecord*> bodyBones;
    const int bodyMesh = kHorseFallMeshes[1];
    if (bodyMesh < static_cast<int>(o->meshes.size()) && o->meshes[static_cast<size_t>(bodyMesh)])
        for (const frameRecord* f : o->meshes[static_cast<size_t>(bodyMesh)]->boneFrames) bodyBones.insert(f);
    BodyIndex index;
    for (int position : kHorseFallMeshes) {
        if (position >= static_cast<int>(o->meshes.size()) || !o->meshes[static_cast<size_t>(position)]) continue;
        K3D::cMesh* mesh = o->meshes[static_cast<size_t>(position)];
        mesh->verticesChanged = 0;
        BoneGroup group;
        group.mesh = mesh;
        for (int b = 0; b < static_cast<int>(mesh->bones.size()); ++b) {
            const frameRecord* frame = boneFrame(*mesh, b);
            if (position != bodyMesh && frame && bodyBones.count(frame)) {
                group.boxCentres.emplace_back(0.0f, 0.0f, 0.0f);
                group.proxies.push_back(0);
                group.bodies.push_back(nullptr);
                continue;
            }
            const RagdollBoneRule& rule = horseBoneRule(boneName(*mesh, b));
            Vec3 centre, size;
            boneBox(mesh, b, kHorseBoxFactor, centre, size);
            const Mat4 start = bodyStart(*o, *mesh, b, centre, scale);
            size *= scale;
            int proxy = 0;
            btRigidBody* body = boneBody(size, start, rule, FallPart::Horse, proxy);
            group.boxCentres.push_back(centre);
            group.proxies.push_back(proxy);
            group.bodies.push_back(body);
            index.add(frame, {static_cast<int>(fall->groups.size()), b});
        }
        fall->groups.push_back(std::move(group));
    }
    eachJointedPair(*o, index, [&](const BodyRef& upper, const BodyRef& lower, const frameRecord* frame) {
        BoneGroup& a = fall->groups[static_cast<size_t>(upper.group)];
        BoneGroup& b = fall->groups[static_cast<size_t>(lower.group)];
        if (upper.group != lower.group) {
            linkBoneGroups(b, a, lower.index, upper.index);
            return;
        }
        const RagdollBoneRule& rule = horseBoneRule(frame->name);
        linkHorseBones(a, rule.jointKind, rule.limits[0], rule.limits[1], rule.limits[2], upper.index, lower.index);
    });
    horseFalls.push_back(std::move(fall));
}

void cRagdollWorld::buildRider(int model) {
    objectRecord* o = objectGet(model);
    if (!o) return;
    auto fall = std::make_unique<RiderFall>();
    const float scale = beginRecord(*fall, *o);
    for (frameRecord* f : o->frames) {
        if (!f || !f->mesh) continue;
        for (const char* start : kRiderFallMeshNames)
            if (strncasecmp(f->name, start, std::strlen(start)) == 0) {
                fall->meshes.push_back(f->mesh.get());
                break;
            }
    }

    BodyIndex index;
    for (K3D::cMesh* mesh : fall->meshes)
        for (int b = 0; b < static_cast<int>(mesh->bones.size()); ++b) {
            frameRecord* frame = boneFrame(*mesh, b);
            // A second mesh over the same skeleton (a lower detail level) shares the first's bodies.
            if (frame && index.has(frame)) continue;
            const RagdollBoneRule& rule = riderBoneRule(boneName(*mesh, b));
            Vec3 centre, size;
            boxOverBone(mesh, b, 1.0f, kRiderThinSize, centre, size);
            const Mat4 start = bodyStart(*o, *mesh, b, centre, scale);
            size = Vec3(size.x * o->scale.x, size.y * o->scale.y, size.z * o->scale.z);
            int proxy = 0;
            btRigidBody* body = boneBody(size, start, rule, FallPart::Rider, proxy);
            index.add(frame, {-1, static_cast<int>(fall->bodies.size())});
            fall->boxCentres.push_back(centre);
            fall->proxies.push_back(proxy);
            fall->bodies.push_back(body);
            fall->frames.push_back(frame);
        }
    eachJointedPair(*o, index, [&](const BodyRef& upper, const BodyRef& lower, const frameRecord*) {
        linkRiderBones(*fall, upper.index, lower.index);
    });
    riderFalls.push_back(std::move(fall));
}

namespace {

void setVelocities(const std::vector<btRigidBody*>& bodies, const btVector3& linear, const btVector3& angular) {
    for (btRigidBody* body : bodies) {
        if (!body) continue;
        body->setContactProcessingThreshold(kContactThreshold);
        body->setLinearVelocity(linear);
        body->setAngularVelocity(angular);
        body->activate(true);
    }
}

}  // namespace

void cRagdollWorld::setHorseVelocities(float vx, float vy, float vz, float ax, float ay, float az) {
    if (horseFalls.empty()) return;
    for (BoneGroup& group : horseFalls.back()->groups)
        setVelocities(group.bodies, btVector3(vx, vy, vz), btVector3(ax, ay, az));
}

void cRagdollWorld::setRiderVelocities(float vx, float vy, float vz, float ax, float ay, float az) {
    if (riderFalls.empty()) return;
    setVelocities(riderFalls.back()->bodies, btVector3(vx, vy, vz), btVector3(ax, ay, az));
}

// Posing.

namespace {

// The bone matrix a body gives: its pose with the model's scale put back into the rotation rows,
// moved back from the box centre to the bone's origin. Read from the body itself (its proxy box
// shows the same pose), so that a fall poses its model even where no proxy could be made.
Mat4 poseFromBody(const btRigidBody& body, const Vec3& centre, float inverseScale) {
    Mat4 m = matrixFromTransform(body.getWorldTransform());
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) m(r, c) /= inverseScale;
    Mat4 t;
    mat4Translation(t, -centre.x, -centre.y, -centre.z);
    return t * m;
}

// The frames without a body follow the nearest posed frame: below a posed frame through their
// own local matrix, above one through the inverse of its local matrix. Every skinned mesh of the
// model is then skinned, so hooves, ears, reins and whip stay on the rag doll.
void poseRestAndSkin(objectRecord& model, FallSkeleton& skeleton) {
    std::vector<std::uint8_t>& posed = skeleton.posed;
    const size_t n = std::min(model.frames.size(), skeleton.parent.size());
    auto down = [&] {
        for (size_t i = 0; i < n; ++i) {
            const std::int32_t p = skeleton.parent[i];
            if (posed[i] || p < 0 || !posed[static_cast<size_t>(p)]) continue;
            model.frames[i]->combinedMatrix = model.frames[i]->localMatrix * model.frames[static_cast<size_t>(p)]->combinedMatrix;
            posed[i] = 1;
        }
    };
    down();
    for (size_t i = n; i-- > 0;) {
        const std::int32_t p = skeleton.parent[i];
        if (!posed[i] || p < 0 || posed[static_cast<size_t>(p)]) continue;
        Mat4 inverse;
        if (!mat4Inverse(inverse, nullptr, model.frames[i]->localMatrix)) continue;
        model.frames[static_cast<size_t>(p)]->combinedMatrix = inverse * model.frames[i]->combinedMatrix;
        posed[static_cast<size_t>(p)] = 1;
    }
    down();
    for (K3D::cMesh* mesh : model.meshes)
        if (mesh && !mesh->bones.empty()) meshSoftwareSkin(mesh);
    // The engine must not pose or skin the model again from its animation.
    model.appliedFrame = model.frame;
    model.frameChanged = 0;
}

// The model stands at the origin unturned at full size: its bones carry the pose in world space.
void placeForPose(objectRecord& model, const Vec3& startPosition) {
    model.position = Vec3(0, 0, 0);
    model.angles = Vec3(0, 0, 0);
    model.scale = Vec3(1, 1, 1);
    objectSetWorldMatrix(model.number, mat4Identity());
    model.position = startPosition;
}

}  // namespace

void cRagdollWorld::freezeIfDone(std::uint8_t& active, std::uint32_t startTime, std::uint32_t limit,
                                 const std::vector<btRigidBody*>& bodies) {
    const std::uint32_t now = milliseconds ? milliseconds() : startTime;
    if (now - startTime <= limit) return;
    active = 0;
    for (btRigidBody* body : bodies)
        if (body) body->forceActivationState(ISLAND_SLEEPING);
}

namespace {

// The bodies' bone frames of one fall, posed one by one; a frame two bodies share takes the first.
template <typename Fall, typename EachBody>
void poseFall(Fall& fall, EachBody eachBody) {
    objectRecord* o = objectGet(fall.model);
    if (!o) {
        fall.active = 0;
        return;
    }
    placeForPose(*o, fall.startPosition);
    FallSkeleton& skeleton = fall.skeleton;
    skeleton.posed.assign(skeleton.parent.size(), 0);
    eachBody([&](frameRecord* frame, const btRigidBody* body, const Vec3& centre) {
        auto at = frame ? skeleton.position.find(frame) : skeleton.position.end();
        if (!body || at == skeleton.position.end() || skeleton.posed[static_cast<size_t>(at->second)]) return;
        frame->combinedMatrix = poseFromBody(*body, centre, fall.inverseScale);
        skeleton.posed[static_cast<size_t>(at->second)] = 1;
    });
    poseRestAndSkin(*o, skeleton);
}

}  // namespace

void cRagdollWorld::updateHorseFall(HorseFall& fall) {
    poseFall(fall, [&](auto pose) {
        for (BoneGroup& group : fall.groups)
            for (size_t b = 0; b < group.bodies.size(); ++b)
                pose(boneFrame(*group.mesh, static_cast<int>(b)), group.bodies[b], group.boxCentres[b]);
    });
    for (BoneGroup& group : fall.groups) freezeIfDone(fall.active, fall.startTime, kFallMilliseconds, group.bodies);
}

void cRagdollWorld::updateRiderFall(RiderFall& fall) {
    poseFall(fall, [&](auto pose) {
        for (size_t b = 0; b < fall.bodies.size(); ++b) pose(fall.frames[b], fall.bodies[b], fall.boxCentres[b]);
    });
    const std::uint32_t limit = renderMode == 5 ? kRiderFallMillisecondsMode5 : kFallMilliseconds;
    freezeIfDone(fall.active, fall.startTime, limit, fall.bodies);
}

bool cRagdollWorld::startModelFall(int part, int model, int pivot, float speed, float verticalSpeed, float spinX,
                                   float spinY, float spinZ) {
    return beginFall(part, model, pivot, speed, verticalSpeed, spinX, spinY, spinZ, nullptr);
}

namespace {

// The bones of the baked frame at the model's matrix cursor. The file holds each bone's combined
// (model-space) matrix in skeleton order, the order of the model's tracks; the root frame's
// present matrix (with the bakers' z offset) goes under them in place of the one they were baked
// with. Rows past the data are left as the engine posed them.
void poseFromBakedMatrices(objectRecord& o, const std::vector<std::uint8_t>& data) {
    if (!o.animation || !o.rootFrame) return;
    Mat4 bakedRoot;
    if (!mat4Inverse(bakedRoot, nullptr, o.rootFrame->fileMatrix)) return;
    const Mat4 under = bakedRoot * o.rootFrame->combinedMatrix;
    const size_t rows = data.size() / sizeof(Mat4);
    size_t row = static_cast<size_t>(std::max(o.bakedIndex, 0));
    for (animationTrack* t = o.animation->tracks.get(); t; t = t->next.get(), ++row) {
        if (row >= rows) return;
        if (!t->frame) continue;
        Mat4 baked;
        std::memcpy(&baked, data.data() + row * sizeof(Mat4), sizeof(Mat4));
        t->frame->combinedMatrix = baked * under;
    }
    // Local matrices to match, for the frames the rag doll derives from their neighbours.
    const auto parents = parentsOf(o);
    for (animationTrack* t = o.animation->tracks.get(); t; t = t->next.get()) {
        auto p = t->frame ? parents.find(t->frame) : parents.end();
        Mat4 inverse;
        if (p != parents.end() && mat4Inverse(inverse, nullptr, p->second->combinedMatrix))
            t->frame->localMatrix = t->frame->combinedMatrix * inverse;
    }
}

}  // namespace

bool cRagdollWorld::beginFall(int part, int model, int pivot, float speed, float verticalSpeed, float spinX,
                              float spinY, float spinZ, const std::vector<std::uint8_t>* bakedMatrices) {
    objectRecord* o = objectGet(model);
    if (!o || o->animationMode == kAnimationRagdoll) return false;
    objectUpdateFrameMatrices(o);
    if (bakedMatrices) poseFromBakedMatrices(*o, *bakedMatrices);
    o->frameChanged = 0;
    o->animationMode = kAnimationRagdoll;
    objectUnglue(model);
    objectRotate(model, o->angles.x, angleWrap(o->angles.y + objectAngleY(pivot)), o->angles.z);
    if (part == static_cast<int>(FallPart::Horse))
        buildHorse(model);
    else
        buildRider(model);
    // The models run along their own x axis (nose and rider face that way).
    Vec3 forward(o->rotationMatrix(0, 0), 0.0f, o->rotationMatrix(0, 2));
    vec3Normalize(forward, forward);
    const float vx = forward.x * speed, vz = forward.z * speed;
    if (part == static_cast<int>(FallPart::Horse))
        setHorseVelocities(vx, verticalSpeed, vz, spinX, spinY, spinZ);
    else
        setRiderVelocities(vx, verticalSpeed, vz, spinX, spinY, spinZ);
    return true;
}

void cRagdollWorld::startFall(cAnimationManager* animations, cHorseActor* actor, int part, float speed,
                              float verticalSpeed, float spinX, float spinY, float spinZ) {
    if (!actor) return;
    const bool horse = part == static_cast<int>(FallPart::Horse);
    const int model = horse ? actor->horseObj : actor->jockeyObj;
    objectRecord* o = objectGet(model);
    if (!o || o->animationMode == kAnimationRagdoll) return;
    // Played from baked data the models stand the bakers' z offset further along; the bones must
    // start from the same place.
    limbSetOffset(actor->horseObj, 0, 0, 0, kBakedZOffset, 1);
    limbSetOffset(actor->jockeyObj, 0, 0, 0, kBakedZOffset, 1);
    // The engine poses the skeleton from the baked bone matrices of the frame on screen.
    const int bones = horse ? kHorseBones : kJockeyBones;
    o->animationMode = kAnimationBaked;
    o->bakedIndex = static_cast<std::int32_t>(std::max(o->frame, 0.0f)) * bones;
    if (horse) {
        // The saddle cloth's number goes back into the mesh, which is skinned on the processor now.
        actor->isRunnerActor = 0;
        actor->setNumber(actor->number);
        actor->isRunnerActor = 1;
    }
    if (animations) animations->apply(o, horse);
    actor->ragdollActive = 1;
    beginFall(part, model, horse ? actor->horsePivot : actor->jockeyPivot, speed, verticalSpeed, spinX, spinY, spinZ,
              animations ? (horse ? &animations->horseMatrixData : &animations->jockeyMatrixData) : nullptr);
}
