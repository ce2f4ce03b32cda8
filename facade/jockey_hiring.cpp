// The player's claiming apprentice and retained jockey: who can be taken on, and the checked
// commands that take them on.
#include <algorithm>
#include <climits>
#include <vector>

#include "facade/game_facade.h"
#include "facade/stable_ops_shared.h"
#include "model/game/game_state.h"
#include "model/people/jockey.h"
#include "model/people/trainer.h"
#include "model/world/world.h"

namespace {

// Other codes are not mapped to either of these: the functions below answer them with false or an
// empty list.
constexpr int kFlatCode = 0, kJumpsCode = 1;

struct Listed {
    int id;
    const gc::jockey* jockey;
};

// The home region's jockeys from list number first to last (1-based, inclusive) with their ids.
std::vector<Listed> listed(int first, int last) {
    std::vector<Listed> out;
    const gc::regionRecord* r = gWorld.regionTables(gGame.homeRegion);
    if (r == nullptr) return out;
    // The cut to the table's size lets availableApprentices pass INT_MAX for the whole list; a
    // first below 1 is raised, since n - 1 is the index.
    last = std::min(last, static_cast<int>(r->jockeys.size()));
    for (int n = std::max(first, 1); n <= last; ++n)
        if (const gc::jockey* j = r->jockeys[static_cast<std::size_t>(n) - 1]; j != nullptr && j->isPlayerJockey == 0)
            out.push_back({gc::world::globalRef(gGame.homeRegion, n), j});
    return out;
}

// The code's part of the list: the flat jockeys first, the jumps ones from the first of them.
std::vector<Listed> codeList(int code) {
    const gc::regionRecord* r = gWorld.regionTables(gGame.homeRegion);
    if (r == nullptr || (code != kFlatCode && code != kJumpsCode)) return {};
    // With 60 flat jockeys in a list of 100, the flat code reads numbers 1 to 60 and the jumps
    // code 61 to 100.
    const int flat = gWorld.flatJockeyCount(gGame.homeRegion);
    return code == kFlatCode ? listed(1, flat) : listed(flat + 1, static_cast<int>(r->jockeys.size()));
}

int ownCode(const gc::jockey& j) { return j.isJumpsJockey != 0 ? kJumpsCode : kFlatCode; }

}  // namespace

bool GameFacade::isAvailableApprentice(int jockeyId, int code) {
    const gc::jockey* j = stableops::jockeyRef(jockeyId);
    return j != nullptr && (code == kFlatCode || code == kJumpsCode) && j->hireableApprentice(code) != 0;
}

std::vector<int> GameFacade::availableApprentices(int code) {
    std::vector<int> out;
    if (code != kFlatCode && code != kJumpsCode) return out;
    // The whole list is searched for either code, as hireableApprentice decides per jockey and not
    // his place in the list.
    for (const Listed& l : listed(1, INT_MAX))
        if (l.jockey->hireableApprentice(code) != 0) out.push_back(l.id);
    return out;
}

std::vector<int> GameFacade::retainableJockeys(int code) {
    std::vector<int> out;
    // A jockey retained by another trainer is still listed; retainJockey is where he gets refused.
    for (const Listed& l : codeList(code))
        if (!l.jockey->isApprenticeOfCode(code)) out.push_back(l.id);
    return out;
}

// Answers nullptr on success, otherwise the text to show the player. retainJockey below answers
// the same way.
const char* GameFacade::hireApprentice(int player, int jockeyId) {
    gc::trainer* t = playerTrainer(player);
    const gc::jockey* j = stableops::jockeyRef(jockeyId);
    if (t == nullptr || j == nullptr || j->isPlayerJockey != 0) return "Choose an apprentice from the list first.";
    // The claim is tested for the jockey's own code, so the caller passes none.
    if (!j->isApprenticeOfCode(ownCode(*j))) return "Only a claiming apprentice can be hired as the stable's apprentice.";
    // This test must stand before the next one, which would call the player's own apprentice
    // another trainer's.
    if (j->attachedTrainer == t) return "This apprentice is already attached to your stable.";
    if (j->attachedTrainer != nullptr) return "This apprentice is attached to another trainer.";
    return attachClaimingJockey(player, jockeyId) ? nullptr : "This apprentice cannot be hired.";
}

const char* GameFacade::retainJockey(int player, int jockeyId) {
    gc::trainer* t = playerTrainer(player);
    const gc::jockey* j = stableops::jockeyRef(jockeyId);
    if (t == nullptr || j == nullptr || j->isPlayerJockey != 0) return "Choose a jockey from the list first.";
    // Retaining him again would charge the fee twice.
    if (j->retainer == t) return "This jockey is already retained by your stable.";
    if (j->retainer != nullptr) return "This jockey is retained by another trainer.";
    return retainFirstJockey(player, jockeyId) ? nullptr : "This jockey cannot be retained.";
}

bool GameFacade::fireRetainedJockey(int player) {
    // The autobook setting is cleared only once the release has gone through; a refused release
    // leaves it as it was.
    if (!releaseFirstJockey(player)) return false;
    setAutobookRetainer(player, 0);
    return true;
}
