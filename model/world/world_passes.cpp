// The world's periodic passes over its records (the day's, the week's, the season ends, the new
// year and its yearly reviews) and the sections of the people's lists they and the racing rules
// read.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/news/leader_news.h"
#include "model/news/newspaper.h"
#include "model/people/jockey.h"
#include "model/people/owner.h"
#include "model/people/trainer.h"
#include "model/stable/stable.h"
#include "model/world/new_horse_list.h"
#include "model/world/world.h"
#include "model/world/yearly_crop.h"

namespace gc {

namespace {

constexpr int kWeekLength = 7;
constexpr int kYardEventChance = 32;
constexpr int kLowestRacingAge = 2;
constexpr int kOldestFlatAge = 6;
constexpr int kOldestJumpsAge = 9;
constexpr int kJumpsOnlyLowestAge = 3;
// The region value that marks a region racing over jumps only.
constexpr int kJumpsOnlyRegionValue = 1;
// The review pass the new year runs.
constexpr int kNewYearReviewPass = 1;
// Past this age an AI trainer's breeding stock is pensioned off at the new year.
constexpr int kOldestStudAge = 20;

int playersOf() { return gGame.gameMode == kJockeyCareerMode ? 0 : gGame.playerCount; }

template <typename F>
void forEachTrainer(F&& f) {
    for (regionRecord& r : gWorld.regions)
        for (trainer* t : r.trainers)
            if (t != nullptr) f(*t);
}

// The home region's trainers from the first up to the last player trainer (the whole list
// when the game has no player trainers).
int dailyTrainerBound(const regionRecord& home) {
    const int size = static_cast<int>(home.trainers.size());
    if (gWorld.firstPlayerTrainer < 1 || playersOf() == 0) return size;
    return std::min(size, gWorld.firstPlayerTrainer + playersOf() - 1);
}

// The last day of the home region's season for a code; 0 without tables.
int seasonEndDay(int code) {
    const regionRecord* r = gWorld.regionTables(gGame.homeRegion);
    return r != nullptr ? r->seasons[static_cast<std::size_t>(code)].endDay : 0;
}

// The season end that the day closes: 0 flat and 1 jumps in a two-code game, 2 the season of a
// single-code game; -1 when the day closes no season.
int seasonEndingOn(int day) {
    if (gGame.racingCode == kFlatAndJumps) {
        if (day == seasonEndDay(kFlatCode)) return 0;
        if (day == seasonEndDay(kJumpsCode)) return 1;
        return -1;
    }
    return day == gWorld.seasonEnd() ? 2 : -1;
}

// Takes a horse out of racing: it leaves its owner and trainer and its slot keeps its summary
// in the region's retired list. Nothing else may hold on to the horse.
void retireSlot(horseSlot& slot) {
    horse* h = slot.horse();
    if (h == nullptr) return;
    if (owner* o = h->owner()) o->removeHorse(h, 0);
    if (trainer* t = h->trainer()) t->releaseHorse(h, true);
    gWorld.forgetHorse(h);
    const int id = h->id;
    if (regionRecord* r = gWorld.regionTables(h->region)) {
        std::erase(r->horseLists[kRacingHorseList], id);
        r->horseLists[kRetiredHorseList].push_back(id);
    }
    slot.archive(kSlotRetired, true);
}

bool isAiTrainer(const trainer& t) { return !t.isPlayer() && !gWorld.isPlayerTrainer(&t); }

// A horse the reviews let go: to stud when its record is worth it, else retired. An AI trainer
// keeps its stud to the boxes it has rather than buying more every year: the crop foals only as
// many mares as it needs, and stock beyond them would only be fed.
void leaveRacing(trainer& t, horse& h) {
    const bool worthy = t.studWorthy(&h);
    const bool room = !isAiTrainer(t) || t.studListSize() < t.studBoxes();
    if (worthy && room && t.retireToStud(&h, true)) return;
    if (horseSlot* slot = gWorld.horseSlots[static_cast<std::size_t>(h.id - 1)]) retireSlot(*slot);
}

bool isAiRacer(const horse& h) {
    const trainer* t = h.trainer();
    return t != nullptr && !h.legendData && isAiTrainer(*t);
}

// An AI trainer's breeding stock past the oldest stud age leaves the stud; its slot keeps its
// summary (ended by old age) in the region's retired list. Answers the horses pensioned.
int pensionOldStudStock(int region) {
    regionRecord* r = gWorld.regionTables(region);
    if (r == nullptr) return 0;
    int pensioned = 0;
    const std::vector<int> ids = r->horseLists[kBreedingHorseList];
    for (int id : ids) {
        horse* h = gWorld.horse(id);
        trainer* t = h != nullptr ? h->trainer() : nullptr;
        if (t == nullptr || h->legendData || !isAiTrainer(*t) || h->age() <= kOldestStudAge) continue;
        horseSlot* slot = gWorld.horseSlots[static_cast<std::size_t>(id - 1)];
        if (slot == nullptr) continue;
        if (owner* o = h->owner()) o->removeHorse(h, 0);
        t->releaseHorse(h, true);
        gWorld.forgetHorse(h);
        std::erase(r->horseLists[kBreedingHorseList], id);
        r->horseLists[kRetiredHorseList].push_back(id);
        slot->archive(kSlotEnded, true);
        ++pensioned;
    }
    return pensioned;
}

// Past the crop's age, an age that holds more of the AI trainers' horses than the set-up gave
// the region loses the surplus, drawn at random so that every rating band keeps its share.
// The reviews alone keep nearly every rated horse, and the region would grow old while its
// crops shrink.
int trimAgesToSetUp(int region) {
    const regionRecord* r = gWorld.regionTables(region);
    if (r == nullptr) return 0;
    // A world that was not set up by ages (no intake for the region) has nothing to keep to.
    int setUp = 0;
    for (int age = cropAge(region) + 1; age <= kOldestRacingAge; ++age) setUp += setUpAtAge(region, age);
    if (setUp == 0) return 0;
    std::vector<std::vector<horse*>> byAge(static_cast<std::size_t>(kOldestRacingAge) + 1);
    for (int id : r->horseLists[kRacingHorseList]) {
        horse* h = gWorld.horse(id);
        if (h == nullptr || !isAiRacer(*h)) continue;
        const int age = h->age();
        if (age > cropAge(region) && age <= kOldestRacingAge) byAge[static_cast<std::size_t>(age)].push_back(h);
    }
    int left = 0;
    for (int age = cropAge(region) + 1; age <= kOldestRacingAge; ++age) {
        std::vector<horse*>& list = byAge[static_cast<std::size_t>(age)];
        const int surplus = static_cast<int>(list.size()) - setUpAtAge(region, age);
        for (int n = 0; n < surplus; ++n) {
            const auto pick = static_cast<std::size_t>(n + randInt(static_cast<int>(list.size()) - n));
            std::swap(list[static_cast<std::size_t>(n)], list[pick]);
            leaveRacing(*list[static_cast<std::size_t>(n)]->trainer(), *list[static_cast<std::size_t>(n)]);
            ++left;
        }
    }
    return left;
}

}  // namespace

// ---- sections of the people's lists -----------------------------------------------------------

int world::flatOwnerCount(int region) const {
    const regionRecord* r = regionTables(region);
    if (r == nullptr) return 0;
    const int size = static_cast<int>(r->owners.size());
    if (r->firstJumpsOwner != 0) return std::min(size, r->firstJumpsOwner - 1);
    return std::max(0, size - (region == gGame.homeRegion ? playersOf() : 0));
}

int world::jumpsOwnerCount(int region) const {
    const regionRecord* r = regionTables(region);
    if (r == nullptr || r->firstJumpsOwner == 0) return 0;
    const int size = static_cast<int>(r->owners.size());
    return std::max(0, size - r->firstJumpsOwner - (region == gGame.homeRegion ? playersOf() : 0) + 1);
}

int world::ownerCountForCode(int code, int region) const {
    switch (code) {
        case kFlatCode: return flatOwnerCount(region);
        case kJumpsCode: return jumpsOwnerCount(region);
        default: {
            const regionRecord* r = regionTables(region);
            return r != nullptr ? static_cast<int>(r->owners.size()) : 0;
        }
    }
}

int world::jumpsTrainerStart(int region) const {
    const regionRecord* r = regionTables(region);
    return r != nullptr ? r->firstJumpsTrainer : 0;
}

bool world::trainerSuitsCode(int n) const {
    const gc::trainer* t = trainer(n);
    if (t == nullptr) return false;
    switch (gGame.racingCode) {
        case kFlatOnly: return t->flatTrainer != 0;
        case kJumpsOnly: return t->flatTrainer == 0;
        default: return true;
    }
}

bool world::ownerSuitsCode(int n) const {
    const gc::owner* o = owner(n);
    if (o == nullptr) return false;
    switch (gGame.racingCode) {
        case kFlatOnly: return o->isFlatOwner();
        case kJumpsOnly: return !o->isFlatOwner();
        default: return true;
    }
}

void world::regionAgeRange(int region, int& low, int& high) const {
    low = kLowestRacingAge;
    high = kOldestFlatAge;
    if (gGame.racingCode == kFlatOnly) return;
    const regionDescriptor* d = descriptor(region);
    if (d != nullptr && d->jumpsFeatures) high = kOldestJumpsAge;
    if ((d != nullptr && d->value3 == kJumpsOnlyRegionValue) || gGame.racingCode == kJumpsOnly)
        low = kJumpsOnlyLowestAge;
}

// The database gives no limits on travel: horses of any region may race in any other.
bool world::travelAllowed(int fromRegion, int toRegion) const {
    return fromRegion >= 1 && fromRegion <= regionCount() && toRegion >= 1 && toRegion <= regionCount();
}

int world::playerTrainerCount() const { return playersOf(); }

// ---- the day's update -------------------------------------------------------------------------

void world::dailyUpdate(const ownerRaceDays* days) {
    // The weekly pass first, for every trainer of every region.
    if (gGame.today % kWeekLength == 0) forEachTrainer([](gc::trainer& t) { t.weeklyUpdate(); });

    regionRecord* home = regionTables(gGame.homeRegion);
    if (home != nullptr) {
        const int bound = dailyTrainerBound(*home);
        for (int n = 1; n <= bound && n <= static_cast<int>(home->trainers.size()); ++n)
            if (gc::trainer* t = home->trainers[static_cast<std::size_t>(n - 1)]) t->dailyUpdate();
    }

    for (regionRecord& r : regions)
        for (gc::owner* o : r.owners)
            if (o != nullptr) o->dailyUpdate(days);

    // The AI trainers' offers to the horse auction.
    forEachTrainer([](gc::trainer& t) {
        if (t.isPlayer() || gWorld.isPlayerTrainer(&t)) return;
        const int id = t.auctionCandidate();
        if (id != 0)
            if (gc::horse* h = gWorld.horse(id)) gGame.auction.addLot(h, 0, 0, 0);
    });

    // The stables up to the last player trainer's number count their days; now and then one
    // of them has a yard event.
    if (home != nullptr) {
        const int bound = std::min(dailyTrainerBound(*home), static_cast<int>(home->stables.size()));
        for (int id = 1; id <= bound; ++id) {
            gc::stable* s = home->stables[static_cast<std::size_t>(id - 1)];
            if (s != nullptr) s->dailyCountdowns();
        }
        if (bound > 0 && randInt(kYardEventChance) == 0) {
            gc::stable* s = home->stables[static_cast<std::size_t>(randInt(bound))];
            if (s != nullptr) {
                s->startYardEvent();
                const storyDraws draws(kNewsDailyStable);
                gNews.writeStableStory(s->trainer, *s);
            }
        }
    }

    forEachSlotWithHorse([](horseSlot& slot) {
        if (slot.holdsHorse()) slot.horse()->dailyStep(gGame.today);
    });

    for (regionRecord& r : regions)
        for (gc::jockey* j : r.jockeys)
            if (j != nullptr) j->dailyUpdate();
}

void world::seasonEndUpdate(int which) {
    // The season's list of new horses starts again with every season end.
    gNewHorseList.clear();
    forEachTrainer([which](gc::trainer& t) { t.seasonHistoryEnd(which); });
    forEachTrainer([which](gc::trainer& t) { t.seasonEnd(which); });
    for (regionRecord& r : regions) {
        for (gc::owner* o : r.owners) {
            if (o == nullptr) continue;
            o->seasonEnd(which);
            o->seasonHistoryEnd(which);
        }
        for (gc::jockey* j : r.jockeys) {
            if (j == nullptr) continue;
            j->seasonHistoryEnd(which);
            j->seasonEnd(which);
        }
    }
    forEachSlotWithHorse([which](horseSlot& slot) {
        if (slot.holdsHorse()) slot.horse()->seasonEndStep(which);
    });
}

int world::yearlyReviews(int pass) {
    regionRecord* r = regionTables(currentRegion);
    if (r == nullptr) return 0;
    int left = 0;
    // The list changes while horses leave: review a copy of it.
    const std::vector<int> ids = r->horseLists[kRacingHorseList];
    for (int id : ids) {
        gc::horse* h = horse(id);
        gc::trainer* t = h != nullptr ? h->trainer() : nullptr;
        if (t == nullptr) continue;
        // Past the oldest age a new world races at, an AI trainer's horse leaves: the crop keeps
        // the ages as the set-up gave them.
        const bool pastRacing = h->age() > kOldestRacingAge && isAiRacer(*h);
        if (!pastRacing && !t->shouldLeaveYard(h, pass)) continue;
        ++left;
        leaveRacing(*t, *h);
    }
    return left + trimAgesToSetUp(currentRegion);
}

void world::advanceDay(const ownerRaceDays* days) {
    dailyUpdate(days);
    const int closed = gGame.today;
    const int which = seasonEndingOn(closed);
    if (which >= 0) seasonEndUpdate(which);
    // The end of the season empties the auction house and the racing paper and trims the form
    // book's feature archive.
    if (closed == seasonEnd()) {
        gGame.auction.clearAll();
        gNews.clearAll();
        gFormBook.trimFeatureCards();
    }
    if (++gGame.today > daysInYear()) {
        gGame.today = 1;
        ++gGame.yearNumber;
        ++gGame.seasonCount;
        forEachSlotWithHorse([](horseSlot& slot) {
            if (slot.holdsHorse()) slot.horse()->yearlyUpdate();
        });
        forEachTrainer([](gc::trainer& t) { t.yearlyUpdate(); });
        rateNewYearHorses();
        // Every region's horses are reviewed, so that abroad, too, horses past racing leave and
        // the crop renews the region.
        const int region = currentRegion;
        for (int r = 1; r <= regionCount(); ++r) {
            currentRegion = r;
            yearlyReviews(kNewYearReviewPass);
            pensionOldStudStock(r);
        }
        currentRegion = region;
        bringInYearlyCrop();
    }
    // With the new date both papers drop the items whose days are over; a new season leader is
    // news of the new day.
    gNews.purgeExpired();
    gNewsB.purgeExpired();
    tellNewLeaders();
}

}  // namespace gc
