// The screen layer's shared values: turns of the players, the racing-code toggle and its filter.
#include "screens/common/screen_state.h"

#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/screen_flow.h"
#include "facade/door/texts.h"

// Keeps whose turn it is and which racing code the lists show. The turn's first player lives here,
// the current player in the general settings; advanceTurn moves both, nextPlayer only the current
// one. g_listFilter does not follow g_codeToggle by itself: one of the filter functions must run
// after a change.
std::int32_t g_turnFirstPlayer = 1;
std::int32_t g_codeToggle = 0;
std::int32_t g_listFilter = 0;

namespace {

std::int32_t after(std::int32_t player) {
    const std::int32_t count = playerCount();
    // Out-of-range numbers also lead to 1, so a stale player number recovers.
    return player >= count || player < 1 ? 1 : player + 1;
}

}  // namespace

void setCurrentPlayer(std::int32_t player) { g_generalSettings.setInt(flowsettings::kCurrentPlayer, player); }

std::int32_t turnPlayer() { return playerCount() == 1 ? 1 : g_turnFirstPlayer; }

std::int32_t lastPlayerOfTurn() {
    if (playerCount() == 1) return 1;
    // The player just before the first one: with four players, first 3 gives 2 and first 1 gives
    // 4.
    return g_turnFirstPlayer <= 1 ? playerCount() : g_turnFirstPlayer - 1;
}

void advanceTurn() {
    g_turnFirstPlayer = after(g_turnFirstPlayer);
    setCurrentPlayer(g_turnFirstPlayer);
}

void nextPlayer() { setCurrentPlayer(after(currentPlayer())); }

std::int32_t followingPlayer() { return after(currentPlayer()); }

void setCodeFilter() { g_listFilter = g_codeToggle == 1 ? 2 : 1; }

void clearCodeFilter() { g_listFilter = 0; }

void applyCodeFilter() {
    if (!(GameFacade::hasFlatRacing() && GameFacade::hasJumpsRacing())) {
        g_listFilter = 0;
        return;
    }
    g_listFilter = g_codeToggle == 0 ? 1 : g_codeToggle == 1 ? 2 : 0;
}

void resetListState() {
    g_handOver.id = 0;
    g_handOver.row = 0;
    g_helpRequested = 0;
}
