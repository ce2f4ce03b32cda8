// The development converters: raw name lines cut to their names, the shipped world's courses
// written back as tag files the loader's format reads, and the model texts packed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/core/text_stream.h"
#include "model/core/user_folder.h"
#include "model/programme/schedule.h"
#include "model/racing/racecourse.h"
#include "model/world/data_converters.h"
#include "model/world/world.h"
#include "tests/model/shipped_world.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(DataConverters, RawLinesGiveTheirNameRuns) {
    testsupport::TempDir dir;
    // convertRawData takes no path and works below the user folder, so the folder has to be set
    // first.
    LIB::setUserFolder(dir.prefix());
    fs::create_directories(dir.path() / "rawdata");
    testsupport::writeFile(dir.file("rawdata/names.txt"),
                           "  12 O'Brien, Patrick\r\n---\r\nSmith John 3\r\n\tJones\r\n");
    convertRawData();
    // A name starts at the first letter, past spaces, tabs and digits, and stops at a comma or
    // digit. A space belongs to the run, so "Smith John 3" keeps its trailing space. The line of
    // dashes has no name and gives no output line.
    EXPECT_EQ(testsupport::readFile(dir.file("rawdata/out/names.txt")), "O'Brien\r\nSmith John \r\nJones\r\n");
    LIB::setUserFolder("");
}

class DataConvertersWorld : public shippedworld::ShippedWorld {};

TEST_F(DataConvertersWorld, ExportedCoursesCarryEveryLayoutWithItsTags) {
    ASSERT_TRUE(exportRacecourses(1));
    const fs::path file = user_.path() / "util_out" / gWorld.regionFolder(1) / "racecourses.db";
    textStream in;
    ASSERT_TRUE(in.open(file.string().c_str(), "rb"));
    // The text is loaded whole before the first tag is asked for.
    in.loadWhole();
    std::vector<std::string> names;
    std::vector<std::string> points;
    while (char* tag = in.nextTag()) {
        // The tag is copied before tagValue moves on in the same stream, so the comparisons below
        // don't depend on the stream's own buffer.
        const std::string t = tag;
        const char* v = in.tagValue();
        // A tag without a value still adds an empty text, so the sizes count tags.
        if (t == "<NAME>") names.emplace_back(v ? v : "");
        if (t == "<WORLDC>") points.emplace_back(v ? v : "");
    }
    int layouts = 0;
    // The export writes one record per layout, not per course: two courses with 2 and 3 layouts
    // would give 5 names.
    for (int n = 1; n <= gWorld.courseCount(1); ++n) layouts += gWorld.regionCourse(1, n)->layoutCount();
    ASSERT_EQ(static_cast<int>(names.size()), layouts);
    EXPECT_EQ(points.size(), names.size());
    EXPECT_EQ(names.front(), gWorld.regionCourse(1, 1)->name);
    int x = 0, y = 0;
    gWorld.regionCourse(1, 1)->locationPoint(x, y);
    // The point is written as x, a comma and y, with no space between.
    EXPECT_EQ(points.front(), std::to_string(x) + "," + std::to_string(y));
    EXPECT_FALSE(exportRacecourses(99));
}

// Names, and the lines that follow each, of a tag file written by the exporter.
std::vector<std::string> tagValues(const fs::path& file, const std::string& wanted) {
    std::vector<std::string> values;
    textStream in;
    // A file that can't be opened gives an empty list, the same as a file without the tag.
    if (!in.open(file.string().c_str(), "rb")) return values;
    in.loadWhole();
    while (char* tag = in.nextTag()) {
        const std::string t = tag;
        const char* v = in.tagValue();
        if (t == wanted) values.emplace_back(v ? v : "");
    }
    return values;
}

TEST_F(DataConvertersWorld, FeatureRacesAreExportedFlatThenJumps) {
    ASSERT_TRUE(exportFeatureRaces(1));
    const fs::path folder = user_.path() / "util_out" / gWorld.regionFolder(1);
    const auto flat = tagValues(folder / "featureRaces_flat.db", "<NAME>");
    const auto jumps = tagValues(folder / "featureRaces_jumps.db", "<NAME>");
    // The two files together must hold as many races as the schedule has for the region.
    EXPECT_EQ(static_cast<int>(flat.size() + jumps.size()), gSchedule.featureCount(1));
    // This has to stop the test, since front() on an empty vector is undefined.
    ASSERT_FALSE(flat.empty());
    EXPECT_EQ(flat.front(), gSchedule.feature(100001)->name);
    EXPECT_FALSE(jumps.empty());
    // Every race keeps its course and layout keyword.
    for (const std::string& course : tagValues(folder / "featureRaces_flat.db", "<RACECOURSE>"))
        EXPECT_NE(course.find(":cc_"), std::string::npos) << course;
    // A region number that can't be exported is answered with false.
    EXPECT_FALSE(exportFeatureRaces(99));
}

TEST_F(DataConvertersWorld, ModelTextsArePackedForEveryRegion) {
    packModelTexts();
    // One call packs the texts of all four regions, each into its own numbered file.
    for (int r = 1; r <= 4; ++r) EXPECT_TRUE(fs::exists(user_.path() / "util_out" / ("menu_" + std::to_string(r) + ".db")));
    EXPECT_TRUE(fs::exists(kBin / "db" / "menu_1.db"));   // the source is kept
}

}  // namespace
