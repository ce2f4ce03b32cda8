// A whole season played headless through the facade: every racing day run race by race without
// the view, results recorded, then a save, a load into a fresh game, a second save that matches
// the first byte for byte, and another month played on the loaded game. Then several seasons in
// a row, saved, loaded back into the running game and saved again at each season's end, with no
// screen ever opened; this one also runs built with AddressSanitizer (test_facade_asan), where a
// record reaching a freed horse stops it. And the day block's results across a new day and a
// mid-day load.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "facade/facade_state.h"
#include "facade/game_facade.h"
#include "facade/new_game.h"
#include "facade/race_day_block.h"
#include "model/betting/money_units.h"
#include "model/core/fatal.h"
#include "model/core/user_folder.h"
#include "model/core/zip_container.h"
#include "model/core/zip_password.h"
#include "model/engine/race_engine.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/people/trainer.h"
#include "model/rules/loc_text.h"
#include "model/programme/day.h"
#include "model/racing/form_book.h"
#include "model/racing/race_card.h"
#include "model/world/world.h"
#include "tests/support/run_tool.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Three seasons: the horses the first year's review frees are met in the second and third.
constexpr int kSeasonsInARow = 3;

// More days than any season has: a season that never ends fails rather than hangs.
constexpr int kMaxSeasonDays = 400;
constexpr int kDaysInAMonth = 30;
// The player backs the first runner of every race on the season's first days.
constexpr int kBettingDays = 20;
constexpr int kStake = 1;
constexpr int kWinBet = 1;
// A day runs at most three meetings of eight races: more means a race came round again.
constexpr int kMaxRacesADay = 3 * 8;

// What a stretch of days did.
struct PlayedDays {
    int days = 0;
    int racesRun = 0;
    int winnersRecorded = 0;    // races whose winner's record gained the win
    int resultsShown = 0;       // races whose winner the block shows first in its results
    int betsTaken = 0;
    std::int64_t cashMovedAtRaces = 0;   // the player's cash change over the races' finishes
    bool seasonEnded = false;
    bool dayRefusedToClose = false;
    bool raceRepeated = false;
};

int totalWins(const gc::horse& h) { return h.career.wins[0] + h.career.wins[1]; }

class SeasonTest : public ::testing::Test {
protected:
    void SetUp() override {
        user = dir.prefix();
        fs::create_directories(dir.path() / "saves");
        oldHome = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
        setenv("HOME", dir.path().c_str(), 1);
        oldPath = fs::current_path();
        fs::current_path(CORVANEL_BIN_DIR);
        block = std::make_unique<RaceDayData>();
    }
    void TearDown() override {
        fs::current_path(oldPath);
        gGame.currentDay = nullptr;
        deleteGame();
        gWorld.releaseRecords();
        gGame.bookmaker.reset();
        setGameMode(0, 0);
        gGame.homeRegion = 0;
        gGame.today = 0;
        LIB::setFatalCleanup(nullptr);
        LIB::setUserFolder("");
        setenv("HOME", oldHome.c_str(), 1);
    }

    // A new betting-and-life game of the shipped world, with one player.
    bool startGame() {
        setGameMode(gc::kBettingLifeMode, 0);
        bool g = newGame(1, 1, true, false, 1, 0, 0, 0, 0, 0, 1, user.c_str(), CORVANEL_BIN_DIR, 3, 0, 0, 12,
                                nullptr);
        if (!g) return false;
        PlayersRecord players;
        players.count = 1;
        players.moneyBase = 10;
        std::snprintf(players.players[0].name, sizeof players.players[0].name, "Season Player");
        GameFacade::addPlayers(players, false);
        return g;
    }

    // Plays days as the shell's skip-forward does: every race prepared and finished without the
    // view, then the day closed. Stops after maxDays or at the end of a season when asked.
    PlayedDays play(int maxDays, bool untilSeasonEnd, int bettingDays) {
        PlayedDays out;
        gc::trainer* player = GameFacade::playerTrainer(1);
        for (; out.days < maxDays; ++out.days) {
            GameFacade::beginDay(block.get(), true, true);
            for (int racesToday = 0; GameFacade::prepareNextRace(block.get()); ++racesToday) {
                if (racesToday == kMaxRacesADay) {
                    out.raceRepeated = true;
                    return out;
                }
                const int m = gGame.currentMeeting;
                const gc::meeting* meeting = gGame.currentDay->meetingAt(m);
                const int r = meeting->nextRace;
                if (out.days < bettingDays && player != nullptr && m < kBlockMeetingEntries && r < kBlockRaceEntries) {
                    int stake = kStake;
                    char text[64] = {};
                    if (GameFacade::placeBetOnCurrentRace(1, &block->meetings[m].races[r], 1, 0, kWinBet, &stake, text).done)
                        ++out.betsTaken;
                }
                const std::int64_t cashBefore = player != nullptr ? player->cash() : 0;
                GameFacade::finishRace(block.get(), 0, true);
                if (player != nullptr) out.cashMovedAtRaces += player->cash() - cashBefore;
                if (!gRaceEngine.finished()) continue;
                ++out.racesRun;
                if (m < kBlockMeetingEntries && r < kBlockRaceEntries && block->meetings[m].nextRace == r + 1 &&
                    block->meetings[m].results[r][0] == gRaceEngine.field.runner(gRaceEngine.winner()).sourceIndex)
                    ++out.resultsShown;
                const gc::horse* winner = gRaceEngine.field.runner(gRaceEngine.winner()).horse;
                if (winner != nullptr && winner->career.daysSinceWin[gRaceEngine.field.racingCode()] == 0 &&
                    totalWins(*winner) > 0)
                    ++out.winnersRecorded;
            }
            bool ended = false;
            if (!GameFacade::endDay(&ended)) {
                out.dayRefusedToClose = true;
                return out;
            }
            if (ended) {
                out.seasonEnded = true;
                if (untilSeasonEnd) {
                    ++out.days;
                    return out;
                }
            }
        }
        return out;
    }

    // Lots whose horse is not a horse of the world.
    static int lotsWithoutAHorse() {
        int missing = 0;
        const gc::horseAuction& house = gGame.auction;
        for (int lot = 1; lot <= house.lotCount(); ++lot) {
            const gc::horse* h = house.lotHorse(lot);
            if (h == nullptr || gWorld.horse(house.lotHorseId(lot)) != h) ++missing;
        }
        return missing;
    }

    std::string slot(int n) const { return user + "saves/" + std::to_string(n) + ".sav"; }
    static std::string companionOf(const std::string& path) { return path.substr(0, path.size() - 1) + "x"; }

    std::string companionContent(const std::string& path) {
        const std::string work = user + "saves/check.db";
        if (!gSaveZip.extract(companionOf(path), work)) return "";
        std::string bytes = testsupport::readFile(work);
        fs::remove(work);
        return bytes;
    }

    // Both files of the two slots hold the same bytes.
    void expectSameSaves(const std::string& first, const std::string& second) {
        const std::string a = testsupport::readFile(first);
        const std::string b = testsupport::readFile(second);
        ASSERT_FALSE(a.empty());
        EXPECT_TRUE(a == b) << "state files differ: " << a.size() << " and " << b.size() << " bytes";
        EXPECT_TRUE(companionContent(first) == companionContent(second));
    }

    testsupport::TempDir dir;
    std::string user;
    std::string oldHome;
    fs::path oldPath;
    std::unique_ptr<RaceDayData> block;
};

// A bet says what became of it: struck, with the text of a stake cut to the bookmaker's limit
// when it was cut, or refused with its reason and nothing taken.
TEST_F(SeasonTest, ABetSaysWhetherItWasStruckAndWhatToTellThePlayer) {
    bool g = startGame();
    ASSERT_TRUE(g);
    gc::trainer* player = GameFacade::playerTrainer(1);
    ASSERT_NE(player, nullptr);
    GameFacade::beginDay(block.get(), true, true);
    ASSERT_TRUE(GameFacade::prepareNextRace(block.get()));
    RaceDayRace& race = block->meetings[gGame.currentMeeting].races[gGame.currentDay->meetingAt(gGame.currentMeeting)->nextRace];
    char out[64] = {};

    int stake = 2;
    EXPECT_EQ(GameFacade::placeBetOnCurrentRace(1, &race, 1, 0, kWinBet, &stake, out), CommandResult::doneSaying());
    EXPECT_EQ(stake, 2);
    EXPECT_EQ(GameFacade::countOpenBets(1, 0, 0, 0), 1);

    player->setCash(moneyUnits(200000));
    stake = 100000;
    const CommandResult cut = GameFacade::placeBetOnCurrentRace(1, &race, 1, 0, kWinBet, &stake, out);
    EXPECT_TRUE(cut.done);
    ASSERT_NE(cut.message, nullptr) << "the player is told of the cut";
    EXPECT_LT(stake, 100000);
    EXPECT_EQ(GameFacade::countOpenBets(1, 0, 0, 0), 2);

    player->setCash(0);
    stake = 5;
    const CommandResult refused = GameFacade::placeBetOnCurrentRace(1, &race, 1, 0, kWinBet, &stake, out);
    EXPECT_FALSE(refused.done);
    EXPECT_STREQ(refused.message, loc_text(1));
    EXPECT_EQ(GameFacade::countOpenBets(1, 0, 0, 0), 2);
}

TEST_F(SeasonTest, AWholeSeasonRunsThenSavesLoadsAndGoesOn) {
    bool game = startGame();
    ASSERT_TRUE(game);
    const int firstCards = gFormBook.cardCount();

    const PlayedDays season = play(kMaxSeasonDays, true, kBettingDays);
    ASSERT_FALSE(season.raceRepeated) << "day " << season.days;
    ASSERT_FALSE(season.dayRefusedToClose) << "day " << season.days;
    EXPECT_TRUE(season.seasonEnded) << season.days << " days played";
    EXPECT_GT(season.racesRun, season.days) << "more than a race a day over a season";
    // Every race run leaves a form card and its winner's record shows the win.
    EXPECT_GT(gFormBook.cardCount(), firstCards);
    EXPECT_EQ(season.winnersRecorded, season.racesRun);
    EXPECT_EQ(season.resultsShown, season.racesRun);
    EXPECT_GT(season.betsTaken, 0);
    EXPECT_NE(season.cashMovedAtRaces, 0) << "bets settled at the races move the player's cash";

    // Save, load into a fresh game, save again: the two saves are the same.
    ASSERT_TRUE(GameFacade::saveGame(slot(1).c_str(), user.c_str(), 0));
    const int savedToday = gGame.today;
    bool fresh = startGame();
    ASSERT_TRUE(fresh);
    std::uint8_t difficulty = 0;
    int mode = 0;
    ASSERT_TRUE(GameFacade::loadGame(slot(1).c_str(), 0, 0, 0, user.c_str(), &difficulty, &mode, 0))
        << GameFacade::lastLoadError();
    EXPECT_EQ(gGame.today, savedToday);
    ASSERT_TRUE(GameFacade::saveGame(slot(2).c_str(), user.c_str(), 0));
    expectSameSaves(slot(1), slot(2));

    // The loaded game plays another month (the season's break, when there is one, has no races),
    // then on to the next season's first races.
    const PlayedDays month = play(kDaysInAMonth, false, 0);
    EXPECT_FALSE(month.dayRefusedToClose || month.raceRepeated);
    EXPECT_EQ(month.days, kDaysInAMonth);
    EXPECT_EQ(gGame.today, savedToday + kDaysInAMonth);
    EXPECT_EQ(month.winnersRecorded, month.racesRun);
    PlayedDays next;
    for (int d = 0; d < kMaxSeasonDays && next.racesRun == 0 && !next.dayRefusedToClose && !next.raceRepeated; ++d) next = play(1, false, 0);
    EXPECT_FALSE(next.dayRefusedToClose || next.raceRepeated);
    EXPECT_GT(next.racesRun, 0) << "the next season's racing starts";
    EXPECT_EQ(next.winnersRecorded, next.racesRun);
}

// The auction's lots never outlive their horses (the year's review frees many of them), the end of
// a season empties the house and trims the feature archive, and every season's save loads back into the running game and saves
// again the same, byte for byte; the next season is played on the loaded game.
TEST_F(SeasonTest, SeasonsInARowSaveLoadAndSaveTheSameAtEachSeasonsEnd) {
    bool game = startGame();
    ASSERT_TRUE(game);
    for (int season = 1; season <= kSeasonsInARow; ++season) {
        SCOPED_TRACE("season " + std::to_string(season));
        // A feature card made to look 60 years old leaves the archive at the season's end.
        constexpr int kOldCardMark = -4711;
        if (gFormBook.featureCardCount() > 0 && gFormBook.featureCards.front()->race) {
            gFormBook.featureCards.front()->race->year = gGame.yearNumber - 60;
            gFormBook.featureCards.front()->featureValue = kOldCardMark;
        }
        int ghostLots = 0;
        PlayedDays day;
        for (int d = 0; d < kMaxSeasonDays && !day.seasonEnded; ++d) {
            day = play(1, true, 0);
            ASSERT_FALSE(day.dayRefusedToClose || day.raceRepeated);
            ghostLots += lotsWithoutAHorse();
        }
        ASSERT_TRUE(day.seasonEnded);
        EXPECT_EQ(ghostLots, 0) << "lots of horses that left the world";
        EXPECT_EQ(gGame.auction.lotCount(), 0) << "the season's end empties the auction";
        for (const auto& card : gFormBook.featureCards) EXPECT_NE(card->featureValue, kOldCardMark);

        ASSERT_TRUE(GameFacade::saveGame(slot(1).c_str(), user.c_str(), 0));
        std::uint8_t difficulty = 0;
        int mode = 0;
        ASSERT_TRUE(GameFacade::loadGame(slot(1).c_str(), 0, 0, 0, user.c_str(), &difficulty, &mode, 0))
            << GameFacade::lastLoadError();
        ASSERT_TRUE(GameFacade::saveGame(slot(2).c_str(), user.c_str(), 0));
        expectSameSaves(slot(1), slot(2));
    }
}

// The day's block and its results: a new day's races show no result until they have run (the
// block reuses the race numbers), and a game loaded in mid-day shows the results of the races it
// had already run, whatever the block held before the load.
class DayBlockResults : public SeasonTest {
protected:
    static int racesToday() {
        const gc::day* d = gGame.currentDay;
        int n = 0;
        for (int m = 1; d != nullptr && m <= d->meetingCount(); ++m)
            if (!d->meetingAt(m)->isAbandoned()) n += d->raceCount(m);
        return n;
    }
    // Days are closed unplayed until one has at least the races asked for; its day begun.
    bool dayWithRaces(int races) {
        for (int n = 0; n < kDaysInAMonth; ++n) {
            GameFacade::beginDay(block.get(), true, true);
            if (racesToday() >= races) return true;
            while (GameFacade::prepareNextRace(block.get())) GameFacade::finishRace(block.get(), 0, true);
            if (!GameFacade::endDay(nullptr)) return false;
        }
        return false;
    }
    // Runs today's next race; false when none is left.
    bool runNextRace() {
        if (!GameFacade::prepareNextRace(block.get())) return false;
        GameFacade::finishRace(block.get(), 0, true);
        return true;
    }
    // The meetings' results that are set, as "meeting.race" for each.
    static std::string resultsSet(const RaceDayData& b) {
        std::string set;
        for (int m = 1; m < kBlockMeetingEntries; ++m)
            for (int r = 1; r < kBlockRaceEntries; ++r)
                if (b.meetings[m].results[r][0] != 0) set += std::to_string(m) + "." + std::to_string(r) + " ";
        return set;
    }
};

TEST_F(DayBlockResults, ANewDayShowsNoResultBeforeItsRacesRun) {
    ASSERT_TRUE(startGame());
    ASSERT_TRUE(dayWithRaces(2));
    while (runNextRace()) {
    }
    ASSERT_FALSE(resultsSet(*block).empty()) << "the day's races left their results";
    ASSERT_TRUE(GameFacade::endDay(nullptr));

    ASSERT_TRUE(dayWithRaces(2));
    EXPECT_EQ(resultsSet(*block), "") << "no race of the new day has run";
    ASSERT_TRUE(runNextRace());
    const int m = gRaceEngine.field.meetingNumber, r = gRaceEngine.field.raceNumber;
    EXPECT_EQ(resultsSet(*block), std::to_string(m) + "." + std::to_string(r) + " ");
}

TEST_F(DayBlockResults, AGameLoadedInMidDayKeepsTheResultsOfTheRacesAlreadyRun) {
    ASSERT_TRUE(startGame());
    ASSERT_TRUE(dayWithRaces(3));
    ASSERT_TRUE(runNextRace());
    ASSERT_TRUE(runNextRace());
    const std::unique_ptr<RaceDayData> ran = std::make_unique<RaceDayData>(*block);
    const std::string morning = resultsSet(*ran);
    ASSERT_NE(morning, "");
    ASSERT_TRUE(GameFacade::saveGame(slot(1).c_str(), user.c_str(), 0));

    ASSERT_TRUE(startGame());
    std::uint8_t difficulty = 0;
    int mode = 0;
    ASSERT_TRUE(GameFacade::loadGame(slot(1).c_str(), 0, 0, 0, user.c_str(), &difficulty, &mode, 0)) << GameFacade::lastLoadError();
    // A block fresh from a new start of the program, and one that still holds other results.
    for (const int junk : {0x00, 0x07}) {
        auto loaded = std::make_unique<RaceDayData>();
        std::memset(loaded.get(), 0, sizeof *loaded);
        for (RaceDayMeeting& mt : loaded->meetings) std::memset(mt.results, junk, sizeof mt.results);
        GameFacade::refreshDayView(loaded.get());
        EXPECT_EQ(resultsSet(*loaded), morning) << "block held " << junk;
        for (int m = 1; m < kBlockMeetingEntries; ++m)
            for (int r = 1; r < kBlockRaceEntries; ++r)
                for (int p = 0; p < kBlockResultBytes; ++p)
                    EXPECT_EQ(loaded->meetings[m].results[r][p], ran->meetings[m].results[r][p])
                        << "meeting " << m << " race " << r << " place " << p + 1 << ", block held " << junk;
    }
}

// The form book is halved once a game year, from 1000 cards on.
TEST(FormBookTrim, HalvesFromAThousandCardsOnceAYear) {
    gFormBook.clearAll();
    gFacadeState.formBookTrimYear = -1;
    gGame.yearNumber = 3;
    const gc::raceCard card;
    for (int i = 0; i < 999; ++i) gFormBook.addCard(card);
    EXPECT_EQ(GameFacade::trimFormBook(), 999);   // too few: nothing, and tried again
    EXPECT_EQ(gFormBook.cardCount(), 999);
    gFormBook.addCard(card);
    GameFacade::trimFormBook();
    EXPECT_EQ(gFormBook.cardCount(), 500);
    for (int i = 0; i < 600; ++i) gFormBook.addCard(card);
    EXPECT_EQ(GameFacade::trimFormBook(), 0);     // once in the same year
    EXPECT_EQ(gFormBook.cardCount(), 1100);
    gGame.yearNumber = 4;
    GameFacade::trimFormBook();
    EXPECT_EQ(gFormBook.cardCount(), 550);
    gFormBook.clearAll();
    gFacadeState.formBookTrimYear = -1;
    gGame.yearNumber = 0;
}

}  // namespace
