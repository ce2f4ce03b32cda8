// A small world for the race, race card, run history and form book tests: four regions with the
// home region 1, one course (world id 100001) with a flat layout 1 and a hurdles layout 6, named
// horses in slots 1.., jockeys and trainers, model texts that read "[n]", a temporary per-user
// folder, and the race globals, all put back when the test ends.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "model/core/binary_stream.h"
#include "model/core/random.h"
#include "model/core/user_folder.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/people/jockey.h"
#include "model/people/trainer.h"
#include "model/programme/meeting.h"
#include "model/racing/form_book.h"
#include "model/racing/race.h"
#include "model/racing/race_card.h"
#include "model/racing/race_run_state.h"
#include "model/racing/racecourse.h"
#include "model/racing/running_record.h"
#include "model/rules/loc_text.h"
#include "model/world/world.h"
#include "tests/support/test_world.h"
#include "tests/support/temp_dir.h"

namespace racetest {

constexpr int kCourseId = 100001;
constexpr int kFlatLayout = 1;
constexpr int kHurdlesLayout = 6;

using testsupport::Bytes;

// The region tables receive raw pointers to the course, jockeys and trainers, while the fixture's
// own members hold the owning pointers. Those objects therefore live until the fixture is
// destroyed, which is after TearDown has run.
class RaceWorld : public testsupport::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // The braces fill Saved in member order, so the two replay flags must stay in this order;
        // swapped, they would still compile and each would be restored into the other. This has to
        // run before the assignments below overwrite the same globals.
        saved_ = {gSaveSlot, gRaceReplaying, gReplaySetting, LIB::userFolder()};
        addRegions(4);
        gWorld.currentRegion = 1;
        gGame.gameMode = 0;
        gGame.homeRegion = 1;
        gGame.today = 100;
        gGame.yearNumber = 3;
        gGame.currentMeeting = 0;
        gGame.currentDay = nullptr;
        gSaveSlot = 2;
        gRaceReplaying = false;
        gReplaySetting = false;
        LIB::setUserFolder(temp_.prefix());
        useNumberedModelTexts();
        gRaceRunState.clear();
        gRaceRunState.singleRace = false;
        gRunningRecord = gc::runningRecord{};
        gFormBook.clearAll();
        gFormBook.shownCard.clear(0, 0);
        // A fixed seed makes the random draws of a test repeat from run to run.
        seedRandom(777u);

        course_ = std::make_unique<gc::racecourse>();
        course_->setName("Ashbourne");
        course_->setLayoutType(kFlatLayout);
        course_->applyLayoutType(kFlatLayout);
        course_->addSubCourse(kHurdlesLayout, "Ashbourne Hurdles")->applyLayoutType(kHurdlesLayout);
        // The id is set after the hurdles layout has been added, because setWorldId also writes it
        // into the sub-courses that exist at that moment.
        course_->setWorldId(kCourseId);
        gWorld.regionTables(1)->courses.push_back(course_.get());

        meeting_.courseId = kCourseId;
        // Going is indexed by layout type, so the flat layout (index 1) races on going 4 and the
        // hurdles layout (index 6) on going 2. Code that reads the wrong index gets a visibly
        // different value.
        meeting_.going[kFlatLayout] = 4;
        meeting_.going[kHurdlesLayout] = 2;
        meeting_.timeSlot = 3;
        meeting_.displayCode = 9;
        meeting_.displayData = {1, 2, 3, 4};
    }

    // The form book, shown card and run state are emptied while meeting_ still exists, since a
    // card filled by fillCard points at it. The four saved globals were read after the base SetUp
    // and are written back after the base TearDown, so the saved values are the last ones written.
    void TearDown() override {
        gFormBook.clearAll();
        gFormBook.shownCard.clear(0, 0);
        gRaceRunState.clear();
        gRunningRecord = gc::runningRecord{};
        TestWorld::TearDown();
        gSaveSlot = saved_.saveSlot;
        gRaceReplaying = saved_.replaying;
        gReplaySetting = saved_.replaySetting;
        LIB::setUserFolder(saved_.userFolder);
    }

    // A named horse in a new world slot; its id is the slot id.
    gc::horse* addHorse(const char* name, int sex = gc::kSexGelding) {
        gc::horse* h = addToNewSlot(std::make_unique<gc::horse>(static_cast<int>(gWorld.horseSlots.size()) + 11, 0, 1, 0));
        h->setName(name, false);
        h->setSex(sex);
        return h;
    }

    gc::jockey* addJockey(const char* name) {
        // The vector may move its unique_ptrs when it grows, but the jockey itself stays on the
        // heap, so j and the pointer in the region table remain valid.
        jockeys_.push_back(std::make_unique<gc::jockey>());
        gc::jockey* j = jockeys_.back().get();
        gWorld.regionTables(1)->jockeys.push_back(j);
        j->id = static_cast<int>(gWorld.regionTables(1)->jockeys.size());
        j->name = name;
        return j;
    }

    gc::trainer* addTrainer(const char* name) {
        trainers_.push_back(std::make_unique<gc::trainer>(static_cast<int>(trainers_.size()) + 1));
        gc::trainer* t = trainers_.back().get();
        gWorld.regionTables(1)->trainers.push_back(t);
        // The id is the table size after the push, so the first trainer of an empty table gets id
        // 1.
        t->id = static_cast<int>(gWorld.regionTables(1)->trainers.size());
        t->name = name;
        return t;
    }

    // Slot ids count from 1 and the vector from 0, so id 1 is element 0. The id must name an
    // existing slot.
    gc::horseSlot* slot(int id) { return gWorld.horseSlots[static_cast<std::size_t>(id) - 1]; }

    // A race of n runners whose runner i is the horse of slot ids[i - 1].
    std::unique_ptr<gc::race> raceOf(const std::vector<int>& ids, int layoutType = kFlatLayout) {
        // Runner arrays are filled from index 1. Runner 1 gets draw 1 and weight 120, runner 3
        // draw 3 and weight 122, so a mixed-up runner shows in the values.
        auto r = std::make_unique<gc::race>(static_cast<int>(ids.size()));
        r->raceType = 24;
        r->layoutType = layoutType;
        r->distance = 8.0f;
        r->year = gGame.yearNumber;
        r->dayOfYear = gGame.today;
        for (std::size_t i = 0; i < ids.size(); ++i) {
            r->slots[i + 1] = slot(ids[i]);
            r->jockeys[i + 1] = gWorld.nullJockey();
            r->draw[i + 1] = static_cast<uint8_t>(i + 1);
            r->weight[i + 1] = static_cast<uint8_t>(120 + i);
        }
        return r;
    }

    // A card of the race with the finishing order given (runner numbers, first to last).
    void fillCard(gc::raceCard& card, gc::race& r, const std::vector<int>& order, uint32_t winningTime = 100000) {
        card.clear(r.runners, static_cast<int>(r.distance));
        // The card keeps plain pointers to the meeting and the race, so the race must outlive
        // every use of the card.
        card.meetingRef = &meeting_;
        card.raceRef = &r;
        for (std::size_t p = 0; p < order.size(); ++p) card.setFinishOrder(static_cast<int>(p) + 1, order[p]);
        for (int i = 1; i <= r.runners; ++i) {
            // Margins encode their runner: runner 3 has margin 30, and its margin at call 2 is
            // 302. Swapped runner and call indices then give a different number.
            card.setMargin(i, 10 * i);
            card.setCommentCode(i, 0, 12);
            card.setCommentCode(i, 1, 40);
            for (int k = 0; k < gc::raceCard::kCalls; ++k) {
                card.setCallPosition(i, k, i);
                card.setCallMargin(i, k, i * 100 + k);
            }
        }
        card.setWinningTime(winningTime);
    }

    testsupport::TempDir temp_;
    std::unique_ptr<gc::racecourse> course_;
    gc::meeting meeting_;
    std::vector<std::unique_ptr<gc::jockey>> jockeys_;
    std::vector<std::unique_ptr<gc::trainer>> trainers_;

private:
    struct Saved {
        int saveSlot;
        bool replaying, replaySetting;
        std::string userFolder;
    } saved_{};
};

}  // namespace racetest
