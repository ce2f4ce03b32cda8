// The resource layer: whole files and streams from disk, and the order and names in which
// registered archives are asked first.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/core/KMiscTools.h"
#include "framework/core/KResource.h"
#include "tests/support/temp_dir.h"

namespace {

// Checks KResource against real temporary files and against archives that write down each name
// they are asked for. load() turns the buffer-and-size interface into a string and a flag, so the
// tests compare contents directly; the buffer is the caller's to free with delete[]. Registered
// archives and the log are shared by the whole process. The archive test therefore ends with a
// cleanup and a fresh initialize, and the log test looks only at what was added after it began.
std::string load(const std::string& path, bool& ok) {
    unsigned char* buffer = nullptr;
    std::size_t size = 0;
    ok = KResource::loadResource(path.c_str(), buffer, size);
    std::string bytes = ok ? std::string(reinterpret_cast<char*>(buffer), size) : std::string();
    // The buffer starts as null, so this is also valid after a load that allocated nothing.
    delete[] buffer;
    return bytes;
}

TEST(Resource, WholeFilesFromDiskWithEitherSeparator) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir.path() / "gfx");
    // The explicit length 4 keeps the embedded NUL; built from the bare literal, the string would
    // end after two bytes.
    testsupport::writeFile(dir.file("gfx/a.bin"), std::string("\x01\x02\x00\x03", 4));
    testsupport::writeFile(dir.file("empty.bin"), "");
    bool ok = false;
    EXPECT_EQ(load(dir.prefix() + "gfx/a.bin", ok), std::string("\x01\x02\x00\x03", 4));
    EXPECT_TRUE(ok);
    std::string backslashed = dir.prefix() + "gfx\\a.bin";
    EXPECT_EQ(load(backslashed, ok).size(), 4u);
    EXPECT_TRUE(ok);
    EXPECT_EQ(load(dir.prefix() + "empty.bin", ok), "");
    EXPECT_TRUE(ok);  // an empty file loads with size 0
    load(dir.prefix() + "missing.bin", ok);
    EXPECT_FALSE(ok);
    load(dir.prefix() + "gfx", ok);
    EXPECT_FALSE(ok);  // a folder is no file
}

TEST(Resource, StreamsSeekTellAndRead) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir.file("s.bin"), "0123456789");
    KResource resource;
    char byte = 0;
    // Even a read of zero bytes reports the absent stream, so a length of 0 is no shortcut to
    // success.
    EXPECT_EQ(resource.read(&byte, 0), kResourceNoFile);  // no stream: the wrapper answers
    long position = -1;
    EXPECT_EQ(resource.tell(position), kResourceNoFile);
    EXPECT_EQ(resource.open((dir.prefix() + "none.bin").c_str()), kResourceCannotOpen);

    ASSERT_EQ(resource.open((dir.prefix() + "s.bin").c_str()), kResourceOk);
    // The origin comes first and the offset second: 2 counts from the end, 0 from the start and 1
    // from the current position. Offset 0 from the end of ten bytes is therefore position 10.
    EXPECT_EQ(resource.seek(2, 0), kResourceOk);
    EXPECT_EQ(resource.tell(position), kResourceOk);
    EXPECT_EQ(position, 10);
    EXPECT_EQ(resource.seek(0, 3), kResourceOk);
    char four[4];
    EXPECT_EQ(resource.read(four, 4), kResourceOk);
    EXPECT_EQ(std::string(four, 4), "3456");
    // Reading 3456 left the position at 7, so two back from there is 5.
    EXPECT_EQ(resource.seek(1, -2), kResourceOk);
    EXPECT_EQ(resource.read(four, 1), kResourceOk);
    EXPECT_EQ(four[0], '5');
    EXPECT_EQ(resource.read(four, 4), kResourceOk);
    EXPECT_EQ(resource.read(four, 4), kResourceFileError);  // only 1 byte left
    resource.close();
    EXPECT_EQ(resource.seek(0, 0), kResourceNoFile);
}

TEST(Resource, FileInformation) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir.file("f.txt"), "12345");
    KResourceFileInfo info;
    ASSERT_TRUE(KResource::getFileInfo((dir.prefix() + "f.txt").c_str(), info));
    EXPECT_EQ(info.size, 5u);
    EXPECT_EQ(info.isFolder, 0);
    EXPECT_EQ(info.inArchive, 0);
    EXPECT_GT(info.modificationTime, 1500000000);
    // The same info object is used again, so the folder answer has to overwrite the 0 that the
    // file left in isFolder.
    ASSERT_TRUE(KResource::getFileInfo(dir.path().string().c_str(), info));
    EXPECT_EQ(info.isFolder, 1);
    EXPECT_FALSE(KResource::getFileInfo((dir.prefix() + "nope").c_str(), info));
}

// An archive that records the names it is asked for and holds one file.
class RecordingArchive : public KResourceArchive {
public:
    // The archive only borrows the names vector, which must outlive its registration. With the
    // default empty holds it refuses every file.
    explicit RecordingArchive(std::vector<std::string>* names, std::string holds = "")
        : names_(names), holds_(std::move(holds)) {}
    long openArchive(const char*, long, long) override { return 0; }
    bool enumerateFolder(const char* name, void*, void*) override {
        // The prefix keeps folder listings apart from file lookups, which go into the same vector.
        names_->push_back(std::string("list:") + name);
        return false;
    }
    bool getFileInfo(const char* name, KResourceFileInfo&) override {
        names_->push_back(name);
        return false;
    }
    KResourceFile* openFile(const char* name) override {
        names_->push_back(name);
        return nullptr;
    }
    bool loadFile(const char* name, unsigned char*& buffer, std::size_t& size) override {
        names_->push_back(name);
        // The test for empty comes first so that an archive holding nothing refuses an empty name
        // too, which would otherwise match.
        if (holds_.empty() || holds_ != name) return false;
        // Allocated with new[] because load() releases the buffer with delete[].
        buffer = new unsigned char[2]{'o', 'k'};
        size = 2;
        return true;
    }

private:
    std::vector<std::string>* names_;
    std::string holds_;
};

TEST(Resource, ArchivesAreAskedFirstWithNamesRelativeToTheGameRoot) {
    // Archive names are relative to the executable's folder, so the test's files have to lie below
    // it; a temporary folder elsewhere would not show the root being cut off.
    const std::string root = KMiscTools::getExecutableFolder();
    const std::filesystem::path folder = std::filesystem::path(root) / "resource-test-gfx";
    std::filesystem::create_directories(folder);
    testsupport::writeFile(folder / "a.png", "disk");

    std::vector<std::string> first, second;
    KResource::addArchive(new RecordingArchive(&first));
    KResource::addArchive(new RecordingArchive(&second, "resource-test-gfx/b.png"));

    bool ok = false;
    // Refused by both archives, then found on disk by the path as given.
    EXPECT_EQ(load(root + "/resource-test-gfx\\a.png", ok), "disk");
    EXPECT_TRUE(ok);
    // One load asks each archive once. The root and the separator after it are gone from the
    // recorded name, and the backslash has become a slash.
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0], "resource-test-gfx/a.png");
    EXPECT_EQ(second[0], "resource-test-gfx/a.png");
    // Served by the second archive.
    EXPECT_EQ(load(root + "\\resource-test-gfx/b.png", ok), "ok");
    EXPECT_TRUE(ok);
    // A long name is cut to 259 characters; listing stops at the first archive that says so.
    const std::string longName(300, 'n');
    // The outcome of this load does not matter; only the name that reached the archives is
    // checked.
    load(longName, ok);
    EXPECT_EQ(first.back().size(), 259u);
    KResource::enumerateFolder((root + "/x").c_str(), nullptr, nullptr);
    EXPECT_EQ(first.back(), "list:x");
    // The first archive answered false, which ends the listing, so the second has no such entry.
    EXPECT_NE(second.back(), "list:x");

    // Must run while both vectors still exist, since the archives write into them. The
    // initialize() below sets the resource layer up again for later tests.
    KResource::cleanup();
    EXPECT_EQ(KResource::archives().getCount(), 0);
    KResource::initialize();
    std::filesystem::remove_all(folder);
}

}  // namespace

namespace {

TEST(Resource, AMissingDataFileIsReportedOnceInTheLogAndOnStandardError) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir.file("there.png"), "x");
    const std::string missing = dir.prefix() + "gone.png";
    // Earlier tests may have written to the same log, so the checks below look only at the text
    // after this length.
    const std::size_t logBefore = KMiscTools::getEarlyLog().size();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(KResource::reportIfMissing((dir.prefix() + "there.png").c_str()));
    EXPECT_TRUE(KResource::reportIfMissing(missing.c_str()));
    // The same file again, also spelt with other separators: no second line.
    EXPECT_TRUE(KResource::reportIfMissing(missing.c_str()));
    std::string doubled = missing;
    // Doubles the last slash, as in dir//gone.png, which has to count as the file already
    // reported.
    doubled.insert(doubled.rfind('/'), "/");
    EXPECT_TRUE(KResource::reportIfMissing(doubled.c_str()));
    const std::string errors = testing::internal::GetCapturedStderr();
    const std::string line = "Resource: missing data file '" + missing + "', WARNING";
    // Comparing the whole output proves two things at once: three reports of the missing file gave
    // one line, and the file that exists gave none.
    EXPECT_EQ(errors, line + "\n");
    // The log has a fixed capacity, so its part of the test runs only when there is room left for
    // the line to be stored whole.
    if (logBefore + 1000 < kEarlyLogSize) {
        const std::string logged(KMiscTools::getEarlyLog().substr(logBefore));
        EXPECT_NE(logged.find(line), std::string::npos) << logged;
        // The first and the last match are at the same place only if the line occurs once.
        EXPECT_EQ(logged.find(line), logged.rfind(line)) << logged;
        EXPECT_EQ(logged.find("there.png"), std::string::npos) << logged;
    }
}

}  // namespace
