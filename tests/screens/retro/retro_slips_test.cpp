// The counter slips over a real betting game: the player's bets on the current race shown as
// slips, captured with their returns once the race is settled, and the football coupons.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "app/game_flow.h"
#include "facade/game_facade.h"
#include "facade/race_day_block.h"
#include "framework/core/KMiscTools.h"
#include "framework/image/KImage.h"
#include "model/core/random.h"
#include "model/news/football_league.h"
#include "model/news/football_round.h"
#include "app/gui/sprite.h"
#include "framework/text/KTrueText.h"
#include "screens/retro/counter_slips.h"
#include "screens/retro/retro_assets.h"
#include "screens/retro/retro_clock.h"
#include "screens/stable/day_flow.h"
#include "tests/screens/betting_game_window.h"
#include "tests/support/drawn_texts.h"
#include "tests/support/held_clock.h"

namespace {



// At every window size of the shop, one slip or many: the race's slips lie clear of the board of
// today's shows and the coupons clear of the pay sign, each in its own half of the counter and
// inside the window.
TEST(CounterSlipLayout, SlipsLieClearOfTheBoardAndThePaySignAtEverySize) {
    struct Size {
        int w, h;
    };
    static constexpr Size kSizes[] = {{1024, 768}, {1280, 720}, {1280, 1024}, {1600, 900}, {1920, 1080}, {2048, 1200}};
    constexpr int kSlipW = 150, kSlipH = 236;
    struct Box {
        float x1, y1, x2, y2;
        bool overlaps(const Box& o) const { return x1 < o.x2 && o.x1 < x2 && y1 < o.y2 && o.y1 < y2; }
    };
    for (const Size& size : kSizes) {
        const float sx = static_cast<float>(size.w) / 1920, sy = static_cast<float>(size.h) / 1080;
        const Box board{20 * sx, 650 * sy, 500 * sx, 806 * sy}, sign{1600 * sx, 660 * sy, 1840 * sx, 720 * sy};
        const float top = static_cast<float>(size.h - kSlipH - 5);
        for (int n = 1; n <= 8; ++n) {
            for (bool couponsShown : {true, false}) {
                const CounterPlaces p = counterPlaces(size.w, size.h, sx, sy, kSlipW, kSlipH, couponsShown);
                SCOPED_TRACE(std::to_string(size.w) + " x " + std::to_string(size.h) + ", " + std::to_string(n) + " slips" +
                             (couponsShown ? " and coupons" : ", no coupons"));
                // The race slips' pictures: the first at x - 10, the others a step on.
                const float slipsLeft = static_cast<float>(p.slipsX - 10);
                const Box slips{slipsLeft, top, slipsLeft + static_cast<float>((n - 1) * raceSlipStep(kSlipW, p.slipsWidth, n) + kSlipW),
                                static_cast<float>(size.h)};
                // The coupons: the first with its right edge at the right, the others a step left.
                const Box coupons{static_cast<float>(p.couponsRight - kSlipW - (n - 1) * couponSlipStep(kSlipW, p.couponsWidth, n)), top,
                                  static_cast<float>(p.couponsRight), static_cast<float>(size.h)};
                EXPECT_FALSE(slips.overlaps(board)) << "slips " << slips.x1 << ".." << slips.x2;
                EXPECT_FALSE(slips.overlaps(sign)) << "slips " << slips.x1 << ".." << slips.x2;
                EXPECT_FALSE(coupons.overlaps(sign)) << "coupons " << coupons.x1 << ".." << coupons.x2;
                if (couponsShown) {
                    EXPECT_FALSE(slips.overlaps(coupons)) << "slips to " << slips.x2 << ", coupons from " << coupons.x1;
                }
                EXPECT_LE(slips.x2, static_cast<float>(size.w));
                EXPECT_GE(slips.x1, 0);
                EXPECT_LE(coupons.x2, static_cast<float>(size.w));
            }
        }
    }
}

TEST(CounterSlipLayout, SlipsOverlapToFitAndReturnsAreCutToPence) {
    // Race slips: the slip's width less 20 while they fit, else the width shared evenly.
    EXPECT_EQ(raceSlipStep(120, 1000, 3), 100);
    EXPECT_EQ(raceSlipStep(120, 300, 3), 100);
    EXPECT_EQ(raceSlipStep(120, 299, 3), 99);
    EXPECT_EQ(raceSlipStep(120, 250, 10), 25);
    EXPECT_LE(9 * raceSlipStep(120, 250, 10), 250);
    // Coupons: within 70% of the width.
    EXPECT_EQ(couponSlipStep(120, 1000, 2), 115);
    EXPECT_EQ(couponSlipStep(120, 1000, 10), 70);
    EXPECT_EQ(couponSlipStep(120, 333, 7), 33);

    const std::string sign = GameFacade::currencySymbol();
    EXPECT_EQ(slipReturnsText(5.678), "Returns: " + sign + "5.67");
    EXPECT_EQ(slipReturnsText(5.67), "Returns: " + sign + "5.67");
    EXPECT_EQ(slipReturnsText(12.0), "Returns: " + sign + "12.00");
    EXPECT_EQ(slipReturnsText(0.019), "Returns: " + sign + "0.01");

    EXPECT_STREQ(couponPickLabel(0), "(HW)");
    EXPECT_STREQ(couponPickLabel(1), "(AW)");
    EXPECT_STREQ(couponPickLabel(2), "(D)");
    EXPECT_EQ(slipCrossAngle(1), 10);
    EXPECT_EQ(slipCrossAngle(2), 60);
    EXPECT_EQ(slipCrossAngle(8), 360);
    EXPECT_EQ(slipRaceKey(3, 2, 5), 3205);
}

class RetroSlips : public screentest::BettingGameWindow {
protected:
    void SetUp() override {
        BettingGameWindow::SetUp();
        if (IsSkipped() || !g_gui) return;
        startBettingShopAmbience();
        // A fresh counter: these tests draw it without the shop's entry (which clears the returns
        // flag), and an earlier game in this process may have shown returns or settled coupons.
        g_slipCapture = SlipCapture{};
        g_slipResultsShown = 0;
        g_settledCouponsShownSince = 0;
    }
    // The shop's backdrop with the slips along its bottom, saved as a screenshot.
    static std::string drawCounter(bool showReturns, const char* name) {
        g_gui->window()->processEvents();
        g_retroAssets.backdrop.stretchTo(0, 0, g_gameWidth, g_gameHeight);
        drawBettingSlip(20, g_gameHeight, g_gameWidth / 2 - 40, showReturns, false);
        drawFootballCoupons(g_gameWidth - 20, g_gameHeight, g_gameWidth / 2 - 40);
        const std::string file = KMiscTools::getExecutableFolder() + std::string("/") + name;
        g_gui->window()->saveBackBuffer(file.c_str(), kImageFormatPng, 0, 0);
        g_gui->window()->flipBackBuffer(false);
        return file;
    }
};

// Four slips overlap at the counter: a returns line too wide for the part of a slip that shows
// goes on two lines, each within it; on the last slip it keeps its one line.
TEST_F(RetroSlips, ReturnsFitThePartOfTheSlipThatShows) {
    KTrueText* font = g_retroAssets.font[kFontSlipRed];
    ASSERT_NE(font, nullptr);
    Sprite slip;
    slip.load("gfx/oldschool/bettingslip_small.png", 255);
    ASSERT_TRUE(slip.isLoaded());
    const int room = raceSlipStep(slip.width(), g_gameWidth / 2 - 40, 4) - 10;
    const std::string sign = GameFacade::currencySymbol();
    const auto lines = slipReturnsLines(5.5, room);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Returns:");
    EXPECT_EQ(lines[1], sign + "5.50");
    for (const std::string& line : lines) EXPECT_LE(font->getStringWidth(line.c_str()), static_cast<float>(room)) << line;
    EXPECT_EQ(slipReturnsLines(5.5, 1000), std::vector<std::string>{"Returns: " + sign + "5.50"});
}

TEST_F(RetroSlips, TheRacesBetsShowAsSlipsAndTheirReturnsOnceSettled) {
    passRetroTime(0);
    int meeting = 0, race = 0;
    GameFacade::currentRaceIndices(meeting, race);
    RaceDayRace& card = todayRaceDay().meetings[meeting].races[race];
    GameFacade::setPlayerMoney(1, 100000, 0);
    const float cashBefore = GameFacade::playerCashFloat(1);
    struct Placed {
        int runner, type, stake;
    };
    const Placed placed[] = {{1, 1, 10}, {2, 2, 5}, {3, 1, 7}, {4, 1, 3}};
    for (const Placed& p : placed) {
        int stake = p.stake;
        char out[64] = {};
        ASSERT_EQ(GameFacade::placeBetOnCurrentRace(1, &card, p.runner, 0, p.type, &stake, out), CommandResult::doneSaying())
            << "runner " << p.runner;
    }
    const float staked = GameFacade::playerCashFloat(1) - cashBefore;
    EXPECT_LT(staked, 0.0f);

    // Before the off the slips are read live, nothing is captured.
    const std::string before = drawCounter(false, "retro_slips_open.png");
    EXPECT_TRUE(std::ifstream(before).good());
    EXPECT_TRUE(g_slipCapture.bets.empty());
    EXPECT_EQ(g_slipResultsShown, 0);

    // The race runs at its off time and is settled by the model.
    passRetroTime((retroOffHour() * 60 + retroOffMinute()) - [] {
        int h = 0, m = 0, s = 0;
        GameFacade::getPlayClock(&h, &m, &s);
        return h * 60 + m;
    }());
    int nowMeeting = 0, nowRace = 0;
    GameFacade::currentRaceIndices(nowMeeting, nowRace);
    ASSERT_NE(std::make_pair(nowMeeting, nowRace), std::make_pair(meeting, race)) << "the race did not run";

    // The clock is held from the capture on: its seven seconds are not used up by a busy
    // machine's drawing and saving of the pictures below.
    const testsupport::HeldClock clock;
    ASSERT_EQ(captureRaceSlips(meeting, race), 4);
    const float cashAfter = GameFacade::playerCashFloat(1);
    float returned = 0;
    int winners = 0;
    for (int k = 0; k < 4; ++k) {
        const CapturedBet& b = g_slipCapture.bets[k];
        SCOPED_TRACE("bet " + std::to_string(k + 1));
        int stake = 0, type = 0, runner = 0, horse = 0, second = 0;
        float ret = 0;
        ASSERT_TRUE(GameFacade::findPlayerBetDetail(1, 1, meeting, race, k + 1, &stake, &ret, &type, &runner, &horse,
                                                    &second));
        EXPECT_EQ(b.stake, placed[k].stake);
        EXPECT_EQ(b.type, placed[k].type);
        // The slip names the runner by its race-card number.
        EXPECT_EQ(b.firstSelection, runnerCardNumber(dayView().meetings[meeting].races[race], placed[k].runner));
        EXPECT_EQ(b.firstHorse, horse);
        EXPECT_NE(b.firstHorse, 0);
        EXPECT_EQ(b.secondHorse, 0);
        EXPECT_FLOAT_EQ(b.returns, ret);
        returned += b.returns;
        if (b.returns > 0) ++winners;
    }
    // The money the slips show is the money the player got back.
    EXPECT_NEAR(cashAfter - cashBefore - staked, returned, 0.01f);

    // Shown with returns while the settled race is still the shop's current one: the capture
    // is taken once, however often the slips are drawn.
    g_slipCapture.raceKey = slipRaceKey(GameFacade::currentDay(), nowMeeting, nowRace);
    const std::uint32_t taken = g_slipCapture.time;
    const std::string shot = drawCounter(true, "retro_slips_settled.png");
    EXPECT_TRUE(std::ifstream(shot).good());
    drawCounter(true, "retro_slips_settled.png");
    EXPECT_EQ(g_slipResultsShown, 1);
    EXPECT_EQ(g_slipCapture.bets.size(), 4u);
    EXPECT_EQ(g_slipCapture.time, taken);

    // After seven seconds the capture is forgotten.
    g_slipCapture.time = KMiscTools::getMilliseconds() - kSlipReturnsMs - 1;
    drawCounter(true, "retro_slips_expired.png");
    EXPECT_TRUE(g_slipCapture.bets.empty());
    EXPECT_EQ(g_slipCapture.raceKey, 0);
    EXPECT_EQ(g_slipCapture.time, 0u);
    RecordProperty("winners", winners);
}

// A slip's total is the money taken for it: an each-way slip shows twice its stake.
TEST_F(RetroSlips, AnEachWaySlipTotalsWhatWasTaken) {
    passRetroTime(0);
    int meeting = 0, race = 0;
    GameFacade::currentRaceIndices(meeting, race);
    RaceDayRace& card = todayRaceDay().meetings[meeting].races[race];
    ASSERT_GE(card.runners, 5) << "each way needs five runners";
    GameFacade::setPlayerMoney(1, 100000, 0);
    const std::int64_t before = GameFacade::playerMoney(1);
    int stake = 3;
    char out[64] = {};
    ASSERT_EQ(GameFacade::placeBetOnCurrentRace(1, &card, 1, 0, 2, &stake, out), CommandResult::doneSaying());
    ASSERT_EQ(before - GameFacade::playerMoney(1), 600) << "each way 3 takes 6";
    // The slip's total stands low on the slip, under its lines.
    testsupport::DrawnTexts drawn;
    drawCounter(false, "retro_slips_each_way.png");
    bool six = false, three = false;
    for (const testsupport::DrawnText& t : drawn.all()) {
        six = six || t.text == "6";
        three = three || t.text == "3";
    }
    EXPECT_TRUE(six) << "the total taken";
    EXPECT_FALSE(three) << "the stake alone is not the slip's total";
}

TEST_F(RetroSlips, OpenFootballCouponsLieAtTheRightOfTheCounter) {
    GameFacade::setPlayerMoney(1, 100000, 0);
    ASSERT_GE(GameFacade::fixtureCountNextRound(1), 4);
    std::vector<gc::couponSelection> three, four;
    for (int f = 1; f <= 4; ++f) {
        gc::couponSelection s;
        s.division = 1;
        s.fixture = f;
        s.pick = static_cast<std::uint8_t>(f % 3);
        if (f <= 3) three.push_back(s);
        four.push_back(s);
    }
    ASSERT_TRUE(GameFacade::placeFootballCoupon(three, 2, 1));
    ASSERT_TRUE(GameFacade::placeFootballCoupon(four, 3, 1));
    ASSERT_EQ(GameFacade::openCouponCount(), 2);
    const std::string shot = drawCounter(false, "retro_slips_coupons.png");
    EXPECT_TRUE(std::ifstream(shot).good());
    EXPECT_EQ(g_settledCouponsShownSince, 0u) << "open coupons start no settled display";
    EXPECT_EQ(GameFacade::openCouponCount(), 2) << "drawing drops no open coupon";
}

TEST_F(RetroSlips, SettledCouponsShowForFifteenSecondsAndAreThenDropped) {
    gc::footballCoupon won, lost;
    for (int f = 1; f <= 2; ++f) {
        gc::couponSelection s;
        s.division = 1;
        s.fixture = f;
        won.selections.push_back(s);
    }
    won.stake = 4;
    won.winnings = 567;
    lost.stake = 2;
    lost.selections = won.selections;
    lost.selections.resize(5, won.selections.front());
    gFootballLeague.settledCoupons = {won, lost};
    ASSERT_EQ(GameFacade::settledCouponCount(nullptr), 2);

    // The clock is held: the fifteen seconds are not used up by a busy machine's drawing.
    const testsupport::HeldClock clock;
    const std::string shot = drawCounter(false, "retro_slips_coupons_settled.png");
    EXPECT_TRUE(std::ifstream(shot).good());
    const std::uint32_t since = g_settledCouponsShownSince;
    EXPECT_NE(since, 0u);
    drawCounter(false, "retro_slips_coupons_settled.png");
    EXPECT_EQ(g_settledCouponsShownSince, since) << "the display's start is taken on its first frame";
    EXPECT_EQ(GameFacade::settledCouponCount(nullptr), 2);

    g_settledCouponsShownSince = KMiscTools::getMilliseconds() - kSettledCouponsMs - 1;
    drawCounter(false, "retro_slips_coupons_dropped.png");
    EXPECT_EQ(GameFacade::settledCouponCount(nullptr), 0);
    EXPECT_EQ(g_settledCouponsShownSince, 0u);
}

}  // namespace
