/*
 * Builds ranked id lists for the region in g_rankRegion and finds its past champions. Each builder
 * empties its list, walks the region's people by number from 1, reads a view for each and sorts by
 * season figures, leaving region-qualified ids in a global list. Trainers and owners share
 * g_rankList, so whichever was built last is what a reader finds there, while jockeys keep a list
 * of their own. The champion lookups leave those lists alone and scan the placings in the views'
 * histories.
 */
#include "screens/info/rankings_lists.h"

#include <algorithm>
#include <tuple>

#include "app/game_flow.h"
#include "facade/door/game.h"
#include "facade/door/racing_facts.h"
#include "facade/door/texts.h"
#include "facade/door/views.h"
#include "facade/views/people_views.h"

std::int32_t g_rankRegion = 1;
std::int32_t g_rankScroll = 0, g_jockeyRankScroll = 0;
std::int32_t g_rankCodes[2] = {0, 0};
std::int32_t g_regionHorseTotals[3] = {0, 0, 0};
std::vector<std::int32_t> g_rankList;
std::vector<std::int32_t> g_jockeyRankList;

namespace {

constexpr std::int32_t kMaxChampionSeasons = 25;

// A value other than 1 counts as code 0, so the counter and history offsets made from it stay
// within the two codes.
std::int32_t validCode(std::int32_t code) { return code == 1 ? 1 : 0; }

// The two codes read separate fields, so a trainer with both set appears in both rankings.
bool trainsFor(const TrainerView& v, std::int32_t code) { return code == 0 ? v.kindFlag != 0 : v.mixedCode != 0; }
bool racesIn(const OwnerView& v, std::int32_t code) { return code == 0 ? v.isFlatOwner != 0 : v.mixedCode != 0; }

// Sort keys compared as a tuple, higher first; ids of equal keys keep the region's list order.
template <class Key>
void rankBy(std::vector<std::int32_t>& ids, Key key) {
    // The key is worked out once per id before sorting, so the comparisons don't repeat the facade
    // calls behind it.
    std::vector<std::pair<decltype(key(0)), std::int32_t>> keyed;
    keyed.reserve(ids.size());
    for (std::int32_t id : ids) keyed.emplace_back(key(id), id);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = keyed[i].second;
}

// The history is one flat array with a block of seasons entries per code: with seasons at 30, code
// 1 and k 3 read index 33.
std::int32_t historyAt(const std::int32_t* history, std::int32_t code, std::int32_t k, std::int32_t seasons) {
    return history[validCode(code) * seasons + k];
}

}  // namespace

std::int32_t championSeasons() {
    // Year 1 has no earlier season and gives 0, year 11 gives 10, and year 40 stops at 25.
    return std::clamp(GameFacade::currentYear() - 1, 0, kMaxChampionSeasons);
}

void buildTrainerRankingList(std::int32_t code) {
    code = validCode(code);
    g_rankList.clear();
    if (!GameFacade::gameRunning()) return;
    const std::int32_t region = g_rankRegion;
    const bool bothCodes = GameFacade::hasJumpsRacing();
    const bool home = region == GameFacade::homeRegion();
    const std::int32_t count = GameFacade::regionTrainerCount(region);
    std::vector<std::tuple<std::int32_t, std::int32_t, std::int32_t>> figures;
    for (std::int32_t n = 1; n <= count; ++n) {
        const std::int32_t id = GameFacade::qualifiedId(region, n);
        TrainerView v{};
        if (!GameFacade::getTrainerView(v, id)) continue;
        // The code filter applies where both codes are raced; with a single code everybody in the
        // region stays in.
        if (bothCodes && !trainsFor(v, code)) continue;
        // Abroad only the yards that race or earn this season are worth a row.
        if (!home && v.inTrainingCount == 0 && v.perCodeCounters[2] == 0 && v.perCodeCounters[3] == 0) continue;
        g_rankList.push_back(id);
    }
    rankBy(g_rankList, [code](std::int32_t id) {
        // Money decides first, then wins. Runs are negated because rankBy puts higher keys first,
        // so fewer runs win a tie.
        return std::make_tuple(GameFacade::trainerSeasonMoney(id, code), GameFacade::trainerSeasonWins(id, code),
                               -GameFacade::trainerSeasonRuns(id, code));
    });
}

void buildOwnerRankingList(std::int32_t code) {
    code = validCode(code);
    g_rankList.clear();
    if (!GameFacade::gameRunning()) return;
    const bool bothCodes = GameFacade::hasJumpsRacing();
    const std::int32_t count = GameFacade::regionOwnerCount(g_rankRegion);
    struct Figures {
        std::int32_t prize, wins, runs;
    };
    std::vector<std::pair<std::int32_t, Figures>> owners;
    for (std::int32_t n = 1; n <= count; ++n) {
        const std::int32_t id = GameFacade::qualifiedId(g_rankRegion, n);
        OwnerView v{};
        if (!GameFacade::getOwnerView(v, id)) continue;
        if (bothCodes && !racesIn(v, code)) continue;
        // The counters come in pairs, code 0 before code 1: code 1 takes its prize money from 3,
        // wins from 5 and runs from 7.
        owners.push_back({id, {v.perCodeCounters[2 + code], v.perCodeCounters[4 + code], v.perCodeCounters[6 + code]}});
    }
    std::stable_sort(owners.begin(), owners.end(), [](const auto& a, const auto& b) {
        return std::make_tuple(a.second.prize, a.second.wins, -a.second.runs) >
               std::make_tuple(b.second.prize, b.second.wins, -b.second.runs);
    });
    for (const auto& o : owners) g_rankList.push_back(o.first);
}

void buildJockeyRankingList(std::int32_t code) {
    code = validCode(code);
    g_jockeyRankList.clear();
    if (!GameFacade::gameRunning()) return;
    std::int32_t first = 0, last = 0;
    GameFacade::jockeyIndexRange(code == 1, &first, &last, g_rankRegion);
    struct Figures {
        std::int32_t wins, rides, prize;
    };
    std::vector<std::pair<std::int32_t, Figures>> jockeys;
    // The range includes last, and a first of 0 is raised to 1 because people are numbered from 1.
    for (std::int32_t n = std::max(first, 1); n <= last; ++n) {
        const std::int32_t id = GameFacade::qualifiedId(g_rankRegion, n);
        JockeyView v{};
        if (!GameFacade::getJockeyView(v, id)) continue;
        // Jockeys keep their season wins at 10 + code, not at 4 + code as owners do.
        jockeys.push_back({id, {v.perCodeCounters[10 + code], v.perCodeCounters[6 + code], v.perCodeCounters[2 + code]}});
    }
    std::stable_sort(jockeys.begin(), jockeys.end(), [](const auto& a, const auto& b) {
        // Here wins come before money: 40 wins from 200 rides rank above 40 from 250, whatever was
        // earned.
        return std::make_tuple(a.second.wins, -a.second.rides, a.second.prize) >
               std::make_tuple(b.second.wins, -b.second.rides, b.second.prize);
    });
    for (const auto& j : jockeys) g_jockeyRankList.push_back(j.first);
}

std::int32_t championTrainer(std::int32_t code, std::int32_t k) {
    // This check keeps k inside one code's history block, so code 0 can't read on into code 1's
    // placings.
    if (!GameFacade::gameRunning() || k < 1 || k >= kViewHistoryShort) return 0;
    const std::int32_t count = GameFacade::regionTrainerCount(g_rankRegion);
    for (std::int32_t n = 1; n <= count; ++n) {
        TrainerView v{};
        if (!GameFacade::getTrainerView(v, GameFacade::qualifiedId(g_rankRegion, n)) || !trainsFor(v, code)) continue;
        if (historyAt(v.historyD, code, k, kViewHistoryShort) == 1) return v.id;
    }
    return 0;
}

std::int32_t championJockey(std::int32_t code, std::int32_t k) {
    if (!GameFacade::gameRunning() || k < 1 || k >= kViewHistoryShort) return 0;
    const std::int32_t count = GameFacade::regionJockeyListCount(g_rankRegion);
    for (std::int32_t n = 1; n <= count; ++n) {
        JockeyView v{};
        if (!GameFacade::getJockeyView(v, GameFacade::qualifiedId(g_rankRegion, n))) continue;
        // A jockey counts for one code alone, taken from isFlatJockey, so a flat jockey is passed
        // over when code is 1.
        if ((v.isFlatJockey != 0) != (code == 0)) continue;
        if (historyAt(v.historyC, code, k, kViewHistoryShort) == 1) return v.id;
    }
    return 0;
}

std::int32_t championOwner(std::int32_t code, std::int32_t k) {
    if (!GameFacade::gameRunning() || k < 1 || k >= kViewHistoryShort) return 0;
    const std::int32_t count = GameFacade::regionOwnerCount(g_rankRegion);
    for (std::int32_t n = 1; n <= count; ++n) {
        OwnerView v{};
        if (!GameFacade::getOwnerView(v, GameFacade::qualifiedId(g_rankRegion, n))) continue;
        // Owners have no code filter here; a first place in the code's own history block is
        // enough.
        if (historyAt(v.historyD, code, k, kViewHistoryShort) == 1) return v.id;
    }
    return 0;
}
