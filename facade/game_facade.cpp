// GameFacade's lifecycle, the players of a new game and the player and id conventions.
#include "facade/game_facade.h"
#include "facade/game_facade_internal.h"

#include <cstdint>

#include "facade/facade_state.h"
#include "facade/game_settings.h"
#include "facade/ops/world_counts.h"
#include "model/betting/bookmaker.h"
#include "model/betting/money_units.h"
#include "model/betting/tipster.h"
#include "model/core/user_folder.h"
#include "model/engine/race_engine.h"
#include "model/horse/horse.h"
#include "model/news/horse_auction.h"
#include "model/programme/legends_list.h"
#include "model/game/game_state.h"
#include "model/people/owner.h"
#include "model/people/trainer.h"
#include "model/racing/race_card.h"
#include "model/rules/racing_rules.h"
#include "model/world/world.h"
#include "model/world/world_loading.h"

namespace {

std::uint8_t optionByte(int value) { return static_cast<std::uint8_t>(value); }

// Start money per unit of the players record's base, by difficulty.
constexpr int kStartMoneyHard = 500;
constexpr int kStartMoneyEasy = 2000;
constexpr int kStartMoneyNormal = 1000;
constexpr int kHardest = 3;
constexpr int kEasiest = 1;
constexpr int kPlayerAge = 30;
constexpr int kRegions = 4;

}  // namespace

void GameFacade::startWorld(int language, int shuffleHorses, int simpleTraining, int metricDisplay,
                            int metricDistances, int weightUnits, const char* userFolder,
                            int bookmakerSetting, int fourPlacesForm, const char* customSchedule,
                            int /*spare*/, int last) {
    gameSettings.textKind =
        language >= kFirstTextKind && language <= kLastTextKind ? language : kFirstTextKind;
    gameSettings.simpleTraining = optionByte(simpleTraining);
    gameSettings.decimalOdds = optionByte(metricDisplay);
    gameSettings.metricDistances = optionByte(metricDistances);
    gameSettings.weightUnits = optionByte(weightUnits);
    gameSettings.difficulty = optionByte(bookmakerSetting);
    gameSettings.fourPlacesForm = optionByte(fourPlacesForm);
    gFacadeState = FacadeState{};
    gFacadeState.userFolder = userFolder != nullptr ? userFolder : "";
    // The world's loaders read the mirrors, so they are set before the world is built.
    applySettingsMirrors();
    LIB::setUserFolder(gFacadeState.userFolder);
    initWorld(shuffleHorses, customSchedule, last);
    if (gGame.bookmaker) gGame.bookmaker->setDifficulty(gameSettings.difficulty);
    // The legends database lies beside the program, outside every game; without it the game
    // simply has no legends.
    gLegends.init();
    gLegends.load();
}

void GameFacade::endWorld() {
    gWorld.releaseRecords();
    for (auto& t : gGame.tipsters) t.reset();
    gGame.bookmaker.reset();
    gGame.schedule.reset();
    gLegends.init();
}

const std::string& GameFacade::userFolder() { return gFacadeState.userFolder; }

void GameFacade::clearGameState() {
    // Nothing the next world could reach may keep a pointer into this one: the race made ready,
    // the engine's field of it and the race card written from it.
    forgetPreparedRace();
    gRaceEngine = gc::raceEngine{};
    gRaceCard.clear(0, 0);
    gGame.entries.reset();
    gGame.auction.clearAll();
    if (gGame.bookmaker) gGame.bookmaker->reset();
    gGame.currentDay = nullptr;
    gGame.formBook.clearAll();
    for (auto& t : gGame.tipsters)
        if (t) t->reset();
    // Nor may the process-wide caches carry this game's figures into the next one.
    forgetHireableRefresh();
    gRules.forgetLeaders();
    facadeops::clearBestOfCaches();
    gc::trainer::clearOfferCache();
    gc::owner::clearOfferCache();
    gc::horse::resetFoalSexes();
    gc::forgetAuctionReserve();
}

bool GameFacade::addPlayers(const PlayersRecord& players, bool everyRegion) {
    if (players.count < 0 || players.count > kMaxPlayers) return false;
    const int perUnit = gameSettings.difficulty == kHardest   ? kStartMoneyHard
                        : gameSettings.difficulty == kEasiest ? kStartMoneyEasy
                                                              : kStartMoneyNormal;
    // Start money in pounds of the home region, held in internal money units.
    const int cash = moneyUnits(gRules.scaleMoney(players.moneyBase * perUnit));
    for (int i = 0; i < players.count; ++i) {
        const PlayersRecord::Player& p = players.players[i];
        if (everyRegion) {
            // Only the home region's copy counts as a player.
            for (int region = 1; region <= kRegions; ++region)
                if (!addPlayer(p.name, kPlayerAge, p.valueA != 0, cash, p.valueB, 0, region)) return false;
        } else if (!addPlayer(p.name, kPlayerAge, p.valueA != 0, cash, p.valueB, 0, 0)) {
            return false;
        }
    }
    return true;
}

void GameFacade::setPlayersMoney(std::int64_t amount, int /*flag*/) {
    for (int n = 1; n <= gGame.playerCount; ++n)
        if (gc::trainer* t = playerTrainer(n)) t->setCash(amount);
}

bool GameFacade::isPlayerRef(int player) { return player >= 1 && player <= gGame.playerCount; }

gc::trainer* GameFacade::playerTrainer(int player) {
    if (!isPlayerRef(player) || gGame.gameMode == gc::kJockeyCareerMode) return nullptr;
    return gWorld.regionTrainer(gGame.homeRegion, gWorld.firstPlayerTrainer + player - 1);
}
