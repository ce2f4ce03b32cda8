// What the race-day hub's card asks of the facade: form-book result card numbers, whether a
// horse has run, the title of a past race from its card, and a horse's yard equipment icon.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "facade/game_facade.h"
#include "facade/views/horse_view.h"
#include "model/people/trainer.h"
#include "model/racing/form_book.h"
#include "model/rules/entry_checks.h"
#include "model/world/world.h"
#include "tests/facade/new_game_fixture.h"

namespace {

class RaceDayCard : public testsupport::NewGameFixture {
protected:
    static void SetUpTestSuite() {
        startGame({});
        block = std::make_unique<RaceDayData>();
        // Days raced until some horse has run twice (the world is seeded from the clock: a few
        // days are not always enough).
        HorseView view{};
        int results = 0;
        for (int day = 0; day < 30 && (day < 4 || horseWithForm(view, results) == 0); ++day) raceDay(block.get());
    }
    static void TearDownTestSuite() {
        block.reset();
        endGame();
    }
    // A horse of the world that has form cards, and the number of them.
    static int horseWithForm(HorseView& view, int& results) {
        for (int id = 1; id <= GameFacade::horseSlotCount(); ++id) {
            if (!GameFacade::getHorseView(view, id)) continue;
            results = GameFacade::searchFormBookForHorse(&view, nullptr, 0, 0, 0, 0);
            if (results >= 2) return id;
        }
        return 0;
    }
    static inline std::unique_ptr<RaceDayData> block;
};

TEST_F(RaceDayCard, ResultCardNumbersFollowTheCurrentSearch) {
    HorseView view{};
    int results = 0;
    const int horse = horseWithForm(view, results);
    ASSERT_NE(horse, 0);
    EXPECT_EQ(GameFacade::formSearchResultCard(0), 0);
    EXPECT_EQ(GameFacade::formSearchResultCard(results + 1), 0);
    for (int k = 1; k <= results; ++k) {
        const int card = GameFacade::formSearchResultCard(k);
        EXPECT_GT(card, 0) << k;
        // The card of result k lists the horse.
        gc::RaceCardView filtered;
        ASSERT_NE(GameFacade::getFormCardFiltered(k, &filtered), nullptr);
        gc::RaceCardView byNumber;
        ASSERT_TRUE(GameFacade::getFormCard(card, &byNumber, false));
        EXPECT_EQ(byNumber.dayOfYear, filtered.dayOfYear);
        EXPECT_EQ(byNumber.courseNumber, filtered.courseNumber);
        bool listed = false;
        for (int j = 1; j <= filtered.runners; ++j) listed = listed || filtered.horseName[static_cast<std::size_t>(j)] == view.name;
        EXPECT_TRUE(listed) << k;
        // A past race's title reads as the race's own: a distance and a class, never the error text.
        const char* title = GameFacade::formCardTitleText(filtered, true);
        ASSERT_NE(title, nullptr);
        EXPECT_GT(std::strlen(title), 4u);
        EXPECT_EQ(std::strstr(title, "#ERROR"), nullptr) << title;
    }
}

TEST_F(RaceDayCard, AHorseHasRunFromTheDayOfItsFirstRun) {
    HorseView view{};
    int results = 0;
    const int horse = horseWithForm(view, results);
    ASSERT_NE(horse, 0);
    gc::horse* h = gWorld.horse(horse);
    ASSERT_NE(h, nullptr);
    const auto saved = h->career;
    EXPECT_TRUE(GameFacade::horseHasRun(horse));
    struct Case {
        int flat, jumps;
        bool run;
    } cases[] = {{-1, -1, false}, {0, -1, true}, {-1, 0, true}, {12, -1, true}, {-1, 300, true}};
    for (const Case& c : cases) {
        h->career.daysSinceRun[0] = c.flat;
        h->career.daysSinceRun[1] = c.jumps;
        EXPECT_EQ(GameFacade::horseHasRun(horse), c.run) << c.flat << " " << c.jumps;
    }
    h->career = saved;
    EXPECT_FALSE(GameFacade::horseHasRun(0));
    EXPECT_FALSE(GameFacade::horseHasRun(-5));
}

TEST_F(RaceDayCard, TheYardIconIsTheEquipmentOfTheHorsesYardEntry) {
    EXPECT_EQ(GameFacade::horseYardIcon(0), 0);
    gc::trainer* t = nullptr;
    for (int n = 1; n < 400 && t == nullptr; ++n) {
        gc::trainer* candidate = gWorld.trainer(gc::world::globalRef(1, n));
        if (candidate && !candidate->yard.empty() && candidate->yard.front().horse) t = candidate;
    }
    ASSERT_NE(t, nullptr);
    gc::yardEntry& entry = t->yard.front();
    const std::uint8_t saved = entry.pacifier;
    for (std::uint8_t kind : {0, 1, 3}) {
        entry.pacifier = kind;
        EXPECT_EQ(GameFacade::horseYardIcon(entry.horse->id), kind);
    }
    entry.pacifier = saved;
}

}  // namespace
