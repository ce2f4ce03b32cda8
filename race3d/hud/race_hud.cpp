#include "race3d/hud/race_hud.h"

namespace racehud {

struct cRaceHud::Sprites {};

RunnerListLayout runnerListLayout(int) { return {}; }
const RunnerListMetrics& runnerListMetrics(bool) {
    static const RunnerListMetrics m{14, 210, 31, 45, 50, 57, 73};
    return m;
}
int runnerListIndexAt(int, int, int, bool) { return 0; }
int leadSpeed(std::uint32_t, bool, float, bool) { return 0; }
std::string distanceToGoText(double, float, int, bool, bool) { return {}; }

cRaceHud::cRaceHud() = default;
cRaceHud::~cRaceHud() = default;
bool cRaceHud::keyReleased(int) { return false; }
bool cRaceHud::keyPressed(int) { return false; }
bool cRaceHud::handleRaceKeys() { return false; }
bool cRaceHud::joyActionHeld(int) const { return false; }
void cRaceHud::noteFocusEvent(int, std::uint32_t) {}
void cRaceHud::handleViewKeys() {}
void cRaceHud::drawRunnerList(bool) {}
void cRaceHud::drawNameTags() {}
void cRaceHud::drawLeadReadout() {}
void cRaceHud::drawCameraHead() {}
void cRaceHud::drawCameraBar() {}
void cRaceHud::drawRunnerCard() {}
void cRaceHud::drawOrderButtons() {}
void cRaceHud::drawFps(float) {}
void cRaceHud::loadSetupSprites() {}
void cRaceHud::loadFirstFrameSprites() {}
void cRaceHud::buildNameSheet() {}
void cRaceHud::loadSilks() {}
void cRaceHud::flagPlayerRunners() {}
void cRaceHud::buildRunnerTexts() {}
void cRaceHud::setupRunnerActor(int, cHorseActor&) {}
void cRaceHud::resetForRace() {}

}  // namespace racehud
