// Reporting earned achievements to the game service, for the shell and its GUI.
#include "app/steam/achievement_sync.h"

#include "app/gui/gui_manager.h"
#include "app/steam/steam_record.h"
#include "facade/door/identity.h"

namespace {

// The game has one player at the controls: the achievements are player 1's.
constexpr int kCurrentPlayer = 1;

}  // namespace

int syncAchievements(SteamRecord& record, int player) {
    const int trainerId = GameFacade::playerTrainerId(player);
    int reported = 0;
    for (int n = 1; n <= GameFacade::achievementSlots(trainerId); ++n) {
        if (!GameFacade::achievementPending(trainerId, n) || !record.unlock(n - 1)) continue;
        GameFacade::clearAchievementPending(trainerId, n);
        ++reported;
    }
    return reported;
}

void GuiManager::syncAchievements() { ::syncAchievements(g_steamRecord, kCurrentPlayer); }
