// The animation list and the baked animation data: list files read as the actors and the
// baking tool need them, samples of a range, the coordinate coding and the whole-file readers.
#include <gtest/gtest.h>

#include <fstream>

#include "framework/core/KMiscTools.h"
#include "race3d/actors/animation_file.h"
#include "race3d/actors/animation_manager.h"
#include "tests/support/temp_dir.h"

namespace {

// GoogleTest builds a new fixture for each test, so each has its own folder. A second write within
// one test replaces the first list.
class AnimationList : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    std::string write(const std::string& body) {
        const auto path = dir.file("list.txt");
        std::ofstream(path, std::ios::binary) << body;
        return path.string();
    }
};

TEST_F(AnimationList, TransitionsFollowTheirAnimation) {
    cAnimationFile list;
    // The unknown extra tag does not fail the load. The transitions block is a sibling of the
    // animation block, so its entries are tied to an animation by their position in the file
    // alone.
    ASSERT_TRUE(list.load(write("<animation>\n\t<anim><name>Pushing</name><start>0</start><end>300</end>"
                                "<cstart>0</cstart><cend>5</cend><horse>1</horse><extra>9</extra></anim>\n</animation>\n"
                                "<transitions><tran><name>Relaxed</name><start>300</start><end>360</end></tran>"
                                "<other><tran><name>Lost</name></tran></other></transitions>\n"
                                "<Animation><anim><name>Ignored</name></anim></Animation>"
                                "<animation><anim><name>Relaxed</name><start>400</start><end>430</end></anim></animation>")));
    // Pushing and the later Relaxed. The transition that is also named Relaxed is not an entry of
    // its own, so a find by that name gives the 400-430 animation.
    ASSERT_EQ(list.entries().size(), 2u);
    const auto pushing = list.find("Pushing");
    ASSERT_NE(pushing, nullptr);
    EXPECT_EQ(pushing->end, 300);
    EXPECT_EQ(pushing->cend, 5);
    EXPECT_EQ(pushing->horse, 1);
    // Only a tran directly inside the transitions block counts; the one wrapped in another tag is
    // passed over.
    ASSERT_EQ(pushing->transitions.size(), 1u);
    EXPECT_EQ(pushing->transitions[0]->name, "Relaxed");
    EXPECT_EQ(pushing->transitions[0]->end, 360);
    EXPECT_TRUE(list.find("Relaxed")->transitions.empty());
    EXPECT_EQ(list.find("Ignored"), nullptr);  // tag names are case-sensitive
    cAnimationFile missing;
    EXPECT_FALSE(missing.load(dir.file("none.txt").string()));
    EXPECT_TRUE(missing.entries().empty());
}

TEST_F(AnimationList, TheRangeTableNumbersTheBakedFrames) {
    struct Case {
        int start, end;
        std::vector<std::int32_t> samples;
    };
    // Samples step by 60 from the start and finish exactly on the end. A step with less than 60
    // left before the end gives way to it: for 130, 60 stays (70 left) but 120 is dropped (10
    // left); for 100, 60 is dropped (40 left).
    for (const Case& c : {Case{0, 300, {0, 60, 120, 180, 240, 300}}, Case{0, 130, {0, 60, 130}}, Case{0, 100, {0, 100}}})
        EXPECT_EQ(cAnimationManager::samplesOf(c.start, c.end), c.samples) << c.end;
    cAnimationFile list;
    // The list is out of order and uses the name A twice, so the table must sort by start and keep
    // a range for the transition as well as for both animations.
    ASSERT_TRUE(list.load(write("<animation><anim><name>B</name><start>400</start><end>530</end></anim></animation>"
                                "<transitions><tran><name>A</name><start>530</start><end>590</end></tran></transitions>"
                                "<animation><anim><name>A</name><start>0</start><end>300</end></anim></animation>")));
    cAnimationManager manager;
    manager.buildRangeTable(list);
    ASSERT_EQ(manager.ranges.size(), 3u);
    // Sorted: 0-300 (six samples), 400-530 (three), 530-590 (two).
    EXPECT_EQ(manager.ranges[0].start, 0);
    // Sample numbers are inclusive and run on from range to range: 400, 460 and 530 are samples 6
    // to 8. Frame 530 is then numbered again as sample 9, because the next range starts on it.
    EXPECT_EQ(manager.ranges[0].lastSample, 5);
    EXPECT_EQ(manager.ranges[1].start, 400);
    EXPECT_EQ(manager.ranges[1].firstSample, 6);
    EXPECT_EQ(manager.ranges[1].lastSample, 8);
    EXPECT_EQ(manager.ranges[2].firstSample, 9);
    EXPECT_EQ(manager.ranges[2].lastSample, 10);
}

TEST(BakedAnimation, CoordinatesAreCodedInTwentiethsOfAUnit) {
    cAnimationManager m;
    // 12.34 * 20 = 246.8, which rounds to 247, and 247 / 20 = 12.35. A coordinate within the range
    // thus comes back at most 0.025 off.
    EXPECT_EQ(m.encode(12.34f), 247);
    EXPECT_FLOAT_EQ(m.decode(247), 12.35f);
    EXPECT_EQ(m.encode(-0.025f), -1);  // halves away from zero
    EXPECT_EQ(m.encode(0.025f), 1);
    EXPECT_EQ(m.encode(5000.0f), 32767);  // held at the range
    // The first argument counts single values, three to a vertex: 1200 / (3 * 100) = 4 frames.
    // With no vertices the answer is 0 instead of a division by zero.
    EXPECT_EQ(cAnimationManager::bakedFrameCount(3 * 100 * 4, 100), 4);
    EXPECT_EQ(cAnimationManager::bakedFrameCount(10, 0), 0);
}

TEST(BakedAnimation, WholeFilesReadAsLittleEndianValues) {
    testsupport::TempDir dir;
    // The readers are given paths relative to the executable's folder, so the temporary files are
    // named from there.
    const auto rel = [&](const char* name) {
        return std::filesystem::relative(dir.file(name), KMiscTools::getExecutableFolder()).string();
    };
    // The explicit length is needed because the text holds a zero byte. The temporary stream
    // closes at the end of the statement, so the bytes are on disk before they are read.
    std::ofstream(dir.file("v.dat"), std::ios::binary).write("\x01\x00\xff\xff\x10", 5);
    std::ofstream(dir.file("short.dat"), std::ios::binary).write("\x01\x00", 2);
    std::vector<std::int16_t> values;
    std::int32_t count = 0;
    cAnimationManager::readInt16File(rel("v.dat"), values, count);
    EXPECT_EQ(count, 2);
    // The odd fifth byte leaves a trailing zero element that the count leaves out, so the vector's
    // size is not the number of values read.
    EXPECT_EQ(values, (std::vector<std::int16_t>{1, -1, 0}));
    // The vector still holds the earlier file's values here; the read must clear them.
    cAnimationManager::readInt16File(rel("short.dat"), values, count);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(values.empty());
    cAnimationManager::readInt16File(rel("none.dat"), values, count);
    EXPECT_EQ(count, 0);
    // Under Direct3D 11 the vertex files are not read at all.
    cAnimationManager m;
    // The render mode is a global, put back below so that later tests see it unchanged.
    const int before = renderMode;
    renderMode = kRendererDirect3D11;
    m.LoadVertexData(rel("v.dat"), rel("v.dat"));
    EXPECT_EQ(m.horseVertexValues, 0);
    renderMode = kRendererDirect3D9;
    m.LoadVertexData(rel("v.dat"), rel("v.dat"));
    EXPECT_EQ(m.horseVertexValues, 2);
    renderMode = before;
    m.loadMatrixData(rel("v.dat"), rel("none.dat"));
    // Matrix data is held byte for byte, odd byte included, and the absent second file does not
    // stop the first from loading.
    EXPECT_EQ(m.horseMatrixData.size(), 5u);
    EXPECT_TRUE(m.jockeyMatrixData.empty());
}

}  // namespace
