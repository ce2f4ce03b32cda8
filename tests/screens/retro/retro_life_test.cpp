// The life of the betting game from its end to the next one, as a player meets it through the
// window's event path: a life that starves ends in GAME OVER, its score goes to the high-score
// table and to the leaderboard under the player's own name, and the NEW GAME after it starts a
// clean life; before a walk to the beach or the pub, or a sleep, the hub says how long it takes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "app/game_flow.h"
#include "app/steam/steam_record.h"
#include "facade/game_facade.h"
#include "framework/core/KMiscTools.h"
#include "facade/race_day_block.h"
#include "model/news/lifestyle_cards.h"
#include "screens/frontend/info_pages.h"
#include "screens/frontend/menu_page.h"
#include "screens/retro/flat_screen.h"
#include "screens/retro/place_activities.h"
#include "screens/retro/retro_clock.h"
#include "screens/retro/retro_pages.h"
#include "tests/screens/flat_hub_window.h"
#include "tests/support/drawn_texts.h"
#include "tests/screens/layout_child.h"

namespace {

namespace fs = std::filesystem;

constexpr std::int32_t kBed = 933, kBeachDay = 937, kPubDay = 932;

class RetroLife : public screentest::FlatHubWindow {
protected:
    void SetUp() override {
        FlatHubWindow::SetUp();
        if (IsSkipped() || !g_gui || HasFatalFailure()) return;
        g_flat.flatTutorialDone = true;
        g_gui->startSteam(GameFacade::userDataFolder());
    }
    void TearDown() override {
        if (g_gui) g_gui->shutDownSteam();
        SteamLocalStore_SetUserName("");
        FlatHubWindow::TearDown();
    }

    static std::string shot(const std::string& name) {
        const char* layout = std::getenv(screentest::kLayoutVariable);
        return "retro_life_" + name + (layout ? std::string("_") + layout : std::string()) + ".png";
    }
    static bool home() { return g_screenId == kScreenLifeSimHub && g_flat.placeState == kVisitIdle; }

    // Health gone since yesterday: the next hour that passes ends the life.
    static void starve() {
        gLifestyleCards.food = gLifestyleCards.drink = gLifestyleCards.health = 0;
        gLifestyleCards.block.zeroHealthDay = GameFacade::currentDay() - 1;
        for (int n = 0; n < 3 && GameFacade::lifeFlagByte() == 0; ++n) {
            gLifestyleCards.health = 0;
            passRetroTime(60);
            GameFacade::passLifeTime(GameFacade::currentDay(), minuteOfDay() / 60, false);
        }
        ASSERT_EQ(GameFacade::lifeFlagByte(), 1);
    }
    // The hub notices the death and the figure walks out to GAME OVER.
    static void toGameOver() {
        ASSERT_TRUE(framesUntil([] { return g_flat.place == kPlaceGameOver && g_flat.placeState == kVisitAtPlace; }, 20000))
            << "place " << int(g_flat.place) << " state " << int(g_flat.placeState);
        frame();
    }
    static void clickQuit() { clickAt(g_gameWidth / 2, g_gameHeight / 4 + 270); }
    // Starved to GAME OVER, shot there, and its QUIT back to the main menu with the game gone.
    static void dieAndQuit(const std::string& screenshot) {
        starve();
        toGameOver();
        frame(shot(screenshot));
        clickQuit();
        frame();
        ASSERT_EQ(g_screenId, kScreenMainMenu);
        ASSERT_FALSE(GameFacade::gameRunning());
    }
    static void newGameFromMenu() {
        openList();
        clickAt(itemX(), itemY(1));   // NEW GAME., the list's first item
        ASSERT_TRUE(GameFacade::gameRunning());
        ASSERT_EQ(g_screenId, kScreenLifeSimHub);
        pauseRetroClock();
    }
    static void hover(std::int32_t id) {
        std::int32_t x = 0, y = 0;
        ASSERT_TRUE(objectCentre(id, x, y)) << id;
        pushMouse(x, y, 0);
        frame();
        frame();
    }
};

TEST_F(RetroLife, ANewGameAfterAGameOverStartsACleanLife) {
    const std::int64_t freshMoney = GameFacade::playerMoney(1);
    const int freshDay = GameFacade::currentDay();
    const int freshFood = GameFacade::lifeValue1(), freshHealth = GameFacade::lifeValue3();
    setClock(13, 0);
    openHub();
    GameFacade::setPlayerMoney(1, 4000, 0);
    dieAndQuit("game_over");

    newGameFromMenu();
    EXPECT_EQ(GameFacade::lifeFlagByte(), 0) << "the ended life's death stays with it";
    EXPECT_EQ(GameFacade::playerMoney(1), freshMoney);
    EXPECT_EQ(GameFacade::currentDay(), freshDay);
    EXPECT_EQ(GameFacade::lifeValue1(), freshFood);
    EXPECT_EQ(GameFacade::lifeValue3(), freshHealth);
    // Frames and a passing hour on the fresh flat never lead back to GAME OVER.
    for (int n = 0; n < 30; ++n) frame();
    passRetroTime(60);
    for (int n = 0; n < 30; ++n) frame();
    EXPECT_NE(g_flat.place, kPlaceGameOver);
    EXPECT_TRUE(home());
    EXPECT_EQ(GameFacade::lifeFlagByte(), 0);
    frame(shot("new_game_after_game_over"));
}

TEST_F(RetroLife, GameOverScoresGoToTheTableAndTheLeaderboardUnderThePlayersName) {
    gLifestyleCards.highScores.clear();
    const fs::path highs = fs::path(dataFolder()) / "saves" / "highs.dat";
    fs::remove(highs);
    const std::string player = GameFacade::playerName(1);
    ASSERT_FALSE(player.empty());
    int scores[2] = {0, 0};
    for (int life = 0; life < 2; ++life) {
        SCOPED_TRACE("life " + std::to_string(life + 1));
        if (life == 1) newGameFromMenu();
        setClock(13, 0);
        openHub();
        // A save on the way; the life then changes the score.
        ScreenId result = kResultStay;
        ASSERT_TRUE(saveCurrentGame(result, true, false));
        GameFacade::setPlayerMoney(1, life == 0 ? 5600 : 11600, 0);
        starve();
        toGameOver();
        scores[life] = GameFacade::lifeSimScore(1);
        clickQuit();
        frame();
        ASSERT_EQ(g_screenId, kScreenMainMenu);
    }
    ASSERT_LT(scores[0], scores[1]);

    // Both lives are in the high-score table, best first, with the scores GAME OVER showed.
    gLifestyleCards.highScores.clear();
    GameFacade::loadHighScores(highs.string().c_str());
    ASSERT_EQ(GameFacade::highScoreCount(), 2);
    std::int32_t year = 0, day = 0;
    EXPECT_EQ(gLifestyleCards.getHighScore(1, year, day), scores[1]);
    EXPECT_EQ(gLifestyleCards.getHighScore(2, year, day), scores[0]);

    // The leaderboard page: the player's entry under the player's own name, with the best score.
    openList();
    for (int n = 0; n < 5; ++n) frame();
    clickAt(itemX(), itemY(4));   // HIGH SCORES.
    ASSERT_EQ(g_menuPage, kMenuHighScores);
    frame();
    frame(shot("high_scores"));
    EXPECT_STREQ(g_gui->steamPersonaName(), player.c_str());
    bool found = false;
    for (const HighScoreRow& row : highScoreRows()) {
        EXPECT_NE(row.name, std::string(std::getenv("USER") ? std::getenv("USER") : "root")) << "not the login name";
        if (row.name != player) continue;
        found = true;
        EXPECT_TRUE(row.player);
        EXPECT_EQ(row.score, scores[1]);
    }
    EXPECT_TRUE(found) << player;
}

// A save at a better moment of the life does not put its score on the board: the life's score is
// the one GAME OVER shows, there and on HIGH SCORES alike.
TEST_F(RetroLife, TheBoardHoldsTheScoreTheLifeEndedWithNotOneSavedOnTheWay) {
    const std::string player = GameFacade::playerName(1);
    setClock(13, 0);
    openHub();
    // Money is added in pence: £900 up at the save, then lost again with £20 more.
    GameFacade::setPlayerMoney(1, 90000, 0);
    const int savedScore = GameFacade::lifeSimScore(1);
    ScreenId result = kResultStay;
    ASSERT_TRUE(saveCurrentGame(result, true, false));
    GameFacade::setPlayerMoney(1, -92000, 0);
    starve();
    toGameOver();
    const int endScore = GameFacade::lifeSimScore(1);
    ASSERT_LT(endScore, savedScore);
    testsupport::DrawnTexts drawn;
    frame();
    EXPECT_TRUE(drawn.drew("Score: " + std::to_string(endScore)));
    clickQuit();
    frame();
    ASSERT_EQ(g_screenId, kScreenMainMenu);

    openList();
    for (int n = 0; n < 5; ++n) frame();
    clickAt(itemX(), itemY(4));   // HIGH SCORES.
    ASSERT_EQ(g_menuPage, kMenuHighScores);
    for (int n = 0; n < 3; ++n) frame();
    bool found = false;
    for (const HighScoreRow& row : highScoreRows()) {
        if (row.name != player) continue;
        found = true;
        EXPECT_EQ(row.score, endScore) << "the score at the save was " << savedScore;
    }
    EXPECT_TRUE(found) << player;
    frame(shot("high_scores_one_score"));
}

TEST_F(RetroLife, BeforeTheBeachThePubOrABedTheHubSaysHowLongItTakes) {
    // The texts from the clock and the deck.
    EXPECT_EQ(pubTimeText(12), "You stay in the pub untill closing time (aprox 13 hours).");
    EXPECT_EQ(pubTimeText(24), "You visit the pub for an hour or so untill closing time.");
    EXPECT_EQ(beachTimeText(1, 3), "A walk on the beach takes 30 minutes, then 1 to 3 hours pass there.");
    EXPECT_EQ(beachTimeText(2, 2), "A walk on the beach takes 30 minutes, then 2 hours pass there.");
    EXPECT_EQ(beachTimeText(1, 1), "A walk on the beach takes 30 minutes, then 1 hour passes there.");
    EXPECT_EQ(bedWakeText(1, 12, 5), "You wake at 13:05.");
    EXPECT_EQ(bedWakeText(3, 21, 30), "You wake at 5:30.");
    // "Next mid day" runs the day out and wakes at 11:58 of the next one: from noon, 24 hours.
    EXPECT_EQ(minutesToNextMidday(12, 0), 24 * 60 - 2);
    EXPECT_EQ(bedWakeText(4, 12, 0), "You sleep until 11:58 of the next day (about 24 hours).");
    EXPECT_EQ(minutesToNextMidday(0, 30), 11 * 60 + 28) << "before the day closes at one, the coming mid day";
    EXPECT_EQ(minutesToNextMidday(22, 0), 13 * 60 + 58);
}

TEST_F(RetroLife, TheHubTellsTheTimeOfAVisitBeforeTheClockMoves) {
    setClock(13, 0);
    openHub();
    const int before = minuteOfDay();
    int least = 0, most = 0;
    ASSERT_TRUE(GameFacade::beachCardHours(least, most));
    EXPECT_GE(least, 1);
    hover(kBeachDay);
    EXPECT_EQ(flatPlaceTimeText(), beachTimeText(least, most));
    frame(shot("beach_time"));
    hover(kPubDay);
    EXPECT_EQ(flatPlaceTimeText(), "You stay in the pub untill closing time (aprox 12 hours).");
    frame(shot("pub_time"));
    EXPECT_EQ(minuteOfDay(), before) << "pointing at a place passes no time";

    // The bed's options: each row says when the player wakes before it is chosen.
    ASSERT_TRUE(clickObject(kBed));
    ASSERT_TRUE(framesUntil([] { return g_flat.place == kPlaceBed && g_flat.placeState == kVisitAtPlace; }, 10000));
    const std::int32_t b = g_gameHeight / 6, x = g_gameWidth / 2 - 200;
    pushMouse(x, b + 40 * 4 + 12, 0);
    frame();
    frame(shot("bed_next_mid_day"));
    EXPECT_EQ(minuteOfDay(), before);
    const int day = GameFacade::currentDay();
    clickAt(x, b + 40 * 4 + 12);
    ASSERT_TRUE(framesUntil(home, 20000));
    // As told: the day's racing run out, and 11:58 of the next day.
    EXPECT_EQ(GameFacade::currentDay(), day + 1);
    EXPECT_EQ(minuteOfDay(), 11 * 60 + 58);
}

// ---- screenshots in the three GUI layouts ----------------------------------------------------

constexpr const char* kLayoutShots[] = {"beach_time", "pub_time", "bed_next_mid_day", "game_over", "high_scores"};

fs::path layoutShot(const char* what, int layout) {
    return fs::path(KMiscTools::getExecutableFolder()) / ("retro_life_" + std::string(what) + "_" + std::to_string(layout) + ".png");
}

TEST(RetroLifeLayouts, TheTimesGameOverAndTheLeaderboardInEachLayout) {
    if (std::system("command -v xvfb-run > /dev/null") != 0) GTEST_SKIP() << "needs xvfb-run";
    if (std::getenv(screentest::kLayoutVariable) != nullptr) GTEST_SKIP() << "a layout child runs only its own test";
    for (const screentest::LayoutDisplay& c : screentest::kLayoutDisplays) {
        for (const char* what : kLayoutShots) fs::remove(layoutShot(what, c.layout));
        EXPECT_EQ(screentest::runLayoutChild(c.display, c.layout, "RetroLifeChild.DISABLED_Shots"), 0) << c.layout;
        for (const char* what : kLayoutShots) {
            EXPECT_TRUE(fs::exists(layoutShot(what, c.layout))) << layoutShot(what, c.layout);
            std::cout << "screenshot: " << layoutShot(what, c.layout).string() << "\n";
        }
    }
}

class RetroLifeChild : public RetroLife {};

TEST_F(RetroLifeChild, DISABLED_Shots) {
    const char* expected = std::getenv(screentest::kLayoutVariable);
    ASSERT_NE(expected, nullptr) << "run through RetroLifeLayouts";
    ASSERT_EQ(g_gui->screenClass(), std::atoi(expected));
    setClock(13, 0);
    openHub();
    hover(kBeachDay);
    frame(shot("beach_time"));
    hover(kPubDay);
    frame(shot("pub_time"));
    ASSERT_TRUE(clickObject(kBed));
    ASSERT_TRUE(framesUntil([] { return g_flat.place == kPlaceBed && g_flat.placeState == kVisitAtPlace; }, 10000));
    pushMouse(g_gameWidth / 2 - 200, g_gameHeight / 6 + 40 * 4 + 12, 0);
    frame();
    frame(shot("bed_next_mid_day"));
    pressEscape();
    frame();
    if (g_flat.placeState == kVisitAtPlace) setPlaceState(kVisitReturning);
    ASSERT_TRUE(framesUntil(home, 20000));
    dieAndQuit("game_over");
    openList();
    for (int n = 0; n < 5; ++n) frame();
    clickAt(itemX(), itemY(4));
    ASSERT_EQ(g_menuPage, kMenuHighScores);
    frame();
    frame(shot("high_scores"));
}

}  // namespace
