// The value records that the facade's families hand out, their shared constants, and the
// model types they name only by pointer.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "facade/command_result.h"
#include "facade/formats.h"
#include "facade/ops/entries_ops.h"
#include "facade/ops/form_book_ops.h"
#include "facade/ops/news_ops.h"
#include "facade/ops/race_checks.h"
#include "facade/ops/season_ops.h"
#include "facade/ops/world_counts.h"
#include "facade/race_day_block.h"

namespace gc {
struct couponSelection;
struct horseDatabaseEntry;
struct horseDatabaseGroup;
struct lifestyleCard;
struct pendingRequest;
class owner;
class studFarm;
class trainer;
}
struct RaceState;
struct DatabaseHorseView;
struct HorseView;
struct JockeyView;
struct LetterView;
struct MilestoneView;
struct OwnedHorseEntryView;
struct OwnerView;
struct RaceInfoView;
struct RaceNoteView;
struct RaceRunView;
struct RaceSummaryView;
struct RacecourseView;
struct RunView;
struct StableView;
struct StudView;
struct TipsterView;
struct TrainerView;

// A life card as the place screens show it; the text stays the deck's.
struct LifeCardFacts {
    const char* text = "";
    int food = 0, drink = 0, mood = 0, health = 0, cash = 0, hoursLost = 0;
    bool good = false;
};

// Up to six players of a new game: a start-money base and per player a name and two values.
constexpr int kMaxPlayers = 6;
constexpr int kPlayerNameLength = 30;

struct PlayersRecord {
    int count = 0;
    int moneyBase = 0;
    struct Player {
        char name[kPlayerNameLength + 1] = {};
        int valueA = 0;
        int valueB = 0;
    } players[kMaxPlayers];
};

// The day's close of the auction as the auction screens read it; index 0 of every array empty.
constexpr int kAuctionViewLots = 51;
struct AuctionLotsView {
    std::int32_t count = 0;
    std::int32_t horseId[kAuctionViewLots];
    std::int32_t sellerTrainerId[kAuctionViewLots];
    std::int32_t bidderTrainerId[kAuctionViewLots];
    std::int32_t sellerOwnerId[kAuctionViewLots];
    std::int32_t bidderOwnerId[kAuctionViewLots];
    std::int32_t reserve[kAuctionViewLots];
    std::int32_t bestBid[kAuctionViewLots];
};

// One lot of the auction with the names of its seller.
struct AuctionLotView {
    std::int32_t horseId = 0;
    std::int32_t sellerTrainerId = 0;
    std::int32_t sellerOwnerId = 0;
    std::int32_t bidderTrainerId = 0;
    std::int32_t bidderOwnerId = 0;
    std::int32_t bestBid = 0;
    std::int32_t reserve = 0;
    char sellerTrainerName[kPlayerNameLength + 1] = {};
    char sellerOwnerName[kPlayerNameLength + 1] = {};
};

// A player's trainer's two money values and their difference.
struct BalanceRecord {
    std::int32_t before = 0;
    std::int32_t after = 0;
    std::int32_t difference = 0;
};

// The n-th bet of a player on a race of today.
struct RaceBetRecord {
    std::int32_t stake = 0;
    std::int32_t type = 0;
    std::int32_t value = 0;
};

namespace GameFacade {
inline constexpr int kSaveVersion = 3003;
inline constexpr int kMaxMarketUpdates = 5;
inline constexpr int kRegionFactor = 100000;
}  // namespace GameFacade
