// GameFacade, the screens' one door into the game model.
//
// The object holds no game data: its operations read and write the model's process-wide objects
// and the facade's own saved fields (facade/facade_state.h). Operations live in files by family:
// game_facade.cpp (lifecycle, players, ids), save_game.cpp (the game-state file), day_steps.cpp
// (the day's steps and single races), race_run.cpp (a watched race), betting_shop.cpp (bets,
// auction, play clock). The save slots' files are in save_slots.h.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "facade/command_result.h"
#include "facade/formats.h"
#include "facade/ops/entries_ops.h"
#include "facade/ops/form_book_ops.h"
#include "facade/ops/news_ops.h"
#include "facade/ops/race_checks.h"
#include "facade/ops/season_ops.h"
#include "facade/ops/world_counts.h"
#include "facade/race_day_block.h"

namespace gc {
struct couponSelection;
struct horseDatabaseEntry;
struct horseDatabaseGroup;
struct lifestyleCard;
struct pendingRequest;
class owner;
class studFarm;
class trainer;
}
struct RaceState;
struct DatabaseHorseView;
struct HorseView;
struct JockeyView;
struct LetterView;
struct MilestoneView;
struct OwnedHorseEntryView;
struct OwnerView;
struct RaceInfoView;
struct RaceNoteView;
struct RaceRunView;
struct RaceSummaryView;
struct RacecourseView;
struct RunView;
struct StableView;
struct StudView;
struct TipsterView;
struct TrainerView;

// A life card as the place screens show it; the text stays the deck's.
struct LifeCardFacts {
    const char* text = "";
    int food = 0, drink = 0, mood = 0, health = 0, cash = 0, hoursLost = 0;
    bool good = false;
};

// Up to six players of a new game: a start-money base and per player a name and two values.
constexpr int kMaxPlayers = 6;
constexpr int kPlayerNameLength = 30;

struct PlayersRecord {
    int count = 0;
    int moneyBase = 0;
    struct Player {
        char name[kPlayerNameLength + 1] = {};
        int valueA = 0;
        int valueB = 0;
    } players[kMaxPlayers];
};

// The day's close of the auction as the auction screens read it; index 0 of every array empty.
constexpr int kAuctionViewLots = 51;
struct AuctionLotsView {
    std::int32_t count = 0;
    std::int32_t horseId[kAuctionViewLots];
    std::int32_t sellerTrainerId[kAuctionViewLots];
    std::int32_t bidderTrainerId[kAuctionViewLots];
    std::int32_t sellerOwnerId[kAuctionViewLots];
    std::int32_t bidderOwnerId[kAuctionViewLots];
    std::int32_t reserve[kAuctionViewLots];
    std::int32_t bestBid[kAuctionViewLots];
};

// One lot of the auction with the names of its seller.
struct AuctionLotView {
    std::int32_t horseId = 0;
    std::int32_t sellerTrainerId = 0;
    std::int32_t sellerOwnerId = 0;
    std::int32_t bidderTrainerId = 0;
    std::int32_t bidderOwnerId = 0;
    std::int32_t bestBid = 0;
    std::int32_t reserve = 0;
    char sellerTrainerName[kPlayerNameLength + 1] = {};
    char sellerOwnerName[kPlayerNameLength + 1] = {};
};

// A player's trainer's two money values and their difference.
struct BalanceRecord {
    std::int32_t before = 0;
    std::int32_t after = 0;
    std::int32_t difference = 0;
};

// The n-th bet of a player on a race of today.
struct RaceBetRecord {
    std::int32_t stake = 0;
    std::int32_t type = 0;
    std::int32_t value = 0;
};

class GameFacade {
public:
    static constexpr int kSaveVersion = 3003;
    static constexpr int kMaxMarketUpdates = 5;
    static constexpr int kRegionFactor = 100000;

    // Whether a game runs: newGame starts one, deleteGame ends it.
    static bool gameRunning();
    // Stores the settings, the per-user data folder, and builds the world of a new game.
    // language outside 1..3 is taken as 1; customSchedule may be null.
    static void startWorld(int language, int shuffleHorses, int simpleTraining, int metricDisplay,
                           int metricDistances, int weightUnits, const char* userFolder,
                           int bookmakerSetting, int fourPlacesForm, const char* customSchedule,
                           int spare, int last);
    // Clears the world and the objects the world set-up created.
    static void endWorld();

    // Empties the running game's season objects: entries, auction, bets, form book, tipsters.
    static void clearGameState();

    static const std::string& userFolder();

    // ---- players and ids ----
    // Adds the players of a new game; false for a count outside 0..6 or a failed addition.
    static bool addPlayers(const PlayersRecord& players, bool everyRegion);
    // Every player trainer's cash := amount.
    static void setPlayersMoney(std::int64_t amount, int flag);
    // Ids of 100000 and above are already qualified and pass unchanged.
    static int qualifiedId(int region, int index) { return index >= kRegionFactor ? index : region * kRegionFactor + index; }
    static int idRegion(int id) { return id / kRegionFactor; }
    static int idIndex(int id) { return id % kRegionFactor; }
    // Player n's trainer (1..player count); none in the jockey career or out of range.
    static gc::trainer* playerTrainer(int player);
    static bool isPlayerRef(int player);

    // ---- saved games (save_game.cpp) ----
    // Writes the game-state file and its companion; false when a file cannot be written. The
    // slot's previous files stay whole until the new ones are complete.
    static bool saveGame(const char* path, const char* dataFolder, int auctionArg);
    // Reads a saved game into this game. False when a file is missing, short, corrupted or of
    // another version; the game in memory is then as it was before the call.
    static bool loadGame(const char* path, std::uint8_t weightUnits, std::uint8_t decimalOdds,
                  std::uint8_t metricDistances, const char* dataFolder,
                  std::uint8_t* difficultyOut, int* gameModeOut, int clockMilliseconds);
    static int saveVersion() { return kSaveVersion; }
    // The reason of the last failed load, for the log; empty after a good one.
    static const std::string& lastLoadError();

    // ---- day and race steps (day_steps.cpp) ----
    static void beginDay(RaceDayData* out, bool fromStart, bool fromStartGiven);
    static bool endDay(bool* seasonEnded);
    static bool isRacingDayOver();
    // Whether today, begun or still to begin, has a race left to run (an abandoned meeting has
    // none): a game's day opens on it when the date moves on.
    static bool racingLeftToday();
    // Whether all of today's racing, begun or still to begin, is abandoned.
    static bool racingAbandonedToday();
    // Why today's racing is off: for each of the begun day's abandoned meetings the paper's
    // "Today's meeting at <course> has been abandoned: ..." sentence, one after the other;
    // empty when none is.
    static std::string abandonedRacingText();
    static bool isJumpsSeasonOver();
    static bool prepareNextRace(RaceDayData* block);
    // True while the engine holds the day's current race set up by prepareNextRace, not yet
    // finished (a race run meanwhile moves the day on to one nobody prepared).
    static bool currentRacePrepared();
    static void finishRace(RaceDayData* block, int formCardArg, bool skipping);
    // The runner's two paddock comments from its market code, condition and fitness.
    static void makeRunnerComments(int runner, RaceDayRace* race);
    // The runner's two paddock notes as one line; a note left at the model's empty text is not shown.
    static std::string paddockNotesText(const RaceDayRace& race, int runner);
    // The two single-race finishes: 1 a race-kit race, 2 a league race.
    static void finishRaceKitRace(RaceDayData* block, int formCardArg, bool updateRatings, int ratingArg);
    static void finishLeagueRace(RaceDayData* block, int league, int division, int round);
    // Makes one league race (source 2) or the race-kit race today's only race; false when the
    // race does not exist (the single-race flag then stays set).
    static bool setUpSingleRace(RaceDayData* block, int league, int meeting, int raceNumber, int source);
    // ---- the run of a watched race (race_run.cpp) ----
    static void prepareRaceRun(int a, int b, int c);
    static void initRaceRun();
    static void startRaceRun(RaceState* state, bool clearOnly, int liveA, int liveB);
    static void stepRaceStage(int stage, int runner, RaceState* state);
    static void runnerFinished(int runner);
    static void runnerEvent(int runner, int kind);
    static bool riderOrderA(int runner);
    static bool riderOrderB(int runner);
    static bool riderOrderC(int runner);
    static bool riderOrderD(int runner);
    static int playerRiddenRunner();
    // The ridden runner's riding level as the race view reads it (0 easing .. 8 driving); the
    // next stage step rides the runner at it. 0 when the view has handed none this race.
    static void setRiderInput(int level);
    static int riderInput();
    // The start reaction of a horse in the engine's race: its start delay in units of 70 ms
    // (whole units); 0 for a horse not in the race.
    static int horseReaction(int horseId);
    // Pass-throughs of the race view and the race show to the engine (race_run.cpp): the live
    // start keeps the run state record for the rest of the race.
    static void startLiveRace(RaceState* state, std::uint32_t raceClock, bool replay);
    static void raceStageSituation(const std::array<int, 13>& values);
    // The prize fund of today's race (meeting, race) in the game's money; 0 for none.
    static int todayRacePrize(int meeting, int race);
    static void raceTick();
    // The race view's report that a runner takes off at a fence (kind 1, the engine's own cue);
    // always 0.
    static int jumpTakeOff(int runner, int kind);
    // Stores the mapped code at the followed runner's stage, with its event, unless the runner
    // already carries that code there.
    static void setFollowedRunnerEvent(int code);
    static void randomMove(int code);
    static bool isReplay();
    // Upkeep around a day (day_steps.cpp).
    static void resumeDay(RaceDayData* block);
    static void resetSingleRace(RaceDayData* block);
    // Halves the form book once a game year when it holds 1000 cards or more and drops feature
    // cards over 50 years old; answers the card count when it did nothing.
    static int trimFormBook();
    static bool getProgrammeDay(int day, RaceDayData* out);
    static int programmeDayCount();
    // The race titles of day seasonDay of the season (1 = its first day), or of today + offset.
    static bool getDayRaceCards(int seasonDay, DayPreview* out);
    static bool getDayRaceCardsFromToday(int offset, DayPreview* out);
    static void refreshDayView(RaceDayData* out);
    // The front end's road into a game (front_end_ops.cpp): today's block refilled, answering its
    // meeting count; the cached season leaders of both codes worked out afresh; the betting
    // mode's card of the day and deck positions forgotten.
    static int fillTodayRaceDay(RaceDayData* out);
    static void refreshTopRankings();
    static void resetLifestyleCards();

    // ---- bets (betting_shop.cpp) ----
    // Each says whether the bet was struck: refused with its reason, or done, with the text of a
    // stake cut to the bookmaker's limit (the stake then holds the cut amount).
    static CommandResult placeBetOnCurrentRace(int player, RaceDayRace* race, int runner1, int runner2,
                                        int betType, int* stake, char* out);
    static CommandResult placeBetOnRace(int player, int windowDay, int meeting, int raceNumber,
                                 RaceDayRace* race, int runner, int betType, int* stake, char* out);
    static CommandResult placeMultipleBet(int player, int meeting, int betType, int* stake, char* out,
                                   RaceDayMeeting* meetingSection, const int raceNumbers[9],
                                   const int runnerNumbers[9]);
    static int countOpenBets(int player, int day, int meeting, int raceNumber);
    static int countBetsOutsideRace(int player, int day, int meeting, int raceNumber);
    static int countMultiples(int player, int day, int meeting, int raceNumber);
    static bool raceBetStake(int player, int meeting, int raceNumber, int n, RaceBetRecord* out);
    static bool raceBetValue(int player, int meeting, int raceNumber, int n, float* value);
    static bool holdsHorseInMultiple(int day, int meeting, int raceNumber, int horse, int player);
    static int marketUpdateCount();
    static int maxMarketUpdates() { return kMaxMarketUpdates; }
    static bool trainerBalance(int player, const int* before, const int* after, BalanceRecord* out);

    // ---- auction (betting_shop.cpp) ----
    static void getAuctionLots(AuctionLotsView* out);
    static void readAuctionLots(AuctionLotsView* out);
    static int auctionLotCount();
    static bool auctionLotView(int n, AuctionLotView* out);
    static const char* sellAtAuction(int horse, int reserve);
    static const char* offerForDailySale(int horse);
    static const char* auctionBid(int player, int amount, int time);
    static void openAuctionDay();
    static void startAuctionLot(int time, int n);
    static void hammerLot(int n, int out[4]);
    static bool auctionTick(int time);
    static const char* auctioneerTick(int time);
    static bool isHorseInAuction(int horse);
    static std::int64_t horseReservePrice(int horse);
    static bool isWeeklyAuctionDay();

    // ---- play clock (betting_shop.cpp) ----
    static void getPlayClock(int* hours, int* minutes, int* seconds);
    static void startPlayClock(int nowMs);
    static void setPlayClock(int hours, int minutes, int nowMs, int seconds);
    static void addPlayClockSeconds(int seconds);
    static void pausePlayClock();
    static bool isPlayClockPaused();
    static void tickPlayClock(int nowMs);
    static const char* playClockText();
    static int secondsSince(int hours, int minutes);

    // ---- the player's stable (player_stable.cpp) ----
    // Purchases for players 1..6; each answers whether it was bought. needsCarPark is set when a
    // larger vehicle is asked for without the car park.
    static bool buyStableFacility(int player, int facility);
    static bool buyVehicle(int player, int type, bool& needsCarPark);
    // The price of a new vehicle of kind 1..3 (0 for another kind).
    static int vehiclePrice(int type);
    // The vet's fee is charged whatever he finds; true when a horse was treated.
    static bool callVet(int player, int horseId);
    // None on success, else the model's refusal text.
    static const char* sendToGrass(int trainerId, int horseId);
    static bool bringFromGrass(int trainerId, int horseId);
    static int horseAtGrass(int trainerId, int k);
    static int yardHorseRef(int trainerId, int k);
    static void setPacifier(int trainerId, int horseId, int kind);
    static bool retireHorse(int player, int horseId);
    static bool offerForTransfer(int player, int horseId);
    static bool moveToStud(int player, int horseId);
    static bool takeFromStud(int player, int horseId);
    static int studHorseId(int trainerId, int k);
    static int studRecordValue(int trainerId, int k);
    static int mareCount(int trainerId);
    static int stallionCount(int trainerId);
    static int mareId(int trainerId, int k);
    static int stallionId(int trainerId, int k);
    static const char* careerRecordText(int trainerId, int code);
    static const char* seasonRecordText(int trainerId, int code);
    // None on success, else the model's refusal text (1257, 1259, 1260).
    static const char* importHorse(int player, int k);
    static bool newOwnerCountdownEndsToday(int trainerId);
    static bool yardEventRunning(int trainerId);
    static int cashSnapshot(int trainerId, int k, std::int64_t& cash, std::int64_t& value);
    static int cashSnapshotCount(int trainerId);
    static int nonRunnerTotal();
    static gc::trainer* trainerById(int trainerId);
    static bool isLocalId(int id);
    static bool isExportable(int n);
    static bool isTodaySummerDay();
    static bool isFirstDayOfWeek();
    static gc::studFarm* regionStud(int region, int k);
    static gc::trainer* currentRegionTrainer(int k);
    static const char* findTextNoCase(const char* haystack, const char* needle);

    // ---- views (facade/views/, forwarded by facade_views.cpp) ----
    static bool getHorseView(HorseView& out, int horseId);
    // The coat code of a live horse (the view's colour), -1 for none. Reads only: the race view
    // dresses its runners with it while the race engine's draws must stay untouched.
    static int horseCoatCode(int horseId);
    static bool getRegionHorseView(HorseView& out, int n, int region);
    static bool getPlayerListHorseView(int player, int n, HorseView& out);
    static bool getDatabaseHorseView(HorseView& out, int n);
    static bool getDatabaseHorseViewFull(DatabaseHorseView& out, int n);
    static bool getTransferHorseView(HorseView& out, int n);
    static bool getLegendView(HorseView& out, int n);
    static bool getCourseView(RacecourseView& out, int courseId, int layoutType, int region);
    static bool getStableView(StableView& out, int stableId);
    static bool getTrainerView(TrainerView& out, int trainerId);
    static bool getJockeyView(JockeyView& out, int jockeyId);
    static bool getPlayerJockeyView(JockeyView& out, int player);
    static bool getPlayerView(TrainerView* trainerOut, JockeyView* jockeyOut, int player);
    static bool getOwnerView(OwnerView& out, int ownerId);
    static bool getRaceInfoView(RaceInfoView& out, int raceRef);
    static bool getRaceSummary(RaceSummaryView& out, int raceRef);
    static bool getRaceResultNote(RaceNoteView& out, int n);
    // The number of stewards' notes of the race just run (getRaceResultNote fills 1..count).
    static int raceNoteCount();
    static bool getHorseRunView(RunView& out, int horseId, int k);
    // Entry n (from 1) of the owned-horses list of the code, all horses or player-owned only.
    static bool getOwnedHorseEntry(OwnedHorseEntryView& out, int n, int code);
    static bool getOwnedHorseEntryAlt(OwnedHorseEntryView& out, int n, int code);
    static bool getJockeyRunView(RunView& out, int jockeyId, int k);
    static bool getTrainerRunView(RunView& out, int trainerId, int k);
    static bool getOwnerRunView(RunView& out, int ownerId, int k);
    static bool getTrainerMilestone(MilestoneView& out, int trainerId, int n);
    static bool getJockeyMilestone(MilestoneView& out, int jockeyId, int n);
    static bool getTrainerLetter(LetterView& out, int trainerId, int n);
    static bool getJockeyLetter(LetterView& out, int jockeyId, int n);
    static bool getStudView(StudView& out, int studId);
    static bool getTipsterView(TipsterView& out, int n);

    // ---- forwarders to facade/ops and facade/formats; race-view upkeep (facade_forwarders.cpp) ----
    // In game modes 3 and 4 every player trainer gets its starting owners, who send it their
    // unraced youngsters (day_steps.cpp).
    static void assignStartingOwners();

    // The operation families under the members' names; each member forwards unchanged.
    // Dates and seasons, names, texts, and number, weight and record texts (facade/formats.h).
    static int currentDay() { return formats::currentDay(); }
    static int currentYear() { return formats::currentYear(); }
    static int calendarYear(int yearNumber) { return formats::calendarYear(yearNumber); }
    static int yearsAgoToCalendarYear(int yearsAgo) { return formats::yearsAgoToCalendarYear(yearsAgo); }
    static int firstCalendarYear() { return formats::firstCalendarYear(); }
    static const char* currentYearText() { return formats::currentYearText(); }
    static const char* todayDateText() { return formats::todayDateText(); }
    static const char* dateText(int day, int yearNumber, int style)
        { return formats::dateText(day, yearNumber, style); }
    static const char* longDateText(int day, int yearNumber)
        { return formats::longDateText(day, yearNumber); }
    static void todayCalendarDate(int& dayOfMonth, int& month, int& calendarYearOut)
        { formats::todayCalendarDate(dayOfMonth, month, calendarYearOut); }
    static int weekday() { return formats::weekday(); }
    static const char* weekdayName() { return formats::weekdayName(); }
    static int seasonDay() { return formats::seasonDay(); }
    static int seasonStartDay(int code) { return formats::seasonStartDay(code); }
    static int seasonEndDay(int code) { return formats::seasonEndDay(code); }
    static int seasonLength() { return formats::seasonLength(); }
    static int daysInYear() { return formats::daysInYear(); }
    static bool isSeasonStartDay() { return formats::isSeasonStartDay(); }
    static bool isCombinedSeason() { return formats::isCombinedSeason(); }
    static bool hasFlatRacing() { return formats::hasFlatRacing(); }
    static bool hasJumpsRacing() { return formats::hasJumpsRacing(); }
    static int racingCode() { return formats::racingCode(); }
    static void currentRaceIndices(int& meeting, int& race) { formats::currentRaceIndices(meeting, race); }
    // The meeting and race run before the current one (race at least 1); the shop's result TV.
    static void previousRaceIndices(int& meeting, int& race);
    // A big race of the programme as the shop's week list shows it (40 bytes).
    struct BigRaceEntry {
        std::int32_t reference = 0;
        std::int32_t furlongs = 0;   // whole furlongs
        std::int32_t prize = 0;
        std::int32_t courseId = 0;
        std::int32_t day = 0;
        std::int32_t spare[5] = {};
    };
    // False (entry untouched) for a reference below 1 or one the programme does not hold.
    static bool getBigRaceEntry(BigRaceEntry* out, int raceRef);
    // The player's open football coupons are dropped at the season's end.
    static void dropFootballCoupons();
    // Form cards the book holds, oldest first (0 before any race); the flat's tellytext results.
    static int formCardCount();
    static const char* offTimeText(int meeting, int race, int timeSlot)
        { return formats::offTimeText(meeting, race, timeSlot); }
    // The off time of a stored card's race, which need not be one of today's.
    static const char* cardOffTimeText(const gc::RaceCardView& card);
    static int raceHourMinute(int meeting, int race, int timeSlot, int& minutes)
        { return formats::raceHourMinute(meeting, race, timeSlot, minutes); }
    static int raceLightHour(int day, int courseId, int meeting, int race, int timeSlot)
        { return formats::raceLightHour(day, courseId, meeting, race, timeSlot); }
    static int entryLookup(int row, int meeting, int race)
        { return formats::entryLookup(row, meeting, race); }
    // The extra fee for entering race r of meeting m on window day d (1 today) now: 0 from day
    // 14 of the window on, in the season's first 14 days and outside the window; else by grade
    // and feature status in home money, doubled at a course abroad (late_entries.cpp).
    static int lateEntryFee(int day, int meeting, int race);
    static const char* horseName(std::uint32_t horseId) { return formats::horseName(horseId); }
    static const char* databaseHorseName(int entry) { return formats::databaseHorseName(entry); }
    static const char* jockeyName(int jockeyId) { return formats::jockeyName(jockeyId); }
    static const char* ownerName(int ownerId) { return formats::ownerName(ownerId); }
    static const char* playerName(int player) { return formats::playerName(player); }
    static const char* courseName(int courseId) { return formats::courseName(courseId); }
    static const char* meetingCourseName(int raceRef) { return formats::meetingCourseName(raceRef); }
    static const char* courseNameIn(int region, int index) { return formats::courseNameIn(region, index); }
    static const char* courseShortName(int courseId) { return formats::courseShortName(courseId); }
    static const char* regionName(int region) { return formats::regionName(region); }
    static const char* regionShortName(int region) { return formats::regionShortName(region); }
    static const char* regionTag(int region) { return formats::regionTag(region); }
    static const char* trainerName(int trainerId) { return formats::trainerName(trainerId); }
    static const char* stableName(int stableId) { return formats::stableName(stableId); }
    static const char* studName(int studId) { return formats::studName(studId); }
    static const char* courseNameOf(int courseId) { return formats::courseNameOf(courseId); }
    static const char* placeName(const std::int32_t* record) { return formats::placeName(record); }
    static const char* horseNameWithRegion(int courseId, int horseSlot, const char* name)
        { return formats::horseNameWithRegion(courseId, horseSlot, name); }
    static const char* tipsterName(int n) { return formats::tipsterName(n); }
    static const char* yardHorseName(const gc::trainer* t, int entry)
        { return formats::yardHorseName(t, entry); }
    static const char* currencySymbol() { return formats::currencySymbol(); }
    static const char* raceTypeName(int raceType) { return formats::raceTypeName(raceType); }
    static const char* raceConditionText(int conditionCode)
        { return formats::raceConditionText(conditionCode); }
    static const char* raceTitleText(const gc::race& r, int courseId, const char* name, bool alternativeClass)
        { return formats::raceTitleText(r, courseId, name, alternativeClass); }
    static const char* preferenceTagText(const gc::race& r) { return formats::preferenceTagText(r); }
    // The same tag from the race-day block's copy of the race's five flags.
    static const char* preferenceTagText(const RaceDayRace& race);
    static const char* sexTagText(int colts, int geldings, int horses, int fillies, int mares,
                                  const void* text, bool shortForm)
        { return formats::sexTagText(colts, geldings, horses, fillies, mares, text, shortForm); }
    static const char* goingGroupName(int going) { return formats::goingGroupName(going); }
    static const char* ladderPriceText(int step) { return formats::ladderPriceText(step); }
    static const char* statusWordText(int value, int setFlag)
        { return formats::statusWordText(value, setFlag); }
    static const char* ailmentText(int ailment) { return formats::ailmentText(ailment); }
    static const char* symptomText(int ailment) { return formats::symptomText(ailment); }
    static int placePrize(const gc::race& r, int place) { return formats::placePrize(r, place); }
    // The money of a place (1..5) out of a race's prize fund; 0 for any other place.
    static int placePrizeOfFund(int prize, int place) { return formats::placePrize(prize, place); }
    static const char* playerCashText(int player) { return formats::playerCashText(player); }
    static const char* numberText(int value) { return formats::numberText(value); }
    static const char* numberOrDashText(int value) { return formats::numberOrDashText(value); }
    static const char* percentText(int whole, int part) { return formats::percentText(whole, part); }
    static int yearText(int yearNumber) { return formats::yearText(yearNumber); }
    static const char* monthName(int month) { return formats::monthName(month); }
    static const char* versionText() { return formats::versionText(); }
    static const char* raceTimeText(std::uint32_t milliseconds)
        { return formats::raceTimeText(milliseconds); }
    static const char* raceTimeTextFor(std::uint32_t milliseconds, std::uint32_t reference)
        { return formats::raceTimeTextFor(milliseconds, reference); }
    static const char* weightText(int pounds, bool bare) { return formats::weightText(pounds, bare); }
    static const char* lastRunText(const gc::horse& h, int code) { return formats::lastRunText(h, code); }
    static const char* viewLastRunText(const HorseView& v, int code)
        { return formats::viewLastRunText(v, code); }
    static const char* winsRunsText(const gc::horse& h, int code) { return formats::winsRunsText(h, code); }
    static const char* seasonWinsRunsText(const gc::horse& h, int code)
        { return formats::seasonWinsRunsText(h, code); }
    static const char* ratingPairText(const gc::horse& h, int code)
        { return formats::ratingPairText(h, code); }
    static const char* jockeyWinsRidesText(const gc::jockey& j, int code)
        { return formats::jockeyWinsRidesText(j, code); }
    static const char* jockeySeasonWinsRidesText(const gc::jockey& j, int code)
        { return formats::jockeySeasonWinsRidesText(j, code); }
    static const char* distanceRecordText(const HorseView& v, int furlongs)
        { return formats::distanceRecordText(v, furlongs); }
    static const char* goingRecordText(const HorseView& v, int going)
        { return formats::goingRecordText(v, going); }
    static void mapRaceEventCode(std::uint8_t& code) { formats::mapRaceEventCode(code); }

    // Entries, declarations and jockey bookings (facade/ops/entries_ops.h).
    static const char* enterHorse(int day, int meeting, int race, int horse, int allowance, bool* transportOk)
        { return facadeops::enterHorse(day, meeting, race, horse, allowance, transportOk); }
    static bool withdrawHorse(int day, int meeting, int race, int horse)
        { return facadeops::withdrawHorse(day, meeting, race, horse); }
    static const char* bookJockeyForRunner(int day, int meeting, int race, int jockey, int runner, int player)
        { return facadeops::bookJockeyForRunner(day, meeting, race, jockey, runner, player); }
    static bool clearRunnerJockey(int day, int meeting, int race, int jockey, int runner)
        { return facadeops::clearRunnerJockey(day, meeting, race, jockey, runner); }
    static const char* askJockey(int jockey, int day, int meeting, int race, int horse, int player,
                                 int retainerId)
        { return facadeops::askJockey(jockey, day, meeting, race, horse, player, retainerId); }
    static bool setRunnerState(int meeting, int race, int runner, int value)
        { return facadeops::setRunnerState(meeting, race, runner, value); }
    static bool setRunnerInstructions(int meeting, int race, int runner,
                                      const facadeops::RunnerInstructionRecord& in)
        { return facadeops::setRunnerInstructions(meeting, race, runner, in); }
    static void fitRunnerJockey(int runner) { facadeops::fitRunnerJockey(runner); }
    static void flagRunner(int runner) { facadeops::flagRunner(runner); }
    static bool canEnterHorse(int day, int meeting, int race, int horse)
        { return facadeops::canEnterHorse(day, meeting, race, horse); }
    static bool isJockeyBookable(int jockey, int day, int meeting, int race, int retainerId)
        { return facadeops::isJockeyBookable(jockey, day, meeting, race, retainerId); }
    static bool getRunnerInstructions(int meeting, int race, int runner,
                                      facadeops::RunnerInstructionRecord* out)
        { return facadeops::getRunnerInstructions(meeting, race, runner, out); }
    static int runnerState(int meeting, int race, int runner)
        { return facadeops::runnerState(meeting, race, runner); }
    static int hasTransportFor(int day, int horse) { return facadeops::hasTransportFor(day, horse); }
    static int transportInUse(int trainer, int counters[facadeops::kVehicleKinds], int meetings[3])
        { return facadeops::transportInUse(trainer, counters, meetings); }
    static int raceTargetInfo(int race, int n, int* reference, int* courseId, int* dayOfYear,
                              const char** name)
        { return facadeops::raceTargetInfo(race, n, reference, courseId, dayOfYear, name); }
    static int raceTargetCount(int race) { return facadeops::raceTargetCount(race); }

    // Form-book queries (facade/ops/form_book_ops.h).
    static const char* formBookDateText() { return facadeops::formBookDateText(); }
    static bool getFormCard(int card, gc::RaceCardView* view, bool fromRunHistory)
        { return facadeops::getFormCard(card, view, fromRunHistory); }
    static bool getLatestFormCard(gc::RaceCardView* view) { return facadeops::getLatestFormCard(view); }
    static bool getFormCardAt(gc::RaceCardView* view, int position)
        { return facadeops::getFormCardAt(view, position); }
    static int currentFormCardIndex() { return facadeops::currentFormCardIndex(); }
    static gc::runEntry* getFormCardFiltered(int position, gc::RaceCardView* view)
        { return facadeops::getFormCardFiltered(position, view); }
    static int searchResultCardNumber(int position) { return facadeops::searchResultCardNumber(position); }
    static int formSearchCount() { return facadeops::formSearchCount(); }
    static int todaysSearchResults() { return facadeops::todaysSearchResults(); }
    static int horsePastPerformances(int horse) { return facadeops::horsePastPerformances(horse); }
    static bool getFormCardRunner(int position, int horse, std::string* line)
        { return facadeops::getFormCardRunner(position, horse, line); }
    static bool getFormCardRunnerByTrainer(int position, int trainer, std::string* line)
        { return facadeops::getFormCardRunnerByTrainer(position, trainer, line); }
    static bool getFormCardRunnerByName(int position, const char* name, std::string* line)
        { return facadeops::getFormCardRunnerByName(position, name, line); }
    static int searchMemoryEstimate() { return facadeops::searchMemoryEstimate(); }
    static bool trimName(char* text) { return facadeops::trimName(text); }
    static int formBookCapacityClass() { return facadeops::formBookCapacityClass(); }

    // The racing newspaper (facade/ops/news_ops.h).
    static int newsItemCount() { return facadeops::newsItemCount(); }
    static const char* getNewsHeadline(int n, int* date, bool filtered)
        { return facadeops::getNewsHeadline(n, date, filtered); }
    static const char* getNewsItem(int n, int* subject, unsigned char* kind, bool filtered)
        { return facadeops::getNewsItem(n, subject, kind, filtered); }
    static int newsItemValue(int n, int slot, bool filtered)
        { return facadeops::newsItemValue(n, slot, filtered); }
    static const char* newsTipLine(int n, bool filtered) { return facadeops::newsTipLine(n, filtered); }
    static const char* newsTipParagraph(int n, bool filtered)
        { return facadeops::newsTipParagraph(n, filtered); }
    static int rebuildPreviewIndex() { return facadeops::rebuildPreviewIndex(); }
    static bool hasNewsToday() { return facadeops::hasNewsToday(); }

    // Race-type checks, placings and fixed tables (facade/ops/race_checks.h).
    static bool isClaimerType(int type) { return facadeops::isClaimerType(type); }
    static bool isConditionsType(int type) { return facadeops::isConditionsType(type); }
    static bool isGroupType(int type) { return facadeops::isGroupType(type); }
    static bool isRatedHandicapType(int type) { return facadeops::isRatedHandicapType(type); }
    static bool isType34(int type) { return facadeops::isType34(type); }
    static bool isListedType(int type) { return facadeops::isListedType(type); }
    static bool isMaidenType(int type) { return facadeops::isMaidenType(type); }
    static bool isBumperType(int type) { return facadeops::isBumperType(type); }
    static bool isSellerType(int type) { return facadeops::isSellerType(type); }
    static bool isClaimer(const gc::race* race) { return facadeops::isClaimer(race); }
    static bool isConditions(const gc::race* race) { return facadeops::isConditions(race); }
    static bool isGroupRace(const gc::race* race) { return facadeops::isGroupRace(race); }
    static bool isRatedHandicap(const gc::race* race) { return facadeops::isRatedHandicap(race); }
    static bool isHunterChase(const gc::race* race) { return facadeops::isHunterChase(race); }
    static bool isType36or37(const gc::race* race) { return facadeops::isType36or37(race); }
    static bool isType34or35(const gc::race* race) { return facadeops::isType34or35(race); }
    static bool isType33(const gc::race* race) { return facadeops::isType33(race); }
    static bool isListed(const gc::race* race) { return facadeops::isListed(race); }
    static bool isMaiden(const gc::race* race) { return facadeops::isMaiden(race); }
    static bool isBumperRace(const gc::race* race) { return facadeops::isBumperRace(race); }
    static bool isSeller(const gc::race* race) { return facadeops::isSeller(race); }
    static bool hasMixedSexes(const gc::race* race) { return facadeops::hasMixedSexes(race); }
    static bool isAllWeatherGoing(int going) { return facadeops::isAllWeatherGoing(going); }
    static bool ageFitsGroup(int age, int group) { return facadeops::ageFitsGroup(age, group); }
    static bool ageCodeAllows(int age, int ageCode) { return facadeops::ageCodeAllows(age, ageCode); }
    static bool isFemaleSexCode(int sex) { return facadeops::isFemaleSexCode(sex); }
    static int placeResult(int position, int runners, int raceType)
        { return facadeops::placeResult(position, runners, raceType); }
    static int noneToZero(int value) { return facadeops::noneToZero(value); }
    static facadeops::DistanceLimits distanceLimits() { return facadeops::distanceLimits(); }
    static int startingHorseCount(int gameMode, int difficulty)
        { return facadeops::startingHorseCount(gameMode, difficulty); }
    static int raceTypeGroup(int raceType, const void* record)
        { return facadeops::raceTypeGroup(raceType, record); }
    static constexpr int jockeyPrizePercent() { return facadeops::jockeyPrizePercent(); }
    static constexpr int constant220() { return facadeops::constant220(); }

    // Season champions, table places and the season's end (facade/ops/season_ops.h).
    static int topJockeyId(int code, bool refresh) { return facadeops::topJockeyId(code, refresh); }
    static int topTrainerId(int code, bool refresh) { return facadeops::topTrainerId(code, refresh); }
    static int topOwnerId(int code, bool refresh) { return facadeops::topOwnerId(code, refresh); }
    static int topStayerId(bool refresh) { return facadeops::topStayerId(refresh); }
    static int topHorseId(bool refresh) { return facadeops::topHorseId(refresh); }
    static void topHorsesByAge(int* twoYearOld, int* threeYearOld, int* older)
        { facadeops::topHorsesByAge(twoYearOld, threeYearOld, older); }
    static void topJumpersByStage(int out[facadeops::kJumpStageChampions])
        { facadeops::topJumpersByStage(out); }
    static int jockeyTablePlace(int code, int jockey) { return facadeops::jockeyTablePlace(code, jockey); }
    static int ownerTablePlace(int code, int owner) { return facadeops::ownerTablePlace(code, owner); }
    static int trainerTablePlace(int code, int trainer)
        { return facadeops::trainerTablePlace(code, trainer); }
    static int seasonYear() { return facadeops::seasonYear(); }
    static bool isSeasonOver() { return facadeops::isSeasonOver(); }
    static bool isLastSeasonDayTomorrow() { return facadeops::isLastSeasonDayTomorrow(); }
    static int jumpsSeasonCount() { return facadeops::jumpsSeasonCount(); }

    // World counts, ranges, single values, map positions and best-of caches (facade/ops/world_counts.h).
    static int regionCount() { return facadeops::regionCount(); }
    static int regionCourseCount(int region) { return facadeops::regionCourseCount(region); }
    static int totalCourseCount() { return facadeops::totalCourseCount(); }
    static int regionHorseCount(int region) { return facadeops::regionHorseCount(region); }
    static int homeRegionHorseCount() { return facadeops::homeRegionHorseCount(); }
    static int regionHorseTotal(int region) { return facadeops::regionHorseTotal(region); }
    static int regionJockeyListCount(int region) { return facadeops::regionJockeyListCount(region); }
    static int regionOwnerCount(int region) { return facadeops::regionOwnerCount(region); }
    static int homeJockeyCount(int code) { return facadeops::homeJockeyCount(code); }
    static int rankedJockeyCount(int code, int region) { return facadeops::rankedJockeyCount(code, region); }
    static void jockeyIndexRange(bool jumps, int* first, int* count, int region)
        { facadeops::jockeyIndexRange(jumps, first, count, region); }
    static void ownerIndexRange(bool jumps, int* first, int* last, int region)
        { facadeops::ownerIndexRange(jumps, first, last, region); }
    static int ownerCountWithPlayers(bool jumps) { return facadeops::ownerCountWithPlayers(jumps); }
    static int rankedTrainerCount(bool jumps) { return facadeops::rankedTrainerCount(jumps); }
    static int horseSlotCount() { return facadeops::horseSlotCount(); }
    static int homeRegion() { return facadeops::homeRegion(); }
    static int regionTrainerCount(int region) { return facadeops::regionTrainerCount(region); }
    static int stableCount(int region) { return facadeops::stableCount(region); }
    static int studCount(int region) { return facadeops::studCount(region); }
    static void trainerRange(bool jumps, int* first, int* count, int region)
        { facadeops::trainerRange(jumps, first, count, region); }
    static int transfersLeft() { return facadeops::transfersLeft(); }
    static int horseAge(int horse) { return facadeops::horseAge(horse); }
    static int horseSex(int horse) { return facadeops::horseSex(horse); }
    static int horseStartingAbility(int horse) { return facadeops::horseStartingAbility(horse); }
    static int horseTrainerId(int horse) { return facadeops::horseTrainerId(horse); }
    static int bestGroupWin(int horse, int code) { return facadeops::bestGroupWin(horse, code); }
    static float slotAverageTrip(int horse, int code) { return facadeops::slotAverageTrip(horse, code); }
    static int studFee(int horse) { return facadeops::studFee(horse); }
    static int jockeyWinsByCode(int jockey, int code) { return facadeops::jockeyWinsByCode(jockey, code); }
    static int jockeyRidesByCode(int jockey, int code) { return facadeops::jockeyRidesByCode(jockey, code); }
    static int jockeyCounterByCode(int jockey, int code)
        { return facadeops::jockeyCounterByCode(jockey, code); }
    static int courseFieldLimit(int course) { return facadeops::courseFieldLimit(course); }
    static int stableTrainerId(int stable) { return facadeops::stableTrainerId(stable); }
    static bool isLiveHorseSlot(int slot) { return facadeops::isLiveHorseSlot(slot); }
    static bool isFemale(int horse) { return facadeops::isFemale(horse); }
    static bool isMale(int horse) { return facadeops::isMale(horse); }
    static bool hasRun(int horse) { return facadeops::hasRun(horse); }
    static int regionIndexOfId(int id) { return facadeops::regionIndexOfId(id); }
    static int trainerSeasonMoney(int trainer, int code)
        { return facadeops::trainerSeasonMoney(trainer, code); }
    static int trainerSeasonWins(int trainer, int code)
        { return facadeops::trainerSeasonWins(trainer, code); }
    static int trainerSeasonRuns(int trainer, int code)
        { return facadeops::trainerSeasonRuns(trainer, code); }
    static int yardSize(int trainer) { return facadeops::yardSize(trainer); }
    static bool coursePosition(int course, int region, int* x, int* y, float scale)
        { return facadeops::coursePosition(course, region, x, y, scale); }
    static void stableMapPosition(int region, int stable, int* x, int* y, float scale)
        { facadeops::stableMapPosition(region, stable, x, y, scale); }
    static int trainerMapPosition(int region, int trainer, int* x, int* y, float scale)
        { return facadeops::trainerMapPosition(region, trainer, x, y, scale); }
    // The region maps (map_geometry.cpp): the window of map units a region's objects lie in, and
    // its picture's frame (picture pixel = (map unit - origin) x scale). Region 0 or one outside
    // the world gives an empty window.
    struct MapWindow {
        int left = 0, top = 0, right = 0, bottom = 0;
    };
    struct MapFrame {
        int left = 0, top = 0;
        float scale = 1.0f;
    };
    static MapWindow regionMapWindow(int region);
    static MapFrame regionMapFrame(int region);
    static int regionStableCount(int region) { return facadeops::stableCount(region); }
    // Store the map position of the region's stable or racecourse n (1-based); no such one: nothing.
    static void setStablePosition(int region, int stable, int x, int y);
    static void setCoursePosition(int region, int course, int x, int y);
    static int subCourseIndex(int course, int* layoutType)
        { return facadeops::subCourseIndex(course, layoutType); }
    static int subCourseCount(int course, int kind) { return facadeops::subCourseCount(course, kind); }
    static int legendCountAll() { return facadeops::legendCountAll(); }
    static int transferListSize() { return facadeops::transferListSize(); }
    static int horseDatabaseCount() { return facadeops::horseDatabaseCount(); }
    static int loanLimit(int trainer) { return facadeops::loanLimit(trainer); }
    static int minimumLoan(int trainer) { return facadeops::minimumLoan(trainer); }
    static int formerHorseCount(int trainer) { return facadeops::formerHorseCount(trainer); }
    static int formerHorseSlot(int trainer, int n) { return facadeops::formerHorseSlot(trainer, n); }
    static bool pairingEndsToday(int trainer, int k) { return facadeops::pairingEndsToday(trainer, k); }
    static constexpr bool isImportedHorse(const HorseView* view) { return facadeops::isImportedHorse(view); }
    static bool isViewForeign(const HorseView* view) { return facadeops::isViewForeign(view); }
    static bool getFoalView(HorseView* view, int trainer, int n)
        { return facadeops::getFoalView(view, trainer, n); }
    static bool playerStablePosition(int player, int* x, int* y, float scale)
        { return facadeops::playerStablePosition(player, x, y, scale); }
    static int topSprinterId(bool force) { return facadeops::topSprinterId(force); }
    static int topJumperId(bool force) { return facadeops::topJumperId(force); }
    static int topClaimingJockeyId(int code, bool force)
        { return facadeops::topClaimingJockeyId(code, force); }

    // ---- mail, owners, renames, stables, schedule editor, database and legends, counts (world_ops.cpp) ----
    // Mail and owners. Trainers and jockeys are world ids; horses are horse-slot numbers.
    // Accepts the offer in the letter (kind and moved horses out); text 1293 without a mailbox.
    static const char* acceptMailOffer(int trainerId, int letter, int* kind, int* moved);
    // Trainer 0 means trainer 1 in these two.
    static void removeMailIfExists(int trainerId, int letter);
    static void replyToMail(int trainerId, int letter, int reply);
    // Trainer t's letters, or jockey j's when t is 0.
    static void clearMail(int trainerId, int jockeyId);
    static void removeMail(int trainerId, int jockeyId, int letter);
    // The owner gives the horse's trainer notice for it; false when the owner refuses.
    static bool sendEvictionNotice(int horseId);
    // The same for all of owner o's horses with trainer t; answers how many (0 refused).
    static int sendEvictionNoticeAll(int trainerId, int ownerId);
    // Value n (0..3: career flat, jumps, season flat, jumps prize money) goes to the trainer's
    // milestones record with the horse.
    static void passHorseToTrainerRecord(int horseId, int n);

    // Renames and regions: null on success, else a localised text.
    static const char* renameStable(int stableId, const char* name);
    static const char* renameHorse(int horseId, const char* name);
    static int setHomeRegionChecked(int* region);
    static int qualifiedIdHome(int index);

    // Stables of trainers: trainer points at the trainer's world id (a view's id field).
    static bool setStableLevel(const int* trainer, int level);
    struct StableGradeRecord {
        std::int32_t trainerId = 0;
        const char* gradeText = nullptr;   // localised text 621 + the grade; none outside 1..3
    };
    static bool setStableGrade(StableGradeRecord* trainer, int grade);
    static bool setStablePair(const int* trainer, int a, int b);
    static bool setStableFlag(const int* trainer, int value);
    static void setStableLocation(int trainerId, int x, int y, int place);
    // The road from the trainer's yard to the course, "Dist: 120 miles" (or km with the metric
    // setting; without "Dist: " when bare), in a shared buffer; none when either is missing.
    static const char* yardDistanceText(int trainerId, int courseId, bool bare);
    // The running expenses level (1..5) the yard's place set; 0 without a trainer or yard.
    static int stableCostLevel(int trainerId);
    // What taking a horse from the trainer's yard to the course costs in the vehicle of that
    // transport code (hired transport's rate without one), in whole money units; 0 when the
    // trainer, yard or course is missing or has no place on the map.
    static int transportCost(int trainerId, int courseId, int transportCode);
    // The going class of a meeting of a race-day block for its table icon: 0 for a going code
    // of 1 or less on the layout of its first race, 1 for 2, 2 for 3 to 5, 3 for 6 and above.
    static int goingIconClass(const RaceDayMeeting& meeting);
    static void setTrainerFlag(int trainerId, int value);
    static void setCourseLayoutPosition(int region, int course, int x, int y);
    static void setCourseMapPosition(int region, int course, int x, int y);

    // The programme and its slot editor.
    struct RaceInfo {
        std::int32_t definitionWord = 0;    // the definition's reference word
        std::int32_t layout = 0;
        std::int32_t courseId = 0;
        std::uint8_t sexBytes[5] = {};
        std::uint8_t ageCode = 0;
        const char* raceName = nullptr;     // none for a placeholder name
        float distance = 0.0f;              // furlongs
        std::int32_t prize = 0;             // home-region money
        std::uint8_t extraBytes[2] = {};    // flat flag, month
        std::int32_t raceType = 0;
        std::int32_t definitionValue = 0;
        std::int32_t definitionIndex = 0;   // 0 when n is beyond the list
        std::int32_t reference = 0;         // filled by the programme's slot lookup, 0 here
        std::int32_t slotNumber = 0;
    };
    // Definition n of a region's list (region 0: home), or of its showcase list for a kind
    // other than 0 and 2; false for n of 0 or beyond the list.
    static bool getRaceInfo(int region, int n, RaceInfo* out, int kind);
    static int showcaseCount(int index, int kind);
    static bool scheduleAddLink(int slot, int other);
    static bool scheduleRemoveLink(int slot, int n);
    static bool scheduleRemoveRace(int day, int meeting, int race);
    static int scheduleAddRace(int reference, int day, int timeCode, int time, int region, int value,
                               const int* prepList);
    static void scheduleClear();
    static void scheduleSetSlotValue(int day, int meeting, int value);
    // False (nothing written) for a name that is not a plain file name.
    static bool writeCustomSchedule(int start, int end, int startFlat, int endFlat, int startJumps,
                                    int endJumps, const char* name, int pool);
    // The home region's season days of a code.
    static void setRegionCourseSetting(int code, int startDay, int endDay);
    // The showcase season editor: the programme's meetings and slots of a day, a slot as the
    // editor shows it, the slot holding a feature race (0 none), a meeting's time of day
    // (answers the slots changed), a code's season dates (false for days outside the year,
    // nothing changed) and the world's schedule pool.
    struct ScheduleSlotView {
        std::int32_t slot = 0, reference = 0, day = 0, meeting = 0, raceNumber = 0;
        std::int32_t courseId = 0, layoutType = 0, region = 0, time = 1, value = 0;
        std::vector<std::int32_t> links;
        const char* name = nullptr;
    };
    static int scheduleMeetingCount(int day);
    static std::vector<int> scheduleMeetingSlots(int day, int meeting);
    static bool scheduleSlotView(int slot, ScheduleSlotView* out);
    static int scheduleSlotOfRace(int reference);
    static int scheduleSetMeetingTime(int day, int meeting, int time);
    static bool setSeasonDates(int start, int end, int code);
    static int schedulePoolSize();

    // Horse database, legends and all-time greats.
    static bool deleteDatabaseHorse(int n);
    static void renameDatabaseHorse(int n, const char* name);
    static void setDatabaseRatings(int n, int code, int value, int flag);
    static bool applyLegendEdit(const HorseView* view, int n);
    static int legendCount();
    static void refreshLegendStates();
    static int legendsDatabaseValue();
    // Position 1..100 of the first list, 101..200 of the second; by rank: the first list.
    // 1, or 0 (view untouched) when there is no such entry.
    static int getGreatHorseView(HorseView* view, int table, int n);
    static int getGreatHorseViewByRank(HorseView* view, int table, int n);

    // Counts, tests and conversions.
    static bool isWithinWindow(int n);
    static bool isEntireMale(int horseId);
    static bool canBreed(int horseId);
    static int apprenticeAllowance(int jockeyId, int code);
    static int regionListSize(int region);
    static int topSires(int code);
    static int missingHorseCount();
    static int missingBreedingCount();
    static int worldCounts(int* racing, int* breeding, int* retired, int* courses, int region);
    static int summaryCount(int region);
    static int daysUntil(int day);
    static int seasonDaysFromToday(int day);
    static int seasonDayIndex(int day);
    static int dayAfterToday(int windowDay);
    static int furlongsToMetres(float furlongs);
    static const char* distanceText(float furlongs);
    static bool isBestInField(const RaceDayRace* race, int runner, int stat);
    static int ownedListSize(int n);
    static int ownedListSizeAlt(int n);
    static int seasonDayToDate(int n);
    static int dateToSeasonDay(int day);
    static int daysToSeasonEnd();
    static int dayOfYear(int month, int day);
    static void splitTens(int value, int* units, int* tens);
    static void fourPlacesFigures(char* figures);
    static int noValueMarker(int v);
    static int doubleValue(float x);
    static bool courseHasKind4(int course);
    static bool courseHasKind8or6(int course);
    static bool courseHasKind1(int course);
    static void setFourPlacesForm(int value);
    static void setFormBookSize(int size);
    // The form book screen's lists: the k-th (1-based) racing horse of a region, 0 beyond; the
    // size item (1..3) the book's capacity shows; whether search position p's card keeps a race
    // file to replay.
    static int regionHorseId(int region, int k);
    static int formBookSizeItem();
    static bool formCardHasReplay(int position);
    static void setFormBookOption(int value);
    static void forEachPlayerTrainer();

    // ---- side activities, horse database, the player's yard; home gallops (side_ops*.cpp, gallops.cpp) ----
    // Life simulation of the betting mode (side_ops_life.cpp). Player p is the p-th player
    // trainer; money passed as a number is in hundredths and divided by 100 first.
    static bool cardAppliedToday();
    static const gc::lifestyleCard* drawBeachCard();
    // The fewest and the most hours a beach card takes; false (both 0) for an empty deck.
    static bool beachCardHours(int& least, int& most);
    static const gc::lifestyleCard* drawPubCard(bool skint);
    static int highScoreCount();
    static int highScoreRank(int score);
    static void loadHighScores(const char* path);
    static int addLifeMood(int steps);
    static int lifeFlagByte();
    // Milestone codes 12 and 13 are set achieved today as well.
    static void setPlayerMoney(int player, int amount, int milestoneCode);
    static int daysUntilGiro();
    static std::int64_t playerCash(int player);
    // Drink, food, mood and health, in that order.
    static int lifeValue0();
    static int lifeValue1();
    static int lifeValue2();
    static int lifeValue3();
    static int lifeSimScore(int player);
    static constexpr int lifeConstant() { return 255; }
    static float playerCashFloat(int player);
    static bool spendPlayerMoney(int player, int amount);
    // Money in the units the player's cash is kept in (pence in this mode). A charge takes the
    // amount only when the player holds it all; a negative amount is neither charged nor paid.
    static bool chargePlayer(int player, int pence);
    static void creditPlayer(int player, int pence, int ledgerCode);
    // Mood moves in steps of 8 points, kept within 0..255; the life stats are the first player's.
    static void changeMood(int player, int steps);
    static bool passLifeTime(int day, int hour, bool resting);
    // Applies the card to the first player trainer; answers the hours the card takes.
    static int applyLifeCard(const gc::lifestyleCard* card);
    static bool buyPubDrink(int player);
    // What the screens show of a life card (its text and changes); false, and all empty, for none.
    static bool lifeCardFacts(const gc::lifestyleCard* card, LifeCardFacts* out);
    static void clearLife();
    static void restartLife(std::uint32_t cashLow, std::int32_t cashHigh);
    // Kicks off the week's football round on its weekday once the clock is past 13:00.
    static void footballRoundHook(int hour, int minute);
    static int storeHighScore(int score, const char* initials, const char* savePath);
    static constexpr float price092() { return 0.92f; }

    // The sports paper gNewsB (side_ops_life.cpp).
    static const char* newsBItem(int n, int* date, std::uint8_t* flag, bool filtered);
    static const char* newsBHeadline(int n, int* date, bool filtered);
    static int newsBCount();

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
    static void footballClearSettled();
    static void footballClearSettledFull();
    static int divisionFixtureCount(int division);
    // Round 0 names the round to kick off next. False (view untouched) for no such fixture.
    static bool getFixtureView(FixtureView* view, int division, int round, int fixture);
    static bool getTableRowView(TableRowView* view, int division, int position);
    static void clearFixtureFlag(int division, int fixture);
    static bool footballOpenCoupon(std::vector<gc::couponSelection>* selections, int* stake, int n);
    static int settledCouponCount(int* firstStake);
    static int settledCouponSelections(int n, int* value);
    static int footballNextRound();
    static const char* footballPriceText(int division, int fixture, int outcome);
    static int divisionCount();
    static int longestDivisionFixture();
    static int footballRoundState();
    static int fixtureCountNextRound(int division);
    static int fixtureCountThisRound(int division);
    // Match minutes since kick-off: half time shows 45, the second half resumes at 46.
    static int matchMinute();
    static int footballRoundValue();
    static int footballRoundCount(int division);
    static int footballRoundsLeft(int division);
    static int openCouponCount();
    static bool footballSettledCoupon(std::vector<gc::couponSelection>* selections, int* stake,
                                      int* winnings, int n);
    static const char* teamNameAt(int division, int position);
    static int footballRoundsPlayed();
    // The day the latest round was played (0 before the first), and a division's team count.
    static int footballRoundDay();
    static int footballTeamCount(int division);
    static bool allDivisionsIdle();
    // False (nothing taken) without a positive stake, a selection or the money.
    static bool placeFootballCoupon(const std::vector<gc::couponSelection>& selections, int stake,
                                    int player);
    static void footballKickOff(int hour, int minute);
    static bool footballPlayTick();

    // The horse database (side_ops_database.cpp): entries and folders 1-based, folder 0 none.
    // clearForm: the copy starts its racing record afresh; tagFlag: it carries the game's
    // creator tag.
    static bool exportHorseToDatabase(int folder, int horseId, const char* label, int value,
                                      const std::uint8_t* optionBytes, int silksPattern,
                                      int silksColours, int viewByte, bool clearForm, bool tagFlag);
    static bool exportDatabaseEntry(int n, const char* path);
    static void clearHorseDatabase();
    static bool deleteDatabaseFolder(int folder);
    static int folderEntryCount(int folder);
    static const gc::horseDatabaseGroup* databaseFolder(int folder);
    static int databaseFolderCount();
    // The new folder's number; 0 once 256 folders exist.
    static int addDatabaseFolder(const char* name);
    static void saveHorseDatabase();
    static bool moveEntryToFolder(int n, int folder);
    // The race kit's tool screens (tools_ops.cpp). The entry's trainer name, saved at once;
    // false for no such entry.
    static bool setDatabaseTrainerName(int n, const char* name);
    // Adds every whole ".hrs" file of the folder to the database, in name order (a horse of the
    // same name and age is replaced); the names of files that are cut short, oversized or no
    // horse file go to refused.
    static int readHorseFiles(const std::string& folder, std::vector<std::string>* refused);
    // A group's name; empty for group 0 or none.
    static const char* databaseFolderName(int folder);

    // The transfer list (side_ops_database.cpp).
    static bool removeTransferHorse(int n);
    static bool saveTransferList();
    static int transferFee();

    // The player's yard (side_ops_yard.cpp): purchases for players 1..6.
    static bool buyBox(int player);
    static bool buyFullExpansion(int player);
    static bool buyFiveBoxes(int player);
    static int geldHorse(int horseId);
    struct YardRequestRecord {
        std::int32_t trainerId = 0;
        std::int32_t yardIndex = 0;
        std::int32_t n = 0;                // 1-based among the yard horse's requests
        gc::pendingRequest* out = nullptr; // filled when found
    };
    static int yardPendingCount(int trainerId, int yardIndex);
    static bool yardPendingRequest(const YardRequestRecord& record);
    static bool isYardHorseEligible(int player, int raceRef, int yardIndex);
    static bool findPendingEntry(int player, int key, int yardIndex, bool remove);
    static bool addPendingEntry(int player, int key, int yardIndex);
    static constexpr bool alwaysTrue() { return true; }
    // The player's follow list; nothing in the jockey career.
    static int followStatus(int player, int horseId, std::uint8_t* status);
    static int followedHorseId(int player, int n);
    static int playerHorseStatusCount(int player);
    static bool followHorse(int player, int horseId, int status);
    static bool removeFromHorseStatusList(int player, int horseId);
    static void notifyPlayersTodaysRunners();
    static int mailCountOfKind5(int trainerId);
    static void rulesHook() {}
    static constexpr bool sameByte(int a, int b) { return (a & 0xff) == (b & 0xff); }
    static constexpr int indexInRegion(int id) { return id % kRegionFactor; }
    static bool unpackConditions(int code, int* maxWins, int* maxRuns, std::uint8_t* mustHaveRun,
                                 int* notWonClass, int* notWonGroup);
    static int apprenticeCount(int code);
    // Region 0 counts every region; the racing, breeding and retired lists in turn.
    static const char* worldListHorseName(int region, int n, int* id);

    // The current race's market and the season's lists of leavers (side_ops_market.cpp).
    static const char* currentPriceMoveText();
    static bool updateMarket(RaceDayData* dayView);
    // The morning prices of race raceNumber of meeting m of window day d (1 today, 2 tomorrow):
    // the race is priced on a copy by a bookmaker of the game's settings drawing from a stream
    // of its own, so that the forecast holds all day and reading it changes nothing of the game
    // (its draws, its market, its save). False (out emptied) without such a race.
    static bool morningPrices(int windowDay, int meeting, int raceNumber, MorningPrices* out);
    static void clearLeaverLists();
    // Null (outputs cleared) for n of 0 or beyond the list.
    static const char* leaverEntry(int n, int* a, int* b, int* trainerId, int* age, bool* retiredToStud);
    static int leaverCount();
    static int newHorseCount();
    static const char* leaverStatusText(int n);
    static int leaverHorseId(int n);
    static int newHorseId(int n);

    // Home gallops (gallops.cpp): a one-race day of the given horses on a gallops course.
    static bool setUpGallops(int count, const int* horseIds, RaceDayData* block, bool flagA,
                             bool flagB, bool flagC, int distance, int leadIndex);
    // Set by a gallop, so that the race view treats the race as one; cleared when it is done.
    static bool isGallopsMode();
    static void setGallopsMode(bool on);
    // The day of the gallop last set up, while in gallops mode; none otherwise.
    static gc::day* gallopsRaceDay();
    // Runs the gallop set up last to its end without the race view: the finishing order goes into
    // the block's race 1 of meeting 1, every horse that ran gets the gallop's work, and gallops
    // mode ends. False (nothing run) without a gallop set up.
    static bool runGallopsWithoutView(RaceDayData* block);
    // The gallop watched in the race view: the engine takes its field (false, and gallops mode
    // ends, without a gallop set up); at its finish the order goes into the block, the horses get
    // their work and gallops mode ends (a gallop left early is run out first).
    static bool prepareGallopsRun();
    static bool finishGallopsRun(RaceDayData* block);

    // ---- race-card files, race kit; operations without callers (race_card_files.cpp, uncalled_ops.cpp) ----
    // Race-card files (race_card_files.cpp): a zipped card of one race with its runners' horses
    // and trainers. The export writes the form book's current card; false for an empty path, no
    // current card, a runner whose horse or trainer is gone, or a file that cannot be written.
    static constexpr int kRaceFileVersion = 3003;
    static constexpr std::size_t kRaceFileNotesSize = 1024;
    static bool exportRaceCard(const char* path);
    // Reads a race file into form card 1 (made current) and world horses and trainers
    // 1..runners, fills out and answers the file's region (the home region becomes it); 0 when
    // the file cannot be read or names no region 1..4. notesOut (notesSize bytes) gets the
    // notes, cut to fit.
    static int importRaceFile(gc::RaceCardView* out, const char* path, int* versionOut, char* notesOut,
                       std::size_t notesSize = kRaceFileNotesSize);
    // False for the region already current or one outside 1..4.
    static bool setHomeRegion(int region);

    // The race kit (race_kit.cpp): the one race of the first meeting of the entries window's
    // first day, built by hand.
    struct RaceKitSettings {
        int region = 1;
        int courseIndex = 1;       // in the region's course list
        int layout = 0;            // layout type
        int going = 0;             // 0: the layout's default
        int raceType = 1;
        float distance = 8.0f;     // furlongs
        int drawValue = 0;
        int ageCode = 0;
        std::array<std::uint8_t, 5> sexBytes{1, 1, 1, 1, 1};
    };
    // False when the entries window has no first day or the course does not exist.
    static bool configureRaceKitRace(const RaceKitSettings& settings);
    // Whether database entry n's horse suits the builder's trip value (quarter furlongs, one
    // over the whole furlongs) under a sub-course's racing code (1 flat, 2 hurdles, 3 chases);
    // true for an entry that does not exist.
    static bool kitHorseEligible(int entry, int trip, int code);
    // Null on success, else "GENERROR:addRunner" (no such entry or race, a horse of that name
    // already runs, or the field is full).
    static const char* addRaceKitRunner(RaceDayData* block, int databaseEntry);
    static bool removeRaceKitRunner(RaceDayData* block, int runner);
    static void clearRaceKitRunners();
    // True when an ineligible runner was removed.
    static bool checkRaceKitRunners(RaceDayData* block);
    // The race kit's race again after its settings changed; false without a current day.
    static bool rerunRaceKitRace(RaceDayData* block, int going, int drawValue);

    // Operations no screen calls yet (uncalled_ops.cpp).
    // The world again, built with no settings.
    static void rebuildBareWorld();
    static bool getYardHorseView(HorseView* view, int trainerId, int entry);
    static bool getRegionListHorseView(int region, HorseView* view, int n);
    static bool getDatabaseViewOfHorse(HorseView* view, int horseId);
    static bool getPlayerAuctionLots(int player, AuctionLotsView* out);
    // The trainer id of the yard holding the view's horse (*outEntry its entry); 0 for none.
    static int playerYardOfHorse(const HorseView* view, int* outEntry);
    static int currentCourseNoteKind(int going);
    // The meeting's grade 1..4 by its prize money.
    static int meetingGrade(int dayOfYear, int courseId, bool* outTopMeeting, const char* courseNameText,
                     int* outPrizeLevel);
    static void horseGoingAndTripClass(int horseId, int* outGoing, int* outTrip);
    static int horseBestTrip(int horseId, int unused, int code);
    static const char* horseTrainerName(int horseId);
    static int jockeyMilestonesOpen(int jockeyId);
    static std::int16_t ownerColours(int ownerId, int slot, std::int16_t* outColourB);
    static const char* raceTypeText(const RaceInfo& record);
    static bool leaverListsEmpty();
    static float memoryEstimate();
    static int entriesMemoryEstimate();
    // A horse id, or 0 when no pass takes one.
    static int pickRandomAiHorse(bool female);
    static bool isYardHorseFemale(int trainerId, int entry);
    static bool isFirstDayOfLaterYear();
    static const char* todayLongDateText();
    // addPlayer's answer.
    static bool addOnePlayer(const char* name, int valueA, int money);
    static const char* withdrawFromAuction(int horseId);
    static void withdrawPlayerEntries(int player);
    static void setSingleRaceRunnerSetup(int runner, int state, const facadeops::RunnerInstructionRecord& record);
    static bool adoptHorseTrainer(int horseId, int trainerId, const char* name, std::int16_t colourA,
                                  std::int16_t colourB);
    static bool setCurrentMeeting(int meeting);
    static void toggleDatabaseSeasonRecord(int entry, int slot, int categoryFlag);
    static void setCreatorIdentity(const char* name, const char* idText, bool valid);
    static const std::string& playerIdText();
    static void useHardestBook(bool flag);
    static bool reopenHorseDatabase();
    static void walkHorseConnections();
    static void writeDebugError(const char* text);
    // Reads a saved game's version into loadedVersion(); false when the file cannot be opened.
    static bool peekSaveVersion(const char* path);
    static int loadedVersion();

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
    static int trainingType(int horseId);
    static int trainingEmphasis(int horseId);
    static int specialRegime(int horseId);
    static int setTrainingType(int horseId, int type);
    static int cycleTrainingType(int horseId);
    static void setTrainingEmphasis(int horseId, int value);
    static void setSpecialRegime(int horseId, int value);
    // None when a training order's parameters hold, else the "#" text of the first that fails.
    static const char* checkTrainingParams(int horseNo, TrainerView* view, int intensity, int schedule);

    // Breeding, the vet, jockeys and money (stable_ops.cpp).
    // None on success, else the refusal; nothing changes on a refusal.
    static const char* pairForBreeding(int player, int mareId, int stallionId, int countdown);
    static int retryPairings(int player);
    static void setRetryPairings(int player, int value);
    // The cost charged to the horse's trainer; 0 for no horse.
    static int diagnoseHorse(int horseId);
    // False (nothing charged) for an unknown player or jockey or one retained elsewhere.
    static bool retainFirstJockey(int player, int jockeyId);
    static bool releaseFirstJockey(int player);
    // False for an unknown player or jockey or one attached to another trainer.
    static bool attachClaimingJockey(int player, int jockeyId);
    static bool releaseClaimingJockey(int player);
    static int autobookRetainer(int player);
    static void setAutobookRetainer(int player, int value);
    // Claiming apprentices and retained jockeys of the home region (jockey_hiring.cpp).
    static constexpr int apprenticeFee() { return 220; }
    // An apprentice with at most 94 winners in the code whose availability byte is set.
    static bool isAvailableApprentice(int jockeyId, int code);
    // The home region's jockeys passing isAvailableApprentice, in list order.
    static std::vector<int> availableApprentices(int code);
    // The home region's jockeys of the code's list (flat, then jumps) that are no claiming
    // apprentices of the code, in list order.
    static std::vector<int> retainableJockeys(int code);
    // None when the jockey became the player's apprentice or retained jockey, else the refusal;
    // nothing changes (no money moves) on a refusal.
    static const char* hireApprentice(int player, int jockeyId);
    static const char* retainJockey(int player, int jockeyId);
    // Ends the player's retainer and switches autobooking off; false without a retained jockey.
    static bool fireRetainedJockey(int player);
    static std::int64_t playerMoney(int player);
    static bool ledgerEntry(int player, int k, LedgerLine* out);
    static int ledgerEntryCount(int player);
    // The player's cash before the ledger's lines and now, and the change between them; false
    // (all 0) for a player out of range.
    static bool balanceFigures(int player, std::int64_t* first, std::int64_t* second, std::int64_t* change);
    // Loans; trainer 0 stands for trainer 1.
    static int loanBandCount(int trainer);
    static float loanBand(int trainer, int band, int* amount, int* months);
    static float loanQuote(int trainer, int amount, int* monthly, int* months);
    static int takeLoan(int trainer, int amount);
    // The trainer's running loan; false (record cleared) without one. Trainer 0 stands for trainer 1.
    struct LoanRecord {
        float rate;            // yearly, as a fraction
        int monthly;
        int paymentsLeft;
        int paymentsTotal;
    };
    static bool loanRecord(int trainer, LoanRecord* out);
    static void setPlayerColours(int player, int slot, std::int16_t colourA, std::int16_t colourB);
    static std::int16_t playerColours(int player, int slot, std::int16_t* colourB);
    static std::int16_t trainerColours(int trainer, int slot, std::int16_t* colourB);

    // Stable settings (stable_ops.cpp); level 0 is the current level.
    static int trainingFee(int trainer, int level);
    static int feePercent(int trainer, int level);
    static int feePercentLevel(int trainer);
    static int feePercentLevelCount(int trainer);
    // The stable's training fee level 1..10; 0 without a stable.
    static int trainingFeeLevel(int trainer);
    // The trainer's prize percentage level, kept within 1..feePercentLevelCount; false without
    // the trainer.
    static bool setTrainerPercent(int trainer, int level);
    static int vehicleCount(int trainer);
    static bool hasVehicle(int trainer, int kind);

    // The life-simulation shop and the mail (stable_ops.cpp); items are 1-based.
    static int shopItemCount();
    static const char* shopItem(int k, int* value, float* price);
    static bool shopItemIsSmall(int k);
    static const char* shopText();
    static bool buyShopItem(int player, int k);
    static void setShopAchievement(int player);
    static void setLetterRead(int trainer, int jockey, int k);

    // Legend settings (legend_ops.cpp): getters answer 0 and setters do nothing for a legend
    // without legend data.
    static int legendIncluded(int n);
    static void setLegendIncluded(int n, int value);
    static int legendStartAge(int n);
    static void setLegendStartAge(int n, int value);
    static int legendEntryYear(int n);
    static void setLegendEntryYear(int n, int value);
    static int legendRetireFlag(int n);
    static void setLegendRetireFlag(int n, int value);
    static int legendCareerFlag(int n);
    static void setLegendCareerFlag(int n, int value);
    static int legendScheduleFlag(int n);
    static void setLegendScheduleFlag(int n, int value);
    // Whether the legend races in its own silks (the record's flag after the retire flag).
    static int legendSilksFlag(int n);
    static void setLegendSilksFlag(int n, int value);
    // The region where legend n ran most (run records counted by region, the lowest region of
    // the highest count); 0 without run records.
    static int legendMainRegion(int n);
    // The legend's preferred trainer and jockey by name; none when it has none.
    static const char* legendTrainerName(int n);
    static const char* legendJockeyName(int n);
    static bool isLegend(int horseId);
    // The legends list and its editor (legend_ops.cpp).
    static int enterLegends();
    static const char* renameLegend(int n, char* text);
    static bool renameAndSaveLegends(int n, const char* text);
    static bool addLegendTarget(int n, const LegendRaceRecord& race);
    static void removeLegendTarget(int n, int k);
    static int stepLegendTarget(int n, int k);
    static bool legendTarget(int n, int k, LegendTargetRecord* out);
    static int legendTargetCount(int n);
    static int addHorseToLegends(int horseId);
    static int copyLegend(int n);
    static bool removeLegend(int n);
    static bool saveLegends();
    static int jockeyIdByName(const char* name);
    static int trainerIdByName(const char* name);
    // Pedigrees of horse slots (legend_ops.cpp).
    static int sireId(int slot);
    static int damId(int slot);
    static int pedigreeDepth(int slot, int* widest);
    // Entries of the horse database (legend_ops.cpp).
    static const gc::horseDatabaseEntry* dbEntrySettings(int n, int* leagueDay, std::uint8_t* meeting,
                                                         std::uint8_t* race);
    static const char* dbEntryTag(int n, std::int32_t* checksum, std::string* idText);
    static bool dbHorseSuitsTrip(int n, int quarterFurlongs, int code);

    // ---- remaining views, form-book queries, lookups and bet lines (engineer "gaps") ----
    // Horse, jockey and stud views from further lists (list_views.cpp). Each answers whether
    // the view was filled; the view is untouched otherwise.
    // Kind 1..3 of region R's breeding lists, or 0 for the three in turn.
    static bool getBreedingListHorseView(HorseView& out, int n, int region, int kind);
    static bool getLegendListView(HorseView& out, int n);
    // Horse n of the leading sires, by their offspring's prize money over both codes.
    static bool getTopSireView(HorseView& out, int n);
    // With code 1, n counts from the home region's first jumps jockey.
    static bool getJockeyViewInCode(JockeyView& out, int n, int code);
    static bool getRegionStudView(StudView& out, int region, int n);
    static bool getRegionFoalView(HorseView& out, int n, int region);
    static bool milestoneIsNew(int trainerId, int n);
    static void clearMilestoneNew(int trainerId, int n);
    static int jockeyMilestonesAchieved(int jockeyId);
    static int jockeyMilestoneCount(int jockeyId);
    static bool getCurrentRaceRunView(RaceRunView& out, const RaceDayData& data);
    // The current form card becomes the race card; false (nothing copied) without one.
    static bool useFormCardAsRaceCard(RaceRunView& out);

    // Form-book queries by race key (form_book_queries.cpp). cardFlag, when given, receives
    // the card's flag.
    static bool findFormCard(gc::RaceCardView* view, int year, int raceKey, std::uint8_t* cardFlag = nullptr);
    static bool findFormCardByKey(gc::RaceCardView* view, int raceKey, int n, std::uint8_t* cardFlag = nullptr);
    // "wins/runs (p%)"; runs receives the number of cards of the key.
    static const char* strikeRateText(int raceKey, int* runs);
    static bool trainerKeyCounts(int trainerId, int raceKey, int* count, int* n);
    static bool getHorseDatabaseFormCard(int entry, int run, gc::RaceCardView* view, std::uint8_t* hasNote,
                                         int family);
    // Name "*" answers the last result's size without searching.
    static int searchFormBook(const char* name, bool pairFlag, int raceTypeFilter, int placingFilter,
                              int distance, bool prefixFlag, int includeFlag, int layoutFamily, int legend);
    static int searchFormBookForHorse(const HorseView* horse, const TrainerView* trainer, int raceTypeFilter,
                                      int placingFilter, int distance, int layoutFamily);
    static bool rebuildFormCard();
    // Form card n's record in the trainer's race-record list; 0 for none.
    static int findTrainerEntry(int card, int trainerId, int key);

    // Lookups (lookups.cpp).
    static const char* raceBlockTitleText(const RaceDayRace* race, int courseId, const char* name, bool alternativeClass);
    // The race-day hub's card: the form card number of result k of the current form-book search
    // (0 outside it), whether the horse has run in either code, the title of a form card's race
    // and the horse's equipment icon from its trainer's yard (0 none).
    static int formSearchResultCard(int k) { return facadeops::searchResultCardNumber(k); }
    static bool horseHasRun(int horse) { return facadeops::hasRun(horse); }
    static const char* formCardTitleText(const gc::RaceCardView& card, bool alternativeClass);
    static int horseYardIcon(int horse);
    // Written into out (256 characters; a buffer of its own when out is none). The model keeps no
    // weight-allowance or penalty rules yet, so the text is empty.
    static const char* raceConditionsText(int dayOfYear, const gc::race* race, char* out, bool obstacleLayout);
    static void currentRaceSlotFromState(int* meeting, int* race);
    static int meetingCategory(const RaceDayMeeting* meeting);
    static int followedHorse(int n);
    static int legendTargetRegion(int n);
    static constexpr int kOffspringCounters = 12;
    static bool offspringSummary(int region, int out[kOffspringCounters]);
    static int ownerCounterA(int ownerId, int code);
    static int ownerCounterB(int ownerId, int code);
    static int ownerCounterC(int ownerId, int code);
    static gc::owner* ownerById(int ownerId);
    // Triple k of the owner's race record; false for no owner or k out of range.
    static bool ownerRecord(int ownerId, int k, int* runs, int* wins, int* places);
    static int regionListValueA(int region);
    static int regionListValueB(int region);
    static int regionTableValue();
    static constexpr int kRegionMapValues = 6;
    static const char* regionMapName(int region);
    static bool regionMapValues(int region, int out[kRegionMapValues]);
    static int stableSettingByte(int trainerId);
    static int worldRecordCount(int* a, int* b);
    static int worldYearValue();
    static int expiredHorseCount(int region);
    static int breedingListCount(int kind, int region);
    static int regionFoalCount(int region);
    // The layout id of the course's n-th layout of a family (0 flat, 1 jumps, 2 any); 0 for none.
    static int findSubCourseId(int courseId, int family, int n);
    static int findTrainerForName(const char* name, int count, int trainerId, std::int16_t colourA,
                                  std::int16_t colourB);
    static bool renameHorseTrainer(const char* text, int horseId);
    // The course note of the current meeting once its first race has come; none before or
    // without one. noteRace is set when the current race is the note's first race.
    static const char* currentMeetingNote(bool* noteRace);
    // The info pages' sub-courses, records and horse values (info_ops.cpp). The layout type
    // (1..10) of the course's n-th layout of a family (0 flat, 1 jumps, 2 any); 0 for none.
    static int subCourseType(int courseId, int family, int n);
    // The horse's sale value in money units; 0 for no such horse.
    static int horseValue(int horseId);
    // The best time at each distance over every racecourse layout of the world with the view's
    // obstacle kind, into the view's region record arrays (the second set: two-year-olds' races).
    static void fillDistanceRecords(RacecourseView& view);
    // The form book's cards with the jockey among the runners (oldest first, read through
    // getFormCardFiltered); 0 for no such jockey.
    static int searchFormBookByJockey(int jockeyId);

    // Bet lines (bet_lines.cpp); players 1..player count, n from 1 in order of placing.
    struct BetLineRecord {
        std::int32_t type = 0;
        std::int32_t stake = 0;
        std::int32_t day = 0;
        std::int32_t meeting = 0;
        std::int32_t legs = 0;
        std::int32_t raceNumber[8] = {};
        std::int32_t runner[8] = {};
        std::int32_t horseId[8] = {};
        float returned = 0.0f;
        std::uint8_t antePost = 0;
        std::uint8_t settled = 0;
    };
    // Day 0 stands for today; none when there is no such bet.
    static const char* anteBetLine(int player, int n, int day, int meeting, int raceNumber, BetLineRecord* out);
    // Keys of 0 match any; seen receives how many bets matched when there is no n-th.
    static const char* singleBetLine(int player, int n, int day, int meeting, int raceNumber, BetLineRecord* out,
                                     int* seen);
    // A multiple of today's meeting; with a race key only unsettled ones that include that race.
    static bool multipleBet(int player, int meeting, int n, int raceKey, BetLineRecord* out);
    // The n-th bet on a race of the entries window's day (1 today).
    static bool findPlayerBet(int player, int windowDay, int meeting, int raceNumber, int n, int* stake,
                              float* returned);
    static bool findPlayerBetDetail(int player, int windowDay, int meeting, int raceNumber, int n, int* stake,
                                    float* returned, int* type, int* runner, int* horseId, int* secondHorseId);

    // ---- player identity, jockey mode, achievements; league races (identity_ops.cpp, league_ops.cpp) ----
    // Identity checks from the world's player records; 0 or false when nothing matches.
    static bool isPlayerTrainer(int trainerId, int player);
    static int playerOfTrainer(int trainerId);
    static int playerTrainerId(int player);
    static int playerOfHorse(int horseId);
    static bool isPlayersHorse(int horseId);
    // The note the jockey left the horse's player trainer after its run today, and the jockey;
    // none when the horse did not run today for a player trainer.
    static const char* todaysRideNote(int horseId, int* jockeyId);
    static int isPlayerOwner(int ownerId);
    // The game has no player owners: these two always answer none.
    static bool isPlayerOwnerOf(int ownerId, int player);
    static int playerOfHorseOwner(int horseId);
    static int playerOwnerId(int player);
    static int playerJockeyId(int player);
    static int playerOfJockey(int jockeyId);
    static bool isForeignRegion(int region);
    static bool differs(int a, int b) { return a != b; }
    static int yardPosition(int horseId);
    static int ownerRelationLevel(int ownerId, int trainerId);
    // The jockey career (game mode 5): today's ride offers of player jockey N. Those marked
    // "any mode" do not test the game mode.
    static int rideOffer(int player, int raceNumber, int runner, int* value);
    static int bookedRideCount(int player, int* racesWithOffers);
    static int offersSummary(int player, int* racesWithOffers, int* bookedRides);
    static bool bookedRide(int player, int k, int* meeting, int* raceNumber, int* runner);
    static bool findBookedRunner(int player, int meeting, int raceNumber, int* runner);    // any mode
    static int acceptRideOffer(int player, int meeting, int raceNumber, int runner);       // any mode
    static bool bookPlayerJockey(RaceDayData* block, int player, int meeting, int raceNumber,
                                 int runner);                                             // any mode
    static int reputationLevel(int jockeyId);
    static int reputationBand(int jockeyId);
    static int reputationThreshold(int jockeyId, int level, bool upper);
    static int bandThreshold(int jockeyId, int band);
    static bool canClaim(int jockeyId, int code);
    static int retainerOf(int jockeyId);
    // The jockey's report of his last ride; the texts stay valid until the next report.
    struct RideReport {
        const char* line1 = nullptr;
        const char* line2 = nullptr;
        const char* error = nullptr;   // none when the report was built
    };
    static bool rideReport(int jockeyId, RideReport* out);
    // A player trainer's achievement table (fourteen entries; none for the computer's trainers).
    static int achievementSlots(int trainerId);
    static int achievementsReached(int trainerId);
    static int achievementTotal(int trainerId);
    static int achievementsLeft(int trainerId);
    // Achievement n (1-based) reached and not yet reported to the game service.
    static bool achievementPending(int trainerId, int n);
    static void clearAchievementPending(int trainerId, int n);
    // The achievements screen's lists: achievement n (1..14), reached or not, with its title;
    // false for a trainer or jockey without an achievement table or n out of range.
    static int achievementsGained(int trainerId) { return achievementsReached(trainerId); }
    static int achievementsPossible(int trainerId) { return achievementTotal(trainerId); }
    static int jockeyAchievementsGained(int jockeyId);
    static int jockeyAchievementsPossible(int jockeyId);
    static bool getTrainerAchievement(int trainerId, int n, MilestoneView& out);
    static bool getJockeyAchievement(int jockeyId, int n, MilestoneView& out);

    // League race days, their races and declarations, and the players' entry queue
    // (league_ops.cpp). Days are 1-based; out of range answers false, 0 or "Entry Error!".
    static bool loadLeagueDatabase();
    static int ensureLeagueLoaded(bool reload);
    static int leagueDayCount();
    static int addLeagueDay();
    static int deleteLeagueDay(int day);
    static bool backupAndSaveLeague();
    // A day's date (month, day of month, year) and its meeting count 1..3.
    static bool setLeagueDay(int day, int month, int dayOfMonth, int year, int meetingCount);
    struct LeagueRaceValues {
        int region = 0;
        int going = 0;
        int raceType = 0;          // 0: a handicap by the course's kind
        float distance = 8.0f;     // furlongs
        int ageCode = 0;
        int prize = 0;
        int males = 1;             // colts, geldings and horses admitted
        int females = 1;           // fillies and mares admitted
        int maxEntries = 0;        // per trainer; 0 none
    };
    static bool setLeagueRace(int day, int meeting, int raceNumber, int courseId, int subCourse,
                              const LeagueRaceValues& values, const char* text);
    static bool setLeagueRaceText(int day, int meeting, int raceNumber, const char* text);
    // Stores the race's maximum entries per trainer.
    static bool setLeagueRaceValue(int day, int meeting, int raceNumber, int value);
    static bool leagueDayInfo(int* meetingCount, int day, int* month, int* dayOfMonth, int* year,
                              RaceDayData* block);
    static int leagueMaxEntries(int day, int meeting, int raceNumber);
    static const char* leagueRaceText(int day, int meeting, int raceNumber);
    static const char* leagueRaceText2(int day, int meeting, int raceNumber);
    // Entries are horse-database entry numbers (1-based).
    static const char* checkLeagueEntry(int day, int entry, int meeting, int raceNumber);
    static bool queueLeagueEntry(int entry, int day, int meeting, int raceNumber);
    static bool removeQueueEntry(int k);
    static int clearQueue(bool keep);
    static int queueCount(int entry);
    static int queueEntry(int entry, int k, int* day, int* meeting, int* raceNumber);
    static int findQueueEntry(int entry, int day, int meeting, int raceNumber);
    static bool exportQueuedHorse(int k, const char* name);
    static int readQueueFile();
    static bool addDbHorseToLeagueRace(int entry);
    static int declarationCount(int day, int meeting, int raceNumber);
    static bool getDeclarationView(HorseView& out, int day, int meeting, int raceNumber, int k);
    static bool loadDeclarationCard(int day, int meeting, int raceNumber, gc::RaceCardView* card);
    // The league tool screens (tools_ops.cpp). A race's conditions as setLeagueRace takes them;
    // false for no such race.
    static bool leagueRaceValues(int day, int meeting, int raceNumber, LeagueRaceValues* out, int* courseId,
                                 int* subCourse);
    static int leagueRaceCount(int day, int meeting);
    // The k-th declared horse-database entry of a race, 0 for none.
    static int leagueDeclaredEntry(int day, int meeting, int raceNumber, int k);
    // Every queued entry declared for its race (an entry the race holds already is dropped), the
    // queue emptied and its file written again; answers how many were declared.
    static int declareQueuedEntries();
    // A league file that is there but cannot be read is moved aside to "<file>.damaged", so that
    // the next save cannot overwrite it; answers the kept path, empty when the file was sound.
    static std::string keepDamagedLeagueFile();

    // ---- what the screens and the shell read and change beside the views (door_ops.cpp) ----
    // The running game's mode (1..7), and the modes the screens treat apart.
    static int gameMode();
    // The mode the next game is made in (1..7, 0 none) with its flag; none on success, else the
    // refusal.
    static const char* setGameMode(int mode, int flag);
    static bool isJockeyCareerMode(int mode);
    static bool isOwnerMode(int mode);
    // Whether the id names a horse of the world.
    static bool horseExists(int horseId);
    // The model's one source of randomness: 0 for n 0, else a draw in 0..n-1.
    static int randInt(int n);
    // The per-user folder the game's files live in ("…/corvanel/"; empty: the current folder).
    static const std::string& userDataFolder();
    static void setUserDataFolder(const std::string& folder);
    // How the model's messages reach the player (the shell shows a box); none: standard error.
    using MessageShower = void (*)(const char* text, const char* title, bool systemModal);
    static void setMessageShower(MessageShower shower);
    // The program cannot go on (a data file it needs is missing): the model's fatal stop, with its
    // crash report, message and exit code 1.
    [[noreturn]] static void fatalStopFile(const char* message, const char* file);
    // One of a player's horses written as an exchange file for the construction kit or the online
    // leagues: the export kind (1..8) and the six option bytes of the export screen.
    static constexpr int kExportKinds = 8;
    static constexpr int kExportOptions = 6;
    struct HorseExportRequest {
        int player = 1;
        int horseId = 0;
        int kind = 1;
        std::array<std::uint8_t, kExportOptions> options{};
    };
    // Checks the horse and the kind, then adds the horse to the horse database and writes its
    // ".hrs" file under the exports folder (pathOut gets it). None on success, else the refusal;
    // a file that cannot be written leaves the database as it was.
    static const char* exportHorseFile(const HorseExportRequest& request, std::string* pathOut);
    // The file name of an exported horse: the letters, digits, spaces, "-" and "_" of its name.
    static std::string exportFileName(const char* horseName);

    // ---- the horse page: health, bars and offspring (horse_page_ops.cpp) ----
    // The horse's ailment: its code, the days it has left (0 healthy, kOpenAilmentDays and more
    // an injury of open length) and whether the vet has named it. All 0 for no horse.
    static constexpr int kOpenAilmentDays = 254;
    struct HorseHealth {
        int ailment = 0;
        int days = 0;
        bool diagnosed = false;
    };
    static HorseHealth horseHealth(int horseId);
    // The condition panel's bars, each a percentage 0..100.
    struct HorseConditionBars {
        int fitness = 0, condition = 0, conditionValue = 0, speed = 0, stamina = 0, acceleration = 0,
            jumping = 0, trap = 0;
    };
    static bool horseConditionBars(int horseId, HorseConditionBars& out);
    // The stats panel's hidden qualities as bar percentages 0..100, in this order: absolute and
    // realised potential, battling, constitution, confidence, cruising burst, extra speed,
    // deterioration, enthusiasm, finish application, consistency, distance and going
    // adaptability, juvenile constitution, maturity rate, training adaption, jumping ability and
    // speed potential, quirks. False, out untouched, for no horse.
    static constexpr int kHorseStatBars = 19;
    static bool horseStatBars(int horseId, std::array<int, kHorseStatBars>& out);
    // The world's horses whose sire or dam is the horse, in id order.
    static std::vector<int> offspringOf(int horseId);
    // The offspring's record in one code: group levels 1..3 at group[0..2]; stakes are group and
    // listed races; topEarner is the offspring with the most prize money in the code (0 none).
    struct OffspringTotals {
        int runs = 0, wins = 0, stakesRuns = 0, stakesWins = 0;
        std::int64_t prize = 0;
        int topEarner = 0;
        std::array<int, 3> groupWins{};
    };
    static OffspringTotals offspringTotals(int horseId, int code);
    // The horse's place in its trainer's yard (0 none) and the race keys of the entries its
    // trainer has asked for it, in the order asked.
    static int yardPlaceOfHorse(int horseId);
    static std::vector<int> plannedEntryKeys(int horseId);
    // ---- the stable business screens: letters, owners and breeding barns (business_ops.cpp) ----
    // Letter n of the trainer's mailbox as the messages page reads it beside its LetterView:
    // the texts and, for an owner's reply, whether he was pleased. False for no such letter.
    struct LetterTexts {
        std::string subject;
        std::string body;
        bool pleased = false;
    };
    static bool letterTexts(int trainerId, int n, LetterTexts* out);
    // The breeding horses the game offers in a region (0: the home region): kind 0 its stallions,
    // kind 1 its mares, in the order of the region's breeding list; n from 1.
    static int gameBreedingCount(int kind, int region);
    static bool getGameBreedingView(HorseView& out, int n, int kind, int region);
    // The stud farm where the horse's trainer stands it; 0 for none.
    static int horseStudId(int horseId);
    // The stallion n (from 1) standing at the stud farm; 0 for none.
    static int studSireId(int studId, int n);
    // What a sire's offspring did in one code (0 flat, 1 jumps); stakes races are the group
    // races. False, the record cleared, for a horse without offspring.
    struct OffspringRecord {
        int runs = 0, wins = 0, stakesRuns = 0, stakesWins = 0;
        std::int64_t prize = 0;
        int bestHorse = 0;              // the offspring with the most prize money
        int groupWins[3] = {};          // group 1, 2 and 3
        float averageWinTrip = 0.0f;    // furlongs, 0 without wins
    };
    static bool offspringRecord(int sireId, int code, OffspringRecord* out);
    // Row n of the legends list: the legend's horse in the game when it entered it, else its
    // record; leftGame is set when the legend's horse has left racing.
    static bool getLegendRowView(HorseView& out, int n, bool* leftGame);

private:
    // Takes a player's horse out of racing: kind 2 retires it, kind 3 offers it for transfer.
    static bool leaveRacing(int player, int horseId, int kind);
};
