// The screens' shared routines that need no window: portrait paths and their fall-backs, course
// redirects, turns of the players, the code filter, text templates and the texts of jockeys.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/general_settings.h"
#include "facade/views/people_views.h"
#include "facade/views/race_views.h"
#include "screens/common/portraits.h"
#include "screens/common/screen_header.h"
#include "screens/common/screen_state.h"
#include "screens/common/screen_texts.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Checks path building, turn order, text filling and list reading by calling each routine directly
// and comparing its result. Tests that need files make them in a temporary folder, and the
// portrait test also moves the working directory there because the picture paths are relative.
// Other tests drive the routines through globals such as the player count, the code toggle and the
// shown horse's number. Those globals keep their last values when a test ends, so a new test
// should set the ones it depends on.
TEST(HorsePortrait, TheCoatVariantFallsBackToThePlainCoatPicture) {
    testsupport::TempDir dir;
    const fs::path old = fs::current_path();
    fs::current_path(dir.path());
    fs::create_directories("gfx/portraits/horses");
    g_shownHorseNumber = 35;   // variant 1 + 35 % 30 = 6
    EXPECT_EQ(horsePortraitPath(3), "gfx//portraits//horses//3.jpg");
    std::ofstream("gfx/portraits/horses/3_6.jpg") << "jpg";
    EXPECT_EQ(horsePortraitPath(3), "gfx//portraits//horses//3_6.jpg");
    g_shownHorseNumber = 29;   // the variants run 1..30
    std::ofstream("gfx/portraits/horses/3_30.jpg") << "jpg";
    EXPECT_EQ(horsePortraitPath(3), "gfx//portraits//horses//3_30.jpg");
    // The working directory must leave the temporary folder before dir goes out of scope. The
    // checks above are EXPECTs, so a failed one still reaches this line.
    fs::current_path(old);
}

// With nothing to find on disk, the path is still put together from region and course name, with
// backslashes, and returned.
TEST(CoursePortrait, ACourseWithoutMapOrRedirectKeepsItsMapPath) {
    EXPECT_EQ(coursePortraitPath("gb", "Nowhere Park"), "3D\\courses\\gb_Nowhere Park\\Nowhere Park.map");
}

// The first line of the file names the folder and the second the course. The region is the part of
// the folder name before the underscore, so gb_Ascot gives gb.
TEST(CourseRedirect, ReadsTheTargetFolderRegionAndCourse) {
    testsupport::TempDir dir;
    const fs::path file = dir.path() / "redirect.txt";
    // Binary mode writes the carriage returns exactly as given, so the reader has to strip them
    // from both names.
    std::ofstream(file, std::ios::binary) << "gb_Ascot\r\nAscot\r\n";
    CourseRedirect target;
    ASSERT_TRUE(readCourseRedirect(std::fopen(file.c_str(), "rb"), target, false));
    EXPECT_EQ(target.folderPath, "3D\\courses\\gb_Ascot\\");
    EXPECT_EQ(target.region, "gb");
    EXPECT_EQ(target.courseName, "Ascot.map");
    // The last argument chooses the form of the course name: false adds .map, true leaves it bare.
    // The file is opened anew because the first read has moved its own handle on.
    ASSERT_TRUE(readCourseRedirect(std::fopen(file.c_str(), "rb"), target, true));
    EXPECT_EQ(target.courseName, "Ascot");
    // Opening with trunc empties the file, so the next read finds no folder line and must report
    // failure, as it must for a null handle.
    std::ofstream(file, std::ios::binary | std::ios::trunc);
    EXPECT_FALSE(readCourseRedirect(std::fopen(file.c_str(), "rb"), target, true));
    EXPECT_FALSE(readCourseRedirect(nullptr, target, true));
}

// The pattern's image id is returned and the colours' id comes back through the reference: 400 + 7
// = 407 and 1400 + 12 = 1412.
TEST(Silks, ImageIdsOfPatternAndColours) {
    std::int32_t colours = 0;
    EXPECT_EQ(silksImageIds(7, 12, colours), 407);
    EXPECT_EQ(colours, 1412);
}

// nextPlayer moves only the current player, while advanceTurn moves the starting player and makes
// that one current. With three players and a turn begun by player 2 the order is 2, 3, 1, so the
// last player is 1.
TEST(Turns, OnePlayerKeepsPlayerOneAndMorePlayersGoRound) {
    g_generalSettings.setInt(GeneralSettings::kPlayerCount, 1);
    setCurrentPlayer(1);
    g_turnFirstPlayer = 1;
    advanceTurn();
    nextPlayer();
    EXPECT_EQ(currentPlayer(), 1);
    EXPECT_EQ(turnPlayer(), 1);
    EXPECT_EQ(lastPlayerOfTurn(), 1);

    g_generalSettings.setInt(GeneralSettings::kPlayerCount, 3);
    EXPECT_EQ(lastPlayerOfTurn(), 3);   // the turn starts with player 1
    nextPlayer();
    EXPECT_EQ(currentPlayer(), 2);
    nextPlayer();
    nextPlayer();
    EXPECT_EQ(currentPlayer(), 1);   // after the last comes 1
    advanceTurn();
    EXPECT_EQ(g_turnFirstPlayer, 2);
    EXPECT_EQ(currentPlayer(), 2);
    EXPECT_EQ(turnPlayer(), 2);
    EXPECT_EQ(lastPlayerOfTurn(), 1);
    advanceTurn();
    advanceTurn();
    EXPECT_EQ(g_turnFirstPlayer, 1);
    g_generalSettings.setInt(GeneralSettings::kPlayerCount, 0);   // no count reads as one player
    EXPECT_EQ(playerCount(), 1);
}

// The filter is the toggle plus one, which leaves 0 free to mean no filter.
TEST(CodeFilter, FollowsTheToggle) {
    g_codeToggle = 1;
    setCodeFilter();
    EXPECT_EQ(g_listFilter, 2);
    g_codeToggle = 0;
    setCodeFilter();
    EXPECT_EQ(g_listFilter, 1);
    clearCodeFilter();
    EXPECT_EQ(g_listFilter, 0);
}

// The marks take the values in order as ready text, whatever type the mark names, so a number has
// to be passed as a string.
TEST(GuiTemplate, FillsOnlyItsOwnMarksInOrder) {
    EXPECT_EQ(fillTemplate("%s has %i horses (%lld)", {"Yard", "12", "99"}), "Yard has 12 horses (99)");
    // Marks beyond the values, and marks that are not the template's, stay harmless.
    EXPECT_EQ(fillTemplate("%s %n %x %s", {"a"}), "a %n %x ");
    // A null template gives an empty text, and a percent sign at the very end is kept.
    EXPECT_EQ(fillTemplate(nullptr, {"a"}), "");
    EXPECT_EQ(fillTemplate("100%", {}), "100%");
}

// The last argument picks the claim allowance: entry 0 holds 5 and shows as (5), entry 1 holds 0
// and shows nothing. The middle argument is the overweight, added only when it is not 0.
TEST(JockeyTexts, ClaimAndOverweight) {
    JockeyView jockey{};
    jockey.name = "A Rider";
    jockey.claimAllowance[0] = 5;
    jockey.claimAllowance[1] = 0;
    EXPECT_EQ(jockeyClaimText(jockey, 0, 0), "A Rider(5)");
    EXPECT_EQ(jockeyClaimText(jockey, 2, 0), "A Rider(5) +2lb");
    EXPECT_EQ(jockeyClaimText(jockey, 0, 1), "A Rider");
    // rfind from position 0 tests the start of the text only, so the unit after the number is left
    // open.
    EXPECT_EQ(jockeyClaimText(jockey, 3, 1).rfind("A Rider +3", 0), 0u);
    jockey.attachedTrainerId = 0;
    jockey.retainingTrainerId = 0;
    EXPECT_EQ(retainerText(jockey, 0), "");
}

// Reading keeps a position inside the list. A null return marks the end, which is why an entry
// appended with a null text must come back as an empty string instead.
TEST(TextValueList, ReadsFromTheFrontToTheEnd) {
    TextValueList list;
    std::int32_t value = -1;
    EXPECT_EQ(list.first(value), nullptr);
    list.append("one", 1);
    list.append(nullptr, 2);
    list.append("three", 3);
    EXPECT_STREQ(list.first(value), "one");
    EXPECT_EQ(value, 1);
    EXPECT_STREQ(list.next(value), "");   // an entry without a text reads as an empty one
    EXPECT_EQ(value, 2);
    EXPECT_STREQ(list.next(value), "three");
    EXPECT_EQ(list.next(value), nullptr);
    EXPECT_STREQ(list.first(value), "one");   // reading starts again at the front
    list.clear();
    EXPECT_EQ(list.count(), 0u);
    EXPECT_EQ(list.first(value), nullptr);
}

}  // namespace

#include "screens/common/horse_pictures.h"

namespace {

// Codes 0 and 5 share the overcast sound. Codes outside 0 to 6, here 7 and -1, give null.
TEST(MeetingWeather, EachWeatherCodeHasItsSound) {
    struct Case {
        int code;
        const char* sound;
    } cases[] = {{0, "audio//c//meeting//_weather_overcast.wav"}, {1, "audio//c//meeting//_weather_patchyrain.wav"},
                 {2, "audio//c//meeting//_weather_rain.wav"},     {3, "audio//c//meeting//_weather_heavyrain.wav"},
                 {4, "audio//c//meeting//_weather_foggy.wav"},    {5, "audio//c//meeting//_weather_overcast.wav"},
                 {6, "audio//c//meeting//_weather_sunny.wav"},    {7, nullptr},
                 {-1, nullptr}};
    for (const Case& c : cases) {
        const char* sound = meetingWeatherSound(c.code);
        // The googletest macros are built so that this else pairs with the if on c.sound.
        if (c.sound) EXPECT_STREQ(sound, c.sound) << c.code;
        else EXPECT_EQ(sound, nullptr) << c.code;
    }
    // Set to 0 first, so the 3 read below can only come from the call.
    g_commentaryChannelState = 0;
    playMeetingWeatherSound(7);   // no sound, but the channel's state moves on all the same
    EXPECT_EQ(g_commentaryChannelState, 3);
}

}  // namespace
