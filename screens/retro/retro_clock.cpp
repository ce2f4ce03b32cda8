// The play clock's operations of the retro screens. The clock itself is model state; only the
// stored off time and the last minute seen are kept here, and neither is saved.
#include "screens/retro/retro_clock.h"

#include <cstdio>

#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/gui/gui_manager.h"
#include "app/screen_flow.h"
#include "app/screen_ids.h"
#include "facade/door/betting_shop.h"
#include "facade/door/day_steps.h"
#include "facade/door/game.h"
#include "facade/door/side_activities.h"
#include "facade/door/texts.h"
#include "facade/new_game.h"
#include "facade/race_day_block.h"
#include "framework/core/KMiscTools.h"
#include "screens/raceday/race_day_state.h"
#include "screens/retro/flat_screen.h"
#include "screens/stable/day_flow.h"

namespace {

constexpr int kDayCloseHour = 1;
constexpr int kShopOpenHour = 11, kShopOpenMinute = 30;
constexpr int kAfternoonHour = 12;
constexpr int kWakeHour = 11, kWakeMinute = 58;
constexpr int kMaxRacesPerDay = 3 * 8;
constexpr int kCloseSeasonDays = 35;

struct StoredOffTime {
    int hour = 0, minute = 0;
};
StoredOffTime g_offTime;
int g_lastMinuteSeen = -1;

int nowMs() { return static_cast<int>(KMiscTools::getMilliseconds()); }

bool raceDayBlockExists() { return GameFacade::gameRunning() && todayRaceDay().meetingCount > 0; }

// The off time of the current race, kept for the due test and for setRetroClockToOffTime.
bool refreshOffTime(int& meeting) {
    int race = 0;
    GameFacade::currentRaceIndices(meeting, race);
    if (meeting < 1 || meeting >= kBlockMeetingEntries) return false;
    int minute = 0;
    const int hour = GameFacade::raceHourMinute(meeting, race, todayRaceDay().meetings[meeting].timeSlotKind, minute);
    g_offTime = {hour, minute};
    return true;
}

// The market makes all its moves, then the race is run to its finish and recorded.
void runCurrentRaceWithoutView(RaceDayData& block) {
    while (GameFacade::updateMarket(&block)) {
    }
    if (GameFacade::prepareNextRace(&block)) GameFacade::finishRace(&block, 1, true);
}

}  // namespace

int retroOffHour() { return g_offTime.hour; }
int retroOffMinute() { return g_offTime.minute; }
void resetRetroClockStep() { g_lastMinuteSeen = -1; }

void startRetroClock() {
    if (GameFacade::gameRunning()) GameFacade::startPlayClock(nowMs());
}

void returnToShop() {
    // The race card opens at the current race again.
    g_cardShownMeeting = g_cardShownRace = 0;
    setScreen(kScreenRaceView);
    startRetroClock();
}

void pauseRetroClock() {
    if (GameFacade::gameRunning()) GameFacade::pausePlayClock();
}

void setRetroClockToOffTime() {
    if (GameFacade::gameRunning()) GameFacade::setPlayClock(g_offTime.hour, g_offTime.minute, nowMs(), 0);
}

void advanceRetroClock(int milliseconds) {
    if (GameFacade::gameRunning()) GameFacade::addPlayClockSeconds(milliseconds / 1000);
}

void retroClockStep() {
    if (!GameFacade::gameRunning()) return;
    GameFacade::tickPlayClock(nowMs());
    int hour = 0, minute = 0, second = 0;
    GameFacade::getPlayClock(&hour, &minute, &second);
    if (minute != g_lastMinuteSeen) retroMinuteTick(hour, minute);
    g_lastMinuteSeen = minute;
}

void passRetroTime(int minutes) {
    if (!GameFacade::gameRunning()) return;
    int meeting = 0;
    if (raceDayBlockExists()) refreshOffTime(meeting);
    for (int n = 0; n < minutes; ++n) {
        GameFacade::addPlayClockSeconds(60);
        int hour = 0, minute = 0, second = 0;
        GameFacade::getPlayClock(&hour, &minute, &second);
        retroMinuteTick(hour, minute);
    }
}

bool retroMinuteTick(int hour, int minute) {
    if (!GameFacade::gameRunning()) return false;
    GameFacade::footballRoundHook(hour, minute);
    GameFacade::footballPlayTick();
    if (raceDayBlockExists()) {
        RaceDayData& block = todayRaceDay();
        int meeting = 0;
        const bool current = refreshOffTime(meeting);
        const bool due = hour > g_offTime.hour || (hour == g_offTime.hour && minute >= g_offTime.minute);
        if (current && due && !GameFacade::isRacingDayOver()) {
            runCurrentRaceWithoutView(block);
            refreshOffTime(meeting);
            return true;
        }
    }
    if (hour == kDayCloseHour && minute == 0 && GameFacade::isRacingDayOver()) {
        advanceToNextRace(true);
        return true;
    }
    return false;
}

bool finishRacingDay() {
    if (!GameFacade::gameRunning()) return false;
    RaceDayData& block = todayRaceDay();
    // Bounded: a day whose races cannot run must not hang the hub.
    for (int n = 0; n < kMaxRacesPerDay && !GameFacade::isRacingDayOver(); ++n) runCurrentRaceWithoutView(block);
    const bool seasonEnded = advanceToNextRace(true);
    GameFacade::setPlayClock(kWakeHour, kWakeMinute, nowMs(), 0);
    GameFacade::passLifeTime(GameFacade::currentDay(), kWakeHour, true);
    return seasonEnded;
}

bool advanceToNextRace(bool stayOnScreen) {
    if (!GameFacade::gameRunning()) return false;
    RaceDayData& block = todayRaceDay();
    bool seasonEnded = false;
    // Closing the day reloads the auction lots itself.
    const bool dayClosed = endDayForScreens(seasonEnded);
    if (dayClosed) GameFacade::beginDay(&block, false, true);
    std::snprintf(reinterpret_cast<char*>(g_generalSettings.data() + GeneralSettings::kDateText),
                  GeneralSettings::kDateTextSize, "%s", GameFacade::todayDateText());
    if (seasonEnded) {
        // The close season passes in catch-up days; the player starts the new one afresh but
        // keeps the money won.
        GameFacade::dropFootballCoupons();
        const std::int64_t cash = GameFacade::playerCash(1);
        catchUpDay(kCloseSeasonDays, cash);
        for (int n = 0; n <= kCloseSeasonDays && !catchUpDay(0, cash); ++n) {
        }
        // The catch-up's last day closed: the new season's first day begins, or it would pass
        // unplayed with the shop shut.
        GameFacade::beginDay(&block, false, true);
        const auto bits = static_cast<std::uint64_t>(cash);
        GameFacade::restartLife(static_cast<std::uint32_t>(bits & 0xffffffffu), static_cast<std::int32_t>(bits >> 32));
    }
    resetRaceDayState();
    if (!stayOnScreen && g_gui) g_gui->clearWidgets();
    GameFacade::prepareNextRace(&block);
    if (!stayOnScreen) setScreen(kScreenRaceView);
    return seasonEnded;
}

bool bettingShopOpen() {
    if (!GameFacade::gameRunning() || GameFacade::isRacingDayOver()) return false;
    int hour = 0, minute = 0, second = 0;
    GameFacade::getPlayClock(&hour, &minute, &second);
    return hour > kShopOpenHour || (hour == kShopOpenHour && minute >= kShopOpenMinute);
}

std::string bettingShopShutText() {
    if (!GameFacade::gameRunning() || bettingShopOpen()) return {};
    if (!GameFacade::isRacingDayOver()) return "The bookies opens at 11:30.";
    const std::string off = GameFacade::abandonedRacingText();
    if (!off.empty()) return off + " The bookies is shut until tomorrow.";
    return "Today's racing is over: the bookies is shut until tomorrow.";
}

std::string pubShutText() {
    if (!GameFacade::gameRunning()) return {};
    int hour = 0, minute = 0, second = 0;
    GameFacade::getPlayClock(&hour, &minute, &second);
    if (hour < kAfternoonHour) return "The pub opens at 12:00.";
    // The street is dark from 22:00: the pub lets nobody new in.
    if (lightingPeriodForHour(hour) == kClosedPeriod) return "The pub lets nobody in after 22:00. It opens again at 12:00.";
    return {};
}

std::string kebabHouseShutText() {
    if (!GameFacade::gameRunning()) return {};
    int hour = 0, minute = 0, second = 0;
    GameFacade::getPlayClock(&hour, &minute, &second);
    if (lightingPeriodForHour(hour) != kClosedPeriod) return {};
    return "The kebab house is shut from 22:00. It opens again at 08:00.";
}

bool afternoonReached() {
    if (!GameFacade::gameRunning()) return false;
    int hour = 0, minute = 0, second = 0;
    GameFacade::getPlayClock(&hour, &minute, &second);
    return hour >= kAfternoonHour;
}
