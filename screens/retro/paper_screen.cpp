// The newspaper on the flat's table, also opened from the betting shop on its results page: the
// front page's news and index, the racing sections paged sideways, and the football sections,
// which open the football page in its reading modes.
#include "screens/retro/paper_screen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/game_flow.h"
#include "app/gui/buttons.h"
#include "app/gui/gui_manager.h"
#include "app/gui/screen_metrics.h"
#include "app/screen_flow.h"
#include "facade/door/day_steps.h"
#include "facade/door/game.h"
#include "facade/door/race_run.h"
#include "facade/door/racing_facts.h"
#include "facade/door/side_activities.h"
#include "facade/door/texts.h"
#include "facade/door/views.h"
#include "facade/race_day_block.h"
#include "facade/views/course_view.h"
#include "facade/views/horse_view.h"
#include "screens/common/form_card_request.h"
#include "screens/common/portraits.h"
#include "screens/common/screen_header.h"
#include "screens/common/screen_state.h"
#include "screens/retro/paper_pages.h"
#include "screens/retro/retro_clock.h"
#include "screens/retro/retro_effects.h"
#include "screens/retro/retro_pages.h"

std::int32_t g_firstColumn = 1, g_columnCount = 1, g_columnStep = 1;
std::int32_t g_paperPage = 0;
bool g_openedFromRaceView = false;

namespace {

constexpr const char* kPagePicture = "gfx/oldschool/bd/paper1.jpg";
constexpr const char* kFootballPicture = "gfx/oldschool/football2.png";
constexpr std::uint32_t kRuleColour = 0xff323232;
constexpr std::int32_t kKeyLeft = 0;
constexpr std::int32_t kKeyRight = 3;
constexpr std::int32_t kPageSound = 1;
constexpr std::int32_t kRefusalSound = 9;
constexpr std::int32_t kSectionSpacing = 70;
constexpr std::int32_t kFootballResultsDivision = 3;
constexpr std::int32_t kFootballResultsDays = 5;
constexpr std::int32_t kPictureWidth = 250;
constexpr std::int32_t kFontHeadline = 74;
constexpr std::int32_t kFontStory = 73;
constexpr unsigned char kMeetingPreviewKind = 21;

enum PaperPage : std::int32_t { kFrontPage = 0, kTodaysCardsPage = 1, kTomorrowsCardsPage = 2, kResultsPage = 3 };

float scaleX() { return g_screenScaleX; }
float scaleY() { return g_screenScaleY; }

// A text box in the font from (x1, y) to (x2, the bottom); answers its height.
std::int32_t textBox(std::int32_t font, const char* text, std::int32_t x1, std::int32_t y, std::int32_t x2) {
    if (!text || !*text) return 0;
    g_gui->setFont(font);
    return g_gui->drawTextBox(text, x1, y, x2, g_gameHeight + 20);
}

std::int32_t boxHeight(std::int32_t font, const char* text, std::int32_t x1, std::int32_t x2) {
    if (!text || !*text || !g_gui->fonts()) return 0;
    g_gui->setFont(font);
    return g_gui->fonts()->current().wrapLines(text, x1, x2, nullptr, true, 0);
}

bool storyFits(const char* headline, const char* text, std::int32_t x1, std::int32_t y, std::int32_t x2) {
    return y + boxHeight(kFontHeadline, headline, x1, x2) + boxHeight(kFontStory, text, x1, x2) <= g_gameHeight - 20;
}

// A headline and its story, only when the whole of it fits above the foot of the page; answers
// its height (0 when it was left out).
std::int32_t story(const char* headline, const char* text, std::int32_t x1, std::int32_t y, std::int32_t x2) {
    if (!storyFits(headline, text, x1, y, x2)) return 0;
    const std::int32_t h = textBox(kFontHeadline, headline, x1, y, x2);
    return h + textBox(kFontStory, text, x1, y + h, x2);
}

void rule(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    g_gui->drawLinePacked(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2), static_cast<float>(y2),
                          kRuleColour);
}

std::int32_t sportsStory(std::int32_t n, std::int32_t x1, std::int32_t y, std::int32_t x2) {
    return story(GameFacade::newsBHeadline(n, nullptr, false), GameFacade::newsBItem(n, nullptr, nullptr, false), x1, y, x2);
}

std::int32_t mainStory(std::int32_t n, std::int32_t x1, std::int32_t y, std::int32_t x2) {
    return story(GameFacade::getNewsHeadline(n, nullptr, false), GameFacade::getNewsItem(n, nullptr, nullptr, false), x1, y, x2);
}

// The racing stories newest first, leaving out the lead and the meeting previews (a preview is
// only ever the lead).
std::vector<std::int32_t> racingStories(std::int32_t lead) {
    std::vector<std::int32_t> out;
    for (std::int32_t n = GameFacade::newsItemCount(); n >= 1; --n) {
        unsigned char kind = 0;
        if (n != lead && GameFacade::getNewsItem(n, nullptr, &kind, false) != nullptr && kind != kMeetingPreviewKind)
            out.push_back(n);
    }
    return out;
}

// Stories one under another from y between x and right, as many as fit whole; answers the foot
// of the last one (y when not even the first fitted).
std::int32_t drawStoryColumn(const std::vector<std::int32_t>& stories, std::int32_t x, std::int32_t right, std::int32_t y) {
    for (std::int32_t n : stories) {
        const std::int32_t h = mainStory(n, x, y, right);
        if (h == 0) break;
        y += h + 15;
    }
    return y;
}

// The sports stories after the top one, in two columns.
void drawSportsColumns(std::int32_t x, std::int32_t right, std::int32_t y, std::int32_t topStory) {
    const std::int32_t count = GameFacade::newsBCount();
    const std::int32_t middle = (x + right) / 2;
    std::int32_t left = 1;
    while (left == topStory) ++left;
    // The rules stand only over a story.
    if (left > count ||
        !storyFits(GameFacade::newsBHeadline(left, nullptr, false), GameFacade::newsBItem(left, nullptr, nullptr, false), x, y + 20,
                   middle - 10))
        return;
    rule(x, y, right, y);
    rule(middle, y, middle, g_gameHeight - 50);
    y += 20;
    const std::int32_t leftHeight = sportsStory(left, x, y, middle - 10);
    std::int32_t next = left + 1;
    while (next == topStory) ++next;
    if (leftHeight == 0 || next > count) return;
    sportsStory(next, middle + 10, y, right);
}

// The football sections open the football page to read its tables, fixtures or results.
ScreenId openFootball(bool fixturesOnly, bool results) {
    resetPaperPages();
    g_couponReadOnly = true;
    g_couponFixturesOnly = fixturesOnly;
    g_couponResults = results;
    return kScreenFootballCoupon;
}

// Opened from the betting shop, the paper goes back to its race view with the play clock running.
bool backToRaceView() {
    if (!g_openedFromRaceView) return false;
    returnToShop();
    return true;
}

ScreenId backFromPaper() {
    if (backToRaceView()) return kResultStay;
    if (g_paperPage != kFrontPage) {
        g_paperPage = kFrontPage;
        return kResultRebuild;
    }
    // The hub opened the paper on top of itself: going back to it keeps the history short.
    if (popScreen()) return kResultStay;
    return kScreenLifeSimHub;
}

ScreenId turnPage(std::int32_t direction) {
    g_firstColumn += direction * g_columnStep;
    // A turn past either end lands on the page there without a sound.
    const std::int32_t lastFirst = lastFirstColumn();
    if (g_firstColumn <= 0) g_firstColumn = 1;
    else if (g_firstColumn > lastFirst) g_firstColumn = lastFirst;
    else g_gui->playSound(kPageSound);
    g_clickLatch = 1;
    return kResultRebuild;
}

ScreenId openRunnerForm(std::int32_t horseId) {
    HorseView horse{};
    const bool form = GameFacade::gameRunning() && GameFacade::getHorseView(horse, horseId) && (horse.flatForm[0] != '\0' || horse.jumpsForm[0] != '\0');
    if (!form) {
        g_gui->playSound(kRefusalSound);
        return kResultStay;
    }
    clearCodeFilter();
    requestFormCard(horse.name, -1);
    g_handOver.id = horse.id;
    return kScreenFormCard;
}

void addSectionEntries() {
    const std::int32_t x = static_cast<std::int32_t>(scaleX() * 120);
    std::int32_t y = static_cast<std::int32_t>(scaleY() * 300) + kSectionSpacing;
    const auto entry = [&](std::int32_t id, const char* text) {
        g_gui->addHoverText(id, x, y, text, 0, 0, 72, kFontHeadline);
        y += kSectionSpacing;
    };
    if (!GameFacade::isRacingDayOver()) entry(kSectionTodaysCards, "Today's racing cards");
    entry(kSectionTomorrowsCards, "Tommorow's cards");
    entry(kSectionResults, "Horse racing results");
    entry(kSectionFootballTables, "Football Tables");
    entry(kSectionFootballFixtures, "Football Fixtures");
    const std::int32_t roundDay = GameFacade::footballRoundDay(), today = GameFacade::currentDay();
    if (GameFacade::fixtureCountNextRound(kFootballResultsDivision) > 0 && roundDay > 0 && today >= roundDay &&
        today - roundDay <= kFootballResultsDays)
        entry(kSectionFootballResults, "Latest football results");
}

void drawFrontPage() {
    g_gui->setFont(kFontStory);
    addSectionEntries();
    if (GameFacade::newsItemCount() <= 0) return;
    g_gui->beginOffscreen();
    const std::int32_t x = static_cast<std::int32_t>(scaleX() * 650);
    rule(x, static_cast<std::int32_t>(scaleY() * 280), x, g_gameHeight - 80);
    drawPaperNews(static_cast<std::int32_t>(scaleX() * 680));
}

// The programme window runs on past the season's end with days that hold no meeting.
void drawTomorrowsCards() {
    static RaceDayData tomorrow{};
    tomorrow = RaceDayData{};
    if (GameFacade::programmeDayCount() >= 2 && GameFacade::getProgrammeDay(2, &tomorrow) && tomorrow.meetingCount > 0) {
        const PaperCursor c = PaperCursor::atFirstColumn();
        drawRaceCards(tomorrow, 2, c.x, c.y);
        return;
    }
    drawChristmasBreak();
}

}  // namespace

std::int32_t paperNewsCourse(std::int32_t n) {
    std::int32_t subject = 0;
    unsigned char kind = 0;
    if (!GameFacade::getNewsItem(n, &subject, &kind, false)) return 0;
    return kind == kMeetingPreviewKind ? subject : 0;
}

std::int32_t paperLeadItem() {
    // The day's meeting preview leads.
    const std::int32_t items = GameFacade::newsItemCount();
    for (std::int32_t n = items; n >= 1; --n) {
        unsigned char kind = 0;
        int date = 0;
        GameFacade::getNewsItem(n, nullptr, &kind, false);
        GameFacade::getNewsHeadline(n, &date, false);
        if (kind == kMeetingPreviewKind && date == GameFacade::currentDay()) return n;
    }
    return items >= 1 ? 1 : 0;
}

void drawPaperNews(std::int32_t x) {
    if (!g_gui) return;
    const std::int32_t top = static_cast<std::int32_t>(scaleY() * 300);
    const std::int32_t wideRight = g_gameWidth - 50;
    std::int32_t y = top;
    const std::int32_t lead = paperLeadItem();
    const char* text = GameFacade::getNewsItem(lead, nullptr, nullptr, false);
    const std::int32_t course = paperNewsCourse(lead);
    // The course picture stands right of the news where it has room; where it has none, or the
    // course has no picture, the news takes its place.
    std::int32_t pictureBottom = 0;
    RacecourseView view{};
    if (x + kPictureWidth < g_gameWidth - 300 && GameFacade::gameRunning() && course > 0 &&
        GameFacade::getCourseView(view, course, 0, 0)) {
        const std::int32_t px = g_gameWidth - 280;
        if (const std::int32_t h = g_gui->drawImageFit(coursePortraitPath(view).c_str(), px, top, kPictureWidth, 0, 255); h > 0) {
            g_gui->setFont(20);
            g_gui->drawText(view.name, px, top + h + 4, 0);
            pictureBottom = top + h + 30;
        }
    }
    std::int32_t right = pictureBottom > 0 ? g_gameWidth - 300 : wideRight;
    y += textBox(kFontHeadline, GameFacade::getNewsHeadline(lead, nullptr, false), x, y, right) + 20;
    y += textBox(kFontStory, text, x, y, right) + 20;
    // The tip's paragraph stands whole or not at all: a narrow column may hold only its line.
    const char* tipLine = GameFacade::newsTipLine(lead, false);
    const char* tip = GameFacade::newsTipParagraph(lead, false);
    if (!storyFits(tipLine, tip, x, y + 10, right)) {
        if (storyFits(tipLine, nullptr, x, y, right)) textBox(kFontHeadline, tipLine, x, y, right);
        return;
    }
    y += textBox(kFontHeadline, tipLine, x, y, right) + 10;
    y += textBox(kFontStory, tip, x, y, right) + 30;
    if (y >= g_gameHeight - 20) return;
    // Below the course picture the stories take the whole width.
    if (y >= pictureBottom) right = wideRight;
    // The day's racing stories, newest first, then the football.
    const std::vector<std::int32_t> racing = racingStories(lead);
    if (!racing.empty() && storyFits(GameFacade::getNewsHeadline(racing[0], nullptr, false),
                                     GameFacade::getNewsItem(racing[0], nullptr, nullptr, false), x, y, right)) {
        rule(x, y - 10, right, y - 10);
        y = drawStoryColumn(racing, x, right, y) + 15;
        if (y >= pictureBottom) right = wideRight;
    }
    const std::int32_t stories = GameFacade::newsBCount();
    if (stories <= 0 || y >= g_gameHeight - 20) return;
    const std::int32_t topStory = GameFacade::currentDay() % stories + 1;
    if (!storyFits(GameFacade::newsBHeadline(topStory, nullptr, false), GameFacade::newsBItem(topStory, nullptr, nullptr, false), x,
                   y, right))
        return;
    rule(x, y - 10, right, y - 10);
    g_gui->drawImage(kFootballPicture, 255, g_gameWidth - 50, y, 0, 255, 255, 255, nullptr, false);
    y += sportsStory(topStory, x, y, right) + 20;
    if (stories > 1 && y < g_gameHeight - 20) drawSportsColumns(x, right, y, topStory);
}

void resetPaperPages() {
    g_paperPage = kFrontPage;
    g_firstColumn = 1;
    g_columnCount = 1;
    g_openedFromRaceView = false;
    g_paperClicks.clear();
}

void paperScreenSetup() {
    if (!g_gui || !GameFacade::gameRunning()) return;
    g_clickLatch = 1;
    g_columnStep = std::max(1, g_gameWidth / 640);
    // The clickable rows are those of the page drawn now; a page without any leaves none.
    g_paperClicks.clear();
    g_columnCount = 1;
    addBackButtons(0);
    // The close button stands left of Back: at the Back button's own corner the two round
    // buttons were drawn one over the other.
    std::int32_t closeX = g_gameWidth - 34;
    if (const GuiButton* back = g_gui->findButton(kButtonBack)) closeX = std::min(closeX, back->x - 40);
    if (const GuiButton* start = g_gui->findButton(kButtonToStart)) closeX = std::min(closeX, start->x - 40);
    g_gui->addImageButton(kButtonPaperClose, closeX, 2, 4, false, 0);
    if (g_paperPage != kFrontPage) g_gui->drawBackdrop(kPagePicture);
    switch (g_paperPage) {
        case kFrontPage: drawFrontPage(); break;
        case kTodaysCardsPage: {
            const PaperCursor c = PaperCursor::atFirstColumn();
            drawRaceCards(paperTodayView(), 1, c.x, c.y);
            break;
        }
        case kTomorrowsCardsPage: drawTomorrowsCards(); break;
        case kResultsPage: drawPaperResults(); break;
        default: break;
    }
}

ScreenId paperScreenHandle() {
    if (!g_gui) return kResultStay;
    releaseClickLatch();
    retroClockStep();
    const FrameInput& in = g_frameInput;
    const bool click = g_gui->mouseClicked() && !g_clickLatch;
    if (g_paperPage == kTodaysCardsPage || g_paperPage == kTomorrowsCardsPage) {
        const PaperClick* row = hoverCardRunner();
        if (row && click) {
            g_clickLatch = 1;
            return openRunnerForm(row->id);
        }
    }
    if (in.button == kButtonBack || in.button == kButtonPaperClose || in.key == kKeyBack) return backFromPaper();
    if ((in.button == kButtonPaperPreviousPage || in.key == kKeyLeft || g_gui->scrollUp() != 0) && g_firstColumn > 1)
        return turnPage(-1);
    if ((in.button == kButtonPaperNextPage || in.key == kKeyRight || g_gui->scrollDown() != 0) && g_firstColumn < lastFirstColumn())
        return turnPage(1);
    switch (in.link) {
        case kSectionTodaysCards:
        case kSectionTomorrowsCards:
        case kSectionResults:
            resetPaperPages();
            g_clickLatch = 1;
            g_paperPage = in.link;
            return kResultRebuild;
        case kSectionFootballTables: return openFootball(false, false);
        case kSectionFootballFixtures: return openFootball(true, false);
        case kSectionFootballResults: return openFootball(false, true);
        default: break;
    }
    if (g_paperPage == kResultsPage) {
        const PaperClick* race = hoverResultRace();
        if (race && click) {
            g_clickLatch = 1;
            requestFormCard(nullptr, race->id);
            return kScreenFormCard;
        }
    }
    return kResultStay;
}

bool paperBackPressed() {
    if (backToRaceView()) return true;
    if (g_paperPage == kFrontPage) return false;
    g_paperPage = kFrontPage;
    setScreen(kScreenTeletext);
    return true;
}
