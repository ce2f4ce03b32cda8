// The note list: the 500-note limit, finding by id and kind, replacing and removing, and the
// notes file written and read back, also against hand-made files.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/gui/note_list.h"
#include "support/temp_dir.h"

namespace {

std::string written(const NoteList& notes, const testsupport::TempDir& dir) {
    const auto path = dir.path() / "ext1.sav";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    notes.write(f);
    std::fclose(f);
    return testsupport::readFile(path);
}

std::int32_t readBack(NoteList& notes, const testsupport::TempDir& dir, const std::string& bytes) {
    const auto path = dir.path() / "in.sav";
    testsupport::writeFile(path, bytes);
    std::FILE* f = std::fopen(path.c_str(), "rb");
    const std::int32_t n = notes.read(f);
    std::fclose(f);
    return n;
}

TEST(NoteList, AFullListDropsItsOldestNote) {
    NoteList notes;
    for (int i = 1; i <= 501; ++i) notes.add(i, ("note " + std::to_string(i)).c_str(), 1);
    EXPECT_EQ(notes.count(), 500);
    EXPECT_EQ(notes.idAt(1), 2);
    EXPECT_EQ(notes.idAt(500), 501);
    EXPECT_EQ(notes.find(1, 0), 0);
}

TEST(NoteList, FindNthSetAndRemove) {
    NoteList notes;
    notes.add(7, "first seven", 2);
    notes.add(8, "eight", 3);
    notes.add(7, "second seven", 3);
    notes.add(9, "nine", 3);
    EXPECT_EQ(notes.find(7, 0), 1);
    EXPECT_EQ(notes.find(7, 3), 3);
    EXPECT_EQ(notes.find(7, 4), 0);
    std::int32_t id = 0;
    EXPECT_STREQ(notes.nth(2, id, 3), "second seven");
    EXPECT_EQ(id, 7);
    EXPECT_EQ(notes.nth(4, id, 3), nullptr);
    EXPECT_EQ(notes.countOfKind(3), 3);
    notes.set(8, "eight again", 3);
    EXPECT_STREQ(notes.text(8, 3), "eight again");
    EXPECT_EQ(notes.count(), 4);
    notes.set(8, "", 3);   // an empty text removes the note
    EXPECT_EQ(notes.text(8, 3), nullptr);
    EXPECT_EQ(notes.count(), 3);
    notes.set(99, "", 3);   // nothing to remove, nothing added
    EXPECT_EQ(notes.count(), 3);
    notes.set(99, "new", 5);
    EXPECT_EQ(notes.find(99, 5), 4);
    EXPECT_EQ(notes.removeAll(7), 2);
    EXPECT_EQ(notes.count(), 2);
    EXPECT_EQ(notes.idAt(1), 9);
}

TEST(NoteList, SavedAndReadBack) {
    testsupport::TempDir dir;
    NoteList notes;
    notes.add(1204, "Runs best on soft ground", 1);
    notes.add(77, "Try blinkers", 2);
    const std::string bytes = written(notes, dir);
    EXPECT_EQ(bytes, "2\r\n1204\r\n1\r\nRuns best on soft ground\r\n77\r\n2\r\nTry blinkers\r\n");
    NoteList again;
    EXPECT_EQ(readBack(again, dir, bytes), 2);
    EXPECT_STREQ(again.text(1204, 1), "Runs best on soft ground");
    EXPECT_STREQ(again.text(77, 2), "Try blinkers");
    EXPECT_EQ(written(again, dir), bytes);
}

TEST(NoteList, HandMadeFiles) {
    testsupport::TempDir dir;
    NoteList notes;
    EXPECT_EQ(written(notes, dir), "0\r\n");
    const struct {
        const char* bytes;
        std::int32_t count;
    } cases[] = {
        {"0\r\n", 0},
        {"", 0},
        {"\r\n5\r\n1\r\nx\r\n", 0},            // an empty first line
        {"123456789\r\n1\r\n1\r\nx\r\n", 0},    // a first line longer than 8 characters
        {"1\r\n5\r\n1\r\nshort", 1},           // no line end after the last text
        {"3\r\n5\r\n1\r\nonly one\r\n", 1},    // fewer notes than the count says
        {"-4\r\n", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(readBack(notes, dir, c.bytes), c.count) << c.bytes;
    // An LF-only text line is one character and stays; a note without text reads back as none.
    EXPECT_EQ(readBack(notes, dir, std::string("2\n3\n1\n\n0\n1\n\r\n")), 2);
    std::int32_t id = 0;
    EXPECT_STREQ(notes.nth(1, id, 1), "\n");
    EXPECT_EQ(id, 3);
    EXPECT_EQ(notes.nth(2, id, 1), nullptr);
    EXPECT_EQ(id, 0);
}

TEST(NoteList, ACountAboveTheLimitKeepsTheFirstFiveHundred) {
    testsupport::TempDir dir;
    std::string bytes = "600\r\n";
    for (int i = 1; i <= 600; ++i) bytes += std::to_string(i) + "\r\n1\r\nn\r\n";
    NoteList notes;
    EXPECT_EQ(readBack(notes, dir, bytes), 500);
    EXPECT_EQ(notes.idAt(500), 500);
}

}  // namespace
