// gc::horseAuction: lots, reserves, the AI bidders, the live clock, the sale and the saved section.
#include "model/news/horse_auction.h"

#include <algorithm>

#include "model/core/binary_stream.h"
#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/news/mailbox.h"
#include "model/news/newspaper.h"
#include "model/people/owner.h"
#include "model/people/trainer.h"
#include "model/rules/loc_text.h"
#include "model/rules/racing_rules.h"
#include "model/world/world.h"

namespace gc {

namespace {

// Runs the horse sales from entry to hammer. Lots sit in parallel arrays under the numbers 1 to
// count_. prepare clears old bids, fills in reserves and draws bidders with their limits for the
// lots on show. A lot is then either played live, with startLot followed by aiBidTick, playerBid
// and auctioneerTick on one time scale, or decided straight from the limits by hammer or
// decideAll. Both ways end in settle, which moves the horse and the money. save and load must keep
// the same field order.
constexpr int kBidderDrawTries = 5000;
// The fixed record ends in four bytes of padding after the bidders' limits.
constexpr int kRecordTail = 4;
constexpr int kRaiseTries = 30;
constexpr int kBidUnit = 50;
constexpr int kReserveUnit = 500;
// Share of the sale value asked as reserve; one time in three the lower share below applies.
constexpr float kReserveShare = 0.85f;
constexpr float kLowReserveShare = 0.75f;
constexpr int kReserveWanderUnit = 6250;
constexpr int kReserveWanderStep = 250;
constexpr int kBuyBackMargin = 5000;
// Minimum raise by the bidder's limit: above each threshold (scaled) the step named beside it.
struct raiseBand {
    int above;
    int step;
};
// Highest threshold first, because bidRound takes the first band the limit exceeds. Before
// scaling, a limit of exactly 50000 falls into the 30000 band.
constexpr raiseBand kRaiseBands[] = {{50000, 1500}, {30000, 1000}, {20000, 700}, {14000, 500}, {10000, 250}};
constexpr int kSmallestRaise = 100;
// The auctioneer waits this long after a bid before the calls, each lasting two seconds.
constexpr int kCallDelay = 2;
// With both values at 2 the calls come 4 and 6 seconds after the last bid, and the hammer falls at
// 8.
constexpr int kCallLength = 2;
constexpr int kYoungBuyAge = 3;

int idOfTrainer(const gc::trainer* t) { return t != nullptr ? gWorld.trainerListId(t) : 0; }
int idOfOwner(const gc::owner* o) { return o != nullptr ? gWorld.ownerListId(o) : 0; }

// Ids are 1-based places in horseSlots. The slot found may be null or hold another horse, so
// addLot checks both.
gc::horseSlot* slotOf(const gc::horse* h) {
    if (h == nullptr || h->id < 1 || static_cast<std::size_t>(h->id) > gWorld.horseSlots.size()) return nullptr;
    return gWorld.horseSlots[static_cast<std::size_t>(h->id - 1)];
}

// Every player trainer whose watch list holds the horse hears of the sale.
void tellWatchers(gc::horse* h) {
    const regionRecord* home = gWorld.regionTables(gGame.homeRegion);
    if (home == nullptr || gWorld.firstPlayerTrainer < 1) return;
    for (int k = 0; k < gGame.playerCount; ++k) {
        // firstPlayerTrainer is a 1-based place in the home region's list; the other players'
        // trainers follow directly after it.
        const int position = gWorld.firstPlayerTrainer + k;
        if (static_cast<std::size_t>(position) > home->trainers.size()) break;
        gc::trainer* t = home->trainers[static_cast<std::size_t>(position - 1)];
        int status = 0;
        if (t == nullptr || t->watchStatusOf(h, status) == 0 || !t->ensureMailbox()) continue;
        t->mailbox()->writeFollowedHorse(kLetterToBeAuctioned, h, nullptr, nullptr);
    }
}

// The last reserve asked: the horse, the day and the figure.
struct lastReserve {
    int horseId = 0;
    int day = -1;
    int figure = 0;
};
// A single memory: the figure for one horse is lost as soon as another horse is priced.
lastReserve gLastReserve;

}  // namespace

// A player's horse gets 0, no reserve.
int auctionReservePrice(const gc::trainer& t, const gc::horse& h) {
    if (t.isPlayer()) return 0;
    // Asked again for the same horse on the same day, the last figure only wanders a little.
    int& lastHorse = gLastReserve.horseId;
    int& lastDay = gLastReserve.day;
    int& lastFigure = gLastReserve.figure;
    if (lastHorse == h.id && lastDay == gGame.today && h.id != 0) {
        // A last figure of 20000 holds 3 full units, so d is 750 and the answer moves by -375 to
        // +374. The moved figure is stored, so repeated asking drifts on from there.
        const int d = lastFigure / kReserveWanderUnit * kReserveWanderStep;
        lastFigure += randInt(d) - d / 2;
        return lastFigure;
    }
    const float share = randInt(3) == 0 ? kLowReserveShare : kReserveShare;
    const int figure = static_cast<int>(static_cast<float>(h.saleValue()) * share);
    lastHorse = h.id;
    lastDay = gGame.today;
    // Rounded down to full 500s: a sale value of 12345 gives 10493 at 0.85 and becomes 10000; at
    // 0.75 it gives 9258 and becomes 9000.
    lastFigure = figure / kReserveUnit * kReserveUnit;
    return lastFigure;
}

void forgetAuctionReserve() { gLastReserve = lastReserve{}; }

// 0 means no buy-back bid: the answer for a player, and one time in ten for other trainers.
// Otherwise the limit is the sale value plus a random margin.
int auctionBuyBackLimit(const gc::trainer& t, const gc::horse& h) {
    if (t.isPlayer() || randInt(10) == 0) return 0;
    return h.saleValue() + gRules.scaleMoney(randInt(kBuyBackMargin));
}

// A value of 0 keeps the trainer out of the draw in drawBidders.
int auctionValuation(gc::trainer& t, gc::horse& h) { return t.auctionBid(&h, gGame.today); }

bool horseAuction::isWeeklyDay() const { return gGame.today % kAuctionWeekDays == 0; }

bool horseAuction::isOnShow(int lot) const { return valid(lot) && (isWeeklyDay() || daily_[at(lot)] != 0); }

// Turns the n-th lot on show into its lot number, or 0 if there is none. On a daily sale with lots
// 2 and 4 marked, n = 2 gives lot 4 and n = 3 gives 0.
int horseAuction::lotOnShow(int n, bool all) const {
    if (n < 1) return 0;
    if (all || isWeeklyDay()) return n <= count_ ? n : 0;
    for (int lot = 1; lot <= count_; ++lot)
        if (daily_[at(lot)] != 0 && --n == 0) return lot;
    return 0;
}

int horseAuction::lotsOnShow(bool all) const {
    if (all || isWeeklyDay()) return count_;
    return static_cast<int>(std::count_if(daily_.begin() + 1, daily_.begin() + 1 + count_, [](uint8_t d) { return d != 0; }));
}

// Answers nullptr when the horse became a new lot, otherwise the text to show.
const char* horseAuction::addLot(gc::horse* h, int connectionsMayBid, int reserve, int dailySale) {
    if (count_ >= kAuctionMaxLots || h == nullptr || h->id == 0) return loc_text(kTextAuctionFull);
    const gc::horseSlot* slot = slotOf(h);
    // The horse must really sit in the slot its id names, because settle hands that slot to the
    // buyer.
    if (h->trainer() == nullptr || slot == nullptr || slot->horse() != h || h->legendData != nullptr)
        return kGeneralParamError;
    for (int lot = 1; lot <= count_; ++lot)
        if (horseId_[at(lot)] == h->id) {
            // The new reserve is taken over even though a text comes back.
            reserve_[at(lot)] = reserve;
            return loc_text(kTextAlreadyALot);
        }
    const std::size_t n = at(++count_);
    horseId_[n] = h->id;
    connections_[n] = connectionsMayBid != 0 ? 1 : 0;
    reserve_[n] = reserve;
    bestBid_[n] = 0;
    bestTrainerId_[n] = 0;
    bestOwnerId_[n] = 0;
    sellerTrainerId_[n] = 0;
    sellerOwnerId_[n] = 0;
    daily_[n] = dailySale != 0 ? 1 : 0;
    bidderCount_[n] = 0;
    bidderTrainer_[n].fill(nullptr);
    bidderOwner_[n].fill(nullptr);
    bidderLimit_[n].fill(0);
    tellWatchers(h);
    return nullptr;
}

// Closes the gap so that lots 1 to count_ stay dense. Every per-lot array has to move here, or the
// data of different lots would mix. Later lots change their numbers, so loops that remove lots run
// downwards.
void horseAuction::removeLot(int n) {
    if (!valid(n)) return;
    for (int lot = n; lot < count_; ++lot) {
        const std::size_t to = at(lot), from = at(lot + 1);
        horseId_[to] = horseId_[from];
        daily_[to] = daily_[from];
        reserve_[to] = reserve_[from];
        bestBid_[to] = bestBid_[from];
        bestOwnerId_[to] = bestOwnerId_[from];
        bestTrainerId_[to] = bestTrainerId_[from];
        sellerOwnerId_[to] = sellerOwnerId_[from];
        sellerTrainerId_[to] = sellerTrainerId_[from];
        connections_[to] = connections_[from];
        reserved_[to] = reserved_[from];
        bidderCount_[to] = bidderCount_[from];
        bidderTrainer_[to] = bidderTrainer_[from];
        bidderOwner_[to] = bidderOwner_[from];
        bidderLimit_[to] = bidderLimit_[from];
    }
    const std::size_t last = at(count_);
    horseId_[last] = 0;
    daily_[last] = 0;
    reserve_[last] = bestBid_[last] = bestOwnerId_[last] = bestTrainerId_[last] = 0;
    sellerOwnerId_[last] = sellerTrainerId_[last] = reserved_[last] = bidderCount_[last] = 0;
    connections_[last] = 0;
    bidderTrainer_[last].fill(nullptr);
    bidderOwner_[last].fill(nullptr);
    bidderLimit_[last].fill(0);
    --count_;
    // With lot 3 current, removing lot 2 makes it lot 2; removing lot 3 leaves no current lot.
    if (currentLot_ == n) currentLot_ = 0;
    else if (currentLot_ > n) --currentLot_;
}

void horseAuction::clearBids() {
    bestBid_.fill(0);
    bestOwnerId_.fill(0);
    bestTrainerId_.fill(0);
    for (auto& row : bidderTrainer_) row.fill(nullptr);
    for (auto& row : bidderOwner_) row.fill(nullptr);
    for (auto& row : bidderLimit_) row.fill(0);
    bidderCount_.fill(0);
    reserved_.fill(0);
}

// Fills in reserves of 0, except where the connections may bid: there the trainer can hold the
// horse by bidding. A player's horse stays at 0 as well.
void horseAuction::setMissingReserves() {
    for (int lot = 1; lot <= count_; ++lot) {
        gc::horse* h = horseAt(at(lot));
        if (reserve_[at(lot)] != 0 || connections_[at(lot)] != 0 || h == nullptr || h->trainer() == nullptr) continue;
        reserve_[at(lot)] = auctionReservePrice(*h->trainer(), *h);
    }
}

// The horse's own trainer can take slot 1 and no other, and no trainer gets two slots.
void horseAuction::drawBidders(int lot) {
    gc::horse* h = horseAt(at(lot));
    if (h == nullptr) return;
    gc::trainer* own = h->trainer();
    int slot = 1;
    if (connections_[at(lot)] != 0 && (own == nullptr || !own->isPlayer()) && own != nullptr) {
        const int limit = auctionBuyBackLimit(*own, *h);
        if (limit != 0) {
            bidderTrainer_[at(lot)][1] = own;
            bidderLimit_[at(lot)][1] = limit;
            slot = 2;
        }
    }
    // wanted counts slots in total, the own trainer's included. On a lot without connections, a
    // lone bidder becomes two or three bidders two times in three.
    int wanted = randInt(kAuctionMaxBidders) + 1;
    if (wanted == 1 && connections_[at(lot)] == 0 && randInt(3) != 0) wanted = 2 + randInt(2);
    while (slot <= wanted) {
        bool found = false;
        for (int tries = 0; tries < kBidderDrawTries && !found; ++tries) {
            gc::trainer* t = gRules.pickTrainerForHorse(h);
            if (t == nullptr || t == own) continue;
            bool already = false;
            for (int s = 1; s < slot; ++s) already = already || bidderTrainer_[at(lot)][static_cast<std::size_t>(s)] == t;
            if (already) continue;
            const int limit = auctionValuation(*t, *h);
            if (limit == 0) continue;
            bidderTrainer_[at(lot)][static_cast<std::size_t>(slot)] = t;
            bidderLimit_[at(lot)][static_cast<std::size_t>(slot)] = limit;
            found = true;
        }
        // An unfilled slot lowers the target and is searched again while still wanted. With two
        // slots filled and wanted at 4, two failed searches bring it to 2 and end the loop, so
        // wanted finishes as the number of filled slots.
        if (found) ++slot;
        else --wanted;
    }
    bidderCount_[at(lot)] = wanted;
}

void horseAuction::prepare() {
    // A best bid left from before would count as the standing bid in bidRound and settle.
    clearBids();
    setMissingReserves();
    for (int lot = 1; lot <= count_; ++lot)
        if (isOnShow(lot)) drawBidders(lot);
}

void horseAuction::startLot(int time, int n) {
    // n counts the lots on show. Without an n-th one currentLot_ is 0, and bids are refused.
    currentLot_ = lotOnShow(n);
    // All marks start together, so the calls for a lot without bids count from its start.
    clock = lotStartTime = lastAiRoundTime = lastBidTime = time;
}

// nullptr means a bid that reaches the reserve. A bid below the reserve is booked too and restarts
// the calls; its text is a notice, not a refusal. No money moves before settle.
const char* horseAuction::playerBid(gc::trainer* t, gc::owner* o, int amount, int time) {
    if (!valid(currentLot_) || t == nullptr) return kGeneralParamError;
    const std::size_t lot = at(currentLot_);
    gc::horse* h = horseAt(lot);
    if (t->isStableFull() && (h == nullptr || h->trainer() != t)) return loc_text(kTextStableFull);
    if (amount <= bestBid_[lot]) return loc_text(kTextBidTooLow);
    if (!t->canAfford(amount)) return loc_text(kTextCannotAfford);
    bestBid_[lot] = amount;
    bestTrainerId_[lot] = idOfTrainer(t);
    if (o != nullptr) bestOwnerId_[lot] = idOfOwner(o);
    lastBidTime = time;
    return amount < reserve_[lot] ? loc_text(kTextBelowReserve) : nullptr;
}

// Makes at most one raise, trying random slots until a bidder can go higher. False means that no
// pick led to a raise, not that all limits are used up.
bool horseAuction::bidRound(int lot) {
    if (!valid(lot) || bidderCount_[at(lot)] <= 0) return false;
    const std::size_t n = at(lot);
    gc::horse* h = horseAt(n);
    for (int tries = 0; tries < kRaiseTries; ++tries) {
        const int slot = randInt(bidderCount_[n]) + 1;
        gc::trainer* t = bidderTrainer_[n][static_cast<std::size_t>(slot)];
        if (t == nullptr) continue;
        // A full yard only bids to keep its own horse.
        if (t->isStableFull() && !(connections_[n] != 0 && h != nullptr && h->trainer() == t)) continue;
        const int id = idOfTrainer(t);
        if (bestBid_[n] != 0 && bestTrainerId_[n] == id) continue;
        // The first bid builds on the reserve, so an AI opening bid lies above it.
        const int current = bestBid_[n] != 0 ? bestBid_[n] : reserve_[n];
        const int limit = bidderLimit_[n][static_cast<std::size_t>(slot)];
        if (current >= limit) continue;
        int minimum = gRules.scaleMoney(kSmallestRaise);
        for (const raiseBand& band : kRaiseBands)
            if (limit > gRules.scaleMoney(band.above)) {
                minimum = gRules.scaleMoney(band.step);
                break;
            }
        const int gap = limit - current;
        // Before scaling, a limit of 12000 has a minimum raise of 250. At 8000 a quarter of the
        // gap is 1000, which bids 9000. At 11200 the quarter is 200, too small, so the whole gap
        // of 800 is taken and the bidder goes to the limit.
        int step = randInt(10) == 0 ? gap / 2 : gap / 4;
        if (step <= minimum) step = gap;
        // Rounding down keeps the bid within the limit; a rest below 50 is not bid.
        step = step / kBidUnit * kBidUnit;
        if (step < kBidUnit) continue;
        bestBid_[n] = current + step;
        bestTrainerId_[n] = id;
        bestOwnerId_[n] = 0;
        return true;
    }
    return false;
}

// Runs a bidding round at most once per second. True means that the round was held, even if nobody
// raised.
bool horseAuction::aiBidTick(int time) {
    clock = time;
    if (time - lastAiRoundTime < 1) return false;
    lastAiRoundTime = time;
    if (bidRound(currentLot_)) lastBidTime = time;
    return true;
}

// nullptr tells the caller that the lot is settled, and startLot has to come before the next tick.
// After a sale the horse's trainer is the buyer, so settling the same lot again would take the
// buy-back path and charge commission.
const char* horseAuction::auctioneerTick(int time) {
    clock = time;
    const int e = time - lastBidTime;
    if (e > kCallDelay) {
        const int g = (e - kCallDelay) / kCallLength;
        if (g == 1) return loc_text(kTextGoingOnce);
        if (g == 2) return loc_text(kTextGoingTwice);
        if (g > 2) {
            settleCurrentLot();
            return nullptr;
        }
    }
    return loc_text(kTextBidding);
}

void horseAuction::settleCurrentLot() {
    if (count_ == 0) return;
    settle(currentLot_);
}

// The lot and its bids stay in the list whatever the outcome; clearAfterDay takes them out.
void horseAuction::settle(int lot) {
    if (!valid(lot)) return;
    const std::size_t n = at(lot);
    gc::horse* h = horseAt(n);
    const int bid = bestBid_[n];
    if (h == nullptr || bid == 0 || bestTrainerId_[n] == 0 || bid < reserve_[n]) return;
    gc::trainer* seller = h->trainer();
    // Noted before the horse changes hands, as h->trainer() is the buyer after a sale.
    sellerTrainerId_[n] = idOfTrainer(seller);
    sellerOwnerId_[n] = idOfOwner(h->owner());
    if (seller == nullptr) return;
    if (bestTrainerId_[n] == sellerTrainerId_[n]) {
        // The connections bought the horse back: it stays, and the house takes its commission.
        seller->spendCashFloat(kBuyBackCommission * static_cast<float>(bid), kLedgerAuctionCommission);
        return;
    }
    // A bid equal to the reserve does not sell.
    if (bid <= reserve_[n]) return;
    gc::trainer* buyer = gWorld.trainer(bestTrainerId_[n]);
    if (buyer == nullptr) return;
    // Removal comes first: if it is refused, the buyer is not charged.
    if (!seller->removeHorse(h, static_cast<int32_t>(static_cast<float>(bid) * kSellerShare), false)) return;
    if (buyer->addHorse(slotOf(h), bid, false, nullptr)) {
        gNews.writeHorseSaleStory(h, buyer);
    } else {
        seller->addHorse(slotOf(h), bid, false, nullptr);   // the buyer could not take it in
    }
    // A young horse bought by a player on the season's first day starts its season afresh.
    if (gGame.today == gWorld.seasonStart() && h->trainer() != nullptr && h->trainer()->isPlayer() &&
        h->age() < kYoungBuyAge) {
        gEntries.withdrawEverywhere(*h);
        h->trainer()->dropHorseRequests(h->id);
    }
}

// Books the highest limit itself as the bid, not just a step above the second. A reserve of 5000
// and limits of 6000, 9000 and 8000 end at 9000. Between equal limits the earlier slot wins, and a
// standing bid that no limit tops remains.
void horseAuction::decideFromLimits(int lot) {
    const std::size_t n = at(lot);
    for (int slot = 1; slot <= bidderCount_[n] && slot < kAuctionBidderSlots; ++slot) {
        const int limit = bidderLimit_[n][static_cast<std::size_t>(slot)];
        gc::trainer* t = bidderTrainer_[n][static_cast<std::size_t>(slot)];
        if (t == nullptr || limit <= reserve_[n] || limit <= bestBid_[n]) continue;
        bestBid_[n] = limit;
        bestTrainerId_[n] = idOfTrainer(t);
        bestOwnerId_[n] = 0;
    }
}

// Decides one lot on the spot, on top of bids already made. The out values give the best bid
// whether or not settle sells; without an n-th lot they stay untouched.
bool horseAuction::hammer(int n, int& bestBidOut, int& bidderTrainerId, int& bidderOwnerId, int& reserveOut) {
    const int lot = lotOnShow(n);
    if (lot == 0) return false;
    currentLot_ = lot;
    decideFromLimits(lot);
    bestBidOut = bestBid_[at(lot)];
    bidderTrainerId = bestTrainerId_[at(lot)];
    bidderOwnerId = bestOwnerId_[at(lot)];
    reserveOut = reserve_[at(lot)];
    settle(lot);
    return true;
}

void horseAuction::decideAll() {
    // Drops bids made before, so the drawn limits alone decide.
    prepare();
    const int shown = lotsOnShow();
    for (int n = 1; n <= shown; ++n) {
        startLot(0, n);
        if (currentLot_ == 0) continue;
        decideFromLimits(currentLot_);
        settle(currentLot_);
    }
}

void horseAuction::clearAfterDay(bool all) {
    if (all || isWeeklyDay()) {
        // clearAll also wipes the closed-day mark, so markDayClosed has to come after this to
        // last.
        clearAll();
    } else {
        for (int lot = count_; lot >= 1; --lot)
            if (daily_[at(lot)] != 0) removeLot(lot);
    }
    currentLot_ = 0;
}

bool horseAuction::isDayClosed() const {
    // Day 0 means that no day is marked. Without the year the mark would also match the same day
    // number of another year.
    return closedDay_ != 0 && closedDay_ == gGame.today && closedYear_ == gGame.yearNumber;
}

void horseAuction::markDayClosed() {
    closedYear_ = gGame.yearNumber;
    closedDay_ = gGame.today;
}

void horseAuction::clearAll() {
    closedYear_ = closedDay_ = 0;
    count_ = 0;
    currentLot_ = 0;
    clearBids();
    horseId_.fill(0);
    daily_.fill(0);
    sellerOwnerId_.fill(0);
    sellerTrainerId_.fill(0);
    connections_.fill(0);
    reserve_.fill(0);
}

// Lots hold ids, not pointers, so the horse is looked up afresh and callers must expect null.
gc::horse* horseAuction::horseAt(std::size_t n) const {
    return n < horseId_.size() && horseId_[n] != 0 ? gWorld.horse(horseId_[n]) : nullptr;
}

void horseAuction::withdrawHorse(int horseId) {
    if (horseId == 0) return;
    for (int lot = count_; lot >= 1; --lot)
        if (horseId_[at(lot)] == horseId) removeLot(lot);
}

int horseAuction::lotHorseId(int lot) const {
    const gc::horse* h = lotHorse(lot);
    return h != nullptr ? h->id : 0;
}

// Gives the trainer the horse has now: after a sale the buyer, while sellerTrainerId_ keeps the
// one who sold.
int horseAuction::lotTrainerId(int lot) const {
    const gc::horse* h = lotHorse(lot);
    return h != nullptr ? idOfTrainer(h->trainer()) : 0;
}

gc::trainer* horseAuction::bidder(int lot, int slot) const {
    if (!valid(lot) || slot < 1 || slot >= kAuctionBidderSlots) return nullptr;
    return bidderTrainer_[at(lot)][static_cast<std::size_t>(slot)];
}

int horseAuction::bidderLimit(int lot, int slot) const {
    if (!valid(lot) || slot < 1 || slot >= kAuctionBidderSlots) return 0;
    return bidderLimit_[at(lot)][static_cast<std::size_t>(slot)];
}

void horseAuction::setBidder(int lot, int slot, gc::trainer* t, int limit) {
    if (!valid(lot) || slot < 1 || slot >= kAuctionBidderSlots) return;
    bidderTrainer_[at(lot)][static_cast<std::size_t>(slot)] = t;
    bidderLimit_[at(lot)][static_cast<std::size_t>(slot)] = limit;
    // The count rises to the highest slot set and does not fall here. Setting slot 3 of a lot
    // without bidders gives a count of 3 with two empty slots, which the bidding loops skip.
    bidderCount_[at(lot)] = std::max(bidderCount_[at(lot)], slot);
}

bool horseAuction::hasHorse(int horseId, bool all) const {
    if (horseId == 0) return false;
    for (int lot = 1; lot <= count_; ++lot)
        if ((all || isOnShow(lot)) && lotHorseId(lot) == horseId) return true;
    return false;
}

// The closed-day mark is not part of the record; load starts without one.
void horseAuction::save(binaryWriter& out, bool clearAfter) {
    const auto ints = [&out](const lotInts& a) {
        for (int32_t v : a) out.i32(v);
    };
    const auto bytes = [&out](const lotBytes& a) {
        for (uint8_t v : a) out.u8(v);
    };
    out.i32(clock);
    out.i32(lotStartTime);
    out.i32(lastAiRoundTime);
    out.i32(lastBidTime);
    out.i32(currentLot_);
    // Reference words carry the ids they refer to; only the id block is read back for horses.
    for (std::size_t n = 0; n < horseId_.size(); ++n) out.i32(horseAt(n) != nullptr ? horseId_[n] : 0);
    bytes(daily_);
    out.zeros(1);
    out.i32(count_);
    ints(reserve_);
    ints(bestBid_);
    ints(bestOwnerId_);
    ints(bestTrainerId_);
    ints(sellerOwnerId_);
    ints(sellerTrainerId_);
    bytes(connections_);
    out.zeros(1);
    ints(reserved_);
    ints(bidderCount_);
    for (const auto& row : bidderTrainer_)
        for (const gc::trainer* t : row) out.i32(idOfTrainer(t));
    for (const auto& row : bidderOwner_)
        for (const gc::owner* o : row) out.i32(idOfOwner(o));
    for (const auto& row : bidderLimit_)
        for (int32_t v : row) out.i32(v);
    out.zeros(kRecordTail);
    // Unused slots write 0, which keeps the block at its fixed length.
    for (int lot = 0; lot < kAuctionLotSlots; ++lot) out.i32(lot >= 1 && lot <= count_ ? lotHorseId(lot) : 0);
    if (clearAfter) clearAll();
}

// The world's horses, trainers and owners must be in place first, because their ids are resolved
// here.
bool horseAuction::load(binaryReader& in) {
    // Checked before any field changes, so a short section leaves the auction as it was.
    if (in.remaining() < static_cast<std::size_t>(kAuctionRecordBytes + kAuctionIdBlockBytes)) {
        in.fail("short auction section");
        return false;
    }
    const auto ints = [&in](lotInts& a) {
        for (int32_t& v : a) v = in.i32();
    };
    const auto bytes = [&in](lotBytes& a) {
        for (uint8_t& v : a) v = in.u8();
    };
    closedYear_ = closedDay_ = 0;
    clock = in.i32();
    lotStartTime = in.i32();
    lastAiRoundTime = in.i32();
    lastBidTime = in.i32();
    currentLot_ = in.i32();
    in.skip(kAuctionLotSlots * 4);
    bytes(daily_);
    in.skip(1);
    // Clamped at once, because count_ bounds the loops over the fixed arrays.
    count_ = std::clamp(in.i32(), 0, kAuctionMaxLots);
    ints(reserve_);
    ints(bestBid_);
    ints(bestOwnerId_);
    ints(bestTrainerId_);
    ints(sellerOwnerId_);
    ints(sellerTrainerId_);
    bytes(connections_);
    in.skip(1);
    ints(reserved_);
    ints(bidderCount_);
    // Bidders are drawn again by prepare before any bidding; the stored ones are kept only
    // where they still resolve.
    for (auto& row : bidderTrainer_)
        for (gc::trainer*& t : row) {
            const int id = in.i32();
            t = id != 0 ? gWorld.trainer(id) : nullptr;
        }
    for (auto& row : bidderOwner_)
        for (gc::owner*& o : row) {
            const int id = in.i32();
            o = id != 0 ? gWorld.owner(id) : nullptr;
        }
    for (auto& row : bidderLimit_)
        for (int32_t& v : row) v = in.i32();
    in.skip(kRecordTail);
    // Keeps the slots drawn in bidRound inside the arrays whatever the file holds.
    for (int32_t& c : bidderCount_) c = std::clamp(c, 0, kAuctionMaxBidders);
    for (int lot = 0; lot < kAuctionLotSlots; ++lot) {
        // Read for unused slots too, to keep the stream in step.
        const int id = in.i32();
        // An id that no longer resolves leaves its lot in the list with id 0; such a lot draws no
        // bidders and settle passes it over.
        horseId_[at(lot)] = lot >= 1 && lot <= count_ && gWorld.horse(id) != nullptr ? id : 0;
    }
    if (currentLot_ < 0 || currentLot_ > count_) currentLot_ = 0;
    return in.ok();
}

}  // namespace gc
