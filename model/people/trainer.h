// gc::trainer: a racing yard's trainer (AI or player): record, money, yard, jockeys, mail and saved form.
//
// Operations live in files by role: trainer_money.cpp (construction, cash, ledger, prizes,
// prestige, penalties, colours, loans, milestones), trainer_yard.cpp (yard, foals, stud list,
// valuation), trainer_jockeys.cpp (first and claiming jockey, jockey choice), trainer_mail.cpp
// (letters, watch list, pending requests, owners' picks, sales), trainer_record.cpp (the saved
// record). The race-entry decisions, the periodic passes, foal creation and the horse reviews
// are declared here and built in their own files.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/life_form/life_form.h"

namespace gc {

class binaryReader;
class binaryWriter;
class horse;
class horseNameIndex;
class horseSlot;
class horseStatusList;
class jockey;
class owner;
class race;
class racecourse;
class stable;
class studFarm;
class mailbox;
struct mailLetter;
class pendingRequests;
struct pendingRequest;
class bankLoan;
class bookingDays;
class milestonesRecord;
struct milestoneSlot;
class raceEntryWindow;

// ---- numbers of the record ---------------------------------------------------------------
constexpr int kYardLimit = 512;               // yard entries a trainer may hold
constexpr int kSeasonHistory = 25;            // seasons kept in the by-season tables
constexpr int kStartPrestige = 38;
constexpr int kMaxPrestige = 99;
constexpr int kDefaultPrizeShareLevel = 3;
constexpr int kPrizeShareLevels = 5;
constexpr int kDefaultStudBoxes = 5;
constexpr int kNoSaleDay = 99999;
constexpr int kMaxRideNotes = 250;
constexpr int kRideNoteTextMax = 1023;        // longer given texts are dropped
constexpr int kRideNotePartMax = 1024;        // longest "(" part kept
constexpr int kLedgerKeepDays = 7;
constexpr int kSnapshotEveryDays = 14;
constexpr float kWeeklyOverdraftRate = 0.005f;
constexpr int kLoanMinimum = 1000;
constexpr int kMilestoneSlotCount = 14;
constexpr int kSkillTestRange = 110;

// Ledger codes the trainer's own operations book (0 books nothing).
constexpr int kLedgerNone = 0;
constexpr int kLedgerAuctionPurchase = 1039;
constexpr int kLedgerStudBox = 1040;
constexpr int kLedgerOverdraftInterest = 1052;
constexpr int kLedgerFirstJockeyRetainer = 1053;
constexpr int kLedgerClaimingJockey = 1054;
constexpr int kLedgerHorseTakenIn = 1055;
constexpr int kLedgerOffSeasonCosts = 1056;
constexpr int kLedgerBetStake = 1057;
constexpr int kLedgerInquiryFine = 1058;
constexpr int kLedgerFineWithBan = 1059;
constexpr int kLedgerHorseSold = 1082;
constexpr int kLedgerPrizeMoney = 1083;
constexpr int kLedgerPrizeShare = 1084;
constexpr int kLedgerBetReturns = 1085;
constexpr int kLedgerLoanTaken = 1088;
constexpr int kLedgerLoanRepayment = 1089;

// Groups of the trainer's horses answered by the lookups.
constexpr int kGroupNone = 0;
constexpr int kGroupYard = 1;
constexpr int kGroupStud = 2;
constexpr int kGroupFoals = 3;

// One horse in training (16 bytes in the saved record; bytes 0..3 there mean nothing).
struct yardEntry {
    gc::horse* horse = nullptr;
    uint8_t qualityView = 0;      // the trainer's view of the horse's tier, 1..3
    uint8_t tripKnown = 0;
    uint8_t goingKnown = 0;
    uint8_t pacifier = 0;         // 0 none, 1..3 the kind raced in
    uint8_t turnedOut = 0;
    uint8_t geldingPlanned = 0;
    uint8_t thirdKnowledge = 0;
    std::array<uint8_t, 5> spare{};

    static constexpr int kBytes = 16;
    bool sameBytes(const yardEntry& o) const;
};

// A horse of the stud list and the stud it stands at (null for a mare).
struct studListEntry {
    gc::horse* horse = nullptr;
    gc::studFarm* stud = nullptr;
};

// A booked cash movement of a player trainer (12 bytes).
struct LedgerEntry {
    int32_t day = 0;              // day of year
    int32_t code = 0;             // four-digit ledger code
    int32_t hundredths = 0;       // signed amount in hundredths of an internal unit
    static constexpr int kBytes = 12;
    bool operator==(const LedgerEntry&) const = default;
};

// A fortnightly record of a player trainer's wealth (24 bytes).
struct CashSnapshot {
    int32_t year = 0;
    int64_t cash = 0;
    int64_t value = 0;            // yardValue() at the time
    static constexpr int kBytes = 24;
    bool operator==(const CashSnapshot&) const = default;
};

// A jockey's spoken feedback after a ride for a player trainer (28 bytes plus its text).
struct RideNote {
    std::string text;
    int32_t day = 0;
    int32_t year = 0;
    const void* raceData = nullptr;   // kept, never read
    int32_t raceKey = 0;
    int32_t horseId = 0;
    int32_t jockeyId = 0;
    static constexpr int kBytes = 28;
};

// The trainer's training settings (16 bytes, saved as held).
struct trainingSettings {
    uint8_t spare = 1;
    std::array<uint8_t, 3> workDays{1, 1, 1};   // days a week for work kinds 1..3
    uint8_t fastPace = 1;
    uint8_t workFurlongs = 2;
    uint8_t fastExtent = 1;
    uint8_t steadyLevel = 2;
    std::array<uint8_t, 7> weeklyPlan{};        // work kind 0..3 per weekday
    uint8_t spareEnd = 0;
    static constexpr int kBytes = 16;
    bool operator==(const trainingSettings&) const = default;
};

// A race offered for entries, as the programme describes it to the trainers.
struct raceOffer {
    int courseId = 0;
    int subCourse = 0;                // layout type of the course; 0 the course itself
    int raceType = 0;                 // 1..39
    int featureRef = 0;               // 0 for a race the programme generates itself
    int definition = 0;               // programme definition number; 0 for a generated race
    float distance = 0.0f;            // furlongs
    int ageCode = 0;
    std::array<uint8_t, 5> sexFlags{1, 1, 1, 1, 1};   // colts, geldings, horses, fillies, mares
    uint8_t ratingCeiling = 0;        // 0 none
    int conditions = 0;
};

// The request an AI trainer's entry decision reads and writes (the programme fills it).
struct entryRequest {
    gc::horse* horse = nullptr;
    const raceOffer* race = nullptr;  // the programme's race offer
    int kind = 0;                     // 0 flat, 1 fences, 2 hurdles
    int windowDay = 0;
    int raceRegion = 0;
    int flagA = 0;
    int priorPass = 0;
    int flagB = 0;
    int score = 0;
    int reason = 0;
    int extra = 0;
    int noForeignCheck = 0;
    int bypass = 0;
};

class trainer : public lifeForm {
public:
    // ---- construction and lifetime -----------------------------------------------------
    // An AI trainer of that number.
    explicit trainer(int number);
    // A player trainer in the given slot with its starting cash (internal units).
    static std::unique_ptr<trainer> trainerForPlayer(uint8_t slot, int32_t startingCash);
    ~trainer() override;
    trainer(const trainer&) = delete;
    trainer& operator=(const trainer&) = delete;

    void initialiseDefaults();
    // The yearly update of a trainer renumbers its yard.
    void yearlyUpdate() override { renumberHorses(); }

    bool isPlayer() const { return playerSlot != 0; }
    bool setRegion(int region) { return lifeForm::setRegion(region); }
    void setFlatTrainer(bool flag) { flatTrainer = flag ? 1 : 0; }
    bool isBanned() const { return banDays > 0; }
    void clearTransientCounter() { transientCounter = 0; }

    // ---- money -------------------------------------------------------------------------
    int64_t cash() const { return cash_; }
    void addCash(int32_t amount, int32_t code);
    void addCashFloat(float amount);
    void spendCash(int32_t amount, int32_t code);
    void spendCashFloat(float amount, int32_t code);
    void setCash(int64_t value);
    bool canAfford(int32_t amount) const;
    bool canAffordFloat(float amount) const;
    void payBetStake(int32_t stake);
    void payBetStakeFloat(float stake);
    void addWinnings(int32_t amount);
    void addWinningsFloat(float amount);
    int32_t weeklyInterest() const;
    // True while a player trainer's cash matches its tamper guard (always for AI trainers).
    bool cashGuardHolds() const;

    // ---- ledger and snapshots (player trainers) ----------------------------------------
    void addLedgerEntry(int day, int code, float amount);
    void pruneLedger(int today);
    void clearLedger();
    const LedgerEntry* ledgerEntry(int n) const;      // 1-based; null out of range
    int ledgerCount() const { return static_cast<int>(ledger.size()); }
    void recordCashSnapshot();
    // n = 0: the current year, cash and yard value; n >= 1 the n-th snapshot. Answers the
    // year, 0 for an n with no snapshot.
    int cashSnapshot(int n, int64_t& cashOut, int64_t& valueOut) const;
    int cashSnapshotCount() const { return static_cast<int>(snapshots.size()); }

    // ---- results, reputation and penalties --------------------------------------------
    void bookRaceResult(int position, int category, int featureRef, int prize, gc::horse* h,
                        int value1, int value2, bool jumps, bool awarded, int extra);
    void updatePrestigeAfterRace(int position, int raceType, int featureRef, int prize, int runners);
    int prizeSharePercent(int level) const;
    void setPrizeShareLevel(uint8_t level) { prizeShareLevel = level; }
    static int prizeShareLevels() { return kPrizeShareLevels; }
    void addPrestige(int points);
    int reputation() const;
    int fineAfterInquiry(int32_t fine, int& withdrawn);
    void fineAndBan(int32_t fine, int days);
    void fineAndSuspend(int32_t fine, int days);
    int suspend(int days);
    bool isSuspendedFor(int dayIndex) const;

    // ---- notable wins, ride notes and colours ------------------------------------------
    void addNotableWin(int featureRef, int value1, int value2, int value3, const gc::horse* h);
    void addRideNote(int horseId, int jockeyId, const char* text, int year, int day,
                     const void* raceData, int raceKey);
    const char* findRideNote(int year, int day, int raceKey, int horseId) const;
    int rideNoteCount() const { return static_cast<int>(rideNotes.size()); }
    const RideNote* rideNote(int n) const;           // 1-based, oldest first
    void setColoursFromNumber();
    bool setColours(int a, int b);

    // ---- milestones (player trainers with a record) -----------------------------------
    void reachMilestone(int type);
    const milestoneSlot* milestone(int n) const;
    int milestones(std::vector<const milestoneSlot*>& out) const;
    int milestoneSlots() const;
    bool noteBetMilestone(int data);
    bool noteHorseMilestone(int horseId, int index);
    gc::milestonesRecord* milestonesRecordOf() const { return milestones_.get(); }

    // ---- bank loan ---------------------------------------------------------------------
    gc::bankLoan* ensureLoanRecord();
    gc::bankLoan* bankLoan() const { return loan_.get(); }
    int32_t loanLimit() const;
    static int32_t loanMinimum() { return kLoanMinimum; }
    int64_t loanBalance() const;
    // Tier index's ceiling and number of repayments; answers its yearly rate.
    float loanTerms(int index, int32_t& ceiling, int32_t& repayments);
    // The instalment and repayments of a loan of that amount; answers the rate.
    float loanTermsFor(int32_t amount, int32_t& instalment, int32_t& repayments);
    int32_t takeLoan(int32_t amount);
    int32_t chargeLoanRepayment(bool booked);

    // ---- yard, foals and stud ----------------------------------------------------------
    bool skillTest() const;
    bool addHorse(gc::horseSlot* slot, int32_t price, bool useKnownPacifier, const yardEntry* tmpl);
    studListEntry* addStudHorse(gc::horse* h, const yardEntry* companion);
    bool retireToStud(gc::horse* h, bool setSlotState);
    bool moveYardHorseToStud(int index, bool setSlotState);
    bool returnFromStud(gc::horse* h, bool setSlotState);
    void promoteFoals();
    // Null on success, else the localised refusal.
    const char* turnOut(gc::horse* h);
    void setYardPosition(gc::horse* h, int n);
    void renumberHorses();

    bool removeHorse(gc::horse* h, int32_t salePrice, bool withdraw);
    bool releaseHorse(gc::horse* h, bool clearTrainer);
    gc::horse* takeYardHorse(int n);
    void removeYardEntry(int n, bool clearTrainer);
    void removeStudEntry(int n);
    void removeFoal(int n, bool clearTrainer);
    void clearYard() { yard.clear(); }

    int yardSize() const { return static_cast<int>(yard.size()); }
    int studListSize() const { return static_cast<int>(studList.size()); }
    int foalCount() const { return static_cast<int>(foals.size()); }
    yardEntry* yardEntryAt(int n);                   // 1-based; null out of range
    const yardEntry* yardEntryAt(int n) const;
    gc::horse* yardHorse(int n) const;
    const yardEntry* studCompanion(int n) const;

    int findHorseById(int id, int& group) const;
    int findHorse(const gc::horse* h, int& group) const;
    gc::horse* horseById(int id, int& group) const;
    int yardIndexOf(const gc::horse* h) const;
    bool isValidYardIndex(int n) const { return n >= 1 && n <= yardSize(); }
    gc::horse* randomYardHorse(int& n) const;
    int yardPacifier(int id) const;
    void setYardPacifier(int id, int kind);
    bool isTurnedOut(const gc::horse* h) const;
    bool clearTurnedOut(const gc::horse* h);
    int horsesInTraining() const;
    int horsesTurnedOut() const;
    gc::horse* studHorse(int n) const;
    const studListEntry* studEntry(int n) const;
    int studHorseId(int n) const;
    gc::studFarm* studRecordOf(int n) const;
    gc::horse* studEntryWithRecord(int n, int& firstValue) const;
    gc::studFarm* studRecordOfHorse(const gc::horse* h) const;
    int mareCount() const;
    int stallionCount() const;
    gc::horse* nthMare(int n) const;
    gc::horse* nthStallion(int n) const;
    bool hasYardRoom(int n) const { return kYardLimit - yardSize() >= n; }
    bool isStableFull() const;
    int yardCapacity() const;
    int stableId() const;
    int stableGrade() const;
    int stableSecondSize() const;
    bool newOwnerCountdownEndsToday() const;
    void setStableCareLevel(int level);
    int foalId(int n) const { return foals[static_cast<std::size_t>(n - 1)]; }
    int countNonRunners() const;
    static bool attachStable(gc::stable* s, trainer* t);
    int studBoxes() const { return studBoxCount; }
    gc::stable* stable() const { return stable_; }
    gc::studFarm* stud() const { return stud_; }
    void setStud(gc::studFarm* s) { stud_ = s; }

    int32_t offerPrice(const gc::horse* h, bool refuseForPlayer) const;
    int32_t horseValue(const gc::horse* h) const;
    int64_t yardValue() const;
    // Forgets the offer price every trainer shares for the day.
    static void clearOfferCache();
    // Every valuation starts from the horse's sale value. A fixed price source set here takes
    // its place (tests pin prices with it); null goes back to the sale value.
    using saleValueFn = int32_t (*)(const gc::horse&);
    static void setSaleValueSource(saleValueFn fn);

    // ---- jockeys -----------------------------------------------------------------------
    bool setFirstJockey(gc::jockey* j);
    bool setClaimingJockey(gc::jockey* j);
    gc::jockey* firstJockey() const { return firstJockey_; }
    gc::jockey* claimingJockey() const { return claimingJockey_; }
    int chooseJockey(gc::horse* h, const gc::racecourse* course, int dayIndex, int meeting, int raceNo,
                     int raceType, int featureRef, bool anyFree, const gc::race* r, int runner,
                     gc::bookingDays& days);
    bool keepsJockeyAtWeight(int runner, const gc::race* r, int dayIndex, int mode);
    bool lendsAttachedJockey() const;
    void rideFeedback(gc::jockey* j, gc::horse* h, int position, int expected, int runners,
                      int raceType, int featureRef, int extraA, int extraB);

    // ---- mail --------------------------------------------------------------------------
    bool ensureMailbox();
    gc::mailbox* mailbox() const { return mailbox_.get(); }
    bool sendLetter(int kind, gc::horse* h, const char* text1, const char* text2);
    bool letterRideFeedback(int day, gc::horse* h, int code);
    bool letterNotice(int kind, int day, gc::horse* h);
    bool letterEliminated(int day, gc::horse* h, int raceNo, int place);
    bool letterLegendEnters(gc::horse* h, int value);
    bool letterAutoEntryMade(int day, const pendingRequest& request, int key, int value);
    bool letterAutoEntryFailed(int day, const pendingRequest& request, int key, int value);
    bool letterOwnerRemoval(int kind, gc::owner* o, gc::trainer* newTrainer, int horseCount,
                            int removeHorseId);
    uint8_t askRemovalAnswer(gc::owner* o, int horseCount, int removeHorseId);
    bool letterOwnerReview(int kind, gc::owner* o, gc::horse* h, int offerValue);
    bool letterOwnerMove(int kind, gc::owner* o, gc::trainer* otherTrainer, int horseCount);
    bool letterTrainingEnquiry(gc::owner* o, gc::trainer* otherTrainer, int daysLeft,
                               const std::vector<int>& horseIds, int horseCount);
    bool letterRaceQuestion(int kind, gc::owner* o, gc::horse* h);
    bool letterRunReaction(int kind, gc::owner* o, gc::horse* h);
    bool letterRunReaction2(int kind, gc::owner* o, gc::horse* h, int value);
    bool letterOwnerAboutHorse(int code, int day, gc::owner* o, gc::horse* h, int raceNo);
    bool letterForward(const gc::mailLetter& letter);

    const char* letterText(int n, std::string& subject, std::string& body) const;
    const gc::mailLetter* letter(int n) const;
    int letterCount() const;
    int unreadLetterCount() const;
    bool hasUnreadLetterToday() const;
    int lettersOfKind5();
    void removeLetterIfAny(int n);
    void clearMail();
    void removeLetter(int n);
    void setLetterRead(int n);
    void setLetterReply(int n, int value);

    // ---- watch list --------------------------------------------------------------------
    bool watchHorse(gc::horse* h, int status);
    bool unwatchHorse(gc::horse* h);
    gc::horse* watchedHorse(int n) const;
    int watchCount() const;
    int watchStatusOf(const gc::horse* h, int& status) const;
    gc::horseStatusList* watchList() const { return watchList_.get(); }
    void notifyWatchedRunners();
    bool enterHorse(gc::horse* h, int day, int meeting, int raceNo, int raceRef);

    // ---- pending requests --------------------------------------------------------------
    gc::pendingRequests* requests() const { return requests_.get(); }
    int addEntryRequest(int kind, int key, int n);
    bool hasEntryRequest(int key, int n, bool remove);
    int entryRequestCountOf(int n) const;
    int entryRequestCountFor(int key) const;
    bool nthEntryRequestOf(int count, int n, pendingRequest& out) const;
    yardEntry* entryRequestHorse(int key, int count);
    void removeEntryRequest(int key, int count);
    void removeEntryRequests(int key);
    int request(int n, int& horseId, int& value) const;
    int dropHorseRequests(int horseId);

    // ---- owners' picks and sales -------------------------------------------------------
    int unracedCountOf(const gc::owner* o, int age) const;
    gc::horse* randomHorseOf(const gc::owner* o) const;
    int pickHorsesOf(int n, const gc::owner* o, std::vector<int>& ids, bool preferYoung,
                     bool alwaysYoung) const;
    int32_t auctionBid(gc::horse* h, int day);
    int32_t askingPrice(gc::horse* h) const;

    // ---- saved record ------------------------------------------------------------------
    // Writes the record; with omitPlayerLists the mailbox, requests and watch list are left out.
    void write(binaryWriter& out, bool omitPlayerLists) const;
    // Reads a record into this trainer. A short or bad record answers false and leaves the
    // trainer (and the world) as it was.
    bool read(binaryReader& in);

    // ---- race-entry decisions (built with the programme) -------------------------------
    // The entries window the trainers' decisions read and withdraw from; none: an empty
    // window. The race programme sets it.
    static void setEntryWindow(gc::raceEntryWindow* window);
    static gc::raceEntryWindow* entryWindow();
    // The programme's own test whether a horse may run in a race offer on a window day (code
    // 0 flat, 1 jumps, age on the race day); none set: every horse may.
    using entryEligibilityFn = bool (*)(const gc::horse&, const raceOffer&, int windowDay, int code, int age);
    static void setEntryEligibility(entryEligibilityFn fn);
    // The facade's custom-race mode: riding instructions keep the horse's tactics.
    static void setCustomRaceMode(bool on);
    int evaluateEntry(entryRequest& request);
    bool withdrawFromHandicap(const gc::race* r, gc::horse* h, int mode, int code, int& topRating);
    int ridingInstructions(int tactics, int raceType, int prize);

    // ---- daily, weekly and season passes and training plan -----------------------------
    void dailyUpdate();
    void yardHealthStep();
    int aiWorkKind(gc::horse* h);
    void weeklyUpdate();
    void prestigeDecay();
    void seasonHistoryEnd(int which);
    void seasonEnd(int which);
    int buildWeeklyPlan();
    void workSettings(uint8_t& fastPace, int32_t& workFurlongs, uint8_t& fastExtent,
                      uint8_t& steadyLevel) const;
    uint8_t planOfDay(int weekday) const;
    uint8_t workDaysOf(int k) const;
    void setWorkSettings(uint8_t pace, uint8_t furlongs, uint8_t extent, uint8_t level);
    uint8_t cycleWorkDays(int k);
    uint8_t setFastPace(int v, bool add);
    uint8_t setFastExtent(int v, bool add);
    uint8_t setWorkFurlongs(int v, bool doubleIt);
    uint8_t setSteadyLevel(int v, bool add);

    // ---- foal creation -----------------------------------------------------------------
    gc::horse* createFoal(int32_t damId, int32_t sireId, int32_t sexCode, int32_t option,
                          int32_t region, int32_t age);
    static int32_t blendValue(int32_t a, int32_t b, bool middle);
    static int8_t blendByte(int8_t a, int8_t b, bool middle);
    static uint8_t pickOne(uint8_t a, uint8_t b);
    // A name made from the parents' first words, with a suffix when another horse bears it.
    // Given an index of the world's names, the name is looked up there (and the index kept up).
    bool nameFromParents(gc::horse* h, const char* nameA, const char* nameB, horseNameIndex* names = nullptr);
    static void firstWord(std::string& out, const char* name);

    // ---- horse reviews, after-race learning and view notes -----------------------------
    bool shouldLeaveYard(gc::horse* h, int pass);
    bool studWorthy(gc::horse* h);
    int auctionCandidate();
    bool worthKeeping(gc::horse* h);
    void afterRun(int horseId, int position, int going, float distance, int raceType, int runners);
    void withdrawFromLesserRaces(gc::horse* h, int position, int raceType);
    void learnFromRun(int n, int position, int going, float distance);
    void reviewPacifier(int position, int n, int raceType);
    void afterJuvenileGroupRun(gc::horse* h, int raceType);
    void initialYardKnowledge();
    const char* trackNote(const gc::horse* h);
    const char* behaviourNote(const gc::horse* h);
    const char* adviceNote(const gc::horse* h);
    bool yardHorseMayEnter(int raceRef, int n);
    uint8_t yardMood() const;
    bool callVet(int horseId);

    // ---- fields after the base part, in declaration order -----------------------------
    uint8_t playerSlot = 0;
    int32_t betStakesTotal = 0;
    int32_t winningsTotal = 0;
    uint8_t gallopsHeldToday = 0;
    uint8_t flatTrainer = 1;
    std::array<int32_t, 2> careerPrizeMoney{};
    std::array<int32_t, 2> seasonPrizeMoney{};
    std::array<int32_t, 2> seasonWins{};
    std::array<int32_t, 2> seasonRuns{};
    std::array<int32_t, 2> careerWins{};
    std::array<int32_t, 2> careerRuns{};
    int32_t spareA = 0;
    int32_t stewardsPenalties = 0;
    uint8_t suspensionDays = 0;
    int32_t banDays = 0;
    std::array<int32_t, 2> daysSinceRun{-1, -1};
    std::array<int32_t, 2> daysSinceWin{-1, -1};
    std::array<std::array<int32_t, kSeasonHistory>, 2> winsBySeason{};
    std::array<std::array<int32_t, kSeasonHistory>, 2> runsBySeason{};
    std::array<int32_t, kSeasonHistory> yardSizeBySeason{};
    std::array<std::array<int32_t, kSeasonHistory>, 2> rankBySeason{};
    int32_t skill = 1;
    int32_t traitA = 1;
    int32_t ridingTemperament = 5;
    int32_t spareB = 0;
    // Silks colours: [0] colour A, [1] colour B; each per silks slot 0 and 1 (1-based colours).
    std::array<std::array<int16_t, 2>, 2> silks{};
    uint8_t prestige = kStartPrestige;
    uint8_t prizeShareLevel = kDefaultPrizeShareLevel;
    trainingSettings training;
    std::vector<yardEntry> yard;
    std::vector<yardEntry> studCompanions;     // beside studList, same index
    std::vector<int32_t> foals;                // horse ids
    std::vector<studListEntry> studList;
    int32_t saleDayKey = kNoSaleDay;
    int32_t salesToday = 0;
    int32_t studBoxCount = kDefaultStudBoxes;
    int32_t spareC = 0;
    std::vector<LedgerEntry> ledger;
    std::vector<CashSnapshot> snapshots;
    std::vector<RideNote> rideNotes;           // oldest first
    int32_t transientCounter = 0;
    float interestRate = kWeeklyOverdraftRate;

private:
    // The player trainer's constructor; trainerForPlayer makes one.
    struct playerTag {};
    trainer(playerTag, uint8_t slot, int32_t startingCash);

    // Posts a letter of the kind dated today about this trainer; null when it takes no mail.
    gc::mailLetter* postLetter(int kind);
    void changeCash(int64_t value);
    void book(int32_t code, int64_t amount);
    void tellMilestonesCash();
    void setGuard();
    void withdrawEverywhere(gc::horse* h);
    void clearHorseTrainer(gc::horse* h);
    static int32_t horseSaleValue(const gc::horse* h);
    yardEntry defaultEntry(gc::horse* h) const;

    int64_t cash_ = 0;
    uint64_t cashGuard_ = 0;
    gc::jockey* firstJockey_ = nullptr;
    gc::jockey* claimingJockey_ = nullptr;
    gc::stable* stable_ = nullptr;
    gc::studFarm* stud_ = nullptr;
    std::unique_ptr<gc::bankLoan> loan_;
    std::unique_ptr<gc::milestonesRecord> milestones_;
    std::unique_ptr<gc::mailbox> mailbox_;
    std::unique_ptr<gc::pendingRequests> requests_;
    std::unique_ptr<gc::horseStatusList> watchList_;
};

}  // namespace gc
