// The game options screen in a real window: players, names, warm-up days, the programme and the
// game it builds; the legends page and its cells; the custom schedules list and its safety.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "app/app_settings.h"
#include "app/game_flow.h"
#include "app/gui/data_table.h"
#include "app/gui/list_box.h"
#include "app/my_game.h"
#include "facade/game_facade.h"
#include "facade/new_game.h"
#include "facade/views/horse_view.h"
#include "facade/views/people_views.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/horse/legend_data.h"
#include "model/programme/legends_list.h"
#include "model/world/world.h"
#include "screens/frontend/custom_schedules.h"
#include "screens/frontend/game_options_screen.h"
#include "tests/screens/layout_child.h"
#include "tests/screens/screen_window.h"

namespace {

using screentest::ScreenWindow;
namespace fs = std::filesystem;

constexpr std::int32_t kGameMode2 = 2;

class GameOptionsScreen : public ScreenWindow {
protected:
    void SetUp() override {
        ScreenWindow::SetUp();
        if (!g_gui) return;
        oldPath = fs::current_path();
        fs::current_path(KMiscTools::getExecutableFolder());
        gLegends.init();
        g_generalSettings.setInt(GeneralSettings::kCurrentSlot, 1);
        g_generalSettings.setByte(flowsettings::kFlatOn, 1);
        g_generalSettings.setByte(flowsettings::kJumpsOn, 0);
        g_generalSettings.setInt(GeneralSettings::kSilksCount, kSilksDesignCount);
        g_newGameSlotChosen = 1;
        // Key releases reach the GUI through the game's own window handler, as in the game.
        g_gui->window()->setEventHandler(onWindowEvent);
        g_legendsPage = 0;
        g_chosenSchedule = 1;
    }
    void TearDown() override {
        if (g_gui) g_gui->window()->setEventHandler(nullptr);
        gLegends.init();
        g_legendsPage = 0;
        g_chosenSchedule = 1;
        if (GameFacade::gameRunning()) deleteGame();
        gWorld.releaseRecords();
        if (!oldPath.empty()) fs::current_path(oldPath);
    }

    static fs::path schedulesDir() { return fs::path(customSchedulesFolder()); }
    // A copy of the shipped flat programme of region 1 under the given name.
    static void addSchedule(const std::string& name) {
        fs::create_directories(schedulesDir());
        fs::copy_file(fs::path(KMiscTools::getExecutableFolder()) / "db" / "GB" / "_sched_f.db", schedulesDir() / name,
                      fs::copy_options::overwrite_existing);
    }

    static std::string settingsName(int player) {
        const char* at = reinterpret_cast<const char*>(g_generalSettings.data() + flowsettings::kPlayerNames +
                                                       static_cast<std::size_t>(player - 1) * flowsettings::kPlayerNameBytes);
        return std::string(at, strnlen(at, flowsettings::kPlayerNameBytes));
    }
    static bool fieldEnabled(std::int32_t id) { return g_gui->inputFieldState(id) != 0; }
    // Runs frames until the screen leaves the game options (the catch-up included); the legends
    // page that the shipped legends bring is started with the legends as they stand.
    static void settle() {
        for (int i = 0; i < 400 && (g_screenId == kScreenGameOptions || g_catchUp.catchingUp); ++i) {
            frame();
            if (g_screenId == kScreenGameOptions && g_legendsPage == 1 && !g_catchUp.catchingUp)
                clickButton(kOptionsStartButton);
        }
        frame();
    }
    static std::string playerName(int player) {
        TrainerView view{};
        return GameFacade::gameRunning() && GameFacade::getPlayerView(&view, nullptr, player) && view.name ? view.name : "";
    }

    // Start on the first page leads to the legends page with the shipped legends; live horses of
    // the new game join them up to the number wanted, and the page is built again. The number of
    // legends listed.
    static int reachLegendsPage(int wanted) {
        open(kScreenGameOptions);
        if (!clickButton(kOptionsStartButton)) return 0;
        frame();
        frame();
        if (g_legendsPage != 1 || !GameFacade::gameRunning()) return 0;
        if (GameFacade::legendCount() < wanted) {
            for (gc::horseSlot* s : gWorld.horseSlots) {
                if (gLegends.count() >= wanted) break;
                if (s != nullptr && s->holdsHorse() && !GameFacade::isLegend(s->horse()->id))
                    GameFacade::addHorseToLegends(s->horse()->id);
            }
            open(kScreenGameOptions);
        }
        return gLegends.count();
    }

    fs::path oldPath;
};

TEST_F(GameOptionsScreen, TwoNamedPlayersAWarmUpAndACustomScheduleBuildTheGameAsAsked) {
    addSchedule("My_SCHED_F_season.dat");
    open(kScreenGameOptions);
    ASSERT_EQ(g_screenId, kScreenGameOptions);
    frame("game_options_first_page.png");
    ASSERT_NE(g_gui->findButton(kOptionsStartButton), nullptr);
    ASSERT_NE(g_gui->findButton(kOptionsBackButton), nullptr);
    ASSERT_EQ(g_gui->tableRowCount(kSchedulesTable), 2);
    EXPECT_STREQ(g_gui->tableCellText(kSchedulesTable, 2, kScheduleNameColumn), "My_SCHED_F_season.dat");
    // With no game chosen the trainer game is, in the settings too.
    EXPECT_TRUE(g_gui->isBulletSelected(kBulletTrainerGame));
    EXPECT_EQ(g_generalSettings.gameMode(), kGameMode2);

    ASSERT_TRUE(clickBullet(2));
    frame();
    EXPECT_EQ(g_generalSettings.getInt(GeneralSettings::kPlayerCount), 2);
    for (std::int32_t n = 1; n <= kMaxOptionPlayers; ++n) EXPECT_EQ(fieldEnabled(n), n <= 2) << n;
    ASSERT_TRUE(clickField(1));
    EXPECT_EQ(g_gui->inputFieldState(1), 2) << "editing";
    type("ann");
    EXPECT_STREQ(g_gui->findInputField(1)->text().c_str(), "ann");
    EXPECT_EQ(g_gui->inputFieldState(1), 1);
    ASSERT_TRUE(clickField(2));
    type("bo");
    EXPECT_EQ(settingsName(1), "ann");
    EXPECT_EQ(settingsName(2), "bo");

    ASSERT_TRUE(chooseListItem(kWarmUpList, 1));
    EXPECT_EQ(g_generalSettings.getInt(GeneralSettings::kWarmUpDays), 28);
    ASSERT_TRUE(clickCell(kSchedulesTable, 2, kScheduleNameColumn));
    frame();
    EXPECT_EQ(g_chosenSchedule, 2);
    EXPECT_TRUE(g_gui->tableCellHasIcon(kSchedulesTable, 2, kScheduleUseColumn));
    EXPECT_FALSE(g_gui->tableCellHasIcon(kSchedulesTable, 1, kScheduleUseColumn));
    EXPECT_EQ(settingsName(1), "ann");   // kept over the rebuild
    frame("game_options_two_players.png");

    ASSERT_TRUE(clickButton(kOptionsStartButton));
    settle();
    ASSERT_TRUE(GameFacade::gameRunning());
    EXPECT_EQ(g_screenId, kScreenStableMenu) << "the new day follows";
    EXPECT_EQ(gGame.playerCount, 2);
    EXPECT_EQ(playerName(1), "ann");
    EXPECT_EQ(playerName(2), "bo");
    EXPECT_EQ(GameFacade::homeRegion(), 1);
    EXPECT_TRUE(GameFacade::hasFlatRacing());
    EXPECT_FALSE(GameFacade::hasJumpsRacing());
    EXPECT_EQ(g_generalSettings.gameMode(), kGameMode2);
    EXPECT_GE(GameFacade::currentDay(), 28) << "the warm-up days were played";
}

TEST_F(GameOptionsScreen, FromTwoPlayersBackToOneLeavesOnlyTheFirstNameField) {
    open(kScreenGameOptions);
    for (std::int32_t n = 1; n <= kMaxOptionPlayers; ++n) EXPECT_EQ(fieldEnabled(n), n == 1) << n;
    ASSERT_TRUE(clickBullet(2));
    frame();
    for (std::int32_t n = 1; n <= kMaxOptionPlayers; ++n) EXPECT_EQ(fieldEnabled(n), n <= 2) << n;
    ASSERT_TRUE(clickBullet(1));
    frame();
    EXPECT_EQ(g_generalSettings.getInt(GeneralSettings::kPlayerCount), 1);
    for (std::int32_t n = 1; n <= kMaxOptionPlayers; ++n) EXPECT_EQ(fieldEnabled(n), n == 1) << n;
    EXPECT_TRUE(g_gui->isBulletSelected(1));
    EXPECT_FALSE(g_gui->isBulletSelected(2));
    // The chosen count clicked again stays chosen.
    ASSERT_TRUE(clickBullet(1));
    frame();
    EXPECT_EQ(g_generalSettings.getInt(GeneralSettings::kPlayerCount), 1);
    EXPECT_TRUE(g_gui->isBulletSelected(1));
}

// The game bullets choose one game; the option bullets go into the settings as they show.
TEST_F(GameOptionsScreen, GameAndOptionBulletsSetTheSettings) {
    open(kScreenGameOptions);
    ASSERT_TRUE(clickBullet(kBulletOwnerGame));
    frame();
    EXPECT_EQ(g_generalSettings.gameMode(), 3);
    EXPECT_EQ(g_generalSettings.getByte(GeneralSettings::kPunterMode), 0);
    EXPECT_TRUE(g_gui->isBulletSelected(kBulletOwnerGame));
    EXPECT_FALSE(g_gui->isBulletSelected(kBulletTrainerGame));
    EXPECT_EQ(g_gui->findListBox(kSilksListBase + 1), nullptr) << "silks lists only in the trainer game";
    ASSERT_TRUE(clickBullet(kBulletBettingGame));
    frame();
    EXPECT_EQ(g_generalSettings.gameMode(), 1);
    EXPECT_EQ(g_generalSettings.getByte(GeneralSettings::kPunterMode), 1);
    EXPECT_FALSE(g_gui->isBulletSelected(kBulletOwnerGame));
    EXPECT_FALSE(g_gui->isBulletSelected(kBulletTrainerGame));
    ASSERT_TRUE(clickBullet(kBulletTrainerGame));
    frame();
    EXPECT_EQ(g_generalSettings.gameMode(), kGameMode2);
    EXPECT_EQ(g_generalSettings.getByte(GeneralSettings::kPunterMode), 0);
    EXPECT_NE(g_gui->findListBox(kSilksListBase + 1), nullptr);

    struct Option {
        std::int32_t bullet;
        std::size_t offset;
    } options[] = {{kBulletTrainingOption, flowsettings::kTrainingOption},
                   {kBulletFormReplay, flowsettings::kGameOptionCheck15},
                   {kBulletDayByDay, flowsettings::kDayByDayMode},
                   {kBulletSmallFields, flowsettings::kSmallFields}};
    for (const Option& o : options) {
        EXPECT_EQ(g_generalSettings.getByte(o.offset), 0) << o.bullet;
        ASSERT_TRUE(clickBullet(o.bullet));
        frame();
        EXPECT_EQ(g_generalSettings.getByte(o.offset), 1) << o.bullet;
        ASSERT_TRUE(clickBullet(o.bullet));
        frame();
        EXPECT_EQ(g_generalSettings.getByte(o.offset), 0) << o.bullet;
    }
    // The form book size and the silks of player 1.
    ASSERT_TRUE(chooseListItem(kFormBookList, 3));
    EXPECT_EQ(g_appSettings.formBookSize, 3);
    ASSERT_TRUE(chooseListItem(kSilksListBase + 1, 5));
    EXPECT_EQ(g_gui->listBoxSelection(kCapListBase + 1), 5) << "the cap follows the silks";
}

// Odd names keep the game and the files sound: a long one is cut to 20 characters, an empty one
// becomes "Player N", and one with "/" or ".." is only a name.
TEST_F(GameOptionsScreen, LongEmptyAndPathLikeNamesKeepTheGameSound) {
    // The data folder one level down, so that anything written beside it would show.
    const fs::path inner = dir.path() / "inner";
    fs::create_directories(inner / "saves");
    setDataFolder((inner / "").string());
    g_generalSettings.setInt(GeneralSettings::kPlayerCount, 3);
    open(kScreenGameOptions);
    const std::string longName(200, 'X');
    g_gui->setInputFieldText(1, longName.c_str());
    g_gui->setInputFieldText(2, "");
    g_gui->setInputFieldText(3, "../../a/b..");
    ASSERT_TRUE(clickButton(kOptionsStartButton));
    settle();
    ASSERT_TRUE(GameFacade::gameRunning());
    EXPECT_EQ(settingsName(1), std::string(kPlayerNameChars, 'X'));
    EXPECT_EQ(g_generalSettings.data()[flowsettings::kPlayerNames + kPlayerNameChars], 0);
    EXPECT_EQ(playerName(1), std::string(kPlayerNameChars, 'X'));
    EXPECT_EQ(playerName(2), "Player 2");
    EXPECT_EQ(playerName(3), "../../a/b..");
    EXPECT_EQ(settingsName(4), "");   // the next slot was not written into
    ScreenId result = kResultStay;
    EXPECT_TRUE(saveCurrentGame(result, true, true));
    EXPECT_TRUE(fs::exists(inner / "saves" / "1.sav"));
    std::set<std::string> beside;
    for (const auto& e : fs::directory_iterator(dir.path())) beside.insert(e.path().filename().string());
    EXPECT_EQ(beside, (std::set<std::string>{"inner", "saves"})) << "nothing was written beside the data folder";
    for (const auto& e : fs::recursive_directory_iterator(inner)) {
        const std::string name = e.path().filename().string();
        EXPECT_TRUE(name != "a" && name != "b.." && name.find("../") == std::string::npos) << e.path();
    }
}

// The warm-up days outside the betting shop go through the screens' form building: the days are
// played and every player ends with the cash given.
TEST_F(GameOptionsScreen, FormDaysPlayTheWarmUpWithTheCashKept) {
    g_generalSettings.setGameMode(kGameMode2);
    createEngine(false, false, nullptr, 0);
    ASSERT_TRUE(GameFacade::gameRunning());
    const int day = GameFacade::currentDay();
    buildFormDays(0, 1234);
    EXPECT_EQ(GameFacade::currentDay(), day) << "no days asked, none played";
    buildFormDays(5, 1234);
    EXPECT_EQ(GameFacade::currentDay(), day + 5);
    EXPECT_FALSE(g_catchUp.catchingUp);
    TrainerView view{};
    ASSERT_TRUE(GameFacade::getPlayerView(&view, nullptr, 1));
    EXPECT_EQ(view.cash, 1234);
}

// Reached without a slot chosen on the save-slot screen (the main menu's way), the new game goes
// into the first free slot and leaves a saved game alone; with every slot in use it says so.
TEST_F(GameOptionsScreen, WithoutAChosenSlotASavedGameIsNeverReplaced) {
    g_newGameSlotChosen = 0;
    std::ofstream(savesDir() / "1.sav", std::ios::binary) << "a saved game";
    open(kScreenGameOptions);
    ASSERT_TRUE(clickButton(kOptionsStartButton));
    settle();
    ASSERT_TRUE(GameFacade::gameRunning());
    EXPECT_EQ(currentSaveSlot(), 2);
    EXPECT_EQ(testsupport::readFile(savesDir() / "1.sav"), "a saved game");

    deleteGame();
    for (int slot = 2; slot <= slotRowCount(); ++slot)
        std::ofstream(savesDir() / (std::to_string(slot) + ".sav"), std::ios::binary) << "a saved game";
    g_newGameSlotChosen = 0;
    open(kScreenGameOptions);
    ASSERT_TRUE(clickButton(kOptionsStartButton));
    frame();
    EXPECT_FALSE(GameFacade::gameRunning());
    EXPECT_EQ(g_screenId, kScreenGameOptions);
    ASSERT_NE(g_gui->messageBox(), nullptr);
    EXPECT_EQ(g_gui->messageBox()->text.rfind("Every save slot holds a game.", 0), 0u);
    EXPECT_EQ(testsupport::readFile(savesDir() / "1.sav"), "a saved game");
}

TEST_F(GameOptionsScreen, BackReturnsToTheSaveSlotsWithTheNamesKept) {
    open(kScreenGameOptions);
    ASSERT_TRUE(clickField(1));
    type("cy");
    ASSERT_TRUE(clickButton(kOptionsBackButton));
    frame();
    EXPECT_EQ(g_screenId, kScreenLoadGame);
    EXPECT_EQ(settingsName(1), "cy");
    EXPECT_FALSE(GameFacade::gameRunning());
}

TEST_F(GameOptionsScreen, ScheduleFilesCountByTheGamesCodesIgnoringCase) {
    struct Case {
        const char* name;
        bool folder, flat, jumps, counts;
    } cases[] = {
        {"sched_f_a.dat", false, true, false, true},      {"SCHED_F_A.DAT", false, true, false, true},
        {"sched_fj_a.dat", false, true, false, false},    {"sched_j_a.dat", false, true, false, false},
        {"sched_fj_a.dat", false, true, true, true},      {"sched_f_a.dat", false, true, true, false},
        {"Sched_J_b.Dat", false, false, true, true},      {"sched_f_a.dat", false, false, true, false},
        {"anything.dat", false, false, false, true},      {"anything.txt", false, false, false, false},
        {"sched_f_a.dat", true, true, false, false},      {"sched_f_a.txt", false, true, false, false},
        {"..sched_f_.dat", false, true, false, false},    {"a/sched_f_.dat", false, true, false, false},
        {"a\\sched_f_.dat", false, true, false, false},   {"", false, false, false, false},
        {"..", true, false, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scheduleFileCounts(c.name, c.folder, c.flat, c.jumps), c.counts)
            << c.name << " folder " << c.folder << " flat " << c.flat << " jumps " << c.jumps;
}

TEST_F(GameOptionsScreen, TheSchedulesTableListsTheCountedFilesUnderTheDefaultRow) {
    open(kScreenGameOptions);
    ASSERT_EQ(g_gui->tableRowCount(kSchedulesTable), 1) << "a missing folder: the default row only";
    EXPECT_STREQ(g_gui->tableCellText(kSchedulesTable, 1, kScheduleNameColumn), kDefaultScheduleRow);
    EXPECT_TRUE(g_gui->tableCellHasIcon(kSchedulesTable, 1, kScheduleUseColumn));
    g_gui->deleteTables();
    g_gui->beginOffscreen();
    EXPECT_EQ(drawCustomSchedulesTable(10, 615, 0, true), 0);
    fs::create_directories(schedulesDir());
    for (const char* name : {"sched_f_one.dat", "SCHED_F_TWO.DAT", "sched_fj_three.dat", "sched_j_four.dat", "notes.txt"})
        std::ofstream(schedulesDir() / name) << "x";
    fs::create_directories(schedulesDir() / "sched_f_folder.dat");
    const std::vector<std::string> files = customScheduleFiles();
    EXPECT_EQ(std::set<std::string>(files.begin(), files.end()), (std::set<std::string>{"sched_f_one.dat", "SCHED_F_TWO.DAT"}));
    g_gui->deleteTables();
    g_gui->beginOffscreen();
    EXPECT_EQ(drawCustomSchedulesTable(10, 615, 0, true), 2);
    EXPECT_EQ(g_gui->tableRowCount(kSchedulesTable), 3);
    EXPECT_TRUE(g_gui->tableCellHasIcon(kSchedulesTable, 2, kScheduleDeleteColumn));
    g_renderTarget.endIfActive();
    // Combined codes count only the combined file.
    g_generalSettings.setByte(flowsettings::kJumpsOn, 1);
    EXPECT_EQ(customScheduleFiles(), std::vector<std::string>{"sched_fj_three.dat"});
}

TEST_F(GameOptionsScreen, ADeleteRemovesOnlyTheCountedFileInsideTheFolder) {
    fs::create_directories(schedulesDir());
    std::ofstream(schedulesDir() / "sched_f_keep.dat") << "x";
    std::ofstream(schedulesDir() / "sched_j_other.dat") << "x";
    const fs::path outside = fs::path(dataFolder()) / "exports" / "schedules" / "sched_f_outside.dat";
    std::ofstream(outside) << "x";
    for (std::int32_t n : {0, -1, 2, 99}) deleteCustomSchedule(n);
    EXPECT_TRUE(fs::exists(schedulesDir() / "sched_f_keep.dat"));
    EXPECT_TRUE(fs::exists(outside));
    deleteCustomSchedule(1);
    EXPECT_FALSE(fs::exists(schedulesDir() / "sched_f_keep.dat"));
    EXPECT_TRUE(fs::exists(schedulesDir() / "sched_j_other.dat"));   // not counted in a flat game
    EXPECT_TRUE(fs::exists(outside));
    deleteCustomSchedule(1);   // nothing counted any more
    EXPECT_TRUE(fs::exists(schedulesDir() / "sched_j_other.dat"));
}

// A row whose file went away (or a name that is no plain file name) is never handed to the game:
// the game is built on the default programme.
TEST_F(GameOptionsScreen, AChosenRowThatIsNoListedFileBuildsTheDefaultProgramme) {
    addSchedule("sched_f_gone.dat");
    open(kScreenGameOptions);
    ASSERT_TRUE(clickCell(kSchedulesTable, 2, kScheduleNameColumn));
    frame();
    ASSERT_EQ(g_chosenSchedule, 2);
    g_gui->setTableCellText(2, kScheduleNameColumn, "../../../db/GB/_sched_f.db", kSchedulesTable);
    ASSERT_TRUE(clickButton(kOptionsStartButton));
    settle();
    EXPECT_TRUE(GameFacade::gameRunning());
    // A trainer game without warm-up days opens on the season's first day: horses for sale.
    EXPECT_EQ(g_screenId, kScreenHorseOptions);
}

TEST_F(GameOptionsScreen, TheLegendsPageChoosesRenamesAndStartsWithTheIncludedLegends) {
    // The shipped legends database brings the page.
    const int legends = reachLegendsPage(0);
    if (legends == 0) CORVANEL_SKIP_WITHOUT_DATA() << "db/lx.db is made by the build";
    ASSERT_GE(legends, 4);
    ASSERT_EQ(g_screenId, kScreenGameOptions);
    ASSERT_EQ(g_legendsPage, 1);
    ASSERT_TRUE(GameFacade::gameRunning());
    ASSERT_EQ(g_gui->tableRowCount(kLegendsTable), legends);
    EXPECT_EQ(g_gui->findButton(kOptionsBackButton), nullptr);
    frame("game_options_legends_page.png");
    int flat = 0;
    for (int n = 1; n <= legends; ++n) {
        HorseView v{};
        ASSERT_TRUE(GameFacade::getLegendView(v, n));
        flat += v.canJump == 0 ? 1 : 0;
    }

    auto included = [] {
        int count = 0;
        for (int n = 1; n <= GameFacade::legendCount(); ++n) count += GameFacade::legendIncluded(n) != 0 ? 1 : 0;
        return count;
    };
    ASSERT_TRUE(clickButton(kButtonNoLegends));
    frame();
    EXPECT_EQ(included(), 0);
    EXPECT_EQ(g_gui->tableCellNumber(kLegendsTable, 1, 5), 0u);
    ASSERT_TRUE(clickButton(kButtonAllFlat));
    frame();
    EXPECT_EQ(included(), flat);
    ASSERT_TRUE(clickButton(kButtonAllJumps));
    frame();
    EXPECT_EQ(included(), legends - flat);
    EXPECT_GT(flat, 0);
    EXPECT_LT(flat, legends) << "flat and jumps legends";
    ASSERT_TRUE(clickButton(kButtonNoLegends));
    frame();

    // The Start cell of a legend not included includes it from 1986; again, a year later.
    ASSERT_TRUE(clickCell(kLegendsTable, 3, 5));
    frame();
    EXPECT_EQ(GameFacade::legendIncluded(3), 1);
    EXPECT_EQ(g_gui->tableCellNumber(kLegendsTable, 3, 5), 1986u);
    ASSERT_TRUE(clickCell(kLegendsTable, 3, 5));
    frame();
    EXPECT_EQ(g_gui->tableCellNumber(kLegendsTable, 3, 5), 1987u);
    // Start age steps up and comes back to 2 after 12.
    GameFacade::setLegendStartAge(3, 12);
    ASSERT_TRUE(clickCell(kLegendsTable, 3, 4));
    frame();
    EXPECT_EQ(GameFacade::legendStartAge(3), 2);
    // The Inc. cell takes it out again, the option cells toggle.
    const int retire = GameFacade::legendRetireFlag(4);
    ASSERT_TRUE(clickCell(kLegendsTable, 4, 8));
    frame();
    EXPECT_EQ(GameFacade::legendRetireFlag(4), retire == 0 ? 1 : 0);
    ASSERT_TRUE(clickCell(kLegendsTable, 4, 11));
    frame();
    EXPECT_EQ(GameFacade::legendIncluded(4), 1);
    EXPECT_EQ(GameFacade::legendEntryYear(4), 1);

    // A rename through the name field: too short is refused, a good name is taken.
    ASSERT_TRUE(clickCell(kLegendsTable, 2, 1));
    ASSERT_NE(g_gui->findInputField(kLegendNameField), nullptr);
    EXPECT_EQ(g_renamingLegend, 2);
    g_gui->setInputFieldText(kLegendNameField, "Q");
    ASSERT_TRUE(clickField(kLegendNameField));
    key(SDL_SCANCODE_RETURN, SDLK_RETURN, true);
    key(SDL_SCANCODE_RETURN, SDLK_RETURN, false);
    ASSERT_NE(g_gui->messageBox(), nullptr);
    EXPECT_EQ(g_gui->messageBox()->text, "Incorrect length!");
    frame("game_options_legend_rename.png");
    ASSERT_TRUE(clickField(kLegendNameField));
    g_gui->setInputFieldText(kLegendNameField, "Grand Old Boy");   // the click cleared the short text
    key(SDL_SCANCODE_RETURN, SDLK_RETURN, true);
    key(SDL_SCANCODE_RETURN, SDLK_RETURN, false);
    ASSERT_NE(g_gui->messageBox(), nullptr);
    EXPECT_EQ(g_gui->messageBox()->text, "Done!");
    HorseView renamed{};
    ASSERT_TRUE(GameFacade::getLegendView(renamed, 2));
    EXPECT_STREQ(renamed.name, "Grand old boy");

    ASSERT_TRUE(clickButton(kOptionsStartButton));
    settle();
    // A trainer game without warm-up days opens on the season's first day: horses for sale.
    EXPECT_EQ(g_screenId, kScreenHorseOptions);
    EXPECT_EQ(g_legendsPage, 0);
}

// Both pages in the three GUI layouts: each layout runs in a child process of this program under
// an X server of the size that makes the game choose it (as the save-slot layouts do), and leaves
// screenshots for a person to look at.
using screentest::kLayoutVariable;

int runLayoutChild(const char* size, int layout) {
    return screentest::runLayoutChild(size, layout, "GameOptionsScreen.DISABLED_BothPagesInTheLayout");
}

std::string layoutShot(const char* page, int layout) {
    return std::string("game_options_") + page + "_layout_" + std::to_string(layout) + ".png";
}

TEST(GameOptionsLayouts, BothPagesInEachLayout) {
    if (std::system("command -v xvfb-run > /dev/null") != 0) GTEST_SKIP() << "needs xvfb-run";
    for (const screentest::LayoutDisplay& c : screentest::kLayoutDisplays) {
        for (const char* page : {"first", "legends"})
            fs::remove(fs::path(KMiscTools::getExecutableFolder()) / layoutShot(page, c.layout));
        EXPECT_EQ(runLayoutChild(c.display, c.layout), 0) << "layout " << c.layout;
        for (const char* page : {"first", "legends"})
            EXPECT_TRUE(fs::exists(fs::path(KMiscTools::getExecutableFolder()) / layoutShot(page, c.layout))) << page;
    }
}

TEST_F(GameOptionsScreen, DISABLED_BothPagesInTheLayout) {
    const char* expected = std::getenv(kLayoutVariable);
    ASSERT_NE(expected, nullptr) << "run through GameOptionsLayouts";
    const int layout = std::atoi(expected);
    ASSERT_EQ(g_gui->screenClass(), layout);
    addSchedule("sched_f_my_own_season.dat");
    addSchedule("SCHED_F_ANOTHER.DAT");
    g_generalSettings.setInt(GeneralSettings::kPlayerCount, 3);
    open(kScreenGameOptions);
    ASSERT_TRUE(chooseListItem(kWarmUpList, 2));
    // The table and the panels stay inside the screen.
    DataTable* t = g_gui->findTable(kSchedulesTable);
    ASSERT_NE(t, nullptr);
    EXPECT_LE(t->y + t->height, g_gameHeight);
    frame();
    frame(layoutShot("first", layout));
    if (reachLegendsPage(30) < 30) CORVANEL_SKIP_WITHOUT_DATA() << "the legends database and the world";
    ASSERT_EQ(g_legendsPage, 1);
    ASSERT_TRUE(clickCell(kLegendsTable, 2, 1));
    frame();
    frame(layoutShot("legends", layout));
}

}  // namespace
