// The terrain folder through the editor: opened for editing, changed, saved and opened again with
// the same heights, paint and zones; bad folders refused with the tile named; a save that cannot
// write leaves the folder on disk as it was.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

#include "editors/terrain_editor_host.h"
#include "tests/editors/terrain_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using editortest::heightNear;
using editortest::writeTerrainFolder;

// Reads the file in binary as one string, zero bytes included. A file that cannot be opened gives
// an empty string, not an error, so a caller that needs the file has to check the size or the
// contents.
std::string bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Maps each file name directly inside the folder to its contents. Comparing two such maps
// therefore shows added and removed files as well as changed bytes.
std::map<std::string, std::string> folderBytes(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(folder)) files[e.path().filename().string()] = bytesOf(e.path());
    return files;
}

// A folder nobody may write into, root included (immutable); false where that cannot be had.
bool makeUnwritable(const fs::path& folder, bool on) {
    // Root passes permission checks whatever the mode bits say, so chmod serves ordinary users and
    // root needs the immutable flag below.
    if (geteuid() != 0) return chmod(folder.c_str(), on ? 0555 : 0755) == 0;
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    int flags = 0;
    // The present flags are read first so that setting or clearing the immutable bit keeps the
    // others. If the read fails, the && below skips the write, which would otherwise store flags
    // built from 0.
    bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return done;
}

// Gives each test its own two-tile terrain folder, covering x 0 to 2000 and z 0 to 1000. The tests
// edit it through the editor of a TerrainEditorSession and not through the inherited editor_.
class TerrainFolderTest : public editortest::EditorDeviceTest {
protected:
    void SetUp() override {
        EditorDeviceTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it has to
        // be tested again here before the folder is written.
        if (IsSkipped() || HasFatalFailure()) return;
        // The extra "course" level gives the terrain folder a parent inside the temporary
        // directory, which the unwritable-folder test can lock.
        folder_ = temp_.path() / "course" / "terrain";
        writeTerrainFolder(folder_, 2);
    }
    testsupport::TempDir temp_;
    fs::path folder_;
};

TEST_F(TerrainFolderTest, SavedFolderOpensWithTheSameHeightsPaintAndZones) {
    float heights[4] = {};
    {
        // The session lives in this inner scope so that it is gone before the folder is opened
        // again; the later checks can then be met only from what was saved.
        TerrainEditorSession session;
        std::string error;
        ASSERT_TRUE(session.openFolder(folder_.string(), error)) << error;
        TerrainEditor& editor = *session.editor();
        ASSERT_EQ(editor.tiles().size(), 2u);
        ASSERT_EQ(editor.layers().size(), 2u) << "the layer list holds each name once";
        cTerrainEdit& left = *editor.tiles()[0];
        cTerrainEdit& right = *editor.tiles()[1];
        left.raiseCircle(300, 300, 120, 7.5f);
        right.raiseCircle(1600, 700, 200, -4.0f);
        editor.setSelectedLayer(1);
        right.paintBlendRect(1200, 200, 1400, 400, 255, true);
        ASSERT_EQ(editor.zones().size(), 1u);
        // The markers form the triangle (100,100), (400,100), (400,400), whose slanted side is z =
        // x. The point (300,150) checked later has z below x and is inside; (150,350) has z above
        // x and is outside, though it lies within the triangle's bounding box.
        editor.zones()[0]->addMarker(100, 0, 100);
        editor.zones()[0]->addMarker(400, 0, 100);
        editor.zones()[0]->addMarker(400, 0, 400);
        editor.fillZones(true);
        heights[0] = heightNear(left, 300, 300);
        heights[1] = heightNear(right, 1600, 700);
        // This point is about 707 units from the raised centre, well beyond the radius of 120, and
        // stands for ground the edit left alone.
        heights[2] = heightNear(left, 800, 800);
        ASSERT_FLOAT_EQ(heights[0], 7.5f);
        std::string message;
        ASSERT_TRUE(editor.save(temp_.path().string().c_str(), folder_.string().c_str(), &message)) << message;
    }
    EXPECT_TRUE(fs::exists(folder_ / "_terrain.dat"));
    EXPECT_FALSE(fs::exists(folder_.string() + ".saving")) << "no staging folder is left behind";
    const std::string info = bytesOf(folder_ / "info.dat");
    ASSERT_EQ(info.size(), 8u);
    // The two int32 values are 2 tiles across and 1 down, low byte first. The explicit length 8 is
    // needed because the literal would otherwise end at its first zero byte.
    EXPECT_EQ(info, std::string("\x02\0\0\0\x01\0\0\0", 8));

    TerrainEditorSession again;
    std::string error;
    ASSERT_TRUE(again.openFolder(folder_.string(), error)) << error;
    TerrainEditor& editor = *again.editor();
    cTerrainEdit& left = *editor.tiles()[0];
    cTerrainEdit& right = *editor.tiles()[1];
    EXPECT_FLOAT_EQ(heightNear(left, 300, 300), heights[0]);
    EXPECT_FLOAT_EQ(heightNear(right, 1600, 700), heights[1]);
    EXPECT_FLOAT_EQ(heightNear(left, 800, 800), heights[2]);
    EXPECT_EQ(right.blendWeightAt(1, 1300, 300), 255);
    EXPECT_EQ(right.blendWeightAt(1, 1700, 700), 0);
    EXPECT_EQ(left.blendWeightAt(1, 300, 150), 255) << "inside the zone";
    EXPECT_EQ(left.blendWeightAt(1, 150, 350), 0) << "outside the zone's triangle";
    ASSERT_EQ(editor.zones().size(), 1u);
    EXPECT_EQ(editor.zones()[0]->markerCount(), 3);
    EXPECT_FALSE(editor.zones()[0]->isSelected()) << "loaded zones start deselected";
}

TEST_F(TerrainFolderTest, BadFoldersAreRefusedWithTheReason) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> spoil;
        const char* named;
    };
    const Case cases[] = {
        {"missing tile", [](const fs::path& f) { fs::remove(f / "1_0.ter"); }, "1_0.ter"},
        {"truncated tile", [](const fs::path& f) { fs::resize_file(f / "0_0.ter", 100); }, "0_0.ter"},
        {"no info.dat", [](const fs::path& f) { fs::remove(f / "info.dat"); }, "info.dat"},
    };
    for (const Case& c : cases) {
        // Each case spoils a fresh folder of its own, so damage from one case cannot cause the
        // refusal expected in the next.
        const fs::path folder = temp_.path() / c.what;
        writeTerrainFolder(folder, 2);
        c.spoil(folder);
        TerrainEditorSession session;
        std::string error;
        EXPECT_FALSE(session.openFolder(folder.string(), error)) << c.what;
        EXPECT_NE(error.find(c.named), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(session.editor(), nullptr);
    }
    TerrainEditorSession session;
    std::string error;
    EXPECT_FALSE(session.open("../GB_Ascot", error)) << "a course is named by its folder name alone";
    EXPECT_FALSE(session.open("No_Such_Course", error));
}

TEST_F(TerrainFolderTest, SaveIntoAnUnwritableFolderKeepsTheLastGoodFolder) {
    TerrainEditorSession session;
    std::string error;
    ASSERT_TRUE(session.openFolder(folder_.string(), error)) << error;
    const auto before = folderBytes(folder_);
    // The height change makes memory differ from disk, so a save that got through would show in
    // the byte comparison.
    session.editor()->tiles()[0]->raiseCircle(500, 500, 300, 9.0f);
    // The parent is locked and not the terrain folder, whose own files stay writable. A save that
    // wrote straight over them would still change them and fail the comparison below.
    const fs::path parent = folder_.parent_path();
    if (!makeUnwritable(parent, true)) GTEST_SKIP() << "no folder can be made unwritable here";
    // Setting the flag or mode may succeed without stopping writes, so a real file creation
    // decides whether the test means anything.
    const bool writable = std::ofstream(parent / "probe").good();
    std::string message;
    const bool saved = writable ? true : session.editor()->save(temp_.path().string().c_str(), folder_.string().c_str(), &message);
    // The lock is lifted before the skip and the checks, since a return with it in place would
    // leave a directory that cannot be cleaned up.
    makeUnwritable(parent, false);
    if (writable) GTEST_SKIP() << "the folder stays writable on this file system";
    EXPECT_FALSE(saved);
    EXPECT_NE(message.find("Cannot save the terrain"), std::string::npos) << message;
    EXPECT_EQ(folderBytes(folder_), before) << "every file as it was";
    // The same editor saves once the folder can be written again.
    EXPECT_TRUE(session.editor()->save(temp_.path().string().c_str(), folder_.string().c_str(), &message)) << message;
}

TEST_F(TerrainFolderTest, TextureConversionReplacesThePicturesOnlyWhenSwitchedOn) {
    auto pictures = [&](const char* extension) {
        int n = 0;
        for (const auto& e : fs::directory_iterator(folder_)) n += e.path().extension() == extension;
        return n;
    };
    // Both passes use the same folder, off first. The second pass therefore opens a folder that
    // already holds .png blend maps and must leave none of them beside the .dds files.
    for (const uint8_t on : {0, 1}) {
        TerrainEditorSession session;
        std::string error;
        ASSERT_TRUE(session.openFolder(folder_.string(), error)) << error;
        session.editor()->setSelectedLayer(1);
        session.editor()->tiles()[0]->paintBlendRect(100, 100, 500, 500, 255, true);
        gConvertTextures = on;
        std::string message;
        const bool saved = session.editor()->save(temp_.path().string().c_str(), folder_.string().c_str(), &message);
        // The switch is a global, so it is put back before the assertion, which may return early
        // and leave it on for later tests.
        gConvertTextures = 0;
        ASSERT_TRUE(saved) << message;
        if (!on) {
            EXPECT_GT(pictures(".png"), 0) << "the blend maps stay pictures";
            EXPECT_EQ(pictures(".dds"), 0);
        } else {
            EXPECT_EQ(pictures(".png"), 0);
            EXPECT_GT(pictures(".dds"), 0);
        }
    }
}

// Reads the little-endian int32 and float fields of a file in order.
struct FieldReader {
    explicit FieldReader(const std::string& bytes) : data(bytes) {}
    int32_t i() { return read<int32_t>(); }
    float f() { return read<float>(); }
    // A read past the end gives 0 but still advances the position. With 8 bytes, a third int32
    // read returns 0 and moves to 12, so atEnd() is false and a file that is too short is caught
    // along with one that is too long.
    template <typename T> T read() {
        T v{};
        if (at + sizeof v <= data.size()) std::memcpy(&v, data.data() + at, sizeof v);
        at += sizeof v;
        return v;
    }
    bool atEnd() const { return at == data.size(); }
    // Held as a copy because the readers are built from temporary strings.
    std::string data;
    size_t at = 0;
};

TEST_F(TerrainFolderTest, SplineSetsAreSavedWithTheirPairsAndADeletedPartnerIsForgotten) {
    TerrainEditorSession session;
    std::string error;
    ASSERT_TRUE(session.openFolder(folder_.string(), error)) << error;
    TerrainEditor& editor = *session.editor();
    ASSERT_EQ(editor.splineSets().size(), 1u);
    editor.newSplineSet();
    course::cSplineMarkers& first = *editor.splineSets()[0];
    course::cSplineMarkers& second = *editor.splineSets()[1];
    first.addMarker(10, 2, 30);
    first.paired = &second;
    second.paired = &first;
    std::string message;
    ASSERT_TRUE(editor.save(temp_.path().string().c_str(), folder_.string().c_str(), &message)) << message;
    {
        FieldReader splines(bytesOf(folder_ / "splines.dat"));
        // The file holds the set count, then for each set its marker count, x, y and z per marker,
        // and the index of its paired set. Here that is 2; 1, (10, 2, 30), 1; 0, 0. Each call
        // moves on one field, so the order of these checks matters.
        EXPECT_EQ(splines.i(), 2);
        EXPECT_EQ(splines.i(), 1);
        EXPECT_FLOAT_EQ(splines.f(), 10);
        EXPECT_FLOAT_EQ(splines.f(), 2);
        EXPECT_FLOAT_EQ(splines.f(), 30);
        EXPECT_EQ(splines.i(), 1) << "the first set's pair is the second";
        EXPECT_EQ(splines.i(), 0);
        EXPECT_EQ(splines.i(), 0) << "the second set's pair is the first";
        EXPECT_TRUE(splines.atEnd());
        FieldReader markers(bytesOf(folder_ / "markers.dat"));
        EXPECT_EQ(markers.i(), 1) << "one zone set";
        EXPECT_EQ(markers.i(), 0) << "without markers";
        EXPECT_TRUE(markers.atEnd());
    }
    // The newest set is the selected one: deleting it leaves its partner unpaired, and a fresh set.
    editor.deleteSplineSets();
    // Two sets again: the surviving first one and the fresh one that takes the deleted set's
    // place.
    ASSERT_EQ(editor.splineSets().size(), 2u);
    EXPECT_EQ(editor.splineSets()[0]->paired, nullptr);
    ASSERT_TRUE(editor.save(temp_.path().string().c_str(), folder_.string().c_str(), &message)) << message;
    FieldReader splines(bytesOf(folder_ / "splines.dat"));
    EXPECT_EQ(splines.i(), 2);
    EXPECT_EQ(splines.i(), 1);
    // Steps over the marker's three coordinates to reach the pair index, which is -1 for a set
    // without a partner.
    splines.f(), splines.f(), splines.f();
    EXPECT_EQ(splines.i(), -1);
}

}  // namespace
