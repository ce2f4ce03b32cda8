// The new year's crop. Horses leave racing every year (the yearly reviews retire them or send
// them to stud); without young horses coming in a world would empty itself within a few seasons.
// Each region gets back to the population its set-up gave it: the mares at its studs foal first,
// each once, covered by one of its stallions (of any region's when it has none); the rest of the
// crop take the newborn roll as at set-up. The placing rules then find them owners and trainers.
#include "model/world/yearly_crop.h"

#include <algorithm>
#include <string>
#include <vector>

#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_name_index.h"
#include "model/horse/horse_slot.h"
#include "model/people/trainer.h"
#include "model/programme/schedule.h"
#include "model/rules/racing_rules.h"
#include "model/world/new_horse_list.h"
#include "model/world/world.h"
#include "model/world/world_loading.h"

namespace gc {

namespace {

constexpr int kNewbornAge = 2;

// The breeding stock of a region's studs that may breed: AI trainers' mares, or entire males.
std::vector<horse*> studStock(int region, bool mares) {
    std::vector<horse*> out;
    const regionRecord* r = gWorld.regionTables(region);
    if (r == nullptr) return out;
    for (int id : r->horseLists[kBreedingHorseList]) {
        horse* h = gWorld.horse(id);
        const trainer* t = h != nullptr ? h->trainer() : nullptr;
        if (t == nullptr || t->isPlayer() || gWorld.isPlayerTrainer(t)) continue;
        if (mares ? h->isFemale() : h->isEntire()) out.push_back(h);
    }
    return out;
}

horse* randomOf(const std::vector<horse*>& list) {
    return list.empty() ? nullptr : list[static_cast<std::size_t>(randInt(static_cast<int>(list.size())))];
}

// A stallion of the region's studs, else of any region's; none when no stud has one.
horse* pickSire(const std::vector<horse*>& local) {
    if (!local.empty()) return randomOf(local);
    std::vector<horse*> all;
    for (int r = 1; r <= gWorld.regionCount(); ++r) {
        const std::vector<horse*> more = studStock(r, false);
        all.insert(all.end(), more.begin(), more.end());
    }
    return randomOf(all);
}

// A name from the pools; once they are used up, one made from two names (the parents' when it
// has them), made unique by the trainers' naming rule.
void nameNewHorse(horse& h, const horse* dam, const horse* sire, horseNameIndex& names) {
    const char* pooled = gWorld.nextHorseName(h.isFemale() ? 1 : 0);
    if (pooled[0] != '\0') {
        names.forget(h);
        h.setName(pooled, false);
        names.remember(h);
        return;
    }
    std::string a;
    std::string b;
    if (dam != nullptr && sire != nullptr) {
        a = dam->name;
        b = sire->name;
    } else {
        const auto& colts = gWorld.namePools[0];
        const auto& fillies = gWorld.namePools[1];
        if (!colts.empty()) a = colts[static_cast<std::size_t>(randInt(static_cast<int>(colts.size())))];
        if (!fillies.empty()) b = fillies[static_cast<std::size_t>(randInt(static_cast<int>(fillies.size())))];
    }
    trainer* namer = h.trainer();
    if (namer == nullptr) namer = gWorld.regionTrainer(h.region, 1);
    if (namer != nullptr) namer->nameFromParents(&h, a.c_str(), b.c_str(), &names);
}

// The placing rules: the home region's as its world was placed (owners first in the owners'
// games), a foreign horse with a trainer of its region; a home horse nobody took is offered on.
void placeNewHorse(horse& h) {
    if (h.region != gGame.homeRegion) {
        placeForeignHorse(h);
        return;
    }
    if (gRules.isGameMode3or4()) gRules.placeWithOwnerAndTrainer(h);
    else placeHorseWithTrainer(h);
    gRules.ensureTrainerAndOwner(h);
}

// A mare's foal of the crop age, taken from the breeder's yard to be placed.
horse* foalOf(horse& dam, horse& sire, int region, int age) {
    trainer* breeder = dam.trainer();
    horse* foal = breeder != nullptr ? breeder->createFoal(dam.id, sire.id, 0, 0, region, age) : nullptr;
    if (foal == nullptr) return nullptr;
    if (foal->trainer() != nullptr) foal->trainer()->releaseHorse(foal, true);
    return foal;
}

// A horse of the newborn roll, aged and set up as the set-up's horses of its region are.
horse* newbornOf(int region, int age) {
    horseSlot* slot =
        gWorld.newHorseSlot(static_cast<int>(gWorld.horseSlots.size()) + 1, 0, region, kSlotRacing, 0, 0, false);
    horse* h = slot != nullptr ? slot->horse() : nullptr;
    if (h == nullptr) return nullptr;
    if (region != gGame.homeRegion && gSchedule.racesAtDistance(region, 0) > 0) {
        h->makeImport(region, age, true, gSchedule.randomDistance(region));
    } else if (age != kNewbornAge) {
        h->initialiseAsAge(age, false);
        if (gGame.racingCode == kJumpsOnly) gWorld.assignJumpsPath(*h);
    }
    return h;
}

int cropRegion(int region, horseNameIndex& names) {
    const regionRecord* r = gWorld.regionTables(region);
    if (r == nullptr) return 0;
    const int wanted = std::min(setUpPopulation(region) - static_cast<int>(r->horseLists[kRacingHorseList].size()),
                                setUpYoungest(region) * 3 / 2);
    if (wanted <= 0) return 0;
    const int age = cropAge(region);
    std::vector<horse*> mares = studStock(region, true);
    const std::vector<horse*> stallions = studStock(region, false);
    for (std::size_t i = mares.size(); i > 1; --i)
        std::swap(mares[i - 1], mares[static_cast<std::size_t>(randInt(static_cast<int>(i)))]);
    int added = 0;
    for (int n = 0; n < wanted; ++n) {
        horse* dam = static_cast<std::size_t>(n) < mares.size() ? mares[static_cast<std::size_t>(n)] : nullptr;
        horse* sire = dam != nullptr ? pickSire(stallions) : nullptr;
        horse* h = sire != nullptr ? foalOf(*dam, *sire, region, age) : nullptr;
        if (h == nullptr) {
            dam = sire = nullptr;
            h = newbornOf(region, age);
        }
        if (h == nullptr) break;
        placeNewHorse(*h);
        nameNewHorse(*h, dam, sire, names);
        gNewHorseList.append(h->id);
        ++added;
    }
    return added;
}

}  // namespace

int setUpPopulation(int region) {
    if (region < 1 || region > gWorld.regionCount()) return 0;
    if (region != gGame.homeRegion) return gSchedule.regionShare(region);
    int abroad = 0;
    for (int r = 1; r <= gWorld.regionCount(); ++r) abroad += gSchedule.regionShare(r);
    return gWorld.horseTotal() - abroad;
}

int setUpYoungest(int region) { return setUpAtAge(region, cropAge(region)); }

int setUpAtAge(int region, int age) {
    if (region < 1 || region > gWorld.regionCount() || age < cropAge(region)) return 0;
    // The intake table holds the home horses by age: the remainder R at two, then Q0.. from three.
    if (region == gGame.homeRegion) return age > kOldestRacingAge ? 0 : gRules.intakeQuota(age, false);
    // A foreign region's horses are spread evenly over its racing ages.
    int low = kNewbornAge;
    int high = kNewbornAge;
    gWorld.regionAgeRange(region, low, high);
    if (age > high) return 0;
    return gSchedule.regionShare(region) / std::max(1, high - low + 1);
}

int cropAge(int region) {
    // The set-up ages the home horses by the intake quotas, whose youngest are two-year-olds
    // unless the game races over jumps only, and a foreign region's from its youngest racing age.
    if (region == gGame.homeRegion) return gGame.racingCode == kJumpsOnly ? kNewbornAge + 1 : kNewbornAge;
    int low = kNewbornAge;
    int high = 0;
    gWorld.regionAgeRange(region, low, high);
    return low;
}

int rateNewYearHorses() {
    // The season's races give no horse its first rating. Unrated, the crops stay barred from
    // handicaps and claimers for good, and the low bands empty as the set-up's horses leave.
    constexpr int kHurdlerStage = 3;
    constexpr int kChaserStage = 5;
    constexpr int kHunterStage = 7;
    int rated = 0;
    for (horseSlot* slot : gWorld.horseSlots) {
        if (slot == nullptr || !slot->holdsHorse()) continue;
        if (slot->state != kSlotRacing && slot->state != kSlotRacingApart) continue;
        horse& h = *slot->horse();
        if (h.legendData || h.age() <= kNewbornAge) continue;
        bool changed = false;
        if (!h.isRated(kKindFlat)) {
            h.initialRatings(false);
            changed = true;
        }
        const int stage = h.career.jumpsStage;
        const int band = h.abilityBand(false);
        if (stage >= kHurdlerStage && !h.isRated(kKindHurdles)) {
            h.rollJumpsRating(kKindHurdles, band);
            changed = true;
        }
        if ((stage == kChaserStage || stage == kHunterStage) && !h.isRated(kKindFences)) {
            h.rollJumpsRating(kKindFences, band);
            changed = true;
        }
        if (changed) ++rated;
    }
    return rated;
}

int bringInYearlyCrop() {
    int added = 0;
    horseNameIndex names;
    for (int r = 1; r <= gWorld.regionCount(); ++r) added += cropRegion(r, names);
    return added;
}

}  // namespace gc
