// The player's stable: yard, grass and stud, training, breeding, jockeys, money and loans,
// legends and pedigrees, the horse page and the stable business screens.
#pragma once

#include "facade/door/records.h"

namespace GameFacade {

// ---- the player's stable (player_stable.cpp) ----
// Purchases for players 1..6; each answers whether it was bought. needsCarPark is set when a
// larger vehicle is asked for without the car park.
bool buyStableFacility(int player, int facility);
bool buyVehicle(int player, int type, bool& needsCarPark);
// The price of a new vehicle of kind 1..3 (0 for another kind).
int vehiclePrice(int type);
// The vet's fee is charged whatever he finds; true when a horse was treated.
bool callVet(int player, int horseId);
// None on success, else the model's refusal text.
const char* sendToGrass(int trainerId, int horseId);
bool bringFromGrass(int trainerId, int horseId);
int horseAtGrass(int trainerId, int k);
int yardHorseRef(int trainerId, int k);
void setPacifier(int trainerId, int horseId, int kind);
bool retireHorse(int player, int horseId);
bool offerForTransfer(int player, int horseId);
bool moveToStud(int player, int horseId);
bool takeFromStud(int player, int horseId);
int studHorseId(int trainerId, int k);
int studRecordValue(int trainerId, int k);
int mareCount(int trainerId);
int stallionCount(int trainerId);
int mareId(int trainerId, int k);
int stallionId(int trainerId, int k);
const char* careerRecordText(int trainerId, int code);
const char* seasonRecordText(int trainerId, int code);
// None on success, else the model's refusal text (1257, 1259, 1260).
const char* importHorse(int player, int k);
bool newOwnerCountdownEndsToday(int trainerId);
bool yardEventRunning(int trainerId);
int cashSnapshot(int trainerId, int k, std::int64_t& cash, std::int64_t& value);
int cashSnapshotCount(int trainerId);
int nonRunnerTotal();
gc::trainer* trainerById(int trainerId);
bool isLocalId(int id);
bool isExportable(int n);
bool isTodaySummerDay();
bool isFirstDayOfWeek();
gc::studFarm* regionStud(int region, int k);
gc::trainer* currentRegionTrainer(int k);
const char* findTextNoCase(const char* haystack, const char* needle);

// ---- player stable operations; legends, pedigrees and the database (stable_ops.cpp, legend_ops.cpp) ----
// One line of the money ledger: its date, the text that names it and the amount in money.
struct LedgerLine {
    char date[32];
    const char* text;
    float amount;
};
// One target race of a legend as the legend editor exchanges it; the texts belong to the
// legend. bytes: the race's month and its three match values.
struct LegendTargetRecord {
    std::int32_t age;
    std::int32_t region;
    std::int32_t raceRef;
    const char* raceName;
    const char* raceText;
    std::uint8_t bytes[4];
};
// A race of the showcase programme offered to a legend as a target.
struct LegendRaceRecord {
    std::int32_t courseId;      // region x 100000 + course
    std::int32_t subCourse;
    const char* raceName;
    const char* raceText;
    std::int32_t month;
    std::int32_t raceRef;
};

// Training of a horse (stable_ops.cpp): type 1..3 (0 while a special regime runs),
// emphasis 1..3, special regime 0..3.
int trainingType(int horseId);
int trainingEmphasis(int horseId);
int specialRegime(int horseId);
int setTrainingType(int horseId, int type);
int cycleTrainingType(int horseId);
void setTrainingEmphasis(int horseId, int value);
void setSpecialRegime(int horseId, int value);
// None when a training order's parameters hold, else the "#" text of the first that fails.
const char* checkTrainingParams(int horseNo, TrainerView* view, int intensity, int schedule);

// Breeding, the vet, jockeys and money (stable_ops.cpp).
// None on success, else the refusal; nothing changes on a refusal.
const char* pairForBreeding(int player, int mareId, int stallionId, int countdown);
int retryPairings(int player);
void setRetryPairings(int player, int value);
// The cost charged to the horse's trainer; 0 for no horse.
int diagnoseHorse(int horseId);
// False (nothing charged) for an unknown player or jockey or one retained elsewhere.
bool retainFirstJockey(int player, int jockeyId);
bool releaseFirstJockey(int player);
// False for an unknown player or jockey or one attached to another trainer.
bool attachClaimingJockey(int player, int jockeyId);
bool releaseClaimingJockey(int player);
int autobookRetainer(int player);
void setAutobookRetainer(int player, int value);
// Claiming apprentices and retained jockeys of the home region (jockey_hiring.cpp).
constexpr int apprenticeFee() { return 220; }
// An apprentice with at most 94 winners in the code whose availability byte is set.
bool isAvailableApprentice(int jockeyId, int code);
// The home region's jockeys passing isAvailableApprentice, in list order.
std::vector<int> availableApprentices(int code);
// The home region's jockeys of the code's list (flat, then jumps) that are no claiming
// apprentices of the code, in list order.
std::vector<int> retainableJockeys(int code);
// None when the jockey became the player's apprentice or retained jockey, else the refusal;
// nothing changes (no money moves) on a refusal.
const char* hireApprentice(int player, int jockeyId);
const char* retainJockey(int player, int jockeyId);
// Ends the player's retainer and switches autobooking off; false without a retained jockey.
bool fireRetainedJockey(int player);
std::int64_t playerMoney(int player);
bool ledgerEntry(int player, int k, LedgerLine* out);
int ledgerEntryCount(int player);
// The player's cash before the ledger's lines and now, and the change between them; false
// (all 0) for a player out of range.
bool balanceFigures(int player, std::int64_t* first, std::int64_t* second, std::int64_t* change);
// Loans; trainer 0 stands for trainer 1.
int loanBandCount(int trainer);
float loanBand(int trainer, int band, int* amount, int* months);
float loanQuote(int trainer, int amount, int* monthly, int* months);
int takeLoan(int trainer, int amount);
// The trainer's running loan; false (record cleared) without one. Trainer 0 stands for trainer 1.
struct LoanRecord {
    float rate;            // yearly, as a fraction
    int monthly;
    int paymentsLeft;
    int paymentsTotal;
};
bool loanRecord(int trainer, LoanRecord* out);
void setPlayerColours(int player, int slot, std::int16_t colourA, std::int16_t colourB);
std::int16_t playerColours(int player, int slot, std::int16_t* colourB);
std::int16_t trainerColours(int trainer, int slot, std::int16_t* colourB);

// Stable settings (stable_ops.cpp); level 0 is the current level.
int trainingFee(int trainer, int level);
int feePercent(int trainer, int level);
int feePercentLevel(int trainer);
int feePercentLevelCount(int trainer);
// The stable's training fee level 1..10; 0 without a stable.
int trainingFeeLevel(int trainer);
// The trainer's prize percentage level, kept within 1..feePercentLevelCount; false without
// the trainer.
bool setTrainerPercent(int trainer, int level);
int vehicleCount(int trainer);
bool hasVehicle(int trainer, int kind);

// The life-simulation shop and the mail (stable_ops.cpp); items are 1-based.
int shopItemCount();
const char* shopItem(int k, int* value, float* price);
bool shopItemIsSmall(int k);
const char* shopText();
bool buyShopItem(int player, int k);
void setShopAchievement(int player);
void setLetterRead(int trainer, int jockey, int k);

// Legend settings (legend_ops.cpp): getters answer 0 and setters do nothing for a legend
// without legend data.
int legendIncluded(int n);
void setLegendIncluded(int n, int value);
int legendStartAge(int n);
void setLegendStartAge(int n, int value);
int legendEntryYear(int n);
void setLegendEntryYear(int n, int value);
int legendRetireFlag(int n);
void setLegendRetireFlag(int n, int value);
int legendCareerFlag(int n);
void setLegendCareerFlag(int n, int value);
int legendScheduleFlag(int n);
void setLegendScheduleFlag(int n, int value);
// Whether the legend races in its own silks (the record's flag after the retire flag).
int legendSilksFlag(int n);
void setLegendSilksFlag(int n, int value);
// The region where legend n ran most (run records counted by region, the lowest region of
// the highest count); 0 without run records.
int legendMainRegion(int n);
// The legend's preferred trainer and jockey by name; none when it has none.
const char* legendTrainerName(int n);
const char* legendJockeyName(int n);
bool isLegend(int horseId);
// The legends list and its editor (legend_ops.cpp).
int enterLegends();
const char* renameLegend(int n, char* text);
bool renameAndSaveLegends(int n, const char* text);
bool addLegendTarget(int n, const LegendRaceRecord& race);
void removeLegendTarget(int n, int k);
int stepLegendTarget(int n, int k);
bool legendTarget(int n, int k, LegendTargetRecord* out);
int legendTargetCount(int n);
int addHorseToLegends(int horseId);
int copyLegend(int n);
bool removeLegend(int n);
bool saveLegends();
int jockeyIdByName(const char* name);
int trainerIdByName(const char* name);
// Pedigrees of horse slots (legend_ops.cpp).
int sireId(int slot);
int damId(int slot);
int pedigreeDepth(int slot, int* widest);
// Entries of the horse database (legend_ops.cpp).
const gc::horseDatabaseEntry* dbEntrySettings(int n, int* leagueDay, std::uint8_t* meeting,
                                              std::uint8_t* race);
const char* dbEntryTag(int n, std::int32_t* checksum, std::string* idText);
bool dbHorseSuitsTrip(int n, int quarterFurlongs, int code);

// ---- the horse page: health, bars and offspring (horse_page_ops.cpp) ----
// The horse's ailment: its code, the days it has left (0 healthy, kOpenAilmentDays and more
// an injury of open length) and whether the vet has named it. All 0 for no horse.
inline constexpr int kOpenAilmentDays = 254;
struct HorseHealth {
    int ailment = 0;
    int days = 0;
    bool diagnosed = false;
};
HorseHealth horseHealth(int horseId);
// The condition panel's bars, each a percentage 0..100.
struct HorseConditionBars {
    int fitness = 0, condition = 0, conditionValue = 0, speed = 0, stamina = 0, acceleration = 0,
        jumping = 0, trap = 0;
};
bool horseConditionBars(int horseId, HorseConditionBars& out);
// The stats panel's hidden qualities as bar percentages 0..100, in this order: absolute and
// realised potential, battling, constitution, confidence, cruising burst, extra speed,
// deterioration, enthusiasm, finish application, consistency, distance and going
// adaptability, juvenile constitution, maturity rate, training adaption, jumping ability and
// speed potential, quirks. False, out untouched, for no horse.
inline constexpr int kHorseStatBars = 19;
bool horseStatBars(int horseId, std::array<int, kHorseStatBars>& out);
// The world's horses whose sire or dam is the horse, in id order.
std::vector<int> offspringOf(int horseId);
// The offspring's record in one code: group levels 1..3 at group[0..2]; stakes are group and
// listed races; topEarner is the offspring with the most prize money in the code (0 none).
struct OffspringTotals {
    int runs = 0, wins = 0, stakesRuns = 0, stakesWins = 0;
    std::int64_t prize = 0;
    int topEarner = 0;
    std::array<int, 3> groupWins{};
};
OffspringTotals offspringTotals(int horseId, int code);
// The horse's place in its trainer's yard (0 none) and the race keys of the entries its
// trainer has asked for it, in the order asked.
int yardPlaceOfHorse(int horseId);
std::vector<int> plannedEntryKeys(int horseId);
// ---- the stable business screens: letters, owners and breeding barns (business_ops.cpp) ----
// Letter n of the trainer's mailbox as the messages page reads it beside its LetterView:
// the texts and, for an owner's reply, whether he was pleased. False for no such letter.
struct LetterTexts {
    std::string subject;
    std::string body;
    bool pleased = false;
};
bool letterTexts(int trainerId, int n, LetterTexts* out);
// The breeding horses the game offers in a region (0: the home region): kind 0 its stallions,
// kind 1 its mares, in the order of the region's breeding list; n from 1.
int gameBreedingCount(int kind, int region);
bool getGameBreedingView(HorseView& out, int n, int kind, int region);
// The stud farm where the horse's trainer stands it; 0 for none.
int horseStudId(int horseId);
// The stallion n (from 1) standing at the stud farm; 0 for none.
int studSireId(int studId, int n);
// What a sire's offspring did in one code (0 flat, 1 jumps); stakes races are the group
// races. False, the record cleared, for a horse without offspring.
struct OffspringRecord {
    int runs = 0, wins = 0, stakesRuns = 0, stakesWins = 0;
    std::int64_t prize = 0;
    int bestHorse = 0;              // the offspring with the most prize money
    int groupWins[3] = {};          // group 1, 2 and 3
    float averageWinTrip = 0.0f;    // furlongs, 0 without wins
};
bool offspringRecord(int sireId, int code, OffspringRecord* out);
// Row n of the legends list: the legend's horse in the game when it entered it, else its
// record; leftGame is set when the legend's horse has left racing.
bool getLegendRowView(HorseView& out, int n, bool* leftGame);

}  // namespace GameFacade
