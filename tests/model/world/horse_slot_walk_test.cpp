// The walk of the slots that hold horses: it must visit exactly the slots a walk of every slot
// finds holding a horse, in slot order, however the slots changed since the last walk (horses
// retired, sold, ended, loaded back, slots added or the whole list made anew) and whatever a
// visit does to the slots after its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/horse/horse_summary.h"
#include "model/world/world.h"
#include "tests/support/test_world.h"

namespace {

class HorseSlotWalk : public testsupport::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        addRegions(1);
        for (int n = 0; n < 12; ++n) addToNewSlot(std::make_unique<gc::horse>(100 + n, 0, 1, 0));
    }

    static gc::horseSlot& slot(int id) { return *gWorld.horseSlots[static_cast<std::size_t>(id) - 1]; }

    // The slot's id (1-based place in the world's list): a horse moved to another slot keeps its own.
    static int idOf(const gc::horseSlot& s) {
        const auto& slots = gWorld.horseSlots;
        return static_cast<int>(std::find(slots.begin(), slots.end(), &s) - slots.begin()) + 1;
    }

    // Slot ids in the order the walk visits them.
    static std::vector<int> walked() {
        std::vector<int> ids;
        gWorld.forEachSlotWithHorse([&ids](gc::horseSlot& s) { ids.push_back(idOf(s)); });
        return ids;
    }

    // What a walk of every slot finds holding a horse now.
    static std::vector<int> everySlotWithHorse() {
        std::vector<int> ids;
        for (std::size_t i = 0; i < gWorld.horseSlots.size(); ++i)
            if (gWorld.horseSlots[i] != nullptr && gWorld.horseSlots[i]->horse() != nullptr)
                ids.push_back(static_cast<int>(i) + 1);
        return ids;
    }

    static std::unique_ptr<gc::horse> horseWithId(int id) {
        auto h = std::make_unique<gc::horse>(500 + id, 0, 1, 0);
        h->id = id;
        return h;
    }
};

TEST_F(HorseSlotWalk, StaysInStepWithTheSlotsThroughRetirementSaleEndAndLoad) {
    EXPECT_EQ(walked(), everySlotWithHorse());
    ASSERT_EQ(walked().size(), 12u);

    struct change {
        const char* what;
        void (*apply)();
    };
    const change changes[] = {
        {"retired, the horse deleted", [] { slot(3).archive(gc::kSlotRetired, true); }},
        {"sold abroad, the horse kept by the buyer",
         [] {
             std::unique_ptr<gc::horse> kept;
             slot(5).archive(gc::kSlotArchived, false, &kept);
         }},
        {"ended in a race", [] { slot(7).archive(gc::kSlotEnded, true); }},
        {"released", [] { slot(8).release(); }},
        {"loaded back into a retired horse's slot", [] { slot(3).setHorse(horseWithId(3), gc::kSlotRacing); }},
        {"moved into an empty slot", [] { slot(8).copy(slot(9)); }},
        {"a new slot appended", [] { addToNewSlot(std::make_unique<gc::horse>(900, 0, 1, 0)); }},
        {"a slot put back empty", [] { slot(10).init(); }},
        {"state changed alone", [] { slot(11).state = gc::kSlotBreeding; }},
        {"the whole list made anew with horses held before",
         [] {
             std::vector<std::unique_ptr<gc::horseSlot>> fresh;
             for (int id = 1; id <= 4; ++id) {
                 fresh.push_back(std::make_unique<gc::horseSlot>());
                 if (id != 2) fresh.back()->setHorse(horseWithId(id), gc::kSlotRacing);
             }
             // Walked once before the new slots go in: the list must still follow them.
             walked();
             for (gc::horseSlot* s : gWorld.horseSlots) delete s;
             gWorld.horseSlots.clear();
             for (auto& s : fresh) gWorld.horseSlots.push_back(s.release());
         }},
    };
    for (const change& c : changes) {
        SCOPED_TRACE(c.what);
        c.apply();
        EXPECT_EQ(walked(), everySlotWithHorse());
    }
}

TEST_F(HorseSlotWalk, AVisitSeesWhatEarlierVisitsDidToLaterSlots) {
    walked();
    slot(6).archive(gc::kSlotRetired, true);
    // Slot 2's visit ends slot 4's horse and puts a horse back into slot 6 (a summary when the
    // walk began): the walk passes over the one and reaches the other, as a walk of every slot
    // does.
    std::vector<int> ids;
    gWorld.forEachSlotWithHorse([&ids](gc::horseSlot& s) {
        ids.push_back(idOf(s));
        if (idOf(s) == 2) {
            slot(4).archive(gc::kSlotEnded, true);
            slot(6).setHorse(horseWithId(6), gc::kSlotRacing);
        }
    });
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(walked(), everySlotWithHorse());
}

}  // namespace
