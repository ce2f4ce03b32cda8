// The general settings block genset.idx: forced values, the range check and the deleted bad file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/app_settings.h"
#include "app/general_settings.h"
#include "support/temp_dir.h"

namespace {

class GeneralSettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir.path() / "saves");
        setDataFolder(dir.prefix());
        g_generalSettings.clear();
    }
    std::filesystem::path file() const { return dir.path() / "saves" / "genset.idx"; }
    void writeBlock(const GeneralSettings& block) {
        testsupport::writeFile(file(), std::string(reinterpret_cast<const char*>(block.data()), kGeneralSettingsSize));
    }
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

}  // namespace
