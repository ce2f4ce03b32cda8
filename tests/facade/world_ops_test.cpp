// The facade's mail, owner, rename, stable, programme, database and small counting operations
// over a new game of the shipped world.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "facade/game_facade.h"
#include "facade/game_settings.h"
#include "facade/new_game.h"
#include "facade/views/horse_view.h"
#include "model/core/fatal.h"
#include "model/core/random.h"
#include "model/core/user_folder.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/horse/legend_data.h"
#include "model/news/mailbox.h"
#include "model/people/owner.h"
#include "model/people/trainer.h"
#include "model/programme/legends_list.h"
#include "model/programme/schedule.h"
#include "model/racing/racecourse.h"
#include "model/rules/loc_text.h"
#include "model/rules/racing_rules.h"
#include "model/stable/stable.h"
#include "model/people/jockey.h"
#include "model/world/all_time_greats.h"
#include "model/world/horse_database.h"
#include "model/world/world.h"
#include "tests/facade/new_game_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Drives the facade's operations on one game started for the whole suite, then looks into the
// model globals to see what really changed. The tests share that world, so many save a value,
// change it and put it back, or clear the list they filled; a failed ASSERT leaves the test before
// such a restore. Refusals take several forms: false, 0, a message from loc_text, or this fixed
// text when an id names nothing. For the rename calls a null result means success.
constexpr const char* kParamError = "#GENERAL PARAM ERROR";

class WorldOpsTest : public testsupport::NewGameFixture {
protected:
    static void SetUpTestSuite() {
        startGame({1, 1000, "Wanda World"});
    }
    static void TearDownTestSuite() {
        endGame();
    }

    // Looks the id up afresh on each call. It is the region-qualified form that the stable and
    // mail operations take, not a plain position in a region's list.
    static int playerId() { return gWorld.trainerListId(&player()); }

    // A computer-trained horse of the home region whose owner has its trainer in a slot; the
    // first such horse is given to the region's first owner when the new world owns none.
    static gc::horse* ownedAiHorse() {
        // Remembers the first computer-trained horse without an owner as a fallback while the loop
        // looks for a better match. Horses whose owner has no slot for their trainer are passed
        // over, because the eviction tests read the relation kept in that slot.
        gc::horse* unowned = nullptr;
        for (int k = 1; k <= gWorld.regionHorseCount(gGame.homeRegion); ++k) {
            gc::horse* h = gWorld.regionHorse(k, gGame.homeRegion);
            if (h == nullptr || h->trainer() == nullptr || h->trainer()->isPlayer()) continue;
            if (h->owner() != nullptr && h->owner()->trainerIndex(h->trainer()) != 0) return h;
            if (h->owner() == nullptr && unowned == nullptr) unowned = h;
        }
        gc::owner* o = gWorld.regionOwner(gGame.homeRegion, 1);
        if (unowned == nullptr || o == nullptr) return nullptr;
        // Horse ids start at 1 and horseSlots at 0, hence the id minus one. The new ownership is
        // not undone, so a later call can find this horse in the loop above.
        if (!o->addHorse(*gWorld.horseSlots[static_cast<std::size_t>(unowned->id - 1)], 0)) return nullptr;
        o->addTrainerSlot(unowned->trainer());
        // The slot is looked up again because an owner may have had no room for the trainer;
        // returning null then stops the caller at its ASSERT.
        return o->trainerIndex(unowned->trainer()) != 0 ? unowned : nullptr;
    }

    // The first horse slot holding a live horse other than `other`.
    static int liveSlotOtherThan(int other) {
        // Ids start at 1, so passing 0 as `other` excludes no horse. The result 0 likewise means
        // that no live horse was found.
        for (int id = 1; id <= static_cast<int>(gWorld.horseSlots.size()); ++id)
            if (id != other && gWorld.horse(id) != nullptr) return id;
        return 0;
    }
};

// ---- renames -------------------------------------------------------------------------------

TEST_F(WorldOpsTest, RenameStableKeepsTheNameOutsideTwoToThirtyCharacters) {
    gc::stable* s = player().stable();
    ASSERT_NE(s, nullptr);
    const int id = player().stableId();
    const std::string before = s->name;
    // Length is judged after the blanks at both ends are removed: " x " counts as one character
    // and three blanks as none. The 31 letters fail at the other end of the range.
    for (const std::string& bad : {std::string("A"), std::string(31, 'b'), std::string("   "), std::string(" x ")}) {
        EXPECT_STREQ(GameFacade::renameStable(id, bad.c_str()), loc_text(116)) << bad;
        EXPECT_EQ(std::string(s->name), before);
    }
    EXPECT_STREQ(GameFacade::renameStable(id, nullptr), loc_text(116));
    // Blanks at either end do not count, and thirty characters are allowed.
    EXPECT_EQ(GameFacade::renameStable(id, "   Windy Gap Yard  "), nullptr);
    EXPECT_STREQ(s->name, "Windy Gap Yard");
    const std::string thirty(30, 'c');
    EXPECT_EQ(GameFacade::renameStable(id, thirty.c_str()), nullptr);
    EXPECT_EQ(std::string(s->name), thirty);
    // Puts the first name back through the same call, which also shows that the original name
    // passes the rule.
    EXPECT_EQ(GameFacade::renameStable(id, before.c_str()), nullptr);

    // An id of 0 and one in region 99 find no stable, and the answer is the parameter error
    // instead of the message about the name.
    EXPECT_STREQ(GameFacade::renameStable(0, "Fine Name"), kParamError);
    EXPECT_STREQ(GameFacade::renameStable(99 * GameFacade::kRegionFactor + 1, "Fine Name"), kParamError);
}

TEST_F(WorldOpsTest, RenameHorseChecksTheNameAndCapitalisesIt) {
    const int id = liveSlotOtherThan(0);
    // Passing the first id as the exclusion gives a second, different horse, whose name serves as
    // the one already taken.
    const int other = liveSlotOtherThan(id);
    ASSERT_NE(id, 0);
    ASSERT_NE(other, 0);
    gc::horse* h = gWorld.horse(id);
    const std::string before = h->name;
    struct Case {
        std::string name;
        int text;
    } refused[] = {{"Bad (Name)", 880}, {"X", 880}, {std::string(31, 'q'), 880}, {"  ", 880}};
    for (const Case& c : refused) {
        EXPECT_STREQ(GameFacade::renameHorse(id, c.name.c_str()), loc_text(c.text)) << c.name;
        EXPECT_EQ(h->name, before);
    }
    // Another horse's name, in any case, is taken.
    std::string taken = gWorld.horse(other)->name;
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char can hold for accented letters.
    for (char& ch : taken) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    EXPECT_STREQ(GameFacade::renameHorse(id, taken.c_str()), loc_text(881));
    EXPECT_EQ(h->name, before);

    // Region 3 is planted so that the rename's own write of the home region shows wherever home is
    // another region.
    h->region = 3;
    // The blanks around the name are dropped and each word gets a capital before it is stored.
    ASSERT_EQ(GameFacade::renameHorse(id, "  quite unheard of  "), nullptr);
    EXPECT_EQ(h->name, "Quite Unheard Of");
    EXPECT_EQ(h->region, gGame.homeRegion);
    EXPECT_EQ(GameFacade::renameHorse(id, before.c_str()), nullptr);

    EXPECT_STREQ(GameFacade::renameHorse(0, "Some Name"), kParamError);
    EXPECT_STREQ(GameFacade::renameHorse(static_cast<int>(gWorld.horseSlots.size()) + 1, "Some Name"), kParamError);
}

TEST_F(WorldOpsTest, RegionsAndQualifiedIds) {
    const int home = gGame.homeRegion;
    // Region 7 is not accepted: the call falls back to region 1, returns it and writes it through
    // the pointer, so the caller's variable is corrected too.
    int region = 7;
    EXPECT_EQ(GameFacade::setHomeRegionChecked(&region), 1);
    EXPECT_EQ(region, 1);
    region = 3;
    EXPECT_EQ(GameFacade::setHomeRegionChecked(&region), 3);
    EXPECT_EQ(gGame.homeRegion, 3);
    // With home region 3, a short id gets the region in front: 3 * 100000 + 12 = 300012. An id
    // such as 250000 already carries region 2 and passes unchanged.
    EXPECT_EQ(GameFacade::qualifiedIdHome(12), 300012);
    EXPECT_EQ(GameFacade::qualifiedIdHome(250000), 250000);
    // The home region is global and later tests build their ids from it, so it has to go back to
    // its first value.
    region = home;
    GameFacade::setHomeRegionChecked(&region);
    EXPECT_EQ(gGame.homeRegion, home);
}

// ---- stables -------------------------------------------------------------------------------

TEST_F(WorldOpsTest, StableSettingsAreKeptWithinTheirRanges) {
    const int id = playerId();
    gc::stable& s = *player().stable();
    struct Case {
        int given;
        // Levels are clamped to 1..10, not refused: 12 is stored as 10 and -5 as 1, and the call
        // still returns true.
        int stored;
    } levels[] = {{0, 1}, {12, 10}, {-5, 1}, {4, 4}, {10, 10}};
    for (const Case& c : levels) {
        EXPECT_TRUE(GameFacade::setStableLevel(&id, c.given));
        EXPECT_EQ(s.feeLevel, c.stored) << c.given;
    }
    // Both values of the pair are clamped as well, the 0 up to 1 and the 9 down to 3.
    EXPECT_TRUE(GameFacade::setStablePair(&id, 0, 9));
    EXPECT_EQ(s.staffingLevel, 1);
    EXPECT_EQ(s.staffGrade, 3);

    // The record carries the trainer's id in and the text of the grade out, so one object serves
    // both directions.
    GameFacade::StableGradeRecord record{id, nullptr};
    EXPECT_TRUE(GameFacade::setStableGrade(&record, 2));
    EXPECT_EQ(s.careLevel, 2);
    EXPECT_STREQ(record.gradeText, loc_text(623));
    // Unlike the levels, a grade outside 1..3 is refused. The text pointer is reset first, so that
    // finding it still null proves the refusal wrote nothing into the record.
    for (int bad : {0, 4}) {
        record.gradeText = nullptr;
        EXPECT_FALSE(GameFacade::setStableGrade(&record, bad));
        EXPECT_EQ(s.careLevel, 2);
        EXPECT_EQ(record.gradeText, nullptr);
    }

    EXPECT_TRUE(GameFacade::setStableFlag(&id, 3));
    EXPECT_EQ(s.yardEventDays, 3);
    GameFacade::setStableFlag(&id, 0);

    GameFacade::setStableLocation(id, 123, 456, 2);
    EXPECT_EQ(s.costLevel, 2);
    ASSERT_TRUE(s.location);
    EXPECT_EQ(s.location->mapX, 123);
    EXPECT_EQ(s.location->mapY, 456);

    // The flag is observed through retryPairings, which answers 1 while it is set and 0 after it
    // is cleared.
    GameFacade::setTrainerFlag(id, 1);
    EXPECT_EQ(GameFacade::retryPairings(1), 1);
    GameFacade::setTrainerFlag(id, 0);
    EXPECT_EQ(GameFacade::retryPairings(1), 0);
}

TEST_F(WorldOpsTest, CourseMapPositionsAreSetOnlyForCoursesWithAMapRecord) {
    gc::racecourse* c = gWorld.regionCourse(gGame.homeRegion, 2);
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->location);
    // A copy by value, so that the course's own record can be overwritten below and restored at
    // the end. The layout and the map setter both write the same mapX and mapY.
    const gc::mapLocation saved = *c->location;
    GameFacade::setCourseLayoutPosition(gGame.homeRegion, 2, 11, 22);
    EXPECT_EQ(c->location->mapX, 11);
    EXPECT_EQ(c->location->mapY, 22);
    GameFacade::setCourseMapPosition(gGame.homeRegion, 2, 33, 44);
    EXPECT_EQ(c->location->mapX, 33);
    EXPECT_EQ(c->location->mapY, 44);
    // There is no course to compare here; the two calls pass by returning without harm for a
    // missing course number and a missing region.
    GameFacade::setCourseMapPosition(gGame.homeRegion, 9999, 1, 1);   // no such course
    GameFacade::setCourseLayoutPosition(99, 1, 1, 1);
    *c->location = saved;
}

TEST_F(WorldOpsTest, StableAndMailOperationsRefuseTrainersThatDoNotExist) {
    // A number far past the end of a region that does exist. Together with 0 and an id in region 9
    // it covers the ways in which a trainer lookup can fail.
    const int beyond = gGame.homeRegion * GameFacade::kRegionFactor + 99999;
    for (int bad : {0, beyond, 9 * GameFacade::kRegionFactor + 1}) {
        EXPECT_FALSE(GameFacade::setStableLevel(&bad, 5)) << bad;
        EXPECT_FALSE(GameFacade::setStablePair(&bad, 1, 1)) << bad;
        EXPECT_FALSE(GameFacade::setStableFlag(&bad, 1)) << bad;
        GameFacade::StableGradeRecord record{bad, nullptr};
        EXPECT_FALSE(GameFacade::setStableGrade(&record, 1)) << bad;
        // The -1 values are markers: kind must still hold its own after the refusal, so the
        // caller's variable is not written.
        int kind = -1, moved = -1;
        EXPECT_STREQ(GameFacade::acceptMailOffer(bad, 1, &kind, &moved), kParamError) << bad;
        EXPECT_EQ(kind, -1);
        EXPECT_EQ(GameFacade::sendEvictionNoticeAll(bad, 1), 0) << bad;
        GameFacade::clearMail(bad, 0);         // nothing to do, and no crash
        GameFacade::removeMail(bad, bad, 1);
        GameFacade::setStableLocation(bad, 1, 1, 1);
    }
    EXPECT_FALSE(GameFacade::setStableLevel(nullptr, 5));
    EXPECT_FALSE(GameFacade::setStableGrade(nullptr, 1));
    EXPECT_FALSE(GameFacade::sendEvictionNotice(0));
    EXPECT_FALSE(GameFacade::sendEvictionNotice(static_cast<int>(gWorld.horseSlots.size()) + 1));
    // The trainer is real here and the owner id is 0, so the count of notices is 0 because of the
    // owner.
    EXPECT_EQ(GameFacade::sendEvictionNoticeAll(playerId(), 0), 0);
}

// ---- mail and owners -----------------------------------------------------------------------

TEST_F(WorldOpsTest, MailOperationsReachThePlayersMailbox) {
    gc::trainer& t = player();
    // The mailbox must exist before it is dereferenced on the next line. Emptying it then fixes
    // the letter numbers: the three posts become 1, 2 and 3.
    ASSERT_TRUE(t.ensureMailbox());
    gc::mailbox& box = *t.mailbox();
    box.clear();
    box.post(gc::kLetterRunPraise, 10);
    box.post(gc::kLetterRaceQuestion, 10);
    box.post(gc::kLetterRunCriticism, 10);

    // Replying to letter 2 with answer 3 also marks the letter as read and replied, and it stays
    // in the box.
    GameFacade::replyToMail(playerId(), 2, 3);
    ASSERT_NE(box.letter(2), nullptr);
    EXPECT_EQ(box.letter(2)->read, 1);
    EXPECT_EQ(box.letter(2)->replied, 1);
    EXPECT_EQ(box.letter(2)->reply, 3);

    // Removing letter 1 moves the others down by one, so the race question that was number 2 is
    // now number 1.
    GameFacade::removeMail(playerId(), 0, 1);
    EXPECT_EQ(box.letterCount(), 2);
    EXPECT_EQ(box.letter(1)->kind, gc::kLetterRaceQuestion);
    GameFacade::removeMailIfExists(playerId(), 9);   // no such letter
    EXPECT_EQ(box.letterCount(), 2);

    // A letter that is no offer is refused by the mailbox with its own text, and stays.
    int kind = 0, moved = 0;
    const char* refusal = GameFacade::acceptMailOffer(playerId(), 1, &kind, &moved);
    ASSERT_NE(refusal, nullptr);
    // The facade's parameter error begins with '#', so another first character shows that the text
    // came from the mailbox itself and that the trainer was found.
    EXPECT_NE(refusal[0], '#');
    EXPECT_EQ(box.letterCount(), 2);
    GameFacade::clearMail(playerId(), 0);
    EXPECT_EQ(box.letterCount(), 0);

    // A computer trainer has no mailbox.
    const gc::horse* h = ownedAiHorse();
    ASSERT_NE(h, nullptr);
    // This trainer does exist, so the refusal is a message about the mailbox and not the parameter
    // error.
    EXPECT_STREQ(GameFacade::acceptMailOffer(gWorld.trainerListId(h->trainer()), 1, &kind, &moved),
                 loc_text(1293));
}

TEST_F(WorldOpsTest, EvictionRelationFallsWithinItsBoundsOverSeededRuns) {
    gc::horse* h = ownedAiHorse();
    ASSERT_NE(h, nullptr);
    gc::owner& o = *h->owner();
    // trainerIndex counts from 1 and gives 0 when the trainer has no slot, so the relation is
    // found at slot - 1. ownedAiHorse returns a horse for which this is not 0.
    const int slot = o.trainerIndex(h->trainer());
    const int8_t saved = o.trainerRelation[static_cast<std::size_t>(slot - 1)];
    // Starting at 60 keeps the outcomes apart: 0, a quarter 15, a half 30, or 43 to 52 after a
    // fall of 8 to 17. The value read afterwards therefore tells which path was taken.
    constexpr int kStart = 60;
    // Falls by 8..17, to a half, to a quarter, or to 0 when the owner's temper draw chose it.
    std::set<int> allowed = {0, kStart / 2, kStart / 4};
    for (int d = 8; d <= 17; ++d) allowed.insert(kStart - d);
    std::set<int> seen;
    for (unsigned seed = 1; seed <= 300; ++seed) {
        seedRandom(seed);
        // Each notice lowers the relation, so it is set back to 60 before every run; otherwise the
        // allowed values would hold for the first seed alone.
        o.trainerRelation[static_cast<std::size_t>(slot - 1)] = kStart;
        ASSERT_TRUE(GameFacade::sendEvictionNotice(h->id));
        const int after = o.trainerRelation[static_cast<std::size_t>(slot - 1)];
        EXPECT_TRUE(allowed.count(after) == 1) << "seed " << seed << " gave " << after;
        // Results above 30 are recorded as 52, so a relation of 47 counts for the same path as 43.
        // Values below 30 are kept as they are, and 30 stands for the half.
        seen.insert(after < kStart / 2 ? after : after == kStart / 2 ? kStart / 2 : kStart - 8);
    }
    // Every path is taken over the runs: to 0, to a quarter, to a half and the fall by 8..17.
    EXPECT_EQ(seen.count(0), 1u);
    EXPECT_EQ(seen.count(kStart / 4), 1u);
    EXPECT_EQ(seen.count(kStart / 2), 1u);
    EXPECT_EQ(seen.count(kStart - 8), 1u);

    // Notice for all the owner's horses draws a relation above 15 anew below 15.
    for (unsigned seed = 1; seed <= 50; ++seed) {
        seedRandom(seed);
        o.trainerRelation[static_cast<std::size_t>(slot - 1)] = kStart;
        // The return value is the number of horses given notice, which must equal the horses this
        // owner has with the trainer.
        EXPECT_EQ(GameFacade::sendEvictionNoticeAll(gWorld.trainerListId(h->trainer()), gWorld.ownerListId(&o)),
                  o.horsesWith(h->trainer()));
        // The relation starts at 60, above the limit, and is drawn anew into 0..14.
        EXPECT_LT(o.trainerRelation[static_cast<std::size_t>(slot - 1)], 15);
        EXPECT_GE(o.trainerRelation[static_cast<std::size_t>(slot - 1)], 0);
    }
    o.trainerRelation[static_cast<std::size_t>(slot - 1)] = saved;
    // Ends the fixed sequence, so the tests that follow do not draw on from the last seed.
    reseedRandom();
}

TEST_F(WorldOpsTest, EvictionNoticeIsPostedAndAPendingNoticeRefusesTheNext) {
    gc::horse* h = ownedAiHorse();
    ASSERT_NE(h, nullptr);
    // The old trainer is kept in a pointer of its own because the horse is about to change hands.
    gc::trainer* aiTrainer = h->trainer();
    gc::owner& o = *h->owner();
    // Hand the horse to the player's yard for the test; the owner keeps the player in a slot.
    ASSERT_TRUE(aiTrainer->releaseHorse(h, true));
    gc::horseSlot* slot = gWorld.horseSlots[static_cast<std::size_t>(h->id - 1)];
    // The move has several parts: the old yard lets the horse go, the player's yard takes its
    // slot, the horse points to its new trainer and the owner gets a slot for the player. A notice
    // depends on owner, trainer and horse agreeing.
    ASSERT_TRUE(player().addHorse(slot, 0, false, nullptr));
    h->setTrainer(&player());
    o.addTrainerSlot(&player());
    ASSERT_TRUE(player().ensureMailbox());
    player().clearMail();

    int accepted = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        seedRandom(seed);
        // The letter from the run before would count as a pending notice and make the owner
        // refuse, so the box is emptied for each seed.
        player().clearMail();
        if (!GameFacade::sendEvictionNotice(h->id)) continue;
        ++accepted;
        ASSERT_EQ(player().letterCount(), 1);
        EXPECT_EQ(player().letter(1)->kind, gc::kLetterRemovalConfirmation);
        EXPECT_EQ(player().letter(1)->owner, &o);
    }
    // Acceptance does not hang on the draw: with an empty box, all 40 seeds must post a notice.
    EXPECT_EQ(accepted, 40);
    // With a notice for every horse pending, the owner refuses the next.
    player().clearMail();
    seedRandom(5);
    // The first call posts one notice for each of the owner's horses with the player. After that
    // the single notice is refused and the same call for the whole yard returns 0.
    EXPECT_EQ(GameFacade::sendEvictionNoticeAll(playerId(), gWorld.ownerListId(&o)), o.horsesWith(&player()));
    EXPECT_FALSE(GameFacade::sendEvictionNotice(h->id));
    EXPECT_EQ(GameFacade::sendEvictionNoticeAll(playerId(), gWorld.ownerListId(&o)), 0);
    player().clearMail();
    reseedRandom();
}

// ---- the programme -------------------------------------------------------------------------

TEST_F(WorldOpsTest, RaceInfoIsFilledFromARealDefinition) {
    const int home = gGame.homeRegion;
    const int count = gSchedule.featureCount(home);
    ASSERT_GT(count, 1);
    GameFacade::RaceInfo info;
    // Region 0 stands for the home region, so definition 2 must agree with the schedule's own
    // record at home * kRegionRef + 2.
    ASSERT_TRUE(GameFacade::getRaceInfo(0, 2, &info, 0));
    const gc::featureRace& f = *gSchedule.feature(home * gc::schedule::kRegionRef + 2);
    EXPECT_EQ(info.courseId, f.courseId);
    EXPECT_EQ(info.layout, f.layoutType);
    EXPECT_FLOAT_EQ(info.distance, f.distance);
    EXPECT_EQ(info.raceType, f.raceType);
    EXPECT_EQ(info.ageCode, f.ageCode());
    // The definition's prize is not shown as stored: it passes through the money conversion for
    // the region.
    EXPECT_EQ(info.prize, gRules.convertMoney(home, f.prize));
    for (int k = 0; k < 5; ++k) EXPECT_EQ(info.sexBytes[k], f.sexFlags[static_cast<std::size_t>(k)]);
    ASSERT_NE(info.raceName, nullptr);
    EXPECT_EQ(std::string(info.raceName), f.name);
    EXPECT_EQ(info.definitionIndex, 2);
    EXPECT_EQ(info.reference, 0);
    EXPECT_EQ(info.slotNumber, 0);
    // The same definition asked for by its region.
    GameFacade::RaceInfo same;
    ASSERT_TRUE(GameFacade::getRaceInfo(home, 2, &same, 2));
    EXPECT_EQ(same.courseId, info.courseId);

    // The numbers just outside the list are refused, and here the record is not left alone: its
    // definition index goes back to 0, so old data cannot pass for a result.
    for (int n : {0, count + 1}) {
        EXPECT_FALSE(GameFacade::getRaceInfo(0, n, &info, 0)) << n;
        EXPECT_EQ(info.definitionIndex, 0);
    }
    EXPECT_FALSE(GameFacade::getRaceInfo(0, 1, nullptr, 0));

    // Kind 1 counts within the showcase list of the game's code.
    int first = 0, last = 0;
    // The bounds are inclusive and a first of 0 means an empty list. Bounds of 5 and 9, for
    // example, hold five races: number 1 gives definition 5 and number 6 is refused.
    gSchedule.showcaseBounds(home, gGame.racingCode, first, last);
    ASSERT_NE(first, 0);
    ASSERT_TRUE(GameFacade::getRaceInfo(0, 1, &info, 1));
    EXPECT_EQ(info.definitionIndex, first);
    EXPECT_EQ(GameFacade::showcaseCount(home, 1), last - first + 1);
    EXPECT_FALSE(GameFacade::getRaceInfo(0, last - first + 2, &info, 1));
}

TEST_F(WorldOpsTest, ScheduleLinksAreRefusedByTheRules) {
    const int races = gSchedule.raceCount();
    ASSERT_GT(races, 12);
    // A slot and one whose day lies within 30 days after it, and one that does not.
    const int a = 1;
    const int dayA = gSchedule.slot(a)->day;
    int near = 0;
    std::vector<int> far;
    for (int n = 2; n <= races; ++n) {
        // Counts the days forward from slot a, wrapping at the year's end. From day 350 to day 10
        // it gives (10 - 350 + 365) % 365 = 25, which is near, while a race 5 days earlier gives
        // 360 and is far.
        const int after = (gSchedule.slot(n)->day - dayA + 365) % 365;
        if (after <= 30 && near == 0) near = n;
        if (after > 30) far.push_back(n);
    }
    ASSERT_NE(near, 0);
    // Ten far slots fill the links and an eleventh is needed to show that the list is full.
    ASSERT_GE(far.size(), 11u);
    const std::size_t linksBefore = gSchedule.slot(a)->links.size();
    // The limit is tested by counting additions, so the slot must begin without links.
    ASSERT_EQ(linksBefore, 0u);

    EXPECT_FALSE(GameFacade::scheduleAddLink(a, a));          // itself
    EXPECT_FALSE(GameFacade::scheduleAddLink(a, near));       // 0..30 days after
    EXPECT_FALSE(GameFacade::scheduleAddLink(a, races + 1));  // no such slot
    EXPECT_FALSE(GameFacade::scheduleAddLink(0, far[0]));
    ASSERT_TRUE(GameFacade::scheduleAddLink(a, far[0]));
    EXPECT_FALSE(GameFacade::scheduleAddLink(a, far[0]));     // twice
    for (int k = 1; k < 10; ++k) ASSERT_TRUE(GameFacade::scheduleAddLink(a, far[static_cast<std::size_t>(k)]));
    EXPECT_FALSE(GameFacade::scheduleAddLink(a, far[10]));    // an eleventh
    // The eleventh slot was refused for lack of room and not for its day: once a link is removed,
    // the same slot is accepted.
    EXPECT_TRUE(GameFacade::scheduleRemoveLink(a, 1));
    EXPECT_TRUE(GameFacade::scheduleAddLink(a, far[10]));
    // Links are numbered from 1 and ten are held again, so 11 names none.
    EXPECT_FALSE(GameFacade::scheduleRemoveLink(a, 11));
    while (!gSchedule.slot(a)->links.empty()) ASSERT_TRUE(GameFacade::scheduleRemoveLink(a, 1));
}

TEST_F(WorldOpsTest, CustomScheduleNamesMustBePlainFileNames) {
    // The cast gives the null the same type as the literals; without it the list's element type
    // could not be deduced.
    for (const char* bad : {"../escape", "a/b", "a\\b", "", static_cast<const char*>(nullptr)})
        EXPECT_FALSE(GameFacade::writeCustomSchedule(1, 365, 80, 310, 0, 0, bad, 1000)) << (bad ? bad : "null");
    EXPECT_FALSE(fs::exists(dir->path() / "exports" / "escape"));
    ASSERT_TRUE(GameFacade::writeCustomSchedule(1, 365, 80, 310, 0, 0, "mine", 1000));
    // The file goes into a folder named after the home region's number, and its name is built from
    // the given name and the racing code.
    const fs::path file = dir->path() / "exports" / "schedules" / std::to_string(gGame.homeRegion) /
                          gc::schedule::scheduleFileName("mine", gGame.racingCode);
    EXPECT_TRUE(fs::exists(file)) << file;
}

// ---- legends -------------------------------------------------------------------------------

TEST_F(WorldOpsTest, LegendEditsAreWrittenBackWithTheirOffsets) {
    auto legend = std::make_unique<gc::horse>(gc::horse::blankTag{});
    legend->name = "Old Legend";
    // The legend data is created before the horse is handed over, as the edit below writes start
    // ages, ratings and a trainer name into it.
    legend->newLegendData();
    const int before = gLegends.count();
    // The list takes ownership, so from here on the horse is reached by its number. Numbers start
    // at 1 and a new legend goes to the end.
    const int n = gLegends.add(std::move(legend));
    ASSERT_EQ(n, before + 1);
    EXPECT_EQ(GameFacade::legendCount(), n);

    HorseView view{};
    view.region = 2;
    LegendEditValues& e = view.legendEdit;
    // The editor works with small offsets that are added to a base on writing: constitution 3
    // becomes 8, top speed 15 becomes 235, weight 40 becomes 500 and improvementMature 7 becomes
    // 337.
    e.constitution = 3;
    e.topSpeed = 15;
    e.weight = 40;
    e.improvementMature = 7;
    e.sex = 1;
    // The two picture parts are joined into one silks number: 12 * 1000 + 34 = 12034.
    e.pictureHigh = 12;
    e.pictureLow = 34;
    e.startAge = 3;
    e.codeStart[1] = 5;
    e.specialRating[0] = 110;
    // The course number is stored with the legend's region in front, so course 4 in region 2
    // becomes 200004.
    e.courseSpecialist = 4;
    std::snprintf(e.prefTrainer, sizeof e.prefTrainer, "Ted Trainer");
    ASSERT_TRUE(GameFacade::applyLegendEdit(&view, n));
    const gc::horse& h = *gLegends.legend(n);
    EXPECT_EQ(h.region, 2);
    EXPECT_EQ(h.attributes.constitution, 8);
    EXPECT_EQ(h.attributes.topSpeed, 235);
    EXPECT_EQ(h.attributes.weight, 500);
    EXPECT_EQ(h.attributes.improvementMature, 337);
    EXPECT_EQ(h.attributes.courseSpecialist, 200004);
    EXPECT_EQ(h.legendData->silks, 12034);
    EXPECT_EQ(h.legendData->startAge, 3);
    EXPECT_EQ(h.legendData->fencesStartAge, 5);
    EXPECT_EQ(h.legendData->flatRating, 110);
    ASSERT_TRUE(h.legendData->trainerName.has_value());
    EXPECT_EQ(*h.legendData->trainerName, "Ted Trainer");
    // Read back through the view, the editor sees what it wrote.
    HorseView back{};
    // Reading back takes the same bases off again. If one direction changed without the other, a
    // legend would drift each time it was opened and saved.
    ASSERT_TRUE(GameFacade::getLegendView(back, n));
    EXPECT_EQ(back.legendEdit.topSpeed, 15);
    EXPECT_EQ(back.legendEdit.weight, 40);
    EXPECT_EQ(back.legendEdit.improvementMature, 7);

    EXPECT_FALSE(GameFacade::applyLegendEdit(&view, 0));
    EXPECT_FALSE(GameFacade::applyLegendEdit(&view, n + 1));
    EXPECT_FALSE(GameFacade::applyLegendEdit(nullptr, n));
    // Numbering depends on the count, and the list is global, so the added legend is taken out at
    // the end.
    ASSERT_TRUE(gLegends.remove(n));
}

TEST_F(WorldOpsTest, DatabaseEntriesAreRenamedRatedAndDeleted) {
    // Entries are addressed by position, so the list starts empty and the two horses become
    // entries 1 and 2.
    gHorseDatabase.clear();
    const gc::horse* a = gWorld.horse(liveSlotOtherThan(0));
    const gc::horse* b = gWorld.horse(liveSlotOtherThan(a->id));
    ASSERT_TRUE(gHorseDatabase.addHorse(*a, "Trainer A", 0, nullptr, 0, 0, 0, true));
    ASSERT_TRUE(gHorseDatabase.addHorse(*b, "Trainer B", 0, nullptr, 0, 0, 0, true));
    ASSERT_EQ(gHorseDatabase.entryCount(), 2);

    GameFacade::renameDatabaseHorse(2, "Renamed Entry");
    EXPECT_EQ(gHorseDatabase.entryHorse(2)->name, "Renamed Entry");
    GameFacade::renameDatabaseHorse(3, "Nobody");   // beyond the database: nothing
    GameFacade::renameDatabaseHorse(0, "Nobody");

    GameFacade::setDatabaseRatings(1, 0, 77, 0);
    EXPECT_EQ(gHorseDatabase.entryHorse(1)->rating(0), 77);
    EXPECT_NE(gHorseDatabase.entryHorse(2)->rating(0), 77);
    // Number 0 means the whole database for this call, whereas renaming entry 0 does nothing and
    // deleting it is refused.
    GameFacade::setDatabaseRatings(0, 0, 66, 0);   // every entry
    EXPECT_EQ(gHorseDatabase.entryHorse(1)->rating(0), 66);
    EXPECT_EQ(gHorseDatabase.entryHorse(2)->rating(0), 66);

    EXPECT_FALSE(GameFacade::deleteDatabaseHorse(0));
    EXPECT_FALSE(GameFacade::deleteDatabaseHorse(3));
    // Deleting the first entry moves the second into its place, so the renamed horse is now number
    // 1.
    EXPECT_TRUE(GameFacade::deleteDatabaseHorse(1));
    ASSERT_EQ(gHorseDatabase.entryCount(), 1);
    EXPECT_EQ(gHorseDatabase.entryHorse(1)->name, "Renamed Entry");
    gHorseDatabase.clear();
}

TEST_F(WorldOpsTest, AllTimeGreatsShowTheirHorseTrainerAndYear) {
    gAllTimeGreats.clear();
    HorseView view{};
    // The marker -7 must survive the first call: with an empty table the view is not even cleared.
    view.id = -7;
    EXPECT_EQ(GameFacade::getGreatHorseViewByRank(&view, 0, 1), 0);
    EXPECT_EQ(view.id, -7);   // untouched
    // A copy of the horse, so the invented run and prize money do not reach the horse in the
    // world.
    gc::horse h(*gWorld.horse(liveSlotOtherThan(0)));
    h.career.runs[0] = 3;
    h.career.prizeMoney[0] = 12345;
    ASSERT_TRUE(gAllTimeGreats.enterHorse(h, 1, &player(), false));
    ASSERT_EQ(GameFacade::getGreatHorseViewByRank(&view, 0, 1), 1);
    EXPECT_STREQ(view.name, h.name.c_str());
    EXPECT_STREQ(view.creatorName, player().name.c_str());
    EXPECT_EQ(view.reservedValue, GameFacade::calendarYear(gGame.yearNumber));
    EXPECT_EQ(view.prizeMoney[0], 12345);
    HorseView second{};
    // Positions run on from one list into the next: 1 to 100 belong to the first and 101 opens the
    // second, where the same horse also stands.
    EXPECT_EQ(GameFacade::getGreatHorseView(&second, 0, 101), 1);   // the second list's first
    EXPECT_STREQ(second.name, h.name.c_str());
    // One horse was entered, so the second place of the first list is empty and the result is 0.
    EXPECT_EQ(GameFacade::getGreatHorseView(&second, 0, 2), 0);
    EXPECT_EQ(GameFacade::getGreatHorseView(nullptr, 0, 1), 0);
    EXPECT_EQ(GameFacade::getGreatHorseView(&second, 2, 1), 0);   // no such table
    gAllTimeGreats.clear();
}

TEST_F(WorldOpsTest, ApprenticesOwnedListsAndTrainerRecords) {
    // An apprentice's allowance follows its winners in the code; others have none.
    const gc::regionRecord& home = *gWorld.regionTables(gGame.homeRegion);
    ASSERT_FALSE(home.jockeys.empty());
    gc::jockey& j = *home.jockeys.front();
    const int id = gWorld.jockeyListId(&j);
    // The wins and the flag belong to a jockey of the shared world and are copied here, to be put
    // back after the last case.
    const auto savedWins = j.careerWins;
    const auto savedFlag = j.isApprentice;
    j.isApprentice = 1;
    struct Case {
        int wins, allowance;
    } cases[] = {{0, 7}, {19, 7}, {20, 5}, {49, 5}, {94, 3}, {95, 0}};
    // The cases sit on the edges of the steps: 19 winners still give 7 and 20 give 5, 49 still
    // give 5, 94 give 3 and 95 end the allowance.
    for (const Case& c : cases) {
        j.careerWins[0] = c.wins;
        EXPECT_EQ(GameFacade::apprenticeAllowance(id, 0), c.allowance) << c.wins;
    }
    EXPECT_EQ(GameFacade::apprenticeAllowance(id, 2), 0);
    EXPECT_EQ(GameFacade::apprenticeAllowance(0, 0), 0);
    // With no winners an apprentice would get 7, so the 0 here comes from the cleared flag.
    j.isApprentice = 0;
    j.careerWins[0] = 0;
    EXPECT_EQ(GameFacade::apprenticeAllowance(id, 0), 0);
    j.careerWins = savedWins;
    j.isApprentice = savedFlag;

    // The owned-horses list counts the player's horses in training by career code.
    int flat = 0, jumps = 0;
    for (int k = 1; k <= player().yardSize(); ++k) {
        if (const gc::horse* h = player().yardHorse(k)) {
            flat += h->isFlatCareer() ? 1 : 0;
            jumps += h->isJumpsCareer() ? 1 : 0;
        }
    }
    EXPECT_EQ(GameFacade::ownedListSize(0), flat);
    EXPECT_EQ(GameFacade::ownedListSize(1), jumps);
    EXPECT_EQ(GameFacade::ownedListSizeAlt(0), 0);   // this game has no player owners
    EXPECT_EQ(GameFacade::ownedListSize(2), 0);
    EXPECT_GE(GameFacade::topSires(0), 0);

    // A horse of the player's yard goes to the trainer's milestones record, when it keeps one.
    if (player().yardSize() > 0 && player().milestonesRecordOf() != nullptr) {
        const gc::horse* h = player().yardHorse(1);
        GameFacade::passHorseToTrainerRecord(h->id, 0);
    }
    // These calls return nothing to compare; they pass when a horse id of 0 and an unknown code 9
    // are simply ignored.
    GameFacade::passHorseToTrainerRecord(0, 0);
    GameFacade::passHorseToTrainerRecord(liveSlotOtherThan(0), 9);
}

// ---- counts, tests and conversions ---------------------------------------------------------

TEST_F(WorldOpsTest, DayOfYearCountsFebruaryAsTwentyEightDays) {
    struct Case {
        int month, day, expected;
    } cases[] = {{1, 1, 1}, {2, 29, 60}, {3, 1, 60}, {12, 31, 365}, {13, 1, 0}, {0, 5, 0}, {3, 32, 0}, {3, 0, 0}};
    for (const Case& c : cases) EXPECT_EQ(GameFacade::dayOfYear(c.month, c.day), c.expected) << c.month << "/" << c.day;
}

TEST_F(WorldOpsTest, SmallConversions) {
    EXPECT_EQ(GameFacade::furlongsToMetres(8.0f), 1600);
    EXPECT_EQ(GameFacade::furlongsToMetres(5.5f), 1100);
    // Just -1 is exchanged for the marker; 0 and -2 pass through. The constant is unsigned, hence
    // the cast before comparing it as an int.
    EXPECT_EQ(GameFacade::noValueMarker(-1), static_cast<int>(0xFDFDFDFDu));
    EXPECT_EQ(GameFacade::noValueMarker(0), 0);
    EXPECT_EQ(GameFacade::noValueMarker(-2), -2);
    // The doubling comes before the fraction is dropped: 2.6 gives 5.2 and then 5, where cutting
    // first would give 4.
    EXPECT_EQ(GameFacade::doubleValue(2.6f), 5);
    int units = -1, tens = -1;
    // The second result keeps its place value: 37 splits into 7 and 30, not 7 and 3.
    GameFacade::splitTens(37, &units, &tens);
    EXPECT_EQ(units, 7);
    EXPECT_EQ(tens, 30);
    GameFacade::splitTens(9, &units, &tens);
    EXPECT_EQ(units, 9);
    EXPECT_EQ(tens, 0);
    // An array and not a pointer to a literal, because the figures are changed in place. Places 5,
    // 9 and 6 become 0, while 1, 4, the dash and the letter stay.
    char figures[] = "1-59060P4";
    GameFacade::fourPlacesFigures(figures);
    EXPECT_STREQ(figures, "1-00000P4");
    EXPECT_STREQ(GameFacade::distanceText(3.0f), "---");
    std::string expected;
    gRules.distanceText(expected, 10.0f);
    EXPECT_EQ(std::string(GameFacade::distanceText(10.0f)), expected);
}

TEST_F(WorldOpsTest, FormBookSizesAndSettings) {
    const int saved = gFormBook.capacity;
    struct Case {
        int size, capacity;
    } cases[] = {{1, 25000}, {2, 50000}, {3, 75000}, {0, 25000}, {4, 25000}};
    for (const Case& c : cases) {
        GameFacade::setFormBookSize(c.size);
        EXPECT_EQ(gFormBook.capacity, c.capacity) << c.size;
    }
    gFormBook.capacity = saved;
    GameFacade::setFourPlacesForm(1);
    EXPECT_EQ(gameSettings.fourPlacesForm, 1);
    GameFacade::setFourPlacesForm(0);
}

TEST_F(WorldOpsTest, SeasonDayArithmeticAcrossTheYearEnd) {
    gc::regionRecord& home = *gWorld.regionTables(gGame.homeRegion);
    // Both the season bounds and today's date are shared state, so copies are taken before two
    // invented seasons are tried.
    const auto savedSeasons = home.seasons;
    const int savedToday = gGame.today;
    const int code = gGame.racingCode;

    // A season inside one year.
    GameFacade::setRegionCourseSetting(code, 80, 310);
    EXPECT_EQ(gWorld.seasonStart(), 80);
    // Day 50 lies before the season's start, yet the count still runs to its end: 310 - 50 = 260.
    gGame.today = 50;
    EXPECT_EQ(GameFacade::daysToSeasonEnd(), 260);
    gGame.today = 100;
    EXPECT_EQ(GameFacade::daysToSeasonEnd(), 210);
    EXPECT_EQ(GameFacade::seasonDayToDate(1), 80);
    // The first day of the season is number 1 and not 0, so day 100 is 100 - 80 + 1 = 21.
    EXPECT_EQ(GameFacade::dateToSeasonDay(100), 21);

    // A season over the year's end.
    GameFacade::setRegionCourseSetting(code, 290, 120);
    gGame.today = 300;
    // Here the end lies in the next year, and the count is 186. In the new year, on day 50, it is
    // the plain 120 - 50 = 70.
    EXPECT_EQ(GameFacade::daysToSeasonEnd(), 365 + 120 - 300 + 1);
    gGame.today = 50;
    EXPECT_EQ(GameFacade::daysToSeasonEnd(), 70);
    // The numbers lie on both sides of the turn of the year: 76 is day 290 + 75 = 365, 77 is day 1
    // and 150 is day 74. Converting there and back must give the same number.
    for (int n : {1, 40, 76, 77, 150}) EXPECT_EQ(GameFacade::dateToSeasonDay(GameFacade::seasonDayToDate(n)), n) << n;
    EXPECT_EQ(GameFacade::seasonDayToDate(77), 1);
    EXPECT_EQ(GameFacade::daysUntil(50), 1);
    // Today itself counts as 1, so yesterday's date is the farthest away, 364 days on plus one.
    EXPECT_EQ(GameFacade::daysUntil(49), 365);

    home.seasons = savedSeasons;
    gGame.today = savedToday;
}

TEST_F(WorldOpsTest, HorseTestsAndTheBestInTheField) {
    // Three live horses of the home region in a race of their own.
    RaceDayRace race{};
    int found = 0;
    // Runners are numbered from 1, so the counter is raised before it is used as an index and
    // element 0 stays unused.
    for (int k = 1; k <= gWorld.regionHorseCount(gGame.homeRegion) && found < 3; ++k)
        if (gc::horse* h = gWorld.regionHorse(k, gGame.homeRegion)) race.horseId[++found] = h->id;
    ASSERT_EQ(found, 3);
    race.runners = 3;
    race.raceType = 24;   // a conditions race
    gc::horse* horses[4] = {nullptr, gWorld.horse(race.horseId[1]), gWorld.horse(race.horseId[2]),
                            gWorld.horse(race.horseId[3])};
    // The horses belong to the shared world, so the two ratings changed below are kept by runner
    // number.
    int saved[4][2] = {};
    for (int r = 1; r <= 3; ++r) {
        saved[r][0] = horses[r]->career.rating[0];
        saved[r][1] = horses[r]->career.handicapWinRating[1];
    }
    horses[1]->career.rating[0] = 70;
    horses[2]->career.rating[0] = 90;
    horses[3]->career.rating[0] = 80;
    EXPECT_TRUE(GameFacade::isBestInField(&race, 2, 0));
    // Runner 1 is rated 70 against 90 for runner 2. Runner 4 is past the three in the field, and 6
    // is a statistic the call does not know.
    EXPECT_FALSE(GameFacade::isBestInField(&race, 1, 0));
    EXPECT_FALSE(GameFacade::isBestInField(&race, 4, 0));
    EXPECT_FALSE(GameFacade::isBestInField(&race, 2, 6));
    // When the field is level, no runner is best: a tie at the top gives false.
    for (int r = 1; r <= 3; ++r) horses[r]->career.handicapWinRating[1] = 50;   // stat 4, all alike
    EXPECT_FALSE(GameFacade::isBestInField(&race, 1, 4));
    // The ratings are still 70, 90 and 80, so the race type alone turns the answer for runner 2
    // from true to false.
    race.raceType = 2;   // a rated handicap
    EXPECT_FALSE(GameFacade::isBestInField(&race, 2, 0));
    for (int r = 1; r <= 3; ++r) {
        horses[r]->career.rating[0] = saved[r][0];
        horses[r]->career.handicapWinRating[1] = saved[r][1];
    }

    gc::horse& h = *horses[1];
    const int sex = h.tail.sex;
    const auto connections = h.connections;
    struct Case {
        int sex;
        bool entire;
    } sexes[] = {{0, false}, {1, true}, {2, false}, {3, true}, {4, false}};
    for (const Case& c : sexes) {
        h.tail.sex = c.sex;
        EXPECT_EQ(GameFacade::isEntireMale(h.id), c.entire) << c.sex;
    }
    // Sex 3 with no mating days left and not in foal can breed. The two obstacles are then set one
    // at a time, so each is shown to refuse by itself.
    h.tail.sex = 3;
    h.connections.matingDays = 0;
    h.connections.inFoal = 0;
    EXPECT_TRUE(GameFacade::canBreed(h.id));
    h.connections.matingDays = 4;
    EXPECT_FALSE(GameFacade::canBreed(h.id));
    h.connections.matingDays = 0;
    h.connections.inFoal = 1;
    EXPECT_FALSE(GameFacade::canBreed(h.id));
    h.tail.sex = sex;
    h.connections = connections;
    EXPECT_FALSE(GameFacade::canBreed(0));
    EXPECT_FALSE(GameFacade::isEntireMale(static_cast<int>(gWorld.horseSlots.size()) + 1));
}

TEST_F(WorldOpsTest, WorldCountsAddUpOverTheRegions) {
    int racing = 0, breeding = 0, retired = 0, courses = 0;
    // Region 0 asks for the whole world; the result is the number of horse slots, and the four
    // counts arrive through the pointers.
    EXPECT_EQ(GameFacade::worldCounts(&racing, &breeding, &retired, &courses, 0),
              static_cast<int>(gWorld.horseSlots.size()));
    int sum[4] = {};
    for (int r = 1; r <= gWorld.regionCount(); ++r) {
        int v[4] = {};
        GameFacade::worldCounts(&v[0], &v[1], &v[2], &v[3], r);
        for (int k = 0; k < 4; ++k) sum[k] += v[k];
        // A region's list holds the horses in racing and at stud; the retired ones are counted but
        // not listed.
        EXPECT_EQ(GameFacade::regionListSize(r), v[0] + v[1]);
    }
    // The sum over the regions must equal the world's own figures, so a horse counted twice or in
    // no region would show here.
    EXPECT_EQ(sum[0], racing);
    EXPECT_EQ(sum[1], breeding);
    EXPECT_EQ(sum[2], retired);
    EXPECT_EQ(sum[3], courses);
    EXPECT_GT(racing, 0);
    EXPECT_EQ(GameFacade::regionListSize(0), 0);
    // A new world names a horse for every listed id.
    EXPECT_EQ(GameFacade::missingHorseCount(), 0);
    // Region 0 again covers the whole world, so its summary cannot be smaller than that of one
    // region.
    EXPECT_GE(GameFacade::summaryCount(0), GameFacade::summaryCount(gGame.homeRegion));

    EXPECT_FALSE(GameFacade::courseHasKind4(0));
    const gc::racecourse* c = gWorld.regionCourse(gGame.homeRegion, 1);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(GameFacade::courseHasKind1(c->worldId), c->findLayout(1) != nullptr);

    // The window includes its last day: dayCount() is inside and the day after it is not.
    EXPECT_TRUE(GameFacade::isWithinWindow(gEntries.dayCount()));
    EXPECT_FALSE(GameFacade::isWithinWindow(gEntries.dayCount() + 1));
}

}  // namespace
