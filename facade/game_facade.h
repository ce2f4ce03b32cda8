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

#include "facade/race_day_block.h"

namespace gc {
class studFarm;
class trainer;
}
struct RaceState;
struct DatabaseHorseView;
struct HorseView;
struct JockeyView;
struct LetterView;
struct MilestoneView;
struct OwnerView;
struct RaceInfoView;
struct RaceNoteView;
struct RaceSummaryView;
struct RacecourseView;
struct RunView;
struct StableView;
struct StudView;
struct TipsterView;
struct TrainerView;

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

    // Stores the settings, the per-user data folder, and builds the world of a new game.
    // language outside 1..3 is taken as 1; customSchedule may be null.
    GameFacade(int language, int shuffleHorses, int simpleTraining, int metricDisplay,
               int metricDistances, int weightUnits, const char* userFolder, int bookmakerSetting,
               int fourPlacesForm, const char* customSchedule, int spare, int last);
    // Clears the world and the objects the world set-up created.
    ~GameFacade();
    GameFacade(const GameFacade&) = delete;
    GameFacade& operator=(const GameFacade&) = delete;

    // Empties the running game's season objects: entries, auction, bets, form book, tipsters.
    void clearGameState();

    const std::string& userFolder() const { return userFolder_; }

    // ---- players and ids ----
    // Adds the players of a new game; false for a count outside 0..6 or a failed addition.
    bool addPlayers(const PlayersRecord& players, bool everyRegion);
    // Every player trainer's cash := amount.
    void setPlayersMoney(std::int64_t amount, int flag);
    static int qualifiedId(int region, int index) { return region * kRegionFactor + index; }
    static int idRegion(int id) { return id / kRegionFactor; }
    static int idIndex(int id) { return id % kRegionFactor; }
    // Player n's trainer (1..player count); none in the jockey career or out of range.
    static gc::trainer* playerTrainer(int player);
    static bool isPlayerRef(int player);

    // ---- saved games (save_game.cpp) ----
    // Writes the game-state file and its companion; false when a file cannot be written. The
    // slot's previous files stay whole until the new ones are complete.
    bool saveGame(const char* path, const char* dataFolder, int auctionArg);
    // Reads a saved game into this game. False when a file is missing, short, corrupted or of
    // another version; the game in memory is then as it was before the call.
    bool loadGame(const char* path, std::uint8_t weightUnits, std::uint8_t decimalOdds,
                  std::uint8_t metricDistances, const char* dataFolder,
                  std::uint8_t* difficultyOut, int* gameModeOut, int clockMilliseconds);
    static int saveVersion() { return kSaveVersion; }
    // The reason of the last failed load, for the log; empty after a good one.
    static const std::string& lastLoadError();

    // ---- day and race steps (day_steps.cpp) ----
    void beginDay(RaceDayData* out, bool fromStart, bool fromStartGiven);
    bool endDay(bool* seasonEnded);
    bool isRacingDayOver() const;
    bool isJumpsSeasonOver() const;
    bool prepareNextRace(RaceDayData* block);
    void finishRace(RaceDayData* block, int formCardArg, bool skipping);
    // The runner's two paddock comments from its market code, condition and fitness.
    void makeRunnerComments(int runner, RaceDayRace* race);
    // The two single-race finishes: 1 a race-kit race, 2 a league race.
    void finishRaceKitRace(RaceDayData* block, int formCardArg, bool updateRatings, int ratingArg);
    void finishLeagueRace(RaceDayData* block, int league, int division, int round);
    // Makes one league race (source 2) or the race-kit race today's only race; false when the
    // race does not exist (the single-race flag then stays set).
    bool setUpSingleRace(RaceDayData* block, int league, int meeting, int raceNumber, int source);
    // ---- the run of a watched race (race_run.cpp) ----
    void prepareRaceRun(int a, int b, int c);
    void initRaceRun();
    void startRaceRun(RaceState* state, bool clearOnly, int liveA, int liveB);
    void stepRaceStage(int stage, int runner, RaceState* state);
    void runnerFinished(int runner);
    void runnerEvent(int runner, int kind);
    bool riderOrderA(int runner);
    bool riderOrderB(int runner);
    bool riderOrderC(int runner);
    bool riderOrderD(int runner);
    int playerRiddenRunner() const;
    // Pass-throughs of the race view and the race show to the engine (race_run.cpp): the live
    // start keeps the run state record for the rest of the race.
    void startLiveRace(RaceState* state, std::uint32_t raceClock, bool replay);
    void raceStageSituation(const std::array<int, 13>& values);
    void raceTick();
    void setFollowedRunnerEvent(int code);
    void randomMove(int code);
    bool isReplay() const;
    // Upkeep around a day (day_steps.cpp).
    void resumeDay(RaceDayData* block);
    void resetSingleRace(RaceDayData* block);
    // Halves the form book once a game year when it holds 1000 cards or more and drops feature
    // cards over 50 years old; answers the card count when it did nothing.
    static int trimFormBook();
    bool getProgrammeDay(int day, RaceDayData* out);
    int programmeDayCount() const;
    // The race titles of day seasonDay of the season (1 = its first day), or of today + offset.
    bool getDayRaceCards(int seasonDay, DayPreview* out);
    bool getDayRaceCardsFromToday(int offset, DayPreview* out);
    void refreshDayView(RaceDayData* out);

    // ---- bets (betting_shop.cpp) ----
    const char* placeBetOnCurrentRace(int player, RaceDayRace* race, int runner1, int runner2,
                                      int betType, int* stake, char* out);
    const char* placeBetOnRace(int player, int windowDay, int meeting, int raceNumber,
                               RaceDayRace* race, int runner, int betType, int* stake, char* out);
    const char* placeMultipleBet(int player, int meeting, int betType, int* stake, char* out,
                                 RaceDayMeeting* meetingSection, const int raceNumbers[9],
                                 const int runnerNumbers[9]);
    int countOpenBets(int player, int day, int meeting, int raceNumber) const;
    int countBetsOutsideRace(int player, int day, int meeting, int raceNumber) const;
    int countMultiples(int player, int day, int meeting, int raceNumber) const;
    bool raceBetStake(int player, int meeting, int raceNumber, int n, RaceBetRecord* out) const;
    bool raceBetValue(int player, int meeting, int raceNumber, int n, float* value) const;
    bool holdsHorseInMultiple(int day, int meeting, int raceNumber, int horse, int player) const;
    int marketUpdateCount() const;
    static int maxMarketUpdates() { return kMaxMarketUpdates; }
    bool trainerBalance(int player, const int* before, const int* after, BalanceRecord* out) const;

    // ---- auction (betting_shop.cpp) ----
    void getAuctionLots(AuctionLotsView* out);
    void readAuctionLots(AuctionLotsView* out);
    int auctionLotCount() const;
    bool auctionLotView(int n, AuctionLotView* out) const;
    const char* sellAtAuction(int horse, int reserve);
    const char* offerForDailySale(int horse);
    const char* auctionBid(int player, int amount, int time);
    void openAuctionDay();
    void startAuctionLot(int time, int n);
    void hammerLot(int n, int out[4]);
    bool auctionTick(int time);
    const char* auctioneerTick(int time);
    bool isHorseInAuction(int horse) const;
    std::int64_t horseReservePrice(int horse) const;
    bool isWeeklyAuctionDay() const;

    // ---- play clock (betting_shop.cpp) ----
    void getPlayClock(int* hours, int* minutes, int* seconds) const;
    void startPlayClock(int nowMs);
    void setPlayClock(int hours, int minutes, int nowMs, int seconds);
    void addPlayClockSeconds(int seconds);
    void pausePlayClock();
    bool isPlayClockPaused() const;
    void tickPlayClock(int nowMs);
    const char* playClockText() const;
    int secondsSince(int hours, int minutes) const;

    // ---- the player's stable (player_stable.cpp) ----
    // Purchases for players 1..6; each answers whether it was bought. needsCarPark is set when a
    // larger vehicle is asked for without the car park.
    bool buyStableFacility(int player, int facility);
    bool buyVehicle(int player, int type, bool& needsCarPark);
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
    static bool isLocalId(int id);
    bool isExportable(int n);
    bool isTodaySummerDay();
    bool isFirstDayOfWeek();
    gc::studFarm* regionStud(int region, int k);
    gc::trainer* currentRegionTrainer(int k);
    static const char* findTextNoCase(const char* haystack, const char* needle);

    // ---- views (facade/views/, forwarded by facade_views.cpp) ----
    bool getHorseView(HorseView& out, int horseId);
    bool getRegionHorseView(HorseView& out, int n, int region);
    bool getPlayerListHorseView(int player, int n, HorseView& out);
    bool getDatabaseHorseView(HorseView& out, int n);
    bool getDatabaseHorseViewFull(DatabaseHorseView& out, int n);
    bool getTransferHorseView(HorseView& out, int n);
    bool getLegendView(HorseView& out, int n);
    bool getCourseView(RacecourseView& out, int courseId, int layoutType, int region);
    bool getStableView(StableView& out, int stableId);
    bool getTrainerView(TrainerView& out, int trainerId);
    bool getJockeyView(JockeyView& out, int jockeyId);
    bool getPlayerJockeyView(JockeyView& out, int player);
    bool getPlayerView(TrainerView* trainerOut, JockeyView* jockeyOut, int player);
    bool getOwnerView(OwnerView& out, int ownerId);
    bool getRaceInfoView(RaceInfoView& out, int raceRef);
    bool getRaceSummary(RaceSummaryView& out, int raceRef);
    bool getRaceResultNote(RaceNoteView& out, int n);
    bool getHorseRunView(RunView& out, int horseId, int k);
    bool getJockeyRunView(RunView& out, int jockeyId, int k);
    bool getTrainerRunView(RunView& out, int trainerId, int k);
    bool getOwnerRunView(RunView& out, int ownerId, int k);
    bool getTrainerMilestone(MilestoneView& out, int trainerId, int n);
    bool getJockeyMilestone(MilestoneView& out, int jockeyId, int n);
    bool getTrainerLetter(LetterView& out, int trainerId, int n);
    bool getJockeyLetter(LetterView& out, int jockeyId, int n);
    bool getStudView(StudView& out, int studId);
    bool getTipsterView(TipsterView& out, int n);

    // ---- forwarders to facade/ops and facade/formats; race-view upkeep (facade_forwarders.cpp) ----

    // ---- mail, owners, renames, stables, schedule editor, database and legends, counts (world_ops.cpp) ----

    // ---- side activities, horse database, the player's yard; home gallops (side_ops.cpp, gallops.cpp) ----

    // ---- race-card files, race kit; operations without callers (race_card_files.cpp, spare_ops.cpp) ----

    // ---- player stable operations; legends, pedigrees and the database (stable_ops.cpp, legend_ops.cpp) ----

    // ---- player identity, jockey mode, achievements; league races (identity_ops.cpp, league_ops.cpp) ----

private:
    // Takes a player's horse out of racing: kind 2 retires it, kind 3 offers it for transfer.
    bool leaveRacing(int player, int horseId, int kind);
    std::string userFolder_;
};
