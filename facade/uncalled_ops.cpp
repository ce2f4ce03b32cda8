// Facade operations that no screen calls yet: a few views, queries of horses, people, meetings
// and the programme, small commands, the debug-error file and the peek at a saved game's version.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "facade/facade_state.h"
#include "facade/game_facade.h"
#include "facade/game_settings.h"
#include "facade/views/horse_view.h"
#include "facade/views/small_views.h"
#include "model/betting/bookmaker.h"
#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/horse/legend_data.h"
#include "model/news/football_league.h"
#include "model/news/football_round.h"
#include "model/people/owner.h"
#include "model/people/trainer.h"
#include "model/programme/day.h"
#include "model/programme/meeting.h"
#include "model/programme/race_entries.h"
#include "model/programme/schedule.h"
#include "model/racing/racecourse.h"
#include "model/stable/stable.h"
#include "model/rules/racing_rules.h"
#include "model/world/horse_database.h"
#include "model/world/left_racing_list.h"
#include "model/world/new_horse_list.h"
#include "model/world/world.h"
#include "model/world/world_loading.h"

namespace {

constexpr int kHardestBook = 3;
constexpr const char* kInvalidCreator = "Errorx51";
constexpr const char* kDebugErrorFile = "DEBUG_ERROR.txt";
// withdrawFromAuction answers with these texts, and with null when the lot was withdrawn, so a
// text is also the sign of failure.
constexpr const char* kNotPlayersHorse = "#ERROR - Not players horse!";
constexpr const char* kAuctionEmpty = "#ERROR: Auction empty!";
constexpr const char* kAuctionInProgress = "#ERROR: auction in progress";
constexpr const char* kNotInAuction = "#ERROR: Horse not in auction!";
constexpr int kRegionFactor = GameFacade::kRegionFactor;

// The meeting grades' money thresholds (scaled to the home region's money).
constexpr int kTopMeetingTotal = 500000;
// The Total values are compared with the sum of a meeting's prizes, the Best values with its
// largest single prize.
constexpr int kHighTotal = 200000;
constexpr int kGradeOneBest = 400000;
constexpr int kGradeTwoBest = 100000;
constexpr int kGradeThreeBest = 25000;
constexpr int kGradeFourTotal = 70000;
// Courses without obstacles must reach twice the money for the same grade, except for the top
// meeting test, which does not use this factor.
constexpr float kFlatCourseFactor = 2.0f;
constexpr int kPreviewMeetings = 3;
constexpr int kPreviewRacesPerMeeting = 8;
// Race r of meeting m lies at 9 * m + r in the preview arrays, both counted from 1: race 3 of
// meeting 2 is at 21.
constexpr int kPreviewMeetingStride = 9;

// Going preferences and the trip that parts sprinters from the rest.
constexpr int kDirtPreference = 8;
constexpr int kSoftPreferenceFrom = 6;
constexpr int kMiddlePreferenceFrom = 3;
constexpr int kMiddlePreferenceTo = 5;
constexpr int kMilerTrip = 8;

// The passes of the pick of an AI horse: minimum ages 9 down to 2 over unraced horses only,
// then one pass over every horse of 2 and older.
constexpr int kOldestPass = 9;
constexpr int kYoungestPass = 2;

// The memory estimate of the entries window, in bytes.
constexpr int kDayBytes = 20;
constexpr int kMeetingBytes = 132;
constexpr int kRaceBytes = 144;

std::string gPlayerIdText;
// Stays 0 until peekSaveVersion has opened a file.
int gLoadedVersion = 0;
// Shared by the calls of raceTypeText: the pointer it returns shows the latest text, so a caller
// that needs an earlier one must copy it.
char gRaceTypeBuffer[128];

// An id of kRegionFactor or more carries its region: 4 * kRegionFactor + 7 is course 7 of region
// 4. A smaller id is a course of the home region.
const gc::racecourse* courseOfId(int courseId) {
    const int region = courseId >= kRegionFactor ? courseId / kRegionFactor : gGame.homeRegion;
    return gWorld.regionCourse(region, courseId % kRegionFactor);
}

// The horse of yard entry k of trainer t; none outside the yard.
gc::horse* yardHorseOf(int trainerId, int entry) {
    // The reference is tested before the trainer is looked up and the index before the yard is
    // read, so callers may pass unchecked numbers and need only test for null.
    gc::trainer* t = gWorld.isTrainerRef(trainerId) ? gWorld.trainer(trainerId) : nullptr;
    return t != nullptr && t->isValidYardIndex(entry) ? t->yardHorse(entry) : nullptr;
}

// A horse without a trainer counts as not belonging to a player.
bool hasPlayerTrainer(const gc::horse& h) {
    const gc::trainer* t = h.trainer();
    return t != nullptr && t->playerSlot != 0;
}

}  // namespace

// ---- the world with no settings ---------------------------------------------------------------

void GameFacade::rebuildBareWorld() {
    gameSettings.textKind = kFirstTextKind;
    gGame.transferClaims = 0;
    initWorld(0, nullptr, 0);
}

// ---- views ---------------------------------------------------------------------------------

bool GameFacade::getYardHorseView(HorseView* view, int trainerId, int entry) {
    const gc::horse* h = yardHorseOf(trainerId, entry);
    return view != nullptr && h != nullptr && fillHorseView(*view, h->id, h, true);
}

bool GameFacade::getRegionListHorseView(int region, HorseView* view, int n) {
    const gc::horse* h = gWorld.regionHorse(n, region);
    return view != nullptr && h != nullptr && fillHorseView(*view, h->id, h, true);
}

bool GameFacade::getDatabaseViewOfHorse(HorseView* view, int horseId) {
    const gc::horse* h = gWorld.horse(horseId);
    if (view == nullptr || h == nullptr) return false;
    // findEntry gives 0 for a horse that has no database entry; the view is then left unfilled.
    const int entry = gHorseDatabase.findEntry(h);
    return entry != 0 && getDatabaseHorseView(*view, entry);
}

bool GameFacade::getPlayerAuctionLots(int player, AuctionLotsView* out) {
    if (out == nullptr) return false;
    *out = AuctionLotsView{};   // every array zeroed
    if (!isPlayerRef(player)) return false;
    const gc::trainer* mine = playerTrainer(player);
    const gc::horseAuction& auction = gGame.auction;
    // Numbers on show are translated to lot numbers first, as the other auction calls take the
    // lot. The view is filled from index 1, so with kAuctionViewLots places it holds one lot less,
    // and further lots are passed over. A player without lots still gets true, with a count of 0.
    for (int n = 1; n <= auction.lotsOnShow(); ++n) {
        const int lot = auction.lotOnShow(n);
        const gc::horse* h = auction.lotHorse(lot);
        if (h == nullptr || mine == nullptr || h->trainer() != mine || out->count + 1 >= kAuctionViewLots) continue;
        ++out->count;
        out->horseId[out->count] = auction.lotHorseId(lot);
        out->reserve[out->count] = auction.reserve(lot);
    }
    return true;
}

// ---- queries -------------------------------------------------------------------------------

int GameFacade::playerYardOfHorse(const HorseView* view, int* outEntry) {
    if (view == nullptr) return 0;
    // Player trainers end the region's list (see setFirstPlayerTrainer): with the first at 99 and
    // two players, last is 100. The walk starts at trainer 1 and compares ids, because the caller
    // holds a view and not the horse itself. outEntry is written only on a match.
    const int last = gWorld.firstPlayerTrainer + gWorld.playerTrainerCount() - 1;
    for (int k = 1; k <= last; ++k) {
        const gc::trainer* t = gWorld.regionTrainer(gWorld.currentRegion, k);
        if (t == nullptr) continue;
        for (int e = 1; e <= t->yardSize(); ++e) {
            const gc::horse* h = t->yardHorse(e);
            if (h == nullptr || h->id != view->id) continue;
            if (outEntry != nullptr) *outEntry = e;
            return gWorld.trainerListId(t);
        }
    }
    return 0;
}

int GameFacade::currentCourseNoteKind(int going) {
    // All-weather goings have no note, whatever the course. Otherwise the kind comes from the
    // course of the current meeting, and a missing day, meeting or course gives 0 too.
    if (gRules.isAllWeatherGoing(going)) return 0;
    const gc::day* d = gGame.currentDay;
    const gc::meeting* m = d != nullptr ? d->meetingAt(gGame.currentMeeting) : nullptr;
    const gc::racecourse* course = m != nullptr ? courseOfId(m->courseId) : nullptr;
    return course != nullptr ? course->trackBiasKind : 0;
}

// Grades run from 1, the best, to 4. The method finds the course among the day's previewed
// meetings, adds up its prizes and compares the sum and the largest prize with thresholds scaled
// to the home region's money. The outputs are cleared first, so they hold defined values on every
// return.
int GameFacade::meetingGrade(int dayOfYear, int courseId, bool* outTopMeeting, const char* courseNameText,
                             int* outPrizeLevel) {
    int level = 0;
    if (outTopMeeting != nullptr) *outTopMeeting = false;
    if (outPrizeLevel != nullptr) *outPrizeLevel = 0;

    // Static, so one preview serves all calls and each call works on the cards it has just
    // requested.
    static DayPreview preview;
    // The cards are numbered from the start of the season: the day equal to seasonStart() becomes
    // 1.
    getDayRaceCards(dayOfYear - gWorld.seasonStart() + 1, &preview);

    const gc::racecourse* course = courseOfId(courseId);
    const int region = courseId >= kRegionFactor ? courseId / kRegionFactor : gGame.homeRegion;
    const bool foreign = region != 1 && region != 3 && region != 4;
    const float f = course != nullptr && course->obstacleKind == gc::racecourse::kNoObstacles ? kFlatCourseFactor : 1.0f;
    // The course factor is applied before the money scaling, so on a course without obstacles
    // 25000 goes in as 50000.
    auto threshold = [f](int x) { return gRules.scaleMoney(static_cast<int>(f * static_cast<float>(x))); };

    // The preview may hold the full course id or only the number within the region, so both forms
    // match. Index 0 is not used, which lets meeting 0 stand for not found.
    int meeting = 0;
    for (int m = 1; m <= kPreviewMeetings && meeting == 0; ++m)
        if (preview.courseId[m] != 0 &&
            (preview.courseId[m] == courseId || preview.courseId[m] == courseId % kRegionFactor))
            meeting = m;
    // A course that does not race that day gets the middle grade 3, with both outputs still at
    // their cleared values.
    if (meeting == 0) return 3;

    int total = 0;
    int best = 0;
    for (int r = 1; r <= kPreviewRacesPerMeeting; ++r) {
        // The cards of a meeting have no gaps: the first empty title ends the count. The bound on
        // at must be tested before the title is read.
        const int at = kPreviewMeetingStride * meeting + r;
        if (at >= kPreviewRaceEntries || preview.title[at] == nullptr || preview.title[at][0] == '\0') break;
        const int prize = gSchedule.racePrize(preview.raceRef[at], 0);
        total += prize;
        best = std::max(best, prize);
    }

    auto equalsNoCase = [](const char* a, const char* b) {
        if (a == nullptr) return false;
        for (; *a != '\0' && *b != '\0'; ++a, ++b)
            if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b))) return false;
        // Both texts must end together, so a name that is only the beginning of the other does not
        // match.
        return *a == *b;
    };
    // This test comes before the levels and grades, so a top meeting returns with the prize level
    // still 0. The money test keeps smaller days at the same course out.
    if (total > gRules.scaleMoney(kTopMeetingTotal) &&
        (equalsNoCase(courseNameText, "Aintree") || equalsNoCase(courseNameText, "Liverpool"))) {
        if (outTopMeeting != nullptr) *outTopMeeting = true;
        return 1;
    }
    if (total > 0) {
        // Level 0 means no prize money, 1 some, 2 a high total. A region other than 1, 3 and 4
        // gets 3 whatever the total, so that line must come last.
        level = 1;
        if (total >= threshold(kHighTotal)) level = 2;
        if (foreign) level = 3;
    }
    if (outPrizeLevel != nullptr) *outPrizeLevel = level;
    // Grade 1 by prize exists only with home region 1 or 4; elsewhere even the largest prize falls
    // through to the next test and gets grade 2.
    if (best > threshold(kGradeOneBest) && (gGame.homeRegion == 1 || gGame.homeRegion == 4)) return 1;
    if (best > threshold(kGradeTwoBest)) return 2;
    if (best > threshold(kGradeThreeBest)) return 3;
    return total <= threshold(kGradeFourTotal) ? 4 : 3;
}

void GameFacade::horseGoingAndTripClass(int horseId, int* outGoing, int* outTrip) {
    if (outGoing != nullptr) *outGoing = 0;
    if (outTrip != nullptr) *outTrip = 0;
    const gc::horse* h = gWorld.horse(horseId);
    if (h == nullptr) return;
    const int p = h->attributes.prefGoing;
    int going = 0;
    // Preference 8 must be tested before the range from 6 up, which would otherwise take it. So 3
    // to 5 and 8 give 1, 6, 7 and 9 give 2, and 0 to 2 give 0.
    if (p == kDirtPreference) going = 1;
    else if (p >= kSoftPreferenceFrom) going = 2;
    else if (p >= kMiddlePreferenceFrom && p <= kMiddlePreferenceTo) going = 1;
    int trip = 0;
    // Class 2 is for long trippers and is tested first. Class 1 needs a best trip of at least 8
    // and no sprinter; the others stay at 0.
    if (h->isLongTripper()) trip = 2;
    else if (h->bestTrip(0) >= kMilerTrip && !h->isSprinter()) trip = 1;
    if (outGoing != nullptr) *outGoing = going;
    if (outTrip != nullptr) *outTrip = trip;
}

int GameFacade::horseBestTrip(int horseId, int /*unused*/, int code) {
    const gc::horse* h = gWorld.horse(horseId);
    return h != nullptr ? h->bestTrip(code == 1 ? 1 : 0) : 0;
}

const char* GameFacade::horseTrainerName(int horseId) {
    const gc::horse* h = gWorld.horse(horseId);
    const gc::trainer* t = h != nullptr ? h->trainer() : nullptr;
    // Looked up again by its id, as the lists hold it.
    const int id = t != nullptr ? gWorld.trainerListId(t) : 0;
    // When the trainer has no list id, the name is taken from the horse's own trainer pointer.
    const gc::trainer* listed = id != 0 ? gWorld.trainer(id) : t;
    return listed != nullptr ? listed->nameOrNull() : nullptr;
}

int GameFacade::jockeyMilestonesOpen(int jockeyId) {
    return jockeyMilestoneCount(jockeyId) - jockeyMilestonesAchieved(jockeyId);
}

std::int16_t GameFacade::ownerColours(int ownerId, int slot, std::int16_t* outColourB) {
    const gc::owner* o = gWorld.isOwnerRef(ownerId) ? gWorld.owner(ownerId) : nullptr;
    if (o == nullptr || slot < 0 || slot > 1) return 0;
    const std::size_t s = static_cast<std::size_t>(slot);
    // The first index of silksColours picks the colour and the second the slot. The second colour
    // goes out through the pointer, which is left untouched when the owner or slot is invalid.
    if (outColourB != nullptr) *outColourB = o->silksColours[1][s];
    return o->silksColours[0][s];
}

const char* GameFacade::raceTypeText(const RaceInfo& record) {
    gRaceTypeBuffer[0] = '\0';
    const char* name = formats::raceTypeName(record.raceType);
    if (name != nullptr) std::snprintf(gRaceTypeBuffer, sizeof gRaceTypeBuffer, "%s", name);
    return gRaceTypeBuffer;
}

bool GameFacade::leaverListsEmpty() { return gLeftRacingList.size() == 0 && gNewHorseList.size() == 0; }

int GameFacade::entriesMemoryEstimate() {
    int total = 0;
    for (int row = 1; row <= gEntries.dayCount(); ++row) {
        const gc::day* d = gEntries.dayAt(row);
        if (d == nullptr) continue;
        // A day with two meetings of 6 and 7 races counts 20 + 2 * 132 + 13 * 144 = 2156 bytes.
        total += kDayBytes + kMeetingBytes * d->meetingCount();
        for (int m = 1; m <= d->meetingCount(); ++m) total += kRaceBytes * d->raceCount(m);
    }
    return total;
}

float GameFacade::memoryEstimate() {
    const int bytes = searchMemoryEstimate() + entriesMemoryEstimate() + 0;
    // The whole division drops everything below 10000 bytes, which leaves millions with two
    // decimals: 1234567 gives 123 and then 1.23.
    return static_cast<float>(bytes / 10000) / 100.0f;
}

int GameFacade::pickRandomAiHorse(bool female) {
    const int region = gWorld.currentRegion;
    const int count = gWorld.regionHorseCount(region);
    // minAge runs from 9 down to 1, and the value 1 marks the last pass, which uses age 2 again
    // but also admits raced horses. Ages are minimums, so an unraced horse of 9 is met again in
    // each later pass.
    for (int minAge = kOldestPass; minAge >= kYoungestPass - 1; --minAge) {
        const bool lastPass = minAge < kYoungestPass;
        const int age = lastPass ? kYoungestPass : minAge;
        for (int k = 1; k <= count; ++k) {
            const gc::horse* h = gWorld.regionHorse(k, region);
            if (h == nullptr || (!lastPass && !h->isUnraced())) continue;
            if (h->age() < age || hasPlayerTrainer(*h)) continue;
            if (female ? h->isMale() : !h->isMale()) continue;
            // Each suitable horse is taken on a non-zero draw, so those early in the list and in
            // the older passes are favoured. If no draw succeeds the result is 0, even though
            // suitable horses exist.
            if (randInt(2) != 0) return h->id;
        }
    }
    return 0;
}

bool GameFacade::isYardHorseFemale(int trainerId, int entry) {
    const gc::horse* h = yardHorseOf(trainerId, entry);
    return h != nullptr && h->isFemale();
}

bool GameFacade::isFirstDayOfLaterYear() { return gGame.today == 1 && gGame.yearNumber > 1; }

const char* GameFacade::todayLongDateText() {
    if (gGame.currentDay == nullptr) return nullptr;
    return gc::dateText(gGame.yearNumber, gGame.today, true);
}

// ---- commands ------------------------------------------------------------------------------

bool GameFacade::addOnePlayer(const char* name, int valueA, int money) {
    return addPlayer(name, valueA, true, money, startingHorseCount(gGame.gameMode, gameSettings.difficulty),
                     gameSettings.difficulty, 0);
}

const char* GameFacade::withdrawFromAuction(int horseId) {
    if (horseId == 0) return facadeops::kParamError;
    const gc::horse* h = gWorld.horse(horseId);
    if (h == nullptr || !hasPlayerTrainer(*h)) return kNotPlayersHorse;
    gc::horseAuction& auction = gGame.auction;
    if (auction.lotCount() == 0) return kAuctionEmpty;
    // A current lot other than 0 means that the sale is running, and then no lot may leave.
    if (auction.currentLot() != 0) return kAuctionInProgress;
    for (int lot = 1; lot <= auction.lotCount(); ++lot) {
        if (auction.lotHorse(lot) != h) continue;
        // The method returns right after the removal, so the loop does not go on over a list that
        // has just changed.
        auction.removeLot(lot);
        return nullptr;
    }
    return kNotInAuction;
}

void GameFacade::withdrawPlayerEntries(int player) {
    gc::trainer* t = playerTrainer(player);
    if (t == nullptr) return;
    for (int e = 1; e <= t->yardSize(); ++e)
        if (gc::horse* h = t->yardHorse(e)) h->withdrawEntries(false, gEntries);
}

void GameFacade::setSingleRaceRunnerSetup(int runner, int state, const facadeops::RunnerInstructionRecord& record) {
    // The single race sits at day row 1, meeting 1, race 1. The jockey is fitted before the
    // runner's state and instructions are set.
    fitRunnerJockey(runner);
    gEntries.setRunnerState(1, 1, 1, runner, state);
    setRunnerInstructions(1, 1, runner, record);
}

bool GameFacade::adoptHorseTrainer(int horseId, int trainerId, const char* name, std::int16_t colourA,
                                   std::int16_t colourB) {
    constexpr int kHighestTrainerId = 1000;
    gc::horse* h = gWorld.horse(horseId);
    gc::trainer* t = trainerId <= kHighestTrainerId && gWorld.isTrainerRef(trainerId) ? gWorld.trainer(trainerId) : nullptr;
    // The trainer must already be the horse's own; anything else is refused before a single field
    // changes.
    if (h == nullptr || t == nullptr || h->trainer() != t) return false;
    t->setName(name, false);
    // The yard is emptied before the horse is given to the trainer again at the end, so the
    // adopted trainer starts from this one horse. Both silks slots get the same pair of colours.
    t->clearYard();
    for (std::size_t slot = 0; slot < 2; ++slot) {
        t->silks[0][slot] = colourA;
        t->silks[1][slot] = colourB;
    }
    t->playerSlot = 1;
    h->setTrainer(t);
    return true;
}

bool GameFacade::setCurrentMeeting(int meeting) {
    const int m = meeting == 0 ? 1 : meeting;
    gGame.currentMeeting = static_cast<std::int16_t>(m);
    const gc::day* d = gGame.currentDay;
    const gc::meeting* mt = d != nullptr ? d->meetingAt(m) : nullptr;
    // nextRace beyond raceCount means the meeting is finished: with 6 races and nextRace 7,
    // choosing meeting 2 makes 3 the current one.
    if (mt != nullptr && mt->nextRace > mt->raceCount) gGame.currentMeeting = static_cast<std::int16_t>(m + 1);
    return true;
}

void GameFacade::toggleDatabaseSeasonRecord(int entry, int slot, int categoryFlag) {
    if (entry <= 0) return;
    gc::horse* h = gHorseDatabase.entryHorse(entry);
    if (h == nullptr || slot < 1 || slot > 3) return;
    h->toggleGroupWin(slot, categoryFlag != 0 ? 1 : 0);
}

void GameFacade::setCreatorIdentity(const char* name, const char* idText, bool valid) {
    // An invalid identity replaces the name with the fixed marker, even if a name was given. A
    // null name or id text keeps the value held before.
    if (!valid) gFacadeState.databaseName = kInvalidCreator;
    else if (name != nullptr) gFacadeState.databaseName = name;
    if (idText != nullptr) gPlayerIdText = idText;
    // The horse database stamps its exports with this identity.
    gHorseDatabase.setCreator(gFacadeState.databaseName, gPlayerIdText);
}

const std::string& GameFacade::playerIdText() { return gPlayerIdText; }

void GameFacade::useHardestBook(bool flag) {
    // Only true has an effect; false does not bring back an earlier difficulty.
    if (flag && gGame.bookmaker) gGame.bookmaker->setDifficulty(kHardestBook);
}

// Loads under the name last stored by setCreatorIdentity, so a new identity must be set before
// this call.
bool GameFacade::reopenHorseDatabase() { return gHorseDatabase.load(gFacadeState.userFolder, gFacadeState.databaseName); }

void GameFacade::walkHorseConnections() {
    // Asks every horse's trainer and owner their age and drops the answers, as the old code did.
    for (int region = 1; region <= gWorld.regionCount(); ++region) {
        const int count = gWorld.regionHorseCount(region);
        for (int k = 1; k <= count; ++k) {
            const gc::horse* h = gWorld.regionHorse(k, region);
            if (h == nullptr) continue;
            if (const gc::trainer* t = h->trainer()) (void)t->age();
            if (const gc::owner* o = h->owner()) (void)o->age();
        }
    }
}

// ---- files ---------------------------------------------------------------------------------

void GameFacade::writeDebugError(const char* text) {
    // Opening with "wb" empties an existing file, so it holds only the latest text; a null text
    // leaves it empty. The relative name puts it in the working directory.
    std::FILE* f = std::fopen(kDebugErrorFile, "wb");
    if (f == nullptr) return;
    if (text != nullptr) std::fwrite(text, 1, std::strlen(text), f);
    std::fclose(f);
}

bool GameFacade::peekSaveVersion(const char* path) {
    if (path == nullptr) return false;
    std::FILE* f = std::fopen(path, "rb");
    if (f == nullptr) return false;
    unsigned char b[4] = {};
    // A short read is not detected: the missing bytes read as 0.
    const std::size_t n = std::fread(b, 1, sizeof b, f);
    (void)n;
    std::fclose(f);
    // The version is stored with its lowest byte first: 2C 01 00 00 reads as 300. Building it from
    // single bytes gives the same number on any machine, and the casts keep the top shift
    // unsigned.
    gLoadedVersion = static_cast<int>(static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
                                      static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24);
    return true;
}

int GameFacade::loadedVersion() { return gLoadedVersion; }

// ---- record operations defined beside the facade --------------------------------------------

namespace gc {

int32_t stable::scaledPrice(int n) const {
    constexpr float kStepPerDifficulty = 0.25f;
    // Slots 6, 7 and 11 have no scaled price.
    if (n < 1 || n > kPriceSlots || n == 6 || n == 7 || n == 11) return 0;
    // Difficulty 1 leaves the price as it is and each step above adds a quarter: at 3 the factor
    // is 1.5, so 1000 becomes 1500. The cast drops any fraction.
    const float factor = 1.0f + static_cast<float>(gameSettings.difficulty - 1) * kStepPerDifficulty;
    return static_cast<int32_t>(static_cast<float>(price(n)) * factor);
}

void world::setFirstPlayerTrainer(int playerCount) {
    const regionRecord* r = regionTables(currentRegion);
    const int count = r != nullptr ? static_cast<int>(r->trainers.size()) : 0;
    // The players' trainers are the last of the region's list: with 100 trainers and 2 players the
    // first is number 99. They must already be in the list when this is called.
    firstPlayerTrainer = count - playerCount + 1;
}

void world::setFirstPlayerJockey(int playerCount) {
    const regionRecord* r = regionTables(currentRegion);
    const int count = r != nullptr ? static_cast<int>(r->jockeys.size()) : 0;
    firstPlayerJockey = count - playerCount + 1;
}

int world::flatTrainerCount(int region) const {
    const regionRecord* r = regionTables(region);
    if (r == nullptr) return 0;
    // Flat trainers come before the jumps trainers. With the first jumps trainer at 61 there are
    // 60; a value of 0 means no jumps trainers, so the whole list counts.
    return r->firstJumpsTrainer == 0 ? static_cast<int>(r->trainers.size()) : r->firstJumpsTrainer - 1;
}

int world::jumpsTrainerCount(int region) const {
    const regionRecord* r = regionTables(region);
    if (r == nullptr || r->firstJumpsTrainer == 0) return 0;
    // Takes the players at the end of the list out of the count: 100 trainers, the first jumps
    // trainer at 61 and 2 players leave 61 to 98, which is 38.
    return static_cast<int>(r->trainers.size()) - r->firstJumpsTrainer - gGame.playerCount + 1;
}

int footballLeague::settledCouponSelections(int n, int* outValue) const {
    // Coupons count from 1. A number out of range sets the winnings to 0 as well, so the caller
    // never reads an old value.
    if (n < 1 || n > static_cast<int>(settledCoupons.size())) {
        if (outValue != nullptr) *outValue = 0;
        return 0;
    }
    const footballCoupon& c = settledCoupons[static_cast<std::size_t>(n) - 1];
    if (outValue != nullptr) *outValue = c.winnings;
    return static_cast<int>(c.selections.size());
}

void legendData::setPictureThousands(int n) {
    constexpr int kThousand = 1000;
    // Replaces the thousands and keeps the last three digits: silks 12345 with n = 7 becomes 7000
    // + 345 = 7345.
    silks = n * kThousand + (silks - (silks / kThousand) * kThousand);
}

}  // namespace gc
