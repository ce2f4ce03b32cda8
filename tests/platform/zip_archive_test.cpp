// Tests of ZipArchive: round trips, passwords, the writer's failures, and archives of zip tools.
#include "platform/zip/ZipArchive.h"

#include "tests/support/run_tool.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testsupport::readFile;
using testsupport::runTool;
using testsupport::TempDir;
using testsupport::writeFile;

// Bytes that deflate can shrink but that hold every byte value, zeros included.
std::string sampleBytes() {
    // The term i / 13 shifts the pattern every 13 bytes, so it does not simply repeat every 256: i
    // = 13 gives 91 + 1 = 92. The result is 5000 + 27 + 1 = 5028 bytes, and its last byte is zero,
    // so code that treated the contents as a C string would lose data and fail the comparisons.
    std::string bytes;
    for (int i = 0; i < 5000; ++i) bytes.push_back(static_cast<char>((i * 7 + i / 13) & 0xFF));
    bytes += "Kempton 2m 4f Good to Soft\n";
    bytes.push_back('\0');
    return bytes;
}

// Writes one archive at path with the given entries (name -> bytes), through ZipArchive.
void writeArchive(const TempDir& dir, const fs::path& path, const char* password,
                  const std::vector<std::pair<std::string, std::string>>& entries) {
    // ASSERT_TRUE returns from the function it stands in, so this helper has to return void. A
    // failure here ends the helper and marks the test failed, but the calling test runs on.
    ZipArchive zip;
    ASSERT_TRUE(zip.open(path.c_str(), password, true));
    for (const auto& [name, bytes] : entries) {
        // The same scratch file is rewritten for each entry, so addFile must have taken the bytes
        // by the time it returns; otherwise all entries would end up with the last contents. The
        // file stays in dir afterwards, which matters to a test that lists the folder.
        fs::path source = dir.file("source.tmp");
        writeFile(source, bytes);
        ASSERT_TRUE(zip.addFile(source.c_str(), name.c_str()));
    }
    ASSERT_TRUE(zip.close());
}

// The stated uncompressed size of every entry, in the local header and the central directory,
// set to size: what a hand-made archive may claim.
std::string withStatedSize(std::string bytes, std::uint32_t size) {
    // Writes the size as four little-endian bytes, the order ZIP headers use: 300 (0x12C) becomes
    // 2C 01 00 00. The lambda changes the by-value copy of the archive, so the caller's string is
    // untouched.
    auto put = [&bytes, size](std::size_t at) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((size >> (8 * i)) & 0xFF);
    };
    // A local header starts with PK\3\4 and holds the uncompressed size 22 bytes in. The search
    // resumes 4 bytes on, past the signature just found.
    for (std::size_t at = bytes.find("PK\3\4"); at != std::string::npos; at = bytes.find("PK\3\4", at + 4)) put(at + 22);
    // A central directory record starts with PK\1\2 and holds the same size at 24 instead, two
    // bytes later, because it carries an extra version field near its start.
    for (std::size_t at = bytes.find("PK\1\2"); at != std::string::npos; at = bytes.find("PK\1\2", at + 4)) put(at + 24);
    return bytes;
}

TEST(ZipArchive, ReadsEntriesIntoMemoryUpToTheirLimitAndSaysWhyItRefuses) {
    TempDir dir;
    fs::path archive = dir.file("a.zip");
    const std::string big(std::size_t{1} << 20, '\0');   // a megabyte that deflates to almost nothing
    {
        // The writer has a block of its own, so the reader below is a fresh object and can only
        // know what reached the disk.
        ZipArchive zip;
        ASSERT_TRUE(zip.open(archive.c_str(), "pw", true));
        ASSERT_TRUE(zip.addBytes("big", big.data(), big.size()));
        ASSERT_TRUE(zip.addBytes("side", "abc", 3));
        ASSERT_TRUE(zip.close());
    }
    ZipArchive zip;
    ASSERT_TRUE(zip.open(archive.c_str(), "pw", false));
    std::vector<unsigned char> bytes;
    // The limit is inclusive: 1,048,576 bytes pass a limit of 1,048,576, and the first case below
    // lowers it by one to be refused.
    ASSERT_TRUE(zip.read("big", bytes, big.size()));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), big);
    EXPECT_EQ(zip.lastFailure(), ZipArchive::ReadFailure::None);

    struct Case {
        const char* entry;
        std::size_t limit;
        ZipArchive::ReadFailure why;
    } cases[] = {{"big", big.size() - 1, ZipArchive::ReadFailure::TooLarge},
                 {"side", 2, ZipArchive::ReadFailure::TooLarge},
                 {"missing", 100, ZipArchive::ReadFailure::NoEntry},
                 {nullptr, 100, ZipArchive::ReadFailure::NoEntry}};
    // All the cases run on one open archive, so lastFailure must be set anew by each call: the
    // reason changes from TooLarge to NoEntry between the second and third case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry ? c.entry : "(null)");
        // Five leftover bytes go in first, so finding the vector empty afterwards proves that a
        // refused read clears it.
        bytes.assign(5, 1);
        EXPECT_FALSE(zip.read(c.entry, bytes, c.limit));
        EXPECT_EQ(zip.lastFailure(), c.why);
        EXPECT_TRUE(bytes.empty());
    }
    // The refusals above must not spoil the open archive, and a limit of exactly 3 still admits
    // the 3 bytes.
    ASSERT_TRUE(zip.read("side", bytes, 3));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "abc");
    zip.close();
    // The entry was readable a moment ago, so the reason has to be the closed archive, not a
    // missing name.
    EXPECT_FALSE(zip.read("side", bytes, 3));
    EXPECT_EQ(zip.lastFailure(), ZipArchive::ReadFailure::NotOpen);
}

TEST(ZipArchive, AnEntryIsNeverInflatedPastTheSizeItStates) {
    TempDir dir;
    fs::path made = dir.file("made.zip");
    // The empty password leaves the entry unprotected, so it can be opened below with a null
    // password and no refusal comes from decryption.
    writeArchive(dir, made, "", {{"save.txt", sampleBytes()}});
    const std::string good = readFile(made);
    struct Case {
        const char* name;
        std::uint32_t stated;
        ZipArchive::ReadFailure why;
    } cases[] = {
        // Inflates to more than it states: refused once the stated bytes are read.
        {"understated", 10, ZipArchive::ReadFailure::Damaged},
        // States more than the default limit: refused before any buffer is sized from it.
        {"bomb", 300u << 20, ZipArchive::ReadFailure::TooLarge},
        {"overstated", static_cast<std::uint32_t>(sampleBytes().size() + 100), ZipArchive::ReadFailure::Damaged},
    };
    // The sample is 5028 bytes long, so the stated sizes are too small at 10, far too large at
    // 314,572,800 and slightly too large at 5128.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path archive = dir.file(std::string(c.name) + ".zip");
        // Only the stated sizes differ from the good archive; the compressed data and checksum
        // stay as written, so each refusal comes from the claim itself.
        writeFile(archive, withStatedSize(good, c.stated));
        ZipArchive zip;
        ASSERT_TRUE(zip.open(archive.c_str(), nullptr, false));
        std::vector<unsigned char> bytes;
        EXPECT_FALSE(zip.read("save.txt", bytes));
        EXPECT_EQ(zip.lastFailure(), c.why);
        EXPECT_TRUE(bytes.empty());
        // Extraction has to refuse for the same reason as the read into memory, and must leave no
        // partial file at the output path.
        EXPECT_FALSE(zip.extract("save.txt", dir.file("out").c_str()));
        EXPECT_EQ(zip.lastFailure(), c.why);
        EXPECT_FALSE(fs::exists(dir.file("out")));
    }
}

TEST(ZipArchive, ChecksumIsTheCrcOfZipFiles) {
    EXPECT_EQ(ZipArchive::checksum("", 0), 0u);
    EXPECT_EQ(ZipArchive::checksum("123456789", 9), 0xCBF43926u);   // the CRC-32 check value
}

TEST(ZipArchive, WrittenEntriesReadBackByNameWithTheirBytesAndSizes) {
    TempDir dir;
    fs::path archive = dir.file("a.zip");
    const std::string first = sampleBytes();
    const std::string second = "second entry\r\n";
    writeArchive(dir, archive, "s3cret", {{"save.txt", first}, {"other.db", second}, {"empty", ""}});

    ZipArchive zip;
    ASSERT_TRUE(zip.open(archive.c_str(), "s3cret", false));
    ASSERT_EQ(zip.entryCount(), 3);
    EXPECT_STREQ(zip.entryName(0), "save.txt");
    EXPECT_STREQ(zip.entryName(1), "other.db");
    EXPECT_STREQ(zip.entryName(2), "empty");
    // Valid indexes run from 0 to entryCount() - 1, here 0 to 2; the first index past the end and
    // a negative one both give null.
    EXPECT_EQ(zip.entryName(zip.entryCount()), nullptr);
    EXPECT_EQ(zip.entryName(-1), nullptr);

    // Any number of extractions, in any order, while the archive is open.
    std::size_t size = 0;
    // The second entry is taken before the first, so extraction cannot depend on walking the
    // archive in its stored order.
    ASSERT_TRUE(zip.extract("other.db", dir.file("out2").c_str(), &size));
    EXPECT_EQ(size, second.size());
    EXPECT_EQ(readFile(dir.file("out2")), second);
    ASSERT_TRUE(zip.extract("save.txt", dir.file("out1").c_str(), &size));
    EXPECT_EQ(size, first.size());
    EXPECT_EQ(readFile(dir.file("out1")), first);
    // An empty entry still has to produce a file, not just report success. The size argument may
    // be left out.
    ASSERT_TRUE(zip.extract("empty", dir.file("out3").c_str()));
    EXPECT_TRUE(fs::exists(dir.file("out3")));
    EXPECT_EQ(fs::file_size(dir.file("out3")), 0u);

    // Without an output path only the size comes back.
    size = 0;
    // The size is reset first, since the earlier extraction of save.txt left the same number in it
    // and would hide a call that never set it.
    EXPECT_TRUE(zip.extract("save.txt", nullptr, &size));
    EXPECT_EQ(size, first.size());

    // Names are matched exactly.
    EXPECT_FALSE(zip.extract("SAVE.TXT", dir.file("none").c_str()));
    EXPECT_FALSE(zip.extract("missing", dir.file("none").c_str()));
    EXPECT_FALSE(fs::exists(dir.file("none")));

    EXPECT_TRUE(zip.close());
    EXPECT_EQ(zip.entryCount(), 0);
    // Closing forgets the entries, so a name that was extracted before now fails and creates
    // nothing.
    EXPECT_FALSE(zip.extract("save.txt", dir.file("none").c_str()));
}

TEST(ZipArchive, ProtectedEntryRefusesOtherPasswordsAndLeavesNoOutput) {
    TempDir dir;
    fs::path archive = dir.file("a.zip");
    writeArchive(dir, archive, "right", {{"save.txt", sampleBytes()}});

    // The scheme's header check is a single byte, so about one wrong password in 256 passes it;
    // enough of them make sure the checksum catches those too.
    std::vector<std::string> wrong = {"", "Right", "right ", "righ"};
    // With the four near misses this makes 604 wrong passwords. At one in 256, about two of them
    // are expected to get past the header byte and reach the checksum.
    for (int i = 0; i < 600; ++i) wrong.push_back("guess" + std::to_string(i));
    for (const std::string& password : wrong) {
        ZipArchive zip;
        ASSERT_TRUE(zip.open(archive.c_str(), password.c_str(), false)) << password;
        EXPECT_FALSE(zip.extract("save.txt", dir.file("out").c_str())) << "password " << password;
        // This is an ASSERT because a file left by one password would make the check fail for
        // every later one.
        ASSERT_FALSE(fs::exists(dir.file("out"))) << "password " << password;
    }
    ZipArchive noPassword;
    // A null password is tried apart from the empty string in the list above: both must open the
    // archive and fail only at the entry.
    ASSERT_TRUE(noPassword.open(archive.c_str(), nullptr, false));
    EXPECT_FALSE(noPassword.extract("save.txt", dir.file("out").c_str()));
    EXPECT_FALSE(fs::exists(dir.file("out")));

    ZipArchive zip;
    // The right password comes last and shows that the archive itself is sound, so the refusals
    // above were due to the passwords.
    ASSERT_TRUE(zip.open(archive.c_str(), "right", false));
    ASSERT_TRUE(zip.extract("save.txt", dir.file("out").c_str()));
    EXPECT_EQ(readFile(dir.file("out")), sampleBytes());
}

TEST(ZipArchive, PasswordLastsOnlyUntilTheArchiveIsClosed) {
    TempDir dir;
    fs::path archive = dir.file("a.zip");
    writeArchive(dir, archive, "right", {{"save.txt", "abc"}});
    ZipArchive zip;
    ASSERT_TRUE(zip.open(archive.c_str(), "right", false));
    zip.close();
    // The same object is opened again on purpose: a password kept from the first open would let
    // the extraction below succeed.
    ASSERT_TRUE(zip.open(archive.c_str(), nullptr, false));
    EXPECT_FALSE(zip.extract("save.txt", dir.file("out").c_str()));
}

TEST(ZipArchive, EmptyPasswordWritesAnUnprotectedEntry) {
    TempDir dir;
    fs::path archive = dir.file("plain.zip");
    writeArchive(dir, archive, "", {{"save.txt", "open for all\n"}});

    // unzip without a password (and no terminal to ask on) reads it.
    fs::path out = dir.file("unzipped");
    // With -p unzip prints the entry's bytes to standard output, which runTool collects in the
    // file given as its second argument.
    ASSERT_EQ(runTool({"unzip", "-p", archive.string(), "save.txt"}, out.string()), 0);
    EXPECT_EQ(readFile(out), "open for all\n");

    ZipArchive zip;
    ASSERT_TRUE(zip.open(archive.c_str(), nullptr, false));
    ASSERT_TRUE(zip.extract("save.txt", dir.file("out").c_str()));
    EXPECT_EQ(readFile(dir.file("out")), "open for all\n");
}

TEST(ZipArchive, OpenOfMissingFileNeedsCreate) {
    TempDir dir;
    fs::path archive = dir.file("missing.zip");
    ZipArchive zip;
    EXPECT_FALSE(zip.open(archive.c_str(), "pw", false));
    EXPECT_EQ(zip.entryCount(), 0);
    EXPECT_FALSE(fs::exists(archive));
    // The failed open leaves the object closed, so adding bytes from memory must fail as well.
    EXPECT_FALSE(zip.addFile(nullptr, nullptr, "x", 1));

    // With create a new archive is started; one to which nothing is added is not written.
    EXPECT_TRUE(zip.open(archive.c_str(), "pw", true));
    EXPECT_EQ(zip.entryCount(), 0);
    EXPECT_TRUE(zip.close());
    EXPECT_FALSE(fs::exists(archive));

    // A folder that does not exist cannot take a new archive.
    EXPECT_FALSE(zip.open(dir.file("no/such/folder.zip").c_str(), "pw", true));
}

TEST(ZipArchive, AddFileOfMissingSourceAddsNothing) {
    TempDir dir;
    fs::path archive = dir.file("a.zip");
    ZipArchive zip;
    ASSERT_TRUE(zip.open(archive.c_str(), "pw", true));
    // A source that cannot be read fails its own call only: the archive stays open for writing and
    // takes the next file.
    EXPECT_FALSE(zip.addFile(dir.file("absent.db").c_str(), "save.txt"));
    writeFile(dir.file("present.db"), "here");
    EXPECT_TRUE(zip.addFile(dir.file("present.db").c_str(), "present.db"));
    ASSERT_TRUE(zip.close());

    ASSERT_TRUE(zip.open(archive.c_str(), "pw", false));
    ASSERT_EQ(zip.entryCount(), 1);
    EXPECT_STREQ(zip.entryName(0), "present.db");
}

TEST(ZipArchive, BytesFromMemoryBecomeTheUnnamedEntry) {
    TempDir dir;
    fs::path archive = dir.file("a.zip");
    const std::string bytes = sampleBytes();
    ZipArchive zip;
    ASSERT_TRUE(zip.open(archive.c_str(), "pw", true));
    // With a null path the bytes come from memory, and with a null name the entry is stored under
    // kUnnamedEntry.
    ASSERT_TRUE(zip.addFile(nullptr, nullptr, bytes.data(), bytes.size()));
    ASSERT_TRUE(zip.close());

    ASSERT_TRUE(zip.open(archive.c_str(), "pw", false));
    ASSERT_EQ(zip.entryCount(), 1);
    EXPECT_STREQ(zip.entryName(0), ZipArchive::kUnnamedEntry);
    ASSERT_TRUE(zip.extract(ZipArchive::kUnnamedEntry, dir.file("out").c_str()));
    EXPECT_EQ(readFile(dir.file("out")), bytes);
}

TEST(ZipArchive, CreateReplacesNoReadableArchiveButDoesReplaceOtherFiles) {
    TempDir dir;
    fs::path archive = dir.file("a.zip");
    writeArchive(dir, archive, "pw", {{"save.txt", "old"}});
    const std::string before = readFile(archive);

    // A readable archive opens for reading, so nothing can be added to it.
    ZipArchive zip;
    // Asking for create does not fail on a readable archive, so callers learn that it is read-only
    // from addFile, not from open.
    ASSERT_TRUE(zip.open(archive.c_str(), "pw", true));
    EXPECT_EQ(zip.entryCount(), 1);
    writeFile(dir.file("new.db"), "new");
    EXPECT_FALSE(zip.addFile(dir.file("new.db").c_str(), "save.txt"));
    // Close succeeds although addFile was refused, since nothing is waiting to be written; the
    // byte comparison then shows the file was not rewritten.
    EXPECT_TRUE(zip.close());
    EXPECT_EQ(readFile(archive), before);

    // A file that is no archive, even an empty one, is written over.
    for (const std::string& junk : {std::string("not a zip file"), std::string()}) {
        // The junk is written anew in each round because the round before left a readable archive
        // here, which would open for reading and refuse the new entry.
        writeFile(archive, junk);
        ASSERT_TRUE(zip.open(archive.c_str(), "pw", true));
        ASSERT_TRUE(zip.addFile(dir.file("new.db").c_str(), "save.txt"));
        ASSERT_TRUE(zip.close());
        ASSERT_TRUE(zip.open(archive.c_str(), "pw", false));
        ASSERT_TRUE(zip.extract("save.txt", dir.file("out").c_str()));
        EXPECT_EQ(readFile(dir.file("out")), "new");
        // The object is shared by both rounds, and the next one overwrites this file, so the
        // archive is closed first.
        zip.close();
    }
}

TEST(ZipArchive, CloseReportsAnArchiveThatCouldNotBeWrittenAndLeavesNoFile) {
    TempDir dir;
    fs::path folder = dir.file("gone");
    fs::create_directory(folder);
    fs::path archive = folder / "a.zip";
    writeFile(dir.file("work.db"), "data");

    ZipArchive zip;
    ASSERT_TRUE(zip.open(archive.c_str(), "pw", true));
    ASSERT_TRUE(zip.addFile(dir.file("work.db").c_str(), "save.txt"));
    // The archive goes to disk only on close; its folder vanishes before that.
    fs::remove_all(folder);
    EXPECT_FALSE(zip.close());
    // Close must not bring the folder back in order to write the archive.
    EXPECT_FALSE(fs::exists(folder));

    // The object is usable again afterwards.
    fs::path other = dir.file("b.zip");
    ASSERT_TRUE(zip.open(other.c_str(), "pw", true));
    ASSERT_TRUE(zip.addFile(dir.file("work.db").c_str(), "save.txt"));
    EXPECT_TRUE(zip.close());
    EXPECT_TRUE(fs::exists(other));
    // Only the archive is in the folder: no temporary file was left beside it.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
    // directory_iterator gives names in no fixed order, so they are sorted before the comparison.
    // work.db is the test's own input file.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"b.zip", "work.db"}));
}

TEST(ZipArchive, ZipToolsReadWhatItWrites) {
    TempDir dir;
    fs::path archive = dir.file("a.zip");
    const std::string bytes = sampleBytes();
    writeArchive(dir, archive, "Tr4ck-pw", {{"save.txt", bytes}});

    struct Tool {
        const char* name;
        std::vector<std::string> args;
    };
    // The tools disagree on -p: unzip takes the password after -P and uses -p for standard output,
    // while 7z takes the password joined to -p and uses -so for standard output.
    const std::vector<Tool> tools = {
        {"unzip", {"unzip", "-P", "Tr4ck-pw", "-p", archive.string(), "save.txt"}},
        {"7z", {"7z", "x", "-pTr4ck-pw", "-so", archive.string(), "save.txt"}},
    };
    for (const Tool& tool : tools) {
        fs::path out = dir.file(std::string(tool.name) + ".out");
        ASSERT_EQ(runTool(tool.args, out.string()), 0) << tool.name;
        EXPECT_EQ(readFile(out), bytes) << tool.name;
    }
    // And they refuse a wrong password.
    EXPECT_NE(runTool({"unzip", "-P", "wrong", "-p", archive.string(), "save.txt"}), 0);
    EXPECT_NE(runTool({"7z", "x", "-pwrong", "-so", archive.string(), "save.txt"}), 0);
}

TEST(ZipArchive, EveryDeflateLevelReadsBackAlikeHereAndInZipTools) {
    TempDir dir;
    std::string bytes;
    // Twenty copies make 100,560 bytes, repetitive enough that the size check below, under 25,140
    // bytes, leaves plenty of room even at the fastest level.
    for (int i = 0; i < 20; ++i) bytes += sampleBytes();
    std::size_t fastestSize = 0, defaultSize = 0;
    // Besides the two named levels and 9, the list holds 0 and 12. Neither may turn compression
    // off: an entry stored as it is would take over 100,560 bytes and fail the size check.
    for (int level : {ZipArchive::kFastestLevel, ZipArchive::kDefaultLevel, 9, 0, 12}) {
        SCOPED_TRACE(level);
        const fs::path archive = dir.file("level" + std::to_string(level) + ".zip");
        {
            ZipArchive zip;
            ASSERT_TRUE(zip.open(archive.c_str(), "Tr4ck-pw", true));
            ASSERT_TRUE(zip.addBytes("save.txt", bytes.data(), bytes.size(), level));
            ASSERT_TRUE(zip.close());
        }
        ZipArchive zip;
        ASSERT_TRUE(zip.open(archive.c_str(), "Tr4ck-pw", false));
        std::vector<unsigned char> read;
        // No limit is passed, so the default one applies and has to admit these 100,560 bytes.
        ASSERT_TRUE(zip.read("save.txt", read));
        EXPECT_EQ(std::string(read.begin(), read.end()), bytes);
        const fs::path out = dir.file("unzip.out");
        ASSERT_EQ(runTool({"unzip", "-P", "Tr4ck-pw", "-p", archive.string(), "save.txt"}, out.string()), 0);
        EXPECT_EQ(readFile(out), bytes);
        // Still deflated: far smaller than the bytes.
        EXPECT_LT(fs::file_size(archive), bytes.size() / 4);
        if (level == ZipArchive::kFastestLevel) fastestSize = fs::file_size(archive);
        if (level == ZipArchive::kDefaultLevel) defaultSize = fs::file_size(archive);
    }
    // Equal sizes are accepted: the faster level may not compress better than the default, but it
    // need not do worse.
    EXPECT_GE(fastestSize, defaultSize);
}

TEST(ZipArchive, ReadsWhatZipWritesWithAPassword) {
    TempDir dir;
    const std::string bytes = sampleBytes();
    writeFile(dir.file("save.txt"), bytes);
    writeFile(dir.file("notes.txt"), "notes\n");

    // Deflated and stored entries: a stored one has only the checksum to catch a wrong password
    // that passed the one-byte header check.
    for (const char* level : {"-6", "-0"}) {
        SCOPED_TRACE(level);
        fs::path archive = dir.file(std::string("made") + level + ".zip");
        // With -j zip drops the folders from the names; otherwise the entries would carry the
        // temporary folder's path and the lookups of save.txt would fail.
        ASSERT_EQ(runTool({"zip", "-j", "-q", level, "-P", "from zip", archive.string(),
                           dir.file("save.txt").string(), dir.file("notes.txt").string()}),
                  0);

        ZipArchive zip;
        ASSERT_TRUE(zip.open(archive.c_str(), "from zip", false));
        ASSERT_EQ(zip.entryCount(), 2);
        // Entries are listed in the order in which the files were named on the command line.
        EXPECT_STREQ(zip.entryName(0), "save.txt");
        EXPECT_STREQ(zip.entryName(1), "notes.txt");
        ASSERT_TRUE(zip.extract("save.txt", dir.file("out").c_str()));
        EXPECT_EQ(readFile(dir.file("out")), bytes);
        zip.close();

        for (int i = 0; i < 600; ++i) {
            std::string wrong = "from zip " + std::to_string(i);
            // From the second pass on, the archive is still open from the pass before, so open
            // must replace that state, password included, without a close in between.
            ASSERT_TRUE(zip.open(archive.c_str(), wrong.c_str(), false));
            EXPECT_FALSE(zip.extract("save.txt", dir.file("wrong").c_str())) << wrong;
            // The output name differs from the one used for the good extraction above, whose file
            // still exists and would trip this check.
            ASSERT_FALSE(fs::exists(dir.file("wrong"))) << wrong;
        }
    }
}

}  // namespace
