// The creator tag: checksum, matching, same-creator test and the shifted saved form.
#include <gtest/gtest.h>

#include <string>

#include "model/core/binary_stream.h"
#include "model/horse/creator_tag.h"

namespace {

using gc::creatorTag;

// Builds small tags and checks how they are summed, compared, written to bytes and read back. The
// helper turns a tag into its byte string, which the tests inspect directly or hand to a
// binaryReader. The checksum is stored beside the texts, so it outlives a shortened id, and the
// same-creator test builds on that. The length test writes its records by hand, so it can state
// lengths past the limits.
std::string saved(const creatorTag& t, bool shortId = false) {
    gc::binaryWriter w;
    t.write(w, shortId);
    return w.buffer();
}

TEST(CreatorTag, ChecksumSumsSignedBytes) {
    EXPECT_EQ(creatorTag::checksumOf("abc"), 294);
    // The byte 0xC8 counts as 200 - 256 = -56, so the sum is 41; unsigned bytes would give 297.
    EXPECT_EQ(creatorTag::checksumOf("a\xC8"), 97 - 56);
    EXPECT_EQ(creatorTag::checksumOf(""), 0);
    EXPECT_EQ(creatorTag::checksumOf(nullptr), 0);
    EXPECT_EQ(creatorTag("Jo", "abc").checksum(), 294);
}

TEST(CreatorTag, SavedFormHidesTheTextsAndRoundTrips) {
    const creatorTag t("Player One", "ID-77");
    const std::string bytes = saved(t);
    // Two length words, 10 name bytes, 5 id bytes and the checksum word make 27 bytes, which puts
    // the id length at offset 14.
    ASSERT_EQ(bytes.size(), 4u + 10 + 4 + 5 + 4);
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x0A\x00\x00\x00", 4));
    EXPECT_EQ(bytes.find("Player"), std::string::npos);
    EXPECT_EQ(bytes.find("ID-77"), std::string::npos);
    EXPECT_EQ(bytes.substr(14, 4), std::string("\x05\x00\x00\x00", 4));

    creatorTag back;
    gc::binaryReader r(bytes);
    ASSERT_TRUE(back.read(r));
    EXPECT_EQ(back, t);
    EXPECT_EQ(saved(back), bytes);

    const creatorTag empty;
    EXPECT_EQ(saved(empty), std::string(12, '\0'));
}

TEST(CreatorTag, ShortIdKeepsTwentySevenCharactersAndTheFullChecksum) {
    const std::string id(30, 'x');
    const creatorTag t("P", id.c_str());
    creatorTag back;
    gc::binaryReader r(saved(t, true));
    ASSERT_TRUE(back.read(r));
    EXPECT_EQ(std::string(back.idText()), std::string(27, 'x'));
    // The sum is 30 x 120 = 3600 although 27 characters come back, so reading must keep the stored
    // sum and not recompute it.
    EXPECT_EQ(back.checksum(), 30 * 'x');
}

TEST(CreatorTag, OversizedLengthsAreRefused) {
    struct Case {
        int nameLength;
        int idLength;
        bool ok;
    };
    // The limits are inclusive: 256 name bytes and 128 id bytes pass, one more of either fails,
    // and so does a negative length.
    for (const Case c : {Case{256, 0, true}, Case{257, 0, false}, Case{0, 128, true}, Case{0, 129, false},
                         Case{-1, 0, false}}) {
        SCOPED_TRACE(c.nameLength * 1000 + c.idLength);
        gc::binaryWriter w;
        w.i32(c.nameLength);
        w.zeros(c.nameLength > 0 ? c.nameLength : 0);
        w.i32(c.idLength);
        w.zeros(c.idLength);
        w.i32(0);
        creatorTag t;
        gc::binaryReader r(w.buffer());
        EXPECT_EQ(t.read(r), c.ok);
    }
    creatorTag t;
    // The record promises five name bytes and holds two.
    gc::binaryReader shortRecord(std::string("\x05\x00\x00\x00" "ab", 6));
    EXPECT_FALSE(t.read(shortRecord));
}

TEST(CreatorTag, MatchesOnPrefixesAndPassesMissingTexts) {
    const creatorTag t("Player One", "ID-77-A");
    EXPECT_TRUE(t.matches(nullptr, "zzz"));
    EXPECT_TRUE(t.matches("Player", nullptr));
    EXPECT_TRUE(t.matches("Player", "ID-77"));
    EXPECT_FALSE(t.matches("player", "ID-77"));
    // The given text must be a prefix of the stored one, so a longer name fails although its start
    // agrees.
    EXPECT_FALSE(t.matches("Player One Two", "ID"));
    EXPECT_TRUE(creatorTag().matches("Anyone", "Any"));
}

TEST(CreatorTag, SameCreatorNeedsTagsChecksumNameAndIdPrefix) {
    const creatorTag a("Ann", "ABCDEF");
    // Letter case in the name is ignored here, unlike in matches.
    creatorTag b("ANN", "ABCDEF");
    EXPECT_TRUE(creatorTag::sameCreator(&a, &b));
    EXPECT_FALSE(creatorTag::sameCreator(&a, nullptr));
    const creatorTag other("Bob", "ABCDEF");
    EXPECT_FALSE(creatorTag::sameCreator(&a, &other));
    const creatorTag shorterId("Ann", "ABC");   // a different checksum
    EXPECT_FALSE(creatorTag::sameCreator(&a, &shorterId));

    // A tag saved with a short id keeps the full checksum and still names the same creator.
    const std::string longId(30, 'k');
    const creatorTag full("Ann", longId.c_str());
    gc::binaryWriter w;
    full.write(w, true);
    creatorTag cut;
    gc::binaryReader r(w.buffer());
    ASSERT_TRUE(cut.read(r));
    EXPECT_TRUE(creatorTag::sameCreator(&full, &cut));
    // Order matters: the second tag's id must be a prefix of the first's, and 30 characters cannot
    // be a prefix of 27.
    EXPECT_FALSE(creatorTag::sameCreator(&cut, &full));
}

}  // namespace
