// The views from the lists the other view families do not cover: breeding lists, legends,
// leading sires, foals, jockeys by code, studs by region, milestones and the race-run header.
#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "facade/game_facade.h"
#include "facade/views/horse_view.h"
#include "facade/views/people_views.h"
#include "facade/views/race_run_view.h"
#include "facade/views/small_views.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/people/trainer.h"
#include "model/programme/legends_list.h"
#include "model/racing/form_book.h"
#include "model/racing/race.h"
#include "model/racing/race_card.h"
#include "model/racing/racecourse.h"
#include "model/rules/racing_rules.h"
#include "model/world/world.h"

namespace {

// The one code value that getJockeyViewInCode treats apart; with other values, n itself goes to
// fillJockeyView.
constexpr int kJumpsCodeArg = 1;

// The world keeps one breeding list per region; it is list kind 1 and kinds 2 and 3 are empty.
constexpr int kStoredBreedingKind = 1;
constexpr int kBreedingKinds = 3;

// Answers null both for an unknown region and for a kind without a stored list, so callers treat
// null as an empty list. The pointer refers to the world's own vector, not to a copy.
const std::vector<int>* breedingList(int region, int kind) {
    const gc::regionRecord* r = gWorld.regionTables(region);
    if (r == nullptr || kind != kStoredBreedingKind) return nullptr;
    return &r->horseLists[gc::kBreedingHorseList];
}

// The region's foal list: the foals of its trainers, trainer after trainer.
std::vector<int> regionFoals(int region) {
    std::vector<int> foals;
    const gc::regionRecord* r = gWorld.regionTables(region);
    if (r == nullptr) return foals;
    for (const gc::trainer* t : r->trainers) {
        if (t == nullptr) continue;
        // foalCount and foalId number a trainer's foals from 1, so the loop runs up to and
        // including the count.
        for (int k = 1; k <= t->foalCount(); ++k) foals.push_back(t->foalId(k));
    }
    return foals;
}

// Sires by their offspring's prize money, largest first (ties by slot number).
std::vector<int> leadingSires() {
    // The map is ordered by sire number, which is what settles ties later. The sums are long long
    // because many int prizes are added up for one sire.
    std::map<int, long long> earnings;
    for (const gc::horseSlot* slot : gWorld.horseSlots) {
        // Slots without a horse object and horses with sire number 0 add nothing to the table.
        if (slot == nullptr || slot->object() == nullptr || slot->sireId() == 0) continue;
        const int prize = slot->prizeTotal();
        // A sire enters the map only through an offspring with prize money, so sires whose
        // offspring earned nothing are missing from the list rather than ranked last.
        if (prize > 0) earnings[slot->sireId()] += prize;
    }
    std::vector<std::pair<int, long long>> ranked(earnings.begin(), earnings.end());
    // The sort must stay stable: it keeps the map's ascending sire numbers among equal sums. With
    // sire 4 on 500, sire 7 on 800 and sire 9 on 500, the result is 7, 4, 9.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::vector<int> sires;
    sires.reserve(ranked.size());
    for (const auto& [sire, money] : ranked) sires.push_back(sire);
    return sires;
}

}  // namespace

int GameFacade::breedingListCount(int kind, int region) {
    const std::vector<int>* list = breedingList(region, kind);
    return list != nullptr ? static_cast<int>(list->size()) : 0;
}

// n counts from 1. Kind 0 walks kinds 1 to 3 as if they were one joined list, while another kind
// looks at its own list alone.
bool GameFacade::getBreedingListHorseView(HorseView& out, int n, int region, int kind) {
    if (n < 1 || kind < 0 || kind > kBreedingKinds) return false;
    for (int k = kind == 0 ? 1 : kind; k <= (kind == 0 ? kBreedingKinds : kind); ++k) {
        const std::vector<int>* list = breedingList(region, k);
        const int size = list != nullptr ? static_cast<int>(list->size()) : 0;
        if (n <= size) return fillHorseView(out, (*list)[static_cast<std::size_t>(n) - 1]);
        // Makes n relative to the next list. With kind 0 and 5 horses in the first list, n = 5 is
        // its last horse; n = 6 becomes 1, finds the remaining kinds empty and ends in false.
        n -= size;
    }
    return false;
}

bool GameFacade::getLegendListView(HorseView& out, int n) { return fillLegendView(out, n); }

bool GameFacade::getTopSireView(HorseView& out, int n) {
    if (n < 1) return false;
    // The ranking is worked out anew from all horse slots on each call, so a screen asking for ten
    // sires causes ten full passes. Rank n can name another sire once prize money has changed.
    const std::vector<int> sires = leadingSires();
    if (n > static_cast<int>(sires.size())) return false;
    return fillHorseView(out, sires[static_cast<std::size_t>(n) - 1]);
}

// For the jumps code, n is a position from 1 among the home region's jumps jockeys; for other
// codes it is passed on as the jockey reference.
bool GameFacade::getJockeyViewInCode(JockeyView& out, int n, int code) {
    if (code != kJumpsCodeArg) return fillJockeyView(out, n);
    const gc::regionRecord* r = gWorld.regionTables(gGame.homeRegion);
    if (r == nullptr || r->firstJumpsJockey == 0 || n < 1) return false;
    // Position 1 is firstJumpsJockey itself, hence the minus 1: with a first index of 41, n = 3
    // gives index 43, which globalRef combines with the home region.
    return fillJockeyView(out, gc::world::globalRef(gGame.homeRegion, r->firstJumpsJockey + n - 1));
}

bool GameFacade::getRegionStudView(StudView& out, int region, int n) {
    if (n < 1 || gWorld.regionTables(region) == nullptr) return false;
    return fillRegionStudView(out, region, n);
}

int GameFacade::regionFoalCount(int region) { return static_cast<int>(regionFoals(region).size()); }

// Positions follow the order regionFoals builds, so they shift when an earlier trainer gains or
// loses a foal. The list is rebuilt here and in regionFoalCount, so a count fetched earlier may no
// longer match.
bool GameFacade::getRegionFoalView(HorseView& out, int n, int region) {
    const std::vector<int> foals = regionFoals(region);
    if (n < 1 || n > static_cast<int>(foals.size())) return false;
    return fillHorseView(out, foals[static_cast<std::size_t>(n) - 1]);
}

// The leading :: is needed in these four forwarders: without it the name would resolve to the
// member itself and the call would recurse without end.
bool GameFacade::milestoneIsNew(int trainerId, int n) { return ::milestoneIsNew(trainerId, n); }
void GameFacade::clearMilestoneNew(int trainerId, int n) { ::clearMilestoneNew(trainerId, n); }
int GameFacade::jockeyMilestonesAchieved(int jockeyId) { return ::jockeyMilestonesAchieved(jockeyId); }
int GameFacade::jockeyMilestoneCount(int jockeyId) { return ::jockeyMilestoneCount(jockeyId); }

bool GameFacade::getCurrentRaceRunView(RaceRunView& out, const RaceDayData& data) {
    return fillCurrentRaceRunView(out, data);
}

// Returns false before touching gRaceCard or out when the form book has no current card or the
// card has no race.
bool GameFacade::useFormCardAsRaceCard(RaceRunView& out) {
    const gc::runEntry* card = gFormBook.currentCard();
    if (card == nullptr || !card->race) return false;
    gFormBook.copyShownCardTo(gRaceCard);
    RaceRunView v{};
    v.constantA = kRaceRunViewConstantA;
    v.constantB = kRaceRunViewConstantB;
    v.raceNumber = card->raceNumber;
    v.race = nullptr;
    const float distance = card->race->distance;
    // A card without a layout is scaled as obstacle kind 0.
    const int obstacleKind = card->layout != nullptr ? card->layout->obstacleKind : 0;
    v.tripValue = raceRunTripValue(distance);
    // The two scale figures take the distance cut to a whole number, while raceRunTripValue above
    // gets the unrounded float.
    v.tripFigureA = gRules.raceLengthScaleA(static_cast<int>(distance), obstacleKind);
    v.tripFigureB = gRules.raceLengthScaleB(static_cast<int>(distance), obstacleKind);
    out = v;
    return true;
}
