// The pictures the screens name by a number or a course at run time are in the built data folder
// for every value that number takes: the screen tests meet some of them, this meets them all.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "support/data_pictures.h"
#include "support/required_data.h"

namespace {

namespace fs = std::filesystem;

struct Family {
    const char* what;
    const char* pattern;   // one "%i"
    int first, last;
};

// Each family with the values its number takes.
const Family kFamilies[] = {
    {"market moves: shortened, drifted, steady", "gfx/tables/bmp/%i.png", 145, 147},
    {"bet kinds 1..6 of the day", "gfx/tables/bmp/%i.png", 150, 155},
    {"bet kinds 1..6 struck ante post", "gfx/tables/bmp/%i.png", 160, 165},
    {"goings 1..11", "gfx/tables/bmp/%i.png", 1110, 1120},
    {"players 1..4", "gfx/tables/bmp/%i.png", 980, 983},
    {"country flags of regions 1..4", "gfx/tables/bmp/%i.png", 280, 283},
    {"sex codes 1..5", "gfx/tables/bmp/%i.png", 340, 344},
    {"headgear 1..5", "gfx/tables/bmp/%i.png", 325, 329},
    {"winner codes 1..7", "gfx/tables/bmp/%i.png", 330, 336},
    {"silks patterns 1..82", "gfx/tables/bmp/%i.png", 401, 482},
    {"silks colours 1..82", "gfx/tables/bmp/%i.png", 1401, 1482},
    {"a runner that did not finish", "gfx/tables/bmp/%i.png", 242, 242},
    {"a settled bet won", "gfx/tables/bmp/%i.png", 170, 170},
    {"a settled bet lost", "gfx/tables/bmp/%i.png", 172, 172},
    {"turf and dirt sub-courses", "gfx/tables/bmp/%i.png", 317, 318},
    {"an evening meeting", "gfx/tables/bmp/%i.png", 85, 85},
    {"a runner's price flag", "gfx/tables/bmp/%i.png", 272, 272},
    {"bring back from grass", "gfx/tables/bmp/%i.png", 1100, 1100},
    {"region badges 1..4", "gfx/icons/b%i.png", 1, 4},
    {"region flags 1..4", "gfx/icons/n%i.png", 1, 4},
    {"tab icons of records, bets, races and figures", "gfx/tabs/icons/%i.png", 175, 178},
    {"tab icons of the diary and records", "gfx/tabs/icons/%i.png", 166, 166},
    {"the form card's page buttons", "gfx/buttons/%i.png", 366, 367},
};

// Picture buttons by id, each a single picture.
const int kButtons[] = {100, 127, 182, 223, 225, 250, 300, 323, 351};

std::string filled(const char* pattern, int value) {
    char name[256];
    std::snprintf(name, sizeof name, pattern, value);
    return name;
}

bool exists(const std::string& relative) { return fs::is_regular_file(testsupport::dataFolderPath() / relative); }

TEST(NumberedPictures, EveryValueOfEveryFamilyHasItsPicture) {
    if (!testsupport::dataFolderBuilt()) CORVANEL_SKIP_WITHOUT_DATA() << "the data folder is not built";
    std::string missing;
    for (const Family& f : kFamilies)
        for (int v = f.first; v <= f.last; ++v)
            if (const std::string name = filled(f.pattern, v); !exists(name)) missing += "\n  " + name + " (" + f.what + ")";
    for (int id : kButtons)
        if (const std::string name = filled("gfx/buttons/%i.png", id); !exists(name)) missing += "\n  " + name;
    // The list box and input field sets the screens name, each with its parts.
    for (int set : {1, 4})
        for (const char* part : {"", "b", "_au", "_ad"})
            if (const std::string name = "gfx/lb/" + std::to_string(set) + part + ".png"; !exists(name)) missing += "\n  " + name;
    for (int set : {0, 1, 3, 4, 9})
        if (const std::string name = filled("gfx/input/%i.png", set); !exists(name)) missing += "\n  " + name;
    EXPECT_TRUE(missing.empty()) << "pictures the data folder lacks:" << missing;
}

// The course facts draw the plan of the shown course: every course of every shipped region has
// one for its flat racing and one for its jumps racing, as it has them.
TEST(NumberedPictures, EveryShippedCourseHasThePlansOfItsRacing) {
    if (!testsupport::dataFolderBuilt()) CORVANEL_SKIP_WITHOUT_DATA() << "the data folder is not built";
    const fs::path data = testsupport::dataFolderPath();
    int courses = 0;
    std::string missing;
    for (const char* region : {"GB", "IRE", "FR", "USA"}) {
        std::ifstream in(data / "db" / region / "racecourses.db");
        ASSERT_TRUE(in) << region;
        std::set<std::string> plans;
        std::string line, name;
        while (std::getline(in, line)) {
            while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
            if (line.rfind("<NAME>", 0) == 0) name = line.substr(6);
            if (line.rfind("<SUBCOURSE>", 0) != 0 || name.empty()) continue;
            const bool jumps = line.find("hurdles") != std::string::npos || line.find("jumps") != std::string::npos;
            plans.insert(name + (jumps ? " jumps" : ""));
        }
        for (const std::string& plan : plans) {
            ++courses;
            const std::string file = std::string("gfx/race/tracks_") + region + "/" + plan + ".png";
            const testsupport::DataPicture p = testsupport::readDataPicture(file);
            if (!p.decoded || p.width == 0) missing += "\n  " + file;
        }
    }
    EXPECT_GT(courses, 100) << "too few courses read to be the shipped database";
    EXPECT_TRUE(missing.empty()) << "course plans the data folder lacks:" << missing;
}

}  // namespace
