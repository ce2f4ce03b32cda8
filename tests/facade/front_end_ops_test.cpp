// What the main menu asks of the facade on its way into a game: today's block with its meeting
// count, the season leaders worked out afresh, the betting mode's card state forgotten, and a
// high-score file that cannot be trusted.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "facade/game_facade.h"
#include "model/game/game_state.h"
#include "model/news/life_stats.h"
#include "model/news/lifestyle_cards.h"
#include "model/people/jockey.h"
#include "model/world/world.h"
#include "tests/facade/new_game_fixture.h"

namespace {

namespace fs = std::filesystem;

class FrontEndOpsTest : public testsupport::NewGameFixture {
protected:
    static void SetUpTestSuite() { startGame({gc::kBettingLifeMode, 1000, "Player"}); }
    static void TearDownTestSuite() { endGame(); }
};

TEST_F(FrontEndOpsTest, TodaysBlockIsFilledAndItsMeetingCountAnswered) {
    GameFacade::beginDay(nullptr, true, true);
    RaceDayData block{};
    block.meetingCount = -1;
    const int meetings = GameFacade::fillTodayRaceDay(&block);
    EXPECT_EQ(meetings, block.meetingCount);
    EXPECT_GE(meetings, 0);
    EXPECT_EQ(GameFacade::fillTodayRaceDay(nullptr), 0);
}

TEST_F(FrontEndOpsTest, RefreshedLeadersReplaceACachedLeaderWithWins) {
    gc::regionRecord* home = gWorld.regionTables(gGame.homeRegion);
    ASSERT_NE(home, nullptr);
    auto setFigures = [&](std::size_t i, int prize, int wins) {
        gc::jockey* j = home->jockeys[i];
        j->seasonPrize[0] = prize;
        j->seasonWins[0] = wins;
        j->seasonRides[0] = wins;
    };
    auto idOf = [](std::size_t i) { return GameFacade::qualifiedId(gGame.homeRegion, static_cast<int>(i) + 1); };
    for (std::size_t i = 0; i < home->jockeys.size(); ++i) setFigures(i, 0, 0);
    // The first two jockeys of the flat table: each leads it alone with figures of its own.
    std::vector<std::size_t> flat;
    for (std::size_t i = 0; i < home->jockeys.size() && flat.size() < 2; ++i) {
        setFigures(i, 1000, 1);
        if (GameFacade::topJockeyId(0, true) == idOf(i)) flat.push_back(i);
        setFigures(i, 0, 0);
    }
    ASSERT_EQ(flat.size(), 2u);
    setFigures(flat[0], 1000000, 50);
    ASSERT_EQ(GameFacade::topJockeyId(0, true), idOf(flat[0]));
    setFigures(flat[1], 2000000, 60);
    EXPECT_EQ(GameFacade::topJockeyId(0, false), idOf(flat[0]));   // a cached leader with wins stays
    GameFacade::refreshTopRankings();
    EXPECT_EQ(GameFacade::topJockeyId(0, false), idOf(flat[1]));
    for (std::size_t i : flat) setFigures(i, 0, 0);
}

TEST_F(FrontEndOpsTest, LifestyleCardStateIsForgotten) {
    gc::lifeBlock& block = gLifestyleCards.block;
    block.lastCardDay = gGame.today;
    block.beachNext = 7;
    block.pubNext = 4;
    block.skintNext = 3;
    ASSERT_TRUE(GameFacade::cardAppliedToday());
    GameFacade::resetLifestyleCards();
    EXPECT_FALSE(GameFacade::cardAppliedToday());
    EXPECT_EQ(block.beachNext, 1);
    EXPECT_EQ(block.pubNext, 1);
    EXPECT_EQ(block.skintNext, 1);
}

// highs.dat: a count, then that many 16-byte records. A file that says more than it holds, more
// than the table has places for, or nothing sensible at all, gives a table within bounds.
TEST_F(FrontEndOpsTest, HighScoreFilesThatCannotBeTrustedLoadWithinBounds) {
    const fs::path file = dir->path() / "saves" / "highs.dat";
    auto record = [](const char* initials, int score) {
        std::string r(16, '\0');
        r.replace(0, 3, initials, 3);
        for (int b = 0; b < 4; ++b) r[static_cast<std::size_t>(4 + b)] = static_cast<char>((score >> (8 * b)) & 0xFF);
        return r;
    };
    auto count = [](int n) {
        std::string c(4, '\0');
        for (int b = 0; b < 4; ++b) c[static_cast<std::size_t>(b)] = static_cast<char>((static_cast<unsigned>(n) >> (8 * b)) & 0xFF);
        return c;
    };
    std::mt19937 random(20261228);
    std::string noise(5000, '\0');
    for (char& c : noise) c = static_cast<char>(random() & 0xFF);
    std::string many = count(1000);
    for (int i = 0; i < 1000; ++i) many += record("ABC", 1000 - i);
    const struct Case {
        const char* what;
        std::string bytes;
        int expected;   // -1: only bounded
    } cases[] = {
        {"two records", count(2) + record("ABC", 900) + record("XYZ", 800), 2},
        {"a count past the records", count(5) + record("ABC", 900), 1},
        {"a record cut short", count(2) + record("ABC", 900) + std::string(7, 'x'), 1},
        {"a negative count", count(-3) + record("ABC", 900), 0},
        {"only part of the count", std::string(2, '\x01'), 0},
        {"more records than places", many, -1},
        {"random bytes", noise, -1},
    };
    for (const Case& c : cases) {
        testsupport::writeFile(file, c.bytes);
        GameFacade::loadHighScores(file.string().c_str());
        const int n = GameFacade::highScoreCount();
        if (c.expected >= 0) { EXPECT_EQ(n, c.expected) << c.what; }
        EXPECT_GE(n, 0) << c.what;
        EXPECT_LE(n, gc::life::kHighScoreEntries) << c.what;
    }
    fs::remove(file);
    GameFacade::loadHighScores(file.string().c_str());   // a missing file leaves the table alone
    GameFacade::loadHighScores(nullptr);
}

}  // namespace
