// Screen 31: the horse auction. The lots table, the chosen lot's panel and the bidding panel in
// which the lots are sold one after another by the frame timer while every player bids.
#pragma once

#include <cstdint>

#include "app/screen_ids.h"
#include "facade/door/records.h"

extern std::int32_t g_auctionLotCount;
extern std::int32_t g_auctionLot;            // lot being sold, 1-based; 0 before the start
extern bool g_auctionRunning;
extern bool g_auctionLotClosed;              // knocked down and its result shown
extern std::int32_t g_auctionSelectedLot;
extern std::int32_t g_auctionHorse;          // horse of the shown lot, 0 none
extern std::uint32_t g_auctionNow;           // the frame timer in milliseconds at this frame
extern bool g_auctionBlink;
extern std::uint32_t g_auctionBlinkTime;
extern std::uint32_t g_auctionHoverTime;
extern std::int32_t g_auctionLotsScroll;
extern AuctionLotView g_auctionLotView;
// Set by the horses-for-sale screen, which the auction goes back to when it ends.
extern bool g_horseSaleOpen;
// The frame timer the auction's clock runs by; the tests drive it.
extern std::uint32_t (*g_auctionTimer)();
// The shown lot's runs in the form book.
extern std::int32_t g_auctionFormCount;

constexpr std::int32_t kAuctionLotsTable = 1;
constexpr std::int32_t kLotFormTable = 2;   // the shown lot's past runs
constexpr std::int32_t kButtonAuctionStart = 241;
constexpr std::int32_t kButtonAuctionSellLot = 242;
constexpr std::int32_t kButtonAuctionFinish = 244;
constexpr std::int32_t kFirstBidButton = 108;   // three per player: +100, +1000, +10000

// Readies the auction's bidding; answers the number of lots (the screen opens only with some).
std::int32_t prepareAuctionScreen();
void auctionScreenSetup();
ScreenId auctionScreenHandle();

// The player whose +100, +1000 or +10000 button the id is, or 0.
std::int32_t bidButtonPlayer100(std::int32_t button);
std::int32_t bidButtonPlayer1000(std::int32_t button);
std::int32_t bidButtonPlayer10000(std::int32_t button);
