// GameFacade's day steps: starting and closing a racing day, finding and preparing the next race,
// recording a finished race, and the race-day block's day fills. The entries window's and the
// race engine's parts go through facade/pending_calls.h.
#include <cstring>

#include "facade/facade_state.h"
#include "facade/game_facade.h"
#include "facade/game_settings.h"
#include "facade/pending_calls.h"
#include "model/betting/bookmaker.h"
#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/news/football_league.h"
#include "model/horse/horse.h"
#include "model/programme/day.h"
#include "model/rules/loc_text.h"
#include "model/world/world.h"
#include "model/world/world_loading.h"

namespace {

constexpr int kDaysPerWeek = 7;
constexpr int kFootballWeekday = 5;
constexpr int kFootballFromHour = 13;

gc::day* currentDay() { return gGame.currentDay; }

// Every meeting's next race and the day's running order copied into the block.
void copyDayProgress(const gc::day& d, RaceDayData* block) {
    if (block == nullptr) return;
    for (int m = 1; m <= d.meetingCount() && m < kBlockMeetingEntries; ++m)
        block->meetings[m].nextRace = d.meetingAt(m)->nextRace;
}

// Paddock comments: the texts by market code, then by condition and fitness tenths.
constexpr int kConditionScale = 60;
constexpr int kFitnessScale = 800;
constexpr int kEmptyText = 0;

int tenthsOf(int value, int scale) { return value * 100 / scale / 10; }

int firstComment(int marketCode, int f) {
    switch (marketCode) {
        case 0: return 1267 + randInt(2);
        case 1: return f > 7 ? 1269 + randInt(4) : kEmptyText;
        case 2: return 1265 + randInt(2);
        case 3: return 1263 + randInt(2);
        case 4: return 1261 + randInt(2);
        default: return kEmptyText;
    }
}

int secondComment(int c, int f, bool playersHorse) {
    if (c > 9 && f > 9 && randInt(3) != 0) return 1273 + randInt(2);
    if (c >= 9 && f >= 9) return randInt(8) == 0 ? 1275 + randInt(3) : 1285;
    if (!playersHorse && c >= 6 && f >= 6 && randInt(3) != 0) return 1286;
    if (c >= 8) return 1278;
    if (c >= 6) return randInt(5) != 0 ? 1279 + randInt(2) : 1285;
    if (c == 5) return 1281 + randInt(2);
    return randInt(6) == 0 ? 1284 : 1283;
}

}  // namespace

void GameFacade::makeRunnerComments(int runner, RaceDayRace* race) {
    if (race == nullptr || runner < 1 || runner >= kBlockRunnerEntries) return;
    race->comment[runner][0] = loc_text(kEmptyText);
    race->comment[runner][1] = loc_text(kEmptyText);
    const gc::horse* h = race->horseId[runner] > 0 ? gWorld.horse(race->horseId[runner]) : nullptr;
    if (h == nullptr) return;
    const int c = tenthsOf(h->attributes.condition, kConditionScale);
    const int f = tenthsOf(h->fitnessValue(), kFitnessScale);
    race->comment[runner][0] = loc_text(firstComment(race->marketCode[runner], f));
    race->comment[runner][1] = loc_text(secondComment(c, f, gWorld.isPlayerTrainer(h->trainer())));
}

void GameFacade::beginDay(RaceDayData* out, bool fromStart, bool fromStartGiven) {
    if (!fromStartGiven) fromStart = true;
    refreshHireableJockeys(gGame.today);
    pending::beginRaceDay(fromStart);
    gGame.currentDay = pending::entriesFirstDay();
    gc::day* d = currentDay();
    gGame.currentMeeting = static_cast<std::int16_t>(fromStart || d == nullptr ? 1 : pending::dayNextMeeting(d));
    if (out != nullptr) {
        out->meetingCount = d != nullptr ? d->meetingCount() : 0;
        pending::fillDayView(1, out, false);
    }
    if (!fromStart)
        for (int n = 1; n <= gGame.playerCount; ++n)
            if (gc::trainer* t = playerTrainer(n)) pending::reportTodaysRunners(t);
}

bool GameFacade::endDay(bool* seasonEnded) {
    if (seasonEnded != nullptr) *seasonEnded = false;
    // The day's close runs even when races remain.
    if (gGame.bookmaker) gGame.bookmaker->purgeBets(gGame.today);
    if (gc::day* d = currentDay()) gGame.currentMeeting = static_cast<std::int16_t>(pending::dayNextMeeting(d));
    pending::closeRaceDay();
    reseedRandom();
    if (!isRacingDayOver()) return false;
    const int closing = gGame.today;
    const bool seasonEnds = closing == gWorld.seasonEnd();
    gWorld.advanceDay(nullptr);
    gGame.currentDay = nullptr;
    if (seasonEnded != nullptr) *seasonEnded = seasonEnds;
    if (seasonEnds && gGame.gameMode == gc::kBettingLifeMode) gFootballLeague.startNewSeason();
    return true;
}

bool GameFacade::isRacingDayOver() const {
    const gc::day* d = gGame.currentDay;
    if (d == nullptr) return true;
    for (int m = 1; m <= d->meetingCount(); ++m)
        if (d->meetingAt(m)->nextRace <= d->raceCount(m)) return false;
    return true;
}

bool GameFacade::isJumpsSeasonOver() const {
    if (gGame.racingCode != gc::kFlatAndJumps) return false;
    const gc::regionRecord* home = gWorld.regionTables(gGame.homeRegion);
    if (home == nullptr) return false;
    return home->seasons[gc::kJumpsCode].endDay == gGame.today + 1 && isRacingDayOver();
}

bool GameFacade::prepareNextRace(RaceDayData* block) {
    gc::day* d = currentDay();
    if (d == nullptr || block == nullptr) return false;
    // Find a race with runners: races without are skipped, then meetings.
    for (;;) {
        gc::meeting* m = d->meetingAt(gGame.currentMeeting);
        if (m == nullptr) return false;
        const int races = d->raceCount(gGame.currentMeeting);
        while (m->nextRace <= races && d->raceAt(gGame.currentMeeting, m->nextRace)->runnerCount() < 1)
            ++m->nextRace;
        if (m->nextRace <= races) break;
        if (gGame.currentMeeting >= d->meetingCount()) return false;
        ++gGame.currentMeeting;
    }
    const int meeting = gGame.currentMeeting;
    const int raceNumber = d->meetingAt(meeting)->nextRace;
    if (gGame.gameMode == gc::kBettingLifeMode && meeting < kBlockMeetingEntries) {
        int minutes = 0;
        const int hour = gc::dayRaceTime(meeting, raceNumber, block->meetings[meeting].timeSlotKind, minutes);
        if (gGame.today % kDaysPerWeek == kFootballWeekday &&
            gFootballLeague.currentRound + 1 == gGame.today / kDaysPerWeek + 1 && hour > kFootballFromHour)
            gFootballLeague.kickOff(hour, minutes);
    }
    return pending::preRaceSetUp(block);
}

void GameFacade::finishRace(RaceDayData* block, int formCardArg, bool skipping) {
    pending::recordRaceForm(1, formCardArg);
    if (const gc::day* d = currentDay()) copyDayProgress(*d, block);
    if (gRaceFileFlag) gRaceFileFlag = false;
    else pending::workOutLeaders();
    if (gGame.gameMode == gc::kBettingLifeMode && skipping && gFootballLeague.isRoundInPlay())
        gFootballLeague.playRoundAtOnce();
}

namespace {

constexpr int kLeagueSource = 2;
constexpr int kSingleResultBytes = 3;

// The first three result bytes of a race copied into the block.
void copyResult(const gc::day* d, int meeting, int raceNumber, RaceDayData* block) {
    if (block == nullptr || meeting < 1 || meeting >= kBlockMeetingEntries || raceNumber < 1 ||
        raceNumber >= kBlockRaceEntries)
        return;
    unsigned char result[kBlockResultBytes] = {};
    pending::raceResultBytes(d, meeting, raceNumber, result);
    for (int i = 0; i < kSingleResultBytes; ++i) block->meetings[meeting].results[raceNumber][i] = result[i];
}

}  // namespace

void GameFacade::finishRaceKitRace(RaceDayData* block, int formCardArg, bool updateRatings, int ratingArg) {
    pending::recordRaceForm(0, formCardArg);
    if (block != nullptr) block->meetings[1].nextRace = 1;
    copyResult(currentDay(), 1, 1, block);
    if (updateRatings) pending::postRaceRatings(ratingArg);
}

void GameFacade::finishLeagueRace(RaceDayData* block, int league, int division, int round) {
    pending::leagueResultRecord(league, division, round);
    pending::recordRaceForm(0, 0);
    const int meeting = gGame.currentMeeting;
    const gc::day* d = currentDay();
    const gc::meeting* m = d != nullptr ? d->meetingAt(meeting) : nullptr;
    const int raceNumber = m != nullptr ? m->nextRace : 0;
    if (block != nullptr && meeting >= 1 && meeting < kBlockMeetingEntries) block->meetings[meeting].nextRace = raceNumber;
    copyResult(d, meeting, raceNumber, block);
    pending::leagueRecordResult(league, division, round);
}

bool GameFacade::setUpSingleRace(RaceDayData* block, int league, int meeting, int raceNumber, int source) {
    gFacadeState.singleRaceFlag = 1;
    applySettingsMirrors();
    gc::day* d = nullptr;
    if (source == kLeagueSource) {
        d = pending::leagueRaceDay(league, meeting, raceNumber);
    } else {
        d = pending::entriesFirstDay();
        pending::markRaceKitRace(d, meeting, raceNumber);
    }
    gGame.currentDay = d;
    gGame.currentMeeting = static_cast<std::int16_t>(meeting);
    gc::meeting* m = d != nullptr ? d->meetingAt(meeting) : nullptr;
    if (m == nullptr || d->raceAt(meeting, raceNumber) == nullptr) return false;
    m->nextRace = raceNumber;
    pending::bookSingleRaceJockeys(d, meeting, raceNumber);
    pending::rollSingleRaceConditions(d, meeting);
    gFormBook.clearAll();
    pending::closeEntriesAndMakeMarkets(d, meeting, raceNumber);
    if (block != nullptr) {
        block->meetingCount = d->meetingCount();
        pending::fillDayView(1, block, false);
    }
    return pending::preRaceSetUp(block);
}

bool GameFacade::getProgrammeDay(int day, RaceDayData* out) {
    if (day < 1 || day > programmeDayCount() || out == nullptr) return false;
    pending::fillDayView(day, out, true);
    return true;
}

int GameFacade::programmeDayCount() const { return pending::entriesDayCount(); }

void GameFacade::refreshDayView(RaceDayData* out) {
    if (out == nullptr) return;
    const gc::day* d = currentDay();
    out->meetingCount = d != nullptr ? d->meetingCount() : 0;
    pending::fillDayView(1, out, false);
}

bool GameFacade::getDayRaceCards(int seasonDay, DayPreview* out) {
    if (out == nullptr) return true;
    *out = DayPreview{};
    // The season's day, wrapped into the next year past the year's last day.
    int dayOfYear = gWorld.seasonStart() + seasonDay - 1;
    const bool nextYear = dayOfYear > gWorld.daysInYear();
    if (nextYear) dayOfYear -= gWorld.daysInYear();
    out->dayOfYear = dayOfYear;
    pending::fillDayPreview(dayOfYear, nextYear, out);
    return true;
}

bool GameFacade::getDayRaceCardsFromToday(int offset, DayPreview* out) {
    int seasonDay = gGame.today + offset - gWorld.seasonStart() + 1;
    if (seasonDay < 1) seasonDay += gWorld.daysInYear();
    return getDayRaceCards(seasonDay, out);
}
