// The GUI texts table and its shifted, CR LF ended lines, also as the data build stores them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "app/gui/loc_text_table.h"
#include "support/temp_dir.h"
#include "tests/support/required_data.h"

namespace {

// A line as the data files store it: raised by the shift, then CR LF.
std::string stored(const std::string& text, int shift) {
    std::string s = text;
    // The cast to unsigned char keeps the sum clear of negative values for bytes above 127. The CR
    // LF is added after this loop and so stays unshifted, as the table expects to find it.
    for (char& c : s) c = static_cast<char>(static_cast<unsigned char>(c) + shift);
    return s + "\r\n";
}

TEST(LocTextTable, LinesAreUnshiftedTrimmedAndNumberedFromOne) {
    LocTextTable table;
    int shift = kTextShiftStart;
    for (int n = 1; n <= kGuiTextLines; ++n) {
        std::string line = stored("Text " + std::to_string(n), shift);
        ASSERT_TRUE(table.addLine(line.data(), true));
        // The shift has to move in step with the table's own, one step for each line.
        // kTextShiftMax itself still serves one line before the next goes back to kTextShiftStart;
        // one step out and every later text would come out garbled.
        if (++shift > kTextShiftMax) shift = kTextShiftStart;
    }
    EXPECT_STREQ(table.item(1), "Text 1");
    EXPECT_STREQ(table.item(12), "Text 12");   // past the first wrap of the shift
    EXPECT_STREQ(table.item(799), "Text 799");
    EXPECT_STREQ(table.item(800), kMissingLocText);
    EXPECT_STREQ(table.item(801), kMissingLocText);
    EXPECT_STREQ(table.item(0), kMissingLocText);
}

TEST(LocTextTable, EdgeLines) {
    LocTextTable table;
    std::string empty = "\r\n";   // the first line, shift 3
    table.addLine(empty.data(), true);
    EXPECT_STREQ(table.item(1), "");   // an empty text, not a missing item
    // The empty line before this one used up a shift step too, so the second line is stored with
    // the start plus one.
    std::string abc = stored("abc", kTextShiftStart + 1);
    table.addLine(abc.data(), true);
    EXPECT_STREQ(table.item(2), "abc");
    // An LF without CR: the character before it is taken for the CR (and was not un-shifted).
    char lfOnly[] = {static_cast<char>('x' + kTextShiftStart + 2), 'y', '\n', 0};
    // As the third line it is lowered by the start plus two, which gives back 'x'. The 'y' sits
    // where the CR would be and is cut off together with the LF.
    table.addLine(lfOnly, true);
    EXPECT_STREQ(table.item(3), "x");
}

TEST(LocTextTable, FullTableRefusesAndClearKeepsTheShift) {
    LocTextTable table;
    // Empty texts are enough to fill the table, since each still takes an item of its own.
    for (int n = 0; n < kLocTextItems; ++n) {
        char line[] = "\r\n";
        ASSERT_TRUE(table.addLine(line, true));
    }
    char more[] = "\r\n";
    EXPECT_FALSE(table.addLine(more, true));
    table.clear();
    EXPECT_EQ(table.count(), 0);
    EXPECT_STREQ(table.item(1), kMissingLocText);
}

TEST(LineRoutines, ShiftRotatesBackToItsStart) {
    // Starting at the highest shift, a single call must both use it and wrap it round.
    std::int32_t shift = kTextShiftMax;
    char line[] = "ab\r\n";
    unscrambleLine(line, shift);
    EXPECT_EQ(shift, kTextShiftStart);
    struct Case {
        const char* in;
        const char* out;
    };
    for (const Case c : {Case{"\r\n", ""}, Case{"abc\r\n", "abc"}, Case{"a\n", "a\n"}, Case{"", ""}, Case{"abc", "abc"}}) {
        char buffer[16];
        // trimLineEnd cuts the text in place, so each literal is copied to a writable buffer
        // first.
        std::snprintf(buffer, sizeof buffer, "%s", c.in);
        trimLineEnd(buffer);
        EXPECT_STREQ(buffer, c.out) << "line " << c.in;
    }
}

TEST(GuiTextsFile, TheShippedFileHoldsEveryLineTheGuiReads) {
    std::FILE* file = std::fopen(CORVANEL_BIN_DIR "/db/gui_trans.db", "rb");
    if (!file) CORVANEL_SKIP_WITHOUT_DATA() << "the data folder is not built";
    LocTextTable table;
    char buffer[kGuiTextLineBuffer];
    int lines = 0;
    // The count is tested before fgets, so nothing past the last wanted line is read. A line too
    // long for the buffer would arrive in pieces, each taking a number and moving all later texts.
    while (lines < kGuiTextLines && std::fgets(buffer, sizeof buffer, file)) {
        table.addLine(buffer, true);
        ++lines;
    }
    std::fclose(file);
    EXPECT_EQ(lines, kGuiTextLines);
    EXPECT_STREQ(table.item(73), "Please wait...");
    EXPECT_STREQ(table.item(252), "Player %i");
}

TEST(GuiTextsFile, AMissingTextFileIsNamedOnceAndOpensToNothing) {
    const char* name = "db/no_such_texts.gui";
    testing::internal::CaptureStderr();
    EXPECT_EQ(openGuiDataFile(name), nullptr);
    EXPECT_EQ(openGuiDataFile(name), nullptr);
    const std::string errors = testing::internal::GetCapturedStderr();
    // Equal positions rule out a second message but also hold when there is none at all; the next
    // check proves that one was written.
    EXPECT_EQ(errors.find("missing data file"), errors.rfind("missing data file")) << errors;
    EXPECT_NE(errors.find("db/no_such_texts.gui', WARNING\n"), std::string::npos) << errors;
}

}  // namespace
