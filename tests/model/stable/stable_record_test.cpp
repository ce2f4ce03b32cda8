// The stable's saved record: hand-built bytes, round trips, the trainer found again by id, and
// short or bad records that change nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "model/core/binary_stream.h"
#include "model/stable/stable.h"
#include "stable_test_world.h"

namespace {

using gc::stable;

// Checks the stable's saved record against bytes put together by hand. fill() gives a stable known
// values and handBuilt() writes the same values field by field, so the two must change together
// when the record's layout changes. bytesOf() turns a stable into bytes, which lets a test compare
// whole records, also before and after a read. The record has a head of 72 bytes, 40 more up to
// the vehicles, 8 for each vehicle, the 13 costs and a location flag, with the location itself at
// the end.
class StableRecordTest : public stabletest::YardWorld {
protected:
    static std::string bytesOf(const stable& s) {
        gc::binaryWriter w;
        s.write(w);
        return w.buffer();
    }

    // A stable with every saved field set to a value of its own.
    static void fill(stable& s, gc::trainer* t) {
        // The record holds the whole array, not just the text, so bytes left from the old name
        // would show up in it.
        std::memset(s.name, 0, sizeof s.name);
        std::strcpy(s.name, "Warren Hill");
        s.id = 7;
        s.trainer = t;
        s.location->region = 2;
        s.location->mapX = 50;
        s.location->mapY = 60;
        s.location->setPlaceName("Town");
        s.capacity = 6;
        s.staffCount = 3;
        s.staffWage = 355;
        s.staffingLevel = 2;
        s.staffGrade = 3;
        s.feeLevel = 5;
        s.boxPrice = 3500;
        s.careLevel = 2;
        // Odd facilities get 1 and even ones 0. Index 14 is facility 15, which holds the new-owner
        // countdown and is set apart below.
        for (int n = 1; n <= 17; ++n) s.facilities[static_cast<std::size_t>(n - 1)] = n % 2;
        s.facilities[14] = 42;
        s.yardEventDays = 12;
        s.gallopsGoing = 4;
        // Starting from an empty fleet puts types 1 and 3 in places 1 and 2, where handBuilt()
        // expects them.
        s.freeVehicles();
        int32_t tradeIn = 0;
        s.takeVehicle(1, tradeIn);
        s.takeVehicle(3, tradeIn);
        s.costLevel = 3;
        int32_t value = 101;
        // The list follows the order of the costs in the record, so costBoxes gets 101 and
        // costTotal 113, and two swapped costs would show.
        for (int32_t* cost : {&s.costBoxes, &s.costBase, &s.costLocation, &s.costFixed, &s.costStaff, &s.costCare,
                              &s.costSundryA, &s.costAiling, &s.costSundryB, &s.costExternal, &s.costFacility,
                              &s.costYard, &s.costTotal})
            *cost = value++;
    }

    static std::string handBuilt(int32_t trainerId) {
        std::string b;
        putI32(b, trainerId);
        putField(b, "Warren Hill", 32);
        putI32(b, 7);
        putI32(b, trainerId != 0 ? 1 : 0);
        putI32(b, 1);                       // a location follows at the end
        putI32(b, 6);
        putI32(b, 3);
        putI32(b, 355);
        putU8(b, 2);
        putU8(b, 3);
        putU8(b, 5);
        putZeros(b, 1);
        putI32(b, 3500);
        putI32(b, 2);
        // The size checks use EXPECT because ASSERT does not compile in a function that returns a
        // value.
        EXPECT_EQ(b.size(), 72u);
        for (int n = 1; n <= 17; ++n) putU8(b, n == 15 ? 42 : n % 2);
        putU8(b, 12);
        putU8(b, 4);
        putZeros(b, 1);
        putI32(b, 2);                       // vehicles in places 1 and 2
        putI32(b, 1);
        putI32(b, 1);
        putI32(b, 0);
        putU8(b, 3);
        putZeros(b, 3);
        EXPECT_EQ(b.size(), 112u);
        // Type and cost rate of the two vehicles. The empty third place adds no bytes here.
        putU32(b, 1);
        putU32(b, 50);
        putU32(b, 3);
        putU32(b, 160);
        for (int32_t v = 101; v <= 113; ++v) putI32(b, v);
        // Marks that a location follows. For a stable without one this byte is 0 and ends the
        // record.
        putU8(b, 1);
        EXPECT_EQ(b.size(), 165u + 16u);
        putLocation(b, 2, 50, 60, "Town");
        return b;
    }
};

TEST_F(StableRecordTest, WriteMatchesHandBuiltBytes) {
    // The extra trainer makes the tested one second in the list, hence the 2 at the end of its id.
    addTrainer(1);
    gc::trainer* t = addTrainer(1);
    stable s("Old", nullptr, 1);
    fill(s, t);
    EXPECT_EQ(bytesOf(s), handBuilt(100002));   // the trainer's place in the world's lists
    s.trainer = nullptr;
    EXPECT_EQ(bytesOf(s), handBuilt(0));
}

TEST_F(StableRecordTest, ReadRoundTripsAndFindsTheTrainerAgain) {
    addTrainer(1);
    gc::trainer* t = addTrainer(1);
    const std::string bytes = handBuilt(100002);
    gSiteSettings.difficulty = 1;
    gGame.homeRegion = 2;   // prices come from construction and are not saved
    stable s("Other", "Elsewhere", 3);
    const int32_t price1 = s.price(1);
    int32_t tradeIn = 0;
    // Three vehicles before the read, against two in the record, show that read() clears the place
    // left over.
    s.takeVehicle(2, tradeIn);
    s.takeVehicle(2, tradeIn);
    s.takeVehicle(2, tradeIn);

    gc::binaryReader r(bytes);
    ASSERT_TRUE(s.read(r));
    EXPECT_TRUE(r.atEnd());
    EXPECT_EQ(bytesOf(s), bytes);
    EXPECT_EQ(s.trainer, t);
    EXPECT_STREQ(s.name, "Warren Hill");
    EXPECT_EQ(s.vehicleCount, 2);
    EXPECT_EQ(s.vehicles[1]->type, 3u);
    EXPECT_EQ(s.vehicles[2], nullptr);
    EXPECT_EQ(s.newOwnerCountdown(), 42);
    EXPECT_EQ(*s.location->placeName, "Town");
    EXPECT_EQ(s.costTotal, 113);
    EXPECT_EQ(s.price(1), price1);
    EXPECT_EQ(s.wageTable[2], 480);
}

TEST_F(StableRecordTest, TrainerIdsThatHoldNoTrainerReadAsNone) {
    addTrainer(1);
    // There is one trainer, so 100002 is one past the end of the list. The nonzero ids come with a
    // trainer flag of 1, and the read still succeeds.
    for (int32_t id : {0, 100002, 400001, 7}) {
        stable s("Yard", nullptr, 1);
        gc::binaryReader r(handBuilt(id));
        ASSERT_TRUE(s.read(r)) << id;
        EXPECT_EQ(s.trainer, nullptr) << id;
    }
}

TEST_F(StableRecordTest, NameBytesBehindTheNulAreKept) {
    std::string bytes = handBuilt(0);
    bytes[4 + 20] = 'Z';   // behind the name's NUL
    stable s("Yard", nullptr, 1);
    gc::binaryReader r(bytes);
    ASSERT_TRUE(s.read(r));
    EXPECT_STREQ(s.name, "Warren Hill");
    EXPECT_EQ(bytesOf(s), bytes);
}

TEST_F(StableRecordTest, StableWithoutLocationOrVehicles) {
    stable s("Bare", nullptr, 2);
    s.location.reset();
    const std::string bytes = bytesOf(s);
    // The full record's 181 bytes before the location, less two vehicles of 8 bytes.
    ASSERT_EQ(bytes.size(), 165u);
    EXPECT_EQ(bytes[164], '\0');
    // This stable starts with a location and a vehicle, so read() has to remove both.
    stable back("Yard", "Place", 1);
    int32_t tradeIn = 0;
    back.takeVehicle(1, tradeIn);
    gc::binaryReader r(bytes);
    ASSERT_TRUE(back.read(r));
    EXPECT_EQ(back.location, nullptr);
    EXPECT_EQ(back.vehicleCount, 0);
    EXPECT_EQ(back.vehicles[0], nullptr);
    EXPECT_EQ(bytesOf(back), bytes);
}

TEST_F(StableRecordTest, ShortRecordFailsAndChangesNothing) {
    gc::trainer* t = addTrainer(1);
    const std::string bytes = handBuilt(100001);
    stable kept("Kept Yard", "Kept Town", 9);
    kept.trainer = t;
    const std::string before = bytesOf(kept);
    // The cuts run from an empty record to one byte short, so some fall inside the location at the
    // very end. read() may therefore change the stable only once everything has been read.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        gc::binaryReader r(bytes.substr(0, cut));
        ASSERT_FALSE(kept.read(r)) << cut;
        ASSERT_EQ(bytesOf(kept), before) << cut;
    }
}

TEST_F(StableRecordTest, VehicleCountOutsideTheFleetIsRefused) {
    for (int32_t count : {4, -1}) {
        std::string bytes = handBuilt(0);
        std::string word;
        putI32(word, count);
        // The vehicle count sits at byte 92: 72 for the head, 17 facilities, the event days, the
        // going and a filler byte. The fleet has three places, so 4 is the first count too high.
        bytes.replace(92, 4, word);
        stable s("Yard", nullptr, 1);
        const std::string before = bytesOf(s);
        gc::binaryReader r(bytes);
        EXPECT_FALSE(s.read(r)) << count;
        EXPECT_EQ(bytesOf(s), before) << count;
    }
}

}  // namespace
