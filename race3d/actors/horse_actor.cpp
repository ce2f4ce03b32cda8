// The horse and jockey actor (see horse_actor.h).
#include "race3d/actors/horse_actor.h"

#include "engine3d/core/particle_emitter.h"

namespace runnerAnim {

const char* stateName(std::int32_t id) {
    static const char* const names[kStateCount] = {
        "Fall", "Holding", "Jump", "jumphigh", "jumplow", "Stumble", "Pushing", "Relaxed", "Stretch", "Whipping",
        "HarderWhipping", "StretchWhip", "Whipping1", "Whipping2", "Cantering", "StoodStill", "StoodStillHead",
        "StoodStillLegs", "Walk", "SlowCantering", "RelaxedLeft", "RelaxedRight", "WinningSalute", "highheadpulling",
        "fastjumplow", "earlytakeoffhigh", "earlytakeofflow", "latetakeoffjumphigh", "latetakeoffjumplow",
        "latetakeoffjumphighfall", "latetakeoffjumplowfall", "earlytakeofflowfall", "ealrytakeoffhighfall",
        "pushingpullright", "pushingpullleft", "relaxedpullleft", "relaxedpullright", "holdingpullright",
        "holdingpullleft", "pushingpunchleft", "pushinghitwhipright", "pushingreactleft", "pushingreactright",
        "pushingkickleft", "pushingkickright"};
    return id >= 1 && id <= kStateCount ? names[id - 1] : nullptr;
}

}  // namespace runnerAnim

std::array<cHorseActor, kRaceActors>& gRaceActors = *new std::array<cHorseActor, kRaceActors>;
std::array<cHorseActor*, kRaceActors> gRunnerActor{};
cHorseActor& g_BaseHorse = *new cHorseActor;

cHorseActor::cHorseActor() { resetFields(); }
cHorseActor::~cHorseActor() = default;

void cHorseActor::resetFields() {}
bool cHorseActor::load(const std::string&, const std::string&, const std::string&, const std::string&) { return false; }
void cHorseActor::cloneFrom(const cHorseActor&) {}
void cHorseActor::makeLegProbes() {}
void cHorseActor::loadShadowImage() {}
void cHorseActor::release() {}
void cHorseActor::resetForRace() {}
void cHorseActor::setCoat(std::int32_t) {}
void cHorseActor::setSilks(std::int32_t, std::int32_t) {}
void cHorseActor::setNumber(std::int32_t n) { number = n; }
void cHorseActor::storeNumberUVs() {}
void cHorseActor::setHeadgear(std::uint8_t, std::uint8_t, std::uint8_t) {}
void cHorseActor::setSilksShaderFlag(bool) {}
void cHorseActor::showReinLod(bool) {}
void cHorseActor::resetReins() {}
void cHorseActor::setRoute(course::cCourseRoute* r) { route = r; }
void cHorseActor::setScene(course::cCourseScene* s) { scene = s; }
void cHorseActor::setPosition(float, float, float) {}
void cHorseActor::setVisible(bool) {}
void cHorseActor::showHorse(bool) {}
void cHorseActor::showJockey(bool) {}
void cHorseActor::setAnimation(std::int32_t id, float, std::uint8_t) { animState_ = id; }
void cHorseActor::animate(bool r) { racing = r ? 1 : 0; }
void cHorseActor::setProgress(float p) { routeProgress = p; }
void cHorseActor::moveSideways(float) {}
bool cHorseActor::updatePosition(float, float u) {
    placeRate = u;
    return false;
}
void cHorseActor::noteRouteDistance(float d) { lastDistance = d; }
void cHorseActor::emitHoofDust() {}
float cHorseActor::animationProgress() const { return 0; }
float cHorseActor::positionX() const { return 0; }
float cHorseActor::positionY() const { return 0; }
float cHorseActor::positionZ() const { return 0; }
Vec3 cHorseActor::horseVertexWorld(std::int32_t) const { return {}; }
void cHorseActor::riderViewPoint(float&, float&, float&, float&, float&, float&) const {}
void cHorseActor::playAnimation(const char*, float, std::uint8_t) {}
bool cHorseActor::updateLegProbes() { return false; }
void cHorseActor::updateShadow() {}
void cHorseActor::startRange(std::int32_t, std::int32_t) {}
void cHorseActor::refreshRecords() {}
bool cHorseActor::baked() const { return false; }
