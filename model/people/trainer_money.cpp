// gc::trainer: construction, cash and its ledger, prizes, prestige, penalties, ride notes,
// silks colours, the bank loan and the milestones forwards.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "model/betting/money_units.h"
#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_status_list.h"
#include "model/news/mailbox.h"
#include "model/people/bank_loan.h"
#include "model/people/milestones_record.h"
#include "model/people/pending_requests.h"
#include "model/people/trainer.h"
#include "model/rules/racing_rules.h"
#include "model/stable/stable.h"
#include "model/world/world.h"

namespace gc {

namespace {
constexpr int kNumberModulus = 100000;
constexpr int kMaxSkill = 100;
constexpr double kPrizeDeduction = 0.08;
constexpr std::array<int, 6> kPrizeSharePercents{0, 6, 8, 10, 12, 15};
constexpr int kBigFeaturePrize = 100000;
constexpr int kTopFeaturePrize = 700000;
constexpr int kMaxSuspensionFromInquiry = 14;
constexpr int kReputationCap = 100;
constexpr uint64_t kGuardKey = 0x5bd1e9955bd1e995ULL;
// The weekday order in which the weekly plan hands out work days.
constexpr std::array<int, 7> kPlanOrder{0, 3, 5, 1, 4, 6, 2};

// Mixes the cash with the key, then rotates the 64 bits left by 17 (17 + 47 = 64). Both steps are
// reversible, so two different cash values can't share a guard. The shifts need the unsigned type,
// which fills with zeros.
uint64_t guardOf(int64_t cash) {
    const uint64_t v = static_cast<uint64_t>(cash) ^ kGuardKey;
    return (v << 17) | (v >> 47);
}

// A ledger amount in hundredths, held to what the 32-bit field can store.
int32_t hundredthsOf(int64_t amount) {
    // The product is formed in 64 bits before it is clamped. An amount of 21,474,836 still fits as
    // 2,147,483,600, while 21,474,837 is held at 2,147,483,647 instead of wrapping to a negative
    // entry.
    const int64_t h = amount * 100;
    return static_cast<int32_t>(std::clamp<int64_t>(h, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}
}  // namespace

// ---- construction and lifetime ---------------------------------------------------------------

trainer::trainer(int number) {
    // number must be set before initialiseDefaults, which derives skill from it.
    this->number = number % kNumberModulus;
    playerSlot = 0;
    cash_ = 0;
    initialiseDefaults();
}

trainer::trainer(playerTag, uint8_t slot, int32_t startingCash) {
    // Needs gWorld.firstPlayerTrainer to be set already. A value of 201 gives number 100, which
    // puts 50 into the skill sum before the random part.
    number = (gWorld.firstPlayerTrainer - 1) / 2;
    playerSlot = slot;
    cash_ = startingCash;
    // Slot 0 gets neither a guard nor a milestones record, so the milestone methods have to cope
    // with a null record.
    if (slot != 0) {
        setGuard();
        milestones_ = std::make_unique<milestonesRecord>();
    }
    initialiseDefaults();
}

std::unique_ptr<trainer> trainer::trainerForPlayer(uint8_t slot, int32_t startingCash) {
    return std::unique_ptr<trainer>(new trainer(playerTag{}, slot, startingCash));
}

// Defined here, where bankLoan and milestonesRecord are complete types, as the unique_ptr members
// need in order to delete them.
trainer::~trainer() = default;

void trainer::initialiseDefaults() {
    skill = std::min(kMaxSkill, number / 2 + randInt(50) + 1);
    traitA = randInt(10) + 1;
    // A third of trainers get 10. Of the rest, one in twenty gets 1 and the others 5 to 8.
    if (randInt(3) == 0)
        ridingTemperament = 10;
    else if (randInt(20) == 0)
        ridingTemperament = 1;
    else
        ridingTemperament = 5 + randInt(4);
    setAge(isPlayer() ? 0 : 30 + randInt(35));
    yard.clear();
    studCompanions.clear();
    foals.clear();
    firstJockey_ = nullptr;
    claimingJockey_ = nullptr;
    // With no stable, reputation falls back to prestige alone and loanLimit works from zero.
    stable_ = nullptr;
    stud_ = nullptr;
    prestige = kStartPrestige;
    prizeShareLevel = kDefaultPrizeShareLevel;
    buildWeeklyPlan();
    clearRaceRecord();
}

// Deals the three kinds of work out along kPlanOrder, so days of one kind are spread over the
// week. With workDays of 2, 1 and 1, days 0 and 3 get kind 1, day 5 kind 2 and day 1 kind 3; the
// rest stay 0 and the result is 4. Once seven days are filled, further work is dropped.
int trainer::buildWeeklyPlan() {
    training.weeklyPlan.fill(0);
    std::size_t next = 0;
    for (int kind = 1; kind <= 3; ++kind) {
        for (int d = 0; d < training.workDays[static_cast<std::size_t>(kind - 1)]; ++d) {
            if (next >= kPlanOrder.size()) return static_cast<int>(next);
            training.weeklyPlan[static_cast<std::size_t>(kPlanOrder[next++])] = static_cast<uint8_t>(kind);
        }
    }
    return static_cast<int>(next);
}

// ---- money -------------------------------------------------------------------------------------

void trainer::setGuard() { cashGuard_ = guardOf(cash_); }

bool trainer::cashGuardHolds() const { return !isPlayer() || cashGuard_ == guardOf(cash_); }

// After construction, cash changes in this code pass through here so that the guard is renewed
// with them. Writing cash_ directly for a player would make cashGuardHolds fail.
void trainer::changeCash(int64_t value) {
    cash_ = value;
    if (isPlayer()) setGuard();
}

// Takes an amount already in internal units, negative for spending. kLedgerNone lets a caller move
// cash without leaving an entry.
void trainer::book(int32_t code, int64_t amount) {
    if (code == kLedgerNone || !isPlayer() || amount == 0) return;
    ledger.push_back({gGame.today, code, hundredthsOf(amount)});
}

// Called when cash is added, but not by the spending methods or setCash.
void trainer::tellMilestonesCash() {
    if (milestones_) milestones_->cashCheck(cash_);
}

// The amount is taken as internal units and not scaled, unlike in spendCash. Callers holding an
// outside amount must convert it first, as addWinnings does; converting twice would inflate the
// cash.
void trainer::addCash(int32_t amount, int32_t code) {
    changeCash(cash_ + amount);
    book(code, amount);
    tellMilestonesCash();
}

// Scales the amount itself and leaves no ledger entry.
void trainer::addCashFloat(float amount) {
    // The scaled amount is whole already; adding it in 64 bits keeps every unit of a large cash.
    changeCash(cash_ + moneyUnitsFloat(amount));
    tellMilestonesCash();
}

// Doesn't check that the cash is there. The balance may go below zero, and weeklyInterest then
// works out a charge on it, so callers that must not overdraw ask canAfford first.
void trainer::spendCash(int32_t amount, int32_t code) {
    const int64_t scaled = moneyUnits(amount);
    changeCash(cash_ - scaled);
    book(code, -scaled);
}

void trainer::spendCashFloat(float amount, int32_t code) {
    const int64_t scaled = moneyUnitsFloat(amount);
    changeCash(cash_ - scaled);
    book(code, -scaled);
}

void trainer::setCash(int64_t value) { changeCash(value); }

// Uses the same scaling as spendCash, so a yes here means that spending the same amount leaves
// cash at zero or more.
bool trainer::canAfford(int32_t amount) const { return cash_ >= static_cast<int64_t>(moneyUnits(amount)); }

bool trainer::canAffordFloat(float amount) const {
    return cash_ >= static_cast<int64_t>(moneyUnitsFloat(amount));
}

void trainer::payBetStake(int32_t stake) {
    spendCash(stake, kLedgerBetStake);
    betStakesTotal += moneyUnits(stake);
}

void trainer::payBetStakeFloat(float stake) {
    const int32_t scaled = moneyUnitsFloat(stake);
    changeCash(cash_ - scaled);
    book(kLedgerBetStake, -static_cast<int64_t>(scaled));
    betStakesTotal += scaled;
}

void trainer::addWinnings(int32_t amount) {
    const int32_t w = moneyUnits(amount);
    addCash(w, kLedgerBetReturns);
    winningsTotal += w;
}

void trainer::addWinningsFloat(float amount) {
    const int32_t w = moneyUnitsFloat(amount);
    addCash(w, kLedgerBetReturns);
    winningsTotal += w;
}

// Only works out the charge; taking it from cash is up to the caller. Any debt costs at least 1,
// even when the rate gives a fraction.
int32_t trainer::weeklyInterest() const {
    if (cash_ >= 0) return 0;
    // A debt past the amount one week's charge can name pays the largest charge.
    const float interest = std::fabs(static_cast<float>(cash_) * interestRate);
    // Written as a negated less-than so that a NaN is caught too. Converting a float of 2^31 or
    // more to int32_t would be undefined.
    if (!(interest < 2147483648.0f)) return std::numeric_limits<int32_t>::max();
    return std::max(1, static_cast<int32_t>(interest));
}

// ---- ledger and snapshots -----------------------------------------------------------------------

void trainer::addLedgerEntry(int day, int code, float amount) {
    const double h = static_cast<double>(amount) * 100.0;
    // Clamped as a double, before the cast, because an out-of-range conversion to int32_t is
    // undefined.
    const double held = std::clamp(h, static_cast<double>(std::numeric_limits<int32_t>::min()),
                                   static_cast<double>(std::numeric_limits<int32_t>::max()));
    ledger.push_back({day, code, static_cast<int32_t>(held)});
}

void trainer::pruneLedger(int today) {
    // An entry exactly kLedgerKeepDays old is still kept.
    std::erase_if(ledger, [today](const LedgerEntry& e) { return e.day < today - kLedgerKeepDays; });
}

void trainer::clearLedger() { ledger.clear(); }

// Counts from 1, oldest addition first. The pointer refers into the ledger itself, so don't hold
// it across an addition or a prune.
const LedgerEntry* trainer::ledgerEntry(int n) const {
    if (n < 1 || n > ledgerCount()) return nullptr;
    return &ledger[static_cast<std::size_t>(n - 1)];
}

void trainer::recordCashSnapshot() {
    if (!isPlayer()) return;
    // The first snapshot is taken on whatever day it comes; later ones wait for a day number
    // divisible by kSnapshotEveryDays. A second call on such a day adds a second snapshot.
    if (!snapshots.empty() && gGame.today % kSnapshotEveryDays != 0) return;
    snapshots.push_back({gGame.yearNumber, cash_, yardValue()});
}

// n = 0 gives the live figures, and 1 is the oldest stored snapshot. Out of range, both outputs
// are zeroed and the year returned is 0.
int trainer::cashSnapshot(int n, int64_t& cashOut, int64_t& valueOut) const {
    if (n == 0) {
        cashOut = cash_;
        valueOut = yardValue();
        return gGame.yearNumber;
    }
    if (n < 0 || n > cashSnapshotCount()) {
        cashOut = 0;
        valueOut = 0;
        return 0;
    }
    const CashSnapshot& s = snapshots[static_cast<std::size_t>(n - 1)];
    cashOut = s.cash;
    valueOut = s.value;
    return s.year;
}

// ---- results, reputation and penalties ---------------------------------------------------------

void trainer::bookRaceResult(int position, int category, int featureRef, int prize, gc::horse* h,
                             int value1, int value2, bool jumps, bool awarded, int extra) {
    // Done first, so that a second place awarded the race counts as a win in the totals, the
    // notable wins and prestige alike.
    if (awarded && position == 2) position = 1;

    if (prize != 0) {
        // A prize of 1000 leaves 920 after the deduction. In the owner modes the trainer gets just
        // a share of that: at 12 percent, 110 after truncation.
        const int net = static_cast<int>(prize - prize * kPrizeDeduction);
        if (gGame.gameMode == kOwnerGameMode || gGame.gameMode == kOwnerGameModeB) {
            const double percent = prizeSharePercent(0);
            addCash(static_cast<int32_t>(percent / 100.0 * net), kLedgerPrizeShare);
        } else {
            addCash(net, kLedgerPrizeMoney);
        }
    }

    const std::size_t c = jumps ? 1 : 0;
    ++seasonRuns[c];
    ++careerRuns[c];
    ++runsBySeason[c][0];
    daysSinceRun[c] = 0;
    if (position == 1) {
        ++seasonWins[c];
        ++careerWins[c];
        ++winsBySeason[c][0];
        daysSinceWin[c] = 0;
    }
    // The totals take the full prize, before the deduction and the owner's split, so they won't
    // match the cash received.
    careerPrizeMoney[c] += prize;
    seasonPrizeMoney[c] += prize;

    recordRaceResult(position, category, featureRef != 0, static_cast<int>(c));
    if (position == 1 && featureRef != 0) addNotableWin(featureRef, value1, value2, 0, h);
    // The AI trainer's treatment of a horse after a run waits for the horse's treatment.
    updatePrestigeAfterRace(position, category, featureRef, prize, value2);
}

void trainer::updatePrestigeAfterRace(int position, int raceType, int featureRef, int prize, int runners) {
    // k drives both branches below: it raises the gain for a placing and, in ordinary races,
    // lowers the ceiling g.
    const int k = gRules.raceClass(raceType, 0, featureRef) - 1;
    int p = prestige;
    if (featureRef != 0) {
        // The multiplier runs from 1 to 3 with the prize. With prize 100000, k = 5, second place
        // and a draw of 1, the gain is 2 * (5 + 1 - 6 + 7) = 14.
        const int f = 1 + (prize >= kBigFeaturePrize ? 1 : 0) + (prize >= kTopFeaturePrize ? 1 : 0);
        if (position >= 1 && position <= 3)
            p += f * (k + randInt(3) - 3 * position + 7);
        else if (position <= 2 * (runners / 3))
            p += f * ((k - 1) / 2);
        else if (position == runners)
            p -= 1;
    } else {
        // At or above g an ordinary race no longer moves prestige either way. With k = 5, g is 51;
        // a winner below that with a draw of 0 gains 0 + 4 + 2 - 1 = 5.
        const int g = 3 * (22 - k);
        if (p < g) {
            if (position >= 1 && position <= 3) {
                p += randInt(2) + 4 + k / 2 - position;
            } else if (position >= 2 * (runners / 3)) {
                // The larger loss spares trainers below half of g; finishing last costs a further
                // point regardless. The division by 3 is whole, so ten runners put the boundary at
                // 6.
                if (p >= g / 2) p -= k / 2;
                if (position == runners) p -= 1;
            }
        }
    }
    // Clamped while still an int, since a negative value cast to uint8_t would wrap to a high
    // prestige.
    prestige = static_cast<uint8_t>(std::clamp(p, 0, kMaxPrestige));
}

// Level 0 means the trainer's current level. Levels outside the table yield 0 percent.
int trainer::prizeSharePercent(int level) const {
    if (level == 0) level = prizeShareLevel;
    if (level < 0 || level >= static_cast<int>(kPrizeSharePercents.size())) return 0;
    return kPrizeSharePercents[static_cast<std::size_t>(level)];
}

void trainer::addPrestige(int points) {
    // Half the points are certain and the rest is drawn: 10 points with a draw of 3 give 8.
    const int gain = randInt(points / 2 + 2) + points / 2;
    prestige = static_cast<uint8_t>(std::clamp(prestige + gain, 0, kMaxPrestige));
}

int trainer::reputation() const {
    if (!isPlayer() || stable_ == nullptr) return std::min<int>(prestige, kReputationCap);
    // Facilities supply up to a tenth of their percentage and prestige the bulk: 80 percent and
    // prestige 50 give 8 + 45.5, truncated to 53.
    const int r = static_cast<int>(stable_->facilitiesPercent() / 10.0 + prestige * 0.91);
    return std::min(r, kReputationCap);
}

int trainer::fineAfterInquiry(int32_t fine, int& withdrawn) {
    int days = 0;
    withdrawn = 0;
    // Earlier penalties raise the chance of suspension, and this one is added only afterwards.
    // With 6 on record and a length draw of 2, the suspension is 5 days. A result of 0 means a
    // fine alone.
    if (stewardsPenalties >= randInt(8) && isPlayer()) {
        days = std::min(kMaxSuspensionFromInquiry, randInt(stewardsPenalties / 2) + 3);
        withdrawn = suspend(days);
    }
    spendCash(fine, kLedgerInquiryFine);
    ++stewardsPenalties;
    return days;
}

// Unlike fineAndSuspend, this sets banDays and withdraws no runners.
void trainer::fineAndBan(int32_t fine, int days) {
    banDays = days + 1;
    spendCash(fine, kLedgerFineWithBan);
    ++stewardsPenalties;
}

void trainer::fineAndSuspend(int32_t fine, int days) {
    spendCash(fine, kLedgerFineWithBan);
    ++stewardsPenalties;
    suspend(days);
}

int trainer::suspend(int days) {
    // Stored one higher than asked, so suspend(5) stores 6 and isSuspendedFor(6) is still true.
    // The clamp keeps a long suspension from wrapping in the 8-bit field.
    suspensionDays = static_cast<uint8_t>(std::clamp(days + 1, 0, 255));
    return gEntries.withdrawTrainerRunners(days, id);
}

bool trainer::isSuspendedFor(int dayIndex) const {
    // Zero means no suspension; without the first test, a dayIndex of 0 would count as suspended.
    return suspensionDays != 0 && suspensionDays >= dayIndex;
}

// ---- notable wins, ride notes and colours --------------------------------------------------------

void trainer::addNotableWin(int featureRef, int value1, int value2, int value3, const gc::horse* h) {
    bigWinEntry win;
    win.raceKey = gSchedule.raceKey(featureRef);
    win.raceRef = featureRef;
    win.raceValue = gSchedule.raceValue(featureRef);
    win.year = gGame.yearNumber;
    win.raceFigure = value1;
    win.fieldSize = value2;
    win.horseFigure = value3;
    // Without a horse, its name and id keep their defaults. The name is copied, so the entry
    // doesn't depend on the horse staying alive.
    if (h != nullptr) {
        if (const char* n = h->nameOrNull()) win.horseName = std::string(n);
        win.horseId = h->id;
    }
    bigWins.push_back(std::move(win));
}

void trainer::addRideNote(int horseId, int jockeyId, const char* text, int year, int day,
                          const void* raceData, int raceKey) {
    if (!isPlayer()) return;
    // At the limit the oldest note makes room for the new one.
    if (rideNotes.size() >= static_cast<std::size_t>(kMaxRideNotes)) rideNotes.erase(rideNotes.begin());
    RideNote note;
    note.day = day;
    note.year = year;
    // Just the pointer is kept, so the note neither owns nor extends the life of the race data.
    note.raceData = raceData;
    note.raceKey = raceKey;
    note.horseId = horseId;
    note.jockeyId = jockeyId;
    const std::string given = text != nullptr ? std::string(text) : std::string();
    // From the first bracket on, the text is kept alone if that part is short enough: "Ran well
    // (tired)" becomes "(tired)". Otherwise the whole text is kept. Text over kRideNoteTextMax is
    // dropped, but the note is still added with empty text.
    if (!given.empty() && given.size() <= static_cast<std::size_t>(kRideNoteTextMax)) {
        const std::size_t open = given.find('(');
        const std::size_t partLength = open == std::string::npos ? 0 : given.size() - open;
        if (partLength >= 1 && partLength <= static_cast<std::size_t>(kRideNotePartMax))
            note.text = given.substr(open);
        else
            note.text = given;
    }
    rideNotes.push_back(std::move(note));
}

// Returns the oldest match. An empty string means a note without text, nullptr no note at all. The
// pointer lasts only until the notes change.
const char* trainer::findRideNote(int year, int day, int raceKey, int horseId) const {
    for (const RideNote& n : rideNotes)
        if (n.year == year && n.day == day && n.raceKey == raceKey && n.horseId == horseId) return n.text.c_str();
    return nullptr;
}

const RideNote* trainer::rideNote(int n) const {
    if (n < 1 || n > rideNoteCount()) return nullptr;
    return &rideNotes[static_cast<std::size_t>(n - 1)];
}

void trainer::setColoursFromNumber() {
    const int n = gGame.colourCount;
    if (n <= 0) return;   // no colours to draw from
    // Colours count from 1: number 45 with 20 colours gives 6.
    const auto a = static_cast<int16_t>(number % n + 1);
    silks[0][0] = a;
    silks[0][1] = a;
    silks[1][0] = a;
    silks[1][1] = static_cast<int16_t>(randInt(n) + 1);
    if (!isPlayer() && randInt(2) != 0) {
        silks[1][0] = static_cast<int16_t>(randInt(n) + 1);
        // With a single colour the two can never differ.
        if (n < 2) return;
        do {
            silks[1][1] = static_cast<int16_t>(randInt(n) + 1);
        } while (silks[1][1] == silks[1][0]);
    }
}

bool trainer::setColours(int a, int b) {
    if (a == 0) return false;
    const int n = gGame.colourCount;
    // Only numbers past the count are folded back: with 20 colours, 23 becomes 4 while 20 stays
    // 20.
    if (n > 0 && a > n) a = a % n + 1;
    if (n > 0 && b > n) b = b % n + 1;
    silks[0][0] = static_cast<int16_t>(a);
    silks[0][1] = static_cast<int16_t>(a);
    silks[1][0] = static_cast<int16_t>(a);
    silks[1][1] = static_cast<int16_t>(randInt(n) + 1);
    // A b of 0 means no second choice and leaves a in this place.
    if (b != 0) silks[1][0] = static_cast<int16_t>(b);
    return true;
}

// ---- milestones ------------------------------------------------------------------------------

void trainer::reachMilestone(int type) {
    if (isPlayer() && milestones_) milestones_->reachGranted(type);
}

const milestoneSlot* trainer::milestone(int n) const {
    if (!isPlayer() || !milestones_) return nullptr;
    return milestones_->milestone(n);
}

int trainer::milestones(std::vector<const milestoneSlot*>& out) const {
    // Cleared before the checks, so a trainer without milestones doesn't leave the caller with old
    // entries.
    out.clear();
    if (!isPlayer() || !milestones_) return 0;
    return milestones_->reachedList(out);
}

int trainer::milestoneSlots() const { return milestones_ ? kMilestoneSlotCount : 0; }

bool trainer::noteBetMilestone(int data) {
    if (!isPlayer() || !milestones_) return false;
    return milestones_->noteBet(data);
}

bool trainer::noteHorseMilestone(int horseId, int index) {
    if (!isPlayer() || !milestones_) return false;
    return milestones_->noteHorse(horseId, index);
}

// ---- bank loan ----------------------------------------------------------------------------

gc::bankLoan* trainer::ensureLoanRecord() {
    if (!loan_) loan_ = std::make_unique<gc::bankLoan>();
    return loan_.get();
}

// Yard size and facilities weigh half each: 60 and 40 percent give 30 + 20 = 50 for limitFor.
int32_t trainer::loanLimit() const {
    int a = 0;
    if (stable_ != nullptr)
        a = static_cast<int>(gRules.percent(kYardLimit, yardSize()) * 0.5 + stable_->facilitiesPercent() / 2);
    return gc::bankLoan::limitFor(a);
}

int64_t trainer::loanBalance() const { return loan_ ? loan_->balance() : 0; }

float trainer::loanTerms(int index, int32_t& ceiling, int32_t& repayments) {
    ensureLoanRecord();
    return gc::bankLoan::termsAt(index, ceiling, repayments);
}

float trainer::loanTermsFor(int32_t amount, int32_t& instalment, int32_t& repayments) {
    ensureLoanRecord();
    return gc::bankLoan::termsFor(amount, instalment, repayments);
}

int32_t trainer::takeLoan(int32_t amount) {
    // The record decides how much is granted, and that figure, not the request, goes to cash
    // unscaled. Zero leaves cash and ledger alone.
    const int32_t granted = ensureLoanRecord()->take(amount);
    if (granted != 0) addCash(granted, kLedgerLoanTaken);
    return granted;
}

int32_t trainer::chargeLoanRepayment(bool booked) {
    if (!loan_) return 0;
    const int32_t due = loan_->dueRepayment();
    if (due == 0) return 0;
    // The loan was paid out in internal units, so it is repaid in them too, unscaled.
    changeCash(cash_ - due);
    // With booked false the cash still falls, but book ignores kLedgerNone and writes no entry.
    book(booked ? kLedgerLoanRepayment : kLedgerNone, -static_cast<int64_t>(due));
    return due;
}

}  // namespace gc
