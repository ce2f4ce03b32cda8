// gc::jockey: one rider of the racing world: riding attributes, fees, statistics per racing
// code, retainers and attachments, the booking grid over the entries window, the jockey-mode
// ride offers and reputation, the report of the last ride, and the saved record.
//
// Operations live in files by role: jockey.cpp (creation, flags, fees, periodic updates, mail
// and milestone forwards), jockey_bookings.cpp (the booking grid and its rules),
// jockey_rides.cpp (recorded rides, tactics, random tests, offers, reputation, ride report)
// and jockey_record.cpp (the saved record).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/life_form/life_form.h"

namespace gc {

class trainer;
class horse;
class racecourse;
class mailbox;
struct mailLetter;
class milestonesRecord;
struct milestoneSlot;
class binaryReader;
class binaryWriter;
class jockey;

// Racing codes of the per-code arrays: 0 flat, 1 jumps.
constexpr int kJockeyCodes = 2;
// Per-season tables: index 0 the running season, 1..24 earlier seasons newest first.
constexpr int kJockeySeasons = 25;

// The booking grid: days 1..37 of the entries window, meetings 1..3, races 1..8 (index 0 of
// each is never used).
constexpr int kBookingDays = 38;
constexpr int kBookingMeetings = 4;
constexpr int kBookingRaces = 9;
constexpr int kLastBookingDay = kBookingDays - 1;
constexpr int kLastBookingMeeting = kBookingMeetings - 1;
constexpr int kLastBookingRace = kBookingRaces - 1;
constexpr int kBookingEntries = kBookingDays * kBookingMeetings * kBookingRaces;
// A trainer's first jockey is freed from other rides only this many days ahead or more.
constexpr int kFirstJockeyFreeingDay = 7;
// Meetings of a shared time band this many minutes apart cannot both be ridden at.
constexpr int kMinutesBetweenMeetings = 60;

// Ride offers of a player jockey: [race 1..8][runner 1..40].
constexpr int kOfferRaces = 8;
constexpr int kOfferRunners = 40;
constexpr int kOfferAccepted = 50;   // an element of 50 or more is an accepted ride

// Reputation of the jockey mode.
constexpr int kReputationMax = 10000;
constexpr int kReputationStart = 1500;

// Apprentice allowances (pounds) by career winners in the code, and the end of the claim.
constexpr int kApprenticeAllowanceA = 7;   // up to 19 winners
constexpr int kApprenticeAllowanceB = 5;   // up to 49
constexpr int kApprenticeAllowanceC = 3;   // up to 94
constexpr int kApprenticeLastWinsA = 19;
constexpr int kApprenticeLastWinsB = 49;
constexpr int kApprenticeLastWinsC = 94;
constexpr int kApprenticeEndWins = 95;
constexpr int kClaimingJockeyWinLimit = 20;

// Localised model texts of the booking refusals, the empty mailbox and the next-race line.
constexpr int kTextAlreadyBooked = 656;
constexpr int kTextDeclinesRide = 657;
constexpr int kTextTwoMeetings = 658;
constexpr int kTextWrongCode = 659;
constexpr int kTextNoMail = 1293;
constexpr int kTextNextRaceA = 1319;
constexpr int kTextNextRaceB = 1320;
// The booking refusal that carries no localised text.
constexpr const char* kBookingError = "#ERROR";

// Saved sizes of the record's fixed blocks.
constexpr int kJockeyStatsBytes = 672;
constexpr int kJockeyTermsBytes = 68;
constexpr int kLastRideBytes = 108;
constexpr int kJockeyGridBytes = 4 + kBookingEntries * 4;   // rankNumber and the grid
constexpr int kPlayerRecordBytes = 340;

// The last ride of a player's horse, for the ride report (108 bytes on disk). All zero when the
// last ride was not on a player's horse.
struct lastRideRecord {
    gc::horse* horse = nullptr;   // never saved: written as 0, cleared after reading
    int32_t reserved = 0;
    int32_t position = 0;         // 0 for a non-finisher; 1 also for a dead heat for first
    int32_t runners = 0;
    int32_t distance = 0;         // whole furlongs
    int32_t going = 0;
    int32_t prize = 0;            // the race's first prize
    int32_t raceType = 0;
    int32_t featureRace = 0;      // feature-race reference; 0 for an ordinary race
    int32_t courseId = 0;
    int32_t tactic = 0;           // the tactic code the horse was ridden to
    int32_t code = 0;             // racing code value given by the result step
    uint8_t raceByte = 0;         // kept for the race title
    int32_t raceValue = 0;        // kept for the race title
    int32_t runKind = 0;
    uint8_t incidentA = 0;        // 0, or 1..4
    uint8_t tiredFlag = 0;
    uint8_t disqualified = 0;
    uint8_t trackFlag = 0;
    int32_t courseHand = 0;       // the course's direction value
    uint8_t incidentB = 0;
    uint8_t incidentC = 0;
    int32_t recorderValue = 0;    // stored, not read
    uint8_t incidentD = 0;        // stored, not read
    uint8_t incidentE = 0;
    uint8_t deadHeat = 0;
    uint8_t specialA = 0;         // special report 487
    uint8_t specialB = 0;         // special report 488
    uint8_t incidentF = 0;        // 0, or 1, 2, 4
    std::array<uint8_t, 8> skillTests{};
    std::array<int32_t, 3> variant{};   // draws of randInt(3)
    int32_t variant6 = 0;               // a draw of randInt(6)

    void write(binaryWriter& out) const;
    void read(binaryReader& in);   // the horse is cleared
    bool operator==(const lastRideRecord&) const = default;
};

// The jockey-mode part of the record (340 bytes on disk, reserved bytes zero).
struct jockeyPlayerRecord {
    int32_t reputation = 0;            // at most 10000
    // Today's offers: element 40 x (race - 1) + runner - 1; 0 none, 1..49 offered with the
    // expected place - 1, 50 and above accepted with the expected place - 50.
    std::array<uint8_t, kOfferRaces * kOfferRunners> rideOffers{};
    int32_t previousReputation = 0;    // reputation before the last change
    int8_t strength = 0;               // read by the race engine

    void write(binaryWriter& out) const;
    void read(binaryReader& in);
    bool operator==(const jockeyPlayerRecord&) const = default;
};

// Settings of the race being run that the jockey's rules read; the facade sets them.
struct jockeyRuleSettings {
    bool singleRaceMode = false;   // a league or race-kit race run on its own
};

// What the booking rules ask of the entries window's racing days (rows 1..37, 1 = today).
// The entries window implements it and the callers pass it in.
class bookingDays {
public:
    virtual ~bookingDays() = default;
    // True when at least two of the day's meetings share a time band.
    virtual bool isSharedBandDay(int day) const = 0;
    // Over the day's other meetings of the same time band: the least minutes to a race, 0 as
    // soon as that is 60 or less, 9999 when there is none.
    virtual int minutesToOtherMeeting(int day, int meeting, int race) const = 0;
    // Cancels every other ride of the jockey on that day (the race slot, and the other meetings'
    // races on a shared-band day), giving the runners the null jockey; false, freeing nothing,
    // when one is for a horse of the jockey's retainer while that is an AI trainer.
    virtual bool freeFirstJockey(int day, int meeting, int race, jockey& j) = 0;
    // The obstacle kind of the layout of the meeting's race (0 flat); -1 when there is no race.
    virtual int obstacleKindOf(int day, int meeting, int race) const = 0;
};

// One ride as the race result step hands it over.
struct rideResult {
    int position = 0;            // finishing position, 1 won (the result type)
    int passValue = 0;           // handed through to the reputation step
    int prize = 0;               // prize money won by the ride
    gc::horse* horse = nullptr;
    int raceType = 0;
    int featureRef = 0;          // feature-race reference; 0 for an ordinary race
    int runners = 0;
    int raceFigure = 0;
    int programmeKey = 0;        // the programme's key and value of featureRef, for a big win
    int programmeValue = 0;
    int code = 0;                // 0 flat, 1 jumps
    bool deadHeat = false;
    // The offer coordinates of the jockey mode.
    int offerMeeting = 0;
    int offerRace = 0;
    int offerRunner = 0;
    bool notFinished = false;
    // Values for the reputation step: the two bonus flags and the value handed on to the
    // trainer's feedback; the two values of the milestone ride note.
    bool bonusX = false;
    bool bonusY = false;
    int feedbackValue = 0;
    int milestoneValueA = 0;
    int milestoneValueB = 0;

    // Further values of the report variant (recordRideWithReport).
    int codeValue = 0;           // non-zero over jumps
    bool nonFinishA = false;
    bool nonFinishB = false;
    bool nonFinishC = false;
    bool wantsReport = false;    // the caller asks for a ride report
    float distance = 0.0f;       // furlongs
    int going = 0;
    int firstPrize = 0;
    int courseId = 0;
    int tactic = 0;
    uint8_t raceByte = 0;
    int raceValue = 0;
    int runKind = 0;
    uint8_t incidentA = 0;
    uint8_t incidentB = 0;
    uint8_t incidentC = 0;
    uint8_t incidentD = 0;
    uint8_t incidentE = 0;
    uint8_t incidentF = 0;
    bool disqualified = false;
    bool specialA = false;
    bool specialB = false;
    int recorderValue = 0;
    float staminaFigure = 0.0f;  // sets the tired flag when above randInt(10) + distance x 12
    int trackFigure = 0;         // sets the track flag when above randInt(15) + 50
    int courseHand = 0;
};

// What the ride report needs of the rules and the programme.
class rideReportTexts {
public:
    virtual ~rideReportTexts() = default;
    // The rules' race title.
    virtual std::string raceTitle(int raceType, int code, int featureRef, int distance,
                                  int raceByte, int raceValue) const = 0;
    // The rules' text for a tactic code.
    virtual std::string tacticText(int tactic) const = 0;
    // The two race-type kinds the closing comment reads.
    virtual bool isFirstKindRace(int raceType) const = 0;
    virtual bool isSecondKindRace(int raceType) const = 0;
    // The programme's next race of the same kind after a feature race: its name and its
    // course's name; false when there is none or it has no course.
    virtual bool nextLikeRace(int featureRef, std::string& raceName,
                              std::string& courseName) const = 0;
};

class jockey : public lifeForm {
public:
    // ---- creation ---------------------------------------------------------------------
    // A database or player jockey: number is the running number in the database file (1
    // first), jumpsIndex the running number within the jumps section.
    jockey(int number, int jumpsIndex, bool isJumps);
    // The world's null jockey: the base part and nothing else.
    jockey();
    ~jockey() override;
    jockey(const jockey&) = delete;
    jockey& operator=(const jockey&) = delete;

    // ---- statistics and flags ---------------------------------------------------------
    bool canClaim(int c) const;
    int claimAllowance(int c) const;
    bool isApprenticeOfCode(int c) const;
    uint8_t hireableApprentice(int c) const;
    void refreshHireable();
    void makeApprentice();
    bool wrongCode(int jumps) const;
    bool suitsCourse(const racecourse& course) const;
    bool isTacticSpecialist(int tactic) const;
    void setTacticSpeciality(int value) { tacticSpeciality = static_cast<uint8_t>(value); }
    void makePresetJockey();
    int prefTacticsOf(const gc::horse& h) const;
    int riddenWeight() const;
    bool setWeight(int stones, int pounds);
    void setPlayerBuild(bool isMale);
    int honestyPercent() const;
    int obediencePercent() const;
    int skillPercent() const;
    bool isTopSkill() const { return skill >= 9; }
    bool isLowSkill() const { return skill <= 4; }
    bool isMidSkill() const { return skill >= 5 && skill <= 8; }
    int retainerIdOrZero() const;
    int strength() const { return player.strength; }
    void addPenalty() { ++seasonPenalties; }

    // ---- mail box forwards (0, false or null without a mail box) ------------------------
    int letterCount() const;
    int unreadLetterCount() const;
    bool hasUnreadLetterToday() const;
    const mailLetter* letter(int n) const;
    // The letter's subject and body; text 1293 as the subject without a mail box.
    const char* letterText(int n, std::string& subject, std::string& body) const;
    void clearMail();
    void removeLetter(int n);
    void removeLetterIfAny(int n);
    void setLetterRead(int n);
    void setLetterReply(int n, int value);
    // Ride feedback letters of the trainer who booked the ride; the mail box is made when
    // missing. Always true.
    bool postFeedbackExcellent(gc::trainer* from, const gc::horse* h, int raceType, int featureRef,
                               int position, int gain);
    bool postFeedbackGood(gc::trainer* from, const gc::horse* h, int raceType, int featureRef,
                          int position, int gain);
    bool postFeedbackPoor(gc::trainer* from, const gc::horse* h, int raceType, int featureRef,
                          int position, int penalty, int runners, int extraB);

    // ---- milestone forwards (player jockeys) -------------------------------------------
    // The n-th of the 14 slots (0-based); null without a record.
    const milestoneSlot* milestone(int n) const;
    // The number of reached milestones (0 without a record); out lists them in slot order.
    int milestoneList(std::vector<const milestoneSlot*>& out) const;
    void createMilestones();

    // ---- bookings ---------------------------------------------------------------------
    // Null on success, else the refusal text. dryRun checks and frees but writes nothing;
    // checkOnly only tests the grid entry.
    const char* bookRide(int day, int meeting, int race, int raceType, const gc::horse* h,
                         const racecourse& course, int featureRace, bool dryRun,
                         const gc::trainer* byTrainer, bool checkOnly, bookingDays& days);
    bool cancelBooking(int day, int meeting, int race);
    void setBooking(int day, int meeting, int race, int horseId);
    // The horse id booked for (day, meeting, race); 0 free or outside the grid.
    int booking(int day, int meeting, int race) const;
    bool isBookedElsewhere(int day, int meeting, const bookingDays& days) const;
    bool canRideAt(int day, int meeting, int race, int trainerId, const bookingDays& days) const;
    bool declinesRide(int raceType, const gc::horse* h, const racecourse& course, int featureRace,
                      int jumps) const;

    // ---- retainers and attachments -----------------------------------------------------
    bool setRetainer(gc::trainer* t);
    bool setAttachedTrainer(gc::trainer* t);
    bool setForeignRideFee(int region);

    // ---- periodic ---------------------------------------------------------------------
    void dailyUpdate();
    void seasonEnd(int c);
    void seasonHistoryEnd(int c);

    // ---- rides, tactics, random tests ---------------------------------------------------
    void recordRide(const rideResult& r);
    void recordRideWithReport(const rideResult& r);
    void rideReport(std::string& line1, std::string& line2, const rideReportTexts& texts) const;
    int chooseTactic(int order, const gc::horse& h, float distance, int c) const;
    bool skillTest() const;
    bool obeysTest() const;
    bool makesMistake() const;
    bool goodMoveTest() const;

    // ---- jockey-mode offers and reputation ---------------------------------------------
    int offerState(int race, int runner, int& expected) const;
    void setOffer(int race, int runner, int expected, int base);
    int acceptOffer(int day, int meeting, int race, int runner);
    bool findAcceptedRide(int n, int day, int& meeting, int& race, int& runner, int& expected) const;
    int countOffers(int day, int& racesOffered, int& accepted) const;
    int rideInRace(int day, int meeting, int race, int& runner) const;
    // bonus is the milestones record's bonus for the ride.
    int updateReputation(const rideResult& r, int bonus);
    int reputationLevel() const;
    static int reputationForLevel(int level, bool upper);
    int reputationTier() const;
    static int reputationForTier(int t);
    void resetReputation() { player.reputation = kReputationStart; }

    // ---- saved record -----------------------------------------------------------------
    void write(binaryWriter& out) const;
    // Reads a record into this jockey. A short or bad record answers false and leaves the
    // jockey as it was.
    bool read(binaryReader& in);

    // ---- fields, in declaration order ---------------------------------------------------
    std::array<int32_t, kJockeyCodes> careerPrize{};
    std::array<int32_t, kJockeyCodes> seasonPrize{};
    std::array<int32_t, kJockeyCodes> careerRides{};
    std::array<int32_t, kJockeyCodes> seasonRides{};
    std::array<int32_t, kJockeyCodes> careerWins{};
    std::array<int32_t, kJockeyCodes> seasonWins{};
    uint8_t isApprentice = 0;
    int32_t seasonPenalties = 0;
    std::array<int32_t, kJockeyCodes> daysSinceRide{-1, -1};
    std::array<int32_t, kJockeyCodes> daysSinceWin{-1, -1};
    std::array<std::array<int32_t, kJockeySeasons>, kJockeyCodes> winsBySeason{};
    std::array<std::array<int32_t, kJockeySeasons>, kJockeyCodes> ridesBySeason{};
    std::array<std::array<int32_t, kJockeySeasons>, kJockeyCodes> rankBySeason{};
    int32_t baseWeight = 0;        // pounds as set
    int32_t ridingWeight = 0;      // pounds that races use
    int32_t spareRatingA = 0;      // stored, not read
    int32_t spareRatingB = 0;      // stored, not read
    int32_t obedience = 0;         // 1..10
    int32_t honesty = 0;           // 1..10
    int32_t skill = 0;             // 1..10
    int32_t weeklyRetainer = 0;
    int32_t retainerFee = 0;
    int32_t rideFee = 0;
    int8_t raceCraft = 0;          // -2..3, read by the race engine
    gc::trainer* retainer = nullptr;
    gc::trainer* attachedTrainer = nullptr;
    uint8_t availableForHire = 0;
    int32_t retainerId = 0;        // filled when saving
    int32_t attachedTrainerId = 0; // filled when saving
    uint8_t tacticSpeciality = 0;  // 0 none; 1 tactics 3 and 4; 2 tactic 7; 3 tactic 5
    uint8_t isJumpsJockey = 0;
    lastRideRecord lastRide;
    std::unique_ptr<gc::mailbox> mailbox;
    std::unique_ptr<milestonesRecord> milestones;
    uint8_t isPlayerJockey = 0;
    int32_t rankNumber = 0;        // position in the jockey database, 1 = listed first
    std::array<int32_t, kBookingEntries> bookings{};   // element r + 9m + 36d
    jockeyPlayerRecord player;
    int32_t dailyRollA = 0;        // 1..30, not saved
    int32_t dailyRollB = 0;        // 0..19, not saved
    int32_t dailyRollC = 0;        // 0..4, not saved

    // A horse of a player: its trainer is a player's or its owner is.
    static bool isPlayersHorse(const gc::horse& h);

private:
    static int gridIndex(int day, int meeting, int race) { return race + 9 * meeting + 36 * day; }
    static bool inGrid(int day, int meeting, int race);
    void rollDaily();
    void writeStats(binaryWriter& out) const;
    void writeTerms(binaryWriter& out) const;
};

}  // namespace gc

extern gc::jockeyRuleSettings gJockeyRuleSettings;
