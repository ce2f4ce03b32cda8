// Course lookups, the players behind trainers and jockeys, and the random picks of horses,
// trainers, owners and jockeys of the racing rules.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstring>

#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/people/jockey.h"
#include "model/people/owner.h"
#include "model/people/trainer.h"
#include "model/racing/race.h"
#include "model/racing/race_world.h"
#include "model/racing/racecourse.h"
#include "model/rules/racing_rules.h"
#include "model/world/world.h"

namespace gc {

namespace {

// Draws of an open-ended search before it gives up: the world's data never needs this many.
constexpr int kSearchDraws = 1000;
// Draws of a random region other than the home region.
constexpr int kRegionDraws = 255;
// The youngest a horse of a two-code game is placed as a jumper, before the draw of a year more.
constexpr int kJumperAge = 5;

// In jockey career mode the players are jockeys, so none is taken off the trainer lists or
// searched for among them; playerJockeyIndex is the counterpart that answers in that mode.
int playersOf() { return gGame.gameMode == kJockeyCareerMode ? 0 : gGame.playerCount; }

bool sameNoCase(const char* a, const char* b) {
    // The cast keeps accented letters from reaching tolower as negative values, for which its
    // behaviour is undefined.
    for (; *a != '\0' && *b != '\0'; ++a, ++b)
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b))) return false;
    // Both names must end together: "Lee" against "Leeson" leaves the loop at the end of the first
    // and compares a terminator with 's', so a mere prefix does not match.
    return *a == *b;
}

// A random entry of list[start .. start + count - 1] (0-based start); none when empty.
template <typename T>
T* pickIn(const std::vector<T*>& list, int start, int count) {
    // A range that does not fit the list is refused as a whole, not shortened, so callers can pass
    // a start of -1 or a count of 0 for a missing section and get none.
    if (count < 1 || start < 0 || start + count > static_cast<int>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(start + randInt(count))];
}

// The flat section of a region's trainer list: the whole list before the jumps section, the
// players excluded in the home region.
int flatTrainerCount(const regionRecord& r, int region) {
    const int size = static_cast<int>(r.trainers.size());
    // firstJumpsTrainer is a position counted from 1, with 0 for a region without a jumps section.
    // A value of 41 gives 40 flat trainers, at indices 0 to 39.
    if (r.firstJumpsTrainer != 0) return std::min(size, r.firstJumpsTrainer - 1);
    return std::max(0, size - (region == gGame.homeRegion ? playersOf() : 0));
}

// The jumps section: from the first jumps trainer on, the players excluded in the home region.
int jumpsTrainerCount(const regionRecord& r, int region) {
    if (r.firstJumpsTrainer == 0) return 0;
    const int size = static_cast<int>(r.trainers.size());
    // The + 1 counts the first jumps trainer too. With 60 trainers, the first jumps trainer at 41
    // and 2 players, 60 - 41 - 2 + 1 = 18, which covers positions 41 to 58 and leaves out the last
    // two.
    return std::max(0, size - r.firstJumpsTrainer - (region == gGame.homeRegion ? playersOf() : 0) + 1);
}

// Tests a drawn trainer against the game's racing code. An empty list slot is refused like an
// unsuitable trainer, so the search loop simply draws again.
bool trainerSuits(const trainer* t) {
    if (t == nullptr) return false;
    switch (gGame.racingCode) {
        case kFlatOnly: return t->flatTrainer != 0;
        case kJumpsOnly: return t->flatTrainer == 0;
        default: return true;
    }
}

// The owner counterpart of trainerSuits, used by the draws of randomOwnerFor when it is given no
// horse.
bool ownerSuits(const owner* o) {
    if (o == nullptr) return false;
    switch (gGame.racingCode) {
        case kFlatOnly: return o->isFlatOwner();
        case kJumpsOnly: return !o->isFlatOwner();
        default: return true;
    }
}

}  // namespace

// ---- course lookups ---------------------------------------------------------------------------

racecourse* racingRules::subCourse(int courseId, int sub) const {
    racecourse* course = courseByWorldId(courseId);
    // None stands both for an unknown course and for a course without that layout; callers cannot
    // tell the two apart.
    return course != nullptr ? course->findLayout(sub) : nullptr;
}

bool racingRules::isObstacleSubCourse(int courseId, int sub) const {
    const racecourse* layout = subCourse(courseId, sub);
    // A layout that cannot be found counts as one without obstacles.
    return layout != nullptr && layout->obstacleKind != racecourse::kNoObstacles;
}

bool racingRules::hasObstacles(const racecourse* layout) const {
    return layout != nullptr && layout->obstacleKind != racecourse::kNoObstacles;
}

racecourse* racingRules::findSubCourse(int courseId, int family, int n) const {
    racecourse* course = courseByWorldId(courseId);
    return course != nullptr ? course->nthLayout(family, n) : nullptr;
}

int racingRules::totalTrainers() const {
    int total = 0;
    // Adds up list sizes, so the players' own trainers and any empty slots are included.
    for (const regionRecord& r : gWorld.regions) total += static_cast<int>(r.trainers.size());
    return total;
}

int racingRules::homeRegionOf() const { return gGame.homeRegion; }

owner* racingRules::currentRegionOwner(int n) const {
    const regionRecord* r = gWorld.regionTables(gWorld.currentRegion);
    // n counts from 1: owner 1 is at index 0, and 0 or a number past the end gives none.
    if (r == nullptr || n < 1 || n > static_cast<int>(r->owners.size())) return nullptr;
    return r->owners[static_cast<std::size_t>(n - 1)];
}

int racingRules::entryCount(const horse& h) const { return h.entryCount(); }

void racingRules::copyRaceSummary(const race& r, raceSummary& out, int value, int secondValue) const {
    // Everything is reset first, so slots beyond the runner count, and slot 0, hold defaults and
    // nothing from an earlier race.
    out = raceSummary{};
    out.secondValue = secondValue;
    // The clamped count, not the race's own, bounds the copy loop below, which keeps its index
    // within raceSummary::kRunners.
    out.runners = std::clamp(r.runners, 0, raceSummary::kRunners);
    out.value = value;
    out.raceType = r.raceType;
    out.featureRef = r.featureRef;
    out.distance = r.distance;
    out.ageCode = r.ageCode;
    out.sexFlags = r.sexAllowed;
    // The four values are told apart by their place alone, so their order must stay as it is.
    out.raceValues = {r.conditionsNumber, r.prizeFund, r.layoutType, r.dayOfYear};
    for (int i = 1; i <= out.runners; ++i) {
        out.horses[static_cast<std::size_t>(i)] = r.runnerHorse(i);
        // The jockey list may be shorter than the field; a runner beyond its end keeps the default
        // jockey from the reset.
        if (static_cast<std::size_t>(i) < r.jockeys.size()) out.jockeys[static_cast<std::size_t>(i)] = r.jockeys[static_cast<std::size_t>(i)];
    }
}

// ---- players ----------------------------------------------------------------------------------

int racingRules::playerOfTrainer(int trainerId) const {
    const regionRecord* home = gWorld.regionTables(gGame.homeRegion);
    const int players = playersOf();
    // 0 means that the trainer is no player's. The last test also protects the index below, since
    // firstPlayerTrainer counts from 1.
    if (home == nullptr || players == 0 || gWorld.firstPlayerTrainer < 1) return 0;
    for (int n = 1; n <= players; ++n) {
        // The players' trainers stand one after the other in the home region's list: with
        // firstPlayerTrainer at 58, player 3 is at position 60, index 59.
        const int position = gWorld.firstPlayerTrainer + n - 1;
        // Positions only rise with n, so once one is past the end the remaining players' positions
        // are too.
        if (position > static_cast<int>(home->trainers.size())) break;
        const trainer* t = home->trainers[static_cast<std::size_t>(position - 1)];
        if (t != nullptr && t->id == trainerId) return n;
    }
    return 0;
}

int racingRules::playerJockeyIndex(int jockeyId) const {
    if (gGame.gameMode != kJockeyCareerMode) return 0;
    // The search runs over the current region's jockeys, whereas playerOfTrainer looks in the home
    // region.
    const regionRecord* r = gWorld.regionTables(gWorld.currentRegion);
    if (r == nullptr) return 0;
    const int size = static_cast<int>(r->jockeys.size());
    // Player n's jockey is the n-th counted back from the end of the list.
    for (int n = 1; n <= gGame.playerCount && n <= size; ++n) {
        // In a list of 80 jockeys player 1 is at index 79 and player 2 at index 78.
        const jockey* j = r->jockeys[static_cast<std::size_t>(size - n)];
        if (j != nullptr && j->id == jockeyId) return n;
    }
    return 0;
}

jockey* racingRules::findJockeyByName(const char* name, int region, bool allowInitial) const {
    const regionRecord* r = gWorld.regionTables(region);
    if (r == nullptr || name == nullptr) return nullptr;
    // The whole list is tried for a full match first, so a looser match by surname cannot win over
    // an exact name further down.
    for (jockey* j : r->jockeys)
        if (j != nullptr && sameNoCase(j->name.c_str(), name)) return j;
    // The short form needs one character, a space and at least two more characters, as in "J
    // Smith"; anything else ends the search here.
    if (!allowInitial || std::strlen(name) <= 3 || name[1] != ' ') return nullptr;
    const char* surname = name + 2;
    // This pass looks for the surname anywhere in the name, respects upper and lower case, does
    // not compare the initial, and takes the first match in list order.
    for (jockey* j : r->jockeys)
        if (j != nullptr && j->name.find(surname) != std::string::npos) return j;
    return nullptr;
}

// ---- random picks -----------------------------------------------------------------------------

bool racingRules::countsAsJumper(const horse& h) const {
    switch (gGame.racingCode) {
        case kJumpsOnly: return true;
        // The age limit is drawn anew on each call: a capable horse of five passes about half the
        // time, one of six or more always, one of four never. Two calls for the same horse can
        // therefore differ, so a caller should ask once and keep the answer. A horse without
        // jumping ability uses up no draw.
        case kFlatAndJumps: return h.jumpingAbility(false) != 0 && h.age() >= kJumperAge + randInt(2);
        default: return false;
    }
}

horse* racingRules::randomRegionHorse(int region) const {
    const regionRecord* r = gWorld.regionTables(region);
    if (r == nullptr) return nullptr;
    const std::vector<int>& list = r->horseLists[kRacingHorseList];
    // Guards the draw below, which needs at least one entry. The list holds horse ids, which the
    // world then turns into horses.
    if (list.empty()) return nullptr;
    return gWorld.horse(list[static_cast<std::size_t>(randInt(static_cast<int>(list.size())))]);
}

horse* racingRules::randomForeignHorse() const {
    const int regions = gWorld.regionCount();
    // The limit on draws ends the search when no region but the home region has horses to offer.
    for (int i = 0; i < kRegionDraws; ++i) {
        // Region numbers start at 1, hence the + 1 on a draw that starts at 0.
        const int region = randInt(regions) + 1;
        if (region == gGame.homeRegion) continue;
        if (gWorld.regionHorseCount(region) == 0) continue;
        return randomRegionHorse(region);
    }
    return nullptr;
}

trainer* racingRules::randomTrainer(int region) const {
    const regionRecord* r = gWorld.regionTables(region);
    if (r == nullptr) return nullptr;
    // Draws from the whole list, flat and jumps trainers alike, with the players' own included.
    return pickIn(r->trainers, 0, static_cast<int>(r->trainers.size()));
}

trainer* racingRules::randomForeignTrainer() const {
    const int regions = gWorld.regionCount();
    for (int i = 0; i < kRegionDraws; ++i) {
        const int region = randInt(regions) + 1;
        if (region == gGame.homeRegion) continue;
        const regionRecord* r = gWorld.regionTables(region);
        // A region without trainers costs one draw and the search goes on, so none comes back only
        // after kRegionDraws failed draws.
        if (r == nullptr || r->trainers.empty()) continue;
        return randomTrainer(region);
    }
    return nullptr;
}

jockey* racingRules::randomJockey(int region, bool jumps) const {
    const regionRecord* r = gWorld.regionTables(region);
    if (r == nullptr) return nullptr;
    if (jumps) {
        // 0 marks a region without a jumps section; otherwise the position counts from 1 and is
        // lowered by one for pickIn.
        if (r->firstJumpsJockey == 0) return nullptr;
        return pickIn(r->jockeys, r->firstJumpsJockey - 1, gWorld.jumpsJockeyCount(region));
    }
    return pickIn(r->jockeys, 0, gWorld.flatJockeyCount(region));
}

owner* racingRules::randomOwnerFor(const horse* h) const {
    // With a horse, one draw is made from the matching section of the home region's owners,
    // whatever region the horse belongs to. Without one, owners of the current region are drawn
    // until one suits the game's racing code.
    if (h != nullptr) {
        const int home = gGame.homeRegion;
        const regionRecord* r = gWorld.regionTables(home);
        if (r == nullptr) return nullptr;
        if (countsAsJumper(*h)) {
            if (r->firstJumpsOwner == 0) return nullptr;
            return pickIn(r->owners, r->firstJumpsOwner - 1, gWorld.jumpsOwnerCount(home));
        }
        return pickIn(r->owners, 0, gWorld.flatOwnerCount(home));
    }
    const regionRecord* r = gWorld.regionTables(gWorld.currentRegion);
    if (r == nullptr || r->owners.empty()) return nullptr;
    // A region may hold no suitable owner at all, so the number of draws has to be limited.
    for (int i = 0; i < kSearchDraws; ++i) {
        owner* o = pickIn(r->owners, 0, static_cast<int>(r->owners.size()));
        if (ownerSuits(o)) return o;
    }
    return nullptr;
}

trainer* racingRules::pickTrainerForHorse(const horse* h) const {
    if (h == nullptr) {
        const regionRecord* r = gWorld.regionTables(gWorld.currentRegion);
        if (r == nullptr || r->trainers.empty()) return nullptr;
        // The trainers ahead of the players' own.
        const int size = static_cast<int>(r->trainers.size());
        // With firstPlayerTrainer at 58 the draw covers the first 57 trainers. The cap at the list
        // size matters because pickIn refuses a range that runs past the end.
        const int ahead = gWorld.firstPlayerTrainer > 1 ? std::min(size, gWorld.firstPlayerTrainer - 1) : size;
        for (int i = 0; i < kSearchDraws; ++i) {
            trainer* t = pickIn(r->trainers, 0, ahead);
            if (trainerSuits(t)) return t;
        }
        return nullptr;
    }
    const int home = gGame.homeRegion;
    const regionRecord* r = gWorld.regionTables(home);
    if (r == nullptr) return nullptr;
    int start = 0;
    int count = flatTrainerCount(*r, home);
    if (countsAsJumper(*h)) {
        // Without a jumps section this start is -1 and the count 0, which pickIn answers with
        // none.
        start = r->firstJumpsTrainer - 1;
        count = jumpsTrainerCount(*r, home);
    }
    // A legend goes to the better-placed trainers at the front of the list in 7 cases of 8.
    if (h->legendData && randInt(8) != 0) count /= 2;
    // Halving rounds down, so a section of a single trainer becomes empty and gives none.
    return pickIn(r->trainers, start, count);
}

trainer* racingRules::randomTrainerFor(const horse* h, int region, bool upperHalf) const {
    const regionRecord* r = gWorld.regionTables(region);
    if (r == nullptr) return nullptr;
    int start = 0;
    int count = flatTrainerCount(*r, region);
    // Without a horse the flat section is used.
    if (h != nullptr && countsAsJumper(*h)) {
        start = std::max(0, r->firstJumpsTrainer - 1);
        count = jumpsTrainerCount(*r, region);
    }
    // A region without a jumps section has a count of 0 for a jumper and ends here, so the start
    // raised to 0 above never leads to a flat trainer.
    if (count < 1) return nullptr;
    const int drawn = upperHalf ? randInt(std::max(start, count / 2)) : randInt(count);
    const int index = start + drawn;
    if (index >= static_cast<int>(r->trainers.size())) return nullptr;
    return r->trainers[static_cast<std::size_t>(index)];
}

}  // namespace gc
