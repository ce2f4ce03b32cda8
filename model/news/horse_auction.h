// gc::horseAuction: the one auction house (gGame.auction): its lots, reserves, AI bidders and
// their limits, the live bidding clock, the sale of a lot, and its saved section.
#pragma once

#include <array>
#include <cstdint>

#include "model/core/command_texts.h"

namespace gc {

class binaryReader;
class binaryWriter;
class horse;
class owner;
class trainer;

constexpr int kAuctionMaxLots = 50;
constexpr int kAuctionLotSlots = kAuctionMaxLots + 1;   // per-lot arrays; index 0 unused
constexpr int kAuctionBidderSlots = 6;                  // slots 1..5 used
constexpr int kAuctionMaxBidders = 5;
constexpr int kAuctionRecordBytes = 5640;
constexpr int kAuctionIdBlockBytes = kAuctionLotSlots * 4;
// A weekly auction is held on every day divisible by this and shows every lot.
constexpr int kAuctionWeekDays = 7;
// The seller's share of the price (the house keeps 10%), and the commission of a buy-back.
constexpr float kSellerShare = 0.9f;
constexpr float kBuyBackCommission = 0.1f;
constexpr int kLedgerAuctionCommission = 1047;
// Localised texts of the auction's answers.
constexpr int kTextAuctionFull = 7;
constexpr int kTextAlreadyALot = 8;
constexpr int kTextBelowReserve = 9;
constexpr int kTextBidTooLow = 10;
constexpr int kTextCannotAfford = 11;
constexpr int kTextStableFull = 12;
constexpr int kTextBidding = 13;
constexpr int kTextGoingOnce = 14;
constexpr int kTextGoingTwice = 15;
inline constexpr const char* kGeneralParamError = kParamError;

class horseAuction {
public:
    horseAuction() { clearAll(); }
    horseAuction(const horseAuction&) = delete;
    horseAuction& operator=(const horseAuction&) = delete;

    // ---- lots ----
    // Puts a horse up for sale; null on success, else the refusal (texts 7 and 8 or
    // "#GENERAL PARAM ERROR"). An existing lot only takes the new reserve.
    const char* addLot(gc::horse* h, int connectionsMayBid, int reserve, int dailySale);
    // Removes lot n; later lots move down one place.
    void removeLot(int n);
    // Opens the auction day: clears every bid and bidder, sets missing reserves and draws bidders
    // for every lot on show.
    void prepare();
    // The lot of the n-th lot on show (every lot with all set or on a weekly day); 0 when none.
    int lotOnShow(int n, bool all = false) const;
    int lotsOnShow(bool all = false) const;
    bool isWeeklyDay() const;

    // ---- the live lot ----
    void startLot(int time, int n);
    // A player's bid on the current lot; null when it stands at or above the reserve, else a
    // refusal or text 9 (standing below the reserve).
    const char* playerBid(gc::trainer* t, gc::owner* o, int amount, int time);
    // One AI raise on a lot; true when a bidder raised.
    bool bidRound(int lot);
    bool aiBidTick(int time);
    // The auctioneer's call for the time since the last bid; null once the lot is settled.
    const char* auctioneerTick(int time);
    // Sells the current lot to its best bidder when the bid beats the reserve.
    void settleCurrentLot();
    // Decides the n-th lot on show at once from its bidders' limits and settles it; false for a
    // bad n.
    bool hammer(int n, int& bestBidOut, int& bidderTrainerId, int& bidderOwnerId, int& reserveOut);
    // The day's close: prepare, then every lot on show decided from its bidders' limits.
    void decideAll();
    void clearAfterDay(bool all);
    // Whether today's close (decideAll, then clearAfterDay) has run: whoever reads the lots first
    // closes the day, and nobody closes it twice. Emptying the house or loading forgets it.
    bool isDayClosed() const;
    void markDayClosed();
    void clearAll();
    // Nothing to do: the house is emptied by clearAll.
    void reset() {}

    // ---- queries of lot n (a lot index 1..count) ----
    int lotCount() const { return count_; }
    int currentLot() const { return currentLot_; }
    // The lot's horse; none once the horse has left the world (its lot then goes at the next
    // withdrawHorse or clear).
    gc::horse* lotHorse(int lot) const { return valid(lot) ? horseAt(at(lot)) : nullptr; }
    int lotHorseId(int lot) const;
    int reserve(int lot) const { return valid(lot) ? reserve_[at(lot)] : 0; }
    int bestBid(int lot) const { return valid(lot) ? bestBid_[at(lot)] : 0; }
    int bestBidderTrainerId(int lot) const { return valid(lot) ? bestTrainerId_[at(lot)] : 0; }
    int bestBidderOwnerId(int lot) const { return valid(lot) ? bestOwnerId_[at(lot)] : 0; }
    int sellerTrainerId(int lot) const { return valid(lot) ? sellerTrainerId_[at(lot)] : 0; }
    int sellerOwnerId(int lot) const { return valid(lot) ? sellerOwnerId_[at(lot)] : 0; }
    bool isDailySale(int lot) const { return valid(lot) && daily_[at(lot)] != 0; }
    bool connectionsMayBid(int lot) const { return valid(lot) && connections_[at(lot)] != 0; }
    int bidderCount(int lot) const { return valid(lot) ? bidderCount_[at(lot)] : 0; }
    gc::trainer* bidder(int lot, int slot) const;
    int bidderLimit(int lot, int slot) const;
    // The horse's trainer's id (the lot's seller before the sale).
    int lotTrainerId(int lot) const;
    // Whether the horse is among the lots on show (or among all lots).
    bool hasHorse(int horseId, bool all) const;
    // Removes every lot of the horse: called when the horse leaves the world, so that no lot
    // outlives its horse.
    void withdrawHorse(int horseId);
    // Puts a bidder with its limit into a slot of a lot (the bidders prepare draws, set by hand).
    void setBidder(int lot, int slot, gc::trainer* t, int limit);

    // ---- saved section: the fixed record, then the lots' horse ids ----
    void save(binaryWriter& out, bool clearAfter);
    // False on a short section; the house is then unchanged.
    bool load(binaryReader& in);

    // The clock values of the live lot.
    int32_t clock = 0;
    int32_t lotStartTime = 0;
    int32_t lastAiRoundTime = 0;
    int32_t lastBidTime = 0;

private:
    using lotInts = std::array<int32_t, kAuctionLotSlots>;
    using lotBytes = std::array<uint8_t, kAuctionLotSlots>;

    static std::size_t at(int lot) { return static_cast<std::size_t>(lot); }
    gc::horse* horseAt(std::size_t n) const;
    bool valid(int lot) const { return lot >= 1 && lot <= count_; }
    void clearBids();
    void setMissingReserves();
    void drawBidders(int lot);
    // Moves the best bid to the highest bidder limit above the reserve.
    void decideFromLimits(int lot);
    void settle(int lot);
    bool isOnShow(int lot) const;

    int32_t currentLot_ = 0;
    // The game year and day of the last close; not part of the saved section.
    int32_t closedYear_ = 0;
    int32_t closedDay_ = 0;
    // Lots hold their horses by id, looked up in the world on every use: a horse that has left
    // the world (retired, sold abroad) can never be reached through a stale lot.
    lotInts horseId_{};
    lotBytes daily_{};
    int32_t count_ = 0;
    lotInts reserve_{};
    lotInts bestBid_{};
    lotInts bestOwnerId_{};
    lotInts bestTrainerId_{};
    lotInts sellerOwnerId_{};
    lotInts sellerTrainerId_{};
    lotBytes connections_{};
    lotInts reserved_{};
    lotInts bidderCount_{};
    std::array<std::array<gc::trainer*, kAuctionBidderSlots>, kAuctionLotSlots> bidderTrainer_{};
    std::array<std::array<gc::owner*, kAuctionBidderSlots>, kAuctionLotSlots> bidderOwner_{};
    std::array<std::array<int32_t, kAuctionBidderSlots>, kAuctionLotSlots> bidderLimit_{};
};

// What the auction asks of the trainers: the reserve a trainer asks for a horse (0 for a player
// trainer), the limit to which a horse's own AI trainer buys it back (0 for none), and an AI
// trainer's limit for a horse on the day (0 = not interested).
int auctionReservePrice(const gc::trainer& t, const gc::horse& h);
int auctionBuyBackLimit(const gc::trainer& t, const gc::horse& h);
int auctionValuation(gc::trainer& t, gc::horse& h);
// Forgets the last reserve asked, which a new world must not wander from.
void forgetAuctionReserve();

}  // namespace gc
