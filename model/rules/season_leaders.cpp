// Season leaders of the racing rules: the leading horses, jockeys, trainers and owners of the
// season, positions in the season tables, and the leaders by age and by jumps stage.
#include <algorithm>
#include <cstddef>

#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/people/jockey.h"
#include "model/people/owner.h"
#include "model/people/trainer.h"
#include "model/rules/racing_rules.h"
#include "model/world/world.h"

namespace gc {

namespace {

// The season figures that order a table: prize money, wins and runs (rides for jockeys).
struct seasonFigures {
    long long prize = 0;
    int wins = 0;
    int runs = 0;
};

// More prize money, then more wins, then fewer runs.
bool prizeOrderBetter(const seasonFigures& a, const seasonFigures& b) {
    // This is a strict order: entries level on all three figures give false both ways, so a scan
    // that replaces its best only on true keeps the earlier one. With 5000 in prizes and 3 wins
    // each, 10 runs beat 12.
    if (a.prize != b.prize) return a.prize > b.prize;
    if (a.wins != b.wins) return a.wins > b.wins;
    return a.runs < b.runs;
}

// More wins, then fewer rides, then at least as much prize money: a full tie counts as better.
bool jockeyOrderBetterOrLevel(const seasonFigures& a, const seasonFigures& b) {
    // On a full tie the answer is true both ways round, so this is not a strict weak ordering and
    // must not be handed to std::sort.
    if (a.wins != b.wins) return a.wins > b.wins;
    if (a.runs != b.runs) return a.runs < b.runs;
    return a.prize >= b.prize;
}

// Folds a code to an index into the two-element season arrays. Anything but 1 becomes 0, so an odd
// code reads the flat figures instead of running past the array.
int codeIndex(int c) { return c == 1 ? 1 : 0; }

seasonFigures figuresOf(const horse& h, int c) {
    const int k = codeIndex(c);
    return {h.career.seasonPrizeMoney[k], h.career.seasonWins[k], h.career.seasonRuns[k]};
}

seasonFigures figuresOf(const jockey& j, int c) {
    const int k = codeIndex(c);
    return {j.seasonPrize[k], j.seasonWins[k], j.seasonRides[k]};
}

seasonFigures figuresOf(const trainer& t, int c) {
    const int k = codeIndex(c);
    return {t.seasonPrizeMoney[k], t.seasonWins[k], t.seasonRuns[k]};
}

// Code 2 takes both codes together.
seasonFigures figuresOf(const owner& o, int c) {
    if (c == 2) {
        // Widening the first operand makes the whole prize sum 64-bit.
        return {static_cast<long long>(o.seasonPrize[0]) + o.seasonPrize[1], o.seasonWins[0] + o.seasonWins[1],
                o.seasonRuns[0] + o.seasonRuns[1]};
    }
    const int k = codeIndex(c);
    return {o.seasonPrize[k], o.seasonWins[k], o.seasonRuns[k]};
}

// With 0 players the trainer table stops just before the first player's trainer, so in jockey
// career mode no player trainer is scanned.
int playersOf() { return gGame.gameMode == kJockeyCareerMode ? 0 : gGame.playerCount; }

// Leaders the last race may have changed: each is worked out afresh when it is next read, so a
// day of races costs one scan per table read rather than one per race.
enum staleLeader : unsigned {
    // These four bits must keep the order of horseLeaderKind, because leadingHorse() finds its bit
    // as 1u << kind.
    kStaleFlatHorse = 1u << 0, kStaleJumpsHorse = 1u << 1, kStaleSprinter = 1u << 2, kStaleStayer = 1u << 3,
    kStaleJockey = 1u << 4,          // two bits, by code
    kStaleClaimingJockey = 1u << 6,  // two bits, by code
    kStaleTrainer = 1u << 8,         // two bits, by code
    // Only codes 0 and 1 have a bit here; the combined table of code 2 has none.
    kStaleOwner = 1u << 10,          // two bits, the flat and the jumps table
    // Four horse bits and four pairs fill bits 0 to 11, so the mask is 4095. A new leader needs a
    // new bit and a larger shift here.
    kStaleAll = (1u << 12) - 1
};
unsigned gStaleLeaders = 0;

// True once after the leader was marked out of date.
bool takeStale(unsigned bit) {
    // Reading the mark also clears it, so a caller that takes it must go on to refresh its leader.
    const bool stale = (gStaleLeaders & bit) != 0;
    gStaleLeaders &= ~bit;
    return stale;
}
// The code 1 bit sits directly above the code 0 bit: for jockeys, code 0 gives bit 4 and code 1
// gives bit 5.
unsigned codeBit(unsigned first, int c) { return codeIndex(c) == 1 ? first << 1 : first; }

const std::vector<int>* currentHorseList() {
    const regionRecord* r = gWorld.regionTables(gWorld.currentRegion);
    return r != nullptr ? &r->horseLists[kRacingHorseList] : nullptr;
}

// ---- horse leaders ----------------------------------------------------------------------------

struct horseCache {
    int horseId = 0;
    // No real list has size -1, so a fresh cache never matches the current one.
    int listSize = -1;
    int year = 0;
    int seasonCount = 0;
};

// The values index gHorseCaches and the stale bits, and the last one is the number of kinds; add
// new kinds before it.
enum horseLeaderKind { kFlatLeader, kJumpsLeader, kSprinterLeader, kStayerLeader, kHorseLeaderKinds };
std::array<horseCache, kHorseLeaderKinds> gHorseCaches;

constexpr int kSprintFurlongs = 7;

bool eligible(const horse& h, horseLeaderKind kind) {
    switch (kind) {
        // The limit is exclusive: a horse whose best flat trip is exactly 7 furlongs is not a
        // sprinter.
        case kSprinterLeader: return h.bestTrip(kKindFlat) < kSprintFurlongs;
        case kStayerLeader: return h.isLongTripper();
        default: return true;
    }
}

int leadingHorse(horseLeaderKind kind, bool force) {
    // takeStale() stands first because || stops at the first true operand. With force in front, a
    // forced read would leave the mark set and the next read would scan again for nothing.
    force = takeStale(1u << kind) || force;
    // Sprinters and stayers are ranked on their flat figures; only the jumps leader reads index 1.
    const int c = kind == kJumpsLeader ? 1 : 0;
    const std::vector<int>* list = currentHorseList();
    const int size = list != nullptr ? static_cast<int>(list->size()) : 0;
    horseCache& cache = gHorseCaches[kind];
    // A new year, a new season count or a horse list of another size makes the remembered id
    // worthless, so it is dropped even without force.
    if (force || cache.year != gGame.yearNumber || cache.seasonCount != gGame.seasonCount || cache.listSize != size)
        cache.horseId = 0;
    cache.year = gGame.yearNumber;
    cache.seasonCount = gGame.seasonCount;
    cache.listSize = size;
    // The remembered horse is reused only while it still exists and has a win this season in the
    // code. Until some leader has won, each read scans the whole list.
    if (cache.horseId != 0) {
        const horse* cached = gWorld.horse(cache.horseId);
        if (cached != nullptr && cached->career.seasonWins[c] > 0) return cache.horseId;
    }
    const horse* best = nullptr;
    for (int i = 0; i < size; ++i) {
        const horse* h = gWorld.horse((*list)[static_cast<std::size_t>(i)]);
        if (h == nullptr || !eligible(*h, kind)) continue;
        // Since the order is strict, the horse nearer the start of the list keeps the lead on a
        // full tie.
        if (best == nullptr || prizeOrderBetter(figuresOf(*h, c), figuresOf(*best, c))) best = h;
    }
    cache.horseId = best != nullptr ? best->id : 0;
    if (best == nullptr) return 0;
    // After a scan, a flat or jumps leader must have earned prize money. The sprinter and stayer
    // are answered even when nothing has been earned yet.
    if ((kind == kFlatLeader || kind == kJumpsLeader) && best->career.seasonPrizeMoney[c] <= 0) return 0;
    return best->id;
}

// ---- people's tables --------------------------------------------------------------------------

std::array<int, 2> gJockeyCache{};
std::array<int, 2> gClaimingCache{};
std::array<int, 2> gTrainerCache{};
// Unlike the jockey and trainer caches this one has a third slot, for both codes together. All
// these caches hold 1-based table positions, not ids, with 0 for none.
std::array<int, 3> gOwnerCache{};

// Jockeys and owners are ranked in the home region, while trainers and horses are taken from the
// current region.
const regionRecord* homeTables() { return gWorld.regionTables(gGame.homeRegion); }

// Null gives false, so callers may dereference the jockey after a true answer. Any code but 1 asks
// for a flat jockey.
bool jockeyOfKind(const jockey* j, int c) { return j != nullptr && (j->isJumpsJockey != 0) == (c == 1); }

// The jockey at a 1-based position of the home list when it is of the code's kind.
const jockey* homeJockeyAt(int n, int c) {
    const regionRecord* r = homeTables();
    // Position 0, the empty cache value, is refused here, which is how a cold cache falls through
    // to a scan.
    if (r == nullptr || n < 1 || n > static_cast<int>(r->jockeys.size())) return nullptr;
    const jockey* j = r->jockeys[static_cast<std::size_t>(n - 1)];
    return jockeyOfKind(j, c) ? j : nullptr;
}

// The best jockey of the kind (and, when claimingOnly, one who claims in the code); a later
// jockey level on every figure takes the lead. Answers its position, 0 for none.
int scanJockeys(int c, bool claimingOnly) {
    const regionRecord* r = homeTables();
    if (r == nullptr) return 0;
    int best = 0;
    for (int i = 0; i < static_cast<int>(r->jockeys.size()); ++i) {
        const jockey* j = r->jockeys[static_cast<std::size_t>(i)];
        // Jockeys of the other kind are passed over but still count in the position, so the answer
        // is an index into the full home list.
        if (!jockeyOfKind(j, c) || (claimingOnly && !j->canClaim(codeIndex(c)))) continue;
        if (best == 0 ||
            jockeyOrderBetterOrLevel(figuresOf(*j, c), figuresOf(*r->jockeys[static_cast<std::size_t>(best - 1)], c)))
            best = i + 1;
    }
    return best;
}

// The trainers of the current region that take part: the players' own, and the others of the
// code's kind.
int trainerTableSize(const regionRecord& r) {
    const int size = static_cast<int>(r.trainers.size());
    if (gWorld.firstPlayerTrainer < 1) return size;
    // The players' trainers follow the others in the list. With the first at position 41 and two
    // players the table ends at 42; with no players it ends at 40.
    return std::min(size, gWorld.firstPlayerTrainer - 1 + playersOf());
}

bool trainerTakesPart(const trainer* t, int c) {
    if (t == nullptr) return false;
    // A player's trainer takes part in both codes, whatever its flatTrainer flag says.
    if (gWorld.isPlayerTrainer(t)) return true;
    return (t->flatTrainer != 0) == (c == 0);
}

const trainer* trainerAt(const regionRecord& r, int n) {
    // Positions are 1-based and bounded by the table, not by the whole list, so a position beyond
    // the last player's trainer gives null.
    if (n < 1 || n > trainerTableSize(r)) return nullptr;
    return r.trainers[static_cast<std::size_t>(n - 1)];
}

// The owners of the home region that take part: 1..N for the code, the others than the
// players' own racing in the code.
int ownerTableSize(int c) {
    const regionRecord* r = homeTables();
    if (r == nullptr) return 0;
    const int size = static_cast<int>(r->owners.size());
    if (c == 2) return size;
    // The count comes from the world and not from this list, so it is held to the list's size
    // before it is used to walk it.
    if (c == 0) return std::clamp(gWorld.flatOwnerCount(gGame.homeRegion), 0, size);
    return std::clamp(gWorld.jumpsOwnerCount(gGame.homeRegion), 0, size);
}

bool ownerTakesPart(const owner* o, int c) {
    if (o == nullptr) return false;
    if (o->isPlayerOwner != 0 || c == 2) return true;
    return o->isFlatOwner() == (c == 0);
}

}  // namespace

// Only the marks are set; the remembered leaders stay until each reading method takes its own bit.
void racingRules::markLeadersOutOfDate() const { gStaleLeaders = kStaleAll; }

// Drops the remembered leaders themselves as well as the marks. For horses and jockeys a zero
// entry is never a usable answer, so their next read scans.
void racingRules::forgetLeaders() const {
    gStaleLeaders = 0;
    gHorseCaches = {};
    gJockeyCache = {};
    gClaimingCache = {};
    gTrainerCache = {};
    gOwnerCache = {};
}

int racingRules::leadingFlatHorse(bool force) const { return leadingHorse(kFlatLeader, force); }
int racingRules::leadingJumpsHorse(bool force) const { return leadingHorse(kJumpsLeader, force); }
int racingRules::leadingSprinter(bool force) const { return leadingHorse(kSprinterLeader, force); }
int racingRules::leadingStayer(bool force) const { return leadingHorse(kStayerLeader, force); }

int racingRules::leadingJockey(int c, bool force) const {
    int& cache = gJockeyCache[static_cast<std::size_t>(codeIndex(c))];
    force = takeStale(codeBit(kStaleJockey, c)) || force;
    // Position 0 matches no jockey, so a forced read fails the reuse test below and goes on to the
    // scan.
    if (force) cache = 0;
    if (const jockey* j = homeJockeyAt(cache, c); j != nullptr && j->seasonWins[codeIndex(c)] > 0) return cache;
    cache = scanJockeys(c, false);
    const jockey* best = homeJockeyAt(cache, c);
    return best != nullptr && best->seasonPrize[codeIndex(c)] > 0 ? cache : 0;
}

int racingRules::leadingClaimingJockey(int c, bool force) const {
    int& cache = gClaimingCache[static_cast<std::size_t>(codeIndex(c))];
    force = takeStale(codeBit(kStaleClaimingJockey, c)) || force;
    if (!force) {
        if (const jockey* j = homeJockeyAt(cache, c); j != nullptr && j->seasonWins[codeIndex(c)] > 0) return cache;
    }
    // Unlike leadingJockey(), the result is not tested for prize money, so a claiming jockey who
    // has earned nothing can still be answered.
    cache = scanJockeys(c, true);
    return cache;
}

int racingRules::leadingTrainer(int c, bool force) const {
    const regionRecord* r = gWorld.regionTables(gWorld.currentRegion);
    // Returning before takeStale() keeps the mark for a later read, when the region's tables are
    // there.
    if (r == nullptr) return 0;
    int& cache = gTrainerCache[static_cast<std::size_t>(codeIndex(c))];
    force = takeStale(codeBit(kStaleTrainer, c)) || force;
    if (cache == 0) cache = c == 1 ? std::max(1, r->firstJumpsTrainer) : 1;
    if (force) cache = 1;
    if (const trainer* t = trainerAt(*r, cache); !force && t != nullptr && t->seasonWins[codeIndex(c)] > 0)
        return cache;
    int best = 0;
    for (int n = 1; n <= trainerTableSize(*r); ++n) {
        const trainer* t = trainerAt(*r, n);
        // A null trainer is rejected here too, so best always names a trainer that can be
        // dereferenced in the comparison.
        if (!trainerTakesPart(t, c)) continue;
        if (best == 0 || prizeOrderBetter(figuresOf(*t, c), figuresOf(*trainerAt(*r, best), c))) best = n;
    }
    if (best == 0) return 0;
    cache = best;
    // Before anybody in the code has earned prize money the scan answers 0, although it found a
    // best position.
    return trainerAt(*r, best)->seasonPrizeMoney[codeIndex(c)] > 0 ? best : 0;
}

int racingRules::leadingOwner(int c, bool force) const {
    const regionRecord* r = homeTables();
    // The code indexes the cache directly, without codeIndex(), so values outside 0..2 must be
    // turned away first.
    if (r == nullptr || c < 0 || c > 2) return 0;
    int& cache = gOwnerCache[static_cast<std::size_t>(c)];
    // codeBit() would map code 2 to the flat bit, and a read of the combined table would then use
    // up the flat table's mark.
    if (c != 2) force = takeStale(codeBit(kStaleOwner, c)) || force;
    if (cache == 0) cache = c == 1 ? std::max(1, r->firstJumpsOwner) : 1;
    if (force) cache = 1;
    const int size = ownerTableSize(c);
    // The jumps owners stand from the first jumps owner on; the flat ones from the start.
    const int first = c == 1 && r->firstJumpsOwner != 0 ? r->firstJumpsOwner : 1;
    // Answers an owner only inside the code's window. With the first jumps owner at 31 and 20
    // jumps owners, positions 31 to 50 are accepted; the list size is checked as well because the
    // window may reach past its end.
    auto ownerAt = [&](int n) -> const owner* {
        if (n < first || n >= first + size || n > static_cast<int>(r->owners.size())) return nullptr;
        return r->owners[static_cast<std::size_t>(n - 1)];
    };
    auto winsOf = [c](const owner& o) { return figuresOf(o, c).wins; };
    if (const owner* o = ownerAt(cache); !force && o != nullptr && winsOf(*o) > 0) return cache;
    int best = 0;
    for (int n = first; n < first + size; ++n) {
        const owner* o = ownerAt(n);
        if (!ownerTakesPart(o, c)) continue;
        if (best == 0 || prizeOrderBetter(figuresOf(*o, c), figuresOf(*ownerAt(best), c))) best = n;
    }
    if (best == 0) return 0;
    cache = best;
    return figuresOf(*ownerAt(best), c).prize > 0 ? best : 0;
}

int racingRules::jockeyRank(int c, int jockeyId) const {
    const jockey* j = gWorld.isJockeyRef(jockeyId) ? gWorld.jockey(jockeyId) : nullptr;
    // 0 means no such jockey, or one of the other kind; a valid jockey ranks from 1.
    if (!jockeyOfKind(j, c)) return 0;
    const regionRecord* r = homeTables();
    if (r == nullptr) return 1;
    int position = 1;
    // Uses the same order as the leader scan, so a jockey who is level on every figure is counted
    // as ahead.
    for (const jockey* other : r->jockeys)
        if (other != j && jockeyOfKind(other, c) && jockeyOrderBetterOrLevel(figuresOf(*other, c), figuresOf(*j, c)))
            ++position;
    return position;
}

int racingRules::ownerRank(int c, int ownerId) const {
    const owner* o = gWorld.owner(ownerId);
    const regionRecord* r = homeTables();
    if (o == nullptr || r == nullptr) return 1;
    const int size = ownerTableSize(c);
    const int first = c == 1 && r->firstJumpsOwner != 0 ? r->firstJumpsOwner : 1;
    int position = 1;
    for (int n = first; n < first + size && n <= static_cast<int>(r->owners.size()); ++n) {
        const owner* other = r->owners[static_cast<std::size_t>(n - 1)];
        // The owner is not compared with itself, and owners who do not race in the code take up no
        // position.
        if (other == o || !ownerTakesPart(other, c)) continue;
        // Owners level on prize, wins and runs share a position, since neither is strictly better.
        if (prizeOrderBetter(figuresOf(*other, c), figuresOf(*o, c))) ++position;
    }
    return position;
}

int racingRules::trainerRank(int c, int trainerId) const {
    const trainer* t = gWorld.trainer(trainerId);
    const regionRecord* r = gWorld.regionTables(gWorld.currentRegion);
    if (t == nullptr || r == nullptr) return 1;
    int position = 1;
    for (int n = 1; n <= trainerTableSize(*r); ++n) {
        const trainer* other = trainerAt(*r, n);
        if (other == t || !trainerTakesPart(other, c)) continue;
        // Only strictly better trainers push this one down, so level trainers share a position.
        if (prizeOrderBetter(figuresOf(*other, c), figuresOf(*t, c))) ++position;
    }
    // A trainer without prize money is not the champion: it goes below every other trainer.
    if (position == 1 && t->seasonPrizeMoney[codeIndex(c)] <= 0 && gWorld.firstPlayerTrainer > 0)
        return gWorld.firstPlayerTrainer - 1;
    return position;
}

void racingRules::leadingHorsesByAge(int& twoYearOld, int& threeYearOld, int& older) const {
    // Cleared first, so an early return or an age group without a qualifying horse answers 0.
    twoYearOld = threeYearOld = older = 0;
    const std::vector<int>* list = currentHorseList();
    if (list == nullptr) return;
    std::array<const horse*, 3> best{};
    for (std::size_t i = 1; i < list->size(); ++i) {
        const horse* h = gWorld.horse((*list)[i]);
        if (h == nullptr) continue;
        const seasonFigures f = figuresOf(*h, 0);
        // Either prize money or a win is enough to qualify, so an unpaid winner can still lead its
        // group.
        if (f.prize <= 0 && f.wins <= 0) continue;
        const int a = h->age();
        if (a < 2) continue;
        // Ages 2 and 3 have a slot each and everything from 4 up shares the last; younger horses
        // were skipped above.
        const std::size_t slot = a == 2 ? 0 : a == 3 ? 1 : 2;
        if (best[slot] == nullptr || prizeOrderBetter(f, figuresOf(*best[slot], 0))) best[slot] = h;
    }
    twoYearOld = best[0] != nullptr ? best[0]->id : 0;
    threeYearOld = best[1] != nullptr ? best[1]->id : 0;
    older = best[2] != nullptr ? best[2]->id : 0;
}

void racingRules::leadingJumpersByStage(std::array<int, 7>& out) const {
    out.fill(0);
    const std::vector<int>* list = currentHorseList();
    if (list == nullptr) return;
    std::array<const horse*, 7> best{};
    for (std::size_t i = 1; i < list->size(); ++i) {
        const horse* h = gWorld.horse((*list)[i]);
        if (h == nullptr) continue;
        const seasonFigures f = figuresOf(*h, 1);
        if (f.prize <= 0 && f.wins <= 0) continue;
        // Stays -1 for a stage that has no slot, and the horse is then passed over.
        int slot = -1;
        switch (h->career.jumpsStage) {
            case 1: slot = 0; break;
            // Stage 2 is split in two by pastJuvenile, so from here on the slot is no longer the
            // stage less one: stage 3 goes to slot 3.
            case 2: slot = h->attributes.pastJuvenile != 0 ? 2 : 1; break;
            case 3: slot = 3; break;
            case 4: slot = 4; break;
            case 5: slot = 5; break;
            case 7: slot = 6; break;
            default: break;
        }
        if (slot < 0) continue;
        const std::size_t s = static_cast<std::size_t>(slot);
        if (best[s] == nullptr || prizeOrderBetter(f, figuresOf(*best[s], 1))) best[s] = h;
    }
    for (std::size_t s = 0; s < best.size(); ++s) out[s] = best[s] != nullptr ? best[s]->id : 0;
    out[6] = 0;
}

}  // namespace gc
