// The bounded binary reader and the writer: little-endian layout, bounds and sticky failure.
#include <gtest/gtest.h>

#include <string>

#include "model/core/binary_stream.h"
#include "tests/support/temp_dir.h"

namespace {

using gc::binaryReader;
using gc::binaryWriter;

// Pins down the binary record format from both sides: exact bytes out of the writer, and the
// reader's answers to good, short and malformed input. This helper builds the raw input, keeping
// the low byte of each value, so zero bytes can stand anywhere in a record. A reader that fails
// answers zero or no text and keeps its first reason, so callers may read on and test ok() at the
// end.
std::string bytesOf(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s.push_back(static_cast<char>(v));
    return s;
}

TEST(BinaryStream, WriterLaysOutLittleEndianFieldByField) {
    binaryWriter w;
    w.u8(0xAB);
    w.i16(-2);
    w.u32(0x01020304);
    w.i32(-1);
    w.f32(1.0f);
    w.text("hi");
    // A null text is stored as a bare length of 0, whereas "hi" is stored with length 3 because
    // its terminator is counted.
    w.text(static_cast<const char*>(nullptr));
    EXPECT_EQ(w.buffer(), bytesOf({0xAB, 0xFE, 0xFF, 0x04, 0x03, 0x02, 0x01, 0xFF, 0xFF, 0xFF, 0xFF,
                                   0x00, 0x00, 0x80, 0x3F, 3, 0, 0, 0, 'h', 'i', 0, 0, 0, 0, 0}));

    binaryReader r(w.buffer());
    EXPECT_EQ(r.u8(), 0xAB);
    EXPECT_EQ(r.i16(), -2);
    EXPECT_EQ(r.u32(), 0x01020304u);
    EXPECT_EQ(r.i32(), -1);
    EXPECT_EQ(r.f32(), 1.0f);
    EXPECT_EQ(r.text(10), std::optional<std::string>("hi"));
    // No text is a valid answer here, so it does not by itself mean failure; ok() on the next line
    // tells the two apart.
    EXPECT_EQ(r.text(10), std::nullopt);
    EXPECT_TRUE(r.ok());
    EXPECT_TRUE(r.atEnd());
}

TEST(BinaryStream, ShortReadFailsAndTheFailureSticks) {
    binaryReader r(bytesOf({1, 2, 3}));
    EXPECT_EQ(r.u32(), 0u);
    EXPECT_FALSE(r.ok());
    EXPECT_STREQ(r.error(), "unexpected end of record");
    // Bytes that were there are not handed out after the failure.
    EXPECT_EQ(r.u8(), 0);
    EXPECT_EQ(r.remaining(), 0u);
    // The first reason wins, so the report names the original cause and not a later consequence.
    r.fail("another reason");
    EXPECT_STREQ(r.error(), "unexpected end of record");
}

TEST(BinaryStream, CountsAndTextsThatCannotFitFail) {
    struct Case {
        const char* what;
        std::string bytes;
        bool asText;
        const char* reason;
    };
    const Case cases[] = {
        {"negative count", bytesOf({0xFF, 0xFF, 0xFF, 0xFF}), false, "bad count"},
        {"count beyond the bytes left", bytesOf({3, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8}), false, "bad count"},
        {"negative text length", bytesOf({0xFE, 0xFF, 0xFF, 0xFF}), true, "bad text length"},
        {"text longer than allowed", bytesOf({12, 0, 0, 0}), true, "bad text length"},
        {"text longer than the record", bytesOf({5, 0, 0, 0, 'a', 'b'}), true, "unexpected end of record"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        binaryReader r(c.bytes);
        if (c.asText) EXPECT_EQ(r.text(10), std::nullopt);
        else EXPECT_EQ(r.count(4), 0);
        EXPECT_FALSE(r.ok());
        EXPECT_STREQ(r.error(), c.reason);
    }
    binaryReader fits(bytesOf({2, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(fits.count(4), 2);
    EXPECT_TRUE(fits.ok());
}

TEST(BinaryStream, TextEndsAtItsFirstTerminator) {
    binaryReader r(bytesOf({4, 0, 0, 0, 'a', 0, 'b', 0, 9}));
    EXPECT_EQ(r.text(10), std::optional<std::string>("a"));
    // The text stops at the first zero, yet all 4 stored bytes are consumed, so the next field
    // starts at 9.
    EXPECT_EQ(r.u8(), 9);
}

TEST(BinaryStream, FilesRoundTripAndAMissingFileFailsByName) {
    testsupport::TempDir dir;
    binaryWriter w;
    w.i32(42);
    const std::string path = dir.file("record.bin").string();
    ASSERT_TRUE(w.saveToFile(path));
    // No temporary file may stay beside the record after a successful save.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    binaryReader r = binaryReader::fromFile(path);
    EXPECT_EQ(r.i32(), 42);
    EXPECT_TRUE(r.ok());

    binaryReader missing = binaryReader::fromFile(dir.file("none.bin").string());
    EXPECT_FALSE(missing.ok());
    EXPECT_STREQ(missing.error(), "cannot open file");
}

}  // namespace
