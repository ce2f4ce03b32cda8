// The engine's global commands: generator, clock and rate, keys, log, folders and files, fatal
// errors, switches and the device read-back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "device_fixture.h"
#include "engine3d/core/effect_table.h"
#include "engine3d/core/engine_commands.h"
#include "framework/core/KMiscTools.h"
#include "framework/window/KWindowD3D11.h"
#include "framework/window/KWindowD3D9.h"
#include "platform/win32/keys.h"
#include "tests/support/temp_dir.h"

namespace enginetest {
namespace {

// The time moves only when a test writes it, so durations come out exact and no test has to wait.
uint32_t fakeNow = 0;
uint32_t fakeClock() { return fakeNow; }

class EngineCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The commands keep global state, so it is reset on both sides of a test. The clock and
        // the render mode are global as well and are put back in TearDown.
        engineCommandsReset();
        k3dMilliseconds = fakeClock;
        fakeNow = 0;
        savedMode_ = renderMode;
    }
    void TearDown() override {
        engineCommandsReset();
        k3dMilliseconds = KMiscTools::getMilliseconds;
        // Pressed keys are held by the platform layer. One left down would be seen by the next
        // test's first poll.
        platform::clearKeyStates();
        renderMode = savedMode_;
    }
    int savedMode_ = 0;
};

TEST_F(EngineCommandsTest, GeneratorStartsFromSeedOne) {
    EXPECT_EQ(randomNext(), 41);
    // 51235 is 32768 + 18467: a draw of fifteen bits would lose the top bit and give 18467.
    EXPECT_EQ(randomNext(), 51235) << "all sixteen bits, not fifteen";
    EXPECT_EQ(randomNext(), 6334);
    // A clock of 1 ms makes the seed one again, so the sequence starts over with 41.
    fakeNow = 1;
    randomSeed();
    EXPECT_EQ(randomNext(), 41) << "seeded with the milliseconds";
}

TEST_F(EngineCommandsTest, RandomIntDrawsInsideItsClampedRange) {
    struct Case {
        // low and high are the arguments, lowest and highest the ends that the draws must reach.
        // High is clamped to 65535 first, then a low above it becomes 0. So 70000 to 80000 turns
        // into 70000 to 65535 and then into 0 to 65535.
        unsigned low, high, lowest, highest;
    } cases[] = {
        {5, 3, 0, 3},            // low above high falls to 0
        {0, 100000, 0, 65535},   // high clamped
        {7, 7, 7, 7},
        {0, 0xFFFFFFFFu, 0, 65535},
        {70000, 80000, 0, 65535},  // both past the clamp
    };
    for (const Case& c : cases) {
        // Each case starts from seed one, so the same numbers are drawn on each run and the result
        // does not depend on luck.
        engineCommandsReset();
        unsigned seenLow = ~0u, seenHigh = 0;
        // The widest range has 65536 values, so 200000 draws give about three for each, enough for
        // this fixed sequence to meet both ends.
        for (int i = 0; i < 200000; ++i) {
            const unsigned r = randomInt(c.low, c.high);
            seenLow = std::min(seenLow, r);
            seenHigh = std::max(seenHigh, r);
        }
        EXPECT_EQ(seenLow, c.lowest) << c.low << ".." << c.high;
        EXPECT_EQ(seenHigh, c.highest) << c.low << ".." << c.high;
    }
}

TEST_F(EngineCommandsTest, RandomFloatStaysInsideItsRangeAndLeavesTheEngineSeed) {
    std::srand(3);
    for (int i = 0; i < 5000; ++i) {
        const float r = randomFloat(-2.0f, 6.0f);
        ASSERT_GE(r, -2.0f);
        ASSERT_LE(r, 6.0f);
    }
    // Still the first draw from seed one: none of the 5000 calls used the engine's own generator.
    EXPECT_EQ(randomNext(), 41);
}

TEST_F(EngineCommandsTest, TimeSecondsIsTheDurationOfThePreviousFrame) {
    fakeNow = 5000;
    k3dUpdateTime();
    EXPECT_EQ(k3dTimeSeconds(), 0.0f) << "the first frame starts the clock";
    // Each frame resets the time, lets the clock move and updates. The results are 5025 - 5000 =
    // 25 ms and then 5041 - 5025 = 16 ms, given in seconds.
    k3dResetTime();
    fakeNow = 5025;
    k3dUpdateTime();
    EXPECT_FLOAT_EQ(k3dTimeSeconds(), 0.025f);
    k3dResetTime();
    fakeNow = 5041;
    k3dUpdateTime();
    EXPECT_FLOAT_EQ(k3dTimeSeconds(), 0.016f);
}

TEST_F(EngineCommandsTest, FrameRateIsSixtyUntilAFullSecondHasPassed) {
    fakeNow = 200;
    // The 44 calls run from 200 to 1060 ms, less than a second after the first, so the starting
    // value of 60 is still given.
    for (int frame = 0; frame < 44; ++frame, fakeNow += 20) EXPECT_EQ(k3dFrameRate(), 60) << frame;
    fakeNow = 1200;
    // At 1200 a full 1000 ms have passed, and this call is counted too: 44 + 1 = 45.
    EXPECT_EQ(k3dFrameRate(), 45) << "the frames of the first second";
    fakeNow = 1700;
    EXPECT_EQ(k3dFrameRate(), 45);
    fakeNow = 2200;
    // The second count began after 1200 and holds the calls at 1700 and 2200. Until it is complete
    // the previous rate is repeated.
    EXPECT_EQ(k3dFrameRate(), 2);
}

TEST_F(EngineCommandsTest, KeyReleasedOncePerPressAndRelease) {
    const int slotA = 25;
    // The rest of the test means nothing if the slot does not stand for the key that is pressed.
    ASSERT_EQ(keySlotVirtualKey(slotA), 'A');
    platform::setKeyState('A', true);
    keyPoll();
    EXPECT_EQ(keyState(slotA), 1);
    EXPECT_EQ(keyReleased(slotA), 0) << "held";
    keyPoll();
    EXPECT_EQ(keyState(slotA), 1) << "a held key stays 1";
    platform::setKeyState('A', false);
    // keyReleased goes by what the polls saw and not by the key itself, so without a new poll the
    // key still counts as held.
    EXPECT_EQ(keyReleased(slotA), 0) << "not until a poll saw it go up";
    keyPoll();
    EXPECT_EQ(keyState(slotA), 2);
    // State 2 outlasts further polls, so a release is not lost when nobody asks at once.
    // keyReleased answers 1 for it and sets the slot back to 0, which is why the second question
    // gets 0.
    keyPoll();
    EXPECT_EQ(keyState(slotA), 2) << "kept until consumed";
    EXPECT_EQ(keyReleased(slotA), 1);
    EXPECT_EQ(keyReleased(slotA), 0);
    EXPECT_EQ(keyState(slotA), 0);
}

TEST_F(EngineCommandsTest, KeyTableSlots) {
    // The keys are Windows virtual-key codes. Several rows are the two ends of a run: slots 10 to
    // 21 cover 0x70 to 0x7B (F1 to F12), and slots 51 to 60 cover the digits 0 to 9. Slots 99 and
    // -1 lie outside the table and answer 0.
    struct Case {
        int slot, key;
    } cases[] = {{0, 0x25}, {3, 0x27}, {5, 0x10}, {6, 0x10}, {9, 0x11}, {10, 0x70}, {21, 0x7B}, {50, 'Z'},
                 {51, '0'}, {60, '9'}, {61, 0x60}, {73, 0x6D}, {76, 0x0C}, {82, 0xBA}, {88, 0xC0}, {89, 0xDB},
                 {92, 0xDE}, {93, 0x23}, {98, 0x21}, {99, 0}, {-1, 0}};
    for (const Case& c : cases) EXPECT_EQ(keySlotVirtualKey(c.slot), c.key) << c.slot;
    platform::setKeyState(0x10, true);
    keyPoll();
    EXPECT_EQ(keyState(5), 1);
    EXPECT_EQ(keyState(6), 1) << "both shift slots poll the same key";
    // This clears only the polled states. The key is still down in the platform layer, so another
    // poll would set both slots to 1 again.
    keyClearAll();
    EXPECT_EQ(keyState(5), 0);
    EXPECT_EQ(keyState(99), 0);
    EXPECT_EQ(keyReleased(-3), 0);
}

// A home folder of the test's own, so the documents folder is a scratch one.
class EngineLogTest : public EngineCommandsTest {
protected:
    void SetUp() override {
        EngineCommandsTest::SetUp();
        const char* home = std::getenv("HOME");
        // Copied into a string, because the pointer from getenv may no longer be good after
        // setenv.
        savedHome_ = home ? home : "";
        setenv("HOME", dir_.path().c_str(), 1);
        // Unset so that the documents folder is found from the scratch HOME alone.
        unsetenv("XDG_CONFIG_HOME");
        logFolder_ = dir_.path() / "Documents" / "Trevassa6";
    }
    void TearDown() override {
        // The engine is reset while HOME still names the scratch folder, and only then is the real
        // one put back.
        EngineCommandsTest::TearDown();
        setenv("HOME", savedHome_.c_str(), 1);
    }
    // The file is read while the log may still be open, so the tests also need each logWrite to
    // reach the disk at once.
    std::string logText() { return testsupport::readFile(logFolder_ / "log.txt"); }

    testsupport::TempDir dir_;
    std::string savedHome_;
    std::filesystem::path logFolder_;
};

TEST_F(EngineLogTest, WritesNothingWithoutTheFolderAndTriesAgainLater) {
    // The line is dropped and logFile stays null, so the next write tries to open the file again.
    logWrite("lost", true);
    EXPECT_EQ(k3dCore.logFile, nullptr);
    EXPECT_FALSE(std::filesystem::exists(logFolder_)) << "the engine does not make its folder";
    std::filesystem::create_directories(logFolder_);
    logWrite("kept", true);
    // The second argument says whether a line end follows the text.
    logWrite(" and more", false);
    EXPECT_EQ(logText(), "kept\n and more");
}

TEST_F(EngineLogTest, LogStartsEmptyAndContinuesAfterAClose) {
    std::filesystem::create_directories(logFolder_);
    testsupport::writeFile(logFolder_ / "log.txt", "an earlier run\n");
    logWrite("first", true);
    EXPECT_EQ(logText(), "first\n") << "a new run truncates";
    logClose();
    // Only the first opening of a run empties the file. Opening it again after logClose appends,
    // so the first line is kept.
    logWrite("after the close", true);
    EXPECT_EQ(logText(), "first\nafter the close\n");
    const std::string longLine(600, 'x');
    logWrite(longLine.c_str(), true);
    EXPECT_EQ(logText(), "first\nafter the close\n" + longLine + "\n") << "long lines are written whole";
}

TEST_F(EngineLogTest, ShaderReportListsTheOptionsThatAreOn) {
    std::filesystem::create_directories(logFolder_);
    // Only the first and the fourth option are on, so the report names just the water and the
    // terrain normal mapping.
    k3dSetShaderOptions(true, false, false, true, false);
    EXPECT_EQ(logText(), "\n\nShaders supported\n\tWater on\n\tTerrain normal mapping on\n\n\n\n\n");
    EXPECT_TRUE(k3dCore.waterOn);
    EXPECT_TRUE(k3dCore.terrainNormalMappingOn);
    EXPECT_FALSE(k3dCore.depthOfFieldOn);
    logClose();
    // A log opened again after a close appends, so the file is removed to let the second report be
    // compared alone.
    std::filesystem::remove(logFolder_ / "log.txt");
    // Without shader support the report leaves the options out and none is stored, although four
    // of them are passed as on.
    k3dCore.shadersSupported = false;
    k3dSetShaderOptions(false, true, true, true, true);
    EXPECT_EQ(logText(), "\n\nShaders not supported\n\n\n");
    EXPECT_FALSE(k3dCore.realTimeShadowsOn) << "nothing stored without shaders";
}

TEST_F(EngineCommandsTest, PushAndPopTheCurrentFolder) {
    testsupport::TempDir dir;
    const std::filesystem::path start = std::filesystem::current_path();
    k3dSaveCurrentDirectory();
    EXPECT_EQ(std::filesystem::path(k3dSavedDirectory()), start);
    ASSERT_TRUE(k3dPushDirectory(dir.path().c_str()));
    // current_path gives the resolved folder, while the temporary path may lead through a link, so
    // the expected side is made canonical.
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(dir.path()));
    k3dPopDirectory();
    EXPECT_EQ(std::filesystem::current_path(), start);
    // The folder to return to is stored before the change is tried. A failed push therefore leaves
    // the current folder alone but has already replaced the remembered one.
    EXPECT_FALSE(k3dPushDirectory((dir.path() / "missing").c_str()));
    EXPECT_EQ(std::filesystem::current_path(), start);
    EXPECT_EQ(std::filesystem::path(k3dCore.pushedDirectory), start) << "the remembered folder is still replaced";
}

TEST_F(EngineCommandsTest, FilesAreReadWholeWithATerminatingZero) {
    testsupport::TempDir dir;
    // The length is given because a string made from the literal alone would end at the zero after
    // "ab". The read must return all 4 bytes and one added zero, 5 in all.
    testsupport::writeFile(dir.file("a.bin"), std::string("ab\0c", 4));
    EXPECT_TRUE(fileExists(dir.file("a.bin").c_str()));
    EXPECT_FALSE(fileExists(dir.path().c_str())) << "a folder is no file";
    EXPECT_FALSE(fileExists(dir.file("none").c_str()));
    EXPECT_FALSE(fileExists(""));
    std::vector<char> data;
    ASSERT_TRUE(fileReadAll(dir.file("a.bin").c_str(), data));
    EXPECT_EQ(data, (std::vector<char>{'a', 'b', '\0', 'c', '\0'}));
    // Filled beforehand to show that a failed read leaves the caller's data as it was.
    data = {'x'};
    EXPECT_FALSE(fileReadAll(dir.file("none").c_str(), data));
    EXPECT_EQ(data, std::vector<char>{'x'});
    testsupport::writeFile(dir.file("empty"), "");
    // An empty file is a success with just the closing zero, which sets it apart from a missing
    // one.
    ASSERT_TRUE(fileReadAll(dir.file("empty").c_str(), data));
    EXPECT_EQ(data, std::vector<char>{'\0'});
}

TEST_F(EngineCommandsTest, FatalErrorTextNamesTheRenderMode) {
    // Only modes 3 and 4 add a DirectX name. Other modes show the text as it is.
    struct Case {
        int mode;
        const char* shown;
    } cases[] = {{3, "No device - DirectX 9"}, {4, "No device - DirectX 11"}, {1, "No device"}, {0, "No device"}};
    for (const Case& c : cases) {
        renderMode = c.mode;
        EXPECT_EQ(k3dFatalErrorText("No device"), c.shown) << c.mode;
    }
    renderMode = 3;
    // One of the 2048 characters is the closing zero, which leaves 2047. A text of 3000 fills them
    // all, so the render mode's name is cut off too.
    EXPECT_EQ(k3dFatalErrorText(std::string(3000, 'e').c_str()).size(), 2047u) << "held in a 2048-character buffer";
}

TEST_F(EngineCommandsTest, FatalErrorShowsTheBoxAndEndsWithCodeZero) {
    // EXPECT_EXIT looks for the text in the child's error output, and a real dialog would wait
    // there for a click.
    setenv("CORVANEL_NO_DIALOGS", "1", 1);
    // In this style the child process starts the test program anew and runs this test up to the
    // statement that ends it, so the setup lines above take effect there too.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    renderMode = 3;
    EXPECT_EXIT(k3dFatalErrorShow("Failed to create buffer"), ::testing::ExitedWithCode(0),
                "Failed to create buffer - DirectX 9");
    // The error was raised in the child process, so nothing is pending in this one.
    // fatalErrorPrepare, in contrast, only records the text here, and fatalErrorBox is what ends
    // the program.
    EXPECT_FALSE(fatalErrorPending());
    fatalErrorPrepare("Lost the device");
    EXPECT_TRUE(fatalErrorPending());
    EXPECT_EXIT(fatalErrorBox(), ::testing::ExitedWithCode(0), "Lost the device");
}

TEST_F(EngineCommandsTest, InstalledHooksSendTheWindowsFatalErrorsThroughTheEngineBox) {
    setenv("CORVANEL_NO_DIALOGS", "1", 1);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Install passes the engine's functions to the window layers and the log. From then on
    // k3dFatalError, called as the window code does, ends in the engine's box.
    engineCommandsInstall();
    EXPECT_EQ(engineLogWrite != nullptr, true);
    EXPECT_EQ(KWindowD3D11::engineHooks().fatalErrorPending, fatalErrorPending);
    renderMode = 3;
    // The window layer's own box would say DirectX 11 whatever the mode.
    EXPECT_EXIT(k3dFatalError("Failed to map buffer"), ::testing::ExitedWithCode(0),
                "Failed to map buffer - DirectX 9");
    // The hooks belong to the window classes and are not put back by the fixture, so the test
    // restores the empty ones itself.
    KWindowD3D11::setEngineHooks(KD3D11EngineHooks());
    KWindowD3D9::setEngineHooks(KD3D9EngineHooks());
    engineLogWrite = nullptr;
}

TEST_F(EngineCommandsTest, SwitchesAndSmallCounters) {
    EXPECT_TRUE(k3dCore.renderPaths[0]);
    for (int i = 1; i < kRenderPathCount; ++i) EXPECT_FALSE(k3dCore.renderPaths[i]);
    // The twelve switches fill renderPaths in order, so the second and the last argument are
    // entries 1 and 11. Entry 0, on after a reset, is turned off.
    k3dSetRenderPaths(false, true, false, false, false, false, false, false, false, false, false, true);
    EXPECT_FALSE(k3dCore.renderPaths[0]);
    EXPECT_TRUE(k3dCore.renderPaths[1]);
    EXPECT_TRUE(k3dCore.renderPaths[11]);
    EXPECT_FLOAT_EQ(k3dAnimatedCrowdDistance(), 500.0f);
    k3dSetAnimatedCrowd(true, 250.0f);
    EXPECT_TRUE(k3dAnimatedCrowd());
    EXPECT_FLOAT_EQ(k3dAnimatedCrowdDistance(), 250.0f);
    k3dSetNight(true);
    EXPECT_TRUE(k3dNight());
    EXPECT_FLOAT_EQ(k3dCore.shadowLightDirection.y, -0.75f);
    // The numbers start at 0 after a reset and go up by one with each call.
    EXPECT_EQ(k3dNextId(), 0);
    EXPECT_EQ(k3dNextId(), 1);
    antiAliasModesReset();
    // The second call must build the lists anew. If it appended, each would hold eight entries.
    antiAliasModesReset();
    EXPECT_EQ(k3dCore.antiAliasSamples9, (std::vector<int32_t>{0, 2, 4, 8}));
    EXPECT_EQ(k3dCore.antiAliasSamples11, (std::vector<int32_t>{0, 2, 4, 8}));
}

TEST_F(EngineCommandsTest, EffectFreeNumberSearchesOneToAHundred) {
    // The table is global and may hold effects of other tests, so it is emptied before and after.
    for (auto& e : effectTable) e.reset();
    EXPECT_EQ(effectFreeNumber(), 1);
    effectTable[0] = std::make_unique<K3D::cSpecialEffect>();
    // Number n is kept at index n - 1. Indices 0 and 2 are numbers 1 and 3, so the first gap is 2.
    effectTable[2] = std::make_unique<K3D::cSpecialEffect>();
    EXPECT_EQ(effectFreeNumber(), 2);
    for (auto& e : effectTable) e = std::make_unique<K3D::cSpecialEffect>();
    // With no number free the answer is 101, one past the last. A caller has to check for it
    // before loading.
    EXPECT_EQ(effectFreeNumber(), 101);
    for (auto& e : effectTable) e.reset();
}

class EngineCommandsDeviceTest : public DeviceTest {};

TEST_F(EngineCommandsDeviceTest, DeviceCapsAndTheCardCaption) {
    engineCommandsReset();
    D3DCAPS9 caps{};
    // The capabilities are read straight from the device, to compare with what the engine stores
    // from its own reading.
    ASSERT_EQ(device_->GetDeviceCaps(&caps), D3D_OK);
    const int savedMode = renderMode;
    renderMode = kRendererDirect3D9;
    k3dReadDeviceCaps();
    // The limits stand for shader version 3.0 in the Direct3D 9 form, with the major version in
    // the second lowest byte. Both shader kinds must reach it.
    EXPECT_EQ(k3dCore.shadersSupported,
              caps.PixelShaderVersion >= 0xFFFF0300u && caps.VertexShaderVersion >= 0xFFFE0300u);
    EXPECT_EQ(k3dCore.maxTextureWidth, static_cast<int32_t>(caps.MaxTextureWidth));
    EXPECT_GT(k3dCore.maxTextureHeight, 0);
    const std::vector<std::string>& captions = gpuCaptions();
    ASSERT_EQ(captions.size(), 1u);
    EXPECT_FALSE(captions[0].empty());
    // This fixture does not come from EngineCommandsTest, so the test puts back the mode and
    // resets the commands itself.
    renderMode = savedMode;
    engineCommandsReset();
}

}  // namespace
}  // namespace enginetest
