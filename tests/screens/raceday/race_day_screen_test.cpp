// The race-day hub in a real window: a game raced for a few days, its next race on the newspaper
// card, driven through the window's events: rows and columns of a big field, paging by buttons,
// keys and the wheel, a bet image to the betting slip, a runner and a form line to the form card,
// a horse that never ran, an empty race, and Back running the race without a race view.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "app/game_flow.h"
#include "app/menu_bar.h"
#include "app/gui/mouse_cursor.h"
#include "facade/game_facade.h"
#include "facade/views/horse_view.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/racing/form_book.h"
#include "model/world/world.h"
#include "screens/common/form_card_request.h"
#include "screens/frontend/frontend_state.h"
#include "screens/raceday/newspaper_card.h"
#include "screens/raceday/race_day_screen.h"
#include "screens/raceday/race_day_state.h"
#include "screens/retro/retro_shared.h"
#include "tests/screens/layout_child.h"
#include "tests/screens/race_day_fixture.h"
#include "tests/screens/screen_window.h"
#include "tests/support/drawn_texts.h"

namespace {

// The fixture's game with the hub's card paging a page at a time.
class RaceDayHub : public screentest::RaceDayWindow {
protected:
    void SetUp() override {
        RaceDayWindow::SetUp();
        if (!g_gui) return;
        g_cardPageStep = 1;
    }

    // The current race made a field of n runners by repeating its own runner lines (numbered as the
    // card numbers them), unlike the fixture's field of other races' horses.
    static void growField(int n) {
        RaceDayRace& r = race();
        const int have = r.runners;
        ASSERT_GT(have, 0);
        for (int i = have + 1; i <= n; ++i) {
            const int from = (i - 1) % have + 1;
            r.horseId[i] = r.horseId[from];
            r.jockeyId[i] = r.jockeyId[from];
            r.weight[i] = r.weight[from];
            r.draw[i] = static_cast<std::uint8_t>(i);
            r.number[i] = static_cast<std::uint8_t>(shownRunnerNumber(i, false));
            r.priceText[i] = r.priceText[from];
            r.colourA[i] = r.colourA[from];
            r.colourB[i] = r.colourB[from];
        }
        r.runners = n;
    }
    // Opens the hub as the go-racing pass does, and lets its held input go.
    static void openHub() {
        open(kScreenRaceDay);
        ASSERT_EQ(g_screenId, kScreenRaceDay);
    }
    // The y of the middle of runner row r of card column 1 on page 1.
    static std::int32_t rowY(std::int32_t r) { return kCardFirstRowY + kCardRowHeight * (r - 1) + 12; }
    // The first runner of column 1 whose horse has (or has not) run.
    static std::int32_t runnerThatRan(bool ran) {
        const RaceDayRace& r = race();
        for (std::int32_t i = 1; i <= r.runners && i <= g_cardColumnRows[0]; ++i) {
            HorseView v{};
            if (!GameFacade::getHorseView(v, r.horseId[i])) continue;
            const bool hasRun = GameFacade::horseHasRun(r.horseId[i]) && v.flatForm[0] != '\0';
            if (hasRun == ran) return i;
        }
        return 0;
    }
    // A key released as the window's event callback stores it.
    static void releaseKey(std::int32_t key) {
        g_lastReleasedKey = key;
        frame();
        settle();
    }
    static void wheel(int amount) {
        pushMouse(300, 400, 0);
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = amount;
        SDL_PushEvent(&e);
        frame();
        settle();
    }
    static bool pressButton(std::int32_t id) {
        const bool shown = clickButton(id);
        settle();
        return shown;
    }
    // Whether effect 1 can be heard here; otherwise the sound checks are left out.
    static bool soundsCheckable() {
        g_gui->playSound(2);
        return g_gui->soundBank() && g_gui->soundBank()->lastEffect() == 2 && g_gui->playSound(1);
    }
};

TEST_F(RaceDayHub, ABigFieldFillsColumnOneThenGoesOnAtTheTopOfColumnTwo) {
    growField(30);
    openHub();
    // Rows of 36 pixels from y 101: the column closes once a row's top would lie within 36 of the bottom.
    std::int32_t firstColumn = 0;
    for (std::int32_t top = kCardFirstRowY; top + kCardRowHeight < g_gameHeight; top += kCardRowHeight) ++firstColumn;
    EXPECT_EQ(g_cardColumnRows[0], firstColumn);
    EXPECT_EQ(g_cardColumnRows[0] + g_cardColumnRows[1], 30);
    // Every row lies whole inside the screen.
    EXPECT_LE(kCardFirstRowY + kCardRowHeight * g_cardColumnRows[0], g_gameHeight);
    EXPECT_LE(kCardLaterColumnY + kCardRowHeight * g_cardColumnRows[1], g_gameHeight);
    EXPECT_GE(g_cardPageCount, 2);
    EXPECT_EQ(g_firstBetImageX, 10 + 550);
    EXPECT_EQ(g_firstBetImageY, kCardFirstRowY + 18);
    // Hit tests: the last row of column 1, then runner 1 of column 2 on page 2 (the left column there).
    const CardRowHit last = hitTestCardRow(580, static_cast<float>(rowY(g_cardColumnRows[0])), false);
    EXPECT_EQ(last.runner, g_cardColumnRows[0]);
    EXPECT_TRUE(last.betPart);
    EXPECT_EQ(hitTestCardRow(580, static_cast<float>(rowY(g_cardColumnRows[0] + 1)), false).runner, 0);
    g_cardPage = 2;
    const CardRowHit second = hitTestCardRow(580, kCardLaterColumnY + 12, false);
    EXPECT_EQ(second.runner, g_cardColumnRows[0] + 1);
    frame("race_day_hub_big_field.png");
}

TEST_F(RaceDayHub, PagesTurnByButtonsKeysAndWheelAndStopAtBothEnds) {
    growField(30);
    openHub();
    settle();
    ASSERT_GE(g_cardPageCount, 2);
    const bool sounds = soundsCheckable();
    EXPECT_EQ(g_gui->findButton(kButtonPreviousCardPage), nullptr);
    // On page 1 the previous controls do nothing.
    g_gui->playSound(2);
    releaseKey(0);
    wheel(1);
    EXPECT_EQ(g_cardPage, 1);
    if (sounds) { EXPECT_EQ(g_gui->soundBank()->lastEffect(), 2); }
    // Next by the button, the right-arrow key and the wheel.
    ASSERT_NE(g_gui->findButton(kButtonNextCardPage), nullptr);
    ASSERT_TRUE(pressButton(kButtonNextCardPage));
    frame();
    EXPECT_EQ(g_cardPage, 2);
    if (sounds) { EXPECT_EQ(g_gui->soundBank()->lastEffect(), 1); }
    ASSERT_NE(g_gui->findButton(kButtonPreviousCardPage), nullptr);
    frame("race_day_hub_page2.png");
    ASSERT_TRUE(pressButton(kButtonPreviousCardPage));
    frame();
    EXPECT_EQ(g_cardPage, 1);
    releaseKey(3);
    frame();
    EXPECT_EQ(g_cardPage, 2);
    wheel(1);
    frame();
    EXPECT_EQ(g_cardPage, 1);
    wheel(-1);
    frame();
    EXPECT_EQ(g_cardPage, 2);
    // A step past the last page lands on it without a sound.
    g_cardPageStep = 50;
    g_gui->playSound(2);
    const std::int32_t lastBegun = g_cardPageCount;
    releaseKey(3);
    EXPECT_EQ(g_cardPage, lastBegun);
    if (sounds) { EXPECT_EQ(g_gui->soundBank()->lastEffect(), 2); }
    // Each page lays the card out further to the right; once the card is complete the last
    // page stays the last, and the next controls do nothing there.
    for (int presses = 0; presses < 40 && g_cardPage < g_cardPageCount; ++presses) {
        releaseKey(3);
        frame();
    }
    ASSERT_EQ(g_cardPage, g_cardPageCount);
    const std::int32_t lastPage = g_cardPage;
    EXPECT_EQ(g_gui->findButton(kButtonNextCardPage), nullptr);
    g_gui->playSound(2);
    releaseKey(3);
    frame();
    wheel(-1);
    frame();
    EXPECT_EQ(g_cardPage, lastPage);
    if (sounds) { EXPECT_EQ(g_gui->soundBank()->lastEffect(), 2); }
    // Back to page 1 in one step of 50, again without a sound.
    g_gui->playSound(2);
    releaseKey(0);
    frame();
    EXPECT_EQ(g_cardPage, 1);
    if (sounds) { EXPECT_EQ(g_gui->soundBank()->lastEffect(), 2); }
}

TEST_F(RaceDayHub, ABetImageOpensTheBettingSlipForItsRunner) {
    openHub();
    ASSERT_GE(g_cardColumnRows[0], 2);
    g_betRunner = 0;
    clickAt(10 + 560, rowY(2));
    EXPECT_EQ(g_screenId, kScreenBettingSlip);
    EXPECT_EQ(g_betRunner, 2);
    // Back from the slip returns to the hub on the same page.
    popScreen();
    frame();
    EXPECT_EQ(g_screenId, kScreenRaceDay);
}

TEST_F(RaceDayHub, ARunnerWithFormOpensItsFormCardsByName) {
    openHub();
    const std::int32_t runner = runnerThatRan(true);
    if (runner == 0) GTEST_SKIP() << "no runner of this race has run yet";
    HorseView v{};
    ASSERT_TRUE(GameFacade::getHorseView(v, race().horseId[runner]));
    g_formSearchName.clear();
    clickAt(200, rowY(runner));
    EXPECT_EQ(g_screenId, kScreenFormCard);
    EXPECT_EQ(g_formSearchName, v.name);
    EXPECT_EQ(requestedFormCardMode(), 0);
}

TEST_F(RaceDayHub, AHorseThatNeverRanGivesNoHighlightAndNoClick) {
    openHub();
    const RaceDayRace& r = race();
    ASSERT_GE(r.runners, 1);
    gc::horse* h = gWorld.horse(r.horseId[1]);
    ASSERT_NE(h, nullptr);
    const auto saved = h->career;
    h->career.daysSinceRun[0] = h->career.daysSinceRun[1] = -1;
    EXPECT_EQ(hitTestCardRow(200, static_cast<float>(rowY(1)), false).runner, 0);
    clickAt(200, rowY(1));
    EXPECT_EQ(g_screenId, kScreenRaceDay);
    // Its bet image still reacts.
    EXPECT_EQ(hitTestCardRow(580, static_cast<float>(rowY(1)), false).runner, 1);
    h->career = saved;
}

TEST_F(RaceDayHub, AFormLineOpensItsFormCardByNumber) {
    openHub();
    const GuiHoverText* line = g_gui->findHoverText(kFirstFormLineId);
    if (line == nullptr) GTEST_SKIP() << "no runner of this race has form on page 1";
    ASSERT_NE(line->value, 0);
    const std::int32_t card = line->value;
    g_formSearchName = "something";
    clickAt(line->x + line->width / 2, line->y + line->height / 2);
    EXPECT_EQ(g_screenId, kScreenFormCard);
    EXPECT_EQ(requestedFormCard(), card);
    EXPECT_TRUE(g_formSearchName.empty());
}

TEST_F(RaceDayHub, AFormBlockListsTheLatestResultsFirstAtMostTen) {
    openHub();
    // The first runner with form: its block's lines are the form lines from id 500 on.
    const RaceDayRace& r = race();
    std::int32_t results = 0;
    for (std::int32_t i = 1; i <= r.runners && results == 0; ++i) {
        HorseView v{};
        if (GameFacade::getHorseView(v, r.horseId[i])) results = GameFacade::searchFormBookForHorse(&v, nullptr, 0, 0, 0, 0);
    }
    if (results == 0) GTEST_SKIP() << "no runner of this race has form";
    const std::int32_t lines = std::min(results, kMaxFormLines);
    for (std::int32_t n = 0; n < lines; ++n) {
        const GuiHoverText* line = g_gui->findHoverText(kFirstFormLineId + n);
        if (line == nullptr) break;   // the block ran on beyond the screen
        EXPECT_EQ(line->value, GameFacade::formSearchResultCard(results - n)) << n;
    }
}

TEST_F(RaceDayHub, ARaceWithoutRunnersShowsTheHeaderAndHeadingsOnly) {
    race().runners = 0;
    openHub();
    for (std::int32_t rows : g_cardColumnRows) EXPECT_EQ(rows, 0);
    EXPECT_EQ(g_cardPageCount, 1);
    EXPECT_EQ(g_gui->findButton(kButtonNextCardPage), nullptr);
    EXPECT_EQ(g_gui->findHoverText(kFirstFormLineId), nullptr);
    EXPECT_EQ(hitTestCardRow(200, static_cast<float>(rowY(1)), false).runner, 0);
    frame("race_day_hub_no_runners.png");
}

TEST_F(RaceDayHub, EscapeStartsTheRaceWhichRunsWithoutAViewAndTheDayGoesOn) {
    screentest::UnseenRaceScreens unseen;
    const testsupport::ScopedScreens lent(unseen);
    openHub();
    const int cards = gFormBook.cardCount();
    std::int32_t meeting = 0, raceIndex = 0;
    GameFacade::currentRaceIndices(meeting, raceIndex);
    const int nextRace = dayView().meetings[meeting].races[raceIndex].runners >= 0 ? raceIndex : 0;
    pushMouse(200, rowY(1), 0);
    frame();
    g_lastReleasedKey = kKeyBack;
    frame();
    EXPECT_EQ(g_screenId, kScreenRaceView);
    frame();
    EXPECT_EQ(g_screenId, kScreenGoRacing);
    EXPECT_EQ(gFormBook.cardCount(), cards + 1);
    frame();
    // The next race's hub, or the day's close.
    EXPECT_NE(g_screenId, kScreenRaceView);
    if (g_screenId == kScreenRaceDay) {
        std::int32_t m2 = 0, r2 = 0;
        GameFacade::currentRaceIndices(m2, r2);
        EXPECT_TRUE(m2 != meeting || r2 != nextRace) << m2 << " " << r2;
        EXPECT_EQ(g_cardPage, 1);
    }
}

// A cut never splits a character of several bytes: at every width the kept start is whole
// characters, and the cut text keeps within the width.
TEST_F(RaceDayHub, ACutTextKeepsWholeCharacters) {
    g_gui->setFont(75);
    const std::string title = "1 miles 6f Class 7 Handicap (0-85) 3yo+ (Turf) (Hami. GF). \xC2\xA3" "6500 \xC2\xA3\xC2\xA3 (12 ran)";
    const std::int32_t full = g_gui->textWidth(title.c_str());
    for (std::int32_t width = g_gui->textWidth("..."); width < full; ++width) {
        std::string text = title;
        ASSERT_TRUE(shortenToWidth(text, width)) << width;
        const std::string kept = text.substr(0, text.size() - 3);
        ASSERT_EQ(title.compare(0, kept.size(), kept), 0) << text;
        EXPECT_TRUE(kept.size() == title.size() || (static_cast<unsigned char>(title[kept.size()]) & 0xC0) != 0x80)
            << "cut inside a character at width " << width << ": " << text;
        EXPECT_LE(g_gui->textWidth(text.c_str()), width) << text;
    }
}

TEST_F(RaceDayHub, LongTextsEndInDotsWithinTheirWidth) {
    g_gui->setFont(25);
    const std::string longDetails =
        "1 miles 4f Gowran Park Emerald Handicap Class 7 Handicap (0-80) 3yo+ (Turf) (Gowr. Good to Soft). GBP20000.";
    struct Case {
        std::string text;
        std::int32_t width;
        bool cut;
    } cases[] = {{"Short.", 420, false}, {longDetails, 420, true}, {longDetails, 200, true}, {"abcdef", 1, true}};
    for (Case& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(shortenToWidth(text, c.width), c.cut) << c.text;
        if (!c.cut) {
            EXPECT_EQ(text, c.text);
            continue;
        }
        ASSERT_GE(text.size(), 3u);
        EXPECT_EQ(text.substr(text.size() - 3), "...") << text;
        // What stands before the dots is the start of the text, and one character more would not fit.
        const std::string kept = text.substr(0, text.size() - 3);
        EXPECT_EQ(c.text.compare(0, kept.size(), kept), 0) << text;
        if (!kept.empty()) { EXPECT_LE(g_gui->textWidth(text.c_str()), c.width) << text; }
        if (kept.size() + 1 <= c.text.size()) {
            const std::string longer = c.text.substr(0, kept.size() + 1) + "...";
            EXPECT_GT(g_gui->textWidth(longer.c_str()), c.width) << text;
        }
    }
}

TEST_F(RaceDayHub, BackStartsTheRaceEvenWithPagesBehindTheHub) {
    screentest::UnseenRaceScreens unseen;
    const testsupport::ScopedScreens lent(unseen);
    setScreen(kScreenStableMenu);
    pushScreen(kScreenRaceDay);
    frame();
    frame();
    ASSERT_EQ(g_screenId, kScreenRaceDay);
    ASSERT_EQ(g_gui->history().count(), 1);
    ASSERT_TRUE(clickButton(kButtonBack));
    EXPECT_EQ(g_screenId, kScreenRaceView);
}

TEST_F(RaceDayHub, OnTheFirstRunTheHintsDrawAndTheCardStillAnswers) {
    g_firstRun = 1;
    openHub();
    settle();
    clickAt(10 + 560, rowY(1));
    EXPECT_EQ(g_screenId, kScreenBettingSlip);
    EXPECT_EQ(g_betRunner, 1);
    g_firstRun = 0;
}

// Each runner row starts with the runner's race-card number, the one the television, the result
// and the slips name it by, not its place in the card's list.
TEST_F(RaceDayHub, EveryRunnerRowShowsItsRaceCardNumber) {
    testsupport::DrawnTexts drawn;
    openHub();
    const RaceDayRace& r = race();
    ASSERT_GT(g_cardColumnRows[0], 1);
    int differing = 0;
    for (std::int32_t i = 1; i <= g_cardColumnRows[0]; ++i) {
        SCOPED_TRACE("runner " + std::to_string(i));
        ASSERT_NE(r.number[i], 0);
        if (r.number[i] != i) ++differing;
        std::string shown;
        for (const testsupport::DrawnText& t : drawn.all())
            if (static_cast<int>(t.x) == 10 && static_cast<int>(t.y) == kCardFirstRowY + kCardRowHeight * (i - 1)) shown = t.text;
        EXPECT_EQ(shown, std::to_string(r.number[i]));
    }
    EXPECT_GT(differing, 0) << "the draw gives this race numbers that differ from the list's order";
    frame("race_day_hub_numbers.png");
}

// The hub's page 1 names every runner of its first column with its price, and the form section
// below starts with the runs of horses that have run.
TEST_F(RaceDayHub, Screenshot) {
    testsupport::DrawnTexts drawn;
    openHub();
    const RaceDayRace& r = race();
    ASSERT_GT(g_cardColumnRows[0], 0);
    for (std::int32_t i = 1; i <= g_cardColumnRows[0] && i <= r.runners; ++i) {
        SCOPED_TRACE("runner " + std::to_string(i));
        EXPECT_TRUE(drawn.drew(GameFacade::horseName(static_cast<std::uint32_t>(r.horseId[i]))));
        ASSERT_NE(r.priceText[i], nullptr);
        EXPECT_TRUE(drawn.drew(r.priceText[i]));
    }
    EXPECT_NE(g_gui->findHoverText(kFirstFormLineId), nullptr) << "the form section shows the runs";
    frame("race_day_hub.png");
}

// The hub in the three GUI layouts: each runs in a child of this program under an X server of
// the size that makes the game choose it (as the save-slot layout test does) and leaves a
// screenshot of page 1 for a person to look at.
std::filesystem::path layoutShot(int layout) {
    return std::filesystem::path(KMiscTools::getExecutableFolder()) / ("race_day_hub_layout_" + std::to_string(layout) + ".png");
}

TEST(RaceDayHubLayouts, EachLayoutShowsTheCardWhole) {
    screentest::expectShotInEveryLayout("RaceDayHubLayoutChild.DISABLED_ReadsInItsLayout", layoutShot);
}

class RaceDayHubLayoutChild : public RaceDayHub {};

TEST_F(RaceDayHubLayoutChild, DISABLED_ReadsInItsLayout) {
    const char* expected = std::getenv(screentest::kLayoutVariable);
    ASSERT_NE(expected, nullptr) << "run through RaceDayHubLayouts";
    ASSERT_EQ(g_gui->screenClass(), std::atoi(expected));
    growField(24);
    g_firstRun = 1;
    openHub();
    settle();
    // A first run's hint to the bet images lies on the screen and leaves every runner row clear.
    const TipPlace hint = betHintPlace();
    EXPECT_GT(hint.width, 0);
    EXPECT_GE(hint.x, 0);
    EXPECT_GE(hint.y, 0);
    EXPECT_LE(hint.x + hint.width, g_gameWidth);
    EXPECT_LE(hint.y + hint.height, g_gameHeight);
    for (std::size_t k = 0; k < g_cardColumnRows.size(); ++k) {
        const std::int32_t top = k == 0 ? kCardFirstRowY : kCardLaterColumnY;
        const std::int32_t x = 10 + kCardColumnPitch * static_cast<std::int32_t>(k);
        EXPECT_FALSE(g_cardColumnRows[k] > 0 && hint.overlaps(x, top, kCardRowWidth, kCardRowHeight * g_cardColumnRows[k]))
            << "the hint covers runners of column " << k + 1;
    }
    // Every runner row lies whole on the screen, and the page buttons inside it.
    std::int32_t rows = 0;
    for (std::size_t k = 0; k < g_cardColumnRows.size(); ++k) {
        const std::int32_t top = k == 0 ? kCardFirstRowY : kCardLaterColumnY;
        EXPECT_LE(top + kCardRowHeight * g_cardColumnRows[k], g_gameHeight) << "column " << k + 1;
        rows += g_cardColumnRows[k];
    }
    EXPECT_EQ(rows, 24);
    if (const GuiButton* next = g_gui->findButton(kButtonNextCardPage)) {
        EXPECT_LE(next->x + next->picture.width(), g_gameWidth);
        EXPECT_LE(next->y + next->picture.height(), g_gameHeight);
    }
    // Form lines stay inside their column and on the screen.
    for (std::int32_t id = kFirstFormLineId; const GuiHoverText* line = g_gui->findHoverText(id); ++id) {
        const std::int32_t columnX = 10 + (line->x - 10) / kCardColumnPitch * kCardColumnPitch;
        EXPECT_LE(line->x + line->width, columnX + kCardRowWidth) << line->text;
        EXPECT_LE(line->y + 33, g_gameHeight) << line->text;
    }
    // The form section's headings lie on the screen, also at the top of a column.
    if (const GuiHoverText* first = g_gui->findHoverText(kFirstFormLineId)) { EXPECT_GE(first->y - 18 - 34, 0); }
    frame(layoutShot(std::atoi(expected)).filename().string());
    g_firstRun = 0;
}

// The menu bar opens the hub for a new race (Go, a save's result, the next player) through its
// view reset, which starts the card again from page 1; other screens leave the card alone.
TEST(RaceDayEntry, TheMenuBarsWayIntoTheHubStartsFromAClearedRaceDayState) {
    registerScreens();
    ASSERT_EQ(&screenServices(), &programScreens());
    g_cardPage = 3;
    g_cardPageCount = 4;
    findScreen(kScreenTraining)->reset();
    EXPECT_EQ(g_cardPage, 3);
    findScreen(kScreenRaceDay)->reset();
    EXPECT_EQ(g_cardPage, 1);
    EXPECT_EQ(g_cardPageCount, 1);
}

}  // namespace
