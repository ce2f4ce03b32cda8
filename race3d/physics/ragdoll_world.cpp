// The fall world: the rigid-body world, the course's static geometry, the per-frame step and the
// clean-up. The rag dolls themselves are built in ragdoll_falls.cpp.
#include "race3d/physics/ragdoll_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>

#include "course/terrain/terrain_manager.h"
#include "engine3d/core/frame_tree.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_queries.h"
#include "engine3d/core/object_table.h"
#include "engine3d/core/vertex_format.h"
#include "framework/core/KMiscTools.h"
#include "race3d/physics/ragdoll_convert.h"

// Builds a Bullet world, fills it with static bodies for the ground and scenery, steps it once a
// frame and takes it down again. Ground tiles and scenery meshes pass through one triangle
// routine, which does nothing until createWorld has run, and plain boxes take a shorter path to
// the same list of static bodies. The step measures its own elapsed time, updates the active
// falls, runs the simulation and copies body poses to engine objects. Ownership is split between
// smart pointers and raw lists, so clear releases everything in a fixed order. A separate capsule
// character moves by sweeps and direct velocity changes.
cRagdollWorld* gRagdollWorld = nullptr;
SimpleCharacter* gCharacter = nullptr;
btCollisionWorld* gCollisionWorld = nullptr;

namespace {

// Solver flags on top of the defaults: randomised constraint order, two friction directions.
constexpr int kSolverFlags = SOLVER_RANDMIZE_ORDER | SOLVER_USE_2_FRICTION_DIRECTIONS;
// A thin collision shell over the ground: a shell thicker than the fall bodies' boxes (a hoof is
// 0.2 units) lets them sink into it and bounce out again without ever coming to rest.
constexpr float kTerrainMargin = 0.04f;
// Scenery meshes are given this radius too, not only the ground tiles.
constexpr float kTerrainSweptSphere = 4.0f;
constexpr float kSceneryMargin = -0.25f;
// Scenery is captured at 70 per cent of its height, so that runners fall through roofs and
// over low parts rather than catching on them.
constexpr float kSceneryHeightFactor = 0.7f;

// Counts nanoseconds, so it has to be paired with a counterFrequency of 1000000000: 16000000
// counts are then 0.016 s.
std::int64_t steadyCounter() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Positions of a mesh's vertices (three floats each), from its current vertex array.
std::vector<float> meshPositions(const K3D::cMesh& mesh, const Mat4* transform) {
    std::vector<float> out;
    // A negative size is raised to 0 before the cast, which would otherwise turn it into a huge
    // stride.
    const size_t stride = static_cast<size_t>(std::max(mesh.vertexSize, 0));
    const int count = std::max(mesh.vertexCount, 0);
    // A vertex shorter than 12 bytes cannot hold three floats, so the result is empty and the
    // callers skip the mesh.
    if (stride < 12) return out;
    vertexLayout layout;
    // The layout's x, y and z count floats from the start of the vertex, not bytes. Without a
    // format that decodes, the position is taken to be the first three floats.
    if (!mesh.fvf || !fvfDecode(mesh.fvf, &layout)) layout.x = 0, layout.y = 1, layout.z = 2;
    // The stated count is capped by the bytes really there: 100 vertices of 32 bytes over a
    // 3000-byte array give 93, and the partial one at the end is not read.
    const size_t usable = std::min(static_cast<size_t>(count), mesh.vertices.size() / stride);
    out.reserve(usable * 3);
    for (size_t v = 0; v < usable; ++v) {
        const float* p = reinterpret_cast<const float*>(mesh.vertices.data() + v * stride);
        Vec3 q(p[layout.x], p[layout.y], p[layout.z]);
        if (transform) q = transformPoint(q, *transform);
        out.insert(out.end(), {q.x, q.y, q.z});
    }
    return out;
}

// A mesh's triangle indices: its index list, or its vertices in order when it has none.
std::vector<std::int32_t> meshIndices(const K3D::cMesh& mesh, size_t vertexCount) {
    // The 32-bit list wins when both lists are filled. With neither, six vertices give 0 to 5,
    // which is two triangles.
    std::vector<std::int32_t> out;
    if (!mesh.indices32.empty())
        out.assign(mesh.indices32.begin(), mesh.indices32.end());
    else if (!mesh.indices.empty())
        out.assign(mesh.indices.begin(), mesh.indices.end());
    else
        for (size_t i = 0; i < vertexCount; ++i) out.push_back(static_cast<std::int32_t>(i));
    return out;
}

// A fall's boxes overlap where its bones do (the upper legs inside the barrel, the spine bones
// side by side); left to collide they would push each other apart against their joints.
struct SameFallFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        // An installed callback replaces Bullet's own group and mask test, so that test is
        // repeated here. Without it static bodies would be paired with each other.
        if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) || !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
            return false;
        const int fa = static_cast<btCollisionObject*>(a->m_clientObject)->getUserIndex2();
        const int fb = static_cast<btCollisionObject*>(b->m_clientObject)->getUserIndex2();
        // The second user index is the fall's number, and Bullet starts it at -1. Two bodies
        // numbered 3 are kept apart, 3 against 4 collide, and 3 against an unnumbered ground body
        // collide because the numbers differ.
        return fa <= 0 || fa != fb;
    }
};

// The world keeps a plain pointer to the body, so the body is taken out before it is deleted. The
// motion state is reached through the body and has to go first. The shape is left alone, since
// collisionShapes owns it.
void deleteBody(btDynamicsWorld* world, btRigidBody* body) {
    if (!body) return;
    if (world) world->removeRigidBody(body);
    delete body->getMotionState();
    delete body;
}

}  // namespace

// Defined here, where the Bullet types are complete; the header only declares them, and the
// unique_ptr members need the full types to delete what they hold.
StaticMesh::StaticMesh() = default;
StaticMesh::~StaticMesh() = default;

// Two separate clocks are set up: the counter with its frequency measures the step, and the
// milliseconds time the falls. Whoever replaces readCounter must set counterFrequency to match.
cRagdollWorld::cRagdollWorld()
    : readCounter(steadyCounter),
      counterFrequency(1000000000),
      milliseconds([] { return KMiscTools::getMilliseconds(); }) {}

// Joints, shapes and fall bodies are held by raw pointers, so destroying the members alone would
// not free them.
cRagdollWorld::~cRagdollWorld() { clear(); }

void cRagdollWorld::createWorld() {
    // A second call keeps the existing world and everything in it.
    if (dynamicsWorld) return;
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 4096;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 4096;
    info.m_useEpaPenetrationAlgorithm = 1;
    collisionConfiguration = std::make_unique<btDefaultCollisionConfiguration>(info);
    dispatcher = std::make_unique<btCollisionDispatcher>(collisionConfiguration.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamicsWorld = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                              collisionConfiguration.get());
    fallFilter = std::make_unique<SameFallFilter>();
    // Set while the world is still empty, because the filter is asked when a pair is formed and
    // not again for pairs already there.
    broadphase->getOverlappingPairCache()->setOverlapFilterCallback(fallFilter.get());
    dynamicsWorld->getSolverInfo().m_solverMode |= kSolverFlags;
    dynamicsWorld->setGravity(btVector3(0, -10, 0));
    dynamicsWorld->getDispatchInfo().m_useContinuous = true;
    // The plain world only borrows the parts made above, so it must never outlive them; clear
    // deletes it before they go.
    delete gCollisionWorld;
    gCollisionWorld = new btCollisionWorld(dispatcher.get(), broadphase.get(), collisionConfiguration.get());
}

// Takes both arrays by value and keeps them for the life of the body. The body is placed at the
// origin without a turn, so the vertices must already be in world coordinates.
void cRagdollWorld::addStaticTriangles(std::vector<std::int32_t> indices, std::vector<float> vertices, float margin,
                                       float sweptSphere) {
    if (!dynamicsWorld) return;
    // Triangles naming a vertex that is not there are dropped rather than read past the array.
    const std::int32_t vertexCount = static_cast<std::int32_t>(vertices.size() / 3);
    std::vector<std::int32_t> kept;
    kept.reserve(indices.size());
    // With four vertices, the indices 0 1 2, 2 3 9, 0 keep only the first triangle: 9 is out of
    // range, and the single index left over never makes a triple.
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const std::int32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
        if (a < 0 || b < 0 || c < 0 || a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;
        kept.insert(kept.end(), {a, b, c});
    }
    if (kept.empty()) return;

    auto record = std::make_unique<StaticMesh>();
    // Bullet's vertex array stores pointers and copies nothing, so the data moves into the heap
    // record first and the pointers are taken from there. Neither vector may be resized while the
    // shape exists.
    record->indices = std::move(kept);
    record->vertices = std::move(vertices);
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(record->indices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(record->indices.data());
    // Three 4-byte indices to a triangle; the vertex stride below is likewise three 4-byte floats.
    part.m_triangleIndexStride = 12;
    part.m_numVertices = vertexCount;
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(record->vertices.data());
    part.m_vertexStride = 12;
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    record->meshInterface = std::make_unique<btTriangleIndexVertexArray>();
    record->meshInterface->addIndexedMesh(part, PHY_INTEGER);
    auto* shape = new btBvhTriangleMeshShape(record->meshInterface.get(), true, true);
    shape->setMargin(margin);
    collisionShapes.push_back(shape);
    record->shape = shape;
    btTransform identity;
    identity.setIdentity();
    record->motionState = std::make_unique<btDefaultMotionState>(identity);
    // Zero mass is what makes the body static in Bullet.
    btRigidBody::btRigidBodyConstructionInfo info(0, record->motionState.get(), shape, btVector3(0, 0, 0));
    record->body = std::make_unique<btRigidBody>(info);
    record->body->setCcdSweptSphereRadius(sweptSphere);
    dynamicsWorld->addRigidBody(record->body.get());
    staticMeshes.push_back(std::move(record));
}

void cRagdollWorld::addTerrain(cTerrainManager* terrain) {
    if (!terrain || !dynamicsWorld) return;
    for (int i = 0; i < terrain->tileCount(); ++i) {
        cTerrain* tile = terrain->tile(i);
        if (!tile || tile->vertices.empty()) continue;
        const std::vector<std::uint16_t>& base = tile->baseIndices();
        // Only the part of the base list that layer 0 uses is taken, capped by the list's real
        // length. A tile without layers counts as 0 and is skipped.
        const size_t used = std::min(base.size(), static_cast<size_t>(std::max(tile->layers.empty() ? 0 : tile->layers[0].usedIndexCount, 0)));
        if (used < 3) continue;
        std::vector<std::int32_t> indices(base.begin(), base.begin() + static_cast<std::ptrdiff_t>(used));
        std::vector<float> vertices;
        vertices.reserve(tile->vertices.size() * 3);
        for (const TerrainVertex& v : tile->vertices) vertices.insert(vertices.end(), {v.x, v.y, v.z});
        addStaticTriangles(std::move(indices), std::move(vertices), kTerrainMargin, kTerrainSweptSphere);
    }
}

void cRagdollWorld::addStaticObject(int object) {
    objectRecord* o = objectGet(object);
    if (!o || !dynamicsWorld) return;
    // Copied before the scale is changed, since the same values restore it at the end.
    const Vec3 scale = o->scale;
    // The stored scale is a factor and objectScale takes per cent: a y scale of 1.0 is set to 70
    // for the capture and back to 100 afterwards.
    objectScale(object, scale.x * 100.0f, scale.y * 100.0f * kSceneryHeightFactor, scale.z * 100.0f);
    // The world matrix has to be rebuilt after each change of scale; without this call the capture
    // would use the full height.
    objectUpdateMatrix(o);
    const Mat4 world = o->worldMatrix;
    for (K3D::cMesh* mesh : o->meshes) {
        // Unusable meshes are skipped with continue rather than a return, so the scale is restored
        // below in every case.
        if (!mesh || mesh->vertexCount <= 0) continue;
        std::vector<float> vertices = meshPositions(*mesh, &world);
        if (vertices.empty()) continue;
        addStaticTriangles(meshIndices(*mesh, vertices.size() / 3), std::move(vertices), kSceneryMargin,
                           kTerrainSweptSphere);
    }
    objectScale(object, scale.x * 100.0f, scale.y * 100.0f, scale.z * 100.0f);
    objectUpdateMatrix(o);
}

void cRagdollWorld::addObjectMesh(int object) {
    objectRecord* o = objectGet(object);
    if (!o || !dynamicsWorld || o->meshes.empty() || !o->meshes[0]) return;
    const K3D::cMesh& mesh = *o->meshes[0];
    // No transform is passed, so the object's own position, turn and scale have no effect on the
    // static mesh.
    std::vector<float> vertices = meshPositions(mesh, nullptr);
    if (vertices.empty()) return;
    addStaticTriangles(meshIndices(mesh, vertices.size() / 3), std::move(vertices), kSceneryMargin,
                       kTerrainSweptSphere);
}

void cRagdollWorld::addStaticBox(int object, float hx, float hy, float hz) {
    objectRecord* o = objectGet(object);
    if (!o || !dynamicsWorld) return;
    auto record = std::make_unique<StaticMesh>();
    auto* shape = new btBoxShape(btVector3(hx, hy, hz));
    collisionShapes.push_back(shape);
    record->shape = shape;
    // The matrix is read as it stands, without the objectUpdateMatrix call that addStaticObject
    // makes, so it must be up to date when the box is added.
    record->motionState = std::make_unique<btDefaultMotionState>(transformFromMatrix(o->worldMatrix));
    btRigidBody::btRigidBodyConstructionInfo info(0, record->motionState.get(), shape, btVector3(0, 0, 0));
    record->body = std::make_unique<btRigidBody>(info);
    dynamicsWorld->addRigidBody(record->body.get());
    // The record has no triangles, but clear removes it like the others, and it counts in
    // staticMeshCount.
    staticMeshes.push_back(std::move(record));
}

void cRagdollWorld::addWallBox(int object) { addStaticBox(object, 5, 50, 50); }
void cRagdollWorld::addFloorBox(int object) { addStaticBox(object, 50, 0, 50); }

void cRagdollWorld::step() {
    // The start and the frequency are taken once, on the first step; a counterFrequency changed
    // later has no effect. Clear does not reset them, so a world built again continues on the same
    // time line.
    if (!timerStarted) {
        timerFrequency = counterFrequency > 0 ? counterFrequency : 1;
        timerStart = readCounter ? readCounter() : 0;
        timerStarted = 1;
    }
    timerNow = readCounter ? readCounter() : timerStart;
    nowSeconds = static_cast<double>(timerNow - timerStart) / static_cast<double>(timerFrequency);
    elapsedSeconds = nowSeconds - lastSeconds;

    // The falls are updated before the simulation moves, so they work from the bodies as the
    // previous call left them.
    for (auto& fall : riderFalls)
        if (fall->active) updateRiderFall(*fall);
    for (auto& fall : horseFalls)
        if (fall->active) updateHorseFall(*fall);

    if (dynamicsWorld) {
        dynamicsWorld->setGravity(btVector3(0, -10, 0));
        // One substep at most: a long frame advances the falls by 1/60 s, never more.
        dynamicsWorld->stepSimulation(static_cast<btScalar>(std::max(elapsedSeconds, 0.0)), 1,
                                      static_cast<btScalar>(kFallSubstep));
        const btCollisionObjectArray& objects = dynamicsWorld->getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) {
            btRigidBody* body = btRigidBody::upcast(objects[i]);
            // A positive user index names the engine object that shows the body. Bullet starts it
            // at -1, so the static bodies are passed over.
            if (!body || body->getUserIndex() <= 0) continue;
            objectSetWorldMatrix(body->getUserIndex(), matrixFromTransform(body->getWorldTransform()));
        }
    }
    lastSeconds = nowSeconds;
}

void cRagdollWorld::setShowBodies(bool show) {
    showBodies = show ? 1 : 0;
    for (auto& fall : riderFalls)
        for (std::int32_t proxy : fall->proxies) objectSetVisible(proxy, showBodies);
}

// The order matters: joints before the bodies they join, bodies before their shapes, and the world
// before the parts it was built from. A second call finds the lists empty.
void cRagdollWorld::clear() {
    btDiscreteDynamicsWorld* world = dynamicsWorld.get();
    for (btTypedConstraint* joint : joints) {
        // Removing a joint also updates the two bodies it joins, so both must still exist.
        if (world) world->removeConstraint(joint);
        delete joint;
    }
    joints.clear();
    // The fallen models take their matrices from their position and turn again.
    auto release = [](std::int32_t model) {
        // The model may already have been deleted, in which case there is nothing to release.
        if (objectRecord* o = objectGet(model)) o->lockedMatrix = 0;
    };
    for (auto& fall : riderFalls) {
        release(fall->model);
        for (std::int32_t proxy : fall->proxies) objectDelete(proxy);
        for (btRigidBody* body : fall->bodies) deleteBody(world, body);
    }
    riderFalls.clear();
    for (auto& fall : horseFalls) {
        release(fall->model);
        for (BoneGroup& group : fall->groups) {
            for (std::int32_t proxy : group.proxies) objectDelete(proxy);
            // The entry is null for a bone whose body another group holds; deleteBody skips it, so
            // the shared body is deleted once.
            for (btRigidBody* body : group.bodies) deleteBody(world, body);
        }
    }
    horseFalls.clear();
    // The static bodies are taken out of the world before it goes.
    for (auto& mesh : staticMeshes)
        if (world && mesh->body) world->removeRigidBody(mesh->body.get());
    staticMeshes.clear();
    // Shapes last: nothing in the world refers to them any more.
    for (btCollisionShape* shape : collisionShapes) delete shape;
    collisionShapes.clear();
    // The character is global and may belong to another world, so only a match is deleted. This
    // happens while the world still exists, because the character's destructor removes its body
    // from it.
    if (gCharacter && gCharacter->world == world) {
        delete gCharacter;
        gCharacter = nullptr;
    }
    // An instance that never made a world must leave the global one alone, as it may rest on
    // another instance's parts.
    if (world) {
        delete gCollisionWorld;
        gCollisionWorld = nullptr;
    }
    // The world goes first because its destructor still uses the dispatcher and the broadphase.
    // The dispatcher goes before the configuration, whose memory pools it uses.
    dynamicsWorld.reset();
    fallFilter.reset();
    solver.reset();
    dispatcher.reset();
    collisionConfiguration.reset();
    broadphase.reset();
}

// The character body.

void cRagdollWorld::createCharacter() {
    if (!dynamicsWorld) return;
    // The old character's destructor takes its body out of the world, so two never stand there
    // together.
    delete gCharacter;
    gCharacter = new SimpleCharacter();
    gCharacter->create(dynamicsWorld.get(), 3590.0f, 170.9f, 2257.0f);
}

namespace {

// The closest hit of a sweep that is not on the sweeping body itself.
class ClosestNotMeConvexResultCallback : public btCollisionWorld::ClosestConvexResultCallback {
public:
    // The base class's end points stay zero; convexSweepTest is given the real ones.
    ClosestNotMeConvexResultCallback(btCollisionObject* me, const btVector3& up, btScalar minSlopeDot)
        : btCollisionWorld::ClosestConvexResultCallback(btVector3(0, 0, 0), btVector3(0, 0, 0)),
          me_(me),
          up_(up),
          minSlopeDot_(minSlopeDot) {}

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        // The sweep starts inside the character's own body, which would otherwise be the nearest
        // hit. Returning without calling the base leaves the closest hit so far untouched, and the
        // search goes on.
        if (result.m_hitCollisionObject == me_) return 1.0;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

private:
    btCollisionObject* me_;
    btVector3 up_;
    btScalar minSlopeDot_;
};

}  // namespace

// The world must still exist here; Bullet does not remove a deleted body by itself.
SimpleCharacter::~SimpleCharacter() {
    if (world && body) world->removeRigidBody(body.get());
}

void SimpleCharacter::create(btDynamicsWorld* target, float x, float y, float z) {
    if (!target || body) return;
    world = target;
    // Bullet's capsule height leaves out the round ends, so radius 1 and height 10 stand 12 units
    // tall, with the origin 6 above the lowest point.
    shape = std::make_unique<btCapsuleShape>(1.0f, 10.0f);
    btTransform start;
    start.setIdentity();
    // A half turn about x: the body's y and z axes start out reversed.
    start.setBasis(btMatrix3x3(1, 0, 0, 0, -1, 0, 0, 0, -1));
    start.setOrigin(btVector3(x, y, z));
    motionState = std::make_unique<btDefaultMotionState>(start);
    btRigidBody::btRigidBodyConstructionInfo info(10.0f, motionState.get(), shape.get(), btVector3(0, 0, 0));
    body = std::make_unique<btRigidBody>(info);
    // Kept awake for good, since Bullet does not move a sleeping body and walk only sets a
    // velocity.
    body->setActivationState(DISABLE_DEACTIVATION);
    // No turning from contacts, so the capsule cannot tip over; its heading changes through turn.
    body->setAngularFactor(btVector3(0, 0, 0));
    world->addRigidBody(body.get());
}

// Sweeps the capsule 0.01 down and moves it by what the sweep finds. On a miss, groundNormal and
// onSteepSlope keep the values of the last hit.
void SimpleCharacter::updateGround(btCollisionWorld* collisionWorld) {
    if (!collisionWorld || !body) return;
    btTransform from = body->getWorldTransform();
    btTransform to = from;
    to.setOrigin(from.getOrigin() - btVector3(0, 0.01f, 0));
    ClosestNotMeConvexResultCallback hit(body.get(), btVector3(0, 1, 0), 0.01f);
    collisionWorld->convexSweepTest(shape.get(), from, to, hit,
                                    collisionWorld->getDispatchInfo().m_allowedCcdPenetration);
    btTransform& t = body->getWorldTransform();
    if (hit.hasHit() && hit.m_closestHitFraction < 1.0f) {
        groundNormal = Vec3(hit.m_hitNormalWorld.x(), hit.m_hitNormalWorld.y(), hit.m_hitNormalWorld.z());
        // A normal with y below 0.6 leans more than about 53 degrees from upright, and such a
        // slope does not count as ground.
        onSteepSlope = groundNormal.y < 0.6f ? 1 : 0;
        const float d = 0.01f * hit.m_closestHitFraction;
        onGround = (d < 0.1f && !onSteepSlope) ? 1 : 0;
        // A hit at half the sweep gives d = 0.005, below the default stepDown of 0.05, so the body
        // sinks by just under 0.005 and stops short of touching.
        t.setOrigin(t.getOrigin() - btVector3(0, d < stepDown ? d * 0.99999f : stepDown * 0.9999f, 0));
    } else {
        onGround = 0;
        t.setOrigin(t.getOrigin() - btVector3(0, stepDown, 0));
    }
    // The step passes this body over because it has no user index, so its pose is written to the
    // engine object here.
    objectSetWorldMatrix(kCharacterObject, matrixFromTransform(t));
}

void SimpleCharacter::liftByStep() {
    if (body) body->getWorldTransform().getOrigin() += btVector3(0, stepDown, 0);
}

void SimpleCharacter::push(const Vec3& direction, float amount) {
    // Relies on the last updateGround: a character that it found in the air, or on a steep slope,
    // gets no push.
    if (!body || !onGround) return;
    // The body's mass is 10, so an amount of 20 along a unit direction adds 2 to its speed.
    body->applyCentralImpulse(btVector3(direction.x, direction.y, direction.z) * amount);
}

void SimpleCharacter::walk(float speed) {
    if (!body) return;
    const btVector3 row = body->getWorldTransform().getBasis().getRow(2);
    const btVector3 v = body->getLinearVelocity();
    // The vertical speed is kept so that gravity still acts. With the starting basis the row is
    // (0, 0, -1), so a speed of 0.5 gives 5 units a second along positive z.
    body->setLinearVelocity(btVector3(-10.0f * speed * row.x(), v.y(), -10.0f * speed * row.z()));
}

void SimpleCharacter::turn(const Vec3& axis, float angle, bool renormalise) {
    if (!body) return;
    btVector3 a(axis.x, axis.y, axis.z);
    // An axis of zero length has no direction and cannot be normalised, so the body is left as it
    // is.
    if (a.length2() <= 0) return;
    a.normalize();
    btTransform& t = body->getWorldTransform();
    // The new turn is multiplied on the right, so the axis is in the body's own space; the angle
    // is in radians.
    btMatrix3x3 basis = t.getBasis() * btMatrix3x3(btQuaternion(a, angle));
    if (renormalise) {
        btVector3 r0 = basis.getRow(0).normalized(), r2 = basis.getRow(2).normalized();
        basis.setValue(r0.x(), r0.y(), r0.z(), 0, 0, 0, r2.x(), r2.y(), r2.z());
        const btVector3 r1 = r0.cross(r2);
        basis[1] = r1;
    }
    t.setBasis(basis);
}
