// The racecourse's saved record: hand-built bytes, round trips, nested layouts and bad records.
#include <gtest/gtest.h>

#include <string>

#include "model/core/binary_stream.h"
#include "model/life_form/life_form.h"
#include "model/racing/racecourse.h"
#include "tests/model/stable/stable_test_world.h"

namespace {

using gc::racecourse;

// The same course is described twice: mainFixed and mainBytes spell out its record by hand, and
// mainCourse builds it through the class's operations. A change to one side needs the matching
// change to the other, or the byte comparison fails.
class RacecourseRecordTest : public stabletest::SiteWorld {
protected:
    // The fixed part of a record up to its layout count, as the format lays it out.
    struct Fixed {
        int32_t worldId = 0;
        // One course record in each table: table 0 at 5 furlongs, table 1 at 36.
        int32_t time0 = 0, holder0 = 0;
        // A null name means the record has no holder name: its flag in the name block is 0 and no
        // text follows the numeric blocks.
        const char* name0 = nullptr;
        int16_t year0 = 0;
        uint32_t sum0 = 0, count0 = 0;
        int32_t time1 = 0, holder1 = 0;
        const char* name1 = nullptr;
        int16_t year1 = 0;
        uint32_t sum1 = 0, count1 = 0;
        std::string name;
        // The non-zero defaults here and below (one for fences, display flag and surface, and a
        // location that is present) are those of a newly constructed racecourse, so a Fixed left
        // alone describes a course nobody has set up.
        int32_t kind = 0, layoutType = 0, obstacleKind = 0, drawDistance = 0, drawStrength = 0, drawSide = 0,
                fences = 1;
        uint8_t floodlights = 0;
        int32_t direction = 0, straight = 0;
        uint8_t distanceLimit = 0, fieldLimit = 0;
        int32_t displayValue = 0;
        uint8_t displayFlag = 1;
        bool location = true;
        int32_t surface = 1;
        std::string drawText;
        int32_t shape = 0, finishType = 0, finishLength = 0, races = 0, favourites = 0;
        int32_t biasKind = 0;
        uint8_t biasLimit = 0, biasStrength = 0;
        int8_t biasGoing = 0;
        int32_t biasDay = 0;
        int8_t biasFirst = 0;
    };

    // Builds the part of a record that comes before the layout count. The two size checks catch a
    // slip in this builder itself, which would otherwise look like an error in the class under
    // test.
    static std::string fixedBytes(const Fixed& f) {
        std::string b;
        putI32(b, f.worldId);
        // Each block: table 0's 32 distances, then table 1's.
        auto block32 = [&](uint32_t first, uint32_t last) {
            // One block is 4 + 124 + 124 + 4 = 256 bytes. The first value lands in table 0 at 5
            // furlongs and the last in table 1 at 36 furlongs, the two ends of the block, so a
            // shifted or transposed table cannot match.
            putU32(b, first);
            putZeros(b, 4 * 31);
            putZeros(b, 4 * 31);
            putU32(b, last);
        };
        block32(static_cast<uint32_t>(f.time0), static_cast<uint32_t>(f.time1));
        block32(static_cast<uint32_t>(f.holder0), static_cast<uint32_t>(f.holder1));
        // Just the presence flags stand here, one 32-bit value per entry; the texts come after all
        // the numeric blocks.
        block32(f.name0 != nullptr ? 1u : 0u, f.name1 != nullptr ? 1u : 0u);
        // Years are 16 bits wide, so they cannot go through block32 and take 2 * 64 = 128 bytes.
        putU16(b, static_cast<uint16_t>(f.year0));
        putZeros(b, 2 * 31);
        putZeros(b, 2 * 31);
        putU16(b, static_cast<uint16_t>(f.year1));
        block32(f.sum0, f.sum1);
        block32(f.count0, f.count1);
        // The world id takes 4 bytes, the five 32-bit blocks 5 * 256 = 1280 and the years 128,
        // which makes 1412. That is also the offset of the first name's length, which the
        // bad-length case overwrites.
        EXPECT_EQ(b.size(), 1412u);
        if (f.name0 != nullptr) putText(b, f.name0);   // distance 5, table 0
        if (f.name1 != nullptr) putText(b, f.name1);   // distance 36, table 1
        // The names vary in length, so the size of the rest is measured from here.
        const std::size_t afterNames = b.size();
        putField(b, f.name, 32);
        for (int32_t v : {f.kind, f.layoutType, f.obstacleKind, f.drawDistance, f.drawStrength, f.drawSide, f.fences})
            putI32(b, v);
        putU8(b, f.floodlights);
        // Zero bytes after a run of 8-bit fields bring the next 32-bit field back to a multiple of
        // four within this part.
        putZeros(b, 3);
        putI32(b, f.direction);
        putI32(b, f.straight);
        putU8(b, f.distanceLimit);
        putU8(b, f.fieldLimit);
        putZeros(b, 2);
        putI32(b, f.displayValue);
        putU8(b, f.displayFlag);
        putZeros(b, 3);
        // This is a flag in the fixed part; the location's own data follows the sub-courses,
        // behind a second flag.
        putI32(b, f.location ? 1 : 0);
        putI32(b, f.surface);
        putField(b, f.drawText, 44);
        for (int32_t v : {f.shape, f.finishType, f.finishLength, f.races, f.favourites}) putI32(b, v);
        putI32(b, f.biasKind);
        putU8(b, f.biasLimit);
        putU8(b, f.biasStrength);
        putU8(b, static_cast<uint8_t>(f.biasGoing));
        putZeros(b, 1);
        putI32(b, f.biasDay);
        putU8(b, static_cast<uint8_t>(f.biasFirst));
        putZeros(b, 3);
        // The terms follow the fields: 64 bytes from the name to the floodlights, 20 from the
        // direction to the display flag, 72 from the location flag to the favourites count, and 16
        // for the track bias.
        EXPECT_EQ(b.size() - afterNames, 64u + 20u + 72u + 16u);
        return b;
    }

    static std::string bytesOf(const racecourse& c) {
        gc::binaryWriter w;
        c.write(w);
        return w.buffer();
    }

    static Fixed mainFixed() {
        Fixed f;
        f.worldId = 100002;
        f.time0 = 61000;
        f.holder0 = 44;
        f.name0 = "Ab";
        f.year0 = 2;
        // Two runs of 61000 at 5 furlongs give this sum and a count of 2. With the single run at
        // 36 furlongs that makes the 3 races below.
        f.sum0 = 122000;
        f.count0 = 2;
        f.time1 = 250000;
        f.holder1 = 45;
        f.name1 = "Cd";
        f.year1 = 3;
        f.sum1 = 250000;
        f.count1 = 1;
        f.name = "Ascot Vale";
        // Kind 2 is a mixed course: the flat layout 1 gives kind 0, and adding the fence layout 8
        // raises it.
        f.kind = 2;
        f.layoutType = 1;
        f.drawDistance = 7;
        f.drawStrength = 4;
        f.drawSide = 2;
        f.floodlights = 1;
        f.direction = 1;
        f.straight = 5;
        f.distanceLimit = 20;
        f.fieldLimit = 16;
        f.displayValue = 9;
        f.drawText = "[834]7[829][835]4)";
        f.shape = 3;
        f.finishType = 2;
        f.finishLength = 1;
        f.races = 3;
        f.favourites = 1;
        f.biasKind = 1;
        f.biasLimit = 3;
        f.biasStrength = 4;
        f.biasGoing = 2;
        f.biasDay = 150;
        f.biasFirst = 2;
        return f;
    }

    // The same course made through the record's own operations.
    static std::unique_ptr<racecourse> mainCourse() {
        // Name and point are set before addSubCourse, because the sub-course copies both when it
        // is made. The region is not copied, so the sub-course stays in the home region 1 while
        // the course moves to region 2.
        auto c = std::make_unique<racecourse>();
        c->setName("Ascot Vale");
        c->setLayoutType(1);
        c->applyLayoutType(1);
        c->setLocationPoint(10, 20);
        EXPECT_TRUE(c->setRegion(2));
        c->floodlights = 1;
        c->setDistanceLimit(20);
        c->setFieldLimit(16);
        EXPECT_TRUE(c->setDrawData(7, 4, 2, 5, 1));
        c->setProfile(3, 2, 1);
        c->setDisplayPair(9, 1);
        racecourse* sub = c->addSubCourse(8, nullptr);
        sub->applyLayoutType(8);
        sub->setFenceSeverity(2);
        // The id is set last so that it reaches the sub-course too; the expected sub-record
        // carries 100002 as well.
        c->setWorldId(100002);

        // recordRun stamps a new record with the current year, so the year is set to 2 for the
        // first holder and to 3 for the second.
        gGame.yearNumber = 2;
        gc::lifeForm ab, cd;
        ab.id = 44;
        ab.name = "Ab";
        cd.id = 45;
        cd.name = "Cd";
        // Table codes 0 and 3 both go to table 0. The second run equals the record, so it adds to
        // the sum and count but leaves holder and year alone.
        c->recordRun(5, 61000, &ab, true, 0);
        c->recordRun(5, 61000, &ab, false, 3);
        gGame.yearNumber = 3;
        c->recordRun(36, 250000, &cd, false, 1);
        // The bias fields are assigned directly because rollTrackBias draws at random and would
        // not give fixed bytes.
        c->trackBiasKind = 1;
        c->trackBiasDrawLimit = 3;
        c->trackBiasStrength = 4;
        c->trackBiasGoing = 2;
        c->trackBiasDay = 150;
        c->trackBiasFirstRace = 2;
        return c;
    }

    // Records nest: the sub-course's whole record, with its own layout count and location, sits
    // between the course's layout count and the course's location. The first location written is
    // therefore the sub-course's, with region 1, and the second the course's, with region 2.
    static std::string mainBytes() {
        std::string b = fixedBytes(mainFixed());
        putI32(b, 1);   // one sub-course
        Fixed sub;
        sub.worldId = 100002;
        sub.name = "Ascot Vale";
        sub.kind = 1;
        sub.layoutType = 8;
        sub.obstacleKind = 1;
        sub.fences = 2;
        b += fixedBytes(sub);
        putI32(b, 0);   // the sub-course's own layouts
        putU8(b, 1);
        putLocation(b, 1, 10, 20, nullptr);
        putU8(b, 1);
        putLocation(b, 2, 10, 20, nullptr);
        return b;
    }
};

TEST_F(RacecourseRecordTest, WriteMatchesHandBuiltBytes) {
    const auto c = mainCourse();
    EXPECT_EQ(bytesOf(*c), mainBytes());
}

TEST_F(RacecourseRecordTest, ReadOfHandBuiltBytesRoundTripsByteForByte) {
    const std::string bytes = mainBytes();
    racecourse c;
    gc::binaryReader r(bytes);
    // ASSERT stops the test here on failure, since the field checks below would say nothing about
    // a record that was not read.
    ASSERT_TRUE(c.read(r));
    // Reaching the end shows that the reader took the whole record and left no trailing bytes.
    EXPECT_TRUE(r.atEnd());
    EXPECT_EQ(bytesOf(c), bytes);

    EXPECT_EQ(c.worldId, 100002);
    EXPECT_STREQ(c.name, "Ascot Vale");
    EXPECT_EQ(c.kind, 2);
    EXPECT_EQ(c.recordTime[0][0], 61000);
    ASSERT_TRUE(c.recordHolderName[0][0].has_value());
    EXPECT_EQ(*c.recordHolderName[0][0], "Ab");
    EXPECT_EQ(*c.recordHolderName[1][31], "Cd");
    EXPECT_FALSE(c.recordHolderName[1][0].has_value());
    EXPECT_EQ(c.recordYear[1][31], 3);
    EXPECT_EQ(c.timeCount[0][0], 2u);
    // One favourite won in 3 races, and 33.3 is cut to 33.
    EXPECT_EQ(c.favouriteWinPercent(), 33);
    EXPECT_STREQ(c.drawDataText(), "[834]7[829][835]4)");
    EXPECT_EQ(c.trackBiasDay, 150);
    EXPECT_TRUE(c.hasFloodlights());
    // The count includes the course itself, so one sub-course gives 2.
    ASSERT_EQ(c.layoutCount(), 2);
    EXPECT_EQ(c.subCourse(1)->layoutType, 8);
    EXPECT_EQ(c.subCourse(1)->fenceSeverity, 2);
    ASSERT_NE(c.location, nullptr);
    EXPECT_EQ(c.region(), 2);
    EXPECT_EQ(c.subCourse(1)->region(), 1);
}

TEST_F(RacecourseRecordTest, EmptyLayoutListAndMissingLocationReadBackAsNone) {
    racecourse c;
    c.setName("Bare");
    c.addSubCourse(6, nullptr);
    c.clearSubCourses();
    c.location.reset();
    const std::string bytes = bytesOf(c);

    Fixed f;
    f.name = "Bare";
    f.kind = 2;   // the hurdles layout made it mixed before it was cleared
    f.location = false;
    std::string expected = fixedBytes(f);
    putI32(expected, 0);
    // With no location, the flag of 0 is the last byte of the record.
    putU8(expected, 0);
    EXPECT_EQ(bytes, expected);

    // The target starts with a sub-course and a location, so the read has to remove both; an empty
    // target would pass even if read left old data in place.
    auto back = mainCourse();
    gc::binaryReader r(bytes);
    ASSERT_TRUE(back->read(r));
    EXPECT_FALSE(back->hasSubCourses());
    EXPECT_EQ(back->location, nullptr);
    EXPECT_EQ(bytesOf(*back), bytes);
}

TEST_F(RacecourseRecordTest, TruncatedRecordFailsAndChangesNothing) {
    const std::string bytes = mainBytes();
    racecourse kept;
    kept.setName("Kept");
    kept.addSubCourse(4, "Dirt");
    // The description is not part of the record, so comparing bytes cannot show whether a failed
    // read touched it. It is checked on its own at the end.
    kept.setDescription("Kept description");
    const std::string before = bytesOf(kept);
    // Each proper prefix is tried, from no bytes up to one byte short, so a read that fails at any
    // field must leave the course as it was. The same course is reused, so damage from one cut
    // would also show in the later ones.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        gc::binaryReader r(bytes.substr(0, cut));
        ASSERT_FALSE(kept.read(r)) << cut;
        ASSERT_EQ(bytesOf(kept), before) << cut;
    }
    EXPECT_STREQ(kept.getFullCourseDescription(), "[63]ERROR: getFullCourseDescription:mainDescription[70][75]. ");
    // Country 2 makes the course answer its stored description instead of a text put together from
    // its profile, which is how the kept description becomes visible.
    gSiteSettings.country = 2;
    EXPECT_STREQ(kept.getFullCourseDescription(), "Kept description");
}

TEST_F(RacecourseRecordTest, BadCountsAndLengthsAreRefused) {
    const std::string fixed = fixedBytes(mainFixed());
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string negativeCount = fixed;
    putI32(negativeCount, -1);
    std::string hugeCount = fixed;
    // The count promises a million layouts with one byte behind it, so the read must fail on what
    // the record holds and not rely on the count.
    putI32(hugeCount, 1000000);
    putU8(hugeCount, 0);
    std::string badName = mainBytes();
    putI32(badName, 0);
    // The four bytes are 0x7FFFFFFF in little-endian order, a length of 2147483647. The offset
    // 1412 is where the numeric blocks end.
    badName.replace(1412, 4, std::string("\xFF\xFF\xFF\x7F", 4));   // the first name's length
    for (const Case& c : {Case{"negative layout count", negativeCount}, Case{"layouts beyond the record", hugeCount},
                          Case{"name longer than the record", badName}}) {
        racecourse course;
        gc::binaryReader r(c.bytes);
        EXPECT_FALSE(course.read(r)) << c.what;
        // The reader itself must be left in the failed state too, so a caller that checks just the
        // reader also sees the bad record.
        EXPECT_FALSE(r.ok()) << c.what;
    }
}

TEST_F(RacecourseRecordTest, NestingIsBounded) {
    // A chain of layouts, each holding the next: five levels read, six do not.
    for (int levels : {5, 6}) {
        SCOPED_TRACE(levels);
        racecourse top;
        top.setLayoutType(1);
        racecourse* at = &top;
        // Each level gets a type different from its parent's (1, then 2, 3 and so on), because
        // addSubCourse hands back an existing layout when its type is already there and the chain
        // would not grow.
        for (int i = 1; i < levels; ++i) at = at->addSubCourse(1 + i, nullptr);
        const std::string bytes = bytesOf(top);
        racecourse back;
        gc::binaryReader r(bytes);
        // The six-level record is complete and comes from write itself, so its refusal is due to
        // depth and not to damaged data.
        EXPECT_EQ(back.read(r), levels == 5);
        if (levels == 5) {
            EXPECT_EQ(bytesOf(back), bytes);
        }
    }
}

}  // namespace
