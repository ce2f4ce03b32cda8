// The race builder's trip filter through the facade: a database horse suits the builder's trip
// value as its trips say, under the sub-course's racing code; a missing entry is never refused.
#include <gtest/gtest.h>

#include "facade/game_facade.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/world/horse_database.h"
#include "model/world/world.h"
#include "tests/model/shipped_world.h"

namespace {

// Runs on the shipped world with the horse database emptied before and after each test, so the
// first horse a test adds becomes entry 1 and none of its entries stay behind in the global
// database.
class KitEligibility : public shippedworld::ShippedWorld {
protected:
    void SetUp() override {
        ShippedWorld::SetUp();
        gHorseDatabase.clearAll();
    }
    void TearDown() override {
        gHorseDatabase.clearAll();
        ShippedWorld::TearDown();
    }
};

TEST_F(KitEligibility, TheTripValueIsTheHorsesTripsUnderTheCode) {
    const gc::horse* h = nullptr;
    // A slot may be null or hold no horse, so both are ruled out before the age is read.
    for (gc::horseSlot* slot : gWorld.horseSlots)
        if (slot != nullptr && slot->holdsHorse() && slot->horse()->age() >= 4) {
            h = slot->horse();
            break;
        }
    ASSERT_NE(h, nullptr);
    ASSERT_TRUE(gHorseDatabase.addHorse(*h, "Kit Trainer", 1, nullptr, 0, 0, 0, false));
    const gc::horse* entry = gHorseDatabase.entryHorse(1);
    ASSERT_NE(entry, nullptr);
    struct Code {
        int code, kind;
    };
    for (const Code c : {Code{1, gc::kKindFlat}, Code{2, gc::kKindHurdles}, Code{3, gc::kKindFences}}) {
        int suited = 0;
        for (int furlongs = 5; furlongs <= 36; ++furlongs)
            for (int quarter = 1; quarter <= 4; ++quarter) {
                // Four trip values share one furlong: 5 gives 4 * 5 + 1 = 21 up to 24, and each
                // must get the whole furlong's answer.
                const bool suits = entry->tripSuits(c.kind, furlongs);
                EXPECT_EQ(GameFacade::kitHorseEligible(1, 4 * furlongs + quarter, c.code), suits)
                    << c.code << " " << furlongs << " " << quarter;
                suited += suits ? 1 : 0;
            }
        // Without this the loop could pass with both sides answering false throughout; the jumps
        // codes may suit nothing.
        if (c.code == 1) { EXPECT_GT(suited, 0) << "a racing horse suits some flat trip"; }
    }
    // The database holds one entry, so 2 lies past its end and 0 and -1 before its start.
    for (int missing : {0, 2, -1}) EXPECT_TRUE(GameFacade::kitHorseEligible(missing, 21, 1)) << missing;
}

}  // namespace
