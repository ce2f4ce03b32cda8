// worldyears: plays whole game years of a new betting-and-life game headless through the facade
// and prints, year by year, the AI trainers' racing horses (home and abroad, by age, by jumps
// stage, in a flat career, by rating band), the three-year-olds that ever ran, the breeding
// stock, the new horses of the year, the fields of each code (median, mean and the share of
// races with the least field of 4) and the races that found no runners. With WORLDYEARS_LEAVERS
// set it also prints the horses that left racing by age and the races without runners by type.
//   worldyears [years=6] [code: both|flat|jumps] [seed]
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "facade/game_facade.h"
#include "facade/new_game.h"
#include "model/core/random.h"
#include "model/engine/race_engine.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/people/trainer.h"
#include "model/programme/day.h"
#include "model/racing/race_world.h"
#include "model/racing/racecourse.h"
#include "model/world/world.h"
#include "tools/headless/headless_season.h"

namespace {

namespace fs = std::filesystem;

// Also the last slot of the age arrays: ages are clamped to 0..12, so a 15-year-old is counted in
// slot 12.
constexpr int kOldestShown = 12;
// Only printFields uses it, as an exact match: a field of 3 or 5 does not count towards the share.
constexpr int kLeastField = 4;
// The order must follow obstacleKind 0, 1, 2, which also indexes Fields::sizes and emptyRaces.
constexpr std::array<const char*, 3> kKindNames = {"flat", "chase", "hurdle"};

// With neither code asked for this falls through to jumps; main never passes that pair, since one
// word cannot equal both "flat" and "jumps".
bool startGame(bool flat, bool jumps) {
    const headless::codes c = flat && jumps ? headless::codes::both : flat ? headless::codes::flat : headless::codes::jumps;
    return headless::startGame("worldyears", c, CORVANEL_BIN_DIR);
}

// One snapshot of the world. The foals and the stud counts cover every owner, while the other
// tallies take only horses racing for AI trainers.
struct Census {
    int home = 0;
    int abroad = 0;
    int flatCareer = 0;
    int young = 0;
    int mares = 0;
    int stallions = 0;
    std::array<int, kOldestShown + 1> byAge{};
    std::array<int, 8> byStage{};   // jumps career stage 0..7
    // Three-year-olds (last year's crop): bred and not, and of them the ones that ever ran.
    std::array<int, 2> threes{};
    // Same index as threes: 0 for a horse without a dam id, 1 for one with it.
    std::array<int, 2> threesRan{};
    // Rated horses by rating band of 10 (0..15 for ratings up to 159), flat and fences.
    std::array<std::array<int, 16>, 2> bands{};
};

// Builds the tallies in one pass over the slots, each test narrowing what the later lines count,
// so the order of the lines decides who is included.
Census census() {
    Census c;
    for (const gc::horseSlot* slot : gWorld.horseSlots) {
        if (slot == nullptr || !slot->holdsHorse()) continue;
        const gc::horse* h = slot->horse();
        // Foals and breeding stock are counted before the trainer test below, so a player's are
        // included.
        if (slot->state == gc::kSlotYoung) ++c.young;
        if (slot->state == gc::kSlotBreeding) ++(h->isFemale() ? c.mares : c.stallions);
        if (slot->state != gc::kSlotRacing && slot->state != gc::kSlotRacingApart) continue;
        const gc::trainer* t = h->trainer();
        // A horse without a trainer is left out as well, so home plus abroad can be less than the
        // number of racing slots.
        if (t == nullptr || t->isPlayer() || gWorld.isPlayerTrainer(t)) continue;
        ++(h->region == gGame.homeRegion ? c.home : c.abroad);
        if (h->career.jumpsStage == 0) ++c.flatCareer;
        ++c.byAge[static_cast<std::size_t>(std::clamp(h->age(), 0, kOldestShown))];
        ++c.byStage[static_cast<std::size_t>(std::clamp(static_cast<int>(h->career.jumpsStage), 0, 7))];
        for (int k = 0; k < 2; ++k) {
            const int rating = h->career.rating[k];
            // A negative rating puts the horse in no band, and a horse rated under both codes is
            // counted once in each. For example 87 goes to band 8, and 163 would give 16 and is
            // clamped to 15.
            if (rating >= 0) ++c.bands[static_cast<std::size_t>(k)][static_cast<std::size_t>(std::clamp(rating / 10, 0, 15))];
        }
        if (h->age() == 3) {
            const std::size_t bred = h->connections.damId != 0 ? 1 : 0;
            ++c.threes[bred];
            if (slot->runs(0) + slot->runs(1) > 0) ++c.threesRan[bred];
        }
    }
    return c;
}

// The horses that left racing since the last look, by age: retired and sent to stud.
struct Leavers {
    // State of each slot at the previous look, by slot index; it must outlive the yearly tallies,
    // which look() clears.
    std::vector<std::uint8_t> lastState;
    std::array<int, kOldestShown + 1> retired{};
    std::array<int, kOldestShown + 1> toStud{};

    // Compares each slot's state with the one stored last time. The first call finds nothing but
    // empty states stored, so it counts no leavers and only sets the baseline.
    void look() {
        retired.fill(0);
        toStud.fill(0);
        // Slots added since the last look start as empty, so they cannot pass for horses that were
        // racing.
        lastState.resize(gWorld.horseSlots.size(), gc::kSlotEmpty);
        for (std::size_t i = 0; i < gWorld.horseSlots.size(); ++i) {
            const gc::horseSlot* slot = gWorld.horseSlots[i];
            const std::uint8_t was = lastState[i];
            const std::uint8_t now = slot != nullptr ? slot->state : gc::kSlotEmpty;
            // Stored before the early continue, so that skipped slots also have a current state
            // for the next look.
            lastState[i] = now;
            const bool wasRacing = was == gc::kSlotRacing || was == gc::kSlotRacingApart;
            if (!wasRacing || slot == nullptr) continue;
            const auto age = static_cast<std::size_t>(std::clamp(slot->age(), 0, kOldestShown));
            if (now == gc::kSlotBreeding) ++toStud[age];
            else if (gc::horseSlot::holdsSummaryState(now)) ++retired[age];
        }
    }
    void print() const {
        std::printf("  left:");
        for (int a = 2; a <= kOldestShown; ++a)
            std::printf(" %d:%d/%d", a, retired[static_cast<std::size_t>(a)], toStud[static_cast<std::size_t>(a)]);
        std::printf("  (retired/to stud)\n");
    }
};

struct Fields {
    std::array<std::vector<int>, 3> sizes;
};

// Sorts a copy, so the caller's sizes keep their order. For sizes 4, 6, 8, 10 the median is s[2] =
// 8 (the upper middle one), the mean 7.00 and the 4-runner share 25.0%.
void printFields(const Fields& f) {
    for (std::size_t k = 0; k < f.sizes.size(); ++k) {
        std::vector<int> s = f.sizes[k];
        // Without this exit an empty list would be indexed for the median and divided by its size
        // of zero.
        if (s.empty()) {
            std::printf("  %-6s no races\n", kKindNames[k]);
            continue;
        }
        std::sort(s.begin(), s.end());
        double sum = 0;
        int least = 0;
        for (int v : s) {
            sum += v;
            if (v == kLeastField) ++least;
        }
        std::printf("  %-6s races %5zu  median %2d  mean %5.2f  4-runner %5.1f%%\n", kKindNames[k], s.size(),
                    s[s.size() / 2], sum / static_cast<double>(s.size()),
                    100.0 * least / static_cast<double>(s.size()));
    }
}

void printCensus(const char* when, const Census& c) {
    std::printf("%s: AI racing %d (home %d, abroad %d), flat career %d, foals %d, stud mares %d stallions %d\n", when,
                c.home + c.abroad, c.home, c.abroad, c.flatCareer, c.young, c.mares, c.stallions);
    std::printf("  ages:");
    // Starts at 2, so horses in slots 0 and 1 are in the total above but not in this row.
    for (int a = 2; a <= kOldestShown; ++a) std::printf(" %d:%d", a, c.byAge[static_cast<std::size_t>(a)]);
    std::printf("  (12: 12 and older)\n  jumps stages:");
    for (std::size_t k = 0; k < c.byStage.size(); ++k) std::printf(" %zu:%d", k, c.byStage[k]);
    for (std::size_t k = 0; k < 2; ++k) {
        std::printf("\n  %s ratings by tens:", k == 0 ? "flat" : "fences");
        // The label is the low end of the band: 80 stands for 80 to 89, and 150 also takes in
        // higher ratings.
        for (std::size_t b = 0; b < c.bands[k].size(); ++b) std::printf(" %zu:%d", b * 10, c.bands[k][b]);
    }
    std::printf("\n  three-year-olds that ran: newborn roll %d of %d, bred %d of %d\n", c.threesRan[0], c.threes[0],
                c.threesRan[1], c.threes[1]);
}

}  // namespace

int main(int argc, char** argv) {
    // Text that is not a number reads as 0 and is raised to one year.
    const int years = argc > 1 ? std::max(1, std::atoi(argv[1])) : 6;
    const char* code = argc > 2 ? argv[2] : "both";
    // Each code is on unless the other one is named, so any other word plays both.
    const bool flat = std::strcmp(code, "jumps") != 0;
    const bool jumps = std::strcmp(code, "flat") != 0;
    bool g = startGame(flat, jumps);
    if (!g) {
        std::fprintf(stderr, "worldyears: no game\n");
        return 1;
    }
    // Seeded after startGame, so the seed governs the draws from here on and not those already
    // made while starting the game.
    if (argc > 3) seedRandom(static_cast<unsigned>(std::atoi(argv[3])));
    auto block = std::make_unique<RaceDayData>();
    printCensus("start", census());
    Leavers leavers;
    const bool showLeavers = std::getenv("WORLDYEARS_LEAVERS") != nullptr;
    // Baseline for the first year; without it that year's leavers would all print as zero.
    if (showLeavers) leavers.look();
    for (int year = 1; year <= years; ++year) {
        Fields fields;
        std::array<int, 3> emptyRaces{};
        std::array<int, 40> emptyByType{};
        for (int d = 0; d < gc::kDaysInYear; ++d) {
            GameFacade::beginDay(block.get(), true, true);
            // Races without runners are counted from the day's programme before the loop below
            // plays the day. Meetings and races are numbered from 1.
            if (const gc::day* today = gGame.currentDay)
                for (int m = 1; m <= today->meetingCount(); ++m)
                    for (int r = 1; r <= today->raceCount(m); ++r)
                        if (const gc::meetingRace* mr = today->raceAt(m, r); mr->runnerCount() == 0) {
                            const gc::racecourse* layout = gc::layoutByWorldId(mr->courseId, mr->race.layoutType);
                            // A race whose layout is not found is counted as flat.
                            const int kind = layout != nullptr ? std::clamp(layout->obstacleKind, 0, 2) : 0;
                            ++emptyRaces[static_cast<std::size_t>(kind)];
                            if (showLeavers) ++emptyByType[static_cast<std::size_t>(std::clamp(mr->race.raceType, 0, 39))];
                        }
            while (GameFacade::prepareNextRace(block.get())) {
                GameFacade::finishRace(block.get(), 0, true);
                // Only a race the engine reports as finished adds its field size; otherwise the
                // loop moves on to the next race.
                if (!gRaceEngine.finished()) continue;
                const int kind = std::clamp(gRaceEngine.field.obstacleKind, 0, 2);
                fields.sizes[static_cast<std::size_t>(kind)].push_back(gRaceEngine.runnerCount());
            }
            bool ended = false;
            GameFacade::endDay(&ended);
        }
        char when[64];
        std::snprintf(when, sizeof when, "after year %d (new horses %d)", year, GameFacade::newHorseCount());
        printCensus(when, census());
        if (showLeavers) {
            // Called once a year, so the tallies span exactly the year just played.
            leavers.look();
            leavers.print();
        }
        printFields(fields);
        std::printf("  races without runners: flat %d, chase %d, hurdle %d\n", emptyRaces[0], emptyRaces[1],
                    emptyRaces[2]);
        if (showLeavers) {
            std::printf("  empty by race type:");
            for (std::size_t t = 0; t < emptyByType.size(); ++t)
                if (emptyByType[t] != 0) std::printf(" %zu:%d", t, emptyByType[t]);
            std::printf("\n");
        }
        // Shows each year as soon as it is done, even when the output goes to a file or pipe.
        std::fflush(stdout);
    }
    deleteGame();
    return 0;
}
