// Saved games: a round trip gives the same files, a killed save leaves a loadable slot, damaged
// or mismatched slots are refused with the game unchanged, and the settings mirrors follow.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "facade/facade_state.h"
#include "facade/game_facade.h"
#include "facade/game_settings.h"
#include "facade/new_game.h"
#include "model/core/fatal.h"
#include "model/core/user_folder.h"
#include "model/core/zip_container.h"
#include "model/core/zip_password.h"
#include "model/game/game_state.h"
#include "model/game/play_clock.h"
#include "model/horse/horse.h"
#include "model/people/jockey.h"
#include "model/people/owner.h"
#include "model/people/trainer.h"
#include "model/rules/racing_rules.h"
#include "model/stable/map_location.h"
#include "model/world/horse_database.h"
#include "model/world/world.h"
#include "tests/support/run_tool.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class SaveGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        user = dir.prefix();
        fs::create_directories(dir.path() / "saves");
        oldHome = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
        setenv("HOME", dir.path().c_str(), 1);
        oldPath = fs::current_path();
        fs::current_path(CORVANEL_BIN_DIR);
    }
    void TearDown() override {
        fs::current_path(oldPath);
        // The horse database is process-wide: its file must not stay in this test's folder.
        gHorseDatabase.clearAll();
        gHorseDatabase.path.clear();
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
    GameFacade* startGame(int language = 1) {
        setGameMode(gc::kBettingLifeMode, 0);
        GameFacade* g = newGame(language, 1, true, false, 1, 0, 0, 0, 0, 0, 1, user.c_str(),
                                CORVANEL_BIN_DIR, 3, 0, 0, 12, nullptr);
        if (g == nullptr) return nullptr;
        PlayersRecord players;
        players.count = 1;
        players.moneyBase = 10;
        std::snprintf(players.players[0].name, sizeof players.players[0].name, "Ann Player");
        g->addPlayers(players, false);
        return g;
    }

    // Marks that a save must carry over: facade fields, the calendar and the play clock.
    void markGame() {
        gFacadeState.databaseName = "mydb";
        gFacadeState.playerFlags[1] = 1;
        gFacadeState.cashSnapshots[1] = 123456789012LL;
        gGame.today += 17;
        gGame.currentMeeting = 2;
        gPlayClock.set(14, 25, 0, 40);
    }

    std::string slot(int n) const { return user + "saves/" + std::to_string(n) + ".sav"; }
    static std::string companionOf(const std::string& path) { return path.substr(0, path.size() - 1) + "x"; }

    // The horse records inside a companion, through the game's own reader.
    std::string companionContent(const std::string& path) {
        const std::string work = user + "saves/check.db";
        if (!gSaveZip.extract(companionOf(path), work)) return "";
        std::string bytes = testsupport::readFile(work);
        fs::remove(work);
        return bytes;
    }

    bool load(GameFacade* g, const std::string& path, int weightUnits = 0, int decimalOdds = 0, int metric = 0) {
        std::uint8_t difficulty = 0;
        int mode = 0;
        return g->loadGame(path.c_str(), static_cast<std::uint8_t>(weightUnits), static_cast<std::uint8_t>(decimalOdds),
                           static_cast<std::uint8_t>(metric), user.c_str(), &difficulty, &mode, 0);
    }

    testsupport::TempDir dir;
    std::string user;
    std::string oldHome;
    fs::path oldPath;
};

TEST_F(SaveGameTest, SaveLoadSaveGivesTheSameFiles) {
    GameFacade* first = startGame();
    ASSERT_NE(first, nullptr);
    markGame();
    const int savedToday = gGame.today;
    ASSERT_TRUE(first->saveGame(slot(1).c_str(), user.c_str(), 0));

    // A fresh game for the slot, whose lists differ from the saved ones.
    GameFacade* second = startGame();
    ASSERT_NE(second, nullptr);
    const std::size_t owners = gWorld.regions[1].owners.size();
    const std::size_t jockeys = gWorld.regions[0].jockeys.size();
    gWorld.newOwner(0, 2);
    // An extra jockey (deleting one would leave the owners that prefer it pointing at freed memory).
    gWorld.newJockey(9999, 0, false, 1);   // region 1 keeps its lists in regions[0]
    gFacadeState.databaseName.clear();

    ASSERT_TRUE(load(second, slot(1))) << GameFacade::lastLoadError();
    EXPECT_EQ(gWorld.regions[1].owners.size(), owners);
    EXPECT_EQ(gWorld.regions[0].jockeys.size(), jockeys);
    EXPECT_EQ(gGame.today, savedToday);
    EXPECT_EQ(gFacadeState.databaseName, "mydb");
    EXPECT_EQ(gFacadeState.cashSnapshots[1], 123456789012LL);
    EXPECT_EQ(gGame.playerCount, 1);
    ASSERT_NE(GameFacade::playerTrainer(1), nullptr);

    ASSERT_TRUE(second->saveGame(slot(2).c_str(), user.c_str(), 0));
    const std::string a = testsupport::readFile(slot(1));
    const std::string b = testsupport::readFile(slot(2));
    ASSERT_FALSE(a.empty());
    EXPECT_TRUE(a == b) << "state files differ: " << a.size() << " and " << b.size() << " bytes";
    const std::string horsesA = companionContent(slot(1));
    ASSERT_FALSE(horsesA.empty());
    EXPECT_TRUE(horsesA == companionContent(slot(2)));
    // Nothing of the save's work is left beside the slot.
    for (const char* left : {"1.sav.new", "1.sax.new", "1.sav.commit", "temp.db"})
        EXPECT_FALSE(fs::exists(dir.path() / "saves" / left)) << left;
}

// Little-endian fields of a saved file, read by hand.
struct FileWalker {
    const std::string& bytes;
    std::size_t at = 0;
    std::uint32_t u32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes.at(at + i))) << (8 * i);
        at += 4;
        return v;
    }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    std::uint8_t u8() { return static_cast<std::uint8_t>(bytes.at(at++)); }
    std::uint16_t u16() {
        const std::uint16_t v = static_cast<std::uint16_t>(u8() | (u8() << 8));
        return v;
    }
    std::string text(std::size_t n) {
        std::string t = bytes.substr(at, n);
        at += n;
        return t;
    }
};

TEST_F(SaveGameTest, TheStateFileHoldsItsLeadingSectionsAndThePlayClockInTheirLayout) {
    GameFacade* g = startGame();
    ASSERT_NE(g, nullptr);
    markGame();
    gameSettings.simpleTraining = 1;
    gameSettings.weightUnits = 2;
    ASSERT_TRUE(g->saveGame(slot(14).c_str(), user.c_str(), 0));
    const std::string bytes = testsupport::readFile(slot(14));
    FileWalker w{bytes};
    EXPECT_EQ(w.i32(), 3003);
    EXPECT_EQ(w.i32(), 4);                                // database name length without its zero
    EXPECT_EQ(w.text(5), std::string("mydb\0", 5));
    EXPECT_EQ(w.i32(), 1);                                // text kind
    for (const auto& pool : gWorld.namePools) {
        ASSERT_EQ(w.i32(), static_cast<std::int32_t>(pool.size()));
        for (const std::string& name : pool) {
            ASSERT_EQ(w.i32(), static_cast<std::int32_t>(name.size() + 1));
            ASSERT_EQ(w.text(name.size() + 1), name + std::string(1, '\0'));
        }
    }
    const std::uint8_t options[6] = {1, 0, 0, 2, 3, 0};
    for (std::uint8_t o : options) EXPECT_EQ(w.u8(), o);
    EXPECT_EQ(w.i32(), gc::kBettingLifeMode);             // the 36-byte head
    EXPECT_EQ(w.i32(), 1);                                // home region
    w.at += 4;
    EXPECT_EQ(w.i32(), 1);                                // players
    w.at += 4 * 4;
    EXPECT_EQ(w.u8(), gGame.smallFields);
    EXPECT_EQ(w.text(3), std::string(3, '\0'));
    w.at += 8 + 4;
    EXPECT_EQ(w.u16(), 2);                                // current meeting
    w.at += 8;
    EXPECT_EQ(w.u16(), gWorld.meetingCycleState);
    EXPECT_EQ(w.i32(), gGame.yearNumber);
    EXPECT_EQ(w.i32(), gGame.today);
    w.at += 8;
    EXPECT_EQ(w.text(7), std::string("\0\1\0\0\0\0\0", 7));   // player flags
    w.at += gc::kSeasonBlockSize;
    EXPECT_EQ(w.i32(), gGame.seasonCount);
    EXPECT_EQ(w.i32(), static_cast<std::int32_t>(gWorld.horseSlots.size()));

    // The play clock ends the file, raw.
    FileWalker clock{bytes, bytes.size() - kPlayClockRecordSize};
    EXPECT_EQ(clock.u32(), 0u);   // elapsed
    clock.at += 4;
    EXPECT_EQ(clock.i32(), 14);
    EXPECT_EQ(clock.i32(), 25);
    EXPECT_EQ(clock.i32(), 40);
}

TEST_F(SaveGameTest, TheCompanionOpensWithUnzipAndThePassword) {
    GameFacade* g = startGame();
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(g->saveGame(slot(3).c_str(), user.c_str(), 0));
    ASSERT_TRUE(fs::exists(dir.path() / "saves" / "3.sax"));
    const std::string out = user + "saves/unzipped.db";
    std::string password = zipPassword(false);
    const int status = testsupport::runTool({"unzip", "-p", "-P", password, companionOf(slot(3)), "save.txt"}, out);
    password.assign(password.size(), '\0');
    ASSERT_EQ(status, 0);
    EXPECT_TRUE(testsupport::readFile(out) == companionContent(slot(3)));
}

TEST_F(SaveGameTest, AKilledSaveLeavesTheSlotLoadable) {
    GameFacade* g = startGame();
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(g->saveGame(slot(4).c_str(), user.c_str(), 0));
    // Kill the saving child at different moments of its saves.
    for (int delayUs : {0, 2000, 7000, 15000, 30000, 60000, 120000, 200000, 330000}) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;) g->saveGame(slot(4).c_str(), user.c_str(), 0);
        }
        usleep(static_cast<useconds_t>(delayUs));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(load(g, slot(4))) << "killed after " << delayUs << " us: " << GameFacade::lastLoadError();
    }
}

TEST_F(SaveGameTest, ASaveThatCannotBeWrittenFailsAndLeavesNothing) {
    GameFacade* g = startGame();
    ASSERT_NE(g, nullptr);
    const std::string path = user + "missing/1.sav";
    EXPECT_FALSE(g->saveGame(path.c_str(), user.c_str(), 0));
    EXPECT_FALSE(fs::exists(user + "missing"));
    EXPECT_FALSE(g->saveGame("", user.c_str(), 0));
    for (const auto& e : fs::directory_iterator(dir.path() / "saves")) ADD_FAILURE() << "left " << e.path();
}

// The side files are part of the save: one that cannot be written makes the save answer false
// (the shell then tells the player), and the next save that can write it answers true.
TEST_F(SaveGameTest, ASideFileThatCannotBeWrittenFailsTheSave) {
    GameFacade* g = startGame();
    ASSERT_NE(g, nullptr);
    gFacadeState.databaseName = "mydb";
    g->reopenHorseDatabase();
    ASSERT_TRUE(g->saveGame(slot(7).c_str(), user.c_str(), 0));
    ASSERT_TRUE(fs::exists(dir.path() / "saves" / "hdb_mydb.db"));
    for (const char* side : {"atg1.db", "hdb_mydb.db"}) {
        SCOPED_TRACE(side);
        // A folder in the file's place: no write can replace it, whoever runs the test.
        const fs::path file = dir.path() / "saves" / side;
        fs::rename(file, file.string() + ".kept");
        fs::create_directories(file / "taken");
        EXPECT_FALSE(g->saveGame(slot(7).c_str(), user.c_str(), 0));
        fs::remove_all(file);
        fs::rename(file.string() + ".kept", file);
        EXPECT_TRUE(g->saveGame(slot(7).c_str(), user.c_str(), 0));
        EXPECT_TRUE(load(g, slot(7))) << GameFacade::lastLoadError();
    }
}

TEST_F(SaveGameTest, ASaveCutOffBeforeItsMarkIsDroppedAndOneAfterItIsFinished) {
    GameFacade* g = startGame();
    ASSERT_NE(g, nullptr);
    const int dayA = gGame.today;
    ASSERT_TRUE(g->saveGame(slot(12).c_str(), user.c_str(), 0));
    gGame.today = dayA + 3;
    ASSERT_TRUE(g->saveGame(slot(13).c_str(), user.c_str(), 0));
    const fs::path saves = dir.path() / "saves";
    for (bool marked : {false, true}) {
        SCOPED_TRACE(marked ? "marked" : "not marked");
        fs::copy_file(saves / "13.sav", saves / "12.sav.new", fs::copy_options::overwrite_existing);
        fs::copy_file(saves / "13.sax", saves / "12.sax.new", fs::copy_options::overwrite_existing);
        if (marked) testsupport::writeFile(saves / "12.sav.commit", "");
        gGame.today = 1;
        ASSERT_TRUE(load(g, slot(12))) << GameFacade::lastLoadError();
        EXPECT_EQ(gGame.today, marked ? dayA + 3 : dayA);
        for (const char* left : {"12.sav.new", "12.sax.new", "12.sav.commit"})
            EXPECT_FALSE(fs::exists(saves / left)) << left;
    }
    EXPECT_TRUE(testsupport::readFile(saves / "12.sav") == testsupport::readFile(saves / "13.sav"));
}

enum class Damage { Truncated, Corrupted, MissingCompanion, WrongVersion, MissingState };

TEST_F(SaveGameTest, DamagedSlotsAreRefusedAndTheGameStaysAsItWas) {
    GameFacade* g = startGame();
    ASSERT_NE(g, nullptr);
    markGame();
    ASSERT_TRUE(g->saveGame(slot(5).c_str(), user.c_str(), 0));
    const std::string good = testsupport::readFile(slot(5));
    const std::string goodCompanion = testsupport::readFile(companionOf(slot(5)));

    // The game in memory differs from the slot's, so any partial load would show.
    gGame.today -= 9;
    gFacadeState.databaseName = "current";
    gWorld.newOwner(0, 3);
    ASSERT_TRUE(g->saveGame(slot(6).c_str(), user.c_str(), 0));
    const std::string before = testsupport::readFile(slot(6));

    struct Case {
        const char* name;
        Damage damage;
    };
    const Case cases[] = {{"truncated", Damage::Truncated},
                          {"corrupted", Damage::Corrupted},
                          {"missing companion", Damage::MissingCompanion},
                          {"wrong version", Damage::WrongVersion},
                          {"missing state file", Damage::MissingState}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string state = good;
        switch (c.damage) {
            case Damage::Truncated: state.resize(state.size() * 2 / 3); break;
            case Damage::Corrupted:
                for (std::size_t i = state.size() / 2; i < state.size(); ++i) state[i] = '\xff';
                break;
            case Damage::WrongVersion: state[0] = static_cast<char>(3002 & 0xff); break;
            default: break;
        }
        const std::string path = slot(7);
        fs::remove(path);
        fs::remove(companionOf(path));
        if (c.damage != Damage::MissingState) testsupport::writeFile(path, state);
        if (c.damage != Damage::MissingCompanion) testsupport::writeFile(companionOf(path), goodCompanion);

        EXPECT_FALSE(load(g, path));
        EXPECT_FALSE(GameFacade::lastLoadError().empty());
        // The files stay as they were, and so does the game.
        if (c.damage != Damage::MissingState) {
            EXPECT_TRUE(testsupport::readFile(path) == state);
        }
        if (c.damage != Damage::MissingCompanion) {
            EXPECT_TRUE(testsupport::readFile(companionOf(path)) == goodCompanion);
        }
        EXPECT_EQ(gFacadeState.databaseName, "current");
        ASSERT_TRUE(g->saveGame(slot(8).c_str(), user.c_str(), 0));
        EXPECT_TRUE(testsupport::readFile(slot(8)) == before);
    }
}

TEST_F(SaveGameTest, SettingsReachTheModelsMirrorsOnCreationAndLoad) {
    setGameMode(gc::kBettingLifeMode, 0);
    GameFacade* g = newGame(2, 1, true, false, 1, 1, 1, 1, 2, 0, 1, user.c_str(), CORVANEL_BIN_DIR, 2, 0, 1, 12,
                            nullptr);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(gSiteSettings.country, 2);
    EXPECT_TRUE(gSiteSettings.metricDisplay);
    EXPECT_TRUE(gSiteSettings.kilometres);
    EXPECT_EQ(gSiteSettings.difficulty, 2);
    EXPECT_EQ(gHorseRuleSettings.difficulty, 2);
    EXPECT_TRUE(gHorseRuleSettings.noFatigue);
    EXPECT_EQ(gRules.weightUnits, 2);
    EXPECT_FALSE(gJockeyRuleSettings.singleRaceMode);
    ASSERT_TRUE(g->saveGame(slot(9).c_str(), user.c_str(), 0));

    // The slot's game is made with the slot's settings, then loaded.
    GameFacade* fresh = startGame(2);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(gRules.weightUnits, 0);
    gameSettings.fourPlacesForm = 0;
    ASSERT_TRUE(load(fresh, slot(9), 1, 0, 0)) << GameFacade::lastLoadError();
    // Display settings come from the caller; the rest from the file; four-places form stays.
    EXPECT_EQ(gRules.weightUnits, 1);
    EXPECT_FALSE(gSiteSettings.metricDisplay);
    EXPECT_FALSE(gSiteSettings.kilometres);
    EXPECT_EQ(gSiteSettings.country, 2);
    EXPECT_EQ(gSiteSettings.difficulty, 2);
    EXPECT_TRUE(gHorseRuleSettings.noFatigue);
    EXPECT_EQ(gameSettings.fourPlacesForm, 0);
}

TEST_F(SaveGameTest, OnlyTheBettingLifeModeWritesItsThreeLastSections) {
    GameFacade* g = startGame();
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(g->saveGame(slot(10).c_str(), user.c_str(), 0));
    setGameMode(1, 0);
    ASSERT_TRUE(g->saveGame(slot(11).c_str(), user.c_str(), 0));
    const std::string life = testsupport::readFile(slot(10));
    const std::string other = testsupport::readFile(slot(11));
    ASSERT_GT(life.size(), other.size() + kPlayClockRecordSize);
    // Apart from the game-mode byte the mode-1 file is the start of the mode-7 one.
    std::size_t differing = 0;
    for (std::size_t i = 0; i < other.size(); ++i) differing += life[i] != other[i];
    EXPECT_EQ(differing, 1u);
}

}  // namespace
