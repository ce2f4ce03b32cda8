// The screens as the shell's tests stand them in: the real ones are the screens library's, above
// the shell, so these tests install plain steps that give the shell what it acts on. A test that
// needs other answers derives from them and installs its own for its time.
#pragma once

#include <cstdint>

#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/gui/gui_manager.h"
#include "app/screen_services.h"
#include "tests/support/scoped_screens.h"
#include "facade/game_facade.h"
#include "facade/views/horse_view.h"
#include "facade/views/people_views.h"

namespace testsupport {

class StandInScreens : public ScreenServices {
public:
    // One player, whose turn it always is.
    void advanceTurn() override {}
    std::int32_t currentPlayer() override { return 1; }
    std::int32_t followingPlayer() override { return 1; }
    void nextPlayer() override {}
    void firstPlayerCurrent() override {}

    // The day starts on the stable menu.
    void newDay() override {
        GameFacade::beginDay(&dayView(), true, true);
        setScreen(kScreenStableMenu);
        if (gameMode() != kBettingLifeGameMode && !g_catchUp.catchingUp) GameFacade::forEachPlayerTrainer();
    }
    // The season's end, the day's close, or the next race on race day.
    void goRacing() override {
        if (GameFacade::isJumpsSeasonOver() || (!punterMode() && GameFacade::isSeasonOver())) {
            if (g_gui) g_gui->history().clear(false);
            setScreen(kScreenSeasonLeaders);
            return;
        }
        bool ended = false;
        if (GameFacade::isRacingDayOver() && GameFacade::endDay(&ended)) {
            static AuctionLotsView lots{};
            GameFacade::getAuctionLots(&lots);
            afterDayScreen(g_daySkip.auctionsOff != 0);
            return;
        }
        GameFacade::prepareNextRace(&dayView());
        setScreen(GameFacade::isJockeyCareerMode(gameMode()) ? kScreenStableMenu : kScreenRaceDay);
    }
    void beginDay(bool runDayStart) override {
        if (GameFacade::gameRunning()) GameFacade::beginDay(&dayView(), runDayStart, true);
    }
    void prepareDay() override {}
    // A counted skip counts its days down; a skip to the race day ends on it, or after one day
    // when no race lies ahead.
    void skipDayCheck() override {
        if (g_daySkip.kind == kDaySkipCounted) {
            if (--g_daySkip.count <= 0) g_daySkip.kind = kDaySkipNone;
        } else if (g_daySkip.kind == kDaySkipToRaceDay &&
                   (g_daySkip.done + 1 >= g_daySkip.count || g_daySkip.count >= kNoNextRaceDay)) {
            g_daySkip.kind = kDaySkipNone;
        }
        ++g_daySkip.done;
    }
    void dayShown() override {}
    void buildFormDays(std::int32_t target, std::int64_t cash) override {
        for (bool over = catchUpDay(target, cash); !over; over = catchUpDay(0, 0)) GameFacade::setPlayersMoney(cash, 0);
    }
    std::int32_t prepareAuctionScreen() override { return 0; }
    // No race view: the shell runs the race unseen.
    bool raceViewFrame(bool) override { return false; }
    bool startLiveRace() override { return false; }
    void everyFrame() override {}
    void screenSetUp() override {}
    void speakMessage(const char*) override {}
    bool yardNeedsAttention() override { return false; }
    // The soonest race from tomorrow on of the first yard horse with one.
    bool daysToNextRun(bool& runsTomorrow) override {
        runsTomorrow = false;
        g_daySkip.count = kNoNextRaceDay;
        if (!GameFacade::gameRunning() || g_generalSettings.getInt(GeneralSettings::kPlayerCount) > 1) return false;
        static TrainerView trainer{};
        static HorseView horse{};
        if (!GameFacade::getPlayerView(&trainer, nullptr, 1)) return false;
        const std::int32_t today = GameFacade::currentDay(), year = GameFacade::daysInYear();
        for (std::int32_t k = 1; k <= trainer.yardCount; ++k) {
            const int id = GameFacade::yardHorseRef(trainer.id, k);
            if (id <= 0 || !GameFacade::getHorseView(horse, id)) continue;
            std::int32_t soonest = 0;
            for (std::int32_t e = 1; e <= horse.entryCount && e <= kHorseViewMaxEntries; ++e) {
                const std::int32_t days = year > 0 ? ((horse.entryDay[e] - today) % year + year) % year : 0;
                if (days >= 1 && (soonest == 0 || days < soonest)) soonest = days;
            }
            if (soonest == 0) continue;
            runsTomorrow = soonest == 1;
            if (runsTomorrow) return false;
            g_daySkip.count = soonest;
            return true;
        }
        return false;
    }
    void stableTabChosen(std::int32_t) override {}

private:
    static std::int32_t gameMode() { return g_generalSettings.gameMode(); }
    static bool punterMode() { return g_generalSettings.getByte(GeneralSettings::kPunterMode) != 0; }
};

// The stand-in every test of the shell starts with.
StandInScreens& standInScreens();

}  // namespace testsupport
