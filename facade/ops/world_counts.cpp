// The facade's counts, ranges and single values of the world, and its best-of caches.
#include "facade/ops/world_counts.h"

#include <array>
#include <functional>
#include <vector>

#include "facade/game_facade.h"
#include "facade/views/horse_view.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/people/jockey.h"
#include "model/people/trainer.h"
#include "model/programme/legends_list.h"
#include "model/programme/transfer_list.h"
#include "model/world/horse_database.h"
#include "model/racing/racecourse.h"
#include "model/rules/racing_rules.h"
#include "model/stable/map_location.h"
#include "model/stable/stable.h"
#include "model/world/world.h"

namespace facadeops {
namespace {

constexpr int kAllCodes = 2;
// The age reported by horseAge for a slot that holds no horse object.
constexpr int kEmptySlotAge = 2;
constexpr int kSprintTrip = 7;        // furlongs; shorter best flat trips make a sprinter
constexpr int kStudFeeFlatDivisor = 10000;
constexpr int kStudFeeJumpsDivisor = 15000;
constexpr int kStudFeeBase = 20;
constexpr int kStudFeeFactor = 500;

// Sums f(r) over every region for region 0, else f(region) (0 outside the world).
int perRegion(int region, const std::function<int(const gc::regionRecord&)>& f) {
    // Region 0 is free to mean the whole world because regions are numbered from 1.
    if (region != 0) {
        const gc::regionRecord* r = gWorld.regionTables(region);
        return r != nullptr ? f(*r) : 0;
    }
    int total = 0;
    for (int n = 1; n <= gWorld.regionCount(); ++n)
        if (const gc::regionRecord* r = gWorld.regionTables(n)) total += f(*r);
    return total;
}

int listSize(const auto& list) { return static_cast<int>(list.size()); }

const gc::horseSlot* slotOf(int id) {
    // Ids are 1-based and the slot list is zero-based. Testing for less than 1 first matters,
    // since a negative id cast to size_t would turn into a huge number. The entry found can itself
    // be null, so callers test the result.
    if (id < 1 || static_cast<std::size_t>(id) > gWorld.horseSlots.size()) return nullptr;
    return gWorld.horseSlots[static_cast<std::size_t>(id - 1)];
}

gc::horse* horseOf(int id) { return id > 0 ? gWorld.horse(id) : nullptr; }

const gc::jockey* jockeyOf(int id) {
    if (id < 1 || !gWorld.isJockeyRef(id)) return nullptr;
    const gc::jockey* j = gWorld.jockey(id);
    // The world has a placeholder jockey for lookups that find nobody. It is turned into null here
    // so that its figures are never reported as a real jockey's.
    return j != gWorld.nullJockey() ? j : nullptr;
}

const gc::trainer* trainerOf(int id) { return id != 0 && gWorld.isTrainerRef(id) ? gWorld.trainer(id) : nullptr; }

bool validCode(int code) { return code == gc::kFlatCode || code == gc::kJumpsCode; }

// The horse's four prize, win and run figures: career flat and jumps, then season flat and jumps.
int prizeAt(const gc::horse& h, int k) { return k < 2 ? h.career.prizeMoney[k] : h.career.seasonPrizeMoney[k - 2]; }
// Index 0 is career flat, 1 career jumps, 2 season flat and 3 season jumps; the three helpers must
// keep the same layout because bestHorse passes one index to all of them.
int winsAt(const gc::horse& h, int k) { return k < 2 ? h.career.wins[k] : h.career.seasonWins[k - 2]; }
int runsAt(const gc::horse& h, int k) { return k < 2 ? h.career.runs[k] : h.career.seasonRuns[k - 2]; }

// A best-horse cache: the horse chosen and what the world looked like when it was chosen.
struct bestOfCache {
    int id = 0;
    // The -1 values match no real list size, year or day, so the first use always starts a fresh
    // choice.
    int listSize = -1;
    int year = -1;
    int day = -1;
};
bestOfCache gSprinterCache;
bestOfCache gJumperCache;
// One jockey id for each racing code, 0 for none. Unlike the horse caches it carries no date, so
// topClaimingJockeyId judges it by the jockey's wins alone.
std::array<int, 2> gClaimingJockeyCache{};

// Finds the home region's leading horse for one of the four figure sets, searching only when the
// remembered choice cannot be used. Each caller needs its own cache, because neither the index nor
// the eligibility test is stored in it.
int bestHorse(bestOfCache& cache, bool force, int index, const std::function<bool(const gc::horse&)>& eligible) {
    const int listSize = gWorld.regionHorseCount(gGame.homeRegion);
    // A new day or a changed number of horses drops the old choice, as does force. The new stamp
    // is stored before the search, with id 0 until a horse is found.
    if (force || cache.year != gGame.yearNumber || cache.day != gGame.today || cache.listSize != listSize)
        cache = bestOfCache{0, listSize, gGame.yearNumber, gGame.today};
    // The remembered horse is reused only if it still exists and has a win under this index. With
    // no winner yet, every call searches again.
    if (const gc::horse* cached = horseOf(cache.id); cached != nullptr && winsAt(*cached, index) != 0) return cache.id;
    const gc::horse* best = nullptr;
    for (int k = 1; k <= listSize; ++k) {
        const gc::horse* h = gWorld.regionHorse(k, gGame.homeRegion);
        if (h == nullptr || !eligible(*h)) continue;
        // More prize money leads, then more wins, then fewer runs. With equal money and 2 wins
        // each, 5 runs beat 7. On a full tie the horse earlier in the list stays.
        const bool better = best == nullptr || prizeAt(*h, index) > prizeAt(*best, index) ||
                            (prizeAt(*h, index) == prizeAt(*best, index) &&
                             (winsAt(*h, index) > winsAt(*best, index) ||
                              (winsAt(*h, index) == winsAt(*best, index) && runsAt(*h, index) < runsAt(*best, index))));
        if (better) best = h;
    }
    cache.id = best != nullptr ? best->id : 0;
    return cache.id;
}

gc::racecourse* courseById(int id) {
    if (id <= 0) return nullptr;
    // An id of kRegionFactor or more carries its region; a smaller one means a course of the
    // region currently loaded as current.
    const int region = id >= GameFacade::kRegionFactor ? GameFacade::idRegion(id) : gWorld.currentRegion;
    return gWorld.regionCourse(region, GameFacade::idIndex(id));
}

bool scaledPosition(const gc::mapLocation* at, int* x, int* y, float scale) {
    if (at == nullptr) return false;
    // The scaled value is cut towards zero, not rounded: 101 at scale 0.5 gives 50. Either output
    // may be null.
    if (x != nullptr) *x = static_cast<int>(static_cast<float>(at->mapX) * scale);
    if (y != nullptr) *y = static_cast<int>(static_cast<float>(at->mapY) * scale);
    return true;
}

}  // namespace

int regionCount() { return gWorld.regionCount(); }
int regionCourseCount(int region) { return perRegion(region, [](const auto& r) { return listSize(r.courses); }); }
int totalCourseCount() { return regionCourseCount(0); }
int regionHorseCount(int region) {
    // Counts the racing list alone; regionHorseTotal below adds up all the horse lists of a
    // region.
    return perRegion(region, [](const auto& r) { return listSize(r.horseLists[gc::kRacingHorseList]); });
}
int homeRegionHorseCount() { return gWorld.regionHorseCount(gGame.homeRegion); }
int regionHorseTotal(int region) {
    return perRegion(region, [](const auto& r) {
        int total = 0;
        for (const auto& list : r.horseLists) total += listSize(list);
        return total;
    });
}
int regionJockeyListCount(int region) { return perRegion(region, [](const auto& r) { return listSize(r.jockeys); }); }
int regionOwnerCount(int region) { return perRegion(region, [](const auto& r) { return listSize(r.owners); }); }

int homeJockeyCount(int code) {
    if (code == kAllCodes) return regionJockeyListCount(gGame.homeRegion);
    // Any code other than 2 or jumps is counted as flat.
    return code == gc::kJumpsCode ? gWorld.jumpsJockeyCount(gGame.homeRegion) : gWorld.flatJockeyCount(gGame.homeRegion);
}

int rankedJockeyCount(int code, int region) {
    // Region 0 means the home region here, not the whole world as in the counts built on
    // perRegion.
    return gWorld.rankedJockeyCount(code, region == 0 ? gGame.homeRegion : region);
}

void jockeyIndexRange(bool jumps, int* first, int* count, int region) {
    const gc::regionRecord* r = gWorld.regionTables(region);
    int f = 1;
    int n = 0;
    if (r != nullptr && jumps) {
        f = r->firstJumpsJockey;
        // For jumps the count is the size of the whole jockey list, which is also the index of its
        // last entry. With 100 jockeys and the first jumps jockey at 61, the caller gets 61 and
        // 100. A region without jumps jockeys gives 0 and 0.
        n = r->firstJumpsJockey != 0 ? listSize(r->jockeys) : 0;
    } else if (r != nullptr) {
        n = gWorld.flatJockeyCount(region);
    }
    if (first != nullptr) *first = f;
    if (count != nullptr) *count = n;
}

void ownerIndexRange(bool jumps, int* first, int* last, int region) {
    const gc::regionRecord* r = gWorld.regionTables(region);
    int f = 1;
    // The starting values 1 and 0 describe an empty range, which is what an unknown region
    // reports.
    int l = 0;
    if (r != nullptr && jumps) {
        f = r->firstJumpsOwner;
        l = r->firstJumpsOwner != 0 ? gWorld.jumpsOwnerCount(region) + f : 1;
    } else if (r != nullptr) {
        l = gWorld.flatOwnerCount(region);
    }
    if (first != nullptr) *first = f;
    if (last != nullptr) *last = l;
}

int ownerCountWithPlayers(bool jumps) {
    const int owners = jumps ? gWorld.jumpsOwnerCount(gGame.homeRegion) : gWorld.flatOwnerCount(gGame.homeRegion);
    // Player trainers are added to the owners of either code, so adding the flat and jumps answers
    // together would count them twice.
    return owners + gWorld.playerTrainerCount();
}

int rankedTrainerCount(bool jumps) {
    const gc::regionRecord* r = gWorld.regionTables(gGame.homeRegion);
    const int players = gWorld.playerTrainerCount();
    if (r == nullptr) return players;
    const int firstJumps = r->firstJumpsTrainer;
    // The player trainers are taken out of the list's jumps part and counted separately. With 60
    // trainers, the first jumps trainer at 41 and 2 players, the answer is 2 + 60 - 41 - 2 + 1 =
    // 20.
    if (jumps) return firstJumps == 0 ? players : players + listSize(r->trainers) - firstJumps - gGame.playerCount + 1;
    return firstJumps == 0 ? players + listSize(r->trainers) : players + firstJumps - 1;
}

int horseSlotCount() { return listSize(gWorld.horseSlots); }
int homeRegion() { return gGame.homeRegion; }

int regionTrainerCount(int region) { return perRegion(region, [](const auto& r) { return listSize(r.trainers); }); }
int stableCount(int region) { return perRegion(region, [](const auto& r) { return listSize(r.stables); }); }
int studCount(int region) { return perRegion(region, [](const auto& r) { return listSize(r.studs); }); }

void trainerRange(bool jumps, int* first, int* count, int region) {
    const gc::regionRecord* r = gWorld.regionTables(region);
    int f = 1;
    int n = 0;
    if (r != nullptr) {
        const int all = listSize(r->trainers);
        // Only the home region's list has players to leave out; elsewhere nothing is subtracted.
        const int players = region == gGame.homeRegion ? gWorld.playerTrainerCount() : 0;
        const int firstJumps = r->firstJumpsTrainer;
        if (!jumps) {
            n = firstJumps != 0 ? firstJumps - 1 : all;
        } else if (firstJumps != 0) {
            f = firstJumps;
            // Treats the player trainers as the tail of the list. With 60 trainers, 2 players and
            // the first jumps trainer at 41, the range starts at 41 and has 18 entries.
            n = all - players - firstJumps + 1;
        }
    }
    if (first != nullptr) *first = f;
    // The subtraction can fall below zero when the jumps part holds little besides players, so the
    // count is held at 0.
    if (count != nullptr) *count = n < 0 ? 0 : n;
}

int transfersLeft() { return kTransfersPerSeason - gGame.transferClaims; }

int horseAge(int horse) {
    const gc::horseSlot* s = slotOf(horse);
    // A slot can exist without a horse object; both that case and an unknown id answer the fixed
    // age.
    return s != nullptr && s->object() != nullptr ? s->age() : kEmptySlotAge;
}
int horseSex(int horse) {
    const gc::horseSlot* s = slotOf(horse);
    return s != nullptr ? s->sex() : 0;
}
int horseStartingAbility(int horse) {
    const gc::horse* h = horseOf(horse);
    return h != nullptr ? h->attributes.startingAbility : 0;
}
int horseTrainerId(int horse) {
    const gc::horseSlot* s = slotOf(horse);
    const gc::trainer* t = s != nullptr ? s->trainer() : nullptr;
    return t != nullptr ? gWorld.trainerListId(t) : 0;
}
int bestGroupWin(int horse, int code) {
    const gc::horseSlot* s = slotOf(horse);
    return s != nullptr ? s->bestGroupWin(code) : 0;
}
float slotAverageTrip(int horse, int code) {
    const gc::horseSlot* s = slotOf(horse);
    return s != nullptr ? s->meanWinDistance(code) : 0.0f;
}

int studFee(int horse) {
    const gc::horseSlot* s = slotOf(horse);
    if (s == nullptr || !gc::horseSlot::holdsHorseState(s->state)) return 0;
    // Flat prize money weighs more, having the smaller divisor. With 30,000 won under each code
    // the sum is 2 + 3 + 20 = 25, and the fee 12,500. A horse without prize money still comes to
    // 10,000.
    int fee = (s->prizeMoney(gc::kJumpsCode) / kStudFeeJumpsDivisor + s->prizeMoney(gc::kFlatCode) / kStudFeeFlatDivisor +
               kStudFeeBase) *
              kStudFeeFactor;
    // Doubling comes before the money scaling, so the rules scale the final amount once: 12,500
    // becomes 25,000 for a female.
    if (s->isFemale()) fee *= 2;
    return gRules.scaleMoney(fee);
}

int jockeyWinsByCode(int jockey, int code) {
    const gc::jockey* j = jockeyOf(jockey);
    // The code is checked because it indexes a two-entry array; this and the two functions below
    // answer 0 for an unknown jockey or code.
    return j != nullptr && validCode(code) ? j->seasonWins[static_cast<std::size_t>(code)] : 0;
}
int jockeyRidesByCode(int jockey, int code) {
    const gc::jockey* j = jockeyOf(jockey);
    return j != nullptr && validCode(code) ? j->seasonRides[static_cast<std::size_t>(code)] : 0;
}
int jockeyCounterByCode(int jockey, int code) {
    const gc::jockey* j = jockeyOf(jockey);
    return j != nullptr && validCode(code) ? j->seasonPrize[static_cast<std::size_t>(code)] : 0;
}

int courseFieldLimit(int course) {
    const gc::racecourse* c = courseById(course);
    return c != nullptr ? c->fieldLimit : 0;
}

int stableTrainerId(int stable) {
    const gc::stable* s = stable != 0 ? gWorld.stable(stable) : nullptr;
    return s != nullptr && s->trainer != nullptr ? gWorld.trainerListId(s->trainer) : 0;
}

bool isLiveHorseSlot(int slot) {
    const gc::horseSlot* s = slotOf(slot);
    return s != nullptr && gc::horseSlot::holdsHorseState(s->state);
}
bool isFemale(int horse) {
    const gc::horse* h = horseOf(horse);
    // An unknown horse is neither female nor male, so isFemale being false does not make isMale
    // true.
    return h != nullptr && h->isFemale();
}
bool isMale(int horse) {
    const gc::horse* h = horseOf(horse);
    return h != nullptr && h->isMale();
}
bool hasRun(int horse) {
    const gc::horse* h = horseOf(horse);
    // A run-gap counter is -1 until the first run and 0 on the day of a run.
    return h != nullptr && (h->career.daysSinceRun[0] >= 0 || h->career.daysSinceRun[1] >= 0);
}
int regionIndexOfId(int id) { return GameFacade::idIndex(id); }

int trainerSeasonMoney(int trainer, int code) {
    const gc::trainer* t = trainerOf(trainer);
    // As with the jockey figures, the code must be checked before it is used as an index.
    return t != nullptr && validCode(code) ? t->seasonPrizeMoney[static_cast<std::size_t>(code)] : 0;
}
int trainerSeasonWins(int trainer, int code) {
    const gc::trainer* t = trainerOf(trainer);
    return t != nullptr && validCode(code) ? t->seasonWins[static_cast<std::size_t>(code)] : 0;
}
int trainerSeasonRuns(int trainer, int code) {
    const gc::trainer* t = trainerOf(trainer);
    return t != nullptr && validCode(code) ? t->seasonRuns[static_cast<std::size_t>(code)] : 0;
}
int yardSize(int trainer) {
    const gc::trainer* t = trainerOf(trainer);
    return t != nullptr ? t->yardSize() : 0;
}

bool coursePosition(int course, int region, int* x, int* y, float scale) {
    // With region 0 the course is an id, which may carry its own region; otherwise it is a plain
    // course number within the given region.
    const gc::racecourse* c = region == 0 ? courseById(course) : gWorld.regionCourse(region, course);
    return c != nullptr && scaledPosition(c->location.get(), x, y, scale);
}

void stableMapPosition(int region, int stable, int* x, int* y, float scale) {
    const gc::stable* s = gWorld.regionStable(region, stable);
    // Nothing reports a failure here: x and y simply keep their values, so the caller should set
    // them beforehand.
    if (s != nullptr) scaledPosition(s->location.get(), x, y, scale);
}

int trainerMapPosition(int region, int trainer, int* x, int* y, float scale) {
    const gc::trainer* t = region == 0 ? trainerOf(trainer) : gWorld.regionTrainer(region, trainer);
    const gc::stable* s = t != nullptr ? t->stable() : nullptr;
    if (s == nullptr || !scaledPosition(s->location.get(), x, y, scale)) return 0;
    // The trainer's list id doubles as the success sign. On 0 the outputs are untouched.
    return gWorld.trainerListId(t);
}

int subCourseIndex(int course, int* layoutType) {
    const gc::racecourse* c = courseById(course);
    if (c == nullptr || layoutType == nullptr) return 0;
    // layoutType works in both directions. Passing 0 asks for the course's own type, which is
    // written back with index 1; any other value is only read and looked up.
    if (*layoutType == 0) {
        *layoutType = c->layoutType;
        return 1;
    }
    return c->layoutIndex(*layoutType);
}

int subCourseCount(int course, int kind) {
    const gc::racecourse* c = courseById(course);
    if (c == nullptr) return 0;
    // Kind 2 counts the layouts of every code; other values are handed on as a racing code.
    return kind == 2 ? c->layoutCount() : c->countLayoutsOfCode(kind);
}

int legendCountAll() { return gLegends.count(); }
int transferListSize() { return gTransferList.size(); }
int horseDatabaseCount() { return gHorseDatabase.entryCount(); }

int loanLimit(int trainer) {
    // Trainer 0 is shorthand for trainer 1, and minimumLoan below follows the same rule.
    const gc::trainer* t = trainerOf(trainer == 0 ? 1 : trainer);
    return t != nullptr ? t->loanLimit() : 0;
}
int minimumLoan(int trainer) { return trainerOf(trainer == 0 ? 1 : trainer) != nullptr ? gc::trainer::loanMinimum() : 0; }

namespace {
// The former horses of one trainer, rebuilt once a day or for another trainer.
struct formerHorses {
    // A bare pointer used as the key of the list. If the trainers are replaced, clearBestOfCaches
    // has to run, or a new trainer at the same address could be given the old list.
    const gc::trainer* trainer = nullptr;
    int year = -1;
    int day = -1;
    std::vector<int> slots;
};
formerHorses gFormer;

const std::vector<int>& formerHorsesOf(const gc::trainer* t, bool rebuildDaily) {
    // A different trainer always rebuilds the list, while a change of date does so only on
    // request. formerHorseCount asks for the daily check and formerHorseSlot does not, so
    // numbering stays steady while a caller walks from 1 to the count it was given.
    const bool stale = gFormer.trainer != t || (rebuildDaily && (gFormer.year != gGame.yearNumber || gFormer.day != gGame.today));
    if (stale) {
        gFormer = formerHorses{t, gGame.yearNumber, gGame.today, {}};
        for (std::size_t n = 0; n < gWorld.horseSlots.size(); ++n) {
            const gc::horseSlot* s = gWorld.horseSlots[n];
            // Takes slots in either finished state that still name this trainer, and stores them
            // as 1-based slot numbers that the other queries accept as horse ids.
            if (s != nullptr && (s->state == gc::kSlotRetired || s->state == gc::kSlotEnded) && s->trainer() == t)
                gFormer.slots.push_back(static_cast<int>(n) + 1);
        }
    }
    return gFormer.slots;
}
}  // namespace

int formerHorseCount(int trainer) {
    const gc::trainer* t = trainerOf(trainer);
    return t != nullptr ? listSize(formerHorsesOf(t, true)) : 0;
}

int formerHorseSlot(int trainer, int n) {
    const gc::trainer* t = trainerOf(trainer);
    if (t == nullptr) return 0;
    // The list is held by reference and belongs to the shared cache, so it must be read before
    // anything rebuilds it.
    const std::vector<int>& slots = formerHorsesOf(t, false);
    return n >= 1 && n <= listSize(slots) ? slots[static_cast<std::size_t>(n - 1)] : 0;
}

bool pairingEndsToday(int trainer, int k) {
    gc::trainer* t = trainer != 0 && gWorld.isTrainerRef(trainer) ? gWorld.trainer(trainer) : nullptr;
    const gc::yardEntry* e = t != nullptr ? t->yardEntryAt(k) : nullptr;
    // Exactly one remaining day counts as ending today; 0 or a longer period answers false.
    return e != nullptr && e->horse != nullptr && e->horse->connections.matingDays == 1;
}

bool isViewForeign(const HorseView* view) {
    // A region byte of 0 means no region is recorded, and such a horse is not treated as foreign.
    return view != nullptr && view->regionByte != 0 && view->regionByte != gGame.homeRegion;
}

bool getFoalView(HorseView* view, int trainer, int n) {
    const gc::trainer* t = trainerOf(trainer);
    // Foals are numbered from 1. The view is not touched for a number outside the trainer's foals.
    if (view == nullptr || t == nullptr || n < 1 || n > t->foalCount()) return false;
    return fillHorseView(*view, t->foalId(n));
}

bool playerStablePosition(int player, int* x, int* y, float scale) {
    const gc::trainer* t = GameFacade::playerTrainer(player);
    const gc::stable* s = t != nullptr ? t->stable() : nullptr;
    return s != nullptr && scaledPosition(s->location.get(), x, y, scale);
}

int topSprinterId(bool force) {
    // Index 2 ranks by season flat figures. The trip limit is exclusive: a best trip of 6 furlongs
    // qualifies and 7 does not.
    return bestHorse(gSprinterCache, force, 2, [](const gc::horse& h) { return h.bestTrip(gc::kFlatCode) < kSprintTrip; });
}

int topJumperId(bool force) {
    const int id = bestHorse(gJumperCache, force, 3, [](const gc::horse&) { return true; });
    const gc::horse* h = horseOf(id);
    // With every horse eligible, the search names somebody even when no one has earned over jumps
    // this season. Asking for season jumps prize money turns that pick into 0.
    return h != nullptr && prizeAt(*h, 3) != 0 ? id : 0;
}

int topClaimingJockeyId(int code, bool force) {
    if (!validCode(code)) return 0;
    int& cached = gClaimingJockeyCache[static_cast<std::size_t>(code)];
    // A remembered jockey who still has a season win is returned without comparing the others, so
    // a caller that needs the present leader must pass force.
    if (!force && cached != 0 && jockeyWinsByCode(cached, code) != 0) return cached;
    const gc::regionRecord* r = gWorld.regionTables(gGame.homeRegion);
    int best = 0;
    const int n = r != nullptr ? listSize(r->jockeys) : 0;
    for (int k = 1; k <= n; ++k) {
        const gc::jockey* j = r->jockeys[static_cast<std::size_t>(k - 1)];
        // Two conditions apply: the jockey may still claim under this code, and is of the code's
        // own kind, so a flat jockey never leads the jumps list.
        if (j == nullptr || !j->canClaim(code) || (j->isJumpsJockey != 0) != (code == gc::kJumpsCode)) continue;
        const int id = GameFacade::qualifiedId(gGame.homeRegion, k);
        // More wins lead, then fewer rides, then the larger season prize figure. The last
        // comparison accepts equality, so a full tie goes to the later jockey, the opposite of
        // bestHorse.
        const bool better =
            best == 0 || jockeyWinsByCode(id, code) > jockeyWinsByCode(best, code) ||
            (jockeyWinsByCode(id, code) == jockeyWinsByCode(best, code) &&
             (jockeyRidesByCode(id, code) < jockeyRidesByCode(best, code) ||
              (jockeyRidesByCode(id, code) == jockeyRidesByCode(best, code) &&
               jockeyCounterByCode(id, code) >= jockeyCounterByCode(best, code))));
        if (better) best = id;
    }
    // A result of 0 is stored too, but it does not pass the reuse test above, so the next call
    // searches again.
    cached = best;
    return best;
}

// These caches are globals that outlive the world they describe. They hold ids and a trainer
// pointer, so they must be emptied whenever another world takes its place.
void clearBestOfCaches() {
    gFormer = formerHorses{};
    gSprinterCache = bestOfCache{};
    gJumperCache = bestOfCache{};
    gClaimingJockeyCache = {};
}

}  // namespace facadeops
