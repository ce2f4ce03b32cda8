// Screen 53: one owner of the racing world - his summary and ranking, his horses and where they
// run next, the trainers and jockey he prefers, his previous seasons and his feature race wins;
// the player can give him notice to take his horses from the player's yard.
#pragma once

#include <cstdint>

#include "app/screen_ids.h"

namespace ownerdata {
constexpr std::int32_t kPanel = 8;
constexpr std::int32_t kHorsesTable = 1, kRunnersTable = 2, kWinsTable = 3, kSummaryTable = 4, kSeasonsTable = 5,
                       kTrainersTable = 7, kJockeyTable = 8;
constexpr std::int32_t kTabSummary = 1, kTabWins = 2;
constexpr std::int32_t kEvictionButton = 323;
constexpr std::int32_t kNextRaceColumn = 8;
}  // namespace ownerdata

// The tab shown (1 summary, 2 feature race wins), kept while the program runs.
extern std::int32_t g_ownerDataTab;
// The owner on show, the owned horses' first visible row and each player's sort of them.
extern std::int32_t g_ownerDataOwner;
extern std::int32_t g_ownerHorsesScroll;
// The race whose runners are shown: its day in the entries window, race and meeting; 0 none.
struct OwnerShownRace {
    std::int32_t day = 0, race = 0, meeting = 0;
};
extern OwnerShownRace g_ownerShownRace;

void ownerDataScreenSetup();
ScreenId ownerDataScreenHandle();
