// What the stable business screens read beside the views: the letters' texts of a mailbox, the
// breeding horses the game offers, the studs' sires and their offspring, and the legends' rows.
#include "facade/game_facade.h"

#include <string>
#include <vector>

#include "facade/stable_ops_shared.h"
#include "facade/views/horse_view.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/news/mailbox.h"
#include "model/programme/legends_list.h"
#include "model/stable/stud_farm.h"

// Answers the business screens by walking from an id to a record, giving false or 0 as soon as a
// link is missing. Lists are numbered from 1 for the screens and are gathered anew on each call,
// so a number holds only while the underlying list stays the same. Horses shown in full go through
// fillHorseView, which the offspring totals and the legends' rows also build on.
bool GameFacade::letterTexts(int trainerId, int n, LetterTexts* out) {
    const gc::trainer* t = stableops::trainerRef(trainerId);
    const gc::mailbox* box = t != nullptr ? t->mailbox() : nullptr;
    const gc::mailLetter* l = box != nullptr ? box->letter(n) : nullptr;
    if (l == nullptr) return false;
    if (out != nullptr) {
        box->letterText(n, out->subject, out->body);
        out->pleased = l->ownerPleased != 0;
    }
    return true;
}

namespace {

constexpr int kStallions = 0, kMares = 1;

// The horse ids of the region's breeding list of one sex.
std::vector<int> gameBreedingHorses(int kind, int region) {
    std::vector<int> ids;
    if (kind != kStallions && kind != kMares) return ids;
    // Region 0 stands for the home region.
    const gc::regionRecord* r = gWorld.regionTables(region == 0 ? gGame.homeRegion : region);
    if (r == nullptr) return ids;
    for (int id : r->horseLists[gc::kBreedingHorseList]) {
        const gc::horse* h = gWorld.horse(id);
        // Geldings are left out of the stallions, so they appear in neither list.
        if (h != nullptr && (kind == kStallions ? h->isMale() && !h->isGelding() : h->isFemale())) ids.push_back(id);
    }
    return ids;
}

}  // namespace

int GameFacade::gameBreedingCount(int kind, int region) {
    return static_cast<int>(gameBreedingHorses(kind, region).size());
}

bool GameFacade::getGameBreedingView(HorseView& out, int n, int kind, int region) {
    const std::vector<int> ids = gameBreedingHorses(kind, region);
    if (n < 1 || n > static_cast<int>(ids.size())) return false;
    return fillHorseView(out, ids[static_cast<std::size_t>(n) - 1]);
}

int GameFacade::horseStudId(int horseId) {
    const gc::horse* h = horseId != 0 ? gWorld.horse(horseId) : nullptr;
    const gc::trainer* t = h != nullptr ? h->trainer() : nullptr;
    const gc::studFarm* s = t != nullptr ? t->studRecordOfHorse(h) : nullptr;
    return s != nullptr ? s->id : 0;
}

int GameFacade::studSireId(int studId, int n) {
    if (studId == 0 || n < 1) return 0;
    // A stud id carries its region above kRegionFactor and the stud's number, from 1, in the
    // remainder. An id below the factor belongs to the current region.
    const gc::regionRecord* r = gWorld.regionTables(studId >= kRegionFactor ? studId / kRegionFactor : gWorld.currentRegion);
    const int index = studId % kRegionFactor;
    if (r == nullptr || index < 1 || index > static_cast<int>(r->studs.size())) return 0;
    const gc::studFarm* stud = r->studs[static_cast<std::size_t>(index) - 1];
    if (stud == nullptr) return 0;
    // studFarmHorse is not told which stud is meant, so it has to follow collectHorses on this
    // one.
    const int count = stud->collectHorses();
    // Only non-females raise the count: with a mare and then two stallions, n = 2 gives the third
    // horse.
    for (int k = 1, sires = 0; k <= count; ++k) {
        const gc::horse* h = studFarmHorse(k);
        if (h != nullptr && !h->isFemale() && ++sires == n) return h->id;
    }
    return 0;
}

bool GameFacade::offspringRecord(int sireId, int code, OffspringRecord* out) {
    OffspringRecord record;
    // Any code but 0 selects the second column of the counters.
    const int c = code != 0 ? 1 : 0;
    bool any = false;
    int bestPrize = -1;
    float winTrips = 0.0f;
    for (std::size_t k = 0; sireId != 0 && k < gWorld.horseSlots.size(); ++k) {
        const gc::horseSlot* slot = gWorld.horseSlots[k];
        if (slot == nullptr || slot->sireId() != sireId) continue;
        HorseView v{};
        // Horse ids are slot positions plus one.
        if (!fillHorseView(v, static_cast<int>(k) + 1)) continue;
        any = true;
        record.runs += v.runs[c];
        record.wins += v.wins[c];
        record.prize += v.prizeMoney[c];
        for (int g = 0; g < 3; ++g) {
            // Each column takes four counters, of which the first three are summed: 0 to 2 for
            // code 0, 4 to 6 otherwise.
            record.stakesRuns += v.seasonCounters[0][4 * c + g];
            record.groupWins[g] += v.seasonCounters[2][4 * c + g];
        }
        // Weighted by wins, so the division at the end is a true average: two wins at 8 and one at
        // 11 give 27 / 3 = 9.
        winTrips += v.averageWinTrip[c] * static_cast<float>(v.wins[c]);
        // Starting from -1 lets a horse without prize money be the best one; on a tie the lower id
        // stays.
        if (v.prizeMoney[c] > bestPrize) {
            bestPrize = v.prizeMoney[c];
            record.bestHorse = v.id;
        }
    }
    record.stakesWins = record.groupWins[0] + record.groupWins[1] + record.groupWins[2];
    if (record.wins > 0) record.averageWinTrip = winTrips / static_cast<float>(record.wins);
    // Written even when no offspring was found, then with empty totals.
    if (out != nullptr) *out = record;
    return any;
}

bool GameFacade::getLegendRowView(HorseView& out, int n, bool* leftGame) {
    if (leftGame != nullptr) *leftGame = false;
    HorseView record{};
    if (!fillLegendView(record, n)) return false;
    const std::string name = record.name != nullptr ? record.name : "";
    // An entered legend races under its own name.
    for (int k = 1; k <= gLegends.enteredCount(); ++k) {
        HorseView live{};
        // The match is by name alone, and the first entered legend with that name wins. Its live
        // record replaces the legend's stored one.
        if (!fillHorseView(live, gLegends.enteredLegend(k)) || live.name == nullptr || name != live.name) continue;
        out = live;
        if (leftGame != nullptr) *leftGame = gLegends.legendRetired(k);
        return true;
    }
    // No entered legend has this name, so the stored record is shown and leftGame stays false.
    out = record;
    return true;
}
