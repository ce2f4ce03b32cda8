// The display and options settings file bd.i: its byte layout, defaults, checks and retry.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "app/app_settings.h"
#include "support/temp_dir.h"

namespace {

// The settings and the first-run flag are globals that outlive a test, so each test starts from a
// new folder, default settings and a cleared flag.
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir.path() / "saves");
        setDataFolder(dir.prefix());
        g_appSettings = AppSettings{};
        g_settingsFirstRun = false;
    }
    std::filesystem::path file() const { return dir.path() / "saves" / "bd.i"; }
    void writeBytes(const std::string& bytes) { testsupport::writeFile(file(), bytes); }
    // The four display values differ from the defaults (3, 2, 2, 3 against 2, 3, 1, 2), so a test
    // can tell a value read from the file from a default put in its place.
    static std::string goodFile() {
        AppSettings s;
        s.antiAliasing = 3;
        s.drawDistance = 2;
        s.crowds = 2;
        s.shadowDetail = 3;
        s.runCounter = 7;
        const auto b = encodeSettings(s);
        return std::string(reinterpret_cast<const char*>(b.data()), b.size());
    }
    testsupport::TempDir dir;
};

// Values of several bytes get different bytes where order matters: 0x04030201 must be stored as 01
// 02 03 04, so a swapped order or a shifted field shows.
TEST(SettingsBytes, FieldsSitAtTheirOffsetsLittleEndian) {
    AppSettings s;
    s.displayMode = 0x04030201;
    s.fullScreen = 1;
    s.colourDepth = 32;
    s.antiAliasing = 4;
    s.crowds = 2;
    s.reserved18 = 0xAB;
    s.raceViewValue = 90;
    s.raceViewFlag = 1;
    s.viewpoint = 11;
    s.highScoreSeasons = {1, 2, 3, 4, -5};
    s.shadowDetail = 2;
    s.noDirect3D11 = 1;
    s.runCounter = 1500;
    s.mainMenuCounter = 9;
    s.flatulenceOff = 0x77;
    s.slotDays[0] = 11;
    s.slotDays[15] = 0x01020304;
    const auto b = encodeSettings(s);
    ASSERT_EQ(b.size(), 130u);
    EXPECT_EQ(b[0], 0x01);
    EXPECT_EQ(b[3], 0x04);
    EXPECT_EQ(b[4], 1);
    EXPECT_EQ(b[5], 32);
    EXPECT_EQ(b[11], 4);
    EXPECT_EQ(b[17], 2);
    EXPECT_EQ(b[18], 0xAB);
    EXPECT_EQ(b[19], 90);
    EXPECT_EQ(b[24], 0);   // reserved, always written as 0
    EXPECT_EQ(b[25], 1);
    EXPECT_EQ(b[30], 11);
    // The five seasons take 4 bytes each from offset 31, which puts the fifth at 31 + 4 * 4 = 47;
    // -5 is 0xFFFFFFFB, hence FB there and FF at 50.
    EXPECT_EQ(b[31], 1);
    EXPECT_EQ(b[47], 0xFB);   // -5, low byte
    EXPECT_EQ(b[50], 0xFF);
    EXPECT_EQ(b[51], 2);
    EXPECT_EQ(b[52], 1);
    EXPECT_EQ(b[53], 0xDC);   // 1500 = 0x05DC
    EXPECT_EQ(b[54], 0x05);
    EXPECT_EQ(b[57], 9);
    EXPECT_EQ(b[65], 0x77);
    EXPECT_EQ(b[66], 11);
    // Slot days start at 66, so slot 15 sits at 66 + 15 * 4 = 126 and its last byte, 129, ends the
    // file.
    EXPECT_EQ(b[126], 0x04);
    EXPECT_EQ(b[129], 0x01);

    AppSettings back;
    // decodeSettings returns 130 here, the full size of the encoded settings.
    EXPECT_EQ(decodeSettings(b.data(), b.size(), back), 130u);
    EXPECT_EQ(back.displayMode, s.displayMode);
    EXPECT_EQ(back.highScoreSeasons, s.highScoreSeasons);
    EXPECT_EQ(back.slotDays, s.slotDays);
    EXPECT_EQ(back.reserved18, 0xAB);
}

TEST_F(SettingsFile, MissingFileGivesTheDefaultsAndTheFirstRunFlag) {
    readSettings();
    EXPECT_TRUE(g_settingsFirstRun);
    EXPECT_EQ(g_appSettings.antiAliasing, 2);
    EXPECT_EQ(g_appSettings.drawDistance, 3);
    EXPECT_EQ(g_appSettings.crowds, 1);
    EXPECT_EQ(g_appSettings.shadowDetail, 2);
    EXPECT_EQ(g_appSettings.viewpoint, 12);
    EXPECT_EQ(g_appSettings.noDirect3D11, 1);
    EXPECT_EQ(g_appSettings.runCounter, 0u);   // a first start keeps 0, so the second reads 1
    writeSettings();
    const std::string written = testsupport::readFile(file());
    ASSERT_EQ(written.size(), 130u);
    EXPECT_EQ(written[24], 0);
}

// One value out of range rejects the checked display values together: draw distance and crowds
// were valid in the file and still go back to 3 and 1.
TEST_F(SettingsFile, BadFileIsDeletedAndTheDefaultsApply) {
    std::string bytes = goodFile();
    bytes[11] = 7;   // anti-aliasing outside 1..4
    bytes[0] = 3;    // display mode has no default: it keeps what the deleted file held
    writeBytes(bytes);
    readSettings();
    EXPECT_FALSE(std::filesystem::exists(file()));
    EXPECT_EQ(g_appSettings.antiAliasing, 2);
    EXPECT_EQ(g_appSettings.drawDistance, 3);
    EXPECT_EQ(g_appSettings.crowds, 1);
    EXPECT_EQ(g_appSettings.shadowDetail, 2);
    EXPECT_EQ(g_appSettings.displayMode, 3u);
    EXPECT_TRUE(g_settingsFirstRun);
}

// Unlike a bad anti-aliasing value, these three are corrected in memory while the other values of
// the file are kept.
TEST_F(SettingsFile, ChecksAndForcedValuesOfAGoodFile) {
    std::string bytes = goodFile();
    bytes[51] = 0;    // shadow detail 0 reads as 1, the file stays
    bytes[25] = 5;    // forced to 0
    bytes[57] = 5;    // forced to 0
    writeBytes(bytes);
    readSettings();
    EXPECT_TRUE(std::filesystem::exists(file()));
    EXPECT_FALSE(g_settingsFirstRun);
    EXPECT_EQ(g_appSettings.shadowDetail, 1);
    EXPECT_EQ(g_appSettings.raceViewFlag, 0);
    EXPECT_EQ(g_appSettings.mainMenuCounter, 0);
    EXPECT_EQ(g_appSettings.antiAliasing, 3);
    EXPECT_EQ(g_appSettings.crowds, 2);
}

// The counter goes up by one on a read until it has reached 1501, after which the next read starts
// again at 1.
TEST_F(SettingsFile, RunCounterRule) {
    struct Case {
        std::uint32_t stored, read;
    };
    for (const Case c : {Case{1500, 1501}, Case{1501, 1}, Case{0, 1}, Case{1, 2}, Case{41, 42}}) {
        std::string bytes = goodFile();
        // Writes the counter low byte first at offsets 53 to 56: 1500 becomes DC 05 00 00.
        for (int i = 0; i < 4; ++i) bytes[static_cast<std::size_t>(53 + i)] = static_cast<char>((c.stored >> (8 * i)) & 0xFF);
        writeBytes(bytes);
        readSettings();
        EXPECT_EQ(g_appSettings.runCounter, c.read) << "stored " << c.stored;
        // Saving stores the counter as read and does not advance it again: after 1500 the low byte
        // is that of 1501, 0xDD.
        writeSettings();
        const std::string written = testsupport::readFile(file());
        EXPECT_EQ(static_cast<unsigned char>(written[53]), c.read & 0xFF);
    }
}

TEST_F(SettingsFile, ShortOrEmptyFileNeverCrashes) {
    // Twelve bytes cover offsets 0 to 11, so anti-aliasing is the last field present.
    writeBytes(goodFile().substr(0, 12));   // anti-aliasing read, draw distance missing: bad file
    // Zeroed first, so the 3 below must have been set by the read.
    g_appSettings.drawDistance = 0;
    readSettings();
    EXPECT_EQ(g_appSettings.drawDistance, 3);
    EXPECT_FALSE(std::filesystem::exists(file()));
    writeBytes("");
    readSettings();
    EXPECT_EQ(g_appSettings.antiAliasing, 2);
}

TEST_F(SettingsFile, SlotDaySetterWritesTheFile) {
    readSettings();
    setSlotDay(4, 210);
    AppSettings back;
    // The file is read without a call to writeSettings, which shows that the setter saves by
    // itself; decoding into a separate object keeps the global out of the check.
    const std::string written = testsupport::readFile(file());
    ASSERT_EQ(written.size(), 130u);
    decodeSettings(reinterpret_cast<const std::uint8_t*>(written.data()), written.size(), back);
    EXPECT_EQ(back.slotDays[4], 210);
    EXPECT_EQ(slotDay(4), 210);
    clearSlotDay(4);
    EXPECT_EQ(slotDay(4), 0);
    // Slot 99 lies beyond the 16 slots and answers 0, the same as a cleared slot.
    EXPECT_EQ(slotDay(99), 0);
}

}  // namespace
