// Race information, race summary and race note views, and the safe filling of text templates.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "facade/formats.h"
#include "facade/game_facade.h"
#include "facade/views/race_views.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/people/trainer.h"
#include "model/programme/race_notes.h"
#include "model/programme/schedule.h"
#include "model/rules/loc_text.h"
#include "model/world/world.h"
#include "tests/model/shipped_world.h"
#include "tests/support/required_data.h"

namespace {

// Fills race views from the global schedule, world and note list and compares them with the model
// records they came from. Refused fills are given views full of a known byte pattern, so a stray
// write shows up as a difference. Note tests push entries into gRaceNotes and read them back by a
// number starting at 1; the fixture empties that list before the shipped world is torn down, which
// lets the count test begin from zero.
class RaceViewTest : public shippedworld::ShippedWorld {
protected:
    void TearDown() override {
        gRaceNotes.clear();
        ShippedWorld::TearDown();
    }
};

// Returns a heap view filled with 0xAB bytes. A field that a fill misses then reads as garbage
// instead of a plausible zero, and two such views compare equal byte for byte until one is
// written.
template <class View>
std::unique_ptr<View> patterned() {
    auto v = std::make_unique<View>();
    std::memset(v.get(), 0xAB, sizeof(View));
    return v;
}

TEST(RaceViewTemplates, ArgumentsTakenInTurnAndStrayPercentsKept) {
    // Placeholders take the next argument whatever their letter, so %i receives the text 5. A
    // doubled percent gives one, while %n, %x and a lone percent stay as typed. With three
    // arguments the fourth %s becomes empty and the blank before it remains.
    struct { const char* tmpl; std::string text; } cases[] = {
        {"%s won %i for %s", "Ann won 5 for Bob"},
        {"100%% sure", "100% sure"},
        {"%n %x %", "%n %x %"},
        {"%s %s %s %s", "Ann 5 Bob "},   // a template asking for more than is given
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(fillTemplate(c.tmpl, {"Ann", "5", "Bob"}), c.text) << c.tmpl;
    EXPECT_EQ(fillTemplate(nullptr, {"x"}), "");
}

TEST_F(RaceViewTest, InfoAndSummaryRefusals) {
    for (int ref : {0, -1}) {
        auto v = patterned<RaceInfoView>();
        auto before = patterned<RaceInfoView>();
        EXPECT_FALSE(fillRaceInfoView(*v, ref)) << ref;
        EXPECT_EQ(std::memcmp(v.get(), before.get(), sizeof(RaceInfoView)), 0) << ref;
        auto s = patterned<RaceSummaryView>();
        auto sBefore = patterned<RaceSummaryView>();
        EXPECT_FALSE(fillRaceSummaryView(*s, ref)) << ref;
        EXPECT_EQ(std::memcmp(s.get(), sBefore.get(), sizeof(RaceSummaryView)), 0) << ref;
    }
}

TEST_F(RaceViewTest, InfoOfAProgrammeRace) {
    gGame.yearNumber = 1;
    int ref = 0;
    gc::raceInfo info;
    // References are tried from 1 until one fills; the loop stops there, so info still holds that
    // race and can serve as the expected record below.
    for (int r = 1; r <= 3000 && ref == 0; ++r)
        if (gSchedule.fillRaceInfo(r, info, 0) != 0) ref = r;
    if (ref == 0) CORVANEL_SKIP_WITHOUT_DATA() << "the shipped programme places no race in a new world";
    auto v = patterned<RaceInfoView>();
    ASSERT_TRUE(fillRaceInfoView(*v, ref));
    EXPECT_EQ(v->raceRef, ref);
    EXPECT_EQ(v->courseId, info.courseId);
    EXPECT_EQ(v->distance, static_cast<int>(info.distance));
    EXPECT_NE(v->day, 0);
    EXPECT_EQ(v->year, 1);
    auto s = patterned<RaceSummaryView>();
    ASSERT_TRUE(fillRaceSummaryView(*s, ref));
    EXPECT_EQ(s->courseId, info.courseId);
    // The view started as 0xAB bytes, so a zero here means the fill wrote this word itself.
    EXPECT_EQ(s->clearedWord, 0);
    EXPECT_STREQ(s->title, v->title);
}

TEST_F(RaceViewTest, TrainerNoteMovesItsIdToTheTrainer) {
    gc::trainer* t = gWorld.regionTrainer(1, 1);
    ASSERT_NE(t, nullptr);
    gc::raceNote note;
    note.kind = 6;
    // For a kind 6 note the horseId field carries a trainer's id; the fill moves it to trainerId
    // and leaves the view's horseId at 0.
    note.horseId = t->id;
    note.amount = 250;
    note.valueA = 3;
    gRaceNotes.add(note);
    RaceNoteView v{};
    ASSERT_TRUE(fillRaceNoteView(v, 1));
    EXPECT_EQ(v.horseId, 0);
    EXPECT_EQ(v.trainerId, t->id);
    EXPECT_EQ(v.amount, 250);
    EXPECT_EQ(std::string(v.detail),
              fillTemplate(loc_text(1035), {t->name, "3", formats::currencySymbol(), "250"}));
    EXPECT_EQ(std::string(v.title), fillTemplate(loc_text(1034), {t->name}));

    // A missing note: still true, and the view is cleared.
    std::memset(&v, 0xAB, sizeof v);
    EXPECT_TRUE(fillRaceNoteView(v, 9));
    EXPECT_EQ(v.horseId, 0);
    EXPECT_STREQ(v.title, "");
}

// A missing note still fills (a cleared view), so the screens count the notes rather than read
// until a fill fails.
TEST_F(RaceViewTest, TheNoteCountIsTheNotesOfTheRace) {
    EXPECT_EQ(GameFacade::raceNoteCount(), 0);
    gc::raceNote note;
    note.kind = 6;
    gRaceNotes.add(note);
    gRaceNotes.add(note);
    EXPECT_EQ(GameFacade::raceNoteCount(), 2);
    gRaceNotes.clear();
    EXPECT_EQ(GameFacade::raceNoteCount(), 0);
}

TEST_F(RaceViewTest, HorseNoteNamesTheHorseAndItsTrainer) {
    gc::horse* h = nullptr;
    // The detail text takes the trainer's name, so a horse without a trainer would not do; the
    // first slot that has both ends the search.
    for (gc::horseSlot* s : gWorld.horseSlots)
        if (s != nullptr && s->holdsHorse() && s->horse()->trainer() != nullptr) { h = s->horse(); break; }
    ASSERT_NE(h, nullptr);
    gc::raceNote note;
    note.kind = 1;
    note.horseId = h->id;
    note.amount = 1200;
    gRaceNotes.add(note);
    RaceNoteView v{};
    ASSERT_TRUE(fillRaceNoteView(v, 1));
    EXPECT_EQ(v.horseId, h->id);
    EXPECT_EQ(v.trainerId, 0);
    EXPECT_EQ(std::string(v.detail), fillTemplate(loc_text(1026), {h->trainer()->name, formats::currencySymbol(),
                                                                  "1200", h->name}));
}

}  // namespace
