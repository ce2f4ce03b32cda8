// The race kit in a real window: its hub, the exported horses with their horse files and
// summary, the race builder running a race of exported horses, and the race files browser
// with notes, damaged files and deletion.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/general_settings.h"
#include "facade/game_facade.h"
#include "facade/race_day_block.h"
#include "facade/views/horse_view.h"
#include "model/game/game_state.h"
#include "screens/tools/exported_horses_screen.h"
#include "screens/tools/kit_state.h"
#include "screens/tools/race_builder_screen.h"
#include "screens/tools/race_files_screen.h"
#include "screens/tools/race_kit_hub_screen.h"
#include "screens/tools/tool_files.h"
#include "tests/screens/tools_window.h"

namespace {

using screentest::conditionsType;
using screentest::ToolsWindow;
namespace fs = std::filesystem;

// One table drives two functions that must agree: a name judged plain gives a usable path, and a
// name judged not plain gives an empty one. A new rule for names belongs here as a further row.
TEST(ToolFiles, NamesFromOutsideStayInTheirFolder) {
    struct Case {
        const char* name;
        bool plain;
    } cases[] = {{"race.rac", true},   {"My Race 2.grac", true}, {"", false},        {".", false},
                 {"..", false},        {"../x.rac", false},      {"a/b.rac", false}, {"a\\b.rac", false},
                 {"c:x.rac", false},   {"line\nbreak", false},   {"...rac", true}};
    for (const Case& c : cases) {
        EXPECT_EQ(toolfiles::isPlainFileName(c.name), c.plain) << c.name;
        // An empty path is how pathInFolder refuses a name, so emptiness must be the exact
        // opposite of plain: "race.rac" gives some path, "../x.rac" gives none.
        EXPECT_EQ(toolfiles::pathInFolder("/f/", c.name).empty(), !c.plain) << c.name;
    }
    // These 256 characters are all plain letters, so the refusal here comes from the length alone.
    EXPECT_FALSE(toolfiles::isPlainFileName(std::string(256, 'a')));
}

// The folder is filled with near misses on purpose: another case, the extension in mid-name, a
// longer extension that ends alike, and a directory whose name would match. Any change to the
// matching rule shows up as a different list.
TEST(ToolFiles, ListingKeepsNameOrderAndMatchesWithoutCase) {
    testsupport::TempDir dir;
    const fs::path folder = dir.path() / "races";
    fs::create_directories(folder / "sub.rac");   // a folder is no race file
    for (const char* name : {"b.rac", "A.RAC", "c.rac.old", "d.grac", "notes.txt", "a2.rac"})
        std::ofstream(folder / name) << "x";
    // The closing slash is added by hand because path::string() gives "races" without one. The
    // extension is passed in lower case and still has to find "A.RAC".
    const std::vector<std::string> names = toolfiles::listFiles(folder.string() + "/", ".rac");
    // The match is on the contained text: ".rac.old" is listed, ".grac" is not.
    EXPECT_EQ(names, (std::vector<std::string>{"A.RAC", "a2.rac", "b.rac", "c.rac.old"}));
}

TEST(RaceFilePaths, AudioAndNotesBesideTheRaceFile) {
    // The league and game extensions map to different audio extensions, so a .rac and a .grac of
    // the same stem can lie in one folder without sharing a sound file.
    EXPECT_EQ(raceAudioPath("/f/x.rac"), "/f/x.wav");
    EXPECT_EQ(raceAudioPath("/f/x.grac"), "/f/x.gwav");
    EXPECT_EQ(raceNotesPath("/f/x.rac"), "/f/x.notes");
    // The extension is recognised without regard to case, while the notes path comes out with a
    // lower-case extension and an unchanged stem.
    EXPECT_EQ(raceNotesPath("/f/x.RAC"), "/f/x.notes");
    EXPECT_EQ(raceNotesPath("/f/x.grac"), "");   // game races have no notes
    EXPECT_EQ(raceNotesPath("/f/x.txt"), "");
}

TEST(KitBuilderRules, DistanceOfTheListsAndTheRatingEntry) {
    EXPECT_FLOAT_EQ(kitDistance(1, 1), 5.0f);
    // The first list counts furlongs from five and the second adds quarters from zero: item 4 is 8
    // furlongs, item 3 is two quarters, together 8.5.
    EXPECT_FLOAT_EQ(kitDistance(4, 3), 8.5f);
    // The floor applies to the furlong item and not to the total. Item 0 counts as item 1, then
    // three quarters are added: 5 + 0.75 = 5.75. Raising the total of 4.75 to the minimum would
    // give 5.0 instead.
    EXPECT_FLOAT_EQ(kitDistance(0, 4), 5.75f);   // never under five furlongs
}

// Shared fixture for the tests that work on the kit's global state. The helpers walk through the
// screens as a player would, by screen changes and button clicks, and check that they arrived.
class KitScreens : public ToolsWindow {
protected:
    // The kit's screens keep their state between visits: each test starts from a fresh kit.
    void SetUp() override {
        // These are globals that outlive a fixture object, so they are put back before the base
        // class sets up the window. A list choice or file selection left by one test would
        // otherwise steer the next one.
        g_kitBuilder = KitBuilderState{};
        g_kitHorses = KitHorseState{};
        g_raceFilesLeague = true;
        resetRaceFileSelection();
        ToolsWindow::SetUp();
    }
    // An ASSERT that fails in this helper returns from the helper and not from the calling test,
    // so a test can run on after a failed opening. The first failure reported is the one to read.
    void openHub() {
        setScreen(kScreenRaceKit);
        settle();
        ASSERT_EQ(g_screenId, kScreenRaceKit);
    }
    void openHorses() {
        openHub();
        ASSERT_TRUE(clickButton(kButtonKitHorses));
        settle();
        ASSERT_EQ(g_screenId, kScreenHorseExport);
    }
    static fs::path horsesDir() { return fs::path(horsesFolder()); }
    // Finds the table row that shows a database entry, by the entry number in column 14. Row and
    // entry number need not be equal, so clicks meant for a certain horse go through here. Rows
    // count from 1, and 0 means that no row shows the entry.
    static std::int32_t rowOfEntry(std::int32_t entry) {
        for (std::int32_t row = 1; row <= g_gui->tableRowCount(kHorsesTable); ++row)
            if (static_cast<std::int32_t>(g_gui->tableCellNumber(kHorsesTable, row, 14)) == entry) return row;
        return 0;
    }
};

// Besides the empty counts, this fixes what leaving means: the back key ends the running kit game
// and returns to the main menu, so both the game state and the screen are checked.
TEST_F(KitScreens, TheHubCountsNothingInAnEmptyKitAndTheBackKeyClosesIt) {
    ASSERT_TRUE(GameFacade::gameRunning());
    openHub();
    EXPECT_EQ(GameFacade::horseDatabaseCount(), 0);
    EXPECT_EQ(countLeagueRaceFiles(), 0);
    frame("tools_race_kit_hub.png");
    EXPECT_NE(g_gui->findButton(kButtonKitBuilder), nullptr);
    EXPECT_NE(g_gui->findButton(kButtonKitHorses), nullptr);
    pressKey(kKeyBack);
    EXPECT_FALSE(GameFacade::gameRunning());
    EXPECT_EQ(g_screenId, kScreenMainMenu);
}

TEST_F(KitScreens, TheCloseButtonLeavesLikeTheBackKey) {
    ASSERT_TRUE(GameFacade::gameRunning());
    openHub();
    ASSERT_TRUE(clickButton(kButtonKitClose));
    settle();
    EXPECT_FALSE(GameFacade::gameRunning());
    EXPECT_EQ(g_screenId, kScreenMainMenu);
}

// A full round trip: export three horses, put three damaged files beside them, empty the database,
// then read the folder back. The horses found afterwards can only have come from the files.
TEST_F(KitScreens, HorseFilesAreWrittenAndReadBackAndDamagedOnesRefused) {
    ASSERT_TRUE(GameFacade::gameRunning());
    ASSERT_EQ(addDatabaseHorses(3, false), 3);
    openHorses();
    ASSERT_EQ(g_gui->tableRowCount(kHorsesTable), 3);
    frame("tools_exported_horses.png");
    for (std::int32_t entry = 1; entry <= 3; ++entry) {
        ASSERT_TRUE(clickCell(kHorsesTable, rowOfEntry(entry), 13));
        settle();
        EXPECT_TRUE(fs::exists(horseFilePath(entry))) << lastMessage();
    }
    // The folder is listed before the damaged files are written, so the count of 3 covers just the
    // real exports, and files.front() is a sound one to cut up.
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(horsesDir()))
        if (e.path().extension() == ".hrs") files.push_back(e.path().string());
    ASSERT_EQ(files.size(), 3u);
    const std::string whole = readBytes(files.front());
    // Three kinds of damage: a valid beginning that stops halfway, bytes with no valid beginning,
    // and a complete valid file followed by 5 × 2^20 = 5,242,880 extra bytes. The last shows that
    // a good start is not enough to be accepted.
    writeBytes(horsesDir() / "cut.hrs", whole.substr(0, whole.size() / 2));
    writeBytes(horsesDir() / "noise.hrs", noise(5000, 7));
    writeBytes(horsesDir() / "huge.hrs", whole + std::string(std::size_t{5} << 20, 'x'));

    // A fresh start of the database: the files bring the horses back, the damaged ones nothing.
    const std::string firstName = GameFacade::databaseHorseName(1);
    // The first horse's name was copied into a std::string beforehand, so the comparison further
    // down does not depend on text owned by the database being cleared.
    gHorseDatabase.clear();
    // Setting the screen again rebuilds it on the emptied database. The zero rows checked next
    // prove that the later three come from reading the files.
    setScreen(kScreenHorseExport);
    settle();
    ASSERT_EQ(g_gui->tableRowCount(kHorsesTable), 0);
    ASSERT_TRUE(clickButton(kButtonReadHorseFiles));
    settle();
    EXPECT_EQ(GameFacade::horseDatabaseCount(), 3);
    EXPECT_EQ(g_gui->tableRowCount(kHorsesTable), 3);
    EXPECT_NE(lastMessage().find("Refused"), std::string::npos) << lastMessage();
    // Three files are refused, and the message accounts for them as one refusal and "2 more".
    // Adding another damaged file above changes this number.
    EXPECT_NE(lastMessage().find("2 more"), std::string::npos) << lastMessage();
    // The horse is looked for by name over all entries, because reading files back need not
    // restore the old numbering. The null check must come first: comparing a std::string with a
    // null pointer is undefined.
    bool found = false;
    for (int n = 1; n <= GameFacade::horseDatabaseCount(); ++n) {
        const char* name = GameFacade::databaseHorseName(n);
        found = found || (name != nullptr && firstName == name);
    }
    EXPECT_TRUE(found);
    auto view = std::make_unique<DatabaseHorseView>();
    ASSERT_TRUE(GameFacade::getDatabaseHorseViewFull(*view, 1));
    // The trainer label has survived the trip through the file as well, since the database held
    // nothing before the read.
    EXPECT_STREQ(view->entryLabel, "Kit Trainer");
    // Reading again replaces each horse rather than adding it twice.
    ASSERT_TRUE(clickButton(kButtonReadHorseFiles));
    settle();
    EXPECT_EQ(GameFacade::horseDatabaseCount(), 3);
}

TEST_F(KitScreens, GroupsRatingsTrainerNamesAndTheSummary) {
    ASSERT_TRUE(GameFacade::gameRunning());
    ASSERT_EQ(addDatabaseHorses(3, false), 3);
    openHorses();
    enterText(kGroupField, "sprinters");
    ASSERT_EQ(GameFacade::databaseFolderCount(), 1);
    EXPECT_STREQ(GameFacade::databaseFolderName(1), "sprinters");

    // A ratings entry of 5 is fifty for every horse; 51 only for the horse clicked.
    ASSERT_TRUE(clickCell(kHorsesTable, rowOfEntry(1), 6));
    // The digits go to the ratings cell clicked just before, so the click and the typing belong
    // together. A single digit stands for tens here and reaches all three horses, though only
    // entry 1 was clicked.
    typeDigits("5");
    HorseView h{};
    for (int n = 1; n <= 3; ++n) {
        ASSERT_TRUE(GameFacade::getDatabaseHorseView(h, n));
        EXPECT_EQ(h.officialRating[0], 50) << n;
    }
    ASSERT_TRUE(clickCell(kHorsesTable, rowOfEntry(2), 6));
    typeDigits("51");
    ASSERT_TRUE(GameFacade::getDatabaseHorseView(h, 2));
    EXPECT_EQ(h.officialRating[0], 51);
    // Entry 3 is the control: it must keep the 50 from the first entry while entry 2 has moved to
    // 51.
    ASSERT_TRUE(GameFacade::getDatabaseHorseView(h, 3));
    EXPECT_EQ(h.officialRating[0], 50);

    // Trainer names: thirty letters are taken, thirty-one refused.
    ASSERT_TRUE(clickCell(kHorsesTable, rowOfEntry(3), 4));
    settle();
    enterText(kTrainerField, std::string(31, 'k'));
    EXPECT_NE(lastMessage().find("Name limit is 30"), std::string::npos) << lastMessage();
    auto view = std::make_unique<DatabaseHorseView>();
    ASSERT_TRUE(GameFacade::getDatabaseHorseViewFull(*view, 3));
    // A refused name leaves the old label in place; it is not cut to thirty letters.
    EXPECT_STREQ(view->entryLabel, "Kit Trainer");
    ASSERT_TRUE(clickCell(kHorsesTable, rowOfEntry(3), 4));
    settle();
    enterText(kTrainerField, std::string(30, 'k'));
    ASSERT_TRUE(GameFacade::getDatabaseHorseViewFull(*view, 3));
    EXPECT_EQ(std::string(view->entryLabel), std::string(30, 'k'));

    // One summary line per horse, closed by CR LF, fields as the format lists them.
    ASSERT_TRUE(clickButton(kButtonHorseSummary));
    settle();
    EXPECT_EQ(lastMessage(), "Summary file written");
    const std::string summary = readBytes(horsesDir() / "summary.txt");
    std::size_t lines = 0;
    // Counts closed lines by stepping over each CR LF pair, hence p + 2. A last line without its
    // CR LF would not be counted, so 3 also proves that the final line is closed.
    for (std::size_t p = summary.find("\r\n"); p != std::string::npos; p = summary.find("\r\n", p + 2)) ++lines;
    EXPECT_EQ(lines, 3u);
    ASSERT_TRUE(GameFacade::getDatabaseHorseView(h, 1));
    // rfind with position 0 can match only at the very start, so this is a "begins with" test.
    // Entry 1 still has its first trainer name because just entry 3 was renamed above.
    EXPECT_EQ(summary.rfind(std::string(h.name) + ",Kit Trainer," + std::to_string(h.age) + ",", 0), 0u) << summary;
    frame("tools_exported_horses_groups.png");
}

// Follows one field through the builder: too small to run, a duplicate refused, filled up, raced,
// kept after the result, and emptied by a change of conditions.
TEST_F(KitScreens, ARaceOfExportedHorsesRunsToAResult) {
    ASSERT_TRUE(GameFacade::gameRunning());
    ASSERT_EQ(addDatabaseHorses(5, false), 5);
    GameFacade::saveHorseDatabase();
    openHub();
    // The list choices are written into the kit state before the builder opens, so the screen
    // starts with these conditions and the field is not restarted by a later list change.
    g_kitBuilder.lists[kRaceTypeList] = conditionsType();
    g_kitBuilder.lists[kSexList] = 3;
    ASSERT_TRUE(clickButton(kButtonKitBuilder));
    settle();
    ASSERT_EQ(g_screenId, kScreenRaceKitRunners);
    // One runner leaves the race unable to start.
    ASSERT_TRUE(clickCell(kEligibleTable, 1, 2));
    settle();
    ASSERT_EQ(kitRunnerEntries().size(), 1u);
    EXPECT_EQ(g_gui->buttonState(kButtonRunKitRace), 1);
    // The same horse twice is refused.
    ASSERT_TRUE(clickCell(kEligibleTable, 1, 2));
    settle();
    EXPECT_EQ(kitRunnerEntries().size(), 1u);
    EXPECT_FALSE(lastMessage().empty());
    // Adding all eligible horses skips the one already in the field: one runner plus five eligible
    // horses ends at 5, not 6.
    ASSERT_TRUE(clickButton(kButtonAddEligible));
    settle();
    ASSERT_EQ(kitRunnerEntries().size(), 5u);
    // The run button's state was 1 with a single runner and is 4 now that the race can start, so
    // the click below has an effect.
    EXPECT_EQ(g_gui->buttonState(kButtonRunKitRace), 4);
    frame("tools_race_builder.png");
    ASSERT_TRUE(clickButton(kButtonRunKitRace));
    settle();
    ASSERT_GE(g_kitBuilder.result.size(), 3u) << lastMessage();
    // The result holds database entry numbers, here 1 to 5, and not the world's horse ids. It may
    // be shorter than the field, which is why the check above asks for at least three.
    for (std::int32_t entry : g_kitBuilder.result) EXPECT_TRUE(entry >= 1 && entry <= 5) << entry;
    EXPECT_NE(g_gui->findTable(kKitResultTable), nullptr);
    frame("tools_race_builder_result.png");
    // The field stays for the next race.
    EXPECT_EQ(kitRunnerEntries().size(), 5u);

    // A new age group starts the field again.
    ASSERT_TRUE(chooseListItem(kAgeGroupList, 2));
    settle();
    EXPECT_TRUE(kitRunnerEntries().empty());
}

// The eligible table offers only the horses the filters pass: the age group always, the trip
// while the distance filter is on; the filter's bullet starts the field again.
TEST_F(KitScreens, TheEligibleHorsesFollowTheAgeGroupAndTheDistanceFilter) {
    // The table is held against two independent answers: the age rule asked directly for each
    // horse, and the builder's own exclusion test. Agreement with just one of them could hide an
    // error common to the table and that test.
    ASSERT_TRUE(GameFacade::gameRunning());
    ASSERT_EQ(addDatabaseHorses(6, false), 6);
    GameFacade::saveHorseDatabase();
    openHub();
    g_kitBuilder.lists[kRaceTypeList] = conditionsType();
    ASSERT_TRUE(clickButton(kButtonKitBuilder));
    settle();
    ASSERT_EQ(g_screenId, kScreenRaceKitRunners);
    const int count = GameFacade::horseDatabaseCount();
    // Reads the entry numbers from column 9 and sorts them, so that the comparisons concern which
    // horses are offered and not the order of the rows.
    const auto offered = [] {
        std::vector<int> entries;
        for (int row = 1; row <= g_gui->tableRowCount(kEligibleTable); ++row)
            entries.push_back(static_cast<int>(g_gui->tableCellNumber(kEligibleTable, row, 9)));
        std::sort(entries.begin(), entries.end());
        return entries;
    };
    // The same set worked out without the table. Entries are visited in rising order, so the
    // result needs no sorting to compare with the offered list.
    const auto passing = [count] {
        std::vector<int> entries;
        for (int n = 1; n <= count; ++n)
            if (!kitHorseExcluded(n)) entries.push_back(n);
        return entries;
    };
    EXPECT_EQ(static_cast<int>(offered().size()), count) << "an open race offers every horse";
    // Puts one horse in the field, so the builder already has a runner when the age group is
    // changed.
    ASSERT_TRUE(clickCell(kEligibleTable, 1, 2));
    settle();
    ASSERT_EQ(kitRunnerEntries().size(), 1u);

    // Each age group offers exactly the horses whose age fits it.
    for (int item : {2, 4, 6, 9, 1}) {
        SCOPED_TRACE(item);
        ASSERT_TRUE(chooseListItem(kAgeGroupList, item));
        settle();
        std::vector<int> expected;
        for (int n = 1; n <= count; ++n) {
            DatabaseHorseView v;
            ASSERT_TRUE(GameFacade::getDatabaseHorseViewFull(v, n));
            // List items count from 1 and age groups from 0, so item 4 asks for group 3. Item 1,
            // group 0, comes last in the loop and leaves the builder open to all ages for the
            // distance part.
            if (GameFacade::ageFitsGroup(v.horse.age, item - 1)) expected.push_back(n);
        }
        EXPECT_EQ(offered(), expected);
        EXPECT_EQ(offered(), passing());
    }

    // The distance filter: a five-furlong trip and a long one each offer the horses that suit it.
    ASSERT_TRUE(clickCell(kEligibleTable, 1, 2));
    settle();
    ASSERT_TRUE(clickBullet(kDistanceFilterBullet));
    settle();
    EXPECT_TRUE(g_kitBuilder.distanceFilter);
    EXPECT_TRUE(kitRunnerEntries().empty()) << "the filter starts the field again";
    std::vector<std::vector<int>> shown;
    for (int item : {1, 12}) {
        SCOPED_TRACE(item);
        ASSERT_TRUE(chooseListItem(kDistanceList, item));
        settle();
        const std::vector<int> now = offered();
        // The trip is passed in quarter furlongs plus one: item 1 gives 4 + 1 + 16 = 21, where
        // five furlongs are 20 quarters, and item 12 gives 65. This proves that the horses shown
        // are suitable; the comparison with passing() proves that none is left out.
        for (int n : now) EXPECT_TRUE(GameFacade::kitHorseEligible(n, 4 * item + 1 + 16, 1)) << n;
        EXPECT_EQ(now, passing());
        shown.push_back(now);
    }
    frame("tools_race_builder_filtered.png");
    ASSERT_TRUE(clickBullet(kDistanceFilterBullet));
    settle();
    EXPECT_FALSE(g_kitBuilder.distanceFilter);
    // The long trip of item 12 is still chosen at this point, so the full list shows that the
    // distance has no say while the filter is off.
    EXPECT_EQ(static_cast<int>(offered().size()), count);
}

// The sub-course list offers the chosen course's layouts; the one chosen is the layout the kit
// race is set on, and a new course starts again from its first.
TEST_F(KitScreens, TheSubCourseListSetsTheRaceOnTheChosenLayout) {
    ASSERT_TRUE(GameFacade::gameRunning());
    openHub();
    const int region = g_kitBuilder.region;
    int course = 0;
    std::vector<std::int32_t> types;
    // Stops at the first course with two or more layouts. Because the loop ends there, types still
    // holds that course's layouts for the checks below; searching on would overwrite them.
    for (int c = 1; c <= GameFacade::regionCourseCount(region) && course == 0; ++c) {
        types = kitSubCourseLayouts(GameFacade::qualifiedId(region, c));
        if (types.size() >= 2) course = c;
    }
    ASSERT_GT(course, 0) << "no course of the region has two layouts";
    g_kitBuilder.lists[kCourseList] = course;
    g_kitBuilder.lists[kRaceTypeList] = conditionsType();
    ASSERT_TRUE(clickButton(kButtonKitBuilder));
    settle();
    ASSERT_EQ(g_screenId, kScreenRaceKitRunners);
    ASSERT_NE(g_gui->findListBox(kSubCourseList), nullptr);
    // Item 2 is tried first because a course opens on its first layout. Beginning with item 1
    // could pass without the choice having done anything.
    for (int item : {2, 1}) {
        SCOPED_TRACE(item);
        ASSERT_TRUE(chooseListItem(kSubCourseList, item));
        settle();
        EXPECT_EQ(g_kitBuilder.lists[kSubCourseList], item);
        // The day view is a copy for display, so it is refreshed before the race's layout is read
        // from it.
        GameFacade::refreshDayView(&dayView());
        // Meetings and races count from 1, and the kit race is the first of the first meeting. The
        // layout vector counts from 0, so item 2 is compared with types[1].
        EXPECT_EQ(dayView().meetings[1].races[1].layout, types[static_cast<std::size_t>(item) - 1]);
    }
    frame("tools_race_builder_sub_course.png");
    // One layout for each of the three codes: 1 is flat, 2 hurdles and 3 fences, as the ratings
    // test below uses them.
    EXPECT_EQ(kitRacingCode(1), 1);
    EXPECT_EQ(kitRacingCode(6), 2);
    EXPECT_EQ(kitRacingCode(9), 3);
}

// The eligible and runners tables show each horse's rating of the chosen sub-course's kind:
// flat on a flat layout, hurdles or chases on a jumps one.
TEST_F(KitScreens, TheTablesShowTheRatingOfTheSubCoursesKind) {
    ASSERT_TRUE(GameFacade::gameRunning());
    ASSERT_EQ(addDatabaseHorses(3, false), 3);
    // Ratings of each kind that tell the kinds apart: flat 60s, fences 70s, hurdles 80s.
    for (int n = 1; n <= 3; ++n) {
        gc::horse* h = gHorseDatabase.entryHorse(n);
        ASSERT_NE(h, nullptr);
        // The ranges do not overlap: entry 2 gets 62, 72 and 82. A number in the table therefore
        // tells both the kind of rating and the horse, and a mix-up cannot match by chance.
        h->career.rating[gc::kKindFlat] = 60 + n;
        h->career.rating[gc::kKindFences] = 70 + n;
        h->career.rating[gc::kKindHurdles] = 80 + n;
    }
    GameFacade::saveHorseDatabase();
    openHub();
    const int region = g_kitBuilder.region;
    int course = 0, flatItem = 0, jumpsItem = 0;
    for (int c = 1; c <= GameFacade::regionCourseCount(region) && course == 0; ++c) {
        const std::vector<std::int32_t> types = kitSubCourseLayouts(GameFacade::qualifiedId(region, c));
        // Both items are cleared for each course, so a flat layout of one course is not paired
        // with a jumps layout of another.
        flatItem = jumpsItem = 0;
        for (std::size_t k = 0; k < types.size(); ++k) {
            // Keeps the first layout of each sort as a list item, hence k + 1. Zero can then mean
            // "not found", which a vector index could not.
            if (kitRacingCode(types[k]) == 1 && flatItem == 0) flatItem = static_cast<int>(k) + 1;
            if (kitRacingCode(types[k]) != 1 && jumpsItem == 0) jumpsItem = static_cast<int>(k) + 1;
        }
        if (flatItem != 0 && jumpsItem != 0) course = c;
    }
    ASSERT_GT(course, 0) << "no course of the region has flat and jumps layouts";
    // Fetched again because the vector in the search loop ended with its scope, and the code of
    // the chosen item is needed below.
    const std::vector<std::int32_t> types = kitSubCourseLayouts(GameFacade::qualifiedId(region, course));
    g_kitBuilder.lists[kCourseList] = course;
    g_kitBuilder.lists[kRaceTypeList] = conditionsType();
    g_kitBuilder.lists[kSexList] = 3;
    ASSERT_TRUE(clickButton(kButtonKitBuilder));
    settle();
    ASSERT_EQ(g_screenId, kScreenRaceKitRunners);
    for (int item : {jumpsItem, flatItem}) {
        SCOPED_TRACE(item);
        ASSERT_TRUE(chooseListItem(kSubCourseList, item));
        settle();
        const int code = kitRacingCode(types[static_cast<std::size_t>(item) - 1]);
        const int kind = code == 1 ? gc::kKindFlat : code == 2 ? gc::kKindHurdles : gc::kKindFences;
        // Fills the runners table, which the second half of the loop body reads. The horses stay
        // listed as eligible after being added, so both tables have rows to check.
        ASSERT_TRUE(clickButton(kButtonAddEligible));
        settle();
        ASSERT_GT(g_gui->tableRowCount(kEligibleTable), 0);
        for (std::int32_t row = 1; row <= g_gui->tableRowCount(kEligibleTable); ++row) {
            const int entry = static_cast<int>(g_gui->tableCellNumber(kEligibleTable, row, 9));
            auto view = std::make_unique<DatabaseHorseView>();
            ASSERT_TRUE(GameFacade::getDatabaseHorseViewFull(*view, entry));
            const int rating = view->horse.officialRating[kind];
            // A rating of zero or less is shown as "-". The expected text is built from the view
            // by the same rule, so an unrated horse would not fail the test.
            EXPECT_EQ(std::string(g_gui->tableCellText(kEligibleTable, row, 6)), rating > 0 ? std::to_string(rating) : "-");
            // Guards the test itself: if the jumps rating equalled the flat one, a table showing
            // the wrong kind would still pass.
            if (kind != gc::kKindFlat) { EXPECT_NE(rating, view->horse.officialRating[gc::kKindFlat]); }
        }
        // The runners' column shows the same kind, from the kit world's horses.
        const RaceDayRace& race = dayView().meetings[1].races[1];
        for (std::int32_t i = 1; i <= g_gui->tableRowCount(kRunnersTable); ++i) {
            HorseView h{};
            // Runners are looked up by the id the race holds, in the running world, whereas the
            // eligible rows use database entry numbers. Row i belongs to horseId[i], both counted
            // from 1.
            ASSERT_TRUE(GameFacade::getHorseView(h, race.horseId[i]));
            const int rating = h.officialRating[kind];
            EXPECT_EQ(std::string(g_gui->tableCellText(kRunnersTable, i, 8)), rating > 0 ? std::to_string(rating) : "-") << i;
        }
        frame(code == 1 ? "tools_race_builder_flat_ratings.png" : "tools_race_builder_jumps_ratings.png");
    }
}

TEST_F(KitScreens, AClaimerIsRefusedForTheNextType) {
    ASSERT_TRUE(GameFacade::gameRunning());
    openHub();
    g_kitBuilder.lists[kRaceTypeList] = kClaimerRaceType;
    // The call reports success although the chosen type was refused: it moves the list on by one
    // and leaves a message, and the conditions then stand with the new type.
    ASSERT_TRUE(applyKitConditions());
    EXPECT_EQ(g_kitBuilder.lists[kRaceTypeList], kClaimerRaceType + 1);
    EXPECT_EQ(lastMessage(), "Claimers not allowed!");
}

TEST_F(KitScreens, RaceFilesAreListedOpenedWithNotesAndDeleted) {
    ASSERT_TRUE(GameFacade::gameRunning());
    ASSERT_EQ(addDatabaseHorses(4, false), 4);
    g_kitBuilder.lists[kRaceTypeList] = conditionsType();
    // The race is made by direct calls, without the builder screen, since this test needs just a
    // finished race to export. The field must be filled before the race is run, and the race run
    // before its card is exported.
    resetKitRace();
    addAllEligibleRunners();
    ASSERT_EQ(kitRunnerEntries().size(), 4u);
    ASSERT_TRUE(runKitRace());
    const fs::path league = leagueRacesFolder();
    ASSERT_TRUE(GameFacade::exportRaceCard((league / "Kit Cup.rac").string().c_str()));
    std::ofstream(league / "Kit Cup.wav") << "audio";
    {
        // The block closes the stream, so the notes are on disk before the browser reads them.
        // Binary mode keeps each "\n" as one byte on any platform, which the exact comparison of
        // the first line relies on.
        std::ofstream notes(league / "Kit Cup.notes", std::ios::binary);
        notes << "first runner\n" << std::string(250, 'n') << "\n";
        for (int i = 0; i < 60; ++i) notes << "line " << i << "\n";
    }
    const std::string whole = readBytes(league / "Kit Cup.rac");
    writeBytes(league / "cut.rac", whole.substr(0, whole.size() / 3));
    writeBytes(league / "noise.rac", noise(3000, 11));
    writeBytes(league / "empty.rac", "");
    const fs::path outside = fs::path(dataFolder()) / "keep.rac";
    writeBytes(outside, whole);

    g_raceFilesLeague = true;
    openHub();
    // Four race files: the exported one and three damaged ones. The .wav and .notes files beside
    // them are not counted, and neither is the copy outside the folder.
    EXPECT_EQ(countLeagueRaceFiles(), 4);
    setScreen(kScreenRaceKitRaces);
    for (int i = 0; i < 4; ++i) frame();
    ASSERT_EQ(g_gui->tableRowCount(kRaceFilesTable), 4);
    // The order ignores case: cut, empty, Kit Cup, noise. A plain byte order would put the capital
    // K first. The row numbers clicked below depend on this order.
    EXPECT_STREQ(g_gui->tableCellText(kRaceFilesTable, 1, 1), "cut.rac");
    EXPECT_STREQ(g_gui->tableCellText(kRaceFilesTable, 3, 1), "Kit Cup.rac");
    frame("tools_race_files.png");

    // A damaged file says so and changes nothing else.
    for (int row : {1, 2, 4}) {
        ASSERT_TRUE(clickCell(kRaceFilesTable, row, 1));
        settle();
        EXPECT_EQ(lastMessage(), "Error!") << row;
        EXPECT_EQ(g_gui->findTable(kRaceCardTable), nullptr);
    }
    ASSERT_TRUE(clickCell(kRaceFilesTable, 3, 1));
    for (int i = 0; i < 4; ++i) frame();
    ASSERT_NE(g_gui->findTable(kRaceCardTable), nullptr);
    EXPECT_EQ(g_loadedRaceCard.runners, 4);
    // The card table has one row more than the race has runners: 4 + 1 = 5.
    EXPECT_EQ(g_gui->tableRowCount(kRaceCardTable), 5);
    // The notes file has 1 + 1 + 60 = 62 lines, and the number kept stops at the limit.
    ASSERT_EQ(g_raceNoteLines.size(), kMaxRaceNoteLines);
    EXPECT_EQ(g_raceNoteLines[0], "first runner\n");
    // A line of 250 letters is cut at 200 and has no line break, while the short line before it
    // keeps its own.
    EXPECT_EQ(g_raceNoteLines[1], std::string(200, 'n'));
    EXPECT_EQ(g_gui->buttonState(kButtonViewFormCard), 4);
    frame("tools_race_files_card.png");

    // Names never leave the folder; deleting takes the audio file with the race file.
    EXPECT_FALSE(deleteRaceFile("../keep.rac"));
    EXPECT_TRUE(fs::exists(outside));
    // Column 8 deletes the file of the clicked row, where column 1 opens it. Row 3 is still the
    // exported race, as the failed openings removed nothing from the list.
    ASSERT_TRUE(clickCell(kRaceFilesTable, 3, 8));
    for (int i = 0; i < 4; ++i) frame();
    EXPECT_FALSE(fs::exists(league / "Kit Cup.rac"));
    EXPECT_FALSE(fs::exists(league / "Kit Cup.wav"));
    EXPECT_EQ(g_gui->tableRowCount(kRaceFilesTable), 3);
}

TEST_F(KitScreens, WithoutLeagueRacesTheBrowserOpensOnGameRaces) {
    ASSERT_TRUE(GameFacade::gameRunning());
    ASSERT_EQ(addDatabaseHorses(3, false), 3);
    g_kitBuilder.lists[kRaceTypeList] = conditionsType();
    resetKitRace();
    addAllEligibleRunners();
    ASSERT_TRUE(runKitRace());
    const fs::path game = gameRacesFolder();
    ASSERT_TRUE(GameFacade::exportRaceCard((game / "mine.grac").string().c_str()));
    // Both sound files share the race file's stem, but only the .gwav belongs to a .grac race. The
    // .wav is there to show that deletion goes by the matching extension and not by the stem.
    std::ofstream(game / "mine.gwav") << "audio";
    std::ofstream(game / "mine.wav") << "other";
    // Asks for league races while that folder has none, so the false checked below is the
    // browser's own switch to game races on opening.
    g_raceFilesLeague = true;
    setScreen(kScreenRaceKitRaces);
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_FALSE(g_raceFilesLeague);
    EXPECT_TRUE(g_gui->isBulletSelected(kBulletGameRaces));
    ASSERT_EQ(g_gui->tableRowCount(kRaceFilesTable), 1);
    ASSERT_TRUE(clickCell(kRaceFilesTable, 1, 8));
    settle();
    EXPECT_FALSE(fs::exists(game / "mine.grac"));
    EXPECT_FALSE(fs::exists(game / "mine.gwav"));
    EXPECT_TRUE(fs::exists(game / "mine.wav"));
}

}  // namespace

namespace {

// A kit world re-made for another region is the tools game's world there: six players while it
// is made (the region change used to make it with the one player left from the first world),
// jumps racing only where the region has it, and nothing re-made for the region it already has.
TEST_F(KitScreens, AnotherRegionRemakesTheToolsWorldThere) {
    ASSERT_TRUE(GameFacade::gameRunning());
    ASSERT_EQ(GameFacade::homeRegion(), 1);
    // False means that nothing was re-made because the region is already the current one; true
    // means that a new world stands.
    EXPECT_FALSE(changeKitRegion(1));
    ASSERT_TRUE(changeKitRegion(2));
    ASSERT_TRUE(GameFacade::gameRunning());
    EXPECT_EQ(GameFacade::homeRegion(), 2);
    EXPECT_EQ(gGame.playerCount, 6);
    // The player count in the settings stays at 1 although the world was made with six, so the
    // number used for making the world does not leak into the saved choice.
    EXPECT_EQ(g_generalSettings.getInt(GeneralSettings::kPlayerCount), 1);
    EXPECT_TRUE(GameFacade::hasFlatRacing());
    EXPECT_FALSE(GameFacade::hasJumpsRacing());
    EXPECT_NE(gGame.currentDay, nullptr);
    // A second change starts from a world that was itself re-made, and from one without jumps
    // racing. It shows that six players are used again and that jumps racing comes back where the
    // region has it.
    ASSERT_TRUE(changeKitRegion(4));
    EXPECT_EQ(gGame.playerCount, 6);
    EXPECT_TRUE(GameFacade::hasJumpsRacing());
}

}  // namespace
