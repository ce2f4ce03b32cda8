// A new world built from the shipped data folder: no fatal stop, and the counts of regions,
// courses, people and horses agree with what the database files hold.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "model/betting/bookmaker.h"
#include "model/core/user_folder.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/people/jockey.h"
#include "model/people/owner.h"
#include "model/people/trainer.h"
#include "model/racing/racecourse.h"
#include "model/rules/loc_text.h"
#include "model/stable/map_location.h"
#include "model/stable/stable.h"
#include "model/world/world.h"
#include "model/world/world_loading.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const fs::path kBin = CORVANEL_BIN_DIR;

std::vector<std::string> fileLines(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

bool isName(const std::string& line) {
    return !line.empty() && (std::isalpha(static_cast<unsigned char>(line[0])) || line[0] == '\'');
}

// Name lines of a people file before and after its section marker (the trainers' and owners'
// "_jumps", the jockeys' "_j"), counted independently of the loaders.
std::pair<int, int> sectionNames(const fs::path& path, const std::string& marker) {
    int counts[2] = {0, 0};
    int section = 0;
    for (const std::string& line : fileLines(path)) {
        if (line.rfind(marker, 0) == 0) section = 1;
        else if (isName(line)) ++counts[section];
    }
    return {counts[0], counts[1]};
}

// Distinct course names of a racecourse file whose folder exists beside the program.
int coursesWithFolders(const std::string& region) {
    std::set<std::string> names;
    for (const std::string& line : fileLines(kBin / "db" / region / "racecourses.db"))
        if (line.rfind("<NAME>", 0) == 0) {
            const std::string name = line.substr(6);
            const fs::path folder = kBin / "3D" / "courses" / (region + "_" + name);
            if (fs::exists(folder / "redirect.txt") || fs::exists(folder / (name + ".map"))) names.insert(name);
        }
    return static_cast<int>(names.size());
}

class WorldLoadData : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(kBin / "db" / "localities.db")) << "build the data folder (target corvanel_data)";
        oldPath_ = fs::current_path();
        fs::create_directories(user_.path() / "saves");
        fs::current_path(kBin);
        LIB::setUserFolder(user_.prefix());
        gProgramFolder = kBin.string();
        gSiteSettings = gc::siteSettings{};
        gGame.gameMode = 1;
        gGame.homeRegion = 1;
    }
    void TearDown() override {
        gWorld.releaseRecords();
        fs::current_path(oldPath_);
    }

    const gc::regionRecord& region(int r) { return *gWorld.regionTables(r); }

    fs::path oldPath_;
    testsupport::TempDir user_;
};

const std::vector<std::string> kFolders = {"GB", "FR", "USA", "IRE"};

TEST_F(WorldLoadData, FlatAndJumpsWorldMatchesTheFiles) {
    gGame.racingCode = gc::kFlatAndJumps;
    initWorld(0, nullptr, 0);

    // One region per localities block, in file order, with the folder names the files use.
    ASSERT_EQ(gWorld.regionCount(), static_cast<int>(kFolders.size()));
    for (int r = 1; r <= gWorld.regionCount(); ++r) {
        const std::string folder = kFolders[static_cast<std::size_t>(r) - 1];
        SCOPED_TRACE(folder);
        EXPECT_EQ(gWorld.regionFolder(r), folder);
        EXPECT_EQ(gWorld.courseCount(r), coursesWithFolders(folder));
        EXPECT_GT(gWorld.courseCount(r), 0);

        const auto jockeys = sectionNames(kBin / "db" / folder / "_jockeys.db", "_j");
        const auto trainers = sectionNames(kBin / "db" / folder / "_trainers.db", "_jumps");
        const bool home = r == gGame.homeRegion;
        // The home region takes everyone; a foreign one at most 10 jockeys and 5 trainers a section.
        const int flatJockeys = home ? jockeys.first : std::min(jockeys.first, 10);
        const int jumpsJockeys = home ? jockeys.second : std::min(jockeys.second, 10);
        EXPECT_EQ(static_cast<int>(region(r).jockeys.size()), flatJockeys + jumpsJockeys);
        EXPECT_EQ(region(r).firstJumpsJockey, flatJockeys + 1);
        const int flatTrainers = home ? trainers.first : std::min(trainers.first, 5);
        const int jumpsTrainers = home ? trainers.second : std::min(trainers.second, 5);
        EXPECT_EQ(static_cast<int>(region(r).trainers.size()), flatTrainers + jumpsTrainers);
        EXPECT_EQ(region(r).firstJumpsTrainer, flatTrainers + 1);

        const fs::path ownersFile = home ? kBin / "db" / "_owners.db" : kBin / "db" / folder / "_owners.db";
        const auto owners = sectionNames(ownersFile, "_jumps");
        EXPECT_EQ(static_cast<int>(region(r).owners.size()), owners.first + owners.second);
        EXPECT_EQ(region(r).firstJumpsOwner, owners.first + 1);

        EXPECT_EQ(static_cast<int>(region(r).stables.size()),
                  static_cast<int>(fileLines(kBin / "db" / folder / "_stables.db").size()) / 2);
        EXPECT_EQ(static_cast<int>(region(r).studs.size()),
                  static_cast<int>(fileLines(kBin / "db" / folder / "_studs.db").size()) / 3);
        // Both feature-race files are there, so the region races on the flat and over jumps.
        EXPECT_TRUE(gWorld.descriptor(r)->flatFeatures);
        EXPECT_TRUE(gWorld.descriptor(r)->jumpsFeatures);
        EXPECT_EQ(region(r).featureKind, gc::kBothFeatures);
        for (const gc::trainer* t : region(r).trainers) {
            ASSERT_NE(t->stable(), nullptr);
            EXPECT_EQ(t->stable()->trainer, t);
        }
    }

    // Every horse of the new world exists, is named, and every home horse has a home trainer.
    EXPECT_EQ(static_cast<int>(gWorld.horseSlots.size()), gWorld.horseTotal());
    int homeHorses = 0;
    for (int r = 1; r <= gWorld.regionCount(); ++r) homeHorses += gWorld.regionHorseCount(r);
    EXPECT_EQ(homeHorses, gWorld.horseTotal());
    for (int id : region(1).horseLists[gc::kRacingHorseList]) {
        const gc::horse* h = gWorld.horse(id);
        ASSERT_NE(h, nullptr);
        EXPECT_FALSE(h->name.empty());
        ASSERT_NE(h->trainer(), nullptr) << h->name;
        EXPECT_EQ(h->trainer()->region, 1);
    }

    // The players come after the loaded people; the tipsters, bookmaker and texts are there.
    EXPECT_EQ(gWorld.firstPlayerTrainer, static_cast<int>(region(1).trainers.size()) + 1);
    EXPECT_EQ(gWorld.firstPlayerJockey, static_cast<int>(region(1).jockeys.size()) + 1);
    EXPECT_EQ(gWorld.firstPlayerOwner, static_cast<int>(region(1).owners.size()) + 1);
    for (int i = 0; i < gc::kTipsterCount; ++i) {
        ASSERT_TRUE(gGame.tipsters[static_cast<std::size_t>(i)]);
        EXPECT_EQ(gGame.tipsters[static_cast<std::size_t>(i)]->id, i + 1);
    }
    ASSERT_TRUE(gGame.bookmaker);
    EXPECT_EQ(gGame.bookmaker->name, "Bob the Bookie");
    EXPECT_STREQ(loc_text(501), "Maiden");
    EXPECT_STREQ(loc_text(1320), " at ");
    // The season comes from the schedule file of the home region.
    EXPECT_EQ(region(1).seasons[gc::kFlatCode].startDay, 81);
    EXPECT_EQ(region(1).seasons[gc::kJumpsCode].endDay, 115);
    // Course ids are region x 100000 + index.
    EXPECT_EQ(gWorld.regionCourse(2, 3)->worldId, 200003);
    // The work file of the texts is gone again.
    EXPECT_FALSE(fs::exists(user_.path() / "saves" / "temp.db"));
}

TEST_F(WorldLoadData, EveryRegionCanBeHomeInEachRacingCode) {
    for (int home = 1; home <= 4; ++home) {
        for (int code : {gc::kFlatOnly, gc::kJumpsOnly, gc::kFlatAndJumps}) {
            SCOPED_TRACE("home " + std::to_string(home) + " code " + std::to_string(code));
            gGame.homeRegion = home;
            gGame.racingCode = code;
            initWorld(1, nullptr, 0);
            const gc::regionRecord& r = region(home);
            // A flat-only game stops at "_jumps"; a jumps-only game keeps only the jumps section.
            for (const gc::trainer* t : r.trainers) {
                if (code == gc::kFlatOnly) {
                    EXPECT_EQ(t->flatTrainer, 1);
                }
                if (code == gc::kJumpsOnly) {
                    EXPECT_EQ(t->flatTrainer, 0);
                }
            }
            int placed = 0;
            for (int id : r.horseLists[gc::kRacingHorseList]) {
                const gc::horse* h = gWorld.horse(id);
                if (h->trainer() == nullptr) continue;
                ++placed;
                if (code == gc::kFlatOnly) {
                    EXPECT_EQ(h->trainer()->flatTrainer, 1);
                }
                if (code == gc::kJumpsOnly) {
                    EXPECT_EQ(h->trainer()->flatTrainer, 0);
                }
            }
            EXPECT_EQ(placed, static_cast<int>(r.horseLists[gc::kRacingHorseList].size()));
        }
    }
}

}  // namespace
