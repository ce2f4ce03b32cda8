// A betting game's first day and a day whose racing is off, through the window's events: a new
// game whose warm-up ends on a day of abandoned racing opens on the next day with racing and
// its shop opens at 11:30; a day whose meetings are all abandoned shows the shop shut without
// the pointer over it, and a click on it says why.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/gui/gui_manager.h"
#include "facade/game_facade.h"
#include "framework/image/KImage.h"
#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/news/newspaper.h"
#include "model/programme/day.h"
#include "model/rules/racing_rules.h"
#include "model/world/world.h"
#include "screens/retro/place_visit.h"
#include "tests/screens/flat_hub_window.h"

namespace {

namespace fs = std::filesystem;
using screentest::FlatHubWindow;

constexpr std::int32_t kShown = 4, kHidden = 2;

// A world whose 35 warm-up days end on a day whose home racing was abandoned: a new game once
// opened on such a day with the shop shut all day.
constexpr unsigned kWorldOfAnAbandonedFirstDay = 85;

int abandonmentsOn(int dayOfYear) {
    int found = 0;
    for (int n = 1; n <= gNews.itemCount(); ++n) {
        const gc::newsItem* item = gNews.item(n);
        if (item != nullptr && item->kind == gc::kNewsAbandonment && item->date == dayOfYear) ++found;
    }
    return found;
}

class FirstDay : public screentest::MainMenuWindow {
protected:
    void SetUp() override {
        MainMenuWindow::SetUp();
        if (IsSkipped() || !g_gui) return;
        holdSeed(true);
        seedRandom(kWorldOfAnAbandonedFirstDay);
        fromProgramFolder();
        g_flat.place = kPlaceNone;
        g_flat.placeState = kVisitIdle;
        g_flat.periodChangePending = false;
    }
    void TearDown() override {
        holdSeed(false);
        MainMenuWindow::TearDown();
    }
};

TEST_F(FirstDay, ANewGameOpensOnADayWithRacingAndItsShopOpensAtHalfPastEleven) {
    openList();
    clickAt(itemX(), itemY(1));
    ASSERT_TRUE(GameFacade::gameRunning());
    ASSERT_EQ(g_screenId, kScreenLifeSimHub);
    pauseRetroClock();
    const int today = GameFacade::currentDay();
    EXPECT_TRUE(GameFacade::racingLeftToday());
    EXPECT_FALSE(GameFacade::isRacingDayOver());

    int hour = 0, minute = 0;
    GameFacade::getPlayClock(&hour, &minute, nullptr);
    EXPECT_GE(hour * 60 + minute, 11 * 60 + 30) << "the day opens with the shop open";
    frame();
    frame("first_day_hub.png");
    EXPECT_EQ(g_gui->buttonState(kFlatShopDay), kShown);
    EXPECT_EQ(g_gui->buttonState(kFlatShopShut), kHidden);

    // The player crosses the road to the bookies.
    GuiButton* shop = g_gui->findButton(kFlatShopDay);
    ASSERT_NE(shop, nullptr);
    clickAt(static_cast<std::int32_t>((static_cast<float>(shop->x) + static_cast<float>(shop->picture.width()) / 2) * shop->scaleX),
            static_cast<std::int32_t>((static_cast<float>(shop->y) + static_cast<float>(shop->picture.height()) / 2) * shop->scaleY));
    EXPECT_EQ(g_flat.place, kPlaceBettingShop);
    EXPECT_EQ(g_flat.placeState, kVisitLeaving);
    // The world's warm-up ended on a day whose racing was all abandoned: the game passed it.
    EXPECT_GE(abandonmentsOn(today - 1), 1) << "this world's warm-up no longer ends on a day of abandoned racing";
}

class ShutShop : public FlatHubWindow {
protected:
    // Every meeting of today called off as the day's settling does it.
    static void abandonToday() {
        gc::day* d = gGame.currentDay;
        ASSERT_NE(d, nullptr);
        for (gc::meeting& m : d->meetings) {
            for (auto& going : m.going) going = static_cast<std::int8_t>(gc::racingRules::kFrozenGoing);
            // A meeting with no turf race cannot freeze: its card is off too.
            if (!m.isAbandoned()) m.races.clear();
        }
        d->finishDay();
        for (gc::meeting& m : d->meetings) m.nextRace = m.raceCount + 1;
    }

    static bool readScreenshot(const std::string& name, KImage& image) {
        std::ifstream in(fs::path(KMiscTools::getExecutableFolder()) / name, std::ios::binary);
        const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return !bytes.empty() && image.decodeImage(bytes.data(), bytes.size(), KImage::getFormatFromName(name.c_str())) &&
               image.getPixels() != nullptr;
    }

    // The share of the pixels of the shop's front that differ between two screenshots.
    static double changedShare(const std::string& a, const std::string& b, const GuiButton& shop) {
        KImage first, second;
        if (!readScreenshot(a, first) || !readScreenshot(b, second)) return -1;
        const int x0 = static_cast<int>(static_cast<float>(shop.x) * shop.scaleX);
        const int y0 = static_cast<int>(static_cast<float>(shop.y) * shop.scaleY);
        const int x1 = static_cast<int>(static_cast<float>(shop.x + shop.picture.width()) * shop.scaleX);
        const int y1 = static_cast<int>(static_cast<float>(shop.y + shop.picture.height()) * shop.scaleY);
        const int w = first.getWidth();
        int changed = 0, all = 0;
        for (int y = y0; y < y1 && y < first.getHeight(); ++y)
            for (int x = x0; x < x1 && x < w; ++x, ++all)
                if (first.getPixels()[y * w + x] != second.getPixels()[y * w + x]) ++changed;
        return all > 0 ? static_cast<double>(changed) / all : -1;
    }
};

TEST_F(ShutShop, ADayOfAbandonedRacingShowsTheShopShutAndAClickSaysWhy) {
    setClock(12, 0);
    openHub();
    ASSERT_EQ(state(kFlatShopDay), kShown);
    // The pointer rests away from the shops.
    pushMouse(100, 100, 0);
    frame();
    frame("flat_shop_open.png");

    abandonToday();
    ASSERT_TRUE(GameFacade::isRacingDayOver());
    EXPECT_FALSE(GameFacade::racingLeftToday());
    frame();
    frame("flat_shop_shut_abandoned.png");
    ASSERT_EQ(state(kFlatShopShut), kShown);
    EXPECT_EQ(state(kFlatShopDay), kHidden);
    GuiButton* shut = g_gui->findButton(kFlatShopShut);
    ASSERT_NE(shut, nullptr);
    EXPECT_GT(changedShare("flat_shop_open.png", "flat_shop_shut_abandoned.png", *shut), 0.3)
        << "the shut shop looks shut without the pointer over it";

    ASSERT_TRUE(clickObject(kFlatShopShut));
    EXPECT_EQ(g_flat.place, kPlaceNone);
    ASSERT_NE(g_gui->messageBox(), nullptr);
    const std::string said = g_gui->messageBox()->text;
    EXPECT_NE(said.find("has been abandoned: the course is frozen."), std::string::npos) << said;
    EXPECT_NE(said.find("The bookies is shut until tomorrow."), std::string::npos) << said;
    frame("flat_shop_shut_said.png");
}

TEST_F(ShutShop, BeforeHalfPastElevenTheShutShopSaysWhenItOpens) {
    setClock(10, 15);
    openHub();
    ASSERT_EQ(state(kFlatShopShut), kShown);
    ASSERT_TRUE(clickObject(kFlatShopShut));
    ASSERT_NE(g_gui->messageBox(), nullptr);
    EXPECT_EQ(g_gui->messageBox()->text, "The bookies opens at 11:30.");
    EXPECT_EQ(g_flat.place, kPlaceNone);
}

class NewSeason : public FlatHubWindow {};

// The season's last day closes at 01:00 into the close season's catch-up days; the new season's
// first day is begun then (it was left unbegun and passed unplayed), and the shop shows what it
// holds.
TEST_F(NewSeason, TheCloseSeasonEndsOnABegunDay) {
    setClock(12, 0);
    openHub();
    for (int guard = 0; guard < 14 * 60 && !GameFacade::isRacingDayOver(); ++guard) passRetroTime(1);
    ASSERT_TRUE(GameFacade::isRacingDayOver());
    gGame.today = gWorld.seasonEnd();
    passRetroTime((25 * 60 - minuteOfDay()) % (24 * 60));
    ASSERT_EQ(g_catchUp.total, 35) << "the close season was played in catch-up days";
    ASSERT_NE(GameFacade::currentDay(), gWorld.seasonEnd());
    EXPECT_NE(GameFacade::todayDateText(), nullptr) << "the new season's first day is begun";
    EXPECT_EQ(GameFacade::racingLeftToday(), !GameFacade::isRacingDayOver());

    setClock(12, 0);
    frame();
    frame("new_season_first_day.png");
    const bool racing = !GameFacade::isRacingDayOver();
    EXPECT_EQ(state(kFlatShopDay), racing ? kShown : kHidden);
    EXPECT_EQ(state(kFlatShopShut), racing ? kHidden : kShown);
}

}  // namespace
