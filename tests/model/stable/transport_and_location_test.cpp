// Vehicles of a stable's fleet and map locations: prices, travel distances and saved records.
#include <gtest/gtest.h>

#include <string>

#include "model/core/binary_stream.h"
#include "model/stable/map_location.h"
#include "model/stable/transport.h"
#include "stable_test_world.h"

namespace {

using gc::mapLocation;
using gc::transport;
using MapLocationTest = stabletest::SiteWorld;

TEST(Transport, TypeTableGivesPricesResaleRatesAndHorses) {
    struct Case {
        uint32_t type;
        int32_t full, resale;
        uint32_t rate;
        int horses;
    };
    // Any other type is priced as type 1, keeps the rate it had (0 for a new one), carries none.
    const Case cases[] = {{1, 7500, 5000, 50, 1},  {2, 30000, 21000, 90, 2}, {3, 130000, 91000, 160, 6},
                          {0, 7500, 5000, 0, 0},   {4, 7500, 5000, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const transport t(c.type);
        // An unknown type is stored as given, even though it borrows the price of type 1.
        EXPECT_EQ(t.type, c.type);
        EXPECT_EQ(t.price(true), c.full);
        EXPECT_EQ(t.price(false), c.resale);
        EXPECT_EQ(t.costRate, c.rate);
        EXPECT_EQ(t.capacity(), c.horses);
    }
}

TEST(Transport, SetTypeAnswersTheNewPriceAndKeepsTheRateOfAnUnknownType) {
    transport t(3);
    EXPECT_EQ(t.setType(2), 30000);
    EXPECT_EQ(t.costRate, 90u);
    // The rate left over is the 90 of type 2, not the 160 of type 3 that the vehicle began with:
    // an unknown type changes the price but not the rate last set.
    EXPECT_EQ(t.setType(9), 7500);
    EXPECT_EQ(t.type, 9u);
    EXPECT_EQ(t.costRate, 90u);
}

TEST(Transport, RecordIsTwoLittleEndianWords) {
    // The first word is the type, the second the cost rate: 0x5A is 90, the rate of type 2. The
    // explicit length of 8 is needed because the text would otherwise end at its first NUL.
    const std::string bytes("\x02\x00\x00\x00\x5A\x00\x00\x00", 8);
    gc::binaryWriter w;
    transport(2).write(w);
    EXPECT_EQ(w.buffer(), bytes);

    transport back(1);
    gc::binaryReader r(bytes);
    ASSERT_TRUE(back.read(r));
    EXPECT_EQ(back, transport(2));

    transport kept(3);
    // Seven bytes hold the whole type but only part of the rate. The vehicle must still be type 3
    // afterwards, so the type may not be stored before the rate is read.
    gc::binaryReader cut(bytes.substr(0, 7));
    EXPECT_FALSE(kept.read(cut));
    EXPECT_EQ(kept, transport(3));
}

TEST_F(MapLocationTest, TravelDistanceApproximatesTheStraightLineInMiles) {
    struct Case {
        int ax, ay, bx, by;
        int miles;
    };
    // With a the larger coordinate difference and b the smaller, the distance is a + b / 3 in
    // whole units, at 4 miles a unit: 33 units give 132 miles and the cap of 9999 gives 39996. In
    // the last case the x difference is 4,000,000,000, too large for a 32-bit int, so it must be
    // taken in a wider type.
    const Case cases[] = {
        {0, 0, 30, 9, 132},          // 30 + 9 / 3 = 33 units
        {0, 0, 9, 30, 132},          // the same with the coordinates swapped
        {10, 10, 10, 10, 0},
        {5, 5, 6, 7, 8},             // a = 2, b = 1: 2 + 0
        {0, 0, 20000, 0, 39996},     // capped at 9999 units
        {-2000000000, 0, 2000000000, 2000000000, 39996},   // far apart without overflow
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ax << "," << c.ay << " - " << c.bx << "," << c.by);
        mapLocation a, b;
        a.mapX = c.ax;
        a.mapY = c.ay;
        b.mapX = c.bx;
        b.mapY = c.by;
        EXPECT_EQ(a.travelDistance(b), c.miles);
        // Swapping the two ends must not change the answer.
        EXPECT_EQ(b.travelDistance(a), c.miles);
    }
    mapLocation a, b;
    b.mapX = 30;
    b.mapY = 9;
    gSiteSettings.kilometres = true;
    // The same 33 units are 132 miles, and 132 * 1.6093 is 212.43, given as the whole number 212.
    EXPECT_EQ(a.travelDistance(b), 212);
    EXPECT_FLOAT_EQ(mapLocation::milesToKilometres(10.0f), 16.093f);
}

TEST_F(MapLocationTest, RecordMatchesHandBuiltBytesAndRoundTrips) {
    std::string bytes;
    putLocation(bytes, 2, 140, -7, "Newtown", 0x40000000u /* 2.0 */, 5);

    mapLocation a;
    a.region = 2;
    a.mapX = 140;
    a.mapY = -7;
    a.setPlaceName("Newtown");
    a.scale = 2.0f;
    a.extra = 5;
    gc::binaryWriter w;
    a.write(w);
    EXPECT_EQ(w.buffer(), bytes);

    mapLocation back;
    gc::binaryReader r(bytes);
    ASSERT_TRUE(back.read(r));
    EXPECT_TRUE(r.atEnd());
    EXPECT_EQ(back, a);
}

TEST_F(MapLocationTest, NoPlaceTextAndAnEmptyOneStayApart) {
    // The cast gives both items the type const char*; a bare nullptr beside "" would leave the
    // list with no single type to deduce.
    for (const char* place : {static_cast<const char*>(nullptr), ""}) {
        SCOPED_TRACE(place == nullptr ? "none" : "empty");
        mapLocation a;
        a.setPlaceName(place);
        gc::binaryWriter w;
        a.write(w);
        // Six words and the length make 28 bytes; an empty text adds only its NUL.
        EXPECT_EQ(w.size(), place == nullptr ? 28u : 29u);   // n = 0, or n = 1 and the NUL
        mapLocation back;
        // The old text shows that a record without a place clears the name instead of leaving it.
        back.setPlaceName("old text");
        gc::binaryReader r(w.buffer());
        ASSERT_TRUE(back.read(r));
        EXPECT_EQ(back.placeName.has_value(), place != nullptr);
        if (place != nullptr) {
            EXPECT_EQ(*back.placeName, "");
        }
    }
}

TEST_F(MapLocationTest, ShortOrBadRecordChangesNothing) {
    std::string bytes;
    putLocation(bytes, 3, 1, 2, "Place");
    mapLocation kept;
    kept.region = 1;
    kept.setPlaceName("Kept");
    const mapLocation before = kept;
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        gc::binaryReader r(bytes.substr(0, cut));
        EXPECT_FALSE(kept.read(r)) << cut;
        EXPECT_EQ(kept, before) << cut;
    }
    // The first 24 bytes are the six words before the text's length, so the record is sound up to
    // the negative length put after them.
    std::string negative = bytes.substr(0, 24);
    putI32(negative, -3);
    gc::binaryReader r(negative);
    EXPECT_FALSE(kept.read(r));
    EXPECT_EQ(kept, before);
}

}  // namespace
