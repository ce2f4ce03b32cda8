// The joystick button map: joy.gui against hand-made bytes and damaged files, the input held now
// from a fake joystick, and the configuration that stores an input only when it is released.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <random>
#include <string>

#include "app/app_settings.h"
#include "screens/frontend/frontend_state.h"
#include "screens/frontend/joystick_map.h"
#include "screens/frontend/main_menu_handler.h"
#include "screens/frontend/menu_pages.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Nine codes as joy.gui holds them: little-endian int32.
std::string codesAsBytes(const std::array<std::int32_t, 9>& codes) {
    // Each code goes out lowest byte first. The cast to unsigned keeps the shift free of the sign,
    // so -1 becomes FF FF FF FF and 104 becomes 68 00 00 00.
    std::string bytes;
    for (std::int32_t c : codes)
        for (int k = 0; k < 4; ++k) bytes += static_cast<char>((static_cast<std::uint32_t>(c) >> (8 * k)) & 0xFF);
    return bytes;
}

// Differs in each place from the maps the file tests read, so a reader that stores even one code
// of a refused file shows up in the comparison.
const JoystickMap kDefaults = {1, 2, 3, 4, 5, 6, 7, 8, 9};

TEST(JoystickMapFile, ReadsAndWritesNineLittleEndianCodes) {
    testsupport::TempDir dir;
    const std::string path = dir.file("joy.gui").string();
    // Written out by hand: 0, 1, 15, 100, 101, 102, 103, 7, 8.
    const std::string handMade("\x00\x00\x00\x00\x01\x00\x00\x00\x0F\x00\x00\x00"
                               "\x64\x00\x00\x00\x65\x00\x00\x00\x66\x00\x00\x00"
                               "\x67\x00\x00\x00\x07\x00\x00\x00\x08\x00\x00\x00",
                               36);
    // The length 36 given above is needed: code 0 starts with a zero byte, and without a length
    // the string would end there, empty.
    testsupport::writeFile(path, handMade);
    JoystickMap map = kDefaults;
    ASSERT_TRUE(readJoystickMap(path, map));
    EXPECT_EQ(map, (JoystickMap{0, 1, 15, 100, 101, 102, 103, 7, 8}));

    // With the old file gone, the bytes compared below can come only from the write.
    fs::remove(path);
    ASSERT_TRUE(writeJoystickMap(path, map));
    EXPECT_EQ(testsupport::readFile(path), handMade);
    // A second write replaces the file rather than adding to it.
    ASSERT_TRUE(writeJoystickMap(path, kDefaults));
    EXPECT_EQ(testsupport::readFile(path), codesAsBytes(kDefaults));
}

TEST(JoystickMapFile, DamagedFilesLeaveTheMapAsItWas) {
    testsupport::TempDir dir;
    const std::string path = dir.file("joy.gui").string();
    // Nine valid codes, 36 bytes, so the cases cut from or added to it are wrong in their length
    // alone. The later cases keep the length and spoil a single code.
    std::string big = codesAsBytes({0, 1, 2, 3, 4, 5, 6, 7, 8});
    const struct Case {
        const char* what;
        std::string bytes;
        bool exists;
    } cases[] = {
        {"missing", "", false},
        {"empty", "", true},
        {"short by one byte", big.substr(0, 35), true},
        {"one byte too long", big + "x", true},
        {"twice as long", big + big, true},
        {"a button past 15", codesAsBytes({0, 1, 2, 3, 16, 5, 6, 7, 8}), true},
        {"a code between the buttons and the stick", codesAsBytes({0, 1, 2, 3, 4, 5, 6, 7, 99}), true},
        {"no input (-1)", codesAsBytes({-1, 1, 2, 3, 4, 5, 6, 7, 8}), true},
        {"the largest number", codesAsBytes({0x7FFFFFFF, 1, 2, 3, 4, 5, 6, 7, 8}), true},
        {"past the stick codes", codesAsBytes({0, 1, 2, 3, 4, 5, 6, 7, 104}), true},
    };
    for (const Case& c : cases) {
        // Clears what the case before left behind; "missing" needs no file at all, while "empty"
        // needs one of zero bytes.
        fs::remove(path);
        if (c.exists) testsupport::writeFile(path, c.bytes);
        JoystickMap map = kDefaults;
        EXPECT_FALSE(readJoystickMap(path, map)) << c.what;
        EXPECT_EQ(map, kDefaults) << c.what;
    }
    // Random files of every length up to 40 bytes: taken only when whole and made of input codes.
    std::mt19937 random(20261228);
    // The seed is fixed, so a failing round comes back on the next run.
    for (int round = 0; round < 400; ++round) {
        std::string bytes(static_cast<std::size_t>(random() % 41), '\0');
        for (char& b : bytes) b = static_cast<char>(random() % 256);
        // Random bytes hardly ever form nine valid codes, so some whole-length rounds are filled
        // with code 101 (0x65) to reach the accepting branch. The explicit 4 keeps the zero bytes;
        // otherwise each replacement would put one byte in place of four and shrink the string.
        if (round % 4 == 0 && bytes.size() == 36)
            for (std::size_t i = 0; i < 36; i += 4) bytes.replace(i, 4, std::string("\x65\x00\x00\x00", 4));
        testsupport::writeFile(path, bytes);
        JoystickMap map = kDefaults;
        if (readJoystickMap(path, map)) {
            EXPECT_EQ(bytes.size(), kJoystickMapFileSize);
            for (std::int32_t code : map) EXPECT_TRUE(isJoystickInputCode(code)) << code;
        } else {
            EXPECT_EQ(map, kDefaults);
        }
    }
}

// A joystick whose buttons and stick the test holds and lets go.
struct FakeJoystick {
    // Static because the input source takes plain functions, which carry no object. The state
    // therefore outlives a test and has to be released between tests. There are 32 buttons so that
    // one past the map's sixteen can be held.
    static inline std::array<bool, 32> buttons{};
    static inline bool down = false, up = false, right = false, left = false;
    // The joystick number last passed to button(); release() leaves it alone, and the stick
    // functions ignore theirs.
    static inline int askedJoystick = -1;
    static void release() {
        buttons.fill(false);
        down = up = right = left = false;
    }
    static bool button(int joystick, int b) {
        askedJoystick = joystick;
        return b >= 0 && b < 32 && buttons[static_cast<std::size_t>(b)];
    }
    static bool stickDown(int) { return down; }
    static bool stickUp(int) { return up; }
    static bool stickRight(int) { return right; }
    static bool stickLeft(int) { return left; }
};
// The entries go by position: button, down, up, right, left. The four stick functions have the
// same signature, so a swapped pair would still compile.
const JoystickInputSource kFake = {FakeJoystick::button, FakeJoystick::stickDown, FakeJoystick::stickUp,
                                   FakeJoystick::stickRight, FakeJoystick::stickLeft};

class JoystickConfig : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir.path() / "saves");
        setDataFolder(dir.prefix());
        setJoystickInputSource(&kFake);
        FakeJoystick::release();
        // These globals are shared by the whole program; step 0 means that no configuration is
        // running.
        g_joyButtonMap = kDefaults;
        g_joyConfigStep = 0;
        g_lastJoyInput = kJoyNoInput;
    }
    void TearDown() override {
        setJoystickInputSource(nullptr);
        FakeJoystick::release();
        g_joyConfigStep = 0;
        g_lastJoyInput = kJoyNoInput;
    }
    // Holds an input for some frames, then lets it go for one.
    static void pressAndRelease(int button, int heldFrames) {
        FakeJoystick::buttons[static_cast<std::size_t>(button)] = true;
        for (int i = 0; i < heldFrames; ++i) joystickConfigStep();
        FakeJoystick::release();
        // This frame, the first with nothing held, is the one that stores the input. With
        // heldFrames 3 the step runs four times and stores once.
        joystickConfigStep();
    }
    testsupport::TempDir dir;
};

// Inputs are added from the weakest to the strongest and none is let go, so each check shows the
// new one winning over those already held: left, right, up, down, then the buttons, where 4 wins
// over 15.
TEST_F(JoystickConfig, InputHeldNowInTheOrderOfButtonsThenStick) {
    g_joystickNumber = 2;
    EXPECT_EQ(readJoystickInput(), kJoyNoInput);
    EXPECT_EQ(FakeJoystick::askedJoystick, 2);
    FakeJoystick::left = true;
    EXPECT_EQ(readJoystickInput(), kJoyStickLeft);
    FakeJoystick::right = true;
    EXPECT_EQ(readJoystickInput(), kJoyStickRight);
    FakeJoystick::up = true;
    EXPECT_EQ(readJoystickInput(), kJoyStickUp);
    FakeJoystick::down = true;
    EXPECT_EQ(readJoystickInput(), kJoyStickDown);
    FakeJoystick::buttons[15] = true;
    EXPECT_EQ(readJoystickInput(), 15);
    FakeJoystick::buttons[4] = true;
    EXPECT_EQ(readJoystickInput(), 4);
    FakeJoystick::release();
    FakeJoystick::buttons[16] = true;   // past the sixteen buttons the map knows
    EXPECT_EQ(readJoystickInput(), kJoyNoInput);
    // The fixture does not reset this number, so the test does it.
    g_joystickNumber = 0;
}

TEST_F(JoystickConfig, OnlyTheReleaseStoresAndAHeldButtonCountsOnce) {
    EXPECT_STREQ(joystickControlName(1), "Left");
    EXPECT_STREQ(joystickControlName(9), "Look Right");
    EXPECT_STREQ(joystickControlName(10), "");

    // A button held as the configuration starts is taken for "Left" when it is let go.
    FakeJoystick::buttons[3] = true;
    // Step n asks for control n and stores it at index n - 1; step 1 fills g_joyButtonMap[0].
    g_joyConfigStep = 1;
    for (int i = 0; i < 5; ++i) joystickConfigStep();
    EXPECT_EQ(g_joyConfigStep, 1);
    EXPECT_EQ(g_joyButtonMap[0], kDefaults[0]);
    FakeJoystick::release();
    joystickConfigStep();
    EXPECT_EQ(g_joyConfigStep, 2);
    EXPECT_EQ(g_joyButtonMap[0], 3);
    // Frames with nothing held ask on without storing.
    for (int i = 0; i < 3; ++i) joystickConfigStep();
    EXPECT_EQ(g_joyConfigStep, 2);
    EXPECT_EQ(g_joyButtonMap[1], kDefaults[1]);

    // A stick direction follows the same rule as a button: two held frames, stored on release.
    FakeJoystick::left = true;
    joystickConfigStep();
    joystickConfigStep();
    FakeJoystick::release();
    joystickConfigStep();
    EXPECT_EQ(g_joyButtonMap[1], kJoyStickLeft);
    EXPECT_EQ(g_joyConfigStep, 3);
    // Two controls are stored in memory by now, but the file is written only after the ninth.
    EXPECT_FALSE(fs::exists(joystickMapPath()));

    // Seven presses answer steps 3 to 9: buttons 10 to 15, then 16 % 16 = 0. Button 0 must count
    // as a real input and not as nothing held. The last release returns the step to 0.
    for (int b = 10; b < 17; ++b) pressAndRelease(b % 16, 3);
    EXPECT_EQ(g_joyConfigStep, 0);
    const JoystickMap expected = {3, kJoyStickLeft, 10, 11, 12, 13, 14, 15, 0};
    EXPECT_EQ(g_joyButtonMap, expected);
    EXPECT_EQ(testsupport::readFile(joystickMapPath()), codesAsBytes(expected));
    JoystickMap read = kDefaults;
    EXPECT_TRUE(readJoystickMap(joystickMapPath(), read));
    EXPECT_EQ(read, expected);

    // Idle, the step does nothing.
    pressAndRelease(5, 2);
    EXPECT_EQ(g_joyButtonMap, expected);
}

TEST_F(JoystickConfig, AMapThatCannotBeWrittenStaysInMemory) {
    setDataFolder((dir.path() / "no such folder").string() + "/");
    g_joyConfigStep = 1;
    // One held frame is enough for each control; buttons 0 to 8 answer steps 1 to 9.
    for (int b = 0; b < 9; ++b) pressAndRelease(b, 1);
    // The failed write neither holds the configuration at its last step nor undoes the new map.
    EXPECT_EQ(g_joyConfigStep, 0);
    EXPECT_EQ(g_joyButtonMap, (JoystickMap{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_FALSE(fs::exists(joystickMapPath()));
}

}  // namespace
