// The GUI's riding machine, menu particles, news ticker and game-service start-up.
#include "app/gui/gui_manager.h"
#include "app/gui/stable_yard_picture.h"
#include "app/news/news_ticker.h"
#include "app/particles/particle_group.h"
#include "app/ride/serial_ride_device.h"
#include "app/steam/steam_record.h"
#include "framework/core/KMiscTools.h"

// Forwards GUI calls to the serial ride device, the particle groups, the news ticker, the stable
// yard picture and the Steam record. Ride steps and starts are ignored until a device object
// exists; opening drops the old object before building the new one, so two never hold the port
// together. The particle groups form a linked list owned here, filled by addParticleGroup, drawn
// by peripheryPass and freed by clearParticleGroups.
bool GuiManager::openRideDevice() {
    const std::string port = SerialRideDevice::portFromFile(KMiscTools::getExecutableFolder());
    rideDevice_.reset();
    rideDevice_ = std::make_unique<SerialRideDevice>(port.c_str());
    return rideDevice_->isOpen();
}

// The file check comes first, so without a port file a device that is already open is left alone.
bool GuiManager::openRideDeviceIfSetUp() {
    return SerialRideDevice::portFileExists(KMiscTools::getExecutableFolder()) && openRideDevice();
}

void GuiManager::setRideStep(int step, bool requestStop) {
    if (rideDevice_) rideDevice_->update(step, KMiscTools::getMilliseconds(), requestStop);
}

void GuiManager::startRide() {
    if (rideDevice_) rideDevice_->start();
}

void GuiManager::stopRide() { setRideStep(0, true); }

// An id already listed returns its group unchanged, ignoring the new picture and position.
// Otherwise tail ends on the link to fill: the head of an empty list, or the last group's next.
particleGroup* GuiManager::addParticleGroup(int id, const char* picturePath, int x, int y) {
    particleGroup** tail = &particleGroups_;
    for (particleGroup* g = particleGroups_; g != nullptr; g = g->next) {
        if (g->id() == id) return g;
        tail = &g->next;
    }
    // A group whose picture does not load stays in the list and draws nothing.
    auto* group = new particleGroup();
    group->init(id, picturePath, x, y, nullptr);
    *tail = group;
    return group;
}

int GuiManager::particleGroupCount() const {
    int n = 0;
    for (const particleGroup* g = particleGroups_; g != nullptr; g = g->next) ++n;
    return n;
}

void GuiManager::clearParticleGroups() {
    while (particleGroups_ != nullptr) {
        // The link is read before the delete, because it lives inside the group being freed.
        particleGroup* next = particleGroups_->next;
        delete particleGroups_;
        particleGroups_ = next;
    }
}

void GuiManager::peripheryPass() {
    for (particleGroup* g = particleGroups_; g != nullptr; g = g->next) g->drawAndUpdate();
    if (tickerShown) g_newsTicker.draw(tickerSpeed, tickerKey);
}

bool GuiManager::drawStableYard(const StableView& stable, const TrainerView& trainer, std::int32_t x, std::int32_t y,
                                float zoom, std::int32_t cropX, std::int32_t cropY) {
    return g_stableYardPicture.build(stable, trainer, x, y, zoom, 0, 0, cropX, cropY);
}

// The file name is appended directly, so userFolder must end with a separator.
void GuiManager::startSteam(const std::string& userFolder) { g_steamRecord.start(userFolder + "achievements.db"); }

void GuiManager::runSteamCallbacks() {
    if (g_steamRecord.started()) g_steamRecord.runCallbacks();
}

void GuiManager::shutDownSteam() { g_steamRecord.shutDown(); }

void GuiManager::downloadLeaderboard() {
    if (cSteamLeaderboards* board = g_steamRecord.leaderboards()) board->downloadScores();
}

std::int32_t GuiManager::leaderboardEntryCount() const {
    const cSteamLeaderboards* board = g_steamRecord.leaderboards();
    return board ? board->entryCount() : 0;
}

// An entry that cannot be read leaves score and rank as the caller had them, which is why the
// lookup fills locals first.
std::string GuiManager::leaderboardEntry(std::int32_t n, std::int32_t& score, std::int32_t& rank) const {
    std::string name;
    int s = 0, r = 0;
    const cSteamLeaderboards* board = g_steamRecord.leaderboards();
    if (board && board->entry(n, name, s, r)) {
        score = s;
        rank = r;
    }
    return name;
}

const char* GuiManager::steamPersonaName() const { return g_steamRecord.personaName(); }
