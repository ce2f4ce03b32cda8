// legendgen: makes the legends database db/lx.db beside the program: the famous horses of the
// past that a player may bring into a new game. Each legend is a horse of a new world of the
// shipped data, renamed, given the ability of a champion and its legend data (start ages and
// ratings, the trainer and jockey it goes to, its silks, how its career ends). None is included:
// the new game's set-up picks them.
//   legendgen <program folder>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "facade/game_facade.h"
#include "facade/new_game.h"
#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/horse/legend_data.h"
#include "model/people/jockey.h"
#include "model/people/trainer.h"
#include "model/programme/legends_list.h"
#include "model/world/world.h"
#include "tools/headless/headless_season.h"

namespace {

struct LegendSpec {
    const char* name;
    bool jumps;
    int region;        // the world region whose horses, trainers and jockeys it is made from
    bool female;
    int quality;       // the champion's quality (ability ceiling at its best trip)
    int startAge;
    int flatRating;    // 0: unrated on entry
    int hurdlesStartAge;
    int hurdlesRating;
    int fencesStartAge;
    int fencesRating;
    int retireAge;     // 0: retires as any horse does
    int silkA;
    int silkB;
};

// Flat legends enter as two-year-olds, jumpers as four- or five-year-olds over hurdles and then
// fences; a few end their career at a fixed age.
constexpr LegendSpec kLegends[] = {
    {"Silver Comet", false, 1, false, 140, 2, 0, 0, 0, 0, 0, 4, 3, 11},
    {"Northern Crown", false, 1, false, 136, 2, 0, 0, 0, 0, 0, 5, 5, 2},
    {"Golden Reverie", false, 1, true, 132, 2, 0, 0, 0, 0, 0, 4, 8, 1},
    {"Brave Lantern", false, 1, false, 130, 3, 95, 0, 0, 0, 0, 0, 12, 6},
    {"Midnight Sovereign", false, 2, false, 134, 2, 0, 0, 0, 0, 0, 4, 1, 9},
    {"Morning Tide", false, 2, true, 128, 3, 92, 0, 0, 0, 0, 0, 7, 4},
    {"Stormy Heights", true, 1, false, 138, 5, 0, 5, 120, 6, 140, 12, 2, 10},
    {"Hill Warden", true, 1, false, 134, 4, 0, 4, 115, 6, 135, 0, 6, 3},
    {"Old Ferryman", true, 1, false, 130, 5, 0, 5, 118, 7, 132, 0, 10, 5},
    {"Winter Bell", true, 1, true, 128, 4, 0, 4, 122, 0, 0, 9, 4, 8},
    {"Red Heron", true, 2, false, 136, 5, 0, 5, 121, 6, 138, 0, 9, 12},
    {"Quarry Lad", true, 2, false, 130, 4, 0, 4, 116, 6, 130, 11, 11, 7},
};

// The best unused world horse of the region that fits the legend: its code (jumping ability or
// none) and its sex. A new world's horses are drawn afresh, so a region may lack one of that code
// or sex: then the code, and after it the sex, is let go (the legend is renamed and given its
// champion's trips anyway); none only when the region has no unused horse at all.
gc::horse* baseHorse(const LegendSpec& spec, std::vector<int>& used) {
    const auto pick = [&](bool sameCode, bool sameSex) -> gc::horse* {
        gc::horse* best = nullptr;
        for (gc::horseSlot* slot : gWorld.horseSlots) {
            if (slot == nullptr || !slot->holdsHorse()) continue;
            gc::horse* h = slot->horse();
            if (h->region != spec.region || h->legendData) continue;
            if (sameCode && (h->jumpingAbility(false) != 0) != spec.jumps) continue;
            if (sameSex && h->isFemale() != spec.female) continue;
            if (std::find(used.begin(), used.end(), h->id) != used.end()) continue;
            if (best == nullptr || h->attributes.abilityCeiling > best->attributes.abilityCeiling) best = h;
        }
        return best;
    };
    gc::horse* best = pick(true, true);
    if (best == nullptr) best = pick(false, true);
    if (best == nullptr) best = pick(false, false);
    if (best != nullptr) used.push_back(best->id);
    return best;
}

// The n-th trainer (jockey) of the region's list of the legend's code; the lists open with the
// biggest yards and the best riders.
std::string trainerFor(const LegendSpec& spec, int n) {
    const gc::regionRecord& r = gWorld.regions[static_cast<std::size_t>(spec.region) - 1];
    const int first = spec.jumps && r.firstJumpsTrainer > 0 ? r.firstJumpsTrainer - 1 : 0;
    const std::size_t at = static_cast<std::size_t>(first + n);
    return at < r.trainers.size() && r.trainers[at] != nullptr ? r.trainers[at]->name : std::string();
}
std::string jockeyFor(const LegendSpec& spec, int n) {
    const gc::regionRecord& r = gWorld.regions[static_cast<std::size_t>(spec.region) - 1];
    const int first = spec.jumps && r.firstJumpsJockey > 0 ? r.firstJumpsJockey - 1 : 0;
    const std::size_t at = static_cast<std::size_t>(first + n);
    return at < r.jockeys.size() && r.jockeys[at] != nullptr ? r.jockeys[at]->name : std::string();
}

bool makeLegend(const LegendSpec& spec, int n, std::vector<int>& used) {
    gc::horse* base = baseHorse(spec, used);
    if (base == nullptr) return false;
    const int number = GameFacade::addHorseToLegends(base->id);
    gc::horse* h = gLegends.legend(number);
    if (h == nullptr) return false;
    h->setName(spec.name, false);
    gc::legendData& d = *h->legendData;
    d.startAge = spec.startAge;
    d.flatStartAge = spec.jumps ? 0 : spec.startAge;
    d.flatRating = spec.flatRating;
    d.hurdlesStartAge = spec.hurdlesStartAge;
    d.hurdlesRating = spec.hurdlesRating;
    d.fencesStartAge = spec.fencesStartAge;
    d.fencesRating = spec.fencesRating;
    d.forceRetireAge = spec.retireAge;
    d.retireFlag = spec.retireAge != 0 ? 1 : 0;
    d.setTrainerName(trainerFor(spec, n % 4).c_str());
    d.setJockeyName(jockeyFor(spec, n % 3).c_str());
    d.silks = spec.silkA * 1000 + spec.silkB;
    d.noviceJuvHurdler = spec.hurdlesStartAge != 0 ? 1 : 0;
    d.noviceChaser = spec.fencesStartAge != 0 ? 1 : 0;
    d.included = 0;
    d.entryYear = 0;
    h->setTripsFromQuality(spec.quality);
    h->makeLegendHorse();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: legendgen <program folder>\n");
        return 2;
    }
    const std::string folder = std::filesystem::absolute(argv[1]).string();
    // One seed for the whole run: the new world the legends are drawn from, and so the database,
    // come out the same at every build.
    seedRandom(1986);
    holdSeed(true);
    bool g = headless::startGame("legendgen", headless::codes::both, folder.c_str());
    if (!g) {
        std::fprintf(stderr, "legendgen: no world could be made from %s\n", folder.c_str());
        return 1;
    }
    // The list is made afresh, not added to the database an earlier build left.
    gLegends.init();
    std::vector<int> used;
    int n = 0;
    for (const LegendSpec& spec : kLegends) {
        if (!makeLegend(spec, n, used)) {
            std::fprintf(stderr, "legendgen: the world has no horse for %s\n", spec.name);
            return 1;
        }
        ++n;
    }
    const bool saved = gLegends.save(folder + "/");
    gLegends.init();
    deleteGame();
    if (!saved) {
        std::fprintf(stderr, "legendgen: %s/%s could not be written\n", folder.c_str(), gc::legendsList::kFileName);
        return 1;
    }
    return 0;
}
