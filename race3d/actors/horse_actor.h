// cHorseActor: one runner on screen. A horse model and a jockey model glued to hidden carrier
// cubes that move and steer them, a blob shadow, dust and hoof emitters, two leg probes, the
// animation state over the horse's animation list, the coat, saddle-cloth number and silks, and the
// runner's walk through the route's bends.
//
// The race view keeps one actor per runner and a master, g_BaseHorse, loaded from the model files
// once; the runners' actors are clones of it. Position and pose are worked out on the hidden
// carriers; the visible models only follow them, so moving a runner is two position writes.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "course/route/course_route.h"
#include "engine3d/core/vertex_format.h"
#include "race3d/actors/animation_file.h"

struct objectRecord;
class cParticleEmitter;
class cTerrainManager;
class cCameraSmoother;
class cRaceTextureSet;
namespace course {
class cCourseScene;
}

// Animation states of an actor (cHorseActor::setAnimation ids).
namespace runnerAnim {
enum : std::int32_t {
    kFall = 1, kHolding, kJump, kJumpHigh, kJumpLow, kStumble, kPushing, kRelaxed, kStretch, kWhipping,
    kHarderWhipping, kStretchWhip, kWhipping1, kWhipping2, kCantering, kStoodStill, kStoodStillHead, kStoodStillLegs,
    kWalk, kSlowCantering, kRelaxedLeft, kRelaxedRight, kWinningSalute, kHighHeadPulling, kFastJumpLow,
    kEarlyTakeOffHigh, kEarlyTakeOffLow, kLateTakeOffJumpHigh, kLateTakeOffJumpLow, kLateTakeOffJumpHighFall,
    kLateTakeOffJumpLowFall, kEarlyTakeOffLowFall, kEarlyTakeOffHighFall, kPushingPullRight, kPushingPullLeft,
    kRelaxedPullLeft, kRelaxedPullRight, kHoldingPullRight, kHoldingPullLeft, kPushingPunchLeft, kPushingHitWhipRight,
    kPushingReactLeft, kPushingReactRight, kPushingKickLeft, kPushingKickRight,
};
constexpr std::int32_t kStateCount = 45;
// The animation list's name of a state, or null for an id outside 1..45.
const char* stateName(std::int32_t id);
}  // namespace runnerAnim

// The states of a model as the actor and the baked playback see them.
namespace actorModel {
constexpr std::int32_t kSkeletal = 0;      // 0 or 1: the engine poses the skeleton
constexpr std::int32_t kBakedCpu = 2;      // baked vertices written into the meshes
constexpr std::int32_t kBakedGpu = 3;      // baked matrices played by the object manager
constexpr std::int32_t kRagdoll = 4;
// Kind tags of the engine records.
constexpr std::uint8_t kHorseTag = 1, kJockeyTag = 2, kShadowTag = 4;
// The tag of the race's hidden helper objects.
constexpr std::int32_t kHelperTag = 777;
// The models are drawn at 10.8 per cent.
constexpr float kModelScale = 10.8f;
// The horse's meshes that far runners leave out (ears, hooves, body) and the coarse mesh they
// show instead.
constexpr int kNearOnlyHorseMeshes[] = {1, 3, 8, 9, 10, 13};
constexpr int kFarHorseMesh = 14;
// The coarsest horse, never shown: it casts the runner's shadow in the shadow maps.
constexpr int kShadowHorseMesh = 15;
// The coarsest rider, never shown, casts in the shadow maps for the rider's body, and for the
// whip and goggles, too thin to show in the maps.
constexpr int kShadowJockeyMesh = 6;
constexpr int kJockeyMeshesCastByShadowMesh[] = {0, 1, 4};
// Beyond this distance from the camera, on a 720-line screen (further on a taller one), a horse
// is under about 230 pixels long and shows its far detail.
constexpr float kFarRunnerDistance = 70.0f;
}  // namespace actorModel

// One leg probe: a hidden box put between two vertices of the horse's body mesh.
struct legProbe {
    std::int32_t object = 0;
    std::int32_t vertexA = 0, vertexB = 0;
};

// What the actor reads of a route bend, as percentages of the race.
struct actorBend {
    double start = 0, entry = 0, middle = 0, end = 0;
    float angle0 = 0, angle1 = 0;
    std::int32_t kind = 0;
};

class cHorseActor {
public:
    cHorseActor();
    ~cHorseActor();
    cHorseActor(const cHorseActor&) = delete;
    cHorseActor& operator=(const cHorseActor&) = delete;

    // ---- construction and loading ----
    void resetFields();
    // The master's load: the horse list is read, the jockey's list is named but both models play
    // the horse list's ranges. False when a model does not load.
    bool load(const std::string& horseModel, const std::string& horseList, const std::string& jockeyModel,
              const std::string& jockeyList);
    // A runner's actor made from the loaded master; nothing when this actor has models already.
    void cloneFrom(const cHorseActor& source);
    void makeLegProbes();
    void loadShadowImage();
    // bodyAhead and bodyRight from the horse body mesh's vertices as they are now drawn.
    void measureBody();
    // Deletes every engine object, image and emitter the actor holds; empty afterwards.
    void release();
    // Back to the start of a race: models restored and re-glued, the race's state cleared.
    void resetForRace();

    // ---- set-up for a race ----
    void setTextures(cRaceTextureSet* set) { textures = set; }
    void setCoat(std::int32_t coat);                   // 1..8
    void setSilks(std::int32_t body, std::int32_t head);  // 0-based silks sets; -1, -1 undresses
    void setNumber(std::int32_t n);                    // 1..64
    void storeNumberUVs();
    void setHeadgear(std::uint8_t blinkers, std::uint8_t nosePad, std::uint8_t mask);
    void setSilksShaderFlag(bool on);
    void showReinLod(bool full);
    void resetReins();
    void setRoute(course::cCourseRoute* route);
    void setScene(course::cCourseScene* scene);
    void setTerrain(cTerrainManager* ground) { terrain = ground; }
    void setPosition(float x, float y, float z);
    void setVisible(bool show);
    void showHorse(bool shown);
    void showJockey(bool shown);
    // A runner far from the camera shows its coarse horse (body, legs, hooves and ears in one mesh)
    // and the reduced reins; near, the full ones. Falling or in a fall's ragdoll, always the full.
    void chooseDetail(const Vec3& eye);
    void showFarDetail(bool far);
    bool showsFarDetail() const { return farDetail != 0; }
    // The shadow maps take the horse's shadow mesh for its body, legs, hooves and ears and the
    // rider's for the rider's body, whip and goggles, but not while falling: a fall moves the full
    // meshes alone. The shadow meshes stay hidden either way.
    void castCoarseShadow(bool on);
    void setAnimationRate(float rate) { particleRate = rate; }
    void setSpeedFactor(float factor) { speedFactor = factor; }

    // ---- per frame ----
    void setAnimation(std::int32_t id, float start, std::uint8_t force);
    void animate(bool racing);
    void setProgress(float percent);
    // Moves the placement object sideways off the route line.
    void moveSideways(float offset);
    // True when a leg probe hit an obstacle.
    bool updatePosition(float t, float u);
    void noteRouteDistance(float distance);
    void emitHoofDust();

    // ---- queries ----
    std::int32_t animState() const { return animState_; }
    float animationProgress() const;
    float progress() const { return routeProgress; }
    bool inBend() const { return insideBend != 0; }
    float bendAngle() const { return bendAngle_; }
    std::int32_t bendKind() const { return bendKind_; }
    float positionX() const;
    float positionY() const;
    float positionZ() const;
    bool animationEnded() const { return animEnded != 0; }
    bool transitionWasTaken() const { return transitionTaken != 0; }
    // Vertex k of the horse's body mesh in world space.
    Vec3 horseVertexWorld(std::int32_t k) const;
    // The rider's eye (vertex 466 of the jockey's body mesh) and the horse's look; nothing while
    // the jockey's body limb is not known.
    void riderViewPoint(float& x, float& y, float& z, float& lookX, float& lookY, float& lookZ) const;
    objectRecord* horseRecord() const { return horse; }
    objectRecord* jockeyRecord() const { return jockey; }

    // ---- fields ----
    std::uint8_t isRunnerActor = 1;
    std::vector<actorBend> bends;
    std::vector<legProbe> legProbes;
    std::uint8_t racing = 0;
    std::int32_t animIndex = -1;
    // The master owns the list; clones share it.
    std::shared_ptr<cAnimationFile> animFile;
    std::vector<std::shared_ptr<AnimEntry>> animList;
    float phase = 0;
    std::uint8_t loadedFlag = 0;
    std::uint32_t nextBend = 0;
    std::uint8_t insideBend = 0;
    std::uint8_t bendAhead = 0, pastBendMiddle = 0;
    float bendAngle_ = 0;
    std::int32_t bendKind_ = 0;
    cCameraSmoother* posSmoother = nullptr;   // owned
    std::int32_t transitionPending = 0;
    std::int32_t transitionTarget = 0;
    std::int32_t animState_ = 0;
    std::unique_ptr<cParticleEmitter> dustEmitter;
    std::vector<std::unique_ptr<cParticleEmitter>> hoofEmitters;
    std::uint8_t keepCollision = 0;
    std::int32_t shadowImage = 0;
    std::uint8_t ownsShadowImage = 0;   // the master's; clones share it
    std::int32_t shadowObj = 0, shadowPivot = 0;
    std::int32_t shadowFrames = 0;
    std::int32_t shadowCellU = 0, shadowCellV = 0;
    // The horse body's centre from the runner's point, ahead along its heading and to its right,
    // as its played frames stand it (the models stand off the point): the shadow is laid there.
    float bodyAhead = 0, bodyRight = 0;
    float placeRate = 0;
    float speedFactor = 0;
    cTerrainManager* terrain = nullptr;
    std::int32_t number = 0;
    float routeProgress = 0;
    std::array<std::array<float, 2>, 32> numberUVs{};
    float routeDistance = 0;
    course::cCourseRoute* route = nullptr;
    course::cCourseScene* scene = nullptr;
    std::int32_t horseFrameStart = 0, horseFrameEnd = 0, jockeyFrameStart = 0, jockeyFrameEnd = 0;
    std::uint8_t animEnded = 0, transitionTaken = 0;
    float lastDistance = 0, distanceStep = 0, distanceStepBeforeFinish = 0;
    std::int32_t placeObj = 0;
    std::int32_t horsePivot = 0, jockeyPivot = 0;
    std::int32_t horseObj = 0, jockeyObj = 0;
    std::uint8_t ragdollActive = 0;
    cRaceTextureSet* textures = nullptr;
    float prevProgress = 0;
    double frameStep = 0;
    objectRecord* horse = nullptr;
    objectRecord* jockey = nullptr;
    float particleRate = 0.25f;
    int routeCursor = 0;
    objectRecord* horsePivotRecord = nullptr;
    objectRecord* jockeyPivotRecord = nullptr;
    objectRecord* shadowPivotRecord = nullptr;
    objectRecord* placeRecord = nullptr;
    objectRecord* shadowRecord = nullptr;
    std::int32_t tailLimb = -1, maneLimb = -1, jockeyBodyLimb = -1;
    vertexLayout horseVertexLayout{};
    vertexLayout jockeyVertexLayout{};
    // Pitch and roll of the models, approached a fifth of the way a call.
    float pitch = 0, roll = 0;
    float shadowPitch = 0, shadowRoll = 0;
    std::uint8_t farDetail = 0;

private:
    // Mesh k of the horse or the rider, or null.
    K3D::cMesh* horseMesh(int k) const;
    K3D::cMesh* jockeyMesh(int k) const;
    void playAnimation(const char* name, float start, std::uint8_t force);
    bool updateLegProbes();
    void updateShadow();
    void startRange(std::int32_t start, std::int32_t end);
    void refreshRecords();
    bool baked() const;
};

// The race view's actors of runners 1..40 (entry 0 is not used), the runner-to-actor map, and
// the master that the runners' actors are cloned from.
constexpr int kRaceActors = 41;
extern std::array<cHorseActor, kRaceActors>& gRaceActors;
extern std::array<cHorseActor*, kRaceActors> gRunnerActor;
extern cHorseActor& g_BaseHorse;
