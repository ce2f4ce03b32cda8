// The save-slot screen in a real window: slot rows from hand-made slot files, refused loads, the
// region and schedule choices, the difficulty bullets, and a game saved and loaded again and again.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "app/app_settings.h"
#include "app/game_flow.h"
#include "facade/game_facade.h"
#include "facade/facade_state.h"
#include "facade/new_game.h"
#include "facade/save_slots.h"
#include "model/world/world.h"
#include "screens/slots/load_game_screen.h"
#include "screens/slots/slot_settings.h"
#include "tests/screens/screen_window.h"
#include "tests/support/fifo_watch.h"

namespace {

using screentest::ScreenWindow;
namespace fs = std::filesystem;

class LoadGameScreen : public ScreenWindow {
protected:
    void TearDown() override {
        if (GameFacade::gameRunning()) deleteGame();
        gWorld.releaseRecords();
        if (!oldPath.empty()) fs::current_path(oldPath);
    }
    fs::path oldPath;
    // The label file as the save action writes it: one region byte, 1024 bytes of text.
    void writeLabel(int slot, std::uint8_t region, const char* text) {
        std::string bytes(1 + kSlotLabelTextSize, '\0');
        bytes[0] = static_cast<char>(region);
        std::memcpy(&bytes[1], text, std::strlen(text));
        std::ofstream(savesDir() / ("ln" + std::to_string(slot) + ".idx"), std::ios::binary) << bytes;
    }
    static bool shown(std::int32_t bullet) { return g_gui->bulletState(bullet) == 4; }
    static bool hidden(std::int32_t bullet) { return g_gui->bulletState(bullet) == 1; }
};

TEST_F(LoadGameScreen, SlotRowsShowUsedAndEmptySlotsAndAnEmptyBackupTag) {
    writeLabel(1, 2, "1/2/2026  Season 1, day 4  Ann  (1 players)");
    writeLabel(3, 4, "Third slot");
    // A FIFO in place of slot 2's save, without a label: a damaged slot, looked at but never opened.
    ASSERT_EQ(mkfifo((savesDir() / "2.sav").c_str(), 0600), 0);
    const testsupport::FifoWatch watch(savesDir() / "2.sav");
    // A tag file that exists but holds nothing still offers the restore.
    std::ofstream(savesDir() / "3.btag", std::ios::binary);
    std::ofstream(savesDir() / "3.bak", std::ios::binary) << "the backup";
    std::ofstream(savesDir() / "3.sav", std::ios::binary) << "the later save";
    std::ofstream(savesDir() / "atg1.dat") << "x";
    open(kScreenLoadGame);
    ASSERT_EQ(g_screenId, kScreenLoadGame);
    for (int slot = 1; slot <= slotRowCount(); ++slot) {
        const bool used = slot <= 3;
        EXPECT_NE(g_gui->findButton(slot), nullptr) << slot;   // a new game in any slot
        EXPECT_EQ(g_gui->findButton(kLoadSlotBase + slot) != nullptr, used) << slot;
        EXPECT_EQ(g_gui->findButton(kCleanSlotBase + slot) != nullptr, used) << slot;
    }
    EXPECT_STREQ(readBackupTag(3), "Backup");
    EXPECT_NE(g_gui->findButton(kRestoreSlotBase + 3), nullptr);
    EXPECT_EQ(g_gui->findButton(kRestoreSlotBase + 1), nullptr);
    EXPECT_NE(g_gui->findButton(kButtonDeleteGreats), nullptr);
    EXPECT_NE(g_gui->findButton(kButtonCleanData), nullptr);
    EXPECT_TRUE(saveSlotDamaged(2));
    frame("load_game_screen.png");   // the screen, for a person to look at

    // A backup without its companion that would not load with the save's: refused in words, and
    // both files stay as they were.
    ASSERT_TRUE(clickButton(kRestoreSlotBase + 3));
    frame();
    EXPECT_EQ(g_screenId, kScreenLoadGame);
    ASSERT_NE(g_gui->messageBox(), nullptr);
    EXPECT_EQ(g_gui->messageBox()->text, kRestoreUnpaired);
    frame("load_game_restore_refused.png");
    EXPECT_TRUE(fs::exists(savesDir() / "3.btag"));
    EXPECT_EQ(testsupport::readFile(savesDir() / "3.bak"), "the backup");
    EXPECT_EQ(testsupport::readFile(savesDir() / "3.sav"), "the later save");
    EXPECT_NE(g_gui->findButton(kRestoreSlotBase + 3), nullptr);
    EXPECT_FALSE(watch.unblocked()) << "something waited on the FIFO";
    EXPECT_TRUE(fs::is_fifo(savesDir() / "2.sav"));
}

TEST_F(LoadGameScreen, ASlotThatCannotBeLoadedSaysSoAndTheRunningGameStays) {
    oldPath = fs::current_path();
    fs::current_path(KMiscTools::getExecutableFolder());
    createEngine(false, false, nullptr, 0);
    ASSERT_TRUE(GameFacade::gameRunning());
    // A mark no new or loaded game keeps: the running game is still this one while it stays.
    gFacadeState.reserved[0] = 0x5a;
    const std::string random = [] {
        std::string bytes;
        for (int i = 0; i < 5000; ++i) bytes.push_back(static_cast<char>((i * 131 + 7) % 251));
        return bytes;
    }();
    struct Case {
        const char* name;
        bool withSave;
        std::string save;
    } cases[] = {{"no save file", false, ""},
                 {"empty", true, ""},
                 {"truncated", true, std::string("\xbb\x0b\0\0\1", 5)},
                 {"random", true, random}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeLabel(2, 1, "1/2/2026  Season 1, day 4  Ann  (1 players)");
        fs::remove(savesDir() / "2.sav");
        if (c.withSave) std::ofstream(savesDir() / "2.sav", std::ios::binary) << c.save;
        std::ofstream(savesDir() / "2.sax", std::ios::binary) << random;
        EXPECT_TRUE(saveSlotDamaged(2));
        open(kScreenLoadGame);
        ASSERT_TRUE(clickButton(kLoadSlotBase + 2));
        frame();
        EXPECT_EQ(g_screenId, kScreenLoadGame);
        EXPECT_TRUE(GameFacade::gameRunning());
        EXPECT_EQ(gFacadeState.reserved[0], 0x5a);   // refused before anything replaced the game
        ASSERT_NE(g_gui->messageBox(), nullptr);
        EXPECT_EQ(g_gui->messageBox()->text.rfind("Loading or version error! Incompatible or corrupt save files.", 0), 0u)
            << g_gui->messageBox()->text;
        EXPECT_EQ(g_generalSettings.getInt(GeneralSettings::kCurrentSlot), 2);
        // The slot's files stay for a restore or a closer look.
        EXPECT_TRUE(fs::exists(savesDir() / "ln2.idx"));
        EXPECT_EQ(fs::exists(savesDir() / "2.sav"), c.withSave);
    }
    frame("load_game_screen_damaged.png");   // the row says why it cannot be loaded
}

TEST_F(LoadGameScreen, RegionsWithoutJumpsHideTheScheduleAndStartFlatOnly) {
    open(kScreenLoadGame);
    for (std::int32_t b = kBulletFlatOnly; b <= kBulletBothCodes; ++b) EXPECT_TRUE(shown(b)) << b;
    ASSERT_TRUE(clickBullet(kBulletBothCodes));
    EXPECT_EQ(g_generalSettings.getByte(flowsettings::kJumpsOn), 1);
    EXPECT_EQ(g_generalSettings.getByte(flowsettings::kFlatOn), 1);
    for (std::int32_t region : {2, 3}) {
        ASSERT_TRUE(clickBullet(kBulletFirstRegion + region - 1)) << region;
        frame();
        EXPECT_EQ(g_generalSettings.getInt(GeneralSettings::kHomeRegion), region);
        for (std::int32_t b = kBulletFlatOnly; b <= kBulletBothCodes; ++b) EXPECT_TRUE(hidden(b)) << region << " " << b;
        EXPECT_EQ(g_generalSettings.getByte(flowsettings::kJumpsOn), 0) << region;
        EXPECT_EQ(g_generalSettings.getByte(flowsettings::kFlatOn), 1) << region;
    }
    // A new game from here is a flat-only game of region 3.
    ASSERT_TRUE(clickButton(5));
    EXPECT_EQ(g_screenId, kScreenGameOptions);
    EXPECT_EQ(g_generalSettings.getInt(GeneralSettings::kCurrentSlot), 5);
    EXPECT_EQ(g_generalSettings.getInt(GeneralSettings::kHomeRegion), 3);
    EXPECT_EQ(g_generalSettings.getByte(flowsettings::kJumpsOn), 0);
    EXPECT_EQ(g_generalSettings.getByte(flowsettings::kFlatOn), 1);
    // Back in Ireland the schedule options show again, rebuilt with the screen.
    open(kScreenLoadGame);
    ASSERT_TRUE(clickBullet(kBulletFirstRegion + 3));
    frame();
    frame();
    for (std::int32_t b = kBulletFlatOnly; b <= kBulletBothCodes; ++b) EXPECT_TRUE(shown(b)) << b;
}

TEST_F(LoadGameScreen, DifficultyBulletsReadBackOneToThree) {
    open(kScreenLoadGame);
    EXPECT_TRUE(g_gui->isBulletSelected(kBulletNormal));   // no difficulty yet: normal
    struct Case {
        std::int32_t bullet, difficulty;
    } cases[] = {{kBulletHarder, 3}, {kBulletEasier, 1}, {kBulletNormal, 2}, {kBulletHarder, 3}};
    for (const Case& c : cases) {
        ASSERT_TRUE(clickBullet(c.bullet));
        EXPECT_EQ(readDifficulty(), c.difficulty);
        EXPECT_EQ(g_generalSettings.getByte(GeneralSettings::kDifficulty), c.difficulty);
        for (std::int32_t b = kBulletEasier; b <= kBulletHarder; ++b)
            EXPECT_EQ(g_gui->isBulletSelected(b), b == c.bullet) << c.bullet;
    }
}

TEST_F(LoadGameScreen, ASaveLoadsEveryTimeAfterAnyNumberOfRestarts) {
    oldPath = fs::current_path();
    fs::current_path(KMiscTools::getExecutableFolder());
    g_generalSettings.setInt(GeneralSettings::kCurrentSlot, 4);
    g_generalSettings.setByte(flowsettings::kFlatOn, 1);
    std::snprintf(reinterpret_cast<char*>(g_generalSettings.data() + flowsettings::kPlayerNames),
                  flowsettings::kPlayerNameBytes, "Ann Player");
    createEngine(false, false, nullptr, 0);
    ASSERT_TRUE(GameFacade::gameRunning());
    const int savedDay = GameFacade::currentDay();
    ScreenId result = kResultStay;
    ASSERT_TRUE(saveCurrentGame(result, true, false));
    EXPECT_FALSE(saveSlotDamaged(4));

    for (int start = 1; start <= 3; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        // Quit and start again: the settings file is written and read back, the game is gone.
        deleteGame();
        gWorld.releaseRecords();
        writeSettings();
        readSettings();

        open(kScreenLoadGame);
        ASSERT_NE(g_gui->findButton(kLoadSlotBase + 4), nullptr);
        ASSERT_TRUE(clickButton(kLoadSlotBase + 4));
        EXPECT_EQ(g_screenId, kScreenStableMenu);   // without the race view the game opens on the hub
        ASSERT_TRUE(GameFacade::gameRunning());
        EXPECT_EQ(GameFacade::currentDay(), savedDay);

        // Back on the slot screen without saving, the same slot loads again.
        open(kScreenLoadGame);
        ASSERT_TRUE(clickButton(kLoadSlotBase + 4));
        EXPECT_EQ(g_screenId, kScreenStableMenu);
        EXPECT_EQ(GameFacade::currentDay(), savedDay);
    }
    // Saved again, the slot holds a backup of the save before, with its companion: its restore
    // is done, and the slot loads.
    ASSERT_TRUE(saveCurrentGame(result, true, false));
    ASSERT_TRUE(fs::exists(savesDir() / "4.bax"));
    open(kScreenLoadGame);
    ASSERT_TRUE(clickButton(kRestoreSlotBase + 4));
    frame();
    ASSERT_NE(g_gui->messageBox(), nullptr);
    EXPECT_EQ(g_gui->messageBox()->text, "Done!");
    EXPECT_FALSE(fs::exists(savesDir() / "4.bak"));
    EXPECT_FALSE(saveSlotDamaged(4));
    ASSERT_TRUE(clickButton(kLoadSlotBase + 4));
    EXPECT_EQ(GameFacade::currentDay(), savedDay);
}

}  // namespace

#include "facade/game_settings.h"
#include "framework/input/KInput.h"

namespace {

TEST_F(LoadGameScreen, KeyMFlipsTheFourPlacesFormAndBackLeavesForTheMainMenu) {
    open(kScreenLoadGame);
    g_generalSettings.setByte(GeneralSettings::kFourPlacesForm, 0);
    g_frameInput = FrameInput{};
    g_frameInput.key = virtualKeyToKey(0x4D);
    EXPECT_EQ(loadGameScreenHandle(), kResultStay);
    EXPECT_EQ(g_generalSettings.getByte(GeneralSettings::kFourPlacesForm), 1);
    EXPECT_EQ(gameSettings.fourPlacesForm, 1);
    EXPECT_EQ(loadGameScreenHandle(), kResultStay);
    EXPECT_EQ(g_generalSettings.getByte(GeneralSettings::kFourPlacesForm), 0);
    ASSERT_TRUE(clickButton(kButtonCloseScreen));
    EXPECT_EQ(g_screenId, kScreenMainMenu);
}

}  // namespace

namespace {

TEST_F(LoadGameScreen, CleaningTheDataFolderShowsTheCleaningBoxWhileItRuns) {
    std::ofstream(savesDir() / "atg.dat") << "greats";
    open(kScreenLoadGame);
    g_gui->drawWaitBox("Something else", nullptr);
    ASSERT_TRUE(clickButton(kButtonCleanData));
    EXPECT_EQ(g_gui->lastWaitBoxText(), "Cleaning.");
    EXPECT_FALSE(fs::exists(savesDir() / "atg.dat"));
    frame();
    EXPECT_EQ(g_screenId, kScreenLoadGame);
}

}  // namespace
