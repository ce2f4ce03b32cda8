// Pack files, whole-file buffers and folder listings against hand-made bytes and folders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine3d/services/file_data.h"
#include "engine3d/services/file_list.h"
#include "engine3d/services/file_pack.h"
#include "support/temp_dir.h"

using K3D::cFileData;
using K3D::cFileList;
using K3D::cFilePack;
using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;

namespace {

// Writes the lowest byte first, whatever the byte order of the machine. The cast to unsigned keeps
// the shift free of sign bits for negative values.
void appendInt32(std::string& out, int32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(static_cast<uint32_t>(v) >> (8 * i)));
}

// A pack laid out by hand: the count, 264-byte table entries and the data in table order.
std::string handMadePack(const std::vector<std::pair<std::string, std::string>>& files) {
    std::string out;
    appendInt32(out, static_cast<int32_t>(files.size()));
    // Data starts right after the count and the table, so with two files the first offset is 4 + 2
    // * 264 = 532.
    int32_t offset = 4 + 264 * static_cast<int32_t>(files.size());
    for (const auto& [name, bytes] : files) {
        // The name field is 256 bytes, filled up with zeros. The replace swaps as many bytes as it
        // puts in, so the field keeps its length as long as the name fits; size and offset then
        // bring the entry to 264 bytes.
        std::string field(256, '\0');
        field.replace(0, name.size(), name);
        out += field;
        appendInt32(out, static_cast<int32_t>(bytes.size()));
        appendInt32(out, offset);
        offset += static_cast<int32_t>(bytes.size());
    }
    // The data needs a second loop because the whole table comes before the first file's bytes.
    for (const auto& file : files) out += file.second;
    return out;
}

std::string entryBytes(cFilePack& pack, const char* name) {
    const uint8_t* data = pack.read(name);
    return data ? std::string(reinterpret_cast<const char*>(data), static_cast<size_t>(pack.lastSize())) : "<none>";
}

class FileListingTest : public ::testing::Test {
protected:
    // The listing mode is a global flag, so it is put back after each test, even one that stopped
    // at a failed ASSERT; otherwise later listings would run in the wrong mode.
    void TearDown() override { K3D::fileSystemListing = false; }
    TempDir dir;
};

}  // namespace

TEST(FilePack, WritesTwoFilesAsTheHandMadeLayoutWithoutItselfOrSubFolders) {
    TempDir dir;
    writeFile(dir.file("a.txt"), "abc");
    writeFile(dir.file("b.txt"), "defgh");
    std::filesystem::create_directory(dir.file("sub"));
    writeFile(dir.file("sub/c.txt"), "not packed");
    cFilePack pack;
    pack.write(dir.path().c_str(), "out.dat", "");
    const std::string written = readFile(dir.file("out.dat"));
    // 4 bytes of count, 2 * 264 of table and 3 + 5 of data make 540. The offsets below follow from
    // the same sum: 532 for the first file and 532 + 3 = 535 for the second.
    EXPECT_EQ(written.size(), 540u);
    EXPECT_EQ(written, handMadePack({{"a.txt", "abc"}, {"b.txt", "defgh"}}));
    ASSERT_EQ(pack.entries().size(), 2u);
    EXPECT_EQ(pack.entries()[0].offset, 532);
    EXPECT_EQ(pack.entries()[1].offset, 535);

    // Packing again does not take in the pack of the first run; a skipped name stays out too.
    cFilePack again;
    // The expected bytes hold out.dat as an ordinary file, so what stays out is the pack being
    // written, out2.dat, and the name given as the third argument.
    again.write(dir.path().c_str(), "out2.dat", "b.txt");
    EXPECT_EQ(readFile(dir.file("out2.dat")), handMadePack({{"a.txt", "abc"}, {"out.dat", written}}));
}

TEST(FilePack, WritingLeavesTheCurrentFolderAsItWas) {
    TempDir dir;
    writeFile(dir.file("a.txt"), "abc");
    // The current folder belongs to the whole process, so a change left behind would move the
    // relative paths of later code. The second write, to a folder that does not exist, checks the
    // failing way out as well.
    const std::filesystem::path before = std::filesystem::current_path();
    cFilePack pack;
    pack.write(dir.path().c_str(), "out.dat", "");
    EXPECT_EQ(std::filesystem::current_path(), before);
    pack.write((dir.path() / "missing").c_str(), "out.dat", "");
    EXPECT_EQ(std::filesystem::current_path(), before);
}

TEST(FilePack, ReadsHandMadeEntriesByPrefixIgnoringCase) {
    TempDir dir;
    // The order of the table matters here: width10.dat stands before width1.dat, so the prefix
    // "width1" finds "ten". The full name WIDTH1.DAT passes over width10.dat, since "." differs
    // from "0", and finds "one". A name longer than the entry, such as width10.dat.bak, does not
    // match it.
    writeFile(dir.file("p.dat"), handMadePack({{"width10.dat", "ten"}, {"width1.dat", "one"}, {"empty", ""}}));
    cFilePack pack;
    ASSERT_TRUE(pack.open(dir.file("p.dat").c_str()));
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"width1", "ten"},        // a shorter name takes the first entry that begins with it
        {"WIDTH1.DAT", "one"},
        {"width10.dat", "ten"},
        {"empty", ""},
        {"width2", "<none>"},
        {"width10.dat.bak", "<none>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(entryBytes(pack, c.name), c.bytes) << c.name;
        // Every buffer ends in a 0 after its bytes, so text entries read as strings.
        if (const uint8_t* data = pack.read(c.name)) {
            EXPECT_EQ(data[pack.lastSize()], 0) << c.name;
        }
    }
}

// Each read makes a new buffer, and the entry's data points to the newest. Callers may still hold
// the older pointer, so a second read must neither free nor reuse it while the pack is open.
TEST(FilePack, AnEarlierBufferOfAnEntryStaysValidAfterASecondRead) {
    TempDir dir;
    writeFile(dir.file("p.dat"), handMadePack({{"a", "first"}}));
    cFilePack pack;
    ASSERT_TRUE(pack.open(dir.file("p.dat").c_str()));
    const uint8_t* one = pack.read("a");
    const uint8_t* two = pack.read("a");
    ASSERT_TRUE(one && two);
    EXPECT_NE(one, two);
    EXPECT_STREQ(reinterpret_cast<const char*>(one), "first");
    EXPECT_EQ(pack.entries()[0].data, two);
}

// The undamaged pack is 540 bytes, with "abc" at 532 and "defgh" at 535. The table is limited to
// the whole entries the file can hold, so a count of 0x7FFFFFFF still gives 2, as (540 - 4) / 264
// rounds down to 2. An entry whose data is cut reads as missing, not as a shorter file: without
// the last 6 bytes the file ends at 534, one byte short of "abc".
TEST(FilePack, DamagedTablesReadNothingBeyondTheFile) {
    TempDir dir;
    std::string pack = handMadePack({{"a", "abc"}, {"b", "defgh"}});
    struct Case {
        const char* what;
        std::string bytes;
        size_t entries;
        std::string a, b;
    } cases[] = {
        {"empty file", "", 0, "<none>", "<none>"},
        {"negative count", std::string("\xff\xff\xff\xff", 4), 0, "<none>", "<none>"},
        {"huge count", std::string("\xff\xff\xff\x7f", 4) + pack.substr(4), 2, "abc", "defgh"},
        {"cut in the second entry's data", pack.substr(0, pack.size() - 4), 2, "abc", "<none>"},
        {"cut in the first entry's data", pack.substr(0, pack.size() - 6), 2, "<none>", "<none>"},
        {"cut in the table", pack.substr(0, 4 + 264 + 100), 1, "<none>", "<none>"},
    };
    for (const Case& c : cases) {
        writeFile(dir.file("p.dat"), c.bytes);
        cFilePack p;
        // Opening succeeds even for an empty or damaged file; the damage shows only in the entries
        // and the reads.
        ASSERT_TRUE(p.open(dir.file("p.dat").c_str())) << c.what;
        EXPECT_EQ(p.entries().size(), c.entries) << c.what;
        EXPECT_EQ(entryBytes(p, "a"), c.a) << c.what;
        EXPECT_EQ(entryBytes(p, "b"), c.b) << c.what;
    }
    // A negative size or offset reads as missing.
    std::string bad = handMadePack({{"a", "abc"}});
    // Byte 260 is the size field of the first entry, after the count and the name; the new bytes
    // are -3 in little-endian order.
    bad.replace(4 + 256, 4, std::string("\xfd\xff\xff\xff", 4));
    writeFile(dir.file("p.dat"), bad);
    cFilePack p;
    ASSERT_TRUE(p.open(dir.file("p.dat").c_str()));
    EXPECT_EQ(entryBytes(p, "a"), "<none>");
}

TEST(FilePack, MissingPackOpensFalseAndReadsNone) {
    cFilePack pack;
    // Unlike an empty file, which opens with no entries, a file that is not there makes open()
    // return false.
    EXPECT_FALSE(pack.open("/nonexistent/pack.dat"));
    EXPECT_TRUE(pack.entries().empty());
    EXPECT_EQ(pack.read("a"), nullptr);
}

TEST(FilePack, ExtractsEveryPlainEntryAndNothingOutsideTheFolder) {
    TempDir dir;
    std::filesystem::create_directory(dir.file("out"));
    // The entry with the parent path stands between two plain ones, so b.txt also shows that
    // extraction goes on after passing it over. Had it been written, it would lie beside the out
    // folder, where the last check looks.
    writeFile(dir.file("p.dat"), handMadePack({{"a.txt", "abc"}, {"../escaped.txt", "x"}, {"b.txt", "de"}}));
    cFilePack pack;
    ASSERT_TRUE(pack.open(dir.file("p.dat").c_str()));
    pack.extractAll(dir.file("out").c_str());
    EXPECT_EQ(readFile(dir.file("out/a.txt")), "abc");
    EXPECT_EQ(readFile(dir.file("out/b.txt")), "de");
    EXPECT_FALSE(std::filesystem::exists(dir.file("escaped.txt")));
}

TEST(FilePack, CloseEmptiesTheTable) {
    TempDir dir;
    writeFile(dir.file("p.dat"), handMadePack({{"a", "abc"}}));
    cFilePack pack;
    ASSERT_TRUE(pack.open(dir.file("p.dat").c_str()));
    pack.close();
    EXPECT_TRUE(pack.entries().empty());
    EXPECT_EQ(pack.read("a"), nullptr);
}

// The pack is asked first, so both.txt gives "from pack" although a copy lies on disk. The full
// path of loose.txt matches no entry and falls through to the disk, and a null pack goes there
// directly. borrowed() tells the two sources apart.
TEST(FileData, TakesTheFileFromThePackWhenItHasItAndFromDiskOtherwise) {
    TempDir dir;
    writeFile(dir.file("p.dat"), handMadePack({{"in_pack.txt", "packed"}, {"both.txt", "from pack"}}));
    writeFile(dir.file("both.txt"), "from disk");
    writeFile(dir.file("loose.txt"), "loose");
    cFilePack pack;
    ASSERT_TRUE(pack.open(dir.file("p.dat").c_str()));
    struct Case {
        cFilePack* pack;
        std::string name;
        bool loads;
        std::string bytes;
        bool borrowed;
    } cases[] = {
        {&pack, "in_pack.txt", true, "packed", true},
        {&pack, "both.txt", true, "from pack", true},
        {&pack, dir.file("loose.txt").string(), true, "loose", false},
        {nullptr, dir.file("both.txt").string(), true, "from disk", false},
        {&pack, dir.file("missing.txt").string(), false, "", false},
    };
    for (const Case& c : cases) {
        cFileData file;
        ASSERT_EQ(file.loadFrom(c.pack, c.name.c_str()), c.loads) << c.name;
        if (!c.loads) {
            EXPECT_EQ(file.data(), nullptr);
            continue;
        }
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.data()), static_cast<size_t>(file.size())), c.bytes);
        // The closing 0 after the bytes is there for both sources and is not counted in size().
        EXPECT_EQ(file.data()[file.size()], 0) << c.name;
        EXPECT_EQ(file.borrowed(), c.borrowed) << c.name;
    }
}

TEST(FileData, ReadsAndSkipsFromTheCursorAndZeroesBytesPastTheEnd) {
    TempDir dir;
    writeFile(dir.file("f.bin"), std::string("\x01\x02\x03\x04\x05", 5));
    cFileData file;
    ASSERT_TRUE(file.load(dir.file("f.bin").c_str()));
    uint8_t two[2];
    file.read(two, 2);
    EXPECT_EQ(two[0], 1);
    EXPECT_EQ(two[1], 2);
    file.skip(1);
    // The nines show that bytes past the end are really written as 0. The cursor stands at 3 after
    // the read and the skip, so 4 and 5 are left for the four bytes asked, and it then stops at 5,
    // the size.
    uint8_t four[4] = {9, 9, 9, 9};
    file.read(four, 4);
    EXPECT_EQ(std::vector<uint8_t>(four, four + 4), (std::vector<uint8_t>{4, 5, 0, 0}));
    EXPECT_EQ(file.cursor(), 5);
    file.skip(100);
    EXPECT_EQ(file.cursor(), 5);
    // A failed load leaves what was loaded.
    EXPECT_FALSE(file.load(dir.file("missing").c_str()));
    EXPECT_EQ(file.size(), 5);
    file.free();
    EXPECT_EQ(file.size(), 0);
    EXPECT_EQ(file.data(), nullptr);
}

// In this mode the mask is searched for as text within the name, so ".png" also finds
// tree1.png.bak and "*.*" finds nothing, yet list() still returns true. When contains is given, a
// name must hold both texts, which drops bush.png.
TEST_F(FileListingTest, GameListingMatchesTheMaskAsPlainTextAndSkipsFolders) {
    writeFile(dir.file("tree1.png"), "");
    writeFile(dir.file("tree1.png.bak"), "");
    writeFile(dir.file("tree2.jpg"), "");
    writeFile(dir.file("bush.png"), "");
    std::filesystem::create_directory(dir.file("folder.png"));
    struct Case {
        const char* mask;
        const char* contains;
        std::vector<std::string> names;
    } cases[] = {
        {".png", nullptr, {"bush.png", "tree1.png", "tree1.png.bak"}},
        {".png", "tree", {"tree1.png", "tree1.png.bak"}},
        {"*.*", nullptr, {}},
    };
    for (const Case& c : cases) {
        cFileList list;
        ASSERT_TRUE(list.list(dir.path().c_str(), c.mask, c.contains));
        std::vector<std::string> names;
        for (int i = 0; i < list.count(); ++i) {
            names.push_back(list.entryName(i));
            EXPECT_EQ(list.entryKind(i), 1);
            EXPECT_STREQ(list.entryPath(i), list.entryName(i));
            // The preset text proves that entryFolder writes an empty string and does not just
            // leave the buffer alone.
            char folder[8] = "unset";
            list.entryFolder(i, folder);
            EXPECT_STREQ(folder, "");  // a bare name has no folder part
        }
        // The names are sorted so that the test does not depend on the order in which the folder
        // is read.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, c.names) << c.mask;
    }
}

TEST_F(FileListingTest, SystemListingPutsFoldersFirstWithPathsUnderTheFolder) {
    // The flag must be set before list(), which then treats the mask as a wildcard: "*.*" takes in
    // even "sub", which has no dot. Kind 0 is a folder and kind 1 a file.
    K3D::fileSystemListing = true;
    writeFile(dir.file("b.txt"), "");
    writeFile(dir.file("a.dat"), "");
    std::filesystem::create_directory(dir.file("sub"));
    cFileList list;
    const std::string folder = dir.path().string();
    ASSERT_TRUE(list.list(folder.c_str(), "*.*", nullptr));
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.countFolders(), 1);
    EXPECT_STREQ(list.entryName(0), "sub");
    EXPECT_EQ(list.entryKind(0), 0);
    EXPECT_STREQ(list.entryName(1), "a.dat");
    EXPECT_STREQ(list.entryName(2), "b.txt");
    EXPECT_EQ(std::string(list.entryPath(2)), folder + "/b.txt");
    char parent[512];
    list.entryFolder(2, parent);
    // The folder part keeps its closing slash, so a file name can be appended directly.
    EXPECT_EQ(std::string(parent), folder + "/");

    cFileList filtered;
    // Mask and text must both fit: "sub" also contains a b but does not fit *.txt, so one entry is
    // left.
    ASSERT_TRUE(filtered.list(folder.c_str(), "*.txt", "b"));
    ASSERT_EQ(filtered.count(), 1);
    EXPECT_STREQ(filtered.filterText(), "b");
    EXPECT_FALSE(filtered.list((folder + "/missing").c_str(), "*.*", nullptr));
}

TEST_F(FileListingTest, TreeScanFindsFilesInEverySubFolderByExtension) {
    std::filesystem::create_directories(dir.file("one/two"));
    writeFile(dir.file("top.PNG"), "");
    writeFile(dir.file("one/mid.png"), "");
    writeFile(dir.file("one/two/deep.pngx"), "");
    writeFile(dir.file("one/two/skip.jpg"), "");
    writeFile(dir.file("one/.png"), "");
    const std::string root = dir.path().string();
    cFileList list;
    // The extension is compared without case and as a prefix: top.PNG fits and reports "png", and
    // deep.pngx fits too. A file named just .png is left out. The last argument adds the folders
    // found, with an empty name and their path, but not the root itself.
    list.scanTree(root.c_str(), "png", "", true);
    std::vector<std::string> files;
    std::vector<std::string> folders;
    for (int i = 0; i < list.count(); ++i) {
        if (list.entryKind(i) == 1) {
            files.push_back(std::string(list.entryName(i)) + ":" + list.entryPath(i) + ":" + list.entryExt(i));
        } else {
            EXPECT_STREQ(list.entryName(i), "");
            folders.push_back(list.entryPath(i));
        }
    }
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"deep.pngx:" + root + "\\one\\two\\deep.pngx:pngx",
                                              "mid.png:" + root + "\\one\\mid.png:png",
                                              "top.PNG:" + root + "\\top.PNG:png"}));
    EXPECT_EQ(folders, (std::vector<std::string>{root + "\\one", root + "\\one\\two"}));
    for (int i = 0; i < list.count(); ++i)
        if (std::string(list.entryName(i)) == "mid.png") {
            char folder[512];
            list.entryFolder(i, folder);
            EXPECT_EQ(std::string(folder), root + "\\one\\");
        }

    cFileList everything;
    everything.scanTree(root.c_str(), "", "", false);
    // An empty extension takes each of the five files, .png and skip.jpg included; with the last
    // argument false no folders are added.
    EXPECT_EQ(everything.count(), 5);
    EXPECT_EQ(everything.countFolders(), 0);
}
