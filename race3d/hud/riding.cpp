#include "race3d/hud/riding.h"

namespace racehud {

struct cRidingHud::Pictures {};

cRidingHud::cRidingHud(cRaceHud& hud) : hud_(hud) {}
cRidingHud::~cRidingHud() = default;
void cRidingHud::resetForRace() {}
void cRidingHud::runStartCue(std::uint32_t, int) {}
void cRidingHud::readRidingInputs() {}
void cRidingHud::drawRidingHud() {}
void cRidingHud::raceViewOverlay() {}
void cRidingHud::drawScreenFlashes() {}
void cRidingHud::readStartKeys() {}
int cRidingHud::findWatchedRunner(const std::uint8_t*, const std::uint8_t*, const std::int32_t*, int) { return 0; }
void cRidingHud::flashBlue() {}
void cRidingHud::flashRed() {}
bool cRidingHud::joySteerLeft() { return false; }
bool cRidingHud::joySteerRight() { return false; }
bool cRidingHud::joyUrge() { return false; }
bool cRidingHud::joyEase() { return false; }
bool cRidingHud::joyWhip() { return false; }
bool cRidingHud::joyKick() { return false; }
bool cRidingHud::joyView() { return false; }
bool cRidingHud::joyLookLeft() { return false; }
bool cRidingHud::joyLookRight() { return false; }
bool cRidingHud::actionHeld(int) { return false; }
bool cRidingHud::actionEdge(int, bool&) { return false; }

}  // namespace racehud
