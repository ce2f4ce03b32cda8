// Including the legends of a new game by racing code, over the shipped world's legends.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/app_settings.h"
#include "app/game_flow.h"
#include "app/general_settings.h"
#include "facade/game_facade.h"
#include "facade/new_game.h"
#include "facade/views/horse_view.h"
#include "model/horse/horse.h"
#include "model/horse/legend_data.h"
#include "model/people/trainer.h"
#include "model/programme/legends_list.h"
#include "model/world/world.h"
#include "model/racing/run_history.h"
#include "screens/common/legend_inclusion.h"
#include "screens/frontend/legend_selection.h"
#include "support/temp_dir.h"
#include "tests/support/required_data.h"

namespace {

namespace fs = std::filesystem;

// Builds a betting-life game in the program folder and checks which legends the inclusion routines
// leave switched on. SetUp points the data folder at a temporary one, starts the engine and fills
// gLegends with copies of yard horses. The tests then switch legends through the include functions
// and read the result back through GameFacade, which numbers legends from 1. The legend list, the
// world and the working directory are shared by the whole process, so TearDown empties, releases
// or restores them.
class LegendInclusion : public ::testing::Test {
protected:
    void SetUp() override {
        oldPath = fs::current_path();
        fs::current_path(CORVANEL_BIN_DIR);
        fs::create_directories(dir.path() / "saves");
        // The data folder and the settings must be in place before createEngine, which starts the
        // game from them.
        setDataFolder(dir.prefix());
        // Clearing first drops settings left by an earlier test in the same process.
        g_generalSettings.clear();
        g_generalSettings.setGameMode(kBettingLifeGameMode);
        g_generalSettings.setInt(GeneralSettings::kHomeRegion, 1);
        g_generalSettings.setInt(GeneralSettings::kPlayerCount, 1);
        g_generalSettings.setInt(GeneralSettings::kCurrentSlot, 1);
        createEngine(false, false, nullptr, 0);
        // Legends made from the first yard horses of the world, jumpers and flat horses alike.
        gLegends.init();
        // Trainer numbers 1 to 399 are tried until twelve legends exist, and numbers without a
        // trainer are skipped. The limit is tested again inside the yard loop because one yard can
        // overrun it: with yards of five horses, the third adds two.
        for (int n = 1; n < 400 && gLegends.count() < 12; ++n) {
            const gc::trainer* t = gWorld.trainer(gc::world::globalRef(1, n));
            if (!t) continue;
            for (const gc::yardEntry& e : t->yard) {
                if (!e.horse || gLegends.count() >= 12) continue;
                // The legend is a separate horse object, so a test can replace its region or run
                // history without changing those fields of the horse in the yard.
                auto legend = std::make_unique<gc::horse>(*e.horse);
                legend->legendData = std::make_unique<gc::legendData>();
                gLegends.add(std::move(legend));
            }
        }
    }
    // Runs after a failed assertion or a skip too, so it asks whether a game is running before
    // deleting one.
    void TearDown() override {
        gLegends.init();
        if (GameFacade::gameRunning()) deleteGame();
        gWorld.releaseRecords();
        fs::current_path(oldPath);
    }
    // Counts the included legends of one code by reading each view again, which makes it an
    // independent check on the number includeLegends returns. Here a nonzero displayCode stands
    // for jumps.
    static int includedWith(bool jumps) {
        int n = 0;
        for (int i = 1; i <= GameFacade::legendCount(); ++i) {
            HorseView view{};
            if (GameFacade::getLegendView(view, i) && GameFacade::legendIncluded(i) && (view.displayCode != 0) == jumps) ++n;
        }
        return n;
    }
    testsupport::TempDir dir;
    fs::path oldPath;
};

// The choices run one after another on the same list, so each must also switch off what the one
// before left on. Flat and jumps together must give the full count, which shows that no legend is
// missed or counted under both codes.
TEST_F(LegendInclusion, AllFlatOrJumps) {
    ASSERT_TRUE(GameFacade::gameRunning());
    const int count = GameFacade::legendCount();
    if (count == 0) CORVANEL_SKIP_WITHOUT_DATA() << "the world has no legends";
    EXPECT_EQ(includeLegends(LegendChoice::all), count);
    const int flat = includeLegends(LegendChoice::flatOnly);
    EXPECT_EQ(includedWith(true), 0);
    EXPECT_EQ(includedWith(false), flat);
    const int jumps = includeLegends(LegendChoice::jumpsOnly);
    EXPECT_EQ(includedWith(false), 0);
    EXPECT_EQ(includedWith(true), jumps);
    EXPECT_EQ(flat + jumps, count);
    EXPECT_GT(flat, 0);
}

// By code and region: every legend is set, so what does not qualify is switched off; a flat
// legend belongs to the region where it ran most, every other choice reads its region field.
TEST_F(LegendInclusion, ByCodeAndRegion) {
    ASSERT_TRUE(GameFacade::gameRunning());
    const int count = GameFacade::legendCount();
    if (count == 0) CORVANEL_SKIP_WITHOUT_DATA() << "the world has no legends";
    std::vector<bool> jumps;
    std::vector<int> regions, mainRegions;
    for (int i = 1; i <= count; ++i) {
        // With home 4, ranMost is 4 % 4 + 1 = 1, so the two regions always differ. That tells a
        // rule reading the region field from one reading the runs.
        gc::horse& h = *gLegends.legend(i);
        // Regions 1..4 in turn, and runs mostly in the next region round.
        const int home = 1 + (i - 1) % 4, ranMost = home % 4 + 1;
        h.region = static_cast<decltype(h.region)>(home);
        auto history = std::make_shared<gc::runHistory>();
        // Two runs in ranMost against one at home make a clear majority, so no tie has to be
        // decided.
        for (int r : {home, ranMost, ranMost}) {
            auto record = std::make_unique<gc::runRecord>();
            record->entry = std::make_unique<gc::runEntry>(0);
            record->entry->region = static_cast<std::uint8_t>(r);
            history->records.push_back(std::move(record));
        }
        // The new history replaces the one copied from the yard horse, whose real runs would upset
        // the majority.
        h.runHistory = history;
        HorseView view{};
        ASSERT_TRUE(GameFacade::getLegendView(view, i));
        jumps.push_back(view.canJump != 0);
        regions.push_back(view.region);
        mainRegions.push_back(GameFacade::legendMainRegion(i));
        EXPECT_EQ(mainRegions.back(), ranMost);
    }
    // Compares every legend with a rule given its jumping flag, region field and main region. The
    // vectors count from 0 and the legends from 1, hence k.
    auto expect = [&](const char* what, int region, auto rule) {
        for (int i = 1; i <= count; ++i) {
            const std::size_t k = static_cast<std::size_t>(i - 1);
            EXPECT_EQ(GameFacade::legendIncluded(i) != 0, rule(jumps[k], regions[k], mainRegions[k]))
                << what << " region " << region << " legend " << i;
        }
    };
    // Region 0 stands for any region. For region 2, legend 1 (home 1, ran most in 2) stays if
    // flat, while legend 2 (home 2, ran most in 3) stays if it is a jumper.
    for (int region = 0; region <= 4; ++region) {
        for (int i = 1; i <= count; ++i) GameFacade::setLegendIncluded(i, 1);
        includeLegendsFlat(region);
        expect("flat", region, [region](bool j, int, int m) { return !j && (region == 0 || m == region); });
        for (int i = 1; i <= count; ++i) GameFacade::setLegendIncluded(i, 1);
        includeLegendsJumps(region);
        expect("jumps", region, [region](bool j, int r, int) { return j && (region == 0 || r == region); });
        // Starting from all switched off shows that the routine also switches legends on; the two
        // checks above start from all on and show the switching off.
        for (int i = 1; i <= count; ++i) GameFacade::setLegendIncluded(i, 0);
        includeLegendsAll(region);
        expect("all", region, [region](bool, int r, int) { return region == 0 || r == region; });
    }
}

// A flat legend that has run nowhere yet (a legend of the shipped database) belongs to its own
// region, so a new game of that region takes it.
TEST_F(LegendInclusion, AFlatLegendThatRanNowhereBelongsToItsOwnRegion) {
    ASSERT_TRUE(GameFacade::gameRunning());
    int flat = 0;
    for (int i = 1; i <= GameFacade::legendCount() && flat == 0; ++i) {
        HorseView view{};
        if (GameFacade::getLegendView(view, i) && view.canJump == 0) flat = i;
    }
    if (flat == 0) CORVANEL_SKIP_WITHOUT_DATA() << "the world has no flat horse for a legend";
    gc::horse& h = *gLegends.legend(flat);
    // Without a history the main region is 0, so the region field set to 2 has to decide.
    // Including for region 1 afterwards must switch the same legend off again.
    h.runHistory.reset();
    h.region = 2;
    ASSERT_EQ(GameFacade::legendMainRegion(flat), 0);
    includeLegendsFlat(2);
    EXPECT_EQ(GameFacade::legendIncluded(flat), 1);
    includeLegendsFlat(1);
    EXPECT_EQ(GameFacade::legendIncluded(flat), 0);
}

// With an empty list the routines must return normally and the count must be 0.
TEST_F(LegendInclusion, WithoutLegendsNothingHappens) {
    gLegends.init();
    ASSERT_EQ(GameFacade::legendCount(), 0);
    includeLegendsAll(0);
    includeLegendsFlat(1);
    includeLegendsJumps(0);
    EXPECT_EQ(includeLegends(LegendChoice::all), 0);
}

}  // namespace
