// GameFacade's small counts, tests and conversions of the world, the calendar and the settings.
#include <array>
#include <map>
#include <string>

#include "facade/game_facade.h"
#include "facade/game_settings.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/people/jockey.h"
#include "model/people/owner.h"
#include "model/people/trainer.h"
#include "model/racing/racecourse.h"
#include "model/rules/racing_rules.h"
#include "model/world/world.h"

namespace {

// Answers small questions about horses, courses, regions, the calendar and the settings, mostly by
// one pass over the world's lists. Lookups that fail give 0, false or null, so callers need no
// check of their own beforehand. Two results live in file-wide state: the top-sire table, kept
// until the code or day changes, and the owned-horse counts, worked out anew at each request.
// Regional counts go through perRegion, where region 0 means all of them.
constexpr int kMetresPerFurlong = 200;
constexpr int kRatingValues = 6;            // three ratings, then three handicap-win ratings
constexpr int kLastSplitValue = 39;
constexpr int kNoValue = -1;
constexpr unsigned kNoValueMarker = 0xFDFDFDFDu;
constexpr int kSmallFormBook = 25000;
constexpr int kLargeFormBook = 50000;
constexpr int kMegaFormBook = 75000;
// February has 28 days and there is no leap day, so dayOfYear gives the same number for a date in
// each year.
constexpr std::array<int, 12> kMonthDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

gc::horse* horseOf(int id) { return id > 0 ? gWorld.horse(id) : nullptr; }

const gc::racecourse* courseById(int id) {
    if (id <= 0) return nullptr;
    // An id at or above the region factor names its own region; a smaller one is a plain index and
    // is looked up in the current region.
    const int region = id >= GameFacade::kRegionFactor ? GameFacade::idRegion(id) : gWorld.currentRegion;
    return gWorld.regionCourse(region, GameFacade::idIndex(id));
}

bool courseHasLayout(int course, int type) {
    const gc::racecourse* c = courseById(course);
    return c != nullptr && c->findLayout(type) != nullptr;
}

// f over region's tables, or over every region for 0.
template <typename F>
int perRegion(int region, F f) {
    // Regions count from 1. A region without tables adds nothing, and a number that matches no
    // region gives 0.
    int total = 0;
    for (int r = 1; r <= gWorld.regionCount(); ++r)
        if (region == 0 || region == r)
            if (const gc::regionRecord* t = gWorld.regionTables(r)) total += f(*t);
    return total;
}

int listSize(const std::vector<int>& list) { return static_cast<int>(list.size()); }

// Counts list entries whose id no longer leads to a horse, over all regions. Three listed ids of
// which one has no horse give 1.
int missingIn(int kind) {
    return perRegion(0, [kind](const gc::regionRecord& r) {
        int missing = 0;
        for (int id : r.horseLists[static_cast<std::size_t>(kind)])
            if (horseOf(id) == nullptr) ++missing;
        return missing;
    });
}

int ratingValue(const gc::horse& h, int stat) {
    // Stats 0..2 read the plain ratings and 3..5 the handicap-win ratings, so stat 4 is
    // handicapWinRating[1]. The range is not tested here; isBestInField does that before calling.
    return stat < 3 ? h.career.rating[stat] : h.career.handicapWinRating[stat - 3];
}

// The top-sire table: the offspring's prize money per sire for one code (both for another
// code), rebuilt when the code or the day changes.
struct topSireTable {
    int code = -1;
    int year = -1;
    int day = -1;
    std::map<int, long long> earnings;   // sire slot id -> offspring prize money
};
topSireTable gTopSires;

// The owned-horses list's row counts: entries 0 and 1 the player's horses in training with a
// flat or jumps career, entries 2 and 3 those of them with a player owner (the list's
// player-owned-only form).
std::array<int, 4> gOwnedListCounts{};

void countOwnedHorses() {
    // Starting from zero keeps repeated calls from adding up, and leaves four zeros when there is
    // no first player trainer.
    gOwnedListCounts.fill(0);
    const gc::trainer* t = GameFacade::playerTrainer(1);
    if (t == nullptr) return;
    for (int k = 1; k <= t->yardSize(); ++k) {
        const gc::horse* h = t->yardHorse(k);
        if (h == nullptr) continue;
        const bool playerOwned = h->owner() != nullptr && h->owner()->isPlayerOwner != 0;
        for (int code = 0; code < 2; ++code) {
            // The two careers are tested apart, so a horse that has both counts in both. If it
            // also has a player owner, it adds 1 to each of the four entries.
            if (code == 0 ? !h->isFlatCareer() : !h->isJumpsCareer()) continue;
            ++gOwnedListCounts[static_cast<std::size_t>(code)];
            if (playerOwned) ++gOwnedListCounts[static_cast<std::size_t>(code + 2)];
        }
    }
}

// The per-trainer step of forEachPlayerTrainer: nothing to do yet.
void playerTrainerStep(gc::trainer&) {}

}  // namespace

bool GameFacade::isWithinWindow(int n) { return n <= gEntries.dayCount(); }

bool GameFacade::isEntireMale(int horseId) {
    const gc::horse* h = horseOf(horseId);
    // Two of the sex codes, 1 and 3, pass; a horse that cannot be found does not.
    return h != nullptr && (h->tail.sex == 1 || h->tail.sex == 3);
}

bool GameFacade::canBreed(int horseId) {
    const gc::horse* h = horseOf(horseId);
    if (h == nullptr || h->isGelding()) return false;
    return h->connections.matingDays == 0 && h->connections.inFoal == 0;
}

int GameFacade::apprenticeAllowance(int jockeyId, int code) {
    // The code is checked before the jockey is looked up, so claimAllowance is called with just
    // the flat or jumps code. The null jockey gets 0, like an unknown id.
    if (code != gc::kFlatCode && code != gc::kJumpsCode) return 0;
    if (jockeyId == 0 || !gWorld.isJockeyRef(jockeyId)) return 0;
    const gc::jockey* j = gWorld.jockey(jockeyId);
    return j != nullptr && j != gWorld.nullJockey() ? j->claimAllowance(code) : 0;
}

int GameFacade::regionListSize(int region) {
    const gc::regionRecord* r = gWorld.regionTables(region);
    if (r == nullptr) return 0;
    // Retired horses have a list of their own and are not part of this size.
    return listSize(r->horseLists[gc::kRacingHorseList]) + listSize(r->horseLists[gc::kBreedingHorseList]);
}

int GameFacade::topSires(int code) {
    // The table is reused while code, year and day all match, so prize money won later on the same
    // day does not show until one of them changes. Asking for the codes in turn rebuilds it each
    // time.
    if (gTopSires.code != code || gTopSires.year != gGame.yearNumber || gTopSires.day != gGame.today) {
        gTopSires = topSireTable{code, gGame.yearNumber, gGame.today, {}};
        for (const gc::horseSlot* slot : gWorld.horseSlots) {
            if (slot == nullptr || slot->object() == nullptr || slot->sireId() == 0) continue;
            const bool oneCode = code == gc::kFlatCode || code == gc::kJumpsCode;
            // Flat and jumps each use their own prize money; any other code uses the slot's total.
            const int prize = oneCode ? slot->prizeMoney(code) : slot->prizeTotal();
            // Sires whose offspring earned nothing get no entry, which matters because the result
            // is the number of entries. Two offspring of one sire with 500 and 300 make a single
            // entry of 800 and count as 1.
            if (prize > 0) gTopSires.earnings[slot->sireId()] += prize;
        }
    }
    return static_cast<int>(gTopSires.earnings.size());
}

int GameFacade::missingHorseCount() { return missingIn(gc::kRacingHorseList); }

int GameFacade::missingBreedingCount() { return missingIn(gc::kBreedingHorseList); }

int GameFacade::worldCounts(int* racing, int* breeding, int* retired, int* courses, int region) {
    // Each output is optional and limited to the region asked for. The return value is not: it is
    // the length of the whole slot vector, empty slots included.
    auto count = [region](int kind) {
        return perRegion(region, [kind](const gc::regionRecord& r) { return listSize(r.horseLists[static_cast<std::size_t>(kind)]); });
    };
    if (racing != nullptr) *racing = count(gc::kRacingHorseList);
    if (breeding != nullptr) *breeding = count(gc::kBreedingHorseList);
    if (retired != nullptr) *retired = count(gc::kRetiredHorseList);
    if (courses != nullptr)
        *courses = perRegion(region, [](const gc::regionRecord& r) { return static_cast<int>(r.courses.size()); });
    return static_cast<int>(gWorld.horseSlots.size());
}

int GameFacade::summaryCount(int region) {
    int n = 0;
    for (const gc::horseSlot* slot : gWorld.horseSlots) {
        // Slots in the retired or ended state are the ones counted; the others are skipped before
        // their region is looked at.
        if (slot == nullptr || (slot->state != gc::kSlotRetired && slot->state != gc::kSlotEnded)) continue;
        if (region == 0 || slot->region() == region) ++n;
    }
    return n;
}

int GameFacade::daysUntil(int day) { return gRules.daysFromToday(day); }
int GameFacade::seasonDaysFromToday(int day) { return gRules.seasonDaysFromToday(day); }
int GameFacade::seasonDayIndex(int day) { return gRules.seasonDayIndex(day); }
int GameFacade::dayAfterToday(int windowDay) { return gRules.dayAfterToday(windowDay); }

// The fraction is dropped after multiplying by 200: 5.5 furlongs give 1100 metres.
int GameFacade::furlongsToMetres(float furlongs) { return static_cast<int>(furlongs * kMetresPerFurlong); }

const char* GameFacade::distanceText(float furlongs) {
    // The returned pointer leads into this one static string, so the next call overwrites the
    // text. A caller that needs two distances must copy the first.
    static std::string text;
    gRules.distanceText(text, furlongs);
    return text.c_str();
}

bool GameFacade::isBestInField(const RaceDayRace* race, int runner, int stat) {
    if (race == nullptr || stat < 0 || stat >= kRatingValues) return false;
    const int runners = race->runners;
    // Runners are numbered from 1 and the highest index read is runners itself, so runners must
    // stay below the array's entry count.
    if (runner < 1 || runner > runners || runners >= kBlockRunnerEntries) return false;
    if (gRules.isHandicap(race->raceType)) return false;
    const gc::horse* own = horseOf(race->horseId[runner]);
    // A runner without a horse has no value to compare and is never best. Other runners without
    // one are skipped in the loop.
    if (own == nullptr) return false;
    const int value = ratingValue(*own, stat);
    bool allSame = true;
    for (int k = 1; k <= runners; ++k) {
        const gc::horse* h = horseOf(race->horseId[k]);
        if (h == nullptr) continue;
        const int v = ratingValue(*h, stat);
        if (v > value) return false;
        if (v != value) allSame = false;
    }
    // Sharing the top value still counts as best, unless the whole field is level. With 90, 90 and
    // 80 both leaders give true; with 90, 90 and 90, or a lone runner, the result is false.
    return !allSame;
}

int GameFacade::ownedListSize(int n) {
    if (n < 0 || n > 1) return 0;
    countOwnedHorses();
    return gOwnedListCounts[static_cast<std::size_t>(n)];
}

int GameFacade::ownedListSizeAlt(int n) {
    if (n < 0 || n > 1) return 0;
    countOwnedHorses();
    // The player-owned counts sit two places after the general ones, so n = 1, the jumps list,
    // reads entry 3.
    return gOwnedListCounts[static_cast<std::size_t>(n + 2)];
}

int GameFacade::seasonDayToDate(int n) {
    if (n < 1) return 0;
    // Season days count from 1, so day 1 is the season's start itself; hence the n - 1.
    return gRules.addDays(gWorld.seasonStart(), n - 1);
}

// Counted across the year's end, so that a season that wraps keeps counting up.
int GameFacade::dateToSeasonDay(int day) { return gRules.seasonDayIndex(day) + 1; }

int GameFacade::daysToSeasonEnd() {
    const int start = gWorld.seasonStart();
    const int end = gWorld.seasonEnd();
    const int today = gGame.today;
    // A season whose end lies before its start runs over the new year. Before the start day the
    // year has already turned, and the end lies ahead in the same year, as it does for a season
    // that does not wrap.
    if (today < start || end >= start) return end - today;
    return gWorld.daysInYear() + end - today + 1;
}

int GameFacade::dayOfYear(int month, int day) {
    if (month < 1 || month > 12 || day < 1 || day > 31) return 0;
    int total = day;
    // Adds the full months before the given one: 1 March is 31 + 28 + 1 = 60. A month or day
    // outside its range gives 0, which no valid date does.
    for (int m = 1; m < month; ++m) total += kMonthDays[static_cast<std::size_t>(m - 1)];
    return total;
}

void GameFacade::splitTens(int value, int* units, int* tens) {
    if (value < 0 || value > kLastSplitValue) return;
    // The tens come back as a multiple of ten and not as a digit: 37 gives 30 and 7. A value
    // outside 0..39 leaves both outputs as they were.
    if (tens != nullptr) *tens = value / 10 * 10;
    if (units != nullptr) *units = value % 10;
}

void GameFacade::fourPlacesFigures(char* figures) {
    if (figures == nullptr) return;
    for (char* c = figures; *c != '\0'; ++c)
        if (*c >= '5' && *c <= '9') *c = '0';
}

// Replaces -1 by the marker's bit pattern and passes other values through, so callers must compare
// with the marker after this call.
int GameFacade::noValueMarker(int v) { return v == kNoValue ? static_cast<int>(kNoValueMarker) : v; }

int GameFacade::doubleValue(float x) { return static_cast<int>(x * 2.0f); }

bool GameFacade::courseHasKind4(int course) { return courseHasLayout(course, 4); }
bool GameFacade::courseHasKind8or6(int course) { return courseHasLayout(course, 8) || courseHasLayout(course, 6); }
bool GameFacade::courseHasKind1(int course) { return courseHasLayout(course, 1); }

void GameFacade::setFourPlacesForm(int value) { gameSettings.fourPlacesForm = static_cast<std::uint8_t>(value); }

void GameFacade::setFormBookSize(int size) {
    // Sizes 2 and 3 choose the large and mega books; any other number, not just 1, falls back to
    // the small one.
    gFormBook.setCapacity(size == 2 ? kLargeFormBook : size == 3 ? kMegaFormBook : kSmallFormBook);
}

// The form book's one setting: whether the race files of its cards are kept.
void GameFacade::setFormBookOption(int value) { gReplaySetting = value != 0; }

void GameFacade::forEachPlayerTrainer() {
    for (int p = 1; p <= gGame.playerCount; ++p)
        if (gc::trainer* t = playerTrainer(p)) playerTrainerStep(*t);
}
