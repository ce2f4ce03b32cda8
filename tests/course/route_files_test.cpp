// The route data files: names, hand-made files read through the loader, the posts' boards, the
// marks filter, a variant file written and read back, and damaged files refused.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "course/route/course_route.h"
#include "course/route/route_files.h"
#include "engine3d/services/file_pack.h"
#include "tests/engine3d/commands_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace course;

class Bytes {
public:
    template <typename T> Bytes& put(const T& v) {
        const auto* p = reinterpret_cast<const std::uint8_t*>(&v);
        data.insert(data.end(), p, p + sizeof(T));
        return *this;
    }
    std::vector<std::uint8_t> data;
};

// Serves both directions: the readers fill it through the add methods, and the writer takes its
// content back through the three record getters. Tests also fill or inspect the vectors directly.
class RecordingScene : public cRouteScene {
public:
    std::vector<PostRecord> posts, boards;
    std::vector<FencePlacement> fences;
    void addPost(const PostRecord& p) override { posts.push_back(p); }
    void addBoard(const PostRecord& b) override { boards.push_back(b); }
    void addFencePlacement(int index, const FencePlacement& p) override {
        // Fences must arrive numbered from 0 without gaps, so each index equals the number already
        // held.
        EXPECT_EQ(index, static_cast<int>(fences.size()));
        fences.push_back(p);
    }
    std::vector<PostRecord> postRecords() const override { return posts; }
    std::vector<PostRecord> boardRecords() const override { return boards; }
    std::vector<FencePlacement> fencePlacements() const override { return fences; }
};

// The angle of 10 is there to be recognised later: a board turned a quarter from this post has
// 100.
PostRecord post(int kind, float z) {
    PostRecord p;
    p.kind = kind;
    p.z = z;
    p.angleY = 10.0f;
    return p;
}

// Lays out a course folder in a temporary directory, with the data files in its db subfolder. A
// race takes three files: layout() writes the width and reference files that all races of course 3
// share, and variant() makes the bytes of one race's own file, which the test writes under the
// name it wants to load.
class RouteFiles : public enginetest::CommandTest {
protected:
    testsupport::TempDir dir;
    // The course folder as the game names it: relative to the program's folder.
    std::string folder() const {
        return std::filesystem::relative(dir.path(), KMiscTools::getExecutableFolder()).string() + "/";
    }
    void write(const std::string& name, const Bytes& b) {
        // The stream cannot create the folder itself. It is a temporary, so the file is complete
        // and closed when write() returns, and a second write of the same name replaces the first.
        std::filesystem::create_directories(dir.file("db"));
        std::ofstream(dir.file("db") / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(b.data.data()), static_cast<std::streamsize>(b.data.size()));
    }
    // Widths and three reference points for course 3 (no sub-route unless asked).
    void layout(std::int32_t hasSubRoute = 0) {
        Bytes w;
        // The leading width, 25, differs from the three that follow the count, so a test can tell
        // the track's width from the widths of the points.
        w.put(25.0f).put(std::int32_t{3}).put(20.0f).put(21.0f).put(22.0f);
        write("width3.dat", w);
        Bytes r;
        r.put(std::int32_t{3});
        for (int i = 0; i < 3; ++i) {
            RoutePoint p;
            p.z = 12.0 * i;
            p.section = i;
            r.put(p);
        }
        // The flag closes the file unless it is 1, when a count and the sub-route's points follow.
        // Any other value is written alone, which the damaged file test uses with 2.
        r.put(hasSubRoute);
        if (hasSubRoute == 1) r.put(std::int32_t{1}).put(RoutePoint{});
        write("references3.dat", r);
    }
    // A variant file with the given posts and marks.
    static Bytes variant(int posts, const std::vector<double>& marks) {
        // The order here is the file format: race distance, start and end index, segment lengths,
        // race path, posts, boards, bends, the hand, marks and fences. Each list is led by its
        // 32-bit count. The lengths 12, 12 and 0 add up to the distance of 24.
        Bytes v;
        v.put(24.0).put(std::int32_t{0}).put(std::int32_t{2});
        v.put(std::int32_t{3}).put(12.0).put(12.0).put(0.0);
        v.put(std::int32_t{3}).put(std::int32_t{0}).put(std::int32_t{1}).put(std::int32_t{2});
        v.put(std::int32_t{posts});
        // The first post is of kind 0 and the rest of kind 1. Each stands at twice its index, so a
        // board's z tells which post it was made from.
        for (int i = 0; i < posts; ++i) v.put(post(i == 0 ? 0 : 1, 2.0f * i));
        v.put(std::int32_t{1}).put(post(7, 0.0f));  // a board record: skipped, boards come from posts
        BendRecord b;
        b.entryPercent = 25.0;
        v.put(std::int32_t{1}).put(b);
        v.put(std::uint8_t{0});
        v.put(static_cast<std::int32_t>(marks.size()));
        // A mark is put as two separate values and takes twelve bytes, with no padding after the
        // integer.
        for (double m : marks) v.put(m).put(std::int32_t{4});
        FencePlacement f;
        f.x = 3.0f;
        v.put(std::int32_t{1}).put(f);
        return v;
    }
};

// A variant's name joins the four numbers in argument order; for the parade course the other three
// have no influence.
TEST(RouteFileNames, FromTheCourseAndDistance) {
    EXPECT_EQ(routeVariantName(3, 1, 2, 110), "3_1_2_110.dat");
    EXPECT_EQ(routeVariantName(kParadeCourse, 2, 4, 0), "parade.dat");
    EXPECT_EQ(routeWidthName(8), "width8.dat");
    EXPECT_EQ(routeReferencesName(13), "references13.dat");
}

TEST_F(RouteFiles, ARaceIsReadWithItsPostsBoardsMarksAndFences) {
    layout();
    write("3_1_2_110.dat", variant(6, {50.0, 99.9, 100.0, 120.0}));
    cCourseRoute route;
    RecordingScene scene;
    ASSERT_TRUE(loadRouteData(folder(), 3, 1, 2, 110, route, &scene, false));
    // The index counts from 0, so course 3 has index 2.
    EXPECT_EQ(route.courseIndex(), 2);
    EXPECT_FLOAT_EQ(route.trackWidth(), 25.0f);
    EXPECT_EQ(route.pointWidths(), (std::vector<float>{20, 21, 22}));
    ASSERT_EQ(route.pointCount(), 3);
    EXPECT_EQ(route.points()[2].section, 2);
    // The segment length comes from the variant file and is laid onto the points read from the
    // reference file.
    EXPECT_DOUBLE_EQ(route.points()[0].segmentLength, 12.0);
    EXPECT_DOUBLE_EQ(route.raceDistance(), 24.0);
    EXPECT_EQ(route.endIndex(), 2);
    EXPECT_EQ(route.racePath(), (std::vector<std::int32_t>{0, 1, 2}));
    ASSERT_EQ(route.bends().size(), 1u);
    EXPECT_DOUBLE_EQ(route.bends()[0].entryPercent, 25.0);
    EXPECT_FALSE(route.isLeftHanded());
    // Marks at 100 % or more are dropped.
    EXPECT_EQ(route.obstacleMarkCount(), 2);
    EXPECT_DOUBLE_EQ(route.obstacleMarks()[1].percent, 99.9);
    // Six posts make boards 0, 0, 1, 1 from the third post on, turned a quarter.
    ASSERT_EQ(scene.posts.size(), 6u);
    ASSERT_EQ(scene.boards.size(), 4u);
    // Board i comes from post i + 2 and carries the number i / 2. Board 3, for example, is made
    // from post 5: number 1, z = 2 * 5 = 10, angle 10 + 90 = 100. The board of kind 7 stored in
    // the file does not appear.
    const int numbers[] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(scene.boards[static_cast<std::size_t>(i)].kind, numbers[i]);
        EXPECT_FLOAT_EQ(scene.boards[static_cast<std::size_t>(i)].z, 2.0f * (i + 2));
        EXPECT_FLOAT_EQ(scene.boards[static_cast<std::size_t>(i)].angleY, 100.0f);
    }
    ASSERT_EQ(scene.fences.size(), 1u);
    EXPECT_FLOAT_EQ(scene.fences[0].x, 3.0f);
    EXPECT_NE(route.markerObject(), 0);
}

// Boards start at the third post, so two posts give none even though the file stores a board
// record. With the last argument true the route is still filled, but the scene receives nothing
// and no marker object is made.
TEST_F(RouteFiles, TwoPostsMakeNoBoardAndRouteOnlyTouchesNoScene) {
    layout();
    write("3_1_0_0.dat", variant(2, {}));
    cCourseRoute route;
    RecordingScene scene;
    ASSERT_TRUE(loadRouteData(folder(), 3, 1, 0, 0, route, &scene, false));
    EXPECT_EQ(scene.posts.size(), 2u);
    EXPECT_TRUE(scene.boards.empty());
    cCourseRoute only;
    RecordingScene untouched;
    ASSERT_TRUE(loadRouteData(folder(), 3, 1, 0, 0, only, &untouched, true));
    EXPECT_TRUE(untouched.posts.empty());
    EXPECT_TRUE(untouched.fences.empty());
    EXPECT_EQ(only.markerObject(), 0);
    EXPECT_EQ(only.racePath().size(), 3u);
}

TEST_F(RouteFiles, ASubRouteIsReadWithThePoints) {
    layout(1);
    write("3_1_0_0.dat", variant(0, {}));
    cCourseRoute route;
    ASSERT_TRUE(loadRouteData(folder(), 3, 1, 0, 0, route, nullptr, true));
    ASSERT_NE(route.subRoute(), nullptr);
    EXPECT_EQ(route.subRoute()->pointCount(), 1);
}

TEST_F(RouteFiles, ThePackIsReadBeforeLooseFiles) {
    layout();
    write("3_1_0_0.dat", variant(2, {}));
    // The pack is written from the loose files, which are then deleted, so what loads below can
    // only have come from the pack.
    K3D::cFilePack().write((dir.path() / "db").string().c_str(), "_data.dat", "");
    for (const char* name : {"width3.dat", "references3.dat", "3_1_0_0.dat"})
        std::filesystem::remove(dir.file("db") / name);
    // The pack is opened as the folder names it, from the current folder: the program's here.
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(KMiscTools::getExecutableFolder());
    cCourseRoute route;
    RecordingScene scene;
    const bool read = loadRouteData(folder(), 3, 1, 0, 0, route, &scene, false);
    // The folder is restored before the result is asserted: a failing ASSERT returns at once and
    // would leave the whole process in the wrong folder.
    std::filesystem::current_path(before);
    ASSERT_TRUE(read);
    EXPECT_EQ(route.pointCount(), 3);
    EXPECT_EQ(scene.posts.size(), 2u);
}

TEST_F(RouteFiles, DamagedFilesAreRefused) {
    cCourseRoute route;
    EXPECT_FALSE(loadRouteData(folder(), 3, 1, 0, 0, route, nullptr, true)) << "no files";
    // The variant written next is whole, so the flag of 2 is the one thing wrong here.
    layout(2);
    write("3_1_0_0.dat", variant(0, {}));
    EXPECT_FALSE(loadRouteData(folder(), 3, 1, 0, 0, route, nullptr, true)) << "hasSubRoute 2";
    // A valid layout replaces the one with the bad flag, which leaves the variant as the only
    // damaged file in the loop below.
    layout();
    // The cuts start with an empty file and stop short of the full length. A step of 7 shares no
    // factor with the 4 and 8 byte values, so cuts land inside values as well as between them: 7
    // falls in the race distance, 14 in the end index.
    const Bytes whole = variant(6, {50.0});
    // Every cut of the variant file fails; none reads past its end.
    for (std::size_t cut = 0; cut < whole.data.size(); cut += 7) {
        Bytes part;
        part.data.assign(whole.data.begin(), whole.data.begin() + static_cast<std::ptrdiff_t>(cut));
        write("3_1_0_0.dat", part);
        EXPECT_FALSE(loadRouteData(folder(), 3, 1, 0, 0, route, nullptr, true)) << cut;
    }
    // A count above the limit, or one the file cannot hold.
    Bytes huge;
    huge.put(25.0f).put(std::int32_t{-1});
    write("width3.dat", huge);
    EXPECT_FALSE(loadRouteData(folder(), 3, 1, 0, 0, route, nullptr, true));
    Bytes promise;
    // A thousand floats would need 4000 bytes, but the file ends straight after the count.
    promise.put(25.0f).put(std::int32_t{1000});
    write("width3.dat", promise);
    EXPECT_FALSE(loadRouteData(folder(), 3, 1, 0, 0, route, nullptr, true));
}

TEST_F(RouteFiles, AVariantWrittenReadsBackEqual) {
    cCourseRoute route;
    for (int i = 0; i < 4; ++i) {
        RoutePoint p;
        p.segmentLength = 1.5 * i;
        route.points().push_back(p);
        // The path runs 3, 2, 1, 0, so that it cannot be mistaken for the plain order of the
        // points.
        route.racePath().push_back(3 - i);
    }
    route.setRaceDistance(321.5);
    route.setStartIndex(1);
    route.setEndIndex(3);
    route.setLeftHanded(false);
    BendRecord bend;
    bend.exitPercent = 60.0;
    bend.exitPoint = 2;
    route.bends().push_back(bend);
    route.obstacleMarks().push_back({40.0, 2});
    // A mark past 100 % tells the two readers apart: the plain one returns both marks, the loader
    // only the one at 40.
    route.obstacleMarks().push_back({130.0, 3});
    RecordingScene scene;
    scene.posts = {post(0, 1), post(1, 2)};
    // Two posts would give no board by themselves, so a board of kind 5 that comes back must be
    // the stored one.
    scene.boards = {post(5, 9)};
    scene.fences.resize(2);
    scene.fences[1].angleY = 45.0f;
    const std::string path = dir.file("variant.dat").string();
    ASSERT_TRUE(saveRouteVariantFile(path, route, scene));

    cCourseRoute back;
    // The points are there so that the reset can be seen to remove them.
    back.points().resize(4);
    RecordingScene read;
    loadRouteVariantFile(path, back, read);
    // The plain reader resets the route first: its points are gone, the lengths dropped.
    EXPECT_EQ(back.pointCount(), 0);
    EXPECT_DOUBLE_EQ(back.raceDistance(), 321.5);
    EXPECT_EQ(back.startIndex(), 1);
    EXPECT_EQ(back.endIndex(), 3);
    EXPECT_EQ(back.racePath(), route.racePath());
    ASSERT_EQ(back.bends().size(), 1u);
    // The record passes through the file as raw bytes, so all of it is compared, including the
    // fields this test never set.
    EXPECT_EQ(std::memcmp(&back.bends()[0], &bend, sizeof bend), 0);
    EXPECT_FALSE(back.isLeftHanded());
    // The plain reader keeps every mark and takes the boards as stored.
    EXPECT_EQ(back.obstacleMarkCount(), 2);
    ASSERT_EQ(read.posts.size(), 2u);
    ASSERT_EQ(read.boards.size(), 1u);
    EXPECT_EQ(read.boards[0].kind, 5);
    // The file holds two fences, but the plain reader hands none to the scene; the loader further
    // down delivers both.
    EXPECT_TRUE(read.fences.empty());
    // The loader reads the same bytes with the segment lengths onto the layout's points.
    std::filesystem::create_directories(dir.file("db"));
    std::filesystem::copy_file(path, dir.file("db") / "3_1_0_0.dat");
    layout();
    cCourseRoute loaded;
    RecordingScene scene2;
    ASSERT_TRUE(loadRouteData(folder(), 3, 1, 0, 0, loaded, &scene2, false));
    // The file has four lengths, 0, 1.5, 3 and 4.5, while the layout has three points; point 2
    // gets 1.5 * 2.
    EXPECT_DOUBLE_EQ(loaded.points()[2].segmentLength, 3.0);
    EXPECT_EQ(loaded.obstacleMarkCount(), 1);
    ASSERT_EQ(scene2.fences.size(), 2u);
    EXPECT_FLOAT_EQ(scene2.fences[1].angleY, 45.0f);
}

}  // namespace

namespace {

// Stream buffer iterators take every byte as it is, where formatted reading would skip white
// space. A file that cannot be opened gives an empty vector, which then fails the comparison.
std::vector<std::uint8_t> fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// Checks the writers twice over: their output must equal bytes put together by hand, and the
// loader must accept the same files. Comparing bytes catches a mistake that writer and reader
// might share.
TEST_F(RouteFiles, WidthAndReferenceFilesMatchHandMadeBytesAndLoad) {
    std::filesystem::create_directories(dir.file("db"));
    const auto widthFile = dir.file("db") / "width3.dat", referenceFile = dir.file("db") / "references3.dat";
    // The smallest width leads (the first of equal ones), then the count and every width.
    ASSERT_TRUE(saveRouteWidthFile(widthFile.string(), {22.0f, 20.0f, 21.0f, 20.0f}));
    Bytes widths;
    widths.put(20.0f).put(std::int32_t{4}).put(22.0f).put(20.0f).put(21.0f).put(20.0f);
    EXPECT_EQ(fileBytes(widthFile), widths.data);

    std::vector<RoutePoint> points(3);
    for (int i = 0; i < 3; ++i) {
        points[static_cast<std::size_t>(i)].z = 12.0 * i;
        points[static_cast<std::size_t>(i)].section = i;
    }
    RoutePoint chute;
    chute.x = 7.0;
    for (const bool withSub : {false, true}) {
        const std::vector<RoutePoint> sub{chute};
        // A null pointer means no sub-route and ends the file with a flag of 0. The second pass
        // writes over the file of the first.
        ASSERT_TRUE(saveRouteReferencesFile(referenceFile.string(), points, withSub ? &sub : nullptr));
        Bytes references;
        references.put(std::int32_t{3});
        for (const RoutePoint& p : points) references.put(p);
        references.put(std::int32_t{withSub ? 1 : 0});
        if (withSub) references.put(std::int32_t{1}).put(chute);
        EXPECT_EQ(fileBytes(referenceFile), references.data) << withSub;

        write("3_1_0_0.dat", variant(0, {}));
        cCourseRoute route;
        ASSERT_TRUE(loadRouteData(folder(), 3, 1, 0, 0, route, nullptr, true)) << withSub;
        EXPECT_FLOAT_EQ(route.trackWidth(), 20.0f);
        // Four widths load beside three points, so the two counts need not agree.
        EXPECT_EQ(route.pointWidths().size(), 4u);
        ASSERT_EQ(route.pointCount(), 3);
        EXPECT_DOUBLE_EQ(route.points()[2].z, 24.0);
        // Asserted rather than expected, since the next line goes through the pointer.
        ASSERT_EQ(route.subRoute() != nullptr, withSub);
        if (withSub) { EXPECT_DOUBLE_EQ(route.subRoute()->points()[0].x, 7.0); }
    }

    // No widths at all: the "none" width and a count of 0.
    ASSERT_TRUE(saveRouteWidthFile(widthFile.string(), {}));
    Bytes none;
    // An empty list has no smallest width to lead with, so this fixed number takes its place. Only
    // the bytes are checked; the file is not loaded.
    none.put(9999999.0f).put(std::int32_t{0});
    EXPECT_EQ(fileBytes(widthFile), none.data);
}
