// Side activities: life cards and the sports paper, the football league, the horse
// database and transfer list, the player's yard and follow list, the market and home gallops.
#pragma once

#include "facade/door/records.h"

namespace GameFacade {

// ---- side activities, horse database, the player's yard; home gallops (side_ops*.cpp, gallops.cpp) ----
// Life simulation of the betting mode (side_ops_life.cpp). Player p is the p-th player
// trainer; money passed as a number is in hundredths and divided by 100 first.
bool cardAppliedToday();
const gc::lifestyleCard* drawBeachCard();
// The fewest and the most hours a beach card takes; false (both 0) for an empty deck.
bool beachCardHours(int& least, int& most);
const gc::lifestyleCard* drawPubCard(bool skint);
int highScoreCount();
int highScoreRank(int score);
void loadHighScores(const char* path);
int addLifeMood(int steps);
int lifeFlagByte();
// Milestone codes 12 and 13 are set achieved today as well.
void setPlayerMoney(int player, int amount, int milestoneCode);
int daysUntilGiro();
std::int64_t playerCash(int player);
// Drink, food, mood and health, in that order.
int lifeValue0();
int lifeValue1();
int lifeValue2();
int lifeValue3();
int lifeSimScore(int player);
constexpr int lifeConstant() { return 255; }
float playerCashFloat(int player);
bool spendPlayerMoney(int player, int amount);
// Money in the units the player's cash is kept in (pence in this mode). A charge takes the
// amount only when the player holds it all; a negative amount is neither charged nor paid.
bool chargePlayer(int player, int pence);
void creditPlayer(int player, int pence, int ledgerCode);
// Mood moves in steps of 8 points, kept within 0..255; the life stats are the first player's.
void changeMood(int player, int steps);
bool passLifeTime(int day, int hour, bool resting);
// Applies the card to the first player trainer; answers the hours the card takes.
int applyLifeCard(const gc::lifestyleCard* card);
bool buyPubDrink(int player);
// What the screens show of a life card (its text and changes); false, and all empty, for none.
bool lifeCardFacts(const gc::lifestyleCard* card, LifeCardFacts* out);
void clearLife();
void restartLife(std::uint32_t cashLow, std::int32_t cashHigh);
// Kicks off the week's football round on its weekday once the clock is past 13:00.
void footballRoundHook(int hour, int minute);
int storeHighScore(int score, const char* initials, const char* savePath);
constexpr float price092() { return 0.92f; }

// The sports paper gNewsB (side_ops_life.cpp).
const char* newsBItem(int n, int* date, std::uint8_t* flag, bool filtered);
const char* newsBHeadline(int n, int* date, bool filtered);
int newsBCount();

// The football league (side_ops_football.cpp); divisions, rounds and fixtures are 1-based.
struct FixtureView {
    std::int32_t division = 0;
    std::int32_t round = 0;            // the round the fixture was placed in
    const char* homeName = "";
    const char* awayName = "";
    std::int32_t home = 0;             // team numbers within the division
    std::int32_t away = 0;
    std::int32_t homeGoals = 0;
    std::int32_t awayGoals = 0;
    std::uint8_t state = 0;
};
struct TableRowView {
    std::int32_t division = 0;
    const char* teamName = "";
    std::int32_t position = 0;
    std::int32_t played = 0;
    std::int32_t won = 0;
    std::int32_t drawn = 0;
    std::int32_t lost = 0;
    std::int32_t goalsFor = 0;
    std::int32_t goalsAgainst = 0;
    std::int32_t points = 0;
};
void footballClearSettled();
void footballClearSettledFull();
int divisionFixtureCount(int division);
// Round 0 names the round to kick off next. False (view untouched) for no such fixture.
bool getFixtureView(FixtureView* view, int division, int round, int fixture);
bool getTableRowView(TableRowView* view, int division, int position);
void clearFixtureFlag(int division, int fixture);
bool footballOpenCoupon(std::vector<gc::couponSelection>* selections, int* stake, int n);
int settledCouponCount(int* firstStake);
int settledCouponSelections(int n, int* value);
int footballNextRound();
const char* footballPriceText(int division, int fixture, int outcome);
int divisionCount();
int longestDivisionFixture();
int footballRoundState();
int fixtureCountNextRound(int division);
int fixtureCountThisRound(int division);
// Match minutes since kick-off: half time shows 45, the second half resumes at 46.
int matchMinute();
int footballRoundValue();
int footballRoundCount(int division);
int footballRoundsLeft(int division);
int openCouponCount();
bool footballSettledCoupon(std::vector<gc::couponSelection>* selections, int* stake,
                           int* winnings, int n);
const char* teamNameAt(int division, int position);
int footballRoundsPlayed();
// The day the latest round was played (0 before the first), and a division's team count.
int footballRoundDay();
int footballTeamCount(int division);
bool allDivisionsIdle();
// False (nothing taken) without a positive stake, a selection or the money.
bool placeFootballCoupon(const std::vector<gc::couponSelection>& selections, int stake,
                         int player);
void footballKickOff(int hour, int minute);
bool footballPlayTick();

// The horse database (side_ops_database.cpp): entries and folders 1-based, folder 0 none.
// clearForm: the copy starts its racing record afresh; tagFlag: it carries the game's
// creator tag.
bool exportHorseToDatabase(int folder, int horseId, const char* label, int value,
                           const std::uint8_t* optionBytes, int silksPattern,
                           int silksColours, int viewByte, bool clearForm, bool tagFlag);
bool exportDatabaseEntry(int n, const char* path);
void clearHorseDatabase();
bool deleteDatabaseFolder(int folder);
int folderEntryCount(int folder);
const gc::horseDatabaseGroup* databaseFolder(int folder);
int databaseFolderCount();
// The new folder's number; 0 once 256 folders exist.
int addDatabaseFolder(const char* name);
void saveHorseDatabase();
bool moveEntryToFolder(int n, int folder);
// The race kit's tool screens (tools_ops.cpp). The entry's trainer name, saved at once;
// false for no such entry.
bool setDatabaseTrainerName(int n, const char* name);
// Adds every whole ".hrs" file of the folder to the database, in name order (a horse of the
// same name and age is replaced); the names of files that are cut short, oversized or no
// horse file go to refused.
int readHorseFiles(const std::string& folder, std::vector<std::string>* refused);
// A group's name; empty for group 0 or none.
const char* databaseFolderName(int folder);

// The transfer list (side_ops_database.cpp).
bool removeTransferHorse(int n);
bool saveTransferList();
int transferFee();

// The player's yard (side_ops_yard.cpp): purchases for players 1..6.
bool buyBox(int player);
bool buyFullExpansion(int player);
bool buyFiveBoxes(int player);
int geldHorse(int horseId);
struct YardRequestRecord {
    std::int32_t trainerId = 0;
    std::int32_t yardIndex = 0;
    std::int32_t n = 0;                // 1-based among the yard horse's requests
    gc::pendingRequest* out = nullptr; // filled when found
};
int yardPendingCount(int trainerId, int yardIndex);
bool yardPendingRequest(const YardRequestRecord& record);
bool isYardHorseEligible(int player, int raceRef, int yardIndex);
bool findPendingEntry(int player, int key, int yardIndex, bool remove);
bool addPendingEntry(int player, int key, int yardIndex);
constexpr bool alwaysTrue() { return true; }
// The player's follow list; nothing in the jockey career.
int followStatus(int player, int horseId, std::uint8_t* status);
int followedHorseId(int player, int n);
int playerHorseStatusCount(int player);
bool followHorse(int player, int horseId, int status);
bool removeFromHorseStatusList(int player, int horseId);
void notifyPlayersTodaysRunners();
int mailCountOfKind5(int trainerId);
inline void rulesHook() {}
constexpr bool sameByte(int a, int b) { return (a & 0xff) == (b & 0xff); }
constexpr int indexInRegion(int id) { return id % kRegionFactor; }
bool unpackConditions(int code, int* maxWins, int* maxRuns, std::uint8_t* mustHaveRun,
                      int* notWonClass, int* notWonGroup);
int apprenticeCount(int code);
// Region 0 counts every region; the racing, breeding and retired lists in turn.
const char* worldListHorseName(int region, int n, int* id);

// The current race's market and the season's lists of leavers (side_ops_market.cpp).
const char* currentPriceMoveText();
bool updateMarket(RaceDayData* dayView);
// The morning prices of race raceNumber of meeting m of window day d (1 today, 2 tomorrow):
// the race is priced on a copy by a bookmaker of the game's settings drawing from a stream
// of its own, so that the forecast holds all day and reading it changes nothing of the game
// (its draws, its market, its save). False (out emptied) without such a race.
bool morningPrices(int windowDay, int meeting, int raceNumber, MorningPrices* out);
void clearLeaverLists();
// Null (outputs cleared) for n of 0 or beyond the list.
const char* leaverEntry(int n, int* a, int* b, int* trainerId, int* age, bool* retiredToStud);
int leaverCount();
int newHorseCount();
const char* leaverStatusText(int n);
int leaverHorseId(int n);
int newHorseId(int n);

// Home gallops (gallops.cpp): a one-race day of the given horses on a gallops course.
bool setUpGallops(int count, const int* horseIds, RaceDayData* block, bool flagA,
                  bool flagB, bool flagC, int distance, int leadIndex);
// Set by a gallop, so that the race view treats the race as one; cleared when it is done.
bool isGallopsMode();
void setGallopsMode(bool on);
// The day of the gallop last set up, while in gallops mode; none otherwise.
gc::day* gallopsRaceDay();
// Runs the gallop set up last to its end without the race view: the finishing order goes into
// the block's race 1 of meeting 1, every horse that ran gets the gallop's work, and gallops
// mode ends. False (nothing run) without a gallop set up.
bool runGallopsWithoutView(RaceDayData* block);
// The gallop watched in the race view: the engine takes its field (false, and gallops mode
// ends, without a gallop set up); at its finish the order goes into the block, the horses get
// their work and gallops mode ends (a gallop left early is run out first).
bool prepareGallopsRun();
bool finishGallopsRun(RaceDayData* block);

}  // namespace GameFacade
