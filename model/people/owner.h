// gc::owner: one racehorse owner of the world: its horses and up to three trainers, money,
// statistics per racing code, relations with its trainers, the game's owner decisions (moving
// horses, race-day questions, training enquiries, answers to a player's requests) and the saved
// record.
//
// Operations live in files by role: owner.cpp (creation, money, horses, trainer slots,
// colours, statistics and periodic updates), owner_decisions.cpp (placing and moving horses,
// reviews, reactions to runs, requests and enquiries) and owner_record.cpp (the saved record).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/life_form/life_form.h"

namespace gc {

class horse;
class horseSlot;
class trainer;
class jockey;
class studFarm;
class binaryReader;
class binaryWriter;
struct LedgerEntry;
struct CashSnapshot;

constexpr int kOwnerCodes = 2;
constexpr int kOwnerSeasons = 25;
constexpr int kOwnerTrainerSlots = 3;
constexpr int kOwnerMaxHorses = 512;
constexpr int kNewSlotRelation = 80;
constexpr int kRepairedRelation = 50;      // a stored relation outside 0..100 reads as this
constexpr int kRelationMax = 100;
constexpr int kLoyaltyDaysMax = 255;
constexpr int kNoBuyDay = 99999;
constexpr int kNoWorstPrize = 999999;
constexpr int kOwnerStatsBytes = 768;
constexpr int kOwnerTermsBytes = 80;
constexpr int kOwnerReviewDays = 5;        // an AI owner reviews its horses every fifth day
constexpr int kOwnerPlaceDraws = 200;      // draws of a trainer with room

// Ledger codes of the owner's money movements.
constexpr int kLedgerOwnerHorseFee = 1055;
constexpr int kLedgerOwnerBetStake = 1057;
constexpr int kLedgerOwnerHorseSale = 1082;
constexpr int kLedgerOwnerWinnings = 1085;
constexpr int kLedgerTrainingFees = 1087;

// What the owner's race-day questions need of the entries window: the race a horse's entry
// names (row 1 = today). The entries window implements it and the daily pass passes it in.
class ownerRaceDays {
public:
    virtual ~ownerRaceDays() = default;
    // False when the window has no such race.
    virtual bool entryRace(int row, int meeting, int race, int& raceType, int& featureRef) const = 0;
};

class owner : public lifeForm {
public:
    // ---- creation ---------------------------------------------------------------------
    explicit owner(int number);
    owner();
    // A player owner with its starting cash.
    static std::unique_ptr<owner> ownerForPlayer(int64_t startingCash);
    ~owner() override;
    owner(const owner&) = delete;
    owner& operator=(const owner&) = delete;

    // ---- money ------------------------------------------------------------------------
    void addCash(int64_t amount, int code);
    void spendCash(int64_t amount, int code);
    bool canAfford(int64_t amount) const { return cash >= amount; }
    void payBetStake(int a);
    void addWinnings(int a);
    const LedgerEntry* ledgerEntry(int n) const;   // 1-based; null out of range
    int ledgerCount() const { return static_cast<int>(ledger.size()); }
    void pruneLedger(int today);
    void recordCashSnapshot();
    // n = 0: the current cash and the horses' value with the current year; n >= 1: snapshot n.
    // Answers the year; 0 for a snapshot that does not exist.
    int cashSnapshot(int n, int64_t& cashOut, int64_t& valueOut) const;

    // ---- horses -----------------------------------------------------------------------
    bool addHorse(horseSlot& slot, int fee);
    bool removeHorse(gc::horse* h, int price);
    bool hasRoomFor(int n) const { return kOwnerMaxHorses - horseCount() >= n; }
    bool isFull() const { return horseCount() >= kOwnerMaxHorses; }
    int horseCount() const { return static_cast<int>(horses.size()); }
    int horsesWith(const gc::trainer* t) const;
    int horsesWithTrainer() const;
    int horsesWithoutTrainer() const;
    int unracedOfAge(int age) const;
    gc::horse* randomHorse(int& n) const;
    // The owner's prices for a horse whose market value (its sale value) is value.
    int buyPrice(const gc::horse& h, int value, int day);
    int offerPrice(const gc::horse& h, int value, bool wantsToSell) const;
    // Forgets the offer price every owner shares for the day.
    static void clearOfferCache();

    // ---- trainers and relationships ----------------------------------------------------
    int trainerIndex(const gc::trainer* t) const;
    void setTrainerSlot(int slot, gc::trainer* t);
    bool addTrainerSlot(gc::trainer* t);
    void updateTrainerSlots(gc::trainer* from, gc::trainer* to);
    void clearTrainerIfEmpty(const gc::trainer* t);
    gc::trainer* firstTrainer() const;
    bool hasPlayerTrainer() const;
    int trainerCount() const;
    void raiseRelation(int slot, int delta);
    void lowerRelation(int slot, int delta);
    int relationWith(const gc::trainer* t) const;
    gc::trainer* trainerOfSlot(int slot, uint8_t& value) const;
    int satisfaction(const gc::trainer* t) const;
    int weighBySatisfaction(int value, const gc::trainer* t) const;
    void dropEmptySlots();
    bool hasPendingEnquiry() const { return enquiryDaysLeft != 0; }

    // ---- flags and colours ------------------------------------------------------------
    bool isFlatOwner() const { return racesFlat != 0; }
    bool isJumpsOwner() const { return racesJumps != 0; }
    void setColoursFromNumber();
    void setColoursFromNumberPlus(int k);
    bool setColours(int a);

    // ---- statistics and periodic updates -----------------------------------------------
    // programmeKey and programmeValue are the programme's key and value of featureRace, which
    // the caller looks up for a big win.
    bool recordRun(int result, int raceType, int featureRace, int prize, int raceFigure,
                   gc::horse* h, int runners, bool jumps, bool deadHeat, int programmeKey,
                   int programmeValue);
    // The race-day questions read the window's races; without one none are asked.
    void dailyUpdate(const ownerRaceDays* days);
    void seasonEnd(int c);
    void seasonHistoryEnd(int c);

    // ---- answers to the owner's letters ------------------------------------------------
    bool rehomeHorse(gc::horse* h);
    bool moveHorseTo(gc::horse* h, gc::trainer* t);
    int removeAllFromTrainer(gc::trainer* t);
    int moveAllFromTrainer(gc::trainer* from, gc::trainer* to);

    // ---- player requests --------------------------------------------------------------
    bool removeHorseOnRequest(gc::horse* h);
    int removeAllOnRequest(gc::trainer* t);

    // ---- training enquiries -----------------------------------------------------------
    bool enquireForUnraced(gc::trainer* t, int age);
    bool enquireFromStable(gc::trainer* t);

    // ---- decisions the daily pass and the reactions run --------------------------------
    gc::trainer* placeHorse(gc::horse* h, gc::trainer* oldTrainer);
    gc::trainer* placeWithRandomTrainer(gc::horse* h, gc::trainer* oldTrainer);
    gc::trainer* randomTrainerWithRoom() const;
    gc::trainer* otherTrainerWithRoom(const gc::trainer* t, int n, bool skipSome) const;
    void reviewHorses();
    int moveHorses(int n, gc::trainer* from, gc::trainer* to);
    void askAboutRaces(const ownerRaceDays& days);
    bool reactToRun(int result, int raceType, int featureRace, int prize, gc::horse* h, int runners);
    bool moveToSlotTrainer(gc::horse* h);
    int chooseEnquirySlot(int age) const;

    // ---- saved record -----------------------------------------------------------------
    void write(binaryWriter& out, bool anonymous) const;
    // Reads a record into this owner. A short or bad record answers false and leaves the
    // owner as it was.
    bool read(binaryReader& in);

    // ---- fields, in declaration order ---------------------------------------------------
    std::array<int32_t, kOwnerCodes> careerPrize{};
    std::array<int32_t, kOwnerCodes> seasonPrize{};
    std::array<int32_t, kOwnerCodes> seasonWins{};
    std::array<int32_t, kOwnerCodes> seasonRuns{};
    std::array<int32_t, kOwnerCodes> careerWins{};
    std::array<int32_t, kOwnerCodes> careerRuns{};
    int32_t reservedStat = 0;
    std::array<int32_t, kOwnerCodes> dayCounterA{};
    std::array<int32_t, kOwnerCodes> dayCounterB{};
    std::array<std::array<int32_t, kOwnerSeasons>, kOwnerCodes> winsBySeason{};
    std::array<std::array<int32_t, kOwnerSeasons>, kOwnerCodes> runsBySeason{};
    std::array<int32_t, kOwnerSeasons> horsesBySeason{};
    std::array<std::array<int32_t, kOwnerSeasons>, kOwnerCodes> rankBySeason{};
    std::array<int8_t, kOwnerTrainerSlots> trainerRelation{};        // slot 1..3 at 0..2
    std::array<uint8_t, kOwnerTrainerSlots> trainerLoyaltyDays{};    // slot 1..3 at 0..2
    uint8_t isPlayerOwner = 0;
    int64_t cash = 0;
    uint8_t racesFlat = 1;
    uint8_t racesJumps = 1;
    // [0] colour A of silks slots 0 and 1, [1] colour B of slots 0 and 1; 1-based numbers.
    std::array<std::array<int16_t, 2>, 2> silksColours{};
    int32_t betStakesTotal = 0;
    int32_t winningsTotal = 0;
    int32_t horsesPrizeSum = 0;
    int32_t bestHorsePrize = 0;
    int32_t worstHorsePrize = 0;
    int32_t enquiryFromTrainerId = 0;
    int32_t enquiryToTrainerId = 0;
    int32_t enquiryHorseCount = 0;
    uint8_t enquiryDaysLeft = 0;
    studFarm* stud = nullptr;
    int32_t lastBuyDay = kNoBuyDay;
    int32_t buysThatDay = 0;
    std::vector<gc::horse*> horses;
    std::array<gc::trainer*, kOwnerTrainerSlots> trainers{};         // slot 1..3 at 0..2
    gc::jockey* preferredJockey = nullptr;
    std::vector<LedgerEntry> ledger;             // player owners
    // player owners: fortnightly cash snapshots
    std::vector<CashSnapshot> cashSnapshots;

private:
    // An empty record with no random draw, for the reader.
    explicit owner(noRollTag tag) : lifeForm(tag) { reset(); }
    void reset();
    void emptySlot(int slot);
    void writeTerms(binaryWriter& out) const;
    void writeStats(binaryWriter& out) const;
};

}  // namespace gc
