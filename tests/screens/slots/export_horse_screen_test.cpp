// The horse export screen in a real window: the shown horse, the option bullets, the export
// file, and the way back to the horse's race table.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/game_flow.h"
#include "facade/game_facade.h"
#include "facade/new_game.h"
#include "model/horse/horse.h"
#include "model/people/trainer.h"
#include "model/world/horse_database.h"
#include "model/world/world.h"
#include "screens/slots/export_horse_screen.h"
#include "tests/screens/screen_window.h"

namespace {

using screentest::ScreenWindow;
namespace fs = std::filesystem;

TEST(ExportFileName, KeepsOnlyPlainCharacters) {
    struct Case {
        const char* name;
        const char* file;
    } cases[] = {{"Copper Lane", "Copper Lane"}, {"../../etc/passwd", "etcpasswd"}, {"A/B\\C:D", "ABCD"}, {"", "horse"},
                 {"..", "horse"}, {"Ann-Marie_2", "Ann-Marie_2"}};
    for (const Case& c : cases) EXPECT_EQ(GameFacade::exportFileName(c.name), c.file) << c.name;
}

class ExportHorseScreen : public ScreenWindow {
protected:
    void SetUp() override {
        ScreenWindow::SetUp();
        if (!g_gui) return;
        startGame("Ann Player");
    }
    void TearDown() override {
        endGame();
        gHorseDatabase.clearAll();
    }
    // A horse of the first yard of the home region that has one.
    static std::int32_t someHorse() {
        for (int n = 1; n < 400; ++n) {
            gc::trainer* t = gWorld.trainer(gc::world::globalRef(1, n));
            if (t && !t->yard.empty() && t->yard.front().horse) return t->yard.front().horse->id;
        }
        return 0;
    }
    void openFor(std::int32_t horse) {
        g_handOver.id = horse;
        pushScreen(kScreenExportHorse);
        frame();
        frame();
    }
};

TEST_F(ExportHorseScreen, TheShownHorseIsExportedWithItsOptions) {
    ASSERT_TRUE(GameFacade::gameRunning());
    const std::int32_t horse = someHorse();
    ASSERT_NE(horse, 0);
    g_exportOptions = {};
    g_exportKind = 1;   // a day start leaves no kind chosen
    openFor(horse);
    ASSERT_EQ(g_screenId, kScreenExportHorse);
    ASSERT_NE(g_gui->findButton(kButtonExportNow), nullptr);
    // The two league ratings exclude each other.
    ASSERT_TRUE(clickBullet(5));
    EXPECT_EQ(g_exportOptions[4], 1);
    ASSERT_TRUE(clickBullet(6));
    EXPECT_EQ(g_exportOptions[4], 0);
    EXPECT_EQ(g_exportOptions[5], 1);
    frame("export_horse_screen.png");
    ASSERT_TRUE(clickButton(kButtonExportNow));
    const fs::path file = fs::path(dataFolder()) / "exports" / "horses" /
                          (GameFacade::exportFileName(GameFacade::horseName(static_cast<std::uint32_t>(horse))) + ".hrs");
    EXPECT_TRUE(fs::exists(file)) << file;
    ASSERT_GE(gHorseDatabase.entryCount(), 1);
    const gc::horseDatabaseEntry* entry = gHorseDatabase.entry(gHorseDatabase.entryCount());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->options[6], 1);   // the sixth option byte follows the database's flag byte
    EXPECT_EQ(entry->options[5], 0);

    // The options come back with the next export of the screen.
    openFor(horse);
    EXPECT_TRUE(g_gui->isBulletSelected(6));
    EXPECT_FALSE(g_gui->isBulletSelected(5));
}

TEST_F(ExportHorseScreen, TheRaceTableButtonHandsTheHorseOver) {
    ASSERT_TRUE(GameFacade::gameRunning());
    const std::int32_t horse = someHorse();
    ASSERT_NE(horse, 0);
    openFor(horse);
    ASSERT_TRUE(clickButton(100));
    EXPECT_EQ(g_screenId, kScreenHorseRaceTable);
    EXPECT_EQ(g_handOver.id, horse);
}

}  // namespace
