// The owner's creation, money and ledger, horses, trainer slots and relations, colours,
// statistics, and its daily and season steps.
#include "model/people/owner.h"

#include <algorithm>
#include <cstddef>

#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/people/trainer.h"
#include "model/rules/racing_rules.h"
#include "model/stable/stable.h"
#include "model/world/world.h"

namespace gc {

namespace {

// Owner numbers are kept below this by remainder, so 300012 becomes 12, and id is copied from the
// reduced number.
constexpr int kRegionFactor = 100000;
constexpr int kLedgerKeptDays = 7;
constexpr int kSnapshotDays = 14;
constexpr int kTrainingFeeDays = 7;
constexpr int kDefaultFeeLevel = 4;       // a trainer without a stable
constexpr int kOfferPriceStep = 500;
constexpr int kOfferMoveUnit = 6250;
constexpr int kOfferMoveStep = 250;

// The day's offer price every owner shares: one horse and day at a time.
struct offerCache {
    int horseId = 0;
    int day = -1;
    int price = 0;
};
// One cache serves all owners: a second owner asking about the same horse on the same day goes on
// from the last price. A question about another horse overwrites it.
offerCache gOfferCache;

// At least 1, because the colour setters divide by this count and a zero would break the
// remainder.
int colourCount() { return std::max(1, static_cast<int>(gGame.colourCount)); }

}  // namespace

// ---- creation -------------------------------------------------------------------------------

owner::owner(int number) {
    this->number = number % kRegionFactor;
    reset();
}

owner::owner() {
    number = 0;
    reset();
}

std::unique_ptr<owner> owner::ownerForPlayer(int64_t startingCash) {
    const regionRecord* tables = gWorld.regionTables(gWorld.currentRegion);
    const int listSize = tables != nullptr ? static_cast<int>(tables->owners.size()) : 0;
    auto o = std::make_unique<owner>(listSize / 2);
    // Set after construction, because reset clears both the player flag and the cash. The starting
    // sum makes no ledger entry.
    o->isPlayerOwner = 1;
    o->cash = startingCash;
    return o;
}

owner::~owner() = default;

void owner::reset() {
    preferredJockey = nullptr;
    stud = nullptr;
    number %= kRegionFactor;
    id = number;
    enquiryFromTrainerId = enquiryToTrainerId = enquiryHorseCount = 0;
    enquiryDaysLeft = 0;
    clearRaceRecord();
    careerPrize = seasonPrize = seasonWins = seasonRuns = careerWins = careerRuns = {};
    reservedStat = 0;
    dayCounterA = dayCounterB = {};
    winsBySeason = runsBySeason = rankBySeason = {};
    horsesBySeason = {};
    trainerRelation = {};
    trainerLoyaltyDays = {};
    isPlayerOwner = 0;
    cash = 0;
    silksColours = {};
    horsesPrizeSum = bestHorsePrize = worstHorsePrize = 0;
    racesFlat = racesJumps = 1;
    horses.clear();
    trainers = {};
    betStakesTotal = winningsTotal = 0;
    lastBuyDay = kNoBuyDay;
    buysThatDay = 0;
}

// ---- money ----------------------------------------------------------------------------------

void owner::addCash(int64_t amount, int code) {
    // Cash moves in every case; the ledger entry needs a player owner, a code and an amount other
    // than 0. Entries hold a hundred times the amount: 250 is stored as 25000 here and as -25000
    // by spendCash.
    cash += amount;
    if (code != 0 && isPlayerOwner != 0 && amount != 0)
        ledger.push_back({gGame.today, code, static_cast<int32_t>(static_cast<double>(amount) * 100.0)});
}

void owner::spendCash(int64_t amount, int code) {
    cash -= amount;
    if (code != 0 && isPlayerOwner != 0 && amount != 0)
        ledger.push_back({gGame.today, code, static_cast<int32_t>(-static_cast<double>(amount) * 100.0)});
}

void owner::payBetStake(int a) {
    spendCash(a, kLedgerOwnerBetStake);
    betStakesTotal += a;
}

void owner::addWinnings(int a) {
    addCash(a, kLedgerOwnerWinnings);
    winningsTotal += a;
}

// n counts from 1, so n = 1 is index 0. The pointer goes into the vector and holds only until an
// entry is added or pruned.
const LedgerEntry* owner::ledgerEntry(int n) const {
    return n >= 1 && n <= ledgerCount() ? &ledger[static_cast<std::size_t>(n) - 1] : nullptr;
}

void owner::pruneLedger(int today) {
    std::erase_if(ledger, [today](const LedgerEntry& e) { return e.day < today - kLedgerKeptDays; });
}

namespace {
int64_t horsesValue(const std::vector<gc::horse*>& horses) {
    int64_t sum = 0;
    for (const gc::horse* h : horses)
        if (h != nullptr && h->trainer() != nullptr) sum += h->trainer()->horseValue(h);
    return sum;
}
}  // namespace

void owner::recordCashSnapshot() {
    // The first snapshot is taken on whatever day comes first, later ones on days divisible by 14,
    // such as 28 and 42.
    if (!cashSnapshots.empty() && gGame.today % kSnapshotDays != 0) return;
    cashSnapshots.push_back({gGame.yearNumber, cash, horsesValue(horses)});
}

int owner::cashSnapshot(int n, int64_t& cashOut, int64_t& valueOut) const {
    if (n == 0) {
        cashOut = cash;
        valueOut = horsesValue(horses);
        return gGame.yearNumber;
    }
    if (n < 1 || n > static_cast<int>(cashSnapshots.size())) {
        cashOut = valueOut = 0;
        return 0;
    }
    const CashSnapshot& s = cashSnapshots[static_cast<std::size_t>(n) - 1];
    cashOut = s.cash;
    valueOut = s.value;
    return s.year;
}

// ---- horses ---------------------------------------------------------------------------------

bool owner::addHorse(horseSlot& slot, int fee) {
    if (slot.state == kSlotRetired || slot.state == kSlotEnded) return false;
    gc::horse* h = slot.horse();
    if (h == nullptr) return false;   // a slot without a horse gives the owner nothing to own
    horses.push_back(h);
    h->setOwner(this);
    if (fee != 0) spendCash(fee, kLedgerOwnerHorseFee);
    return true;
}

bool owner::removeHorse(gc::horse* h, int price) {
    const auto it = std::find(horses.begin(), horses.end(), h);
    // The null test is needed because find would match a null entry if the list held one.
    if (h == nullptr || it == horses.end()) return false;
    horses.erase(it);
    if (price != 0) addCash(price, kLedgerOwnerHorseSale);
    return true;
}

int owner::horsesWith(const gc::trainer* t) const {
    return static_cast<int>(std::count_if(horses.begin(), horses.end(),
                                          [t](const gc::horse* h) { return h != nullptr && h->trainer() == t; }));
}

int owner::horsesWithTrainer() const {
    return static_cast<int>(std::count_if(horses.begin(), horses.end(),
                                          [](const gc::horse* h) { return h != nullptr && h->trainer() != nullptr; }));
}

int owner::horsesWithoutTrainer() const { return horseCount() - horsesWithTrainer(); }

int owner::unracedOfAge(int age) const {
    return static_cast<int>(std::count_if(horses.begin(), horses.end(), [age](const gc::horse* h) {
        return h != nullptr && h->age() == age && h->isUnraced();
    }));
}

gc::horse* owner::randomHorse(int& n) const {
    n = 0;
    if (horses.empty()) return nullptr;
    const int k = randInt(horseCount());
    n = k + 1;
    return horses[static_cast<std::size_t>(k)];
}

// Quotes up to 4% above the value and counts each quote other than 0 as a purchase of that day. A
// value of 10000 gives 10000 to 10399.
int owner::buyPrice(const gc::horse& /*h*/, int value, int day) {
    if (day != lastBuyDay) {
        lastBuyDay = day;
        buysThatDay = 0;
    }
    // Quotes already made today use up room: with 510 horses held and two quotes made, 3 exceeds
    // the 2 places left and the answer is 0.
    if (buysThatDay + 1 > kOwnerMaxHorses - horseCount()) return 0;
    const int price = value + randInt(static_cast<int>(value * 0.04));
    if (price != 0) ++buysThatDay;
    return price;
}

void owner::clearOfferCache() { gOfferCache = offerCache{}; }

// The first quote for a horse on a day is a share of its value, rounded down to 500. Later ones
// that day move from the last price and ignore value and wantsToSell. Although const, the method
// writes the shared cache.
int owner::offerPrice(const gc::horse& h, int value, bool wantsToSell) const {
    offerCache& cache = gOfferCache;
    if (cache.horseId == h.id && cache.day == gGame.today) {
        // A price of 50000 gives d = 8 * 250 = 2000, so the move is -1000 to 999. Below 6250 d is
        // 0 and the price stands still.
        const int d = (cache.price / kOfferMoveUnit) * kOfferMoveStep;
        if (d != 0) cache.price += randInt(d) - d / 2;
        return cache.price;
    }
    if (isPlayerOwner != 0 && wantsToSell) return 0;
    const double share = randInt(3) == 0 ? 0.75 : 0.85;
    const int price = static_cast<int>(value * share) / kOfferPriceStep * kOfferPriceStep;
    cache = {h.id, gGame.today, price};
    return price;
}

// ---- trainer slots and relations ------------------------------------------------------------

int owner::trainerIndex(const gc::trainer* t) const {
    // Without this test null would match the first empty slot, and 0 has to mean that there is no
    // slot.
    if (t == nullptr) return 0;
    for (int i = 0; i < kOwnerTrainerSlots; ++i)
        if (trainers[i] == t) return i + 1;
    return 0;
}

void owner::setTrainerSlot(int slot, gc::trainer* t) {
    if (slot < 1 || slot > kOwnerTrainerSlots) return;
    trainers[slot - 1] = t;
    // Every change of a slot starts afresh with relation 80 and no loyalty days, and so does
    // emptying it.
    trainerRelation[slot - 1] = kNewSlotRelation;
    trainerLoyaltyDays[slot - 1] = 0;
}

void owner::emptySlot(int slot) { setTrainerSlot(slot, nullptr); }

// Takes the first empty slot; with none empty, the first whose trainer counts no more of the
// owner's horses than t does. Horses must have moved before the call, or horsesWith(t) misses
// them.
bool owner::addTrainerSlot(gc::trainer* t) {
    for (int i = 1; i <= kOwnerTrainerSlots; ++i)
        if (trainers[i - 1] == nullptr) {
            setTrainerSlot(i, t);
            return true;
        }
    const int b = horsesWith(t);
    for (int i = 1; i <= kOwnerTrainerSlots; ++i) {
        gc::trainer* s = trainers[i - 1];
        if (s == t) continue;
        int d = horsesWith(s);
        // A player's trainer holding any of the horses is not pushed out lightly.
        if (gWorld.isPlayerTrainer(s) && d > 0) d = 100;
        if (b >= d) {
            setTrainerSlot(i, t);
            return true;
        }
    }
    return false;
}

// Brings the slots in line with a move of horses. It must run after the transfer, because b and c
// are counted from the horses' present trainers. The slot of from is handed to to, emptied or
// left; if to still has none, it then seeks one through addTrainerSlot.
void owner::updateTrainerSlots(gc::trainer* from, gc::trainer* to) {
    const int p = trainerIndex(from);
    const int q = trainerIndex(to);
    const int b = horsesWith(from);
    const int c = horsesWith(to);
    bool gaveSlot = false;
    if (p != 0) {
        if (b == 0 && q == 0 && c > b) {
            setTrainerSlot(p, to);
            gaveSlot = true;
        } else if (b == 0) {
            emptySlot(p);
        } else if (!gWorld.isPlayerTrainer(from) && q == 0 && c > b) {
            // from still has horses here, yet a trainer who is not a player's loses the slot once
            // to has more: 2 against 3 is enough.
            setTrainerSlot(p, to);
            gaveSlot = true;
        }
    }
    if (q == 0 && !gaveSlot && to != nullptr) addTrainerSlot(to);
}

void owner::clearTrainerIfEmpty(const gc::trainer* t) {
    const int slot = trainerIndex(t);
    if (slot != 0 && horsesWith(t) == 0) emptySlot(slot);
}

gc::trainer* owner::firstTrainer() const {
    for (gc::trainer* t : trainers)
        if (t != nullptr) return t;
    return nullptr;
}

bool owner::hasPlayerTrainer() const {
    return std::any_of(trainers.begin(), trainers.end(), [](const gc::trainer* t) { return gWorld.isPlayerTrainer(t); });
}

int owner::trainerCount() const {
    return static_cast<int>(std::count_if(trainers.begin(), trainers.end(), [](const gc::trainer* t) { return t != nullptr; }));
}

void owner::raiseRelation(int slot, int delta) {
    if (slot < 1 || slot > kOwnerTrainerSlots) return;
    int8_t& r = trainerRelation[slot - 1];
    // The clamp to 0..100 also keeps the sum within int8_t: 95 + 12 is stored as 100.
    r = static_cast<int8_t>(std::clamp(r + delta, 0, kRelationMax));
}

void owner::lowerRelation(int slot, int delta) { raiseRelation(slot, -delta); }

int owner::relationWith(const gc::trainer* t) const {
    const int slot = trainerIndex(t);
    if (slot != 0) return trainerRelation[slot - 1];
    return t != nullptr ? static_cast<int>(t->reputation() * 0.9) : 0;
}

gc::trainer* owner::trainerOfSlot(int slot, uint8_t& value) const {
    // Set before the tests, so an empty or unknown slot reports 80 along with the null trainer.
    value = kNewSlotRelation;
    if (slot < 1 || slot > kOwnerTrainerSlots || trainers[slot - 1] == nullptr) return nullptr;
    gc::trainer* t = trainers[slot - 1];
    value = static_cast<uint8_t>(weighBySatisfaction(trainerRelation[slot - 1], t));
    return t;
}

// Rates a player's trainer 0 to 3 by holding what it charges against its standing with the owner.
// 2 is neutral and the answer for every other trainer; weighBySatisfaction turns the rating into a
// factor.
int owner::satisfaction(const gc::trainer* t) const {
    if (t == nullptr || !gWorld.isPlayerTrainer(t)) return 2;
    int f = t->stable() != nullptr ? t->stable()->feeLevel : kDefaultFeeLevel;
    const int share = t->prizeShareLevel;
    if (share >= 4) ++f;
    if (share == 5) ++f;
    if (share <= 2) --f;
    if (share == 1) --f;
    f = std::clamp(f, 1, 10);
    // Fee levels go in pairs: 1 and 2 ask for 0, 3 and 4 for 20, up to 80 for 9 and 10. Fee level
    // 4 with prize share 5 makes 6 and a = 40, so a relation of 55 rates 3, 40 rates 2, 30 rates 1
    // and 29 rates 0.
    const int a = ((f - 1) / 2) * 20;
    const int slot = trainerIndex(t);
    if (slot != 0) {
        const int r = trainerRelation[slot - 1];
        if (r >= a + 15) return 3;
        if (r >= a) return 2;
        if (r >= a - 10) return 1;
        return 0;
    }
    // Without a slot, prestige takes the place of the relation, with wider bands: for a = 40 the
    // bounds are 60, 35 and 20, so a prestige of 80 just rates 3.
    const float x = static_cast<float>(t->prestige) * 0.75f;
    if (x >= static_cast<float>(a + 20)) return 3;
    if (x >= static_cast<float>(a - 5)) return 2;
    if (x >= static_cast<float>(a - 20)) return 1;
    return 0;
}

int owner::weighBySatisfaction(int value, const gc::trainer* t) const {
    switch (satisfaction(t)) {
        case 0: return value / 2;
        case 1: return static_cast<int>(value * 0.8);
        case 3: return static_cast<int>(value * 1.2);
        default: return value;
    }
}

void owner::dropEmptySlots() {
    for (int i = 1; i <= kOwnerTrainerSlots; ++i)
        if (trainers[i - 1] != nullptr && horsesWith(trainers[i - 1]) == 0) emptySlot(i);
}

// ---- colours --------------------------------------------------------------------------------

void owner::setColoursFromNumber() {
    const int n = colourCount();
    const int a = number % n + 1;
    // Silks slot 0 gets the same colour twice, slot 1 that colour and a drawn one. Number 37 with
    // 18 colours gives 37 % 18 + 1 = 2.
    silksColours[0][0] = silksColours[0][1] = silksColours[1][0] = static_cast<int16_t>(a);
    silksColours[1][1] = static_cast<int16_t>(randInt(n) + 1);
    // Half of the owners who are not players also get a drawn colour B in slot 0, and that of slot
    // 1 is redrawn until the two differ.
    if (isPlayerOwner == 0 && randInt(2) != 0) {
        silksColours[1][0] = static_cast<int16_t>(randInt(n) + 1);
        // With a single colour there is no other to draw.
        do {
            silksColours[1][1] = static_cast<int16_t>(randInt(n) + 1);
        } while (n > 1 && silksColours[1][1] == silksColours[1][0]);
    }
}

void owner::setColoursFromNumberPlus(int k) {
    const int n = colourCount();
    const int a = (k + number) % n + 1;
    silksColours[0][0] = silksColours[0][1] = silksColours[1][0] = static_cast<int16_t>(a);
    silksColours[1][1] = static_cast<int16_t>(randInt(n) + 1);
}

bool owner::setColours(int a) {
    if (a == 0) return false;
    silksColours[0][0] = silksColours[0][1] = silksColours[1][0] = static_cast<int16_t>(a);
    silksColours[1][1] = static_cast<int16_t>(randInt(colourCount()) + 1);
    return true;
}

// ---- statistics and periodic updates --------------------------------------------------------

namespace {
bool ownersAct() { return gGame.gameMode == kOwnerGameMode || gGame.gameMode == kOwnerGameModeB; }
}  // namespace

bool owner::recordRun(int result, int raceType, int featureRace, int prize, int raceFigure, gc::horse* h,
                      int runners, bool jumps, bool deadHeat, int programmeKey, int programmeValue) {
    if (!ownersAct()) return false;
    // In a dead heat the runner given second place counts as a winner. This must come before the
    // counts and the reaction, which read the changed result.
    if (result == 2 && deadHeat) result = 1;
    const int c = jumps ? 1 : 0;
    ++seasonRuns[c];
    ++careerRuns[c];
    ++runsBySeason[c][0];
    if (result == 1) {
        ++seasonWins[c];
        ++careerWins[c];
        ++winsBySeason[c][0];
    }
    careerPrize[c] += prize;
    seasonPrize[c] += prize;
    recordRaceResult(result, raceType, featureRace != 0, c);
    if (result == 1 && featureRace != 0)
        addBigWin(featureRace, raceFigure, runners, 0, h, programmeKey, programmeValue);
    return reactToRun(result, raceType, featureRace, prize, h, runners);
}

void owner::dailyUpdate(const ownerRaceDays* days) {
    if (!ownersAct()) return;
    // A counter at -1 is not running and stays as it is; seasonEnd keeps to the same rule.
    for (auto* counters : {&dayCounterA, &dayCounterB})
        for (int32_t& d : *counters)
            if (d != -1) ++d;
    for (uint8_t& loyalty : trainerLoyaltyDays)
        if (loyalty != 0) --loyalty;
    // Reviews are spread over five days by id: id 12 reviews on days whose remainder by 5 is 2.
    // Player owners get the cash snapshot instead.
    if (isPlayerOwner != 0) recordCashSnapshot();
    else if (gGame.today % kOwnerReviewDays == id % kOwnerReviewDays) reviewHorses();
    // On the day the count reaches 0 the enquiry lapses, and the owner is free to make another.
    if (enquiryDaysLeft != 0 && --enquiryDaysLeft == 0)
        enquiryFromTrainerId = enquiryToTrainerId = enquiryHorseCount = 0;
    if (days != nullptr) askAboutRaces(*days);

    if (gGame.today % kTrainingFeeDays != 0) return;
    // The weekly training fees for the horses with each player trainer.
    std::vector<std::pair<gc::trainer*, int>> fees;
    for (gc::horse* h : horses) {
        gc::trainer* t = h != nullptr ? h->trainer() : nullptr;
        if (!gWorld.isPlayerTrainer(t)) continue;
        const int fee = t->stable() != nullptr ? t->stable()->trainingFee(0) : 0;
        auto it = std::find_if(fees.begin(), fees.end(), [t](const auto& f) { return f.first == t; });
        if (it == fees.end()) fees.emplace_back(t, fee);
        else it->second += fee;
    }
    // Ordered by trainer id, so that the order of payment does not depend on the horse list.
    std::sort(fees.begin(), fees.end(), [](const auto& a, const auto& b) { return a.first->id < b.first->id; });
    for (const auto& [t, total] : fees)
        if (total != 0) t->addCash(total, kLedgerTrainingFees);
}

void owner::seasonEnd(int c) {
    const int breakDays = gWorld.offSeasonLength();
    for (int k = 0; k < kOwnerCodes; ++k) {
        // c = 0 closes index 0, c = 1 closes index 1, and another value closes both.
        if ((k == 0 && c == 1) || (k == 1 && c == 0)) continue;
        if (dayCounterA[k] != -1) dayCounterA[k] += breakDays;
        if (dayCounterB[k] != -1) dayCounterB[k] += breakDays;
        seasonRuns[k] = 0;
        seasonWins[k] = 0;
        seasonPrize[k] = 0;
        // Bets, ledger and the current horse count are not kept per code, so they are reset once,
        // with index 0.
        if (k == 0) {
            horsesBySeason[0] = 0;
            betStakesTotal = 0;
            winningsTotal = 0;
            ledger.clear();
        }
    }
}

namespace {

template <std::size_t N>
void shiftSeasons(std::array<int32_t, N>& table) {
    // Copying from the back keeps an entry from being overwritten before it has moved. The oldest
    // falls off and index 0 is free for the new season: {5, 3, 2} becomes {0, 5, 3}.
    std::copy_backward(table.begin(), table.end() - 1, table.end());
    table[0] = 0;
}

}  // namespace

void owner::seasonHistoryEnd(int c) {
    if (c != 1) {
        // Rank and horse count are written at index 0 before the shift, so they land at index 1
        // beside the wins and runs recordRun gathered.
        rankBySeason[0][0] = gRules.ownerRank(0, gWorld.ownerListId(this));
        horsesBySeason[0] = horseCount();
        shiftSeasons(winsBySeason[0]);
        shiftSeasons(runsBySeason[0]);
        shiftSeasons(rankBySeason[0]);
        shiftSeasons(horsesBySeason);
    }
    if (c != 0) {
        rankBySeason[1][0] = gRules.ownerRank(1, gWorld.ownerListId(this));
        shiftSeasons(winsBySeason[1]);
        shiftSeasons(runsBySeason[1]);
        shiftSeasons(rankBySeason[1]);
    }
}

}  // namespace gc
