// Saved games: a round trip gives the same files, a killed save leaves a loadable slot, damaged
// or mismatched slots are refused with the game unchanged, and the settings mirrors follow.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "facade/facade_state.h"
#include "facade/game_facade.h"
#include "facade/game_settings.h"
#include "facade/new_game.h"
#include "facade/save_slots.h"
#include "model/core/fatal.h"
#include "model/core/binary_stream.h"
#include "model/core/user_folder.h"
#include "model/core/zip_container.h"
#include "model/core/zip_password.h"
#include "model/game/game_state.h"
#include "model/game/play_clock.h"
#include "model/horse/horse.h"
#include "model/news/lifestyle_cards.h"
#include "model/people/jockey.h"
#include "model/people/owner.h"
#include "model/people/trainer.h"
#include "model/programme/day.h"
#include "model/programme/race_entries.h"
#include "model/rules/racing_rules.h"
#include "model/stable/map_location.h"
#include "model/world/horse_database.h"
#include "model/world/world.h"
#include "platform/zip/ZipArchive.h"
#include "model/horse/horse_slot.h"
#include "tests/support/run_tool.h"
#include "tests/support/no_room_to_write.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::string littleEndian(std::int32_t v) {
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xff);
    return bytes;
}

// A companion of the horses whose checksum entry matches the state bytes, as a save writes it.
bool storeCheckedCompanion(const std::string& horses, const std::string& state, const std::string& path) {
    gc::binaryWriter check;
    check.i32(1);
    check.i64(static_cast<std::int64_t>(state.size()));
    check.u32(ZipArchive::checksum(state.data(), state.size()));
    return gSaveZip.storeBytes(horses, path, "state.sum", check.buffer());
}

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

    // A new betting-and-life game of the shipped world, with one player: flat racing unless
    // jumps are asked for, then both codes with flatToo.
    bool startGame(int language = 1, bool flatToo = true, bool jumps = false) {
        setGameMode(gc::kBettingLifeMode, 0);
        bool g = newGame(language, 1, flatToo, jumps, 1, 0, 0, 0, 0, 0, 1, user.c_str(),
                                CORVANEL_BIN_DIR, 3, 0, 0, 12, nullptr);
        if (!g) return false;
        PlayersRecord players;
        players.count = 1;
        players.moneyBase = 10;
        std::snprintf(players.players[0].name, sizeof players.players[0].name, "Ann Player");
        GameFacade::addPlayers(players, false);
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

    // A marked game saved to slot n, or null when it could not be made.
    bool savedMarkedGame(int n) {
        bool g = startGame();
        if (!g) return false;
        markGame();
        return GameFacade::saveGame(slot(n).c_str(), user.c_str(), 0) && g;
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

    bool load(const std::string& path, int weightUnits = 0, int decimalOdds = 0, int metric = 0) {
        std::uint8_t difficulty = 0;
        int mode = 0;
        return GameFacade::loadGame(path.c_str(), static_cast<std::uint8_t>(weightUnits), static_cast<std::uint8_t>(decimalOdds),
                           static_cast<std::uint8_t>(metric), user.c_str(), &difficulty, &mode, 0);
    }

    testsupport::TempDir dir;
    std::string user;
    std::string oldHome;
    fs::path oldPath;
};

TEST_F(SaveGameTest, SaveLoadSaveGivesTheSameFiles) {
    bool first = startGame();
    ASSERT_TRUE(first);
    markGame();
    const int savedToday = gGame.today;
    ASSERT_TRUE(GameFacade::saveGame(slot(1).c_str(), user.c_str(), 0));

    // A fresh game for the slot, whose lists differ from the saved ones.
    bool second = startGame();
    ASSERT_TRUE(second);
    const std::size_t owners = gWorld.regions[1].owners.size();
    const std::size_t jockeys = gWorld.regions[0].jockeys.size();
    gWorld.newOwner(0, 2);
    // An extra jockey (deleting one would leave the owners that prefer it pointing at freed memory).
    gWorld.newJockey(9999, 0, false, 1);   // region 1 keeps its lists in regions[0]
    gFacadeState.databaseName.clear();

    ASSERT_TRUE(load(slot(1))) << GameFacade::lastLoadError();
    EXPECT_EQ(gWorld.regions[1].owners.size(), owners);
    EXPECT_EQ(gWorld.regions[0].jockeys.size(), jockeys);
    EXPECT_EQ(gGame.today, savedToday);
    EXPECT_EQ(gFacadeState.databaseName, "mydb");
    EXPECT_EQ(gFacadeState.cashSnapshots[1], 123456789012LL);
    EXPECT_EQ(gGame.playerCount, 1);
    ASSERT_NE(GameFacade::playerTrainer(1), nullptr);

    ASSERT_TRUE(GameFacade::saveGame(slot(2).c_str(), user.c_str(), 0));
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
    bool g = startGame();
    ASSERT_TRUE(g);
    markGame();
    gameSettings.simpleTraining = 1;
    gameSettings.weightUnits = 2;
    ASSERT_TRUE(GameFacade::saveGame(slot(14).c_str(), user.c_str(), 0));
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
    bool g = startGame();
    ASSERT_TRUE(g);
    ASSERT_TRUE(GameFacade::saveGame(slot(3).c_str(), user.c_str(), 0));
    ASSERT_TRUE(fs::exists(dir.path() / "saves" / "3.sax"));
    const std::string out = user + "saves/unzipped.db";
    std::string password = zipPassword(false);
    const int status = testsupport::runTool({"unzip", "-p", "-P", password, companionOf(slot(3)), "save.txt"}, out);
    password.assign(password.size(), '\0');
    ASSERT_EQ(status, 0);
    EXPECT_TRUE(testsupport::readFile(out) == companionContent(slot(3)));
}

TEST_F(SaveGameTest, AKilledSaveLeavesTheSlotLoadable) {
    bool g = startGame();
    ASSERT_TRUE(g);
    ASSERT_TRUE(GameFacade::saveGame(slot(4).c_str(), user.c_str(), 0));
    // Kill the saving child at different moments of its saves.
    for (int delayUs : {0, 2000, 7000, 15000, 30000, 60000, 120000, 200000, 330000}) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;) GameFacade::saveGame(slot(4).c_str(), user.c_str(), 0);
        }
        usleep(static_cast<useconds_t>(delayUs));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(load(slot(4))) << "killed after " << delayUs << " us: " << GameFacade::lastLoadError();
    }
}

TEST_F(SaveGameTest, ASaveThatCannotBeWrittenFailsAndLeavesNothing) {
    bool g = startGame();
    ASSERT_TRUE(g);
    const std::string path = user + "missing/1.sav";
    EXPECT_FALSE(GameFacade::saveGame(path.c_str(), user.c_str(), 0));
    EXPECT_FALSE(fs::exists(user + "missing"));
    EXPECT_FALSE(GameFacade::saveGame("", user.c_str(), 0));
    for (const auto& e : fs::directory_iterator(dir.path() / "saves")) ADD_FAILURE() << "left " << e.path();
}

// The side files are part of the save: one that cannot be written makes the save answer false
// (the shell then tells the player), and the next save that can write it answers true.
TEST_F(SaveGameTest, ASideFileThatCannotBeWrittenFailsTheSave) {
    bool g = startGame();
    ASSERT_TRUE(g);
    gFacadeState.databaseName = "mydb";
    GameFacade::reopenHorseDatabase();
    ASSERT_TRUE(GameFacade::saveGame(slot(7).c_str(), user.c_str(), 0));
    ASSERT_TRUE(fs::exists(dir.path() / "saves" / "hdb_mydb.db"));
    for (const char* side : {"atg1.db", "hdb_mydb.db"}) {
        SCOPED_TRACE(side);
        // A folder in the file's place: no write can replace it, whoever runs the test.
        const fs::path file = dir.path() / "saves" / side;
        fs::rename(file, file.string() + ".kept");
        fs::create_directories(file / "taken");
        EXPECT_FALSE(GameFacade::saveGame(slot(7).c_str(), user.c_str(), 0));
        fs::remove_all(file);
        fs::rename(file.string() + ".kept", file);
        EXPECT_TRUE(GameFacade::saveGame(slot(7).c_str(), user.c_str(), 0));
        EXPECT_TRUE(load(slot(7))) << GameFacade::lastLoadError();
    }
}

TEST_F(SaveGameTest, ASaveCutOffBeforeItsMarkIsDroppedAndOneAfterItIsFinished) {
    bool g = startGame();
    ASSERT_TRUE(g);
    const int dayA = gGame.today;
    ASSERT_TRUE(GameFacade::saveGame(slot(12).c_str(), user.c_str(), 0));
    gGame.today = dayA + 3;
    ASSERT_TRUE(GameFacade::saveGame(slot(13).c_str(), user.c_str(), 0));
    const fs::path saves = dir.path() / "saves";
    for (bool marked : {false, true}) {
        SCOPED_TRACE(marked ? "marked" : "not marked");
        fs::copy_file(saves / "13.sav", saves / "12.sav.new", fs::copy_options::overwrite_existing);
        fs::copy_file(saves / "13.sax", saves / "12.sax.new", fs::copy_options::overwrite_existing);
        if (marked) testsupport::writeFile(saves / "12.sav.commit", "");
        gGame.today = 1;
        ASSERT_TRUE(load(slot(12))) << GameFacade::lastLoadError();
        EXPECT_EQ(gGame.today, marked ? dayA + 3 : dayA);
        for (const char* left : {"12.sav.new", "12.sax.new", "12.sav.commit"})
            EXPECT_FALSE(fs::exists(saves / left)) << left;
    }
    EXPECT_TRUE(testsupport::readFile(saves / "12.sav") == testsupport::readFile(saves / "13.sav"));
}

enum class Damage { Truncated, Corrupted, MissingCompanion, WrongVersion, MissingState };

TEST_F(SaveGameTest, DamagedSlotsAreRefusedAndTheGameStaysAsItWas) {
    bool g = startGame();
    ASSERT_TRUE(g);
    markGame();
    ASSERT_TRUE(GameFacade::saveGame(slot(5).c_str(), user.c_str(), 0));
    const std::string good = testsupport::readFile(slot(5));
    const std::string goodCompanion = testsupport::readFile(companionOf(slot(5)));

    // The game in memory differs from the slot's, so any partial load would show.
    gGame.today -= 9;
    gFacadeState.databaseName = "current";
    gWorld.newOwner(0, 3);
    ASSERT_TRUE(GameFacade::saveGame(slot(6).c_str(), user.c_str(), 0));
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
            case Damage::WrongVersion: state[0] = static_cast<char>(3004 & 0xff); break;
            default: break;
        }
        const std::string path = slot(7);
        fs::remove(path);
        fs::remove(companionOf(path));
        if (c.damage != Damage::MissingState) testsupport::writeFile(path, state);
        if (c.damage != Damage::MissingCompanion) testsupport::writeFile(companionOf(path), goodCompanion);

        EXPECT_FALSE(load(path));
        EXPECT_FALSE(GameFacade::lastLoadError().empty());
        // The files stay as they were, and so does the game.
        if (c.damage != Damage::MissingState) {
            EXPECT_TRUE(testsupport::readFile(path) == state);
        }
        if (c.damage != Damage::MissingCompanion) {
            EXPECT_TRUE(testsupport::readFile(companionOf(path)) == goodCompanion);
        }
        EXPECT_EQ(gFacadeState.databaseName, "current");
        ASSERT_TRUE(GameFacade::saveGame(slot(8).c_str(), user.c_str(), 0));
        EXPECT_TRUE(testsupport::readFile(slot(8)) == before);
    }
}

// ---- loading: caps, no work file, leftovers, checksum, versions -------------------------------

std::set<std::string> folderListing(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(folder)) names.insert(e.path().string());
    return names;
}

using testsupport::NoRoomToWrite;

TEST_F(SaveGameTest, ACompanionThatInflatesPastItsCapIsRefusedUnread) {
    bool g = startGame();
    ASSERT_TRUE(g);
    ASSERT_TRUE(GameFacade::saveGame(slot(3).c_str(), user.c_str(), 0));
    gFacadeState.databaseName = "running";
    // 65 MB of zeros pack into well under a megabyte.
    const std::string bomb(std::size_t{65} << 20, '\0');
    fs::remove(companionOf(slot(3)));
    ASSERT_TRUE(gSaveZip.storeBytes(bomb, companionOf(slot(3))));
    ASSERT_LT(fs::file_size(companionOf(slot(3))), std::uintmax_t{1} << 20);

    EXPECT_FALSE(load(slot(3)));
    EXPECT_NE(GameFacade::lastLoadError().find("64 MB"), std::string::npos) << GameFacade::lastLoadError();
    EXPECT_EQ(gFacadeState.databaseName, "running");
}

TEST_F(SaveGameTest, LoadingWritesNothingAndNeedsNoRoomOnTheDisk) {
    bool g = savedMarkedGame(3);
    ASSERT_TRUE(g);
    const int savedToday = gGame.today;
    gGame.today = 1;
    // The old shared work file cannot be made, and no byte can be written anywhere.
    fs::create_directory(dir.path() / "saves" / "temp.db");
    const std::set<std::string> before = folderListing(dir.path());
    bool loaded = false;
    {
        NoRoomToWrite full;
        loaded = load(slot(3));
    }
    ASSERT_TRUE(loaded) << GameFacade::lastLoadError();
    EXPECT_EQ(gGame.today, savedToday);
    EXPECT_EQ(gFacadeState.databaseName, "mydb");
    EXPECT_EQ(folderListing(dir.path()), before);
}

TEST_F(SaveGameTest, TheSlotPairIsWrittenWithoutTheSharedWorkFile) {
    bool g = startGame();
    ASSERT_TRUE(g);
    markGame();
    const int savedToday = gGame.today;
    // Another game of the same folder holds the old work file's name.
    fs::create_directory(dir.path() / "saves" / "temp.db");
    GameFacade::saveGame(slot(5).c_str(), user.c_str(), 0);
    gGame.today = 1;
    ASSERT_TRUE(load(slot(5))) << GameFacade::lastLoadError();
    EXPECT_EQ(gGame.today, savedToday);
    EXPECT_TRUE(fs::is_directory(dir.path() / "saves" / "temp.db"));
}

// The side files a save writes beside the slots (the horse database, the all-time greats) lose
// the packer's work files of a killed save when they are next written.
TEST_F(SaveGameTest, ThePackersLeftoversOfTheSideFilesGoWithTheNextSave) {
    bool g = startGame();
    ASSERT_TRUE(g);
    gFacadeState.databaseName = "mydb";
    GameFacade::reopenHorseDatabase();
    ASSERT_TRUE(GameFacade::saveGame(slot(4).c_str(), user.c_str(), 0));
    const fs::path saves = dir.path() / "saves";
    std::vector<fs::path> leftovers;
    for (const fs::directory_entry& e : fs::directory_iterator(saves))
        if (e.path().extension() == ".db" && e.is_regular_file()) leftovers.push_back(e.path().string() + ".new.q7Rt2w");
    ASSERT_EQ(leftovers.size(), 2u) << "the horse database and the all-time greats";
    for (const fs::path& p : leftovers) testsupport::writeFile(p, "partial archive");
    ASSERT_TRUE(GameFacade::saveGame(slot(4).c_str(), user.c_str(), 0));
    for (const fs::path& p : leftovers) EXPECT_FALSE(fs::exists(p)) << p;
}

TEST_F(SaveGameTest, ThePackersLeftoversGoWhenTheSlotIsNextSavedOrLoaded) {
    bool g = startGame();
    ASSERT_TRUE(g);
    ASSERT_TRUE(GameFacade::saveGame(slot(4).c_str(), user.c_str(), 0));
    const fs::path saves = dir.path() / "saves";
    const char* leftovers[] = {"4.sax.new.a1B2c3", "4.sax.new.XXXXXX"};
    const char* kept[] = {"14.sax.new.a1B2c3", "4.sax.notes.txt", "4.sax.new.toolong1"};
    for (bool byLoad : {true, false}) {
        SCOPED_TRACE(byLoad ? "load" : "save");
        for (const char* name : leftovers) testsupport::writeFile(saves / name, "partial archive");
        for (const char* name : kept) testsupport::writeFile(saves / name, "not ours");
        if (byLoad) ASSERT_TRUE(load(slot(4))) << GameFacade::lastLoadError();
        else ASSERT_TRUE(GameFacade::saveGame(slot(4).c_str(), user.c_str(), 0));
        for (const char* name : leftovers) EXPECT_FALSE(fs::exists(saves / name)) << name;
        for (const char* name : kept) EXPECT_TRUE(fs::exists(saves / name)) << name;
    }
}

TEST_F(SaveGameTest, AFlippedBitAnywhereInTheStateFileIsCaughtByItsChecksum) {
    bool g = savedMarkedGame(6);
    ASSERT_TRUE(g);
    const std::string good = testsupport::readFile(slot(6));
    gFacadeState.databaseName = "running";
    LIB::setUserFolder(user);
    EXPECT_FALSE(saveSlotDamaged(6));
    // Bits spread over the whole file, most of them in raw blocks that no reader can judge.
    constexpr int kFlips = 24;
    for (int i = 0; i < kFlips; ++i) {
        std::string state = good;
        const std::size_t at = 4 + (state.size() - 5) * static_cast<std::size_t>(i) / (kFlips - 1);
        state[at] = static_cast<char>(state[at] ^ (1 << (i % 8)));
        testsupport::writeFile(slot(6), state);
        EXPECT_TRUE(saveSlotDamaged(6)) << "byte " << at;
        EXPECT_FALSE(load(slot(6))) << "byte " << at;
        EXPECT_NE(GameFacade::lastLoadError().find("checksum"), std::string::npos) << GameFacade::lastLoadError();
        EXPECT_EQ(gFacadeState.databaseName, "running");
    }
    testsupport::writeFile(slot(6), good);
    EXPECT_FALSE(saveSlotDamaged(6));
    EXPECT_TRUE(load(slot(6))) << GameFacade::lastLoadError();
}

TEST_F(SaveGameTest, ASaveFromBeforeTheChecksumLoadsAndAFailedLoadMarksItsSlot) {
    bool g = savedMarkedGame(7);
    ASSERT_TRUE(g);
    // A state file of the version before, whose companion held the horses alone.
    const std::string good = littleEndian(GameFacade::kSaveVersion - 1) + testsupport::readFile(slot(7)).substr(4);
    testsupport::writeFile(slot(7), good);
    const std::string horses = companionContent(slot(7));
    ASSERT_FALSE(horses.empty());
    fs::remove(companionOf(slot(7)));
    ASSERT_TRUE(gSaveZip.storeBytes(horses, companionOf(slot(7))));
    LIB::setUserFolder(user);
    EXPECT_FALSE(saveSlotDamaged(7));
    gGame.today = 1;
    ASSERT_TRUE(load(slot(7))) << GameFacade::lastLoadError();

    // Without a checksum, damage shows only when the load fails; the slot says so from then on.
    testsupport::writeFile(slot(7), good.substr(0, good.size() / 2));
    EXPECT_FALSE(saveSlotDamaged(7));
    EXPECT_FALSE(load(slot(7)));
    EXPECT_TRUE(saveSlotDamaged(7));
    // A new save of the slot is a good one again.
    ASSERT_TRUE(GameFacade::saveGame(slot(7).c_str(), user.c_str(), 0));
    EXPECT_FALSE(saveSlotDamaged(7));

    // A checksum entry that is there but not one of ours is damage too.
    fs::remove(companionOf(slot(7)));
    ASSERT_TRUE(gSaveZip.storeBytes(horses, companionOf(slot(7)), "state.sum", "not a checksum"));
    EXPECT_TRUE(saveSlotDamaged(7));
    EXPECT_FALSE(load(slot(7)));
}

// A save of this version carries its state file's checksum: without the entry, or with its name
// damaged in the zip's directory, it is refused rather than loaded unchecked.
TEST_F(SaveGameTest, ASaveOfThisVersionWithoutItsChecksumIsRefused) {
    bool g = savedMarkedGame(12);
    ASSERT_TRUE(g);
    const std::string state = testsupport::readFile(slot(12));
    const std::string horses = companionContent(slot(12));
    const std::string checked = testsupport::readFile(companionOf(slot(12)));
    const std::size_t directoryName = checked.rfind("state.sum");
    ASSERT_NE(directoryName, std::string::npos);
    ASSERT_NE(directoryName, checked.find("state.sum")) << "the name in the local header and in the directory";
    LIB::setUserFolder(user);
    gFacadeState.databaseName = "running";
    for (const char* damage : {"no entry", "a bit of its name flipped in the directory"}) {
        SCOPED_TRACE(damage);
        fs::remove(companionOf(slot(12)));
        if (damage[0] == 'n') {
            ASSERT_TRUE(gSaveZip.storeBytes(horses, companionOf(slot(12))));
        } else {
            std::string flipped = checked;
            flipped[directoryName] = static_cast<char>(flipped[directoryName] ^ 0x20);
            testsupport::writeFile(companionOf(slot(12)), flipped);
        }
        EXPECT_TRUE(saveSlotDamaged(12));
        EXPECT_FALSE(load(slot(12)));
        // A name no save writes is refused as the stranger it is.
        EXPECT_EQ(GameFacade::lastLoadError(), damage[0] == 'n' ? "the companion file has no checksum of the game-state file"
                                                                : "the companion file holds an unexpected or doubled entry");
        EXPECT_EQ(gFacadeState.databaseName, "running");
    }
    fs::remove(companionOf(slot(12)));
    ASSERT_TRUE(storeCheckedCompanion(horses, state, companionOf(slot(12))));
    EXPECT_TRUE(load(slot(12))) << GameFacade::lastLoadError();
}

// The state file's size is judged before anything of it is read: a huge sparse file is refused
// at once, the game as it was.
TEST_F(SaveGameTest, AStateFileOverItsCapIsRefusedUnread) {
    bool g = savedMarkedGame(13);
    ASSERT_TRUE(g);
    gFacadeState.databaseName = "running";
    fs::resize_file(slot(13), (std::uintmax_t{256} << 20) + 1);
    EXPECT_FALSE(load(slot(13)));
    EXPECT_EQ(GameFacade::lastLoadError(), "the game-state file is larger than 256 MB");
    EXPECT_EQ(gFacadeState.databaseName, "running");
    LIB::setUserFolder(user);
    EXPECT_TRUE(saveSlotDamaged(13));
}

TEST_F(SaveGameTest, OlderVersionsTheReadersKnowLoadAndNewerOnesAreRefused) {
    bool g = startGame();
    ASSERT_TRUE(g);
    markGame();
    gLifestyleCards.betBalance = 77;
    ASSERT_TRUE(GameFacade::saveGame(slot(8).c_str(), user.c_str(), 0));
    const std::string good = testsupport::readFile(slot(8));
    const std::string horses = companionContent(slot(8));
    struct Case {
        std::int32_t version;
        bool loads;
        std::int32_t betBalance;   // after a load
    } cases[] = {{3003, true, 77}, {3002, true, 0}, {2000, true, 0}, {1001, true, 0},
                 {1000, false, 0}, {3004, false, 0}, {-1, false, 0}, {0, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        std::string state = good;
        for (int i = 0; i < 4; ++i) state[i] = static_cast<char>((static_cast<std::uint32_t>(c.version) >> (8 * i)) & 0xff);
        testsupport::writeFile(slot(8), state);
        // Saves of older versions were made before the checksum; this version's carry it.
        fs::remove(companionOf(slot(8)));
        if (c.version == GameFacade::kSaveVersion) {
            ASSERT_TRUE(storeCheckedCompanion(horses, state, companionOf(slot(8))));
        } else {
            ASSERT_TRUE(gSaveZip.storeBytes(horses, companionOf(slot(8))));
        }
        gLifestyleCards.betBalance = 5;
        EXPECT_EQ(load(slot(8)), c.loads) << GameFacade::lastLoadError();
        EXPECT_EQ(gLifestyleCards.betBalance, c.loads ? c.betBalance : 5);
        if (!c.loads) {
            EXPECT_EQ(GameFacade::lastLoadError(), "wrong save version");
        } else {
            EXPECT_EQ(GameFacade::loadedVersion(), c.version);
        }
    }
}

TEST_F(SaveGameTest, ASaveLoadsIntoFreshGamesAgainAndAgain) {
    ASSERT_TRUE(savedMarkedGame(2));
    const int savedToday = gGame.today;
    for (int start = 1; start <= 3; ++start) {
        SCOPED_TRACE(start);
        deleteGame();
        gWorld.releaseRecords();
        bool fresh = startGame();
        ASSERT_TRUE(fresh);
        ASSERT_TRUE(load(slot(2))) << GameFacade::lastLoadError();
        EXPECT_EQ(gGame.today, savedToday);
        ASSERT_TRUE(load(slot(2))) << GameFacade::lastLoadError();
    }
}

TEST_F(SaveGameTest, SizesThatTheFilesCannotHoldAreRefusedBeforeAnythingIsMade) {
    bool g = savedMarkedGame(10);
    ASSERT_TRUE(g);
    const std::string good = testsupport::readFile(slot(10));
    const std::string horses = companionContent(slot(10));
    // Section 19 starts with the first region's six list sizes.
    const gc::regionRecord& first = gWorld.regions[0];
    std::string sizes;
    for (std::size_t n : {first.jockeys.size(), first.owners.size(), first.trainers.size(), first.courses.size(),
                          first.stables.size(), first.studs.size()})
        sizes += littleEndian(static_cast<std::int32_t>(n));
    const std::size_t listSizes = good.find(sizes);
    ASSERT_NE(listSizes, std::string::npos);
    gFacadeState.databaseName = "running";

    struct Case {
        const char* name;
        std::size_t at;
        std::int32_t value;
        std::string companion;
        const char* reason;
    } cases[] = {
        // 100,000 jockeys would take some 700 MB before the first of them is read.
        {"jockeys", listSizes, 100000, horses, "list sizes larger than the file"},
        {"studs", listSizes + 20, 99999, horses, "list sizes larger than the file"},
        // The state file's live horses each get a blank record before the companion is read.
        {"empty companion", 0, 0, "", "more live horses than the companion holds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string state = good;
        if (c.at != 0) state.replace(c.at, 4, littleEndian(c.value));
        testsupport::writeFile(slot(10), state);
        fs::remove(companionOf(slot(10)));
        ASSERT_TRUE(storeCheckedCompanion(c.companion, state, companionOf(slot(10))));
        EXPECT_FALSE(load(slot(10)));
        EXPECT_EQ(GameFacade::lastLoadError(), c.reason);
        EXPECT_EQ(gFacadeState.databaseName, "running");
    }
}

TEST_F(SaveGameTest, LoadingClearsThePlayerTrainersCounter) {
    bool g = startGame();
    ASSERT_TRUE(g);
    ASSERT_TRUE(GameFacade::saveGame(slot(9).c_str(), user.c_str(), 0));
    gc::trainer* t = GameFacade::playerTrainer(1);
    ASSERT_NE(t, nullptr);
    t->transientCounter = 9;
    ASSERT_TRUE(load(slot(9))) << GameFacade::lastLoadError();
    ASSERT_NE(GameFacade::playerTrainer(1), nullptr);
    EXPECT_EQ(GameFacade::playerTrainer(1)->transientCounter, 0);
}

TEST_F(SaveGameTest, SettingsReachTheModelsMirrorsOnCreationAndLoad) {
    setGameMode(gc::kBettingLifeMode, 0);
    bool g = newGame(2, 1, true, false, 1, 1, 1, 1, 2, 0, 1, user.c_str(), CORVANEL_BIN_DIR, 2, 0, 1, 12,
                            nullptr);
    ASSERT_TRUE(g);
    EXPECT_EQ(gSiteSettings.country, 2);
    EXPECT_TRUE(gSiteSettings.metricDisplay);
    EXPECT_TRUE(gSiteSettings.kilometres);
    EXPECT_EQ(gSiteSettings.difficulty, 2);
    EXPECT_EQ(gHorseRuleSettings.difficulty, 2);
    EXPECT_TRUE(gHorseRuleSettings.noFatigue);
    EXPECT_EQ(gRules.weightUnits, 2);
    EXPECT_FALSE(gJockeyRuleSettings.singleRaceMode);
    ASSERT_TRUE(GameFacade::saveGame(slot(9).c_str(), user.c_str(), 0));

    // The slot's game is made with the slot's settings, then loaded.
    bool fresh = startGame(2);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(gRules.weightUnits, 0);
    gameSettings.fourPlacesForm = 0;
    ASSERT_TRUE(load(slot(9), 1, 0, 0)) << GameFacade::lastLoadError();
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
    bool g = startGame();
    ASSERT_TRUE(g);
    ASSERT_TRUE(GameFacade::saveGame(slot(10).c_str(), user.c_str(), 0));
    setGameMode(1, 0);
    ASSERT_TRUE(GameFacade::saveGame(slot(11).c_str(), user.c_str(), 0));
    const std::string life = testsupport::readFile(slot(10));
    const std::string other = testsupport::readFile(slot(11));
    ASSERT_GT(life.size(), other.size() + kPlayClockRecordSize);
    // Apart from the game-mode byte the mode-1 file is the start of the mode-7 one.
    std::size_t differing = 0;
    for (std::size_t i = 0; i < other.size(); ++i) differing += life[i] != other[i];
    EXPECT_EQ(differing, 1u);
}

// Every day of a season saves and loads, the year's end and the days around the end of
// February included: the calendar has no 29 February, even in a leap calendar year.
TEST_F(SaveGameTest, TheSeasonsEndsAndTheTurnOfFebruarySaveAndLoadInEveryRacingCode) {
    struct Code {
        const char* name;
        bool flatToo, jumps;
        int racingCode;
    } codes[] = {{"flat", true, false, gc::kFlatOnly},
                 {"jumps", false, true, gc::kJumpsOnly},
                 {"both codes", true, true, gc::kFlatAndJumps}};
    // Year number 3 is 1988, a leap year of the real calendar.
    constexpr int kLeapYearNumber = 3;
    constexpr int kLastOfFebruary = 59;
    auto block = std::make_unique<RaceDayData>();
    for (const Code& code : codes) {
        SCOPED_TRACE(code.name);
        bool g = startGame(1, code.flatToo, code.jumps);
        ASSERT_TRUE(g);
        ASSERT_EQ(gGame.racingCode, code.racingCode);
        const int start = gWorld.seasonStart(), end = gWorld.seasonEnd();
        const bool wraps = end < start;
        struct Day {
            const char* name;
            int year, day;
        } days[] = {{"28 February", kLeapYearNumber, kLastOfFebruary},
                    {"1 March", kLeapYearNumber, kLastOfFebruary + 1},
                    {"the season's last day", kLeapYearNumber + (wraps ? 1 : 0), end},
                    {"the next season's first day", kLeapYearNumber + 1, start}};
        for (const Day& d : days) {
            SCOPED_TRACE(d.name);
            gGame.yearNumber = d.year;
            gGame.today = d.day;
            GameFacade::beginDay(block.get(), true, true);
            ASSERT_EQ(gGame.today, d.day);
            int furthest = 0;
            for (int row = 1; row <= gEntries.dayCount(); ++row) furthest = std::max(furthest, gEntries.dayAt(row)->dayOfYear);
            if (d.day == end && !wraps) { EXPECT_EQ(furthest, end + gc::kEntriesWindowDays - 1); }
            ASSERT_TRUE(GameFacade::saveGame(slot(1).c_str(), user.c_str(), 0));
            gGame.today = 1;
            ASSERT_TRUE(load(slot(1))) << GameFacade::lastLoadError();
            EXPECT_EQ(gGame.today, d.day);
            EXPECT_EQ(gGame.yearNumber, d.year);
            ASSERT_TRUE(GameFacade::saveGame(slot(2).c_str(), user.c_str(), 0));
            EXPECT_TRUE(testsupport::readFile(slot(1)) == testsupport::readFile(slot(2)));
            EXPECT_TRUE(companionContent(slot(1)) == companionContent(slot(2)));
        }
        int month = 0, dayOfMonth = 0;
        gRules.monthDayOfDayNumber(kLastOfFebruary + 1, month, dayOfMonth);
        EXPECT_EQ(month, 3);
        EXPECT_EQ(dayOfMonth, 1);
        deleteGame();
        gWorld.releaseRecords();
    }
}

// The backup keeps the save's pair: restored after later saves, it loads as the game it was.
TEST_F(SaveGameTest, ABackupRestoredAfterThreeSavesLoads) {
    bool g = startGame();
    ASSERT_TRUE(g);
    LIB::setUserFolder(user);
    const int backedUpDay = gGame.today;
    ASSERT_TRUE(GameFacade::saveGame(slot(1).c_str(), user.c_str(), 0));
    ASSERT_TRUE(backupSaveSlot(1));
    for (int n = 1; n <= 3; ++n) {
        gGame.today = backedUpDay + n;
        ASSERT_TRUE(GameFacade::saveGame(slot(1).c_str(), user.c_str(), 0));
    }
    EXPECT_EQ(restoreSaveSlot(1), nullptr);
    EXPECT_FALSE(fs::exists(saveSlotPath(1, ".bak")));
    EXPECT_FALSE(fs::exists(saveSlotPath(1, ".bax")));
    EXPECT_FALSE(saveSlotDamaged(1));
    gGame.today = 1;
    ASSERT_TRUE(load(slot(1))) << GameFacade::lastLoadError();
    EXPECT_EQ(gGame.today, backedUpDay);
}

// A window day no window can hold is refused as before.
TEST_F(SaveGameTest, AWindowDayPastAnyWindowIsRefused) {
    bool g = startGame(1, true, true);
    ASSERT_TRUE(g);
    auto block = std::make_unique<RaceDayData>();
    GameFacade::beginDay(block.get(), true, true);
    ASSERT_TRUE(GameFacade::saveGame(slot(3).c_str(), user.c_str(), 0));
    const std::string good = testsupport::readFile(slot(3));
    const std::string horses = companionContent(slot(3));
    // The window's first day: its day of the year and year number as they stand in the file.
    const gc::day* first = gEntries.dayAt(1);
    ASSERT_TRUE(first);
    const std::string window = littleEndian(1) + littleEndian(gEntries.dayCount()) + littleEndian(first->dayOfYear) +
                               littleEndian(first->year);
    const std::size_t at = good.find(window);
    ASSERT_NE(at, std::string::npos);
    for (std::int32_t day : {gc::kDaysInYear + gc::kEntriesWindowDays, 1000, -1}) {
        SCOPED_TRACE(day);
        std::string state = good;
        state.replace(at + 8, 4, littleEndian(day));
        testsupport::writeFile(slot(3), state);
        fs::remove(companionOf(slot(3)));
        ASSERT_TRUE(storeCheckedCompanion(horses, state, companionOf(slot(3))));
        EXPECT_FALSE(load(slot(3)));
        EXPECT_EQ(GameFacade::lastLoadError(), "bad entries window");
    }
}

// ---- the companion's entries, the versions of the pair, leftovers and odd names -------------

// A state file's check as the build before this one wrote it: the state alone.
std::string stateOnlyCheck(const std::string& state) {
    gc::binaryWriter check;
    check.i32(1);
    check.i64(static_cast<std::int64_t>(state.size()));
    check.u32(ZipArchive::checksum(state.data(), state.size()));
    return check.buffer();
}

// An archive with the game's password holding the named entries in this order. A name may be
// given once with its last letter changed: it is put back in the written bytes, so that the
// archive holds that name twice, as no writer of ours would make it.
void writeArchive(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries,
                  const std::string& doubled = "") {
    fs::remove(path);
    ZipArchive zip;
    const std::string password = zipPassword(false);
    ASSERT_TRUE(zip.open(path.c_str(), password.c_str(), true));
    for (const auto& [name, bytes] : entries) ASSERT_TRUE(zip.addBytes(name.c_str(), bytes.data(), bytes.size()));
    ASSERT_TRUE(zip.close());
    if (doubled.empty()) return;
    std::string bytes = testsupport::readFile(path);
    std::string stand = doubled;
    stand.back() = static_cast<char>(stand.back() + 1);
    for (std::size_t at = bytes.find(stand); at != std::string::npos; at = bytes.find(stand, at + 1))
        bytes.replace(at, stand.size(), doubled);
    testsupport::writeFile(path, bytes);
}

std::string sideEntry(const std::string& companion, const char* name) {
    std::vector<std::uint8_t> bytes;
    if (gSaveZip.readSide(companion, name, bytes) != zipReadResult::ok) return "";
    return std::string(bytes.begin(), bytes.end());
}

// Takes one entry out of an archive in place, as a zip tool would; the rest, the archive's
// comment with it, stays.
void deleteEntry(const std::string& path, const char* name) {
    int error = 0;
    zip_t* zip = zip_open(path.c_str(), 0, &error);
    ASSERT_NE(zip, nullptr);
    const zip_int64_t index = zip_name_locate(zip, name, 0);
    ASSERT_GE(index, 0);
    ASSERT_EQ(zip_delete(zip, static_cast<zip_uint64_t>(index)), 0);
    ASSERT_EQ(zip_close(zip), 0);
}

// The companion holds one entry of horses and the check, nothing more: a second "save.txt" in
// front of the true one would hand the reader another save's horses. The check covers the horses
// too, and a companion of the build before, checked on its state alone, still loads.
TEST_F(SaveGameTest, ACompanionWithADoubledOrStrangeEntryOrOtherHorsesIsRefused) {
    ASSERT_TRUE(savedMarkedGame(3));
    const std::string state = testsupport::readFile(slot(3));
    const std::string horses = companionContent(slot(3));
    const std::string check = sideEntry(companionOf(slot(3)), "state.sum");
    ASSERT_FALSE(check.empty());
    // The same game with one horse renamed: other horses of the same number.
    gc::horseSlot* live = nullptr;
    for (gc::horseSlot* h : gWorld.horseSlots)
        if (h->horse() != nullptr && gc::horseSlot::holdsHorseState(h->state)) {
            live = h;
            break;
        }
    ASSERT_NE(live, nullptr);
    live->horse()->setName("Changeling", false);
    ASSERT_TRUE(GameFacade::saveGame(slot(4).c_str(), user.c_str(), 0));
    const std::string otherHorses = companionContent(slot(4));
    ASSERT_NE(otherHorses, horses);
    gFacadeState.databaseName = "running";
    LIB::setUserFolder(user);

    const std::string companion = companionOf(slot(3));
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> entries;
        std::string doubled;
        const char* error;
    } cases[] = {
        {"another save's horses first under a doubled name",
         {{"save.txt", otherHorses}, {"save.txu", horses}, {"state.sum", stateOnlyCheck(state)}}, "save.txt",
         "the companion file holds an unexpected or doubled entry"},
        {"a doubled check", {{"save.txt", horses}, {"state.sum", check}, {"state.sun", check}}, "state.sum",
         "the companion file holds an unexpected or doubled entry"},
        {"an entry no save writes", {{"save.txt", horses}, {"state.sum", check}, {"notes.txt", "x"}}, "",
         "the companion file holds an unexpected or doubled entry"},
        {"another save's horses under this save's check", {{"save.txt", otherHorses}, {"state.sum", check}}, "",
         "the companion's horses do not match their checksum"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeArchive(companion, c.entries, c.doubled);
        EXPECT_FALSE(load(slot(3)));
        EXPECT_EQ(GameFacade::lastLoadError(), c.error);
        EXPECT_EQ(gFacadeState.databaseName, "running");
        EXPECT_TRUE(saveSlotDamaged(3));
    }
    // The build before checked the state alone: its companions load.
    writeArchive(companion, {{"save.txt", horses}, {"state.sum", stateOnlyCheck(state)}});
    EXPECT_FALSE(saveSlotDamaged(3));
    ASSERT_TRUE(load(slot(3))) << GameFacade::lastLoadError();
    EXPECT_EQ(gFacadeState.databaseName, "mydb");
}

// A state file that reads as an older version loads unchecked only beside a companion of an
// older version: this version's companion, with its check or its mark, refuses it, whether the
// check's name lost a bit or the check was taken out of the archive.
TEST_F(SaveGameTest, AnOlderVersionIsTakenOnlyWhenTheCompanionIsOlderToo) {
    ASSERT_TRUE(savedMarkedGame(5));
    std::string state = testsupport::readFile(slot(5));
    const std::string goodCompanion = testsupport::readFile(companionOf(slot(5)));
    // 3003 and 3002 differ in one bit of the first byte.
    state[0] = static_cast<char>(state[0] ^ 1);
    ASSERT_EQ(state.substr(0, 4), littleEndian(GameFacade::kSaveVersion - 1));
    testsupport::writeFile(slot(5), state);
    gFacadeState.databaseName = "running";
    LIB::setUserFolder(user);
    const std::size_t directoryName = goodCompanion.rfind("state.sum");
    ASSERT_NE(directoryName, std::string::npos);
    struct Case {
        const char* name;
        const char* error;
    } cases[] = {{"intact", "the game-state file's version does not match its companion's"},
                 {"a bit of the check's name flipped", "the companion file holds an unexpected or doubled entry"},
                 {"the check taken out", "the game-state file's version does not match its companion's"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string companion = goodCompanion;
        if (c.name[0] == 'a') companion[directoryName] = static_cast<char>(companion[directoryName] ^ 0x20);
        testsupport::writeFile(companionOf(slot(5)), companion);
        if (c.name[0] == 't') deleteEntry(companionOf(slot(5)), "state.sum");
        EXPECT_TRUE(saveSlotDamaged(5));
        EXPECT_FALSE(load(slot(5)));
        EXPECT_EQ(GameFacade::lastLoadError(), c.error);
        EXPECT_EQ(gFacadeState.databaseName, "running");
    }
}

// A commit mark with new files that do not make a whole, checked save is no finished save: the
// slot keeps its old one, and the leftovers go.
TEST_F(SaveGameTest, ALeftoverMarkWithNewFilesThatDoNotHoldKeepsTheSave) {
    ASSERT_TRUE(savedMarkedGame(6));
    const int savedToday = gGame.today;
    const std::string state = testsupport::readFile(slot(6));
    const std::string companion = testsupport::readFile(companionOf(slot(6)));
    gGame.today = savedToday + 4;
    ASSERT_TRUE(GameFacade::saveGame(slot(9).c_str(), user.c_str(), 0));
    const std::string otherState = testsupport::readFile(slot(9));
    LIB::setUserFolder(user);
    const fs::path saves = dir.path() / "saves";
    struct Case {
        const char* name;
        const char* stateNew;       // null: no such file
        const char* companionNew;
    };
    const std::string empty, cut = state.substr(0, state.size() / 2);
    const Case cases[] = {{"both empty", empty.c_str(), empty.c_str()},
                          {"an empty state file alone", empty.c_str(), nullptr},
                          {"the state cut short", "cut", "companion"},
                          {"another save's state", "other", "companion"}};
    for (bool byLoad : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (byLoad ? ", loaded" : ", saved over"));
            auto bytesOf = [&](const char* which) -> std::string {
                const std::string w = which;
                return w == "cut" ? cut : w == "other" ? otherState : w == "companion" ? companion : "";
            };
            testsupport::writeFile(saves / "6.sav.new", bytesOf(c.stateNew));
            if (c.companionNew != nullptr) testsupport::writeFile(saves / "6.sax.new", bytesOf(c.companionNew));
            testsupport::writeFile(saves / "6.sav.commit", "");
            if (byLoad) {
                EXPECT_FALSE(saveSlotDamaged(6));
                gGame.today = 1;
                ASSERT_TRUE(load(slot(6))) << GameFacade::lastLoadError();
                EXPECT_EQ(gGame.today, savedToday);
            } else {
                ASSERT_TRUE(GameFacade::saveGame(slot(6).c_str(), user.c_str(), 0)) << GameFacade::lastSaveError();
            }
            if (byLoad) EXPECT_TRUE(testsupport::readFile(slot(6)) == state);
            for (const char* left : {"6.sav.new", "6.sax.new", "6.sav.commit"})
                EXPECT_FALSE(fs::exists(saves / left)) << left;
        }
    }
}

// A folder (or a FIFO) in place of the save or its companion: the save is refused before anything
// is written, in words that name it, and no mark is left to stick the slot; with the folder gone
// the next save is whole.
TEST_F(SaveGameTest, SomethingNotAFileInPlaceOfTheSaveFailsTheSaveInWords) {
    ASSERT_TRUE(startGame());
    const fs::path saves = dir.path() / "saves";
    for (const char* name : {"7.sav", "7.sax"}) {
        for (bool folder : {true, false}) {
            SCOPED_TRACE(std::string(name) + (folder ? " folder" : " fifo"));
            fs::remove(saves / "7.sav");
            fs::remove(saves / "7.sax");
            if (folder) fs::create_directories(saves / name / "inside");
            else ASSERT_EQ(mkfifo((saves / name).c_str(), 0600), 0);
            EXPECT_FALSE(GameFacade::saveGame(slot(7).c_str(), user.c_str(), 0));
            EXPECT_EQ(GameFacade::lastSaveError(),
                      std::string(name) + (folder ? " is a folder, not a save file" : " is not a save file"));
            for (const char* left : {"7.sav.new", "7.sax.new", "7.sav.commit"})
                EXPECT_FALSE(fs::exists(saves / left)) << left;
            EXPECT_FALSE(load(slot(7)));
            EXPECT_NE(GameFacade::lastLoadError(), "an unfinished save could not be put in place");
            fs::remove_all(saves / name);
            ASSERT_TRUE(GameFacade::saveGame(slot(7).c_str(), user.c_str(), 0)) << GameFacade::lastSaveError();
            EXPECT_TRUE(GameFacade::lastSaveError().empty());
            EXPECT_TRUE(load(slot(7))) << GameFacade::lastLoadError();
        }
    }
}

// A backup made before companions were backed up has only its state file: it is restored over
// the save's companion only when the two make a loadable pair, else the latest save stays whole.
TEST_F(SaveGameTest, ABackupWithoutItsCompanionIsRestoredOnlyWhenItPairsWithTheSaves) {
    ASSERT_TRUE(startGame());
    LIB::setUserFolder(user);
    const int backedUpDay = gGame.today;
    ASSERT_TRUE(GameFacade::saveGame(slot(2).c_str(), user.c_str(), 0));
    ASSERT_TRUE(backupSaveSlot(2));
    fs::remove(saveSlotPath(2, ".bax"));
    gGame.today = backedUpDay + 1;
    ASSERT_TRUE(GameFacade::saveGame(slot(2).c_str(), user.c_str(), 0));
    const std::string latest = testsupport::readFile(slot(2));
    const std::string latestCompanion = testsupport::readFile(companionOf(slot(2)));
    EXPECT_STREQ(restoreSaveSlot(2), kRestoreUnpaired);
    EXPECT_TRUE(testsupport::readFile(slot(2)) == latest);
    EXPECT_TRUE(testsupport::readFile(companionOf(slot(2))) == latestCompanion);
    EXPECT_TRUE(fs::exists(saveSlotPath(2, ".bak")));
    EXPECT_TRUE(fs::exists(saveSlotPath(2, ".btag")));
    gGame.today = 1;
    ASSERT_TRUE(load(slot(2))) << GameFacade::lastLoadError();
    EXPECT_EQ(gGame.today, backedUpDay + 1);

    // An older version's slot, whose companion carries no check: its backup goes back as it did.
    const std::string older = littleEndian(GameFacade::kSaveVersion - 1) + latest.substr(4);
    testsupport::writeFile(saveSlotPath(2, ".bak"), older);
    testsupport::writeFile(slot(2), "a later save");
    const std::string horses = companionContent(slot(2));
    fs::remove(companionOf(slot(2)));
    ASSERT_TRUE(gSaveZip.storeBytes(horses, companionOf(slot(2))));
    EXPECT_EQ(restoreSaveSlot(2), nullptr);
    EXPECT_TRUE(testsupport::readFile(slot(2)) == older);
    EXPECT_FALSE(fs::exists(saveSlotPath(2, ".bak")));
    ASSERT_TRUE(load(slot(2))) << GameFacade::lastLoadError();
}

}  // namespace
