// GameFacade's day steps: starting and closing a racing day, finding and preparing the next race,
// recording a finished race, and the race-day block's day fills.
#include <cstring>
#include <string>
#include <vector>

#include "facade/facade_state.h"
#include "facade/game_facade.h"
#include "facade/game_settings.h"
#include "facade/pending_calls.h"
#include "model/betting/bookmaker.h"
#include "model/engine/race_engine.h"
#include "model/engine/race_state.h"
#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/news/football_league.h"
#include "model/news/result_news.h"
#include "model/horse/horse.h"
#include "model/programme/day.h"
#include "model/programme/race_entries.h"
#include "model/racing/form_book.h"
#include "model/rules/entry_checks.h"
#include "model/rules/racing_rules.h"
#include "model/rules/loc_text.h"
#include "model/world/world.h"
#include "model/world/world_loading.h"

namespace {

constexpr int kDaysPerWeek = 7;
constexpr int kFootballWeekday = 5;
constexpr int kFootballFromHour = 13;

// Today's racing day (GameFacade::currentDay answers the day of the year).
gc::day* currentRaceDay() { return gGame.currentDay; }

// The run state of a race resolved without the view (the race view passes its own).
RaceState& skippedRaceState() {
    static RaceState state;
    return state;
}

// The race prepareNextRace made current, and whether the engine took it: a race the engine
// refuses (a field it cannot run) is passed over without a result rather than blocking the day.
struct PreparedRace {
    int meeting = 0;
    int raceNumber = 0;
    bool engineReady = false;
};
PreparedRace gPrepared;

// The meeting of the day's next race by its off time; the current one when all are done.
int nextMeetingOf(const gc::day& d, int current) {
    const int next = d.nextMeeting();
    return next != 0 ? next : (current >= 1 ? current : 1);
}

// The placed runners of the race just run, winner first, by their numbers in the race record.
void engineResultBytes(unsigned char out[kBlockResultBytes]) {
    for (int i = 0; i < kBlockResultBytes; ++i) out[i] = 0;
    if (!gRaceEngine.finished()) return;
    const std::vector<int>& order = gRaceEngine.finishingOrder();
    for (std::size_t p = 0; p < order.size() && p + 1 < static_cast<std::size_t>(kBlockResultBytes); ++p) {
        const gc::raceRunner& r = gRaceEngine.field.runner(order[p]);
        out[p] = static_cast<unsigned char>(r.sourceIndex != 0 ? r.sourceIndex : order[p]);
    }
}

// The paper's stories of the race just run.
void tellResult(const PreparedRace& prepared) {
    const gc::day* d = currentRaceDay();
    const gc::meetingRace* mr = d != nullptr ? d->raceAt(prepared.meeting, prepared.raceNumber) : nullptr;
    unsigned char result[kBlockResultBytes] = {};
    engineResultBytes(result);
    std::vector<int> placed;
    for (int p = 0; p < kBlockResultBytes && result[p] != 0; ++p) placed.push_back(result[p]);
    if (mr != nullptr) gc::tellRaceResult(*mr, placed);
}

// Every meeting's next race copied into the block, with the result of the race just run.
void copyDayProgress(const gc::day& d, RaceDayData* block) {
    if (block == nullptr) return;
    for (int m = 1; m <= d.meetingCount() && m < kBlockMeetingEntries; ++m)
        block->meetings[m].nextRace = d.meetingAt(m)->nextRace;
    const int m = gRaceEngine.field.meetingNumber;
    const int r = gRaceEngine.field.raceNumber;
    if (m >= 1 && m < kBlockMeetingEntries && r >= 1 && r < kBlockRaceEntries)
        engineResultBytes(block->meetings[m].results[r]);
}

// The block's results cleared: a new day's races reuse the last day's race numbers.
void clearBlockResults(RaceDayData* block) {
    if (block == nullptr) return;
    for (RaceDayMeeting& m : block->meetings) std::memset(m.results, 0, sizeof m.results);
}

// The results of today's races already run, read back from their form cards (a loaded game's
// block was not there when they ran): each placed horse by its runner number in the block.
void restoreRunResults(const gc::day& d, RaceDayData* block) {
    clearBlockResults(block);
    gc::RaceCardView card;
    for (int n = gFormBook.cardCount(); n >= 1 && GameFacade::getFormCard(n, &card, false); --n) {
        if (card.dayOfYear != gGame.today || card.year != gGame.yearNumber) break;
        const int m = card.meetingIndex, r = card.raceNumber;
        if (m < 1 || m > d.meetingCount() || m >= kBlockMeetingEntries || r < 1 || r >= kBlockRaceEntries ||
            r >= d.meetingAt(m)->nextRace)
            continue;
        const RaceDayRace& race = block->meetings[m].races[r];
        for (int p = 1; p < kBlockResultBytes && p <= card.runners; ++p) {
            const int placed = card.finishOrder[static_cast<std::size_t>(p)];
            if (placed < 1 || placed > gc::RaceCardView::kRunners) continue;
            const int horse = card.runnerId[static_cast<std::size_t>(placed - 1)];
            for (int i = 1; i < kBlockRunnerEntries && i <= race.runners; ++i)
                if (horse != 0 && race.horseId[i] == horse) block->meetings[m].results[r][p - 1] = static_cast<std::uint8_t>(i);
        }
    }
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

void forgetPreparedRace() {
    gPrepared = {};
    skippedRaceState() = RaceState{};
}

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

std::string GameFacade::paddockNotesText(const RaceDayRace& race, int runner) {
    if (runner < 1 || runner >= kBlockRunnerEntries) return {};
    const std::string empty = loc_text(kEmptyText);
    std::string line;
    for (const char* note : race.comment[runner]) {
        if (note == nullptr || *note == '\0' || empty == note) continue;
        if (!line.empty()) line += ". ";
        line += note;
    }
    return line;
}

void GameFacade::beginDay(RaceDayData* out, bool fromStart, bool fromStartGiven) {
    if (!fromStartGiven) fromStart = true;
    // The auction's close of the day the date moved on to, unless a screen read the lots since:
    // the lots are decided and cleared every day whether or not an auction screen opens.
    getAuctionLots(nullptr);
    refreshHireableJockeys(gGame.today);
    gEntries.beginRaceDay(fromStart);
    gGame.currentDay = gEntries.firstDay();
    gc::day* d = currentRaceDay();
    gGame.currentMeeting = static_cast<std::int16_t>(d == nullptr ? 1 : nextMeetingOf(*d, 1));
    if (out != nullptr) {
        out->meetingCount = d != nullptr ? d->meetingCount() : 0;
        clearBlockResults(out);
        fillDayView(d, out, false);
    }
    if (!fromStart)
        for (int n = 1; n <= gGame.playerCount; ++n)
            if (gc::trainer* t = playerTrainer(n)) pending::reportTodaysRunners(t);
}

bool GameFacade::endDay(bool* seasonEnded) {
    if (seasonEnded != nullptr) *seasonEnded = false;
    // The day's close runs even when races remain.
    if (gGame.bookmaker) gGame.bookmaker->purgeBets(gGame.today);
    if (gc::day* d = currentRaceDay())
        gGame.currentMeeting = static_cast<std::int16_t>(nextMeetingOf(*d, gGame.currentMeeting));
    reseedRandom();
    if (!isRacingDayOver()) return false;
    // Today's entries leave with the day; the date moves on.
    gEntries.closeRaceDay();
    const int closing = gGame.today;
    const bool seasonEnds = closing == gWorld.seasonEnd();
    gWorld.advanceDay(nullptr);
    gGame.currentDay = nullptr;
    if (seasonEnded != nullptr) *seasonEnded = seasonEnds;
    if (seasonEnds && gGame.gameMode == gc::kBettingLifeMode) gFootballLeague.startNewSeason();
    return true;
}

bool GameFacade::isRacingDayOver() {
    const gc::day* d = gGame.currentDay;
    if (d == nullptr) return true;
    for (int m = 1; m <= d->meetingCount(); ++m)
        if (d->meetingAt(m)->nextRace <= d->raceCount(m)) return false;
    return true;
}

bool GameFacade::racingLeftToday() { return gEntries.racingLeftToday(); }
bool GameFacade::racingAbandonedToday() { return gEntries.racingAbandonedToday(); }

std::string GameFacade::abandonedRacingText() {
    std::string text;
    const gc::day* d = currentRaceDay();
    for (int m = 1; d != nullptr && m <= d->meetingCount(); ++m) {
        if (!d->meetingAt(m)->isAbandoned()) continue;
        if (!text.empty()) text += ' ';
        text += gc::raceEntries::abandonmentOf(*d, m).report;
    }
    return text;
}

bool GameFacade::isJumpsSeasonOver() {
    if (gGame.racingCode != gc::kFlatAndJumps) return false;
    const gc::regionRecord* home = gWorld.regionTables(gGame.homeRegion);
    if (home == nullptr) return false;
    return home->seasons[gc::kJumpsCode].endDay == gGame.today + 1 && isRacingDayOver();
}

bool GameFacade::prepareNextRace(RaceDayData* block) {
    gc::day* d = currentRaceDay();
    if (d == nullptr || block == nullptr) return false;
    // Races without runners are passed over at every meeting; the day's next race is then the
    // one that goes off first, whichever meeting's it is.
    for (int n = 1; n <= d->meetingCount(); ++n) {
        gc::meeting* m = d->meetingAt(n);
        while (m->nextRace <= d->raceCount(n) && d->raceAt(n, m->nextRace)->runnerCount() < 1) ++m->nextRace;
    }
    const int next = d->nextMeeting();
    if (next == 0) return false;
    gGame.currentMeeting = static_cast<std::int16_t>(next);
    const int meeting = gGame.currentMeeting;
    const int raceNumber = d->meetingAt(meeting)->nextRace;
    if (gGame.gameMode == gc::kBettingLifeMode && meeting < kBlockMeetingEntries) {
        int minutes = 0;
        const int hour = gc::dayRaceTime(meeting, raceNumber, block->meetings[meeting].timeSlotKind, minutes);
        if (gGame.today % kDaysPerWeek == kFootballWeekday &&
            gFootballLeague.currentRound + 1 == gGame.today / kDaysPerWeek + 1 && hour > kFootballFromHour)
            gFootballLeague.kickOff(hour, minutes);
    }
    gPrepared = {meeting, raceNumber, setUpCurrentRace(meeting, raceNumber, &skippedRaceState())};
    if (meeting < kBlockMeetingEntries && raceNumber < kBlockRaceEntries) {
        RaceDayRace& race = block->meetings[meeting].races[raceNumber];
        fillRunnerLines(*d, meeting, raceNumber, &race, false);
        for (int i = 1; i <= race.runners; ++i) makeRunnerComments(i, &race);
    }
    return true;
}

bool GameFacade::currentRacePrepared() {
    if (!gPrepared.engineReady || gPrepared.meeting != gGame.currentMeeting) return false;
    const gc::day* d = currentRaceDay();
    const gc::meeting* m = d != nullptr ? d->meetingAt(gPrepared.meeting) : nullptr;
    return m != nullptr && m->nextRace == gPrepared.raceNumber;
}

void GameFacade::finishRace(RaceDayData* block, int formCardArg, bool skipping) {
    const PreparedRace prepared = gPrepared;
    gPrepared = {};
    // A race skipped through is resolved here at once.
    if (prepared.engineReady) {
        if (skipping && !gRaceEngine.finished()) runRaceWithoutView();
        recordRaceForm(1, formCardArg);
        // The handicapper reads every race: the marks of its rated runners move with the result.
        postRaceRatings(false);
        tellResult(prepared);
    }
    // The race has run: its meeting moves on to the next race, and the day to its next meeting.
    if (gc::day* d = currentRaceDay()) {
        if (gc::meeting* m = d->meetingAt(prepared.meeting); m != nullptr && m->nextRace == prepared.raceNumber)
            ++m->nextRace;
        gGame.currentMeeting = static_cast<std::int16_t>(nextMeetingOf(*d, gGame.currentMeeting));
        copyDayProgress(*d, block);
    }
    if (gRaceFileFlag) gRaceFileFlag = false;
    else pending::workOutLeaders();
    if (gGame.gameMode == gc::kBettingLifeMode && skipping && gFootballLeague.isRoundInPlay())
        gFootballLeague.playRoundAtOnce();
}

namespace {

constexpr int kLeagueSource = 2;
constexpr int kSingleResultBytes = 3;

// The first three result bytes of the race the engine has just run copied into the block.
void copyResult(int meeting, int raceNumber, RaceDayData* block) {
    if (block == nullptr || meeting < 1 || meeting >= kBlockMeetingEntries || raceNumber < 1 ||
        raceNumber >= kBlockRaceEntries)
        return;
    unsigned char result[kBlockResultBytes] = {};
    engineResultBytes(result);
    for (int i = 0; i < kSingleResultBytes; ++i) block->meetings[meeting].results[raceNumber][i] = result[i];
}

}  // namespace

void GameFacade::finishRaceKitRace(RaceDayData* block, int formCardArg, bool updateRatings, int ratingArg) {
    recordRaceForm(0, formCardArg);
    if (block != nullptr) block->meetings[1].nextRace = 1;
    copyResult(1, 1, block);
    if (updateRatings) postRaceRatings(ratingArg != 0);
}

bool GameFacade::prepareGallopsRun() {
    gc::day* gallop = gallopsRaceDay();
    const gc::meetingRace* mr = gallop != nullptr ? gallop->raceAt(1, 1) : nullptr;
    if (mr == nullptr || mr->runnerCount() < 2) return false;
    // The engine reads its field from the current day: the gallop stands in for today meanwhile.
    gc::day* today = gGame.currentDay;
    const auto meeting = gGame.currentMeeting;
    gGame.currentDay = gallop;
    gGame.currentMeeting = 1;
    gc::raceField field;
    skippedRaceState() = RaceState{};
    // No market and no tipsters' picks: the gallop is the yard's own business.
    const bool ready = gc::fieldFromCurrentDay(1, 1, field) && setUpRaceRun(field, &skippedRaceState());
    gGame.currentDay = today;
    gGame.currentMeeting = meeting;
    if (!ready) setGallopsMode(false);
    return ready;
}

bool GameFacade::finishGallopsRun(RaceDayData* block) {
    gc::day* gallop = gallopsRaceDay();
    const gc::meetingRace* mr = gallop != nullptr ? gallop->raceAt(1, 1) : nullptr;
    if (mr == nullptr) return false;
    setGallopsMode(false);
    // A gallop the view left before its finish is run out unseen.
    if (!gRaceEngine.finished()) runRaceWithoutView();
    if (!gRaceEngine.finished()) return false;
    copyResult(1, 1, block);
    const int distance = static_cast<int>(mr->race.distance);
    for (int i = 1; i <= mr->runnerCount(); ++i)
        if (gc::horse* h = mr->race.runnerHorse(i)) h->trialGallop(distance);
    return true;
}

// The gallop is resolved at once when no race view shows it; its horses get the work.
bool GameFacade::runGallopsWithoutView(RaceDayData* block) {
    if (!prepareGallopsRun()) return false;
    runRaceWithoutView();
    return finishGallopsRun(block);
}

void GameFacade::finishLeagueRace(RaceDayData* block, int league, int division, int round) {
    pending::leagueResultRecord(league, division, round);
    recordRaceForm(0, 0);
    const int meeting = gGame.currentMeeting;
    const gc::day* d = currentRaceDay();
    const gc::meeting* m = d != nullptr ? d->meetingAt(meeting) : nullptr;
    const int raceNumber = m != nullptr ? m->nextRace : 0;
    if (block != nullptr && meeting >= 1 && meeting < kBlockMeetingEntries) block->meetings[meeting].nextRace = raceNumber;
    copyResult(meeting, raceNumber, block);
    pending::leagueRecordResult(league, division, round);
}

bool GameFacade::setUpSingleRace(RaceDayData* block, int league, int meeting, int raceNumber, int source) {
    gFacadeState.singleRaceFlag = 1;
    applySettingsMirrors();
    gc::day* d = nullptr;
    if (source == kLeagueSource) {
        d = pending::leagueRaceDay(league, meeting, raceNumber);
    } else {
        d = gEntries.firstDay();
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
        fillDayView(d, block, false);
    }
    gPrepared = {meeting, raceNumber, setUpCurrentRace(meeting, raceNumber, &skippedRaceState())};
    if (!gPrepared.engineReady) return false;
    if (block != nullptr && meeting < kBlockMeetingEntries && raceNumber < kBlockRaceEntries) {
        RaceDayRace& race = block->meetings[meeting].races[raceNumber];
        fillRunnerLines(*d, meeting, raceNumber, &race, false);
        for (int i = 1; i <= race.runners; ++i) makeRunnerComments(i, &race);
    }
    return true;
}

bool GameFacade::getProgrammeDay(int day, RaceDayData* out) {
    if (day < 1 || day > programmeDayCount() || out == nullptr) return false;
    fillDayView(gEntries.dayAt(day), out, true);
    return true;
}

int GameFacade::programmeDayCount() { return gEntries.dayCount(); }

void GameFacade::refreshDayView(RaceDayData* out) {
    if (out == nullptr) return;
    const gc::day* d = currentRaceDay();
    out->meetingCount = d != nullptr ? d->meetingCount() : 0;
    fillDayView(gGame.currentDay, out, false);
    if (d != nullptr) restoreRunResults(*d, out);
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

void GameFacade::resumeDay(RaceDayData* block) {
    gc::day* d = currentRaceDay();
    if (d == nullptr) return;
    gGame.currentMeeting = static_cast<std::int16_t>(nextMeetingOf(*d, gGame.currentMeeting - 1));
    if (block != nullptr) block->meetingCount = d->meetingCount();
    fillDayView(d, block, false);
}

void GameFacade::resetSingleRace(RaceDayData* block) {
    gc::day* d = currentRaceDay();
    if (d == nullptr) return;
    if (gc::meetingRace* mr = d->raceAt(1, 1)) *mr = gc::meetingRace();
    if (block != nullptr) block->meetingCount = d->meetingCount();
    fillDayView(d, block, false);
}

namespace {
constexpr int kTrimFromCards = 1000;
}  // namespace

int GameFacade::trimFormBook() {
    if (gGame.yearNumber == gFacadeState.formBookTrimYear) return 0;
    const int cards = gFormBook.cardCount();
    if (cards < kTrimFromCards) return cards;
    gFacadeState.formBookTrimYear = gGame.yearNumber;
    gFormBook.dropOldest(cards / 2);
    gFormBook.trimFeatureCards();
    return 0;
}

void GameFacade::assignStartingOwners() { gRules.sendEnquiriesToPlayers(); }
