// Every display mode the options offer: the game size it shows, scaled to the window, with the
// pointer's hit areas exactly where the items and buttons are drawn. Each mode runs in a child
// under an X server whose desktop offers it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/gui/buttons.h"
#include "app/gui/display_setup.h"
#include "app/menu_bar.h"
#include "app/screen_flow.h"
#include "facade/game_facade.h"
#include "model/game/game_state.h"
#include "model/racing/form_book.h"
#include "model/racing/race.h"
#include "model/racing/run_history.h"
#include "model/rules/entry_checks.h"
#include "screens/frontend/screen_modes_page.h"
#include "screens/common/form_card_request.h"
#include "screens/raceday/form_card_screen.h"
#include "screens/raceday/newspaper_card.h"
#include "screens/raceday/race_day_screen.h"
#include "screens/frontend/frontend_state.h"
#include "screens/retro/retro_shared.h"
#include "tests/screens/flat_hub_window.h"
#include "tests/screens/layout_child.h"
#include "tests/screens/race_day_fixture.h"
#include "tests/screens/trainer_game_window.h"
#include "tests/support/drawn_texts.h"

namespace {

using screentest::FlatHubWindow;
using screentest::MainMenuWindow;

struct OfferedMode {
    const char* desktop;   // the X server's screen
    const char* mode;      // a row of the screen modes page there
    std::int32_t gameWidth, gameHeight;
};

// The rows the screen modes page offers on these desktops, each with the layout it shows.
constexpr OfferedMode kModes[] = {
    {"1280x1024", "1024 x 768", 1024, 768},   {"1280x1024", "1280 x 1024", 1280, 720},
    {"1600x900", "1280 x 720", 1280, 720},    {"1600x900", "1600 x 900", 1280, 720},
    {"2048x1200", "1920 x 1080", 1920, 1080}, {"2048x1200", "2048 x 1200", 1920, 1080},
};

std::string shotName(const char* what) {
    const char* mode = std::getenv(testsupport::kDisplayModeVariable);
    std::string name = std::string("display_mode_") + what + "_" + (mode ? mode : "default") + ".png";
    for (char& c : name)
        if (c == ' ') c = '_';
    return name;
}

int runModeChild(const OfferedMode& m, const char* filter) {
    setenv(testsupport::kDisplayModeVariable, m.mode, 1);
    const int status = screentest::runLayoutChild(m.desktop, -1, filter);
    unsetenv(testsupport::kDisplayModeVariable);
    return status;
}

void runInEveryMode(const char* filter) {
    if (std::system("command -v xvfb-run > /dev/null") != 0) GTEST_SKIP() << "needs xvfb-run";
    if (std::getenv(screentest::kLayoutVariable) != nullptr) GTEST_SKIP() << "a layout child runs only its own test";
    for (const OfferedMode& m : kModes) EXPECT_EQ(runModeChild(m, filter), 0) << m.mode << " on " << m.desktop;
}

// In the child: the window has the mode's size and shows the game size of its layout.
void expectTheAskedMode() {
    const char* mode = std::getenv(testsupport::kDisplayModeVariable);
    ASSERT_NE(mode, nullptr) << "run through the parent test";
    bool offered = false;
    for (int n : screenModeRows()) offered = offered || std::string(g_displayModes.modeText(n)) == mode;
    EXPECT_TRUE(offered) << mode << " is a row of the screen modes page";
    EXPECT_EQ(std::to_string(g_windowWidth) + " x " + std::to_string(g_windowHeight), mode);
    for (const OfferedMode& m : kModes)
        if (std::string(m.mode) == mode) {
            EXPECT_EQ(g_gameWidth, m.gameWidth);
            EXPECT_EQ(g_gameHeight, m.gameHeight);
        }
}

TEST(DisplayModes, TheMainMenuActsWhereItsItemsAreDrawn) { runInEveryMode("DisplayModeMenu.DISABLED_Items"); }
TEST(DisplayModes, TheFlatsButtonsLieOnTheScreenAndActWhereDrawn) { runInEveryMode("DisplayModeFlat.DISABLED_Buttons"); }
TEST(DisplayModes, TheRaceDayCardLiesWholeOnTheScreenAndActsWhereDrawn) { runInEveryMode("DisplayModeCard.DISABLED_Pages"); }
TEST(DisplayModes, TheFormCardSpreadsOverTheScreenAndPagesWhereDrawn) { runInEveryMode("DisplayModeFormCard.DISABLED_Paging"); }
TEST(DisplayModes, TheMenuBarsTabsStandClearOfTheHelpButton) { runInEveryMode("DisplayModeMenuBar.DISABLED_Tabs"); }

class DisplayModeMenu : public MainMenuWindow {};

TEST_F(DisplayModeMenu, DISABLED_Items) {
    expectTheAskedMode();
    openList();
    g_menuSaveExists = 1;   // the list with LOAD/CONTINUE GAME as its second item
    hoverItem(2);
    frame(shotName("menu"));
    // LOAD/CONTINUE GAME turns to the continue slot at once (and, with no day recorded there,
    // refuses and stays on the list).
    g_generalSettings.setInt(GeneralSettings::kCurrentSlot, 0);
    clickAt(itemX(), itemY(2));
    EXPECT_EQ(g_generalSettings.getInt(GeneralSettings::kCurrentSlot), 1) << "LOAD/CONTINUE GAME where it is drawn";
    EXPECT_EQ(g_screenId, kScreenMainMenu);
    struct Item {
        int shown;
        std::int32_t page;
    } items[] = {{3, kMenuInformation}, {4, kMenuOptions}, {5, kMenuHighScores}};
    for (const Item& item : items) {
        g_menuPage = kMenuList;
        frame();
        clickAt(itemX(), itemY(item.shown));
        EXPECT_EQ(g_menuPage, item.page) << "item " << item.shown;
    }
    g_menuPage = kMenuList;
    g_menuSaveExists = 0;
    frame();
}

class DisplayModeFlat : public FlatHubWindow {};

TEST_F(DisplayModeFlat, DISABLED_Buttons) {
    expectTheAskedMode();
    setClock(12, 0);
    openHub();
    frame(shotName("flat"));
    std::vector<std::int32_t> ids;
    for (const auto& b : g_gui->buttons())
        if (b->state >= 2) ids.push_back(b->id);
    ASSERT_FALSE(ids.empty());
    // A button's drawn area in GUI pixels.
    struct Area {
        float left, top, right, bottom;
        bool contains(std::int32_t x, std::int32_t y) const {
            return static_cast<float>(x) >= left && static_cast<float>(x) <= right && static_cast<float>(y) >= top &&
                   static_cast<float>(y) <= bottom;
        }
    };
    const auto areaOf = [](const GuiButton& b) {
        const float sx = b.scaleX != 0 ? b.scaleX : 1, sy = b.scaleY != 0 ? b.scaleY : 1;
        return Area{static_cast<float>(b.x) * sx, static_cast<float>(b.y) * sy,
                    (static_cast<float>(b.x) + static_cast<float>(b.picture.width())) * sx,
                    (static_cast<float>(b.y) + static_cast<float>(b.picture.height())) * sy};
    };
    for (std::int32_t id : ids) {
        GuiButton* b = g_gui->findButton(id);
        ASSERT_NE(b, nullptr);
        const Area area = areaOf(*b);
        EXPECT_GE(area.left, 0) << "button " << id;
        EXPECT_GE(area.top, 0) << "button " << id;
        EXPECT_LE(area.right, static_cast<float>(g_gameWidth) + 1) << "button " << id << " runs past the right edge";
        EXPECT_LE(area.bottom, static_cast<float>(g_gameHeight) + 1) << "button " << id << " runs past the bottom";
        std::int32_t x = 0, y = 0;
        ASSERT_TRUE(objectCentre(id, x, y));
        pushMouse(x, y, 0);
        frame();
        frame();
        // The button there, or one drawn over it at that point, takes the pointer.
        GuiButton* hovered = g_hoveredButtonId != 0 ? g_gui->findButton(g_hoveredButtonId) : nullptr;
        ASSERT_NE(hovered, nullptr) << "nothing hovered at button " << id << "'s drawn centre " << x << "," << y;
        EXPECT_TRUE(areaOf(*hovered).contains(x, y)) << "button " << g_hoveredButtonId << " hovered at button " << id
                                                     << "'s drawn centre " << x << "," << y;
    }
    // A click at a drawn centre acts: the figure goes to bed.
    ASSERT_TRUE(clickObject(kFlatBed));
    EXPECT_EQ(g_flat.place, kPlaceBed);
}

// A rectangle in game pixels.
struct Box {
    std::int32_t left, top, width, height;
    bool meets(const Box& o) const {
        return left < o.left + o.width && o.left < left + width && top < o.top + o.height && o.top < top + height;
    }
};

class DisplayModeCard : public screentest::RaceDayWindow {};

// Every page of a big field's card: what is drawn lies whole on the screen, the page buttons
// cover none of it, the pointer finds the runner drawn under it, and a bet image drawn there
// opens the slip for its runner.
TEST_F(DisplayModeCard, DISABLED_Pages) {
    expectTheAskedMode();
    g_cardPageStep = 1;
    g_firstRun = 1;
    growField(24);
    open(kScreenRaceDay);
    settle();
    frame(shotName("race_day_card"));
    ASSERT_GE(g_cardPageCount, 2);
    std::int32_t pages = 1;
    for (std::int32_t page = 1; page <= 20; ++page) {
        ASSERT_EQ(g_cardPage, page);
        // The first run's hint to the first bet image shows on the page that has that image.
        EXPECT_EQ(betHintShown(), page == 1) << "page " << page;
        std::vector<Box> drawn;
        // The runner rows of the columns on show (runners fill columns 1 and 2).
        for (std::int32_t k = 0; k < 2; ++k) {
            const std::int32_t x = 10 + kCardColumnPitch * (k - page + 1);
            if (g_cardColumnRows[static_cast<std::size_t>(k)] == 0 || x < 0 || x >= g_gameWidth) continue;
            const std::int32_t top = k == 0 ? kCardFirstRowY : kCardLaterColumnY;
            const std::int32_t rows = g_cardColumnRows[static_cast<std::size_t>(k)];
            if (x + kCardRowWidth <= g_gameWidth) {
                drawn.push_back({x, top, kCardRowWidth, kCardRowHeight * rows});
                continue;
            }
            // A column the screen would cut is left for a later page: none of its rows answers.
            for (std::int32_t r = 0; r < rows; ++r)
                for (std::int32_t px = x + 5; px < g_gameWidth; px += 20)
                    EXPECT_EQ(hitTestCardRow(static_cast<float>(px), static_cast<float>(top + kCardRowHeight * r + 18), false).runner, 0)
                        << "page " << page << ": column " << k + 1 << ", cut at the right edge, answers at " << px;
        }
        for (std::int32_t id = kFirstFormLineId; const GuiHoverText* line = g_gui->findHoverText(id); ++id) {
            EXPECT_GE(line->x, 0) << line->text;
            EXPECT_LE(line->x + line->width, g_gameWidth) << "page " << page << ": " << line->text;
            drawn.push_back({line->x, line->y, line->width, 33});
        }
        for (std::int32_t id : {kButtonPreviousCardPage, kButtonNextCardPage}) {
            const GuiButton* b = g_gui->findButton(id);
            if (!b) continue;
            const Box button{b->x, b->y, b->picture.width(), b->picture.height()};
            EXPECT_LE(button.left + button.width, g_gameWidth);
            EXPECT_LE(button.top + button.height, g_gameHeight);
            for (const Box& d : drawn)
                EXPECT_FALSE(button.meets(d)) << "page " << page << ": button " << id << " at " << b->x << "," << b->y
                                              << " covers what is drawn at " << d.left << "," << d.top;
        }
        // Next shows while the card goes on beyond the screen.
        if (!clickButton(kButtonNextCardPage)) break;
        settle();
        pages = page + 1;
    }
    EXPECT_EQ(g_gui->findButton(kButtonNextCardPage), nullptr);
    frame(shotName("race_day_card_last"));
    // Back on page 1, the pointer over a runner's bet image finds that runner, and a click there
    // opens its slip.
    for (std::int32_t page = pages; page > 1; --page) {
        ASSERT_TRUE(clickButton(kButtonPreviousCardPage));
        settle();
    }
    ASSERT_EQ(g_cardPage, 1);
    const std::int32_t row = std::min<std::int32_t>(g_cardColumnRows[0], 5);
    const std::int32_t x = 10 + kCardBetPartX + 30, y = kCardFirstRowY + kCardRowHeight * (row - 1) + kCardRowHeight / 2;
    pushMouse(x, y, 0);
    frame();
    frame();
    const CardRowHit hit = hitTestCardRow(g_gui->mouseX(), g_gui->mouseY(), false);
    EXPECT_EQ(hit.runner, row) << "the pointer at row " << row << "'s bet image";
    EXPECT_TRUE(hit.betPart);
    clickAt(x, y);
    EXPECT_EQ(g_screenId, kScreenBettingSlip);
    EXPECT_EQ(g_betRunner, row);
    g_firstRun = 0;
}

class DisplayModeFormCard : public screentest::RaceDayWindow {};

// The newest card of the book: its buttons lie on the screen and page where they are drawn.
TEST_F(DisplayModeFormCard, DISABLED_Paging) {
    expectTheAskedMode();
    runCurrentRace();
    const std::int32_t cards = GameFacade::formCardCount();
    ASSERT_GE(cards, 2);
    // The newest card gets the longest title a feature race gives, to stand beside "Card: n/m".
    gc::RaceCardView view;
    ASSERT_TRUE(GameFacade::getFormCard(cards, &view, false));
    std::int32_t longest = 0;
    std::size_t longestSize = std::string(GameFacade::formCardTitleText(view, true)).size();
    for (std::int32_t feature = 1; feature <= 400; ++feature) {
        view.featureRef = feature;
        const std::size_t size = std::string(GameFacade::formCardTitleText(view, true)).size();
        if (size > longestSize) {
            longest = feature;
            longestSize = size;
        }
    }
    ASSERT_NE(longest, 0);
    gFormBook.card(cards)->race->featureRef = longest;
    testsupport::DrawnTexts drawn;
    requestFormCard("*", -1);
    open(kScreenFormCard);
    ASSERT_EQ(g_screenId, kScreenFormCard);
    frame(shotName("form_card"));
    // Each runner's distance beaten is drawn whole and ends before the rating's column; the title
    // and the card's place in the search stand apart.
    const gc::RaceCardView& card = formCardView();
    const auto widthIn = [](std::int32_t font, const std::string& text) {
        g_gui->setFont(font);
        return g_gui->textWidth(text.c_str());
    };
    const auto titleX = [&drawn](const char* title) {
        for (const testsupport::DrawnText& t : drawn.all())
            if (t.text == title) return t.x;
        return -1.0f;
    };
    const float beatenX = titleX("DistBh."), ratingX = titleX("Rating");
    ASSERT_GT(beatenX, 0);
    ASSERT_GT(ratingX, beatenX);
    std::int32_t margins = 0;
    for (std::int32_t p = 1; p <= card.runners && p <= g_formCardLastRow; ++p) {
        const std::string& margin = card.marginText[static_cast<std::size_t>(card.finishOrder[static_cast<std::size_t>(p)])];
        if (margin.empty()) continue;
        ++margins;
        bool whole = false;
        for (const testsupport::DrawnText& t : drawn.all()) whole = whole || (t.text == margin && t.x == beatenX);
        EXPECT_TRUE(whole) << "place " << p << ": " << margin << " is not drawn whole in its column";
        EXPECT_LE(beatenX + static_cast<float>(widthIn(16, margin)), ratingX) << margin;
    }
    EXPECT_GT(margins, 0);
    const std::vector<testsupport::DrawnText> place = drawn.holding("Card: ");
    ASSERT_EQ(place.size(), 1u);
    // The title is the heading's text in the header band (the screen left before the card opened
    // may have drawn a line that starts as the title does).
    const std::string title = std::string(GameFacade::formCardTitleText(card, true)).substr(0, 12);
    std::vector<testsupport::DrawnText> titles;
    for (const testsupport::DrawnText& t : drawn.holding(title))
        if (t.y < 60 && t.text.find(" ran)") != std::string::npos) titles.push_back(t);
    ASSERT_FALSE(titles.empty()) << title;
    EXPECT_LE(titles.front().x + static_cast<float>(widthIn(75, titles.front().text)), place.front().x)
        << "the title " << titles.front().text << " runs into " << place.front().text;
    EXPECT_GE(titles.front().x, 0);
    for (const auto& b : g_gui->buttons()) {
        EXPECT_GE(b->x, 0) << "button " << b->id;
        EXPECT_LE(b->x + b->picture.width(), g_gameWidth) << "button " << b->id;
        EXPECT_LE(b->y + b->picture.height(), g_gameHeight) << "button " << b->id;
    }
    ASSERT_EQ(g_formCardPosition, cards);
    ASSERT_TRUE(clickButton(kButtonPreviousFormCard));
    settle();
    EXPECT_EQ(g_formCardPosition, cards - 1);
    frame(shotName("form_card_previous"));
    ASSERT_TRUE(clickButton(kButtonNextFormCard));
    settle();
    EXPECT_EQ(g_formCardPosition, cards);
}

class DisplayModeMenuBar : public screentest::TrainerGameWindow {};

// The stable menu's bar: each tab lies whole right of the help button, and a click at a tab's
// drawn centre opens its screen.
TEST_F(DisplayModeMenuBar, DISABLED_Tabs) {
    expectTheAskedMode();
    g_gui->clearHistory();
    open(kScreenStableMenu);
    ASSERT_EQ(g_screenId, kScreenStableMenu);
    frame(shotName("stable_menu"));
    const TabStrip& strip = g_gui->tabStrip();
    ASSERT_GT(strip.count(), 0);
    const GuiButton* help = g_gui->findButton(kButtonHelp);
    ASSERT_NE(help, nullptr);
    for (std::int32_t i = 1; i <= strip.count(); ++i) {
        EXPECT_GE(strip.tabLeft(i), help->x + help->picture.width()) << "tab " << i << " under the help button";
        EXPECT_LE(strip.tabLeft(i) + strip.tabWidth(i), g_gameWidth) << "tab " << i << " runs past the right edge";
    }
    std::int32_t form = 0;
    for (std::int32_t i = 1; i <= strip.count(); ++i)
        if (strip.tabValue(i) == menubar::kTabForm) form = i;
    ASSERT_NE(form, 0);
    clickAt(strip.tabLeft(form) + strip.tabWidth(form) / 2, strip.tabHeight() / 2);
    frame();
    EXPECT_NE(g_screenId, kScreenStableMenu) << "the Form tab where it is drawn";
}

}  // namespace
