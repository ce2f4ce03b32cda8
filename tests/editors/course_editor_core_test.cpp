// The course editor object: what construction leaves, the folders it sets up, and the batch job
// read from a named shared-memory block.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <unistd.h>

#include "editors/course_editor_batch.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_queries.h"
#include "engine3d/services/file_list.h"
#include "framework/core/KMiscTools.h"
#include "platform/win32/handles.h"
#include "platform/win32/shared_memory.h"
#include "tests/editors/course_editor_fixture.h"

namespace {

using editortest::CourseEditorDeviceTest;
using editortest::readBytes;
namespace fs = std::filesystem;

// Collects the start and finish posts of every slot while checking them. The 26 posts at the end
// mean 13 slots of two posts each.
TEST_F(CourseEditorDeviceTest, ConstructionParksEveryCoursePostAndResetsTheSlots) {
    std::vector<int> posts;
    for (const CourseSlot& slot : editor_->courses) {
        EXPECT_EQ(slot.wrapIndex, -1);
        EXPECT_EQ(slot.leftHanded, 1);
        EXPECT_EQ(slot.route, nullptr);
        EXPECT_TRUE(slot.waypointEntities.empty());
        for (int post : {slot.startLineObject, slot.finishLineObject}) {
            // Zero is refused before the lookup, and the lookup before the queries, which need an
            // object that exists.
            ASSERT_NE(post, 0);
            ASSERT_NE(objectGet(post), nullptr);
            EXPECT_FALSE(objectVisible(post)) << "post " << post;
            // Besides being hidden, an unused post is moved a hundred million units up.
            EXPECT_FLOAT_EQ(objectPositionY(post), 100000000.0f);
            EXPECT_FLOAT_EQ(objectPositionX(post), 0.0f);
            posts.push_back(post);
        }
    }
    // Sorting puts equal numbers side by side, so a single pass over neighbours finds a post used
    // twice.
    std::sort(posts.begin(), posts.end());
    EXPECT_EQ(std::adjacent_find(posts.begin(), posts.end()), posts.end()) << "each post its own object";
    EXPECT_EQ(posts.size(), 26u);

    EXPECT_EQ(editor_->lightBuildState, -1);
    EXPECT_EQ(editor_->showHelp, 1);
    EXPECT_FLOAT_EQ(editor_->overlayAlpha, 0.45f);
    EXPECT_EQ(editor_->mode, kModeStart);
    EXPECT_EQ(editor_->currentCourse, 0);
    EXPECT_EQ(editor_->terrain, nullptr);
    EXPECT_TRUE(editor_->mapPath.empty());
    EXPECT_TRUE(editor_->mapFileName.empty());
    EXPECT_FALSE(editor_->batchJobServed);
    // These two are globals and not members of the editor: its construction has to leave them set
    // this way.
    EXPECT_TRUE(K3D::fileSystemListing);
    EXPECT_EQ(renderPass, 3);
    ASSERT_NE(editor_->font, nullptr);
    ASSERT_NE(editor_->entityBrowser, nullptr);
    ASSERT_NE(editor_->waypointList, nullptr);
    ASSERT_NE(editor_->crowdPictures, nullptr);

    // The cursor cube and the ground grid are made hidden; the grid is the first editing aid.
    ASSERT_NE(objectGet(editor_->cursorCube), nullptr);
    EXPECT_FALSE(objectVisible(editor_->cursorCube));
    ASSERT_EQ(editor_->editorEntities.size(), 1u);
    const course::PlacedEntity& grid = *editor_->editorEntities[0];
    EXPECT_EQ(grid.typeNumber(), kEntityGroundGrid);
    ASSERT_NE(objectGet(grid.object()), nullptr);
    EXPECT_FALSE(objectVisible(grid.object()));
    EXPECT_FLOAT_EQ(objectPositionX(grid.object()), -5000.0f);
    EXPECT_FLOAT_EQ(objectPositionY(grid.object()), 20.0f);
}

TEST_F(CourseEditorDeviceTest, FoldersAreTheStartingFolderAndTheTracksFolderUnderTheDocuments) {
    EXPECT_EQ(fs::path(editor_->editorFolder), fs::current_path());
    const std::string documents = KMiscTools::getDocumentsFolder();
    EXPECT_EQ(editor_->tracksFolder, documents + "/Trevassa6/tracks/");
    EXPECT_TRUE(fs::is_directory(editor_->tracksFolder));
    // Made a second time over existing folders, the same text.
    editor_->tracksFolder.clear();
    // The text was emptied first, so the check below cannot pass on what construction left there.
    editor_->setupFolders();
    EXPECT_EQ(editor_->tracksFolder, documents + "/Trevassa6/tracks/");
}

// A named block for one test, made as the batch tool makes it; closed (and gone) at the end.
class TestBlock {
public:
    // The process id keeps test runs going on at the same time from sharing one block.
    TestBlock() : name_("corvanel batch test " + std::to_string(getpid())) {
        // The invalid handle value asks for memory backed by the paging file instead of a file on
        // disk. If this or the mapping fails, bytes() stays null, which each test asserts against
        // before using the block.
        handle_ = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kBatchBlockSize, name_.c_str());
        if (handle_) view_ = static_cast<uint8_t*>(MapViewOfFile(handle_, FILE_MAP_ALL_ACCESS, 0, 0, kBatchBlockSize));
    }
    ~TestBlock() {
        // The view is released before its handle, and each only if it was obtained.
        if (view_) UnmapViewOfFile(view_);
        if (handle_) CloseHandle(handle_);
    }
    // A copy would unmap the view and close the handle a second time.
    TestBlock(const TestBlock&) = delete;
    TestBlock& operator=(const TestBlock&) = delete;
    uint8_t* bytes() const { return view_; }
    const char* name() const { return name_.c_str(); }

private:
    std::string name_;
    HANDLE handle_ = nullptr;
    uint8_t* view_ = nullptr;
};

// Reads the file anew on each call, so a test sees what was logged up to that moment.
std::string engineLog(const fs::path& documents) { return readBytes(documents / "Trevassa6" / "log.txt"); }

TEST_F(CourseEditorDeviceTest, ABlockWithoutAWaitingJobLeavesTheEditorInteractiveAndTheBlockAsItWas) {
    TestBlock block;
    ASSERT_NE(block.bytes(), nullptr);
    EXPECT_FALSE(editor_->serveBatchJob("corvanel no such block")) << "no block: no job";
    // The flag is compared as a whole 32-bit number: 256 has a 1 in its second byte and 2 is
    // merely not zero, and neither counts as a job.
    for (int32_t flag : {0, 2, -1, 256}) {
        SCOPED_TRACE(flag);
        // Neighbouring bytes differ in this pattern, so a write or shift anywhere in the block
        // shows in the comparison. The flag is laid over the first four bytes afterwards.
        for (int i = 0; i < kBatchBlockSize; ++i) block.bytes()[i] = static_cast<uint8_t>(i * 7 + 3);
        std::memcpy(block.bytes(), &flag, 4);
        std::array<uint8_t, kBatchBlockSize> before;
        std::memcpy(before.data(), block.bytes(), before.size());
        EXPECT_FALSE(editor_->serveBatchJob(block.name()));
        EXPECT_EQ(std::memcmp(before.data(), block.bytes(), before.size()), 0) << "the editor never writes the block";
        EXPECT_EQ(editor_->mode, kModeStart);
        EXPECT_TRUE(editor_->mapPath.empty());
    }
    EXPECT_EQ(engineLog(documents_).find("Batch job"), std::string::npos);
}

TEST_F(CourseEditorDeviceTest, AJobPathIsReadWholeUpTo255CharactersAndNeverPastItsField) {
    TestBlock block;
    ASSERT_NE(block.bytes(), nullptr);
    struct Case {
        size_t length;
        bool terminated;  // a NUL right after the path
        size_t used;
    };
    // A path filling all 256 bytes without a NUL is cut to its first 255.
    for (const Case& c : {Case{255, true, 255}, Case{256, false, 255}, Case{12, true, 12}}) {
        SCOPED_TRACE(c.length);
        std::memset(block.bytes(), 'X', kBatchBlockSize);  // what follows the field is never read
        const int32_t flag = 1;
        std::memcpy(block.bytes(), &flag, 4);
        // Each length gets a letter of its own, so a line logged by an earlier case cannot satisfy
        // a later one: 255 gives 'v', 256 gives 'w' and 12 gives 'm'.
        const char letter = static_cast<char>('a' + c.length % 26);
        // The path field is bytes 4 to 259. A path of 256 fills it, so the next byte is already an
        // 'X'; one of 255 leaves byte 259 for its NUL.
        std::memset(block.bytes() + 4, letter, c.length);
        if (c.terminated) block.bytes()[4 + c.length] = 0;
        std::array<uint8_t, kBatchBlockSize> before;
        std::memcpy(before.data(), block.bytes(), before.size());
        EXPECT_TRUE(editor_->serveBatchJob(block.name()));
        EXPECT_EQ(std::memcmp(before.data(), block.bytes(), before.size()), 0);
        const std::string log = engineLog(documents_);
        const std::string line = "Batch job: " + std::string(c.used, letter) + "\n";
        // The line break right after the letters fixes the length: a path read one character too
        // long or too short would not match.
        EXPECT_NE(log.find(line), std::string::npos) << log.substr(0, 400);
        // Reading on past the field would log the letters followed by an 'X'.
        EXPECT_EQ(log.find(std::string(c.used, letter) + "X"), std::string::npos);
    }
}

TEST_F(CourseEditorDeviceTest, TheBatchToolsJobReadsBackThroughTheBlock) {
    TestBlock block;
    ASSERT_NE(block.bytes(), nullptr);
    const std::string path = (dir_.path() / "courses" / "GB_Testbury" / "Testbury.map").string();
    // The writer fills the block and the editor reads it, so this fails if the two ever disagree
    // about the layout.
    ASSERT_TRUE(writeBatchJob(block.bytes(), kBatchBlockSize, path));
    EXPECT_TRUE(editor_->serveBatchJob(block.name()));
    EXPECT_NE(engineLog(documents_).find("Batch job: " + path + "\n"), std::string::npos);
}

TEST(BatchJobBytes, FlagThenTheTerminatedPathAndNothingElse) {
    std::array<uint8_t, kBatchBlockSize> block;
    // A filler that is neither zero nor part of the path tells cleared bytes from untouched ones.
    block.fill(0xEE);
    ASSERT_TRUE(writeBatchJob(block.data(), block.size(), "C/x.map"));
    // The flag 1 with its low byte first, then seven characters and their NUL: 12 bytes.
    const uint8_t head[] = {1, 0, 0, 0, 'C', '/', 'x', '.', 'm', 'a', 'p', 0};
    EXPECT_EQ(std::memcmp(block.data(), head, sizeof head), 0);
    for (size_t i = sizeof head; i < 260; ++i) ASSERT_EQ(block[i], 0) << "the path field is cleared, byte " << i;
    for (size_t i = 260; i < block.size(); ++i) ASSERT_EQ(block[i], 0xEE) << "past the field, byte " << i;

    struct Refused {
        std::string path;
        size_t size;
    };
    // A path of 256 leaves no room for the NUL, an empty one names no map, and 259 bytes are one
    // short of the 4 + 256 that flag and field take.
    for (const Refused& r : {Refused{std::string(256, 'p'), block.size()}, Refused{"", block.size()},
                             Refused{"a.map", 259}}) {
        // Filled again for each case, as a refusal must leave every byte alone.
        block.fill(0x55);
        EXPECT_FALSE(writeBatchJob(block.data(), r.size, r.path)) << r.path.size() << " in " << r.size;
        EXPECT_TRUE(std::all_of(block.begin(), block.end(), [](uint8_t b) { return b == 0x55; }));
    }
    // Both limits at once: the smallest block and the longest path, whose NUL lands on the last
    // byte, 4 + 255 = 259.
    EXPECT_TRUE(writeBatchJob(block.data(), 260, std::string(255, 'p'))) << "255 characters fit";
    EXPECT_EQ(block[259], 0);
}

}  // namespace

namespace {

TEST_F(CourseEditorDeviceTest, WithTheLightSwitchOnTheJobBuildsTheLightMapsToTheEndBeforeTheExport) {
    TestBlock block;
    ASSERT_NE(block.bytes(), nullptr);
    // A course folder whose map is not there yet: the load goes on with the flat new ground.
    const fs::path course = courseFolder();
    const std::string path = (course / "Testbury.map").string();
    ASSERT_TRUE(writeBatchJob(block.bytes(), kBatchBlockSize, path));
    gBuildLightMaps = 1;
    // The result is kept, not checked at once, so that the global switch is off again before any
    // check and later tests run without light builds.
    const bool served = editor_->serveBatchJob(block.name());
    gBuildLightMaps = 0;
    EXPECT_TRUE(served);
    // Back at -1, the value for no build under way: the job steps the build itself and does not
    // return with it half done.
    EXPECT_EQ(editor_->lightBuildState, -1);
    const std::string log = engineLog(documents_);
    const size_t finished = log.find("FINISHED");
    ASSERT_NE(finished, std::string::npos) << "the build ran to its end";
    EXPECT_NE(log.find("STATE = 0"), std::string::npos);
    EXPECT_EQ(log.find("does not finish"), std::string::npos);
    EXPECT_TRUE(fs::is_regular_file(course / "Testbury.map")) << "the build's end saves the map";
    EXPECT_TRUE(fs::is_regular_file(course / "db" / "_data.dat")) << "then the course is exported";
}

}  // namespace
