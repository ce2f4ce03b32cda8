// The newspaper of the betting game over a real new game, driven through the window's events:
// the front page's index of sections, the racing cards with their runner clicks, the results
// against the form book, the close-season notice, the page turns in wide layouts and the ways back.
#include <gtest/gtest.h>

#include "app/gui/buttons.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/app_settings.h"
#include "app/gui/gui_manager.h"
#include "app/gui/screen_metrics.h"
#include "app/gui/sound_bank.h"
#include "app/screen_flow.h"
#include "facade/game_facade.h"
#include "facade/race_day_block.h"
#include "facade/views/horse_view.h"
#include "framework/core/KMiscTools.h"
#include "model/betting/bookmaker.h"
#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/news/football_league.h"
#include "model/news/newspaper.h"
#include "model/rules/entry_checks.h"
#include "model/world/world.h"
#include "screens/common/form_card_request.h"
#include "screens/retro/paper_pages.h"
#include "screens/retro/paper_screen.h"
#include "screens/retro/retro_clock.h"
#include "screens/retro/retro_pages.h"
#include "tests/screens/betting_game_window.h"
#include "tests/screens/layout_child.h"
#include "tests/support/drawn_texts.h"

namespace {

constexpr int kMinutesPerDay = 24 * 60;
constexpr int kRefusalSound = 9;

class RetroPaper : public screentest::BettingGameWindow {
protected:
    void SetUp() override {
        BettingGameWindow::SetUp();
        if (IsSkipped() || !g_gui) return;
        resetPaperPages();
    }
    // The hub opens the paper on top of itself.
    static void openPaper() {
        pushScreen(kScreenTeletext);
        frame();
        frame();
    }
    static void openPage(int page) {
        openPaper();
        clickEntry(page);
        ASSERT_EQ(g_paperPage, page);
        frame();
    }
    static void clickEntry(int id) {
        const GuiHoverText* entry = g_gui->findHoverText(id);
        ASSERT_NE(entry, nullptr) << "no section " << id;
        clickAt(entry->x + 10, entry->y + entry->height / 2);
    }
    // Minutes pass on the play clock until the minute of the day; races run at their off times.
    static void passUntil(int minuteOfDay) {
        int hour = 0, minute = 0;
        GameFacade::getPlayClock(&hour, &minute, nullptr);
        passRetroTime((minuteOfDay - hour * 60 - minute + kMinutesPerDay) % kMinutesPerDay);
    }
    // The day's form cards from the newest back, with the day before, as the form book holds them.
    static std::vector<int> expectedResultCards() {
        std::vector<int> cards;
        gc::RaceCardView card;
        if (!GameFacade::getLatestFormCard(&card)) return cards;
        const int newest = GameFacade::currentFormCardIndex() + 1;
        const int day = card.dayOfYear, year = card.year;
        for (int n = newest; n >= 1 && GameFacade::getFormCard(n, &card, false); --n) {
            if (card.year != year || (card.dayOfYear != day && card.dayOfYear != day - 1)) break;
            cards.push_back(n);
        }
        return cards;
    }
    static std::vector<int> shownIds() {
        std::vector<int> ids;
        for (const PaperClick& c : g_paperClicks) ids.push_back(c.id);
        return ids;
    }
    // Every id the page shows, turning pages to its last one.
    static std::vector<int> idsOfAllPages() {
        std::vector<int> ids;
        std::set<int> seen;
        for (int guard = 0; guard < 60; ++guard) {
            for (int id : shownIds())
                if (seen.insert(id).second) ids.push_back(id);
            const int before = g_firstColumn;
            if (!clickButton(kButtonPaperNextPage)) break;
            frame();
            if (g_firstColumn == before) break;
        }
        return ids;
    }
    static bool horseHasForm(int horseId, HorseView& horse) {
        return GameFacade::getHorseView(horse, horseId) && (horse.flatForm[0] != '\0' || horse.jumpsForm[0] != '\0');
    }
    // The season's last day, as its day close reaches it.
    static void reachLastDayOfSeason() {
        passUntil(0);
        gGame.today = gWorld.seasonEnd() - 1;
        passUntil(60);
        ASSERT_EQ(GameFacade::currentDay(), gWorld.seasonEnd());
    }
};

TEST_F(RetroPaper, TodaysCardsLeaveTheIndexOnceRacingIsOverAndTheOthersMoveUp) {
    const int firstY = static_cast<int>(g_screenScaleY * 300) + 70;
    const struct {
        int id;
        const char* text;
    } sections[] = {{kSectionTomorrowsCards, "Tommorow's cards"},
                    {kSectionResults, "Horse racing results"},
                    {kSectionFootballTables, "Football Tables"},
                    {kSectionFootballFixtures, "Football Fixtures"}};
    ASSERT_FALSE(GameFacade::isRacingDayOver());
    openPaper();
    const GuiHoverText* today = g_gui->findHoverText(kSectionTodaysCards);
    ASSERT_NE(today, nullptr);
    EXPECT_EQ(today->text, "Today's racing cards");
    EXPECT_EQ(today->y, firstY);
    EXPECT_EQ(today->x, static_cast<int>(g_screenScaleX * 120));
    for (std::size_t k = 0; k < std::size(sections); ++k) {
        const GuiHoverText* entry = g_gui->findHoverText(sections[k].id);
        ASSERT_NE(entry, nullptr) << sections[k].text;
        EXPECT_EQ(entry->text, sections[k].text);
        EXPECT_EQ(entry->y, firstY + 70 * static_cast<int>(k + 1)) << sections[k].text;
    }
    frame("paper_front_page.png");

    passUntil(0);
    ASSERT_TRUE(GameFacade::isRacingDayOver());
    setScreen(kScreenTeletext);
    frame();
    EXPECT_EQ(g_gui->findHoverText(kSectionTodaysCards), nullptr);
    for (std::size_t k = 0; k < std::size(sections); ++k) {
        const GuiHoverText* entry = g_gui->findHoverText(sections[k].id);
        ASSERT_NE(entry, nullptr) << sections[k].text;
        EXPECT_EQ(entry->y, firstY + 70 * static_cast<int>(k)) << sections[k].text;
    }
}

// Every runner row of today's cards has its price in the Odds column: the market's where the race
// is priced, else the race's morning price, a forecast of a whole book with its favourite.
TEST_F(RetroPaper, EveryRunnerOfTodaysCardsHasAnEntryInTheOddsColumn) {
    testsupport::DrawnTexts drawn;
    openPage(kSectionTodaysCards);
    ASSERT_FALSE(g_paperClicks.empty());
    const RaceDayData& day = paperTodayView();
    int rows = 0, forecastRows = 0;
    for (const PaperClick& row : g_paperClicks) {
        const testsupport::DrawnText* odds = nullptr;
        for (const testsupport::DrawnText& t : drawn.all())
            if (static_cast<int>(t.x) == row.x + 550 && static_cast<int>(t.y) == row.y) odds = &t;
        ASSERT_NE(odds, nullptr) << "row at " << row.x << "," << row.y;
        for (int m = 1; m <= day.meetingCount; ++m)
            for (int r = 1; r <= day.meetings[m].raceCount; ++r) {
                const RaceDayRace& race = day.meetings[m].races[r];
                MorningPrices morning{};
                ASSERT_TRUE(GameFacade::morningPrices(1, m, r, &morning));
                ASSERT_EQ(morning.runners, race.runners);
                for (int i = 1; i <= race.runners; ++i) {
                    if (race.horseId[i] != row.id) continue;
                    const bool priced = race.priceText[i] != nullptr && *race.priceText[i] != '\0';
                    EXPECT_EQ(odds->text, priced ? std::string(race.priceText[i]) : std::string(morning.text[i]));
                    if (!priced && race.runners >= 2) {
                        ++forecastRows;
                        EXPECT_NE(odds->text, "-") << "meeting " << m << " race " << r << " runner " << i;
                    }
                }
            }
        ++rows;
    }
    EXPECT_GT(rows, 0);
    EXPECT_GT(forecastRows, 0) << "the races after the current one are forecast";
    // Each forecast is a book: every runner on the ladder, a favourite, and chances that add up
    // to a bookmaker's overround.
    for (int m = 1; m <= day.meetingCount; ++m)
        for (int r = 1; r <= day.meetings[m].raceCount; ++r) {
            MorningPrices morning{};
            ASSERT_TRUE(GameFacade::morningPrices(1, m, r, &morning));
            if (morning.runners < 2) continue;
            double book = 0;
            int favourites = 0;
            for (int i = 1; i <= morning.runners; ++i) {
                EXPECT_GE(morning.step[i], 1);
                EXPECT_LE(morning.step[i], gc::kLadderSteps);
                book += 1.0 / (gc::bookmaker::oddsValue(morning.step[i]) + 1.0);
                const std::string text = morning.text[i];
                if (text.back() == 'f') ++favourites;
            }
            EXPECT_GE(favourites, 1) << "meeting " << m << " race " << r;
            EXPECT_GT(book, 1.0) << "meeting " << m << " race " << r;
            EXPECT_LT(book, 2.0) << "meeting " << m << " race " << r;
        }
    frame("paper_todays_odds.png");
}

// The cards' morning prices are priced apart from the game: the forecast is the same at each
// reading, the game's random sequence runs on as if nothing had been drawn, and a save made after
// pricing every race of today and tomorrow is byte for byte the save made before.
TEST_F(RetroPaper, MorningPricesLeaveTheGamesDrawsAndItsSaveAsTheyWere) {
    const auto save = [](const char* name) {
        const std::filesystem::path path = savesDir() / name;
        EXPECT_TRUE(GameFacade::saveGame(path.string().c_str(), dataFolder().c_str(), 0));
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const auto draws = [] {
        std::vector<int> out;
        for (int k = 0; k < 16; ++k) out.push_back(randInt(32768));
        return out;
    };
    const auto priceAll = [] {
        std::vector<std::vector<int>> steps;
        for (int windowDay = 1; windowDay <= 2; ++windowDay)
            for (int m = 1; m < kBlockMeetingEntries; ++m)
                for (int r = 1; r < kBlockRaceEntries; ++r) {
                    MorningPrices morning{};
                    if (!GameFacade::morningPrices(windowDay, m, r, &morning)) continue;
                    steps.emplace_back(morning.step + 1, morning.step + 1 + morning.runners);
                }
        return steps;
    };
    const std::string before = save("before.sav");
    ASSERT_FALSE(before.empty());

    seedRandom(123);
    const std::vector<int> unread = draws();
    seedRandom(123);
    const std::vector<std::vector<int>> first = priceAll();
    const std::vector<std::vector<int>> again = priceAll();
    EXPECT_EQ(draws(), unread);
    ASSERT_GT(first.size(), 2u) << "today's and tomorrow's races";
    EXPECT_EQ(first, again);
    EXPECT_TRUE(save("after.sav") == before) << "the saved game changed";
}

TEST_F(RetroPaper, TomorrowsCardsOnTheSeasonsLastDayShowTheChristmasBreak) {
    ASSERT_GE(GameFacade::programmeDayCount(), 2);
    EXPECT_EQ(GameFacade::programmeDayCount(), 37) << "the programme window runs on past the season's end";
    openPage(kSectionTomorrowsCards);
    EXPECT_FALSE(g_paperClicks.empty()) << "tomorrow's runners are on the page";
    frame("paper_tomorrows_cards.png");

    // The day moves on to the season's last while the page is open: the page drawn again has
    // no runner rows left from the day before.
    reachLastDayOfSeason();
    RaceDayData tomorrow{};
    ASSERT_TRUE(GameFacade::getProgrammeDay(2, &tomorrow));
    ASSERT_EQ(tomorrow.meetingCount, 0) << "no racing after the season's last day";
    setScreen(kScreenTeletext);
    frame();
    frame();
    EXPECT_EQ(g_paperPage, kSectionTomorrowsCards);
    EXPECT_TRUE(g_paperClicks.empty());
    EXPECT_EQ(g_gui->findButton(kButtonPaperNextPage), nullptr);
    frame("paper_christmas_break.png");
}

TEST_F(RetroPaper, ARunnerWithFormOpensItsFormCardsAndOneWithoutIsRefused) {
    // A horse out for the first time: the second runner of the first race has no figures.
    const RaceDayRace& first = paperTodayView().meetings[1].races[1];
    ASSERT_GE(first.runners, 2);
    gc::horse* debutant = gWorld.horse(first.horseId[2]);
    ASSERT_NE(debutant, nullptr);
    debutant->career.flatForm[0] = debutant->career.jumpsForm[0] = '\0';
    openPage(kSectionTodaysCards);
    ASSERT_FALSE(g_paperClicks.empty());
    const PaperClick* withForm = nullptr;
    const PaperClick* without = nullptr;
    HorseView horse{};
    // Other debutants may come before it on the cards.
    for (const PaperClick& row : g_paperClicks) {
        const bool form = horseHasForm(row.id, horse);
        if (form && !withForm) withForm = &row;
        if (row.id == first.horseId[2] && !without) without = &row;
    }
    frame("paper_todays_cards.png");
    ASSERT_NE(without, nullptr);
    EXPECT_FALSE(horseHasForm(without->id, horse));
    ASSERT_NE(withForm, nullptr) << "a new game's fields have raced horses";
    const PaperClick refused = *without, opened = *withForm;

    ASSERT_TRUE(g_gui->soundBank()->hasEffect(kRefusalSound)) << "the GUI has its effects (SDL's dummy audio driver, as ctest sets it)";
    g_gui->playSound(1);
    clickAt(refused.x + 200, refused.y + 18);
    EXPECT_EQ(g_gui->soundBank()->lastEffect(), kRefusalSound);
    EXPECT_EQ(g_screenId, kScreenTeletext);

    ASSERT_TRUE(horseHasForm(opened.id, horse));
    const std::string name = horse.name;
    clickAt(opened.x + 200, opened.y + 18);
    EXPECT_EQ(g_screenId, kScreenFormCard);
    EXPECT_EQ(g_formSearchName, name);
    EXPECT_EQ(g_handOver.id, opened.id);
}

TEST_F(RetroPaper, TheResultsPageShowsTheDaysFormCardsNewestFirst) {
    passUntil(16 * 60);
    const std::vector<int> expected = expectedResultCards();
    ASSERT_GE(expected.size(), 2u) << "races have run today";
    openPage(kSectionResults);
    frame("paper_results.png");
    const std::vector<int> firstPage = shownIds();
    ASSERT_FALSE(firstPage.empty());
    EXPECT_EQ(firstPage, std::vector<int>(expected.begin(), expected.begin() + static_cast<long>(firstPage.size())));
    EXPECT_EQ(idsOfAllPages(), expected) << "the pages run to the last result";

    // A click on a race block opens its form card.
    g_firstColumn = 1;
    setScreen(kScreenTeletext);
    frame();
    const PaperClick race = g_paperClicks.front();
    clickAt(race.x + 300, race.y + 25);
    EXPECT_EQ(g_screenId, kScreenFormCard);
    EXPECT_EQ(requestedFormCard(), race.id);
}

TEST_F(RetroPaper, TheFootballSectionsOpenTheFootballPageToRead) {
    const struct {
        int section;
        bool fixturesOnly, results;
    } cases[] = {{kSectionFootballTables, false, false}, {kSectionFootballFixtures, true, false}};
    for (const auto& c : cases) {
        g_couponReadOnly = false;
        g_couponFixturesOnly = g_couponResults = !c.fixturesOnly;
        setScreen(kScreenLifeSimHub);
        openPaper();
        clickEntry(c.section);
        EXPECT_EQ(g_screenId, kScreenFootballCoupon) << c.section;
        EXPECT_TRUE(g_couponReadOnly) << c.section;
        EXPECT_EQ(g_couponFixturesOnly, c.fixturesOnly) << c.section;
        EXPECT_EQ(g_couponResults, c.results) << c.section;
    }
}

TEST_F(RetroPaper, LatestFootballResultsStandInTheIndexForFiveDaysAfterTheRound) {
    openPaper();
    EXPECT_EQ(g_gui->findHoverText(kSectionFootballResults), nullptr) << "no round played yet";
    gFootballLeague.playRoundAtOnce();
    const int roundDay = GameFacade::footballRoundDay();
    ASSERT_GT(roundDay, 0);
    ASSERT_GT(GameFacade::fixtureCountNextRound(3), 0) << "division 3 has last week's results";
    const struct {
        int daysAfter;
        bool shown;
    } cases[] = {{0, true}, {1, true}, {5, true}, {6, false}};
    for (const auto& c : cases) {
        gGame.today = roundDay + c.daysAfter;
        setScreen(kScreenTeletext);
        frame();
        const GuiHoverText* entry = g_gui->findHoverText(kSectionFootballResults);
        EXPECT_EQ(entry != nullptr, c.shown) << c.daysAfter << " days after the round";
        if (entry) {
            EXPECT_EQ(entry->text, "Latest football results");
            EXPECT_EQ(entry->y, g_gui->findHoverText(kSectionFootballFixtures)->y + 70);
        }
    }
    gGame.today = roundDay;
    setScreen(kScreenTeletext);
    frame();
    g_couponResults = g_couponFixturesOnly = false;
    clickEntry(kSectionFootballResults);
    EXPECT_EQ(g_screenId, kScreenFootballCoupon);
    EXPECT_TRUE(g_couponReadOnly);
    EXPECT_FALSE(g_couponFixturesOnly);
    EXPECT_TRUE(g_couponResults);
}

TEST_F(RetroPaper, OnlyAMeetingPreviewTakesItsCoursePicture) {
    // A preview's subject is its course; the paper's other items name a horse, a trainer or an owner.
    constexpr int kPreviewCourse = 3;
    // A horse's story beside it: its subject is a horse, not a course (a paper of the first day may
    // hold no such item of its own now that old items are purged).
    gNews.addItem("Entry", "A horse is entered.", gc::kNewsEntry, 1, 0, 0, 0, false, 1, nullptr, nullptr);
    gNews.addItem("Preview", "The going is good.", gc::kNewsMeetingPreview, kPreviewCourse, 0, 0, 0, false, 1, nullptr, nullptr);
    const int items = GameFacade::newsItemCount();
    bool other = false;
    for (int n = 1; n <= items; ++n) {
        int subject = 0;
        ASSERT_NE(GameFacade::getNewsItem(n, &subject, nullptr, false), nullptr);
        const bool preview = GameFacade::newsItemValue(n, 0, false) == gc::kNewsMeetingPreview;
        other = other || (!preview && subject != 0);
        EXPECT_EQ(paperNewsCourse(n), preview ? subject : 0) << "item " << n;
    }
    EXPECT_EQ(paperNewsCourse(items), kPreviewCourse);
    EXPECT_EQ(paperNewsCourse(items + 1), 0);
    EXPECT_TRUE(other) << "the paper has an item about a horse";
}

// The day's own paper, as the day's steps wrote it: the preview written when the day began leads,
// though it is not the paper's first item (the stories of the fields made before it come first).
struct FrontPageNews {
    std::string headline, tipLine, newestStory;
};

FrontPageNews frontPageNews() {
    FrontPageNews news;
    const int lead = paperLeadItem();
    EXPECT_EQ(GameFacade::newsItemValue(lead, 0, false), gc::kNewsMeetingPreview);
    int date = 0;
    const char* headline = GameFacade::getNewsHeadline(lead, &date, false);
    EXPECT_EQ(date, GameFacade::currentDay());
    const char* tipLine = GameFacade::newsTipLine(lead, false);
    news.headline = headline != nullptr ? headline : "";
    news.tipLine = tipLine != nullptr ? tipLine : "";
    for (int n = GameFacade::newsItemCount(); n >= 1 && news.newestStory.empty(); --n)
        if (n != lead && GameFacade::newsItemValue(n, 0, false) != gc::kNewsMeetingPreview)
            news.newestStory = GameFacade::getNewsHeadline(n, nullptr, false);
    EXPECT_FALSE(news.headline.empty() || news.tipLine.empty() || news.newestStory.empty());
    return news;
}

// Whether a headline was drawn: a wrapped one is drawn line by line, so its first word is enough.
bool drewHeadline(const testsupport::DrawnTexts& drawn, const std::string& headline) {
    return drawn.any(headline.substr(0, headline.find(' ')));
}

TEST_F(RetroPaper, TheFrontPageLeadsWithTodaysPreviewAndNothingRunsOffThePage) {
    const FrontPageNews news = frontPageNews();
    testsupport::DrawnTexts drawn;
    openPaper();
    ASSERT_EQ(g_screenId, kScreenTeletext);
    EXPECT_TRUE(drewHeadline(drawn, news.headline)) << news.headline;
    for (const testsupport::DrawnText& t : drawn.all()) EXPECT_LT(t.y, g_gameHeight) << t.text;
}

TEST_F(RetroPaper, BackLeavesASectionForTheFrontPageAndTheFrontPageForTheHub) {
    const struct {
        const char* how;
        int page;
        bool closeButton;
        ScreenId screen;
        int pageAfter;
    } cases[] = {{"Back on a section", kSectionResults, false, kScreenTeletext, 0},
                 {"close on a section", kSectionTodaysCards, true, kScreenTeletext, 0},
                 {"Back on the front page", 0, false, kScreenLifeSimHub, 0},
                 {"close on the front page", 0, true, kScreenLifeSimHub, 0}};
    for (const auto& c : cases) {
        setScreen(kScreenLifeSimHub);
        g_gui->clearHistory();
        resetPaperPages();
        if (c.page != 0) openPage(c.page);
        else openPaper();
        ASSERT_TRUE(clickButton(c.closeButton ? kButtonPaperClose : kButtonBack)) << c.how;
        frame();
        EXPECT_EQ(g_screenId, c.screen) << c.how;
        EXPECT_EQ(g_paperPage, c.pageAfter) << c.how;
        EXPECT_EQ(g_gui->history().count(), c.screen == kScreenTeletext ? 1 : 0) << c.how;
    }
}

// The close button and Back lie side by side, each drawn whole, on the front page and a section.
TEST_F(RetroPaper, TheCloseButtonStandsClearOfBack) {
    for (int page : {0, static_cast<int>(kSectionTodaysCards)}) {
        setScreen(kScreenLifeSimHub);
        g_gui->clearHistory();
        resetPaperPages();
        if (page != 0) openPage(page);
        else openPaper();
        const GuiButton* close = g_gui->findButton(kButtonPaperClose);
        const GuiButton* back = g_gui->findButton(kButtonBack);
        ASSERT_NE(close, nullptr);
        ASSERT_NE(back, nullptr);
        EXPECT_LE(close->x + close->picture.width(), back->x) << "page " << page;
        EXPECT_GE(close->x, 0);
    }
}

TEST_F(RetroPaper, BackToTheRaceViewRestartsThePlayClock) {
    // The betting shop opens the paper on its results with the clock paused.
    resetPaperPages();
    g_paperPage = kSectionResults;
    g_openedFromRaceView = true;
    pauseRetroClock();
    openPaper();
    ASSERT_TRUE(GameFacade::isPlayClockPaused());
    ASSERT_TRUE(clickButton(kButtonBack));
    EXPECT_EQ(g_screenId, kScreenRaceView);
    EXPECT_FALSE(GameFacade::isPlayClockPaused());
}

// ---- layouts --------------------------------------------------------------------------------

std::filesystem::path layoutShot(const char* page, int layout) {
    return std::filesystem::path(KMiscTools::getExecutableFolder()) /
           ("paper_" + std::string(page) + "_layout_" + std::to_string(layout) + ".png");
}

constexpr const char* kShotPages[] = {"front", "today", "tomorrow", "results", "christmas"};

TEST(RetroPaperLayouts, EachLayoutShowsWholeColumnsAndTurnsByItsWidth) {
    if (std::system("command -v xvfb-run > /dev/null") != 0) GTEST_SKIP() << "needs xvfb-run";
    if (std::getenv(screentest::kLayoutVariable) != nullptr) GTEST_SKIP() << "a layout child runs only its own test";
    for (const auto& d : screentest::kLayoutDisplays) {
        for (const char* page : kShotPages) std::filesystem::remove(layoutShot(page, d.layout));
        EXPECT_EQ(screentest::runLayoutChild(d.display, d.layout, "RetroPaperLayoutChild.DISABLED_ReadsInItsLayout"), 0)
            << "layout " << d.layout;
        for (const char* page : kShotPages) {
            EXPECT_TRUE(std::filesystem::exists(layoutShot(page, d.layout))) << layoutShot(page, d.layout);
            std::cout << "layout " << d.layout << " screenshot: " << layoutShot(page, d.layout).string() << "\n";
        }
    }
}

class RetroPaperLayoutChild : public RetroPaper {};

TEST_F(RetroPaperLayoutChild, DISABLED_ReadsInItsLayout) {
    const char* expected = std::getenv(screentest::kLayoutVariable);
    ASSERT_NE(expected, nullptr) << "run through RetroPaperLayouts";
    const int layout = std::atoi(expected);
    ASSERT_EQ(g_gui->screenClass(), layout);
    const FrontPageNews news = frontPageNews();
    {
        testsupport::DrawnTexts drawn;
        openPaper();
        EXPECT_TRUE(drewHeadline(drawn, news.headline)) << news.headline;
        // The tip of the day has its line under the preview in every layout, the day's racing
        // stories have room in the widest.
        {
            EXPECT_TRUE(drewHeadline(drawn, news.tipLine)) << news.tipLine;
        }
        if (layout >= 2) {
            EXPECT_TRUE(drewHeadline(drawn, news.newestStory)) << news.newestStory;
        }
        for (const testsupport::DrawnText& t : drawn.all()) EXPECT_LT(t.y, g_gameHeight) << t.text;
    }
    frame(layoutShot("front", layout).filename().string());
    for (int id = kSectionTodaysCards; const GuiHoverText* entry = g_gui->findHoverText(id); ++id)
        EXPECT_LE(entry->y + entry->height, g_gameHeight) << entry->text;

    clickEntry(kSectionTodaysCards);
    frame();
    const int step = g_gameWidth / 640;
    EXPECT_EQ(g_columnStep, step);
    std::set<int> columns;
    for (const PaperClick& row : g_paperClicks) {
        columns.insert(row.x);
        EXPECT_LE(row.x + kPaperColumnWidth, g_gameWidth);
        EXPECT_LE(row.y + kPaperRowHeight, g_gameHeight - 40);
    }
    // Every whole column on the screen is laid out (a column may hold only the form lines of the
    // runners above it, so not every one has runner rows).
    EXPECT_GE(g_columnCount, step);
    EXPECT_FALSE(columns.empty());
    frame(layoutShot("today", layout).filename().string());
    ASSERT_GT(g_columnCount, step);
    ASSERT_TRUE(clickButton(kButtonPaperNextPage));
    frame();
    EXPECT_EQ(g_firstColumn, 1 + step);
    ASSERT_TRUE(clickButton(kButtonPaperPreviousPage));
    frame();
    EXPECT_EQ(g_firstColumn, 1);

    ASSERT_TRUE(clickButton(kButtonBack));
    frame();
    clickEntry(kSectionTomorrowsCards);
    frame();
    EXPECT_FALSE(g_paperClicks.empty());
    frame(layoutShot("tomorrow", layout).filename().string());

    passUntil(16 * 60);
    setScreen(kScreenTeletext);
    g_paperPage = kSectionResults;
    frame();
    frame(layoutShot("results", layout).filename().string());
    for (const PaperClick& race : g_paperClicks) EXPECT_LE(race.x + kPaperColumnWidth, g_gameWidth);

    reachLastDayOfSeason();
    g_paperPage = kSectionTomorrowsCards;
    setScreen(kScreenTeletext);
    frame();
    frame(layoutShot("christmas", layout).filename().string());
}

}  // namespace
