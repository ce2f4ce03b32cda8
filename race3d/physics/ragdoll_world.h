// The fall physics of one loaded course: a rigid-body world holding the course's ground and solid
// scenery as static meshes, and the rag dolls of falling horses and riders, one box body per bone
// joined by hinge and cone-twist joints. Once a frame it steps the simulation (one substep of at
// most 1/60 s) and poses the falling models' bones from their bodies, skinning them in software,
// until each fall's time is up and it freezes. Everything goes when the course is unloaded.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine3d/core/maths_matrix.h"
#include "engine3d/core/maths_vector.h"
#include "race3d/actors/horse_actor.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btCollisionWorld;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btDynamicsWorld;
class btMotionState;
struct btOverlapFilterCallback;
class btRigidBody;
class btSequentialImpulseConstraintSolver;
class btTriangleIndexVertexArray;
class btTypedConstraint;
class btCapsuleShape;

class cAnimationManager;
class cTerrainManager;
struct frameRecord;
struct RagdollBoneRule;
struct objectRecord;
namespace K3D {
class cMesh;
}

// The model's animation state while its bones follow a rag doll.
constexpr std::int32_t kAnimationRagdoll = actorModel::kRagdoll;
// How long a fall moves before it freezes; a rider under render mode 5 freezes sooner.
constexpr std::uint32_t kFallMilliseconds = 6000;
constexpr std::uint32_t kRiderFallMillisecondsMode5 = 3000;
// The simulation's fixed substep; a frame never advances the falls by more than this.
constexpr double kFallSubstep = 1.0 / 60.0;

// Which part of a runner falls.
enum class FallPart : int { Horse = 0, Rider = 1 };
// Joint kinds of linkHorseBones.
enum class JointKind : int { ConeTwist = 0, Hinge = 1 };

// One skinned mesh of a falling horse: a body per bone.
struct BoneGroup {
    K3D::cMesh* mesh = nullptr;
    std::vector<std::int32_t> proxies;  // proxy box object per bone
    std::vector<Vec3> boxCentres;       // box centre per bone, in the bone's own space
    std::vector<btRigidBody*> bodies;   // owned by the world's clear; none for a bone whose
                                        // body another group holds
};

// A falling model's frame tree as the posing walks it every frame, made once when the fall starts:
// each frame's parent by position in the model's frame list, and the frames posed so far.
struct FallSkeleton {
    std::vector<std::int32_t> parent;  // -1 for the root
    std::unordered_map<const frameRecord*, std::int32_t> position;
    std::vector<std::uint8_t> posed;
};

struct HorseFall {
    std::int32_t model = 0;
    std::uint32_t startTime = 0;  // framework milliseconds
    std::uint8_t active = 1;
    Vec3 startPosition;
    float inverseScale = 1.0f;
    float scalePercent = 100.0f;
    std::vector<BoneGroup> groups;
    FallSkeleton skeleton;
};

struct RiderFall {
    std::int32_t model = 0;
    std::uint32_t startTime = 0;
    std::uint8_t active = 1;
    Vec3 startPosition;
    float inverseScale = 1.0f;
    float scalePercent = 100.0f;
    std::vector<std::int32_t> proxies;  // one per bone of every falling rider mesh, in order
    std::vector<Vec3> boxCentres;
    std::vector<btRigidBody*> bodies;
    // The bone frame of each body, and the falling meshes in the order their bones were added.
    std::vector<frameRecord*> frames;
    std::vector<K3D::cMesh*> meshes;
    FallSkeleton skeleton;
};

// One static triangle mesh of the ground or the scenery.
struct StaticMesh {
    btCollisionShape* shape = nullptr;  // also listed in collisionShapes
    std::unique_ptr<btTriangleIndexVertexArray> meshInterface;
    std::vector<std::int32_t> indices;
    std::vector<float> vertices;  // three floats a vertex
    std::unique_ptr<btMotionState> motionState;
    std::unique_ptr<btRigidBody> body;
    StaticMesh();
    ~StaticMesh();
};

class cRagdollWorld {
public:
    cRagdollWorld();
    ~cRagdollWorld();
    cRagdollWorld(const cRagdollWorld&) = delete;
    cRagdollWorld& operator=(const cRagdollWorld&) = delete;

    void createWorld();
    // One static mesh per ground tile; nothing without a manager.
    void addTerrain(cTerrainManager* terrain);
    // One static mesh per mesh of the object, captured at 70 per cent of its height.
    void addStaticObject(int object);
    // Static boxes of half extents (5, 50, 50) and (50, 0, 50) at the object's world matrix.
    void addWallBox(int object);
    void addFloorBox(int object);
    // A static mesh of the object's first mesh, in the mesh's own coordinates.
    void addObjectMesh(int object);
    // Once a frame: the falls' poses, then one simulation substep.
    void step();
    void setShowBodies(bool show);
    // Removes and deletes every body, joint, shape, proxy and the world itself.
    void clear();
    void createCharacter();

    // Starts the fall of one part of a runner; nothing when that part is already a rag doll.
    void startFall(cAnimationManager* animations, cHorseActor* actor, int part, float speed, float verticalSpeed,
                   float spinX, float spinY, float spinZ);
    // The part of startFall after the actor has posed its model: the model leaves its pivot, takes
    // the pivot's turn and becomes a rag doll thrown along the way it runs; false (nothing done)
    // when the model is already a rag doll or does not exist.
    bool startModelFall(int part, int model, int pivot, float speed, float verticalSpeed, float spinX, float spinY,
                        float spinZ);
    void buildHorse(int model);
    void buildRider(int model);
    void setHorseVelocities(float vx, float vy, float vz, float ax, float ay, float az);
    void setRiderVelocities(float vx, float vy, float vz, float ax, float ay, float az);
    void linkHorseBones(BoneGroup& group, int kind, float limit1, float limit2, float limit3, int boneA, int boneB);
    void linkBoneGroups(BoneGroup& groupA, BoneGroup& groupB, int boneA, int boneB);
    void linkRiderBones(RiderFall& fall, int boneA, int boneB);
    // Centre and size of the box over the bone's vertices weighted above 0.3, in the bone's space.
    void boneBox(const K3D::cMesh* mesh, int bone, float factor, Vec3& centre, Vec3& size) const;
    // A box body; the caller adds it to the world.
    btRigidBody* addBoxBody(const Vec3& size, const Mat4& start, float mass, int proxy);
    int makeProxyBox(const Vec3& size, const Mat4& start);

    // Read by the tests and the benchmark.
    btDiscreteDynamicsWorld* world() const { return dynamicsWorld.get(); }
    const std::vector<std::unique_ptr<HorseFall>>& horseFallList() const { return horseFalls; }
    const std::vector<std::unique_ptr<RiderFall>>& riderFallList() const { return riderFalls; }
    std::size_t staticMeshCount() const { return staticMeshes.size(); }
    std::size_t jointCount() const { return joints.size(); }
    std::size_t shapeCount() const { return collisionShapes.size(); }
    double lastElapsedSeconds() const { return elapsedSeconds; }

    // The clocks: the step's counter with its frequency, and the framework milliseconds that time
    // the falls. Tests put their own in.
    std::function<std::int64_t()> readCounter;
    std::int64_t counterFrequency = 0;
    std::function<std::uint32_t()> milliseconds;

private:
    void updateHorseFall(HorseFall& fall);
    void updateRiderFall(RiderFall& fall);
    void freezeIfDone(std::uint8_t& active, std::uint32_t startTime, std::uint32_t limit,
                      const std::vector<btRigidBody*>& bodies);
    void addStaticTriangles(std::vector<std::int32_t> indices, std::vector<float> vertices, float margin,
                            float sweptSphere);
    void addStaticBox(int object, float hx, float hy, float hz);
    void addJoint(btTypedConstraint* joint);
    void addFallBody(btRigidBody* body, FallPart part);
    // The common start of a fall record; answers the model's scale.
    template <typename Fall>
    float beginRecord(Fall& fall, const objectRecord& model);
    // A bone's proxy box and body as its rule makes them, added to the world.
    btRigidBody* boneBody(const Vec3& size, const Mat4& start, const RagdollBoneRule& rule, FallPart part, int& proxy);
    bool beginFall(int part, int model, int pivot, float speed, float verticalSpeed, float spinX, float spinY,
                   float spinZ, const std::vector<std::uint8_t>* bakedMatrices);
    btTypedConstraint* makeJoint(btRigidBody* a, btRigidBody* b, int kind, float limit1, float limit2, float limit3);

    std::vector<btCollisionShape*> collisionShapes;
    std::unique_ptr<btBroadphaseInterface> broadphase;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDefaultCollisionConfiguration> collisionConfiguration;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamicsWorld;
    // Keeps the bodies of one fall from colliding with each other.
    std::unique_ptr<btOverlapFilterCallback> fallFilter;
    std::int32_t fallsStarted = 0;
    std::uint8_t showBodies = 0;
    std::vector<std::unique_ptr<HorseFall>> horseFalls;
    std::vector<std::unique_ptr<RiderFall>> riderFalls;
    // Also the boxes of addWallBox and addFloorBox (without triangles).
    std::vector<std::unique_ptr<StaticMesh>> staticMeshes;
    std::vector<btTypedConstraint*> joints;
    std::int64_t timerFrequency = 0, timerStart = 0, timerNow = 0;
    double lastSeconds = 0.0, nowSeconds = 0.0, elapsedSeconds = 0.0;
    std::uint8_t timerStarted = 0;
};

// A capsule body that walks by convex sweeps; nothing in the race view makes one.
class SimpleCharacter {
public:
    virtual ~SimpleCharacter();
    void create(btDynamicsWorld* world, float x, float y, float z);
    void updateGround(btCollisionWorld* world);
    void liftByStep();
    void push(const Vec3& direction, float amount);
    void walk(float speed);
    bool isOnGround() const { return onGround != 0; }
    void turn(const Vec3& axis, float angle, bool renormalise);

    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCapsuleShape> shape;
    std::unique_ptr<btMotionState> motionState;
    btDynamicsWorld* world = nullptr;
    std::uint8_t onGround = 0;
    std::uint8_t onSteepSlope = 0;
    float stepDown = 0.05f;
    Vec3 groundNormal{0, 0, 0};
};

// The course's fall world while a course is loaded.
extern cRagdollWorld* gRagdollWorld;
extern SimpleCharacter* gCharacter;
// A plain collision world over the fall world's dispatcher, broadphase and configuration, for the
// character's sweeps.
extern btCollisionWorld* gCollisionWorld;
// The engine object the character's pose is written to.
constexpr int kCharacterObject = 5247;
