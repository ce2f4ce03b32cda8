// The betting shop's shared part over a real new game: the play clock's operations (races run at
// their off times, the day closed at 01:00, the pause), the asset set and its button rows, and
// the racing pictures of the televisions for the game's first race day.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/app_settings.h"
#include "app/game_flow.h"
#include "app/general_settings.h"
#include "facade/game_facade.h"
#include "facade/race_day_block.h"
#include "framework/image/KImage.h"
#include "framework/text/KTrueText.h"
#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/news/football_league.h"
#include "model/world/world.h"
#include "model/rules/entry_checks.h"
#include "screens/retro/retro_assets.h"
#include "screens/retro/retro_clock.h"
#include "screens/retro/retro_effects.h"
#include "screens/retro/tv_racing_pictures.h"
#include "screens/stable/day_flow.h"
#include "tests/screens/betting_game_window.h"
#include "tests/support/held_clock.h"

namespace {


constexpr int kMinutesPerDay = 24 * 60;

struct Clock {
    int hour = 0, minute = 0, second = 0;
    int minuteOfDay() const { return hour * 60 + minute; }
};

Clock readClock() {
    Clock c;
    GameFacade::getPlayClock(&c.hour, &c.minute, &c.second);
    return c;
}

std::pair<int, int> currentRace() {
    int meeting = 0, race = 0;
    GameFacade::currentRaceIndices(meeting, race);
    return {meeting, race};
}

// A new game through the main menu's NEW GAME item, from a fixed seed; it lands on the hub.
class RetroShop : public screentest::BettingGameWindow {
protected:
    // The shop's backdrop with the main TV and the given mini TVs blitted stretched as the shop
    // places them, the panels over it, saved as a screenshot; answers the file's path.
    static std::string showTelevisions(std::initializer_list<int> minis, const char* name) {
        RetroModeAssets& a = g_retroAssets;
        g_gui->window()->processEvents();
        a.backdrop.stretchTo(0, 0, g_gameWidth, g_gameHeight);
        a.mainTvTarget.blitStretched(static_cast<float>(a.mainTvX), static_cast<float>(a.mainTvY),
                                     static_cast<float>(a.mainTvX) + static_cast<float>(a.mainTvW) * a.scaleX,
                                     static_cast<float>(a.mainTvY) + static_cast<float>(a.mainTvH) * a.scaleY);
        for (int tv : minis)
            a.miniTvTarget[tv].blitStretched(static_cast<float>(a.miniTvRect[tv][0]), static_cast<float>(a.miniTvRect[tv][1]),
                                             static_cast<float>(a.miniTvRect[tv][2]), static_cast<float>(a.miniTvRect[tv][3]));
        drawShopStatsPanels();
        const std::string file = KMiscTools::getExecutableFolder() + std::string("/") + name;
        g_gui->window()->saveBackBuffer(file.c_str(), kImageFormatPng, 0, 0);
        g_gui->window()->flipBackBuffer(false);
        return file;
    }
    // Lets minutes pass until the clock reads the minute of the day (the next one at or after now).
    static void passUntil(int minuteOfDay) {
        const int now = readClock().minuteOfDay();
        passRetroTime((minuteOfDay - now + kMinutesPerDay) % kMinutesPerDay);
    }
};

TEST_F(RetroShop, RacesRunAtTheirOffTimesAndTheDayClosesAtOne) {
    ASSERT_FALSE(GameFacade::isRacingDayOver()) << "the first day of a new game has races";
    const Clock start = readClock();
    EXPECT_EQ(start.hour, 11);
    EXPECT_EQ(start.minute, 45);

    // No time passes: only the stored off time is refreshed.
    passRetroTime(0);
    EXPECT_EQ(readClock().minuteOfDay(), start.minuteOfDay());
    EXPECT_GE(retroOffHour(), 9);
    // 01:00 with races still to run does not close the day.
    const int day = GameFacade::currentDay();
    EXPECT_FALSE(retroMinuteTick(1, 0));
    EXPECT_EQ(GameFacade::currentDay(), day);

    // Races whose off time has passed run one a minute; later ones run at the tick of their minute.
    int racesAtTheirMinute = 0;
    for (int guard = 0; guard < 40 && !GameFacade::isRacingDayOver(); ++guard) {
        passRetroTime(0);
        const int off = retroOffHour() * 60 + retroOffMinute();
        const auto before = currentRace();
        const int ahead = off - readClock().minuteOfDay();
        if (ahead >= 2) {
            passRetroTime(ahead - 1);
            EXPECT_EQ(currentRace(), before) << "a race ran before its off time " << off;
            passRetroTime(1);
            EXPECT_EQ(readClock().minuteOfDay(), off);
            EXPECT_NE(currentRace(), before) << "the race off at " << off << " did not run";
            ++racesAtTheirMinute;
        } else {
            passRetroTime(1);
        }
    }
    EXPECT_TRUE(GameFacade::isRacingDayOver());
    EXPECT_GT(racesAtTheirMinute, 0);
    EXPECT_EQ(GameFacade::currentDay(), day) << "the day closes at 01:00, not when its racing is over";

    passUntil(59);   // 00:59
    EXPECT_EQ(GameFacade::currentDay(), day);
    passRetroTime(1);
    EXPECT_EQ(readClock().minuteOfDay(), 60);
    EXPECT_EQ(GameFacade::currentDay(), day + 1);
    EXPECT_EQ(g_screenId, kScreenLifeSimHub) << "the day closes without leaving the screen";
    EXPECT_STREQ(reinterpret_cast<const char*>(g_generalSettings.data() + GeneralSettings::kDateText), GameFacade::todayDateText());
    EXPECT_FALSE(GameFacade::isRacingDayOver()) << "the next day is begun";
}

TEST_F(RetroShop, PausingStopsTheClockAndTheFirstStepRunsAMinuteTick) {
    // The framework's clock is held and stepped over the second that passes: the play clock is
    // read against the span that ran, not against how long the machine took to get there.
    const testsupport::HeldClock clock;
    ASSERT_TRUE(GameFacade::isPlayClockPaused());
    const Clock paused = readClock();
    clock.step(1100);
    retroClockStep();
    EXPECT_EQ(readClock().minuteOfDay() * 60 + readClock().second, paused.minuteOfDay() * 60 + paused.second);

    startRetroClock();
    EXPECT_FALSE(GameFacade::isPlayClockPaused());
    clock.step(1100);
    retroClockStep();
    EXPECT_GT(readClock().minuteOfDay() * 60 + readClock().second, paused.minuteOfDay() * 60 + paused.second);
    pauseRetroClock();

    // At the current race's off time, the first step after a reset runs it at once.
    passRetroTime(0);
    const auto before = currentRace();
    setRetroClockToOffTime();
    EXPECT_EQ(readClock().minuteOfDay(), retroOffHour() * 60 + retroOffMinute());
    resetRetroClockStep();
    retroClockStep();
    EXPECT_NE(currentRace(), before);
    const auto after = currentRace();
    retroClockStep();   // the same minute: no second tick
    EXPECT_EQ(currentRace(), after);
}

TEST_F(RetroShop, RestingUntilMiddayRunsTheDayOutAndWakesAtTwoMinutesToTwelve) {
    const int day = GameFacade::currentDay();
    ASSERT_FALSE(GameFacade::isRacingDayOver());
    EXPECT_FALSE(finishRacingDay());
    EXPECT_EQ(GameFacade::currentDay(), day + 1);
    const Clock woken = readClock();
    EXPECT_EQ(woken.hour, 11);
    EXPECT_EQ(woken.minute, 58);
    EXPECT_EQ(woken.second, 0);
    EXPECT_EQ(g_screenId, kScreenLifeSimHub);
    // The new day's first race is prepared and its off time still to come.
    passRetroTime(0);
    EXPECT_GT(retroOffHour() * 60 + retroOffMinute(), 0);
}

TEST_F(RetroShop, TheSeasonsLastDayClosesIntoTheCloseSeasonWithTheMoneyKept) {
    passUntil(0);   // today's races run
    ASSERT_TRUE(GameFacade::isRacingDayOver());
    gGame.today = gWorld.seasonEnd();
    gFootballLeague.openCoupons.emplace_back();
    GameFacade::setPlayerMoney(1, 123456, 0);
    const std::int64_t cash = GameFacade::playerCash(1);
    passUntil(60);
    EXPECT_EQ(GameFacade::playerCash(1), cash);
    EXPECT_EQ(GameFacade::openCouponCount(), 0);
    EXPECT_EQ(GameFacade::lifeValue1(), 200);   // food
    EXPECT_EQ(GameFacade::lifeValue3(), 120);   // health
    EXPECT_EQ(g_catchUp.total, 35) << "the close season was played in catch-up days";
    EXPECT_EQ(g_catchUp.done, 36);
}

TEST(RetroBlink, ThePhaseStepsAtMostOnceACallHoweverLongTheGap) {
    const testsupport::HeldClock clock;
    const int first = retroBlinkPhase();
    clock.step(850);
    const int second = retroBlinkPhase();
    EXPECT_EQ(second, (first + 1) % 3);
    EXPECT_EQ(retroBlinkPhase(), second) << "no step within 800 ms";
    clock.step(2500);
    EXPECT_EQ(retroBlinkPhase(), (second + 1) % 3);
}

TEST_F(RetroShop, ShopHoursAndTheAfternoon) {
    const struct {
        int hour, minute;
        bool open, afternoon;
    } cases[] = {{11, 29, false, false}, {11, 30, true, false}, {11, 59, true, false}, {12, 0, true, true}, {18, 5, true, true}};
    for (const auto& c : cases) {
        GameFacade::setPlayClock(c.hour, c.minute, 0, 0);
        EXPECT_EQ(bettingShopOpen(), c.open) << c.hour << ":" << c.minute;
        EXPECT_EQ(afternoonReached(), c.afternoon) << c.hour << ":" << c.minute;
    }
    // With the day's racing over the shop is shut whatever the time.
    GameFacade::setPlayClock(12, 0, 0, 0);
    passUntil(0);
    ASSERT_TRUE(GameFacade::isRacingDayOver());
    GameFacade::setPlayClock(14, 0, 0, 0);
    EXPECT_FALSE(bettingShopOpen());
    EXPECT_TRUE(afternoonReached());
}

TEST_F(RetroShop, TheAssetSetLoadsWithNothingMissing) {
    startBettingShopAmbience();
    RetroModeAssets& a = g_retroAssets;
    const std::vector<std::pair<const char*, const Sprite*>> pictures = {
        {"backdrop", &a.backdrop},          {"main TV", &a.mainTvFrame},       {"main target", &a.mainTvTarget},
        {"clock back", &a.clockBack},       {"stats", &a.statsPanel},          {"score", &a.scorePanel},
        {"button back", &a.buttonBack},     {"racecard", &a.racecardButton[0]}, {"racecard hint", &a.racecardButton[1]},
        {"tutorial", &a.tutorialMainRace},  {"dismiss", &a.tutorialDismiss},   {"football", &a.footballButton},
        {"skip", &a.skipButton},            {"skip2", &a.skip2Button},         {"form book", &a.formBookButton},
        {"exit", &a.exitButton},            {"football logo", &a.footballLogo}, {"paused", &a.pausedSign}};
    for (const auto& [name, sprite] : pictures) EXPECT_TRUE(sprite->isLoaded()) << name;
    for (int tv = 0; tv < kMiniTvCount; ++tv) {
        EXPECT_TRUE(a.miniTvFrame[tv].isLoaded()) << tv;
        EXPECT_TRUE(a.miniTvTarget[tv].isLoaded()) << tv;
        EXPECT_EQ(a.miniTvTarget[tv].width(), a.miniTvW[tv]);
        EXPECT_LT(a.miniTvRect[tv][0], a.miniTvRect[tv][2]);
    }
    EXPECT_GT(a.mainTvW, 0);
    EXPECT_EQ(a.mainTvX, static_cast<int>(a.scaleX * 609));
    for (int n = 0; n < kRetroFontCount; ++n) {
        ASSERT_NE(a.font[n], nullptr) << n;
        EXPECT_TRUE(a.font[n]->isOpen()) << n;
    }
    ASSERT_NE(a.smallFont, nullptr);
    EXPECT_TRUE(a.smallFont->isOpen());
    EXPECT_TRUE(a.barMusic.isLoaded());
    EXPECT_TRUE(a.noiseClip.isLoaded());
    const std::array<int, kButtonRows> rows{30, 48, 106, 164, 222, 280, 338};
    EXPECT_EQ(a.buttonRowY, rows);

    // A second load makes no new fonts.
    KTrueText* white = a.font[kFontWhite];
    startBettingShopAmbience();
    EXPECT_EQ(a.font[kFontWhite], white);

    // A missing racecard picture takes no space: the football row moves up to 48.
    a.racecardButton[0].release();
    layOutButtonRows(a);
    EXPECT_EQ(a.buttonRowY[2], 48);
    EXPECT_EQ(a.buttonRowY[6], 280);
    startBettingShopAmbience();
}

TEST_F(RetroShop, SmokeDriftsOutOfTheWindowAndNoiseClipsRespectTheSetting) {
    startBettingShopAmbience();
    RetroModeAssets& a = g_retroAssets;
    a.smokeType.clear();
    a.smokeX.clear();
    a.smokeY.clear();
    // The race show loads the puffs' pictures.
    for (int k = 0; k < 3; ++k) ASSERT_TRUE(a.smoke[k].load(("gfx//race//oldschool//Smoke_" + std::to_string(k + 1) + ".png").c_str(), 255));
    a.smokeRate = 1;
    for (int n = 0; n < 40; ++n) maybeAddSmokePuff();
    EXPECT_EQ(a.smokeType.size(), 20u) << "at most 20 puffs";
    for (std::size_t n = 0; n < a.smokeType.size(); ++n) {
        EXPECT_GE(a.smokeType[n], 1);
        EXPECT_LE(a.smokeType[n], 3);
        EXPECT_LT(a.smokeX[n], 0) << "a puff starts left of the window";
    }
    a.smokeX[3] = g_gameWidth + 1;
    drawDriftingSmoke();
    EXPECT_EQ(a.smokeType.size(), 19u);
    EXPECT_EQ(a.smokeX.size(), 19u);
    EXPECT_EQ(a.smokeY.size(), 19u);

    // Silenced: no clip is even loaded, however many frames pass.
    const std::uint8_t setting = g_appSettings.flatulenceOff;
    g_appSettings.flatulenceOff = 1;
    a.noiseClip.freeSound();
    for (int n = 0; n < 300; ++n) drawDriftingSmoke();
    EXPECT_FALSE(a.noiseClip.isLoaded());
    g_appSettings.flatulenceOff = 0;
    for (int n = 0; n < 300 && !a.noiseClip.isLoaded(); ++n) drawDriftingSmoke();
    EXPECT_TRUE(a.noiseClip.isLoaded()) << "one frame in three starts a clip on a silent channel";
    g_appSettings.flatulenceOff = setting;
    a.smokeRate = 0;
    stopRetroSounds();
}

TEST(RetroBoard, PagesForRunnerCounts) {
    const struct {
        int runners, rows, pages;
    } cases[] = {{10, 9, 2}, {18, 9, 2}, {19, 9, 3}, {9, 9, 1}, {1, 9, 1}, {0, 9, 1}};
    for (const auto& c : cases) EXPECT_EQ(boardPageCountFor(c.runners, c.rows), c.pages) << c.runners;
}

TEST(RetroBoard, TenRunnersShowTheFirstPageTenSecondsAndTheSecondSeven) {
    BoardPaging paging;
    paging.watched = 5;
    TvRaceView view;
    view.raceClock = 0;
    int page = 2;   // a new board opens on its last page
    page = stepBoardPage(paging, page, 2, 10, view, 5);
    EXPECT_EQ(page, 2);
    view.raceClock = 1;
    page = stepBoardPage(paging, page, 2, 10, view, 5);
    EXPECT_EQ(page, 1);
    view.raceClock = 10001;
    EXPECT_EQ(page = stepBoardPage(paging, page, 2, 10, view, 5), 1);
    view.raceClock = 10002;
    EXPECT_EQ(page = stepBoardPage(paging, page, 2, 10, view, 5), 2);
    view.raceClock = 17002;
    EXPECT_EQ(page = stepBoardPage(paging, page, 2, 10, view, 5), 2);
    view.raceClock = 17003;
    EXPECT_EQ(page = stepBoardPage(paging, page, 2, 10, view, 5), 1);
    // A change of the watched value turns the page at once.
    view.raceClock = 17004;
    EXPECT_EQ(page = stepBoardPage(paging, page, 2, 10, view, 6), 2);
    // Near the finish the board holds page 1.
    view.raceState = 3;
    view.stageCount = 20;
    view.stage = 15;
    view.raceClock = 40000;
    EXPECT_EQ(stepBoardPage(paging, page, 2, 10, view, 6), 1);
}

TEST(RetroBoard, PriceMarksAreCutFromTheComparedCopies) {
    const struct {
        const char* text;
        const char* shown;
        bool marked;
    } cases[] = {{"5/2f", "5/2", true}, {"3/1jf", "3/1", true}, {"11/4", "11/4", false}, {"", "", false},
                 {"1234567890123456jf", "123456789012345", false}, {"12345678901234f", "12345678901234", true}};
    for (const auto& c : cases) {
        bool marked = false;
        EXPECT_EQ(boardPriceWithoutMark(c.text, &marked), c.shown) << c.text;
        EXPECT_EQ(marked, c.marked) << c.text;
    }
}

TEST(RetroBoard, DistanceStillToRun) {
    TvRaceView view;
    view.stageCount = 10;
    const struct {
        int stage;
        float progress, furlongs;
        const char* text;
    } cases[] = {{3, 50, 8, "4f"}, {3, 0, 8, "8f"}, {9, 99.9f, 8, "-f"}, {11, 100, 8, " 0.0f"}, {1, 10, 5.5f, "5f"}};
    for (const auto& c : cases) {
        view.stage = c.stage;
        view.leaderProgress = c.progress;
        EXPECT_EQ(distanceToGoText(view, c.furlongs), c.text) << c.stage << " " << c.progress;
    }
}

TEST_F(RetroShop, TheTelevisionPicturesOfARaceDay) {
    startBettingShopAmbience();
    RetroModeAssets& a = g_retroAssets;
    ASSERT_TRUE(a.mainTvTarget.isLoaded());
    passRetroTime(0);
    int meeting = 0, race = 0;
    GameFacade::currentRaceIndices(meeting, race);
    ASSERT_GE(meeting, 1);
    // The shop prepares the race before its board is shown; that fills the prices.
    ASSERT_TRUE(GameFacade::prepareNextRace(&todayRaceDay()));
    const RaceDayRace& record = todayRaceDay().meetings[meeting].races[race];
    ASSERT_GT(record.runners, 0);
    ASSERT_NE(record.priceText[1], nullptr);
    std::snprintf(a.boardHeader, sizeof a.boardHeader, "%s %s", GameFacade::offTimeText(meeting, race, todayRaceDay().meetings[meeting].timeSlotKind),
                  GameFacade::courseName(todayRaceDay().meetings[meeting].courseId));
    // Five minutes before the off: "POST".
    GameFacade::setPlayClock(retroOffHour(), retroOffMinute(), 0, 0);
    GameFacade::addPlayClockSeconds(-5 * 60);
    g_tvRaceView = TvRaceView{};
    a.boardPageCount = 0;
    drawTvBoard(a.mainTvTarget, 1, record, 0, true);
    drawTvBoard(a.mainTvTarget, 1, record, 0, false);
    EXPECT_GE(a.boardPage, 1);
    EXPECT_LE(a.boardPage, a.boardPageCount);
    drawNextRaceChannel(a.miniTvTarget[0], 1, 0);
    drawGoingChannel(a.miniTvTarget[1], 1, 1);
    drawRacesTodayChannel(a.miniTvTarget[3], 1, 3);

    const std::string file = showTelevisions({0, 1, 3}, "retro_tv_pictures.png");
    // The week's big races on the main TV, on their first page.
    const int bigRaces = drawBigRacesChannel(a.mainTvTarget, 1, 1, nullptr);
    EXPECT_EQ(bigRaces, static_cast<int>(collectBigRaces(7).size()));
    EXPECT_GT(bigRaces, 0) << "a week of the programme holds big races";
    for (const auto& entry : collectBigRaces(7)) EXPECT_GT(entry.reference, 0);
    showTelevisions({}, "retro_tv_big_races.png");
    // The board's title bar in its red, in the middle of the main TV.
    std::ifstream in(file, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    KImage shot;
    ASSERT_TRUE(shot.decodeImage(bytes.data(), bytes.size(), KImage::getFormatFromName(file.c_str())));
    const int x = a.mainTvX + static_cast<int>(static_cast<float>(a.mainTvW) * a.scaleX / 2);
    const int y = a.mainTvY + static_cast<int>(48 * a.scaleY);
    const std::uint32_t pixel = shot.getPixels()[y * shot.getWidth() + x];
    EXPECT_GT(pixel & 0xff, 140u) << std::hex << pixel;   // red in the low byte
    EXPECT_LT((pixel >> 8) & 0xff, 40u) << std::hex << pixel;

    // After the day's racing: the last result on the main TV and on mini TV 2, "RACING OVER" on 3.
    passUntil(0);
    ASSERT_TRUE(GameFacade::isRacingDayOver());
    a.racingOver = 1;
    g_tvRaceView.raceState = 1;
    drawTvResult(a.mainTvTarget, true);
    EXPECT_EQ(a.latestResultShown, 1);
    EXPECT_EQ(g_tvRaceView.raceState, 5);
    gc::RaceCardView card;
    ASSERT_TRUE(GameFacade::getLatestFormCard(&card));
    EXPECT_GE(card.finishOrder[1], 1);
    drawLatestResultChannel(a.miniTvTarget[2], 1, 2, card);
    drawRacesTodayChannel(a.miniTvTarget[3], 1, 3);
    showTelevisions({2, 3}, "retro_tv_racing_over.png");
    a.racingOver = 0;
}

TEST(RetroBoard, ResultsListFourPlacesFromSixteenRunners) {
    const int cases[][2] = {{16, 4}, {20, 4}, {15, 3}, {3, 3}, {2, 2}, {0, 0}};
    for (const auto& c : cases) EXPECT_EQ(resultPlacesListed(c[0]), c[1]) << c[0];
}

}  // namespace
