// Broken database files: each kind of file, damaged in one line of a copy of the shipped data
// folder, ends world loading in the fatal stop with a message naming the file and the fault.
// Files a world can do without: each one taken away leaves that part of the world empty as
// before, and is named once on standard error while the world still builds (and builds again).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "model/core/user_folder.h"
#include "model/game/game_state.h"
#include "model/stable/map_location.h"
#include "model/world/world.h"
#include "model/world/world_loading.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Builds worlds from a private copy of the db folder after one part of it has been damaged or
// removed. ShippedDataCopy makes the copy and turns it into the current folder, which is where
// initWorld finds its db files. Faults that end the program run through EXPECT_EXIT in a child
// process, driven by the kBrokenFiles table. Missing files that loading survives run in the test
// process itself, with standard error captured and its messages counted. The world, game settings
// and current folder are global to the process, so the fixture sets them for each test and gives
// the folder back.
const fs::path kBin = CORVANEL_BIN_DIR;

// Replaces the first occurrence of from in the file; the case fails when it is not there.
void replaceFirst(const fs::path& path, const std::string& from, const std::string& to) {
    std::string text = testsupport::readFile(path);
    const auto at = text.find(from);
    // A failed ASSERT returns from this helper only. The calling test goes on with the file
    // undamaged, its failure already recorded.
    ASSERT_NE(at, std::string::npos) << from << " not in " << path;
    text.replace(at, from.size(), to);
    testsupport::writeFile(path, text);
}

// Keeps the first n lines of the file.
void keepLines(const fs::path& path, int n) {
    const std::string text = testsupport::readFile(path);
    std::size_t end = 0;
    for (int i = 0; i < n; ++i) {
        // After each round end stands just past a newline, so the kept text ends with a whole
        // line: two lines of "a\nb\nc" give "a\nb\n". A last line without a newline does not
        // count, and asking for three lines there fails.
        end = text.find('\n', end);
        ASSERT_NE(end, std::string::npos) << path << " has fewer than " << n << " lines";
        ++end;
    }
    testsupport::writeFile(path, text.substr(0, end));
}

// One row of the table: damage gets the db folder of the copy, never the shipped one, and runs
// before loading starts.
struct brokenFile {
    const char* what;
    std::function<void(const fs::path& db)> damage;
    const char* message;   // regular expression the fatal text must match
};

// A copy of the shipped database folder as the current folder, for a new game in the home region.
template <class Base>
class ShippedDataCopy : public Base {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(kBin / "db" / "localities.db")) << "build the data folder (target corvanel_data)";
        setenv("CORVANEL_NO_DIALOGS", "1", 1);
        // Taken before the folder changes below, since TearDown returns to it.
        oldPath_ = fs::current_path();
        fs::copy(kBin / "db", dir_.path() / "db", fs::copy_options::recursive);
        fs::create_directories(dir_.path() / "saves");
        fs::current_path(dir_.path());
        LIB::setUserFolder(dir_.prefix());
        // Stays on the shipped folder although the current folder is the copy. Whatever is read
        // through gProgramFolder therefore does not see damage done to the copy, unless a test
        // points it there.
        gProgramFolder = kBin.string();
        gSiteSettings = gc::siteSettings{};
        gGame.gameMode = 1;
        gGame.homeRegion = 1;
        gGame.racingCode = gc::kFlatAndJumps;
    }
    void TearDown() override {
        gWorld.releaseRecords();
        // Leaves the copy before dir_ is destroyed with the fixture, so that the process does not
        // stay in a temporary folder and the next test starts where this one did.
        fs::current_path(oldPath_);
    }

    fs::path oldPath_;
    testsupport::TempDir dir_;
};

// The base is a template argument because the suites need different gtest bases: brokenFile rows
// here, file names or no parameter at all further down.
class WorldLoadFiles : public ShippedDataCopy<::testing::TestWithParam<brokenFile>> {};

TEST_P(WorldLoadFiles, EndsInTheFatalStopNamingTheFile) {
    const brokenFile& c = GetParam();
    c.damage(dir_.path() / "db");
    // The child process must exit with code 1, and the expression is searched for in what it wrote
    // to standard error. The world it began to build ends with it, so the parent's gWorld is
    // untouched.
    EXPECT_EXIT(initWorld(0, nullptr, 0), ::testing::ExitedWithCode(1), c.message) << c.what;
}

// Most expressions give the fault first and then the file, joined by ".*", so a message with the
// two the other way round does not match. Search texts with "\r\n" on both sides hit a whole line:
// "\r\n2500\r\n" passes over a fee of 12500. Where a search text occurs more than once, only the
// first place is damaged. A stable takes two lines, so keeping 20 lines of _stables.db leaves ten
// stables.
const brokenFile kBrokenFiles[] = {
    {"a region line without its commas",
     [](const fs::path& db) { replaceFirst(db / "localities.db", "France,(FR),(Fr)", "France (FR)"); },
     "region line needs a name.*localities.db"},
    {"a region number line with a word",
     [](const fs::path& db) { replaceFirst(db / "localities.db", "100,0,100,1", "100,x"); },
     "number line is short or not numeric.*localities.db"},
    {"no localities file", [](const fs::path& db) { fs::remove(db / "localities.db"); },
     "Can't open data file:.*localities.db"},
    {"an unknown course direction", [](const fs::path& db) { replaceFirst(db / "GB" / "racecourses.db", "<CDIR>RH", "<CDIR>UP"); },
     "CDIR> not valid!.*GB/racecourses.db.*UP"},
    {"an unknown layout keyword",
     [](const fs::path& db) { replaceFirst(db / "FR" / "racecourses.db", "<SUBCOURSE>cc_flatTurf1", "<SUBCOURSE>cc_grass"); },
     "SUBCOURSE> not valid or missing!.*FR/racecourses.db"},
    {"a course name without its layout",
     [](const fs::path& db) { replaceFirst(db / "IRE" / "racecourses.db", "<SUBCOURSE>cc_flatTurf1", ""); },
     "SUBCOURSE> tag must follow course name!.*IRE/racecourses.db"},
    {"a distance limit in words",
     [](const fs::path& db) { replaceFirst(db / "USA" / "racecourses.db", "<MAXDIST>16", "<MAXDIST>sixteen"); },
     "number tag holds no number.*USA/racecourses.db"},
    {"a stud fee in words", [](const fs::path& db) { replaceFirst(db / "GB" / "_studs.db", "\r\n2500\r\n", "\r\nlots\r\n"); },
     "fee line is missing or not a number.*GB/_studs.db"},
    {"fewer stables than trainers", [](const fs::path& db) { keepLines(db / "GB" / "_stables.db", 20); },
     "cant allocate trainers stables.*GB/_stables.db"},
    {"a jockey's pounds in words", [](const fs::path& db) { replaceFirst(db / "GB" / "_jockeys.db", "\r\n8,4\r\n", "\r\n8,x\r\n"); },
     "jockey lbs.*GB/_jockeys.db"},
    {"a jockey line that is no name",
     [](const fs::path& db) { replaceFirst(db / "FR" / "_jockeys.db", "_j\r\n", "_j\r\n#12\r\n"); },
     "valid jockey name.*FR/_jockeys.db"},
    {"a trainer's colour in words", [](const fs::path& db) { replaceFirst(db / "GB" / "_trainers.db", "\r\n34,", "\r\nblue,"); },
     "colour is not a number.*GB/_trainers.db"},
    {"an owner line that is no name", [](const fs::path& db) { replaceFirst(db / "_owners.db", "\r\n", "\r\n42\r\n"); },
     "owner name.*db/_owners.db"},
    {"a short tipsters file", [](const fs::path& db) { keepLines(db / "GB" / "_tipstersukx.db", 9); },
     "tipster.*GB/_tipstersukx.db"},
    {"no colt names", [](const fs::path& db) { fs::remove(db / "colts.db"); }, "Can't get horse file!.*colts.db"},
    {"too few filly names", [](const fs::path& db) { keepLines(db / "fillies.db", 40); },
     "name lists are used up.*fillies.db"},
    {"a schedule without its start", [](const fs::path& db) { replaceFirst(db / "GB" / "_sched_fj.db", "start=1\r\n", ""); },
     "Can't find 'START' marker!.*GB/_sched_fj.db"},
    {"no model texts", [](const fs::path& db) { fs::remove(db / "menu_1.db"); }, "Can't get trans text file!.*menu_1.db"},
    {"model texts that are no container",
     [](const fs::path& db) { testsupport::writeFile(db / "menu_1.db", "Maiden\r\nHandicap\r\n"); },
     "Can't get trans text file!.*menu_1.db"},
};

// Cases are reported by what they break.
void PrintTo(const brokenFile& c, std::ostream* out) { *out << c.what; }

// PrintTo has to stay in the namespace of brokenFile, because gtest finds it there through the
// argument's type.
INSTANTIATE_TEST_SUITE_P(EachKindOfFile, WorldLoadFiles, ::testing::ValuesIn(kBrokenFiles));

std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    // Moves on by one character after a hit, so overlapping hits count too: "aa" is found twice in
    // "aaa".
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class WorldMissingFiles : public ShippedDataCopy<::testing::TestWithParam<const char*>> {};
class WorldDataFiles : public ShippedDataCopy<::testing::Test> {};

TEST_P(WorldMissingFiles, TheWorldBuildsAndTheFileIsNamedOnce) {
    const std::string file = GetParam();
    ASSERT_TRUE(fs::remove(dir_.path() / "db" / file)) << file;
    testing::internal::CaptureStderr();
    initWorld(0, nullptr, 0);
    // The records are released between the two builds, so a single message in the end shows that
    // the second build does not repeat the warning.
    gWorld.releaseRecords();
    initWorld(0, nullptr, 0);
    const std::string errors = testing::internal::GetCapturedStderr();
    // The first count rules out a warning about another file, the second ties the one message to
    // the removed file and its path relative to the current folder.
    EXPECT_EQ(count(errors, "missing data file"), 1u) << errors;
    EXPECT_EQ(count(errors, "missing data file './db/" + file + "', WARNING\n"), 1u) << errors;
}

// Foreign regions' people and studs.
INSTANTIATE_TEST_SUITE_P(EachOptionalFile, WorldMissingFiles,
                         ::testing::Values("FR/_studs.db", "FR/_jockeys.db", "USA/_trainers.db", "IRE/_owners.db"));

TEST_F(WorldDataFiles, WithoutItsNameListsTheRenameCheckFindsNoNameAndSaysSo) {
    // The name lists are looked up under gProgramFolder. Left on the shipped folder, it would hide
    // the removal below.
    gProgramFolder = dir_.path().string();
    // remove_all gives the number of things removed, so zero means the folder was not in the copy
    // and the test would prove nothing.
    ASSERT_TRUE(fs::remove_all(dir_.path() / "db" / "_ndgen") > 0);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(gWorld.nameInNameFiles("Anything"));
    // A second name, to show that another lookup adds no message: two calls over two missing lists
    // give two warnings and not four.
    EXPECT_FALSE(gWorld.nameInNameFiles("Anything Else"));
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(count(errors, "missing data file"), 2u) << errors;
    EXPECT_EQ(count(errors, "db/_ndgen/c.db'"), 1u) << errors;
    EXPECT_EQ(count(errors, "db/_ndgen/f.db'"), 1u) << errors;
}

// The counterpart to the missing file cases: with the copy complete there is no warning, so the
// one counted there comes from the file taken away.
TEST_F(WorldDataFiles, TheShippedWorldNamesNoFile) {
    testing::internal::CaptureStderr();
    initWorld(0, nullptr, 0);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(count(errors, "missing data file"), 0u) << errors;
}

}  // namespace
