// The general settings block genset.idx: forced values, the range check and the deleted bad file.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <string>

#include "app/app_settings.h"
#include "app/game_flow.h"
#include "app/general_settings.h"
#include "facade/game_facade.h"
#include "support/temp_dir.h"

namespace {

// Runs the reading and saving of genset.idx against a real file in a temporary folder, with
// g_generalSettings as the state shared by the tests and the code they call. The fixture points
// the data folder at that directory, a test puts bytes there, and a read merges them into the
// global block. The tests then look at the block, at the return value and at whether the file is
// still there. A read returns true only where the file was refused and deleted; a missing, ignored
// or accepted file gives false. The last test needs no file and sets the block directly.
class GeneralSettingsFile : public ::testing::Test {
protected:
    // The block is global and outlives a test, so it is cleared here; otherwise values from the
    // test before could pass for values read from the file.
    void SetUp() override {
        std::filesystem::create_directories(dir.path() / "saves");
        setDataFolder(dir.prefix());
        g_generalSettings.clear();
    }
    std::filesystem::path file() const { return dir.path() / "saves" / "genset.idx"; }
    // The file is the plain memory image of the block, with no header, so an offset in the block
    // is the same offset in the file.
    void writeBlock(const GeneralSettings& block) {
        testsupport::writeFile(file(), std::string(reinterpret_cast<const char*>(block.data()), kGeneralSettingsSize));
    }
    // These values differ from what a read without a file leaves (region 2 against 1, menu option
    // 4 against 2), so a test can tell which source a value came from.
    static GeneralSettings validBlock() {
        GeneralSettings b;
        b.setGameMode(3);
        b.setInt(GeneralSettings::kHomeRegion, 2);
        b.setInt(GeneralSettings::kPlayerCount, 1);
        b.setInt(GeneralSettings::kMenuOption, 4);
        b.setInt(GeneralSettings::kWarmUpDays, 35);
        return b;
    }
    testsupport::TempDir dir;
};

TEST_F(GeneralSettingsFile, MissingFileStillForcesTheBettingMode) {
    g_generalSettings.setGameMode(2);
    EXPECT_FALSE(readGeneralSettings());
    EXPECT_EQ(g_generalSettings.gameMode(), 7);
    EXPECT_EQ(g_generalSettings.getInt(GeneralSettings::kSilksCount), 82);
    EXPECT_EQ(g_generalSettings.getInt(GeneralSettings::kMenuOption), 2);
}

TEST_F(GeneralSettingsFile, GoodFileIsReadWithModeForcedAndWarmUpCleared) {
    writeBlock(validBlock());
    EXPECT_FALSE(readGeneralSettings());
    EXPECT_EQ(g_generalSettings.gameMode(), 7);   // game mode 3 is accepted and runs in mode 7
    EXPECT_EQ(g_generalSettings.getInt(GeneralSettings::kHomeRegion), 2);
    EXPECT_EQ(g_generalSettings.getInt(GeneralSettings::kMenuOption), 4);
    EXPECT_EQ(g_generalSettings.getInt(GeneralSettings::kWarmUpDays), 0);
    EXPECT_TRUE(std::filesystem::exists(file()));
}

// Region 5 and player count 0 are tried one at a time on an otherwise good block, so each has to
// be refused by itself.
TEST_F(GeneralSettingsFile, FailingTheRangeCheckDeletesTheFile) {
    for (int variant = 0; variant < 2; ++variant) {
        GeneralSettings b = validBlock();
        if (variant == 0) b.setInt(GeneralSettings::kHomeRegion, 5);
        else b.setInt(GeneralSettings::kPlayerCount, 0);
        writeBlock(b);
        g_generalSettings.clear();
        EXPECT_TRUE(readGeneralSettings()) << variant;
        EXPECT_FALSE(std::filesystem::exists(file()));
        EXPECT_FALSE(readGeneralSettings());   // the second try finds no file
    }
}

TEST_F(GeneralSettingsFile, ABlockWithoutRegionIsIgnored) {
    GeneralSettings b = validBlock();
    b.setInt(GeneralSettings::kHomeRegion, 0);
    // Option 5 lies within the accepted 1 to 5, so finding 2 afterwards shows that the block was
    // skipped, not that the option was corrected.
    b.setInt(GeneralSettings::kMenuOption, 5);
    writeBlock(b);
    g_generalSettings.setInt(GeneralSettings::kHomeRegion, 1);
    g_generalSettings.setInt(GeneralSettings::kPlayerCount, 1);
    EXPECT_FALSE(readGeneralSettings());
    EXPECT_EQ(g_generalSettings.getInt(GeneralSettings::kMenuOption), 2);   // not taken from the file
}

TEST_F(GeneralSettingsFile, SavedBlockRoundTripsWithItsFlagCleared) {
    g_generalSettings = validBlock();
    g_generalSettings.setByte(GeneralSettings::kWriteFlag, 1);
    // An arbitrary offset with no named field: its value must survive both ways, which shows that
    // the whole block is carried. 0x5A is below 0x80, so it compares equal even where char is
    // signed.
    g_generalSettings.setByte(1234, 0x5A);
    saveGeneralSettings();
    const std::string bytes = testsupport::readFile(file());
    ASSERT_EQ(bytes.size(), kGeneralSettingsSize);
    EXPECT_EQ(bytes[GeneralSettings::kWriteFlag], 0);
    EXPECT_EQ(bytes[1234], 0x5A);
    g_generalSettings.clear();
    EXPECT_FALSE(readGeneralSettings());
    EXPECT_EQ(g_generalSettings.getByte(1234), 0x5A);
}

// Files that are short, too long or noise: the block takes what a whole read gives, and what is
// left is either a block that passes the check or the defaults with the file deleted.
TEST_F(GeneralSettingsFile, ShortLongAndRandomFilesGiveTheDefaultsOrAPassingBlock) {
    const GeneralSettings good = validBlock();
    const std::string whole(reinterpret_cast<const char*>(good.data()), kGeneralSettingsSize);
    // The fixed seed gives the same noise on every run, so a failure can be repeated.
    std::mt19937 random(7160);
    std::string noise(kGeneralSettingsSize, '\0');
    for (char& c : noise) c = static_cast<char>(random() & 0xFF);
    std::string noiseWithRegion = noise;
    // The explicit length 4 is needed because the literal holds zero bytes, at which a plain C
    // string would end. The bytes are little-endian: 02 00 00 00 is region 2.
    noiseWithRegion.replace(GeneralSettings::kHomeRegion, 4, std::string("\x02\0\0\0", 4));
    noiseWithRegion.replace(GeneralSettings::kPlayerCount, 4, std::string("\0\0\0\0", 4));
    enum Kept { kept, deleted, either };   // a random region may be ignored (<= 0) or refused
    const struct Case {
        const char* what;
        std::string bytes;
        Kept file;
        // The region expected after the read: 2 where the file supplied it, 1 where the default
        // stands.
        std::int32_t region;
    } cases[] = {
        {"empty", "", kept, 1},
        {"only the first bytes, the region among them", whole.substr(0, 10), kept, 2},
        {"cut after the player count", whole.substr(0, 60), kept, 2},
        {"a block and more", whole + std::string(4000, '\x7F'), kept, 2},
        {"noise", noise, either, 1},
        {"noise with a region and no players", noiseWithRegion, deleted, 1},
    };
    for (const Case& c : cases) {
        testsupport::writeFile(file(), c.bytes);
        g_generalSettings.clear();
        readGeneralSettingsWithDefaults();
        if (c.file != either) { EXPECT_EQ(std::filesystem::exists(file()), c.file == kept) << c.what; }
        EXPECT_TRUE(isGeneralSettingsValid(g_generalSettings)) << c.what;
        EXPECT_EQ(g_generalSettings.getInt(GeneralSettings::kHomeRegion), c.region) << c.what;
        EXPECT_EQ(g_generalSettings.gameMode(), 7) << c.what;
        const std::int32_t option = g_generalSettings.getInt(GeneralSettings::kMenuOption);
        EXPECT_TRUE(option >= 1 && option <= 5) << c.what;
    }
}

TEST_F(GeneralSettingsFile, DefaultsNameThePlayersAndAnOptionOutsideItsRangeReadsAsTwo) {
    GeneralSettings b = validBlock();
    b.setInt(GeneralSettings::kMenuOption, 9);
    writeBlock(b);
    readGeneralSettingsWithDefaults();
    EXPECT_EQ(g_generalSettings.getInt(GeneralSettings::kMenuOption), 2);

    // The block is not cleared here and still holds region 2 from the first read, so region 1
    // below shows that the defaults replace old contents.
    std::filesystem::remove(file());
    readGeneralSettingsWithDefaults();   // no file: the defaults stand
    EXPECT_EQ(g_generalSettings.getInt(GeneralSettings::kHomeRegion), 1);
    EXPECT_EQ(g_generalSettings.getByte(13), 1);   // flat racing on
    EXPECT_EQ(g_generalSettings.getByte(12), 0);   // jumps off
    EXPECT_EQ(g_generalSettings.getInt(GeneralSettings::kPlayerCount), 1);
    for (int n = 1; n <= 6; ++n) {
        // Names take 21 bytes each from offset 76: player 3 starts at 76 + 42 = 118, and the sixth
        // ends at 201, just before the silks at 202.
        const char* name = reinterpret_cast<const char*>(g_generalSettings.data() + 76 + 21 * (n - 1));
        EXPECT_EQ(std::string(name), "Player " + std::to_string(n));
        // Silks records are 8 bytes apart, so player 6 has its record at 202 + 40 = 242; offsets 0
        // and 6 in it are sampled.
        EXPECT_EQ(g_generalSettings.getByte(202 + 8 * (n - 1)), n);   // every silks value is the number
        EXPECT_EQ(g_generalSettings.getByte(202 + 8 * (n - 1) + 6), n);
    }
    const std::uint8_t raceOptions[] = {2, 0, 1, 1};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(g_generalSettings.getByte(404 + static_cast<std::size_t>(i)), raceOptions[i]);
}

TEST_F(GeneralSettingsFile, TheSavedBlockCarriesTheLegendsDatabaseValue) {
    g_generalSettings = validBlock();
    g_generalSettings.setInt(GeneralSettings::kLegendsDatabase, 12345);
    saveGeneralSettings();
    const std::string bytes = testsupport::readFile(file());
    ASSERT_EQ(bytes.size(), kGeneralSettingsSize);
    GeneralSettings read;
    // The bytes are copied into a separate block instead of being read through
    // readGeneralSettings, so this checks what was saved, untouched by the changes a read makes.
    std::memcpy(read.data(), bytes.data(), kGeneralSettingsSize);
    EXPECT_EQ(read.getInt(GeneralSettings::kLegendsDatabase), GameFacade::legendsDatabaseValue());
}

}  // namespace

namespace {

// The one current player of the shell and the screens: a number past the game's players (a block
// left from a larger game) is the first player, not a player the game does not have.
TEST(GeneralSettingsQueries, TheCurrentPlayerIsOneOfTheGamesPlayers) {
    // A stored number counts only from 1 up to the player count: with 3 players 3 stays 3, with 2
    // players 6 becomes 1, and 0 or -2 also give 1. A player count of 0 is reported as 1.
    const struct {
        std::int32_t players, stored, current;
    } cases[] = {{1, 1, 1}, {3, 2, 2}, {3, 3, 3}, {1, 3, 1}, {2, 6, 1}, {0, 1, 1}, {4, 0, 1}, {4, -2, 1}, {6, 7, 1}};
    for (const auto& c : cases) {
        g_generalSettings.clear();
        g_generalSettings.setInt(GeneralSettings::kPlayerCount, c.players);
        g_generalSettings.setInt(flowsettings::kCurrentPlayer, c.stored);
        EXPECT_EQ(currentPlayer(), c.current) << c.players << " players, stored " << c.stored;
        EXPECT_EQ(playerCount(), c.players < 1 ? 1 : c.players);
    }
    g_generalSettings.clear();
    EXPECT_FALSE(punterMode());
    g_generalSettings.setByte(GeneralSettings::kPunterMode, 1);
    g_generalSettings.setGameMode(3);
    EXPECT_TRUE(punterMode());
    // Mode 3 stays 3 because nothing is read here; the change to mode 7 belongs to the read.
    EXPECT_EQ(gameMode(), 3);
    g_generalSettings.clear();
}

}  // namespace
