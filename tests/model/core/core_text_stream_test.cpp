// The database text stream: lines, fields, shifted files, tags and the text utilities.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "model/core/text_stream.h"
#include "tests/support/temp_dir.h"

namespace {

class TextStreamTest : public ::testing::Test {
protected:
    // Writes bytes to a scratch file and answers its path.
    std::string file(const std::string& bytes, const std::string& name = "data.db") {
        testsupport::writeFile(dir.file(name), bytes);
        return dir.file(name).string();
    }

    // Every line the stream gives, read raw (not cleaned).
    static std::vector<std::string> rawLines(textStream& s) {
        std::vector<std::string> lines;
        char out[kTextLineSize];
        while (s.readLine(out, false)) lines.emplace_back(out);
        return lines;
    }

    testsupport::TempDir dir;
};

TEST_F(TextStreamTest, LinesLoseTheirLineEndsAndTheLastLineNeedsNone) {
    struct Case {
        const char* bytes;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"alpha\r\nbeta\r\n", {"alpha", "beta"}},
        {"alpha\r\nlast line", {"alpha", "last line"}},     // no line end on the last line
        {"\r\nx\r\n\r\n", {"", "x", ""}},                    // lines of only CR LF are empty
        {"ab\nc\n", {"ab", "c"}},                            // a bare LF costs no character
        {"", {}},
    };
    for (const Case& c : cases) {
        textStream s;
        ASSERT_TRUE(s.open(file(c.bytes).c_str(), "rb"));
        EXPECT_EQ(rawLines(s), c.lines) << "file: " << c.bytes;
    }
}

TEST_F(TextStreamTest, LongLinesArriveInReadsOfAtMost1023Characters) {
    const std::string exact(1023, 'a');
    const std::string longer(1500, 'b');
    const std::string justOver(1024, 'c');
    textStream s;
    ASSERT_TRUE(s.open(file(exact + "\r\n" + longer + "\r\n" + justOver + "\r\nend\r\n").c_str(), "rb"));
    const std::vector<std::string> lines = rawLines(s);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], exact);   // a line of 1023 characters is one read
    EXPECT_EQ(lines[1], std::string(1023, 'b'));
    EXPECT_EQ(lines[2], std::string(477, 'b'));
    EXPECT_EQ(lines[3], std::string(1023, 'c'));
    EXPECT_EQ(lines[4], "c");
    EXPECT_EQ(lines[5], "end");
}

TEST_F(TextStreamTest, AMissingFileOpensNothingAndEveryReaderAnswersEmpty) {
    textStream s;
    EXPECT_FALSE(s.open((dir.path() / "missing.db").string().c_str(), "rb"));
    char out[kTextLineSize] = "untouched";
    EXPECT_FALSE(s.readLine(out, true));
    EXPECT_EQ(s.nextLine(), nullptr);
    int n = 5;
    EXPECT_TRUE(s.readInt(n));   // the loaders take this as the field's value
    EXPECT_EQ(n, 0);
    EXPECT_EQ(s.tell(), 0);
    s.seek(10);
    s.loadWhole();
    EXPECT_EQ(s.nextTag(), nullptr);
    EXPECT_EQ(s.tagValue(), nullptr);
    EXPECT_EQ(s.nextRawLine(), nullptr);
    s.writeLine("nowhere");   // no file: nothing happens
}

TEST_F(TextStreamTest, CleaningCutsTheBracketedNoteAndTrimsBlanksAndTabs) {
    textStream s;
    ASSERT_TRUE(s.open(file("Copper Lane (three times a winner)\r\n\t  Ballyhoo \t\r\n(only a note)\r\n").c_str(), "rb"));
    ASSERT_NE(s.nextLine(), nullptr);
    EXPECT_STREQ(s.currentLine(), "Copper Lane");
    EXPECT_STREQ(s.nextLine(), "Ballyhoo");
    EXPECT_STREQ(s.nextLine(), "");
    EXPECT_EQ(s.nextLine(), nullptr);
}

TEST_F(TextStreamTest, NumberFieldsOfACleanedLine) {
    textStream s;
    ASSERT_TRUE(s.open(file("  12 , 7\r\n3.5,x\r\n").c_str(), "rb"));
    ASSERT_STREQ(s.nextLine(), "12 , 7");   // the two leading blanks are gone
    int n = 0;
    ASSERT_TRUE(s.nextIntToken(n));
    EXPECT_EQ(n, 12);
    EXPECT_STREQ(s.currentLine(), " 7");
    ASSERT_TRUE(s.nextIntToken(n));
    EXPECT_EQ(n, 7);
    EXPECT_FALSE(s.nextIntToken(n));

    ASSERT_NE(s.nextLine(), nullptr);
    float f = 0;
    ASSERT_TRUE(s.nextFloatToken(f));
    EXPECT_FLOAT_EQ(f, 3.5f);
}

TEST_F(TextStreamTest, TokensOfALineIncludingEmptyFields) {
    struct Case {
        const char* line;
        std::vector<std::string> tokens;
    };
    const Case cases[] = {
        {"no comma here", {"no comma here"}},
        {"a,b,c", {"a", "b", "c"}},
        {"1,,3", {"1", "", "3"}},      // an empty field consumes its comma
        {",x", {"", "x"}},
        {"a,", {"a"}},
    };
    for (const Case& c : cases) {
        textStream s;
        ASSERT_TRUE(s.open(file(std::string(c.line) + "\r\n").c_str(), "rb"));
        ASSERT_NE(s.nextLine(), nullptr);
        std::vector<std::string> tokens;
        char out[kTextLineSize];
        // A loop on nextToken must end: every call takes something off the line.
        for (int guard = 0; guard < 10 && s.nextToken(out, true); ++guard) tokens.emplace_back(out);
        EXPECT_EQ(tokens, c.tokens) << "line: " << c.line;
        EXPECT_STREQ(s.currentLine(), "");
    }
}

TEST_F(TextStreamTest, TokensAreCleanedOnlyWhenAsked) {
    char text[kTextLineSize] = " Ascot (Berks) , 5";
    char out[kTextLineSize];
    textStream::splitToken(out, text);
    EXPECT_STREQ(out, " Ascot (Berks) ");
    EXPECT_STREQ(text, " 5");

    textStream s;
    ASSERT_TRUE(s.open(file("x\r\n").c_str(), "rb"));
    ASSERT_NE(s.nextLine(), nullptr);
    std::strcpy(s.currentLine(), " Ascot (Berks) ,5");
    ASSERT_TRUE(s.nextToken(out, true));
    EXPECT_STREQ(out, "Ascot");
}

// Shifts lines the way the model-text files are stored: every character of a line but the
// last two (its CR LF) raised by the line's amount, the amount cycling from start to maximum.
std::string shiftLines(const std::vector<std::string>& lines) {
    std::string out;
    int amount = kLineShiftStart;
    for (const std::string& plain : lines) {
        for (char c : plain) out += static_cast<char>(static_cast<unsigned char>(c) + amount);
        out += "\r\n";
        if (++amount > kLineShiftMax) amount = kLineShiftStart;
    }
    return out;
}

TEST_F(TextStreamTest, ShiftedFileReadsPlainAndReadsTheSameWhenOpenedAgain) {
    std::vector<std::string> plain;
    // More lines than the shift has amounts, so the amount wraps back to its start.
    for (int i = 0; i < 2 * (kLineShiftMax - kLineShiftStart + 1) + 3; ++i)
        plain.push_back("Text " + std::to_string(i) + ", going (soft)");
    const std::string path = file(shiftLines(plain), "menu_1.db");

    textStream s(true);
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_TRUE(s.open(path.c_str(), "rb"));
        EXPECT_EQ(rawLines(s), plain) << "pass " << pass;
    }
}

TEST_F(TextStreamTest, SetShiftedSwitchesUnshiftingOff) {
    const std::string path = file(shiftLines({"abc"}));
    textStream s(true);
    s.setShifted(false);
    ASSERT_TRUE(s.open(path.c_str(), "rb"));
    EXPECT_EQ(rawLines(s), std::vector<std::string>{shiftLines({"abc"}).substr(0, 3)});
}

TEST_F(TextStreamTest, TagsAndTheirValues) {
    textStream s;
    ASSERT_TRUE(s.open(file("<NAME>Ascot<SUBCOURSE><MAXDIST>12/<FLOODL>/\r\n<CDIR>RH\r\n<BROKEN").c_str(), "rb"));
    s.loadWhole();
    EXPECT_FALSE(s.isOpen());   // the file is closed once held in memory

    EXPECT_STREQ(s.nextTag(), "<NAME>");
    EXPECT_STREQ(s.tagValue(), "Ascot");
    EXPECT_STREQ(s.nextTag(), "<SUBCOURSE>");
    // A tag followed directly by another has no value, and the cursor stays on the "<".
    EXPECT_EQ(s.tagValue(), nullptr);
    EXPECT_EQ(s.tagValue(), nullptr);
    EXPECT_STREQ(s.nextTag(), "<MAXDIST>");
    EXPECT_EQ(s.tagInt(), 12);   // the "/" that ends the value is stepped over
    EXPECT_STREQ(s.nextTag(), "<FLOODL>");
    EXPECT_EQ(s.tagValue(), nullptr);   // on "/": no value, the "/" is stepped over
    EXPECT_STREQ(s.tagValue(), "");     // on the CR: an empty value
    EXPECT_STREQ(s.nextTag(), "<CDIR>");
    EXPECT_STREQ(s.tagValue(), "RH");
    EXPECT_EQ(s.nextTag(), nullptr);   // "<BROKEN" has no ">"
    EXPECT_EQ(s.nextTag(), nullptr);
}

TEST_F(TextStreamTest, LongTagsAndValuesNeverOverrunTheLine) {
    const std::string value(2000, 'v');
    const std::string longTag = "<" + std::string(1500, 'T') + ">";
    textStream s;
    ASSERT_TRUE(s.open(file("<A>" + value + "<B>" + longTag + "<C>x").c_str(), "rb"));
    s.loadWhole();
    EXPECT_STREQ(s.nextTag(), "<A>");
    // The value arrives in two reads; nothing is lost.
    const char* first = s.tagValue();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(std::strlen(first), 1023u);
    const char* rest = s.tagValue();
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(std::string(rest), std::string(2000 - 1023, 'v'));
    EXPECT_STREQ(s.nextTag(), "<B>");
    // A tag too long for the line is cut, and the next tag still follows.
    const char* cut = s.nextTag();
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(std::strlen(cut), 1023u);
    EXPECT_STREQ(s.nextTag(), "<C>");
    EXPECT_STREQ(s.tagValue(), "x");
}

TEST_F(TextStreamTest, RawLinesOfTheWholeFile) {
    textStream s;
    ASSERT_TRUE(s.open(file("\t\tfirst line\r\n\r\n\tsecond\r\nthird").c_str(), "rb"));
    s.loadWhole();
    EXPECT_STREQ(s.nextRawLine(), "first line");
    EXPECT_STREQ(s.nextRawLine(), "second");
    EXPECT_STREQ(s.nextRawLine(), "third");
    EXPECT_EQ(s.nextRawLine(), nullptr);
}

TEST_F(TextStreamTest, TellAndSeekReturnToAPlaceInTheFile) {
    textStream s;
    ASSERT_TRUE(s.open(file("one\r\ntwo\r\nthree\r\n").c_str(), "rb"));
    ASSERT_STREQ(s.nextLine(), "one");
    const long mark = s.tell();
    EXPECT_EQ(mark, 5);
    ASSERT_STREQ(s.nextLine(), "two");
    s.seek(mark);
    EXPECT_STREQ(s.nextLine(), "two");
}

TEST_F(TextStreamTest, WrittenLinesEndInCrLf) {
    const std::string path = (dir.path() / "out.db").string();
    {
        textStream s;
        ASSERT_TRUE(s.open(path.c_str(), "wb"));
        s.writeLine("Race 1");
        s.writeIntLine(-42);
        s.writeText("a");
        s.writeNewline();
    }
    EXPECT_EQ(testsupport::readFile(path), "Race 1\r\n-42\r\na\r\n");
}

TEST(TextUtilities, CapitaliseName) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"COPPER LANE", "Copper Lane"},
        {"copper lane", "Copper Lane"},
        {"NIGHT FERRY   ", "Night Ferry"},
        {"  quiet storm", "  Quiet Storm"},        // leading blanks stay; the letter after them rises
        {"o'BRIEN", "O'brien"},                // after an apostrophe the letter stays lower
        {"bay  meadow", "Bay  Meadow"},
        {"x", "X"},
        {"", ""},
    };
    for (const Case& c : cases) {
        char text[64];
        std::strcpy(text, c.in);
        capitaliseName(text);
        EXPECT_STREQ(text, c.out) << "in: '" << c.in << "'";
    }
}

TEST(TextUtilities, CapitaliseFirstAndStripApostrophes) {
    char a[64] = "  HELLO THERE  ";
    capitaliseFirst(a);
    EXPECT_STREQ(a, "Hello there");

    char b[64] = "O'Brien's Pride'  ";
    stripApostrophes(b);
    EXPECT_STREQ(b, "OBriens Pride");
    stripApostrophes(nullptr);
}

TEST(TextUtilities, UpperCharAndFindNoCase) {
    EXPECT_EQ(upperChar('a'), 'A');
    EXPECT_EQ(upperChar('z'), 'Z');
    EXPECT_EQ(upperChar('{'), '[');                       // the codes after z move down too
    EXPECT_EQ(upperChar(static_cast<char>(127)), static_cast<char>(95));
    EXPECT_EQ(upperChar('A'), 'A');
    EXPECT_EQ(upperChar(static_cast<char>(0xE9)), static_cast<char>(0xE9));

    char text[] = "Going and DistLimit: 12 in file_JUMPS";
    EXPECT_EQ(findNoCase(text, "distlimit:"), text + 10);
    EXPECT_EQ(findNoCase(text, "_jumps"), text + 31);
    EXPECT_EQ(findNoCase(text, "[pool]"), nullptr);
    EXPECT_EQ(findNoCase(static_cast<const char*>("ab"), "abc"), nullptr);
    EXPECT_EQ(findNoCase(static_cast<const char*>(nullptr), "a"), nullptr);

    char up[] = "mixed Case";
    upperText(up);
    EXPECT_STREQ(up, "MIXED CASE");
}

}  // namespace
