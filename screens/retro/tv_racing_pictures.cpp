// The racing pictures of the shop's televisions.
#include "screens/retro/tv_racing_pictures.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/gui/gui_manager.h"
#include "app/gui/render_target_state.h"
#include "app/gui/sprite.h"
#include "facade/door/betting_shop.h"
#include "facade/door/day_steps.h"
#include "facade/door/game.h"
#include "facade/door/race_run.h"
#include "facade/door/racing_facts.h"
#include "facade/door/texts.h"
#include "facade/door/views.h"
#include "facade/door/world.h"
#include "facade/new_game.h"
#include "framework/core/KMiscTools.h"
#include "framework/text/KTrueText.h"
#include "model/rules/entry_checks.h"
#include "screens/retro/retro_assets.h"
#include "screens/retro/retro_clock.h"
#include "screens/stable/day_flow.h"

// Paints the shop televisions' pictures into sprites: the board, the results and the big races
// with the main set's margins, and the small sets' channels with the mini ones. A channel opens
// its sprite as the render target, draws a frame and its text from g_tvRaceView, g_retroAssets and
// the day's race block, then closes the target. Paging for the board, the races of today and the
// big races lives in globals between draws, so drawing also turns pages and has to be repeated for
// them to move. The hit test for today's races reads the page and line count the last draw left
// behind.
TvRaceView g_tvRaceView;
// Turning state of the board, kept between calls of drawTvBoard: when the shown page began, how
// long it stays, and the book percentage last seen. The page number itself is in
// g_retroAssets.boardPage, so a reset has to restore both.
BoardPaging g_boardPaging;

namespace {

// Fallback margins, used while g_retroAssets holds zero or less for a margin.
constexpr int kMainMarginX = 32, kMainMarginY = 38;
constexpr int kMiniMargin = 24;
// Races today's first line below the frame's top margin, and how long each of its pages shows.
constexpr int kRacesTodayFirstLine = 22;
constexpr std::uint32_t kRacesTodayPageMilliseconds = 6000;
// Longest price text shown. The price is cut to this length before its favourite mark is looked
// for, so a mark beyond the fifteenth character is neither seen nor drawn.
constexpr std::size_t kPriceChars = 15;
// The raceState value during which the board says OFF, runners get a status word and the distance
// to run is shown.
constexpr int kRacing = 3;
// Whole minutes to or from the off: POST below 6, G-DOWN from 6 up to and including 15.
constexpr int kPostMinutes = 6, kGoingDownMinutes = 15;

struct Colour {
    float r, g, b;
};
constexpr Colour kBoardOutline{0.4f, 0.4f, 1}, kMainBar{0.7f, 0, 0};

// A margin is asked for afresh at each use, so a change in g_retroAssets takes effect with the
// next draw; zero counts as not set and can't be used to mean no margin.
int mainMarginX() { return g_retroAssets.mainMarginX > 0 ? g_retroAssets.mainMarginX : kMainMarginX; }
int mainMarginY() { return g_retroAssets.mainMarginY > 0 ? g_retroAssets.mainMarginY : kMainMarginY; }
int miniMarginX() { return g_retroAssets.miniMarginX > 0 ? g_retroAssets.miniMarginX : kMiniMargin; }
int miniMarginY() { return g_retroAssets.miniMarginY > 0 ? g_retroAssets.miniMarginY : kMiniMargin; }

KTrueText* font(RetroFont which) { return g_retroAssets.font[which]; }

int textWidth(RetroFont which, const char* text) {
    KTrueText* f = font(which);
    return f && text ? static_cast<int>(f->getStringWidth(text)) : 0;
}

// Answers the width drawn, which callers add to x to set the next piece beside it. A missing font
// or null text draws nothing and answers 0, so the pieces after it close up instead of failing.
int drawText(RetroFont which, const char* text, int x, int y) {
    KTrueText* f = font(which);
    if (!f || !text) return 0;
    f->drawStringFromLeft(text, x, y);
    return static_cast<int>(f->getStringWidth(text));
}

void rect(int x, int y, int w, int h, Colour c, bool filled) {
    if (g_gui) g_gui->drawRect(static_cast<float>(x), static_cast<float>(y), w, h, c.r, c.g, c.b, 1, filled, false);
}

// Three outlines, each one pixel further out and two larger than the one before.
void outlines(int x, int y, int w, int h, Colour c) {
    for (int n = 0; n < 3; ++n) rect(x - n, y - n, w + 2 * n, h + 2 * n, c, false);
}

// When this answers false no target was opened and the caller must leave without drawing. After
// true, each way out of the caller has to pass through endTarget, or later drawing would still go
// into this sprite.
bool beginTarget(Sprite& target) {
    if (!g_gui || !target.graphic()) return false;
    g_gui->beginRenderTarget(target.graphic());
    return true;
}

void endTarget() { g_renderTarget.endIfActive(); }

bool sameIgnoringCase(const std::string& a, const std::string& b) {
    // The sizes are compared first because std::equal with three iterators reads as many
    // characters of b as a has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The casts matter for characters above 127: where char is signed they are
               // negative, and tolower is undefined for negative values other than EOF.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Turns a null price into an empty string, so the callers can test empty() and never handle a null
// pointer.
std::string cut(const char* text) {
    std::string copy = text ? text : "";
    if (copy.size() > kPriceChars) copy.resize(kPriceChars);
    return copy;
}

// Fills meeting and race even when it answers null, so they may be used as indices only after a
// non-null answer. Entry 0 of the meeting and race arrays is not used: valid numbers run from 1 to
// one below the array size, and the meeting must also be among today's.
const RaceDayMeeting* currentMeeting(int& meeting, int& race) {
    GameFacade::currentRaceIndices(meeting, race);
    if (!GameFacade::gameRunning() || meeting < 1 || meeting >= kBlockMeetingEntries || race < 1 || race >= kBlockRaceEntries) return nullptr;
    if (meeting > todayRaceDay().meetingCount) return nullptr;
    return &todayRaceDay().meetings[meeting];
}

// The frame of a small TV: its picture, the channel's outlines and title bar, the clock, the title.
void drawMiniFrame(int tv, const char* title, Colour outline, Colour bar) {
    RetroModeAssets& a = g_retroAssets;
    const int mx = miniMarginX(), my = miniMarginY(), w = a.miniTvW[tv], h = a.miniTvH[tv];
    if (a.miniTvFrame[tv].isLoaded()) a.miniTvFrame[tv].blit(0, 0);
    // A left margin grown past the shop's button column leaves the right one as it was.
    const int inner = w - mx - kMiniMargin;
    outlines(mx, my - 1, inner + 2, h - 2 * my + 2, outline);
    KTrueText* small = font(kFontWhiteSmall);
    // The bar grows with the small font's own height; without that font it gets height 0 and the
    // clock and title are left out too.
    const int barHeight = small ? static_cast<int>(1.35f * static_cast<float>(small->getHeightPix())) : 0;
    rect(mx, my, inner + 1, barHeight, bar, true);
    drawTvClockText(mx + 4, my + 2, small);
    if (small) small->drawStringCentered(title, 0, w, my + 2);
}

void drawMainFrame(bool withOutlines) {
    RetroModeAssets& a = g_retroAssets;
    const int mx = mainMarginX(), my = mainMarginY(), w = a.mainTvW, h = a.mainTvH, f = a.fontSize;
    if (a.mainTvFrame.isLoaded()) a.mainTvFrame.blit(0, 0);
    rect(mx, my, w - 2 * mx, static_cast<int>(static_cast<float>(f) * 1.35f), kMainBar, true);
    if (withOutlines) outlines(mx - 1, my - 1, w - 2 * mx + 2, h - 2 * my + 2, kBoardOutline);
}

// The status word of the board's title bar, or none.
const char* boardStatusWord(const TvRaceView& view) {
    if (view.raceState == kRacing) return "OFF";
    if (view.raceState != 1 && view.raceState != 2) return nullptr;
    if (!GameFacade::gameRunning()) return nullptr;
    // Seconds are cut to whole minutes and the sign is dropped, so the same words apply before and
    // after the off time. 359 seconds give 5 and POST, 360 give 6 and G-DOWN, 959 give 15 and
    // still G-DOWN, 960 give 16 and no word.
    const int minutes = std::abs(GameFacade::secondsSince(retroOffHour(), retroOffMinute())) / 60;
    if (minutes < kPostMinutes) return "POST";
    if (minutes <= kGoingDownMinutes) return "G-DOWN";
    return nullptr;
}

// The order of the tests decides the word: unseated wins over fell, and pulledUp is read only for
// a runner whose fell flag is set, so pulledUp alone shows nothing.
const char* runnerStatus(const TvRaceView& view, int runner) {
    if (view.raceState != kRacing) return nullptr;
    if (view.unseated[runner]) return "UR";
    if (view.fell[runner]) return view.pulledUp[runner] ? "PU" : "FELL";
    return nullptr;
}

}  // namespace

// Rows that fit between the margins, with 30 pixels kept back. A row is 1.2 times the font size,
// cut to whole pixels: height 400, margin 38 and font 20 give (400 - 106) / 24 = 12. The answer is
// at least 1, so callers can divide by it. drawTvBoard must use the same row height for its lines.
int boardRowsPerPage(int pictureHeight, int marginY, int fontSize) {
    const int rowHeight = static_cast<int>(static_cast<float>(fontSize) * 1.2f);
    return rowHeight > 0 ? std::max(1, (pictureHeight - (2 * marginY + 30)) / rowHeight) : 1;
}

// Rounds up, but an empty field still gets one page: with 12 rows, 24 runners take 2 pages, 25
// take 3 and 0 take 1.
int boardPageCountFor(int runners, int rowsPerPage) {
    if (rowsPerPage < 1) return 1;
    return runners % rowsPerPage == 0 && runners > 0 ? runners / rowsPerPage : runners / rowsPerPage + 1;
}

// Answers the page to show now and updates the paging. The page turns when its time on raceClock
// is up, or at once when the watched value (the book percentage, from drawTvBoard) changes, so a
// market move restarts the timing. A single page never times out; a change there steps to 2 and
// wraps back to 1.
int stepBoardPage(BoardPaging& paging, int page, int pageCount, int runners, const TvRaceView& view, std::int32_t watched) {
    const bool timeUp = pageCount >= 2 && view.raceClock > paging.pageStart + paging.duration;
    if (timeUp || watched != paging.watched) {
        ++page;
        // Bigger fields turn sooner: 10 runners give 10000 units of raceClock for page 1, 30 give
        // 8000. Later pages stay for 0.7 of that, so 7000 and 5600. The wrap to page 1 must come
        // before the shortening, or the first page would get the short time after the last one.
        paging.duration = static_cast<std::uint32_t>(std::max(0, 110 - runners) * 100);
        if (page > pageCount) page = 1;
        if (page > 1) paging.duration = static_cast<std::uint32_t>(static_cast<float>(paging.duration) * 0.7f);
        paging.pageStart = view.raceClock;
    }
    // Near the finish the board holds the first page.
    if (view.raceState == kRacing && view.stage >= view.stageCount - 5) page = 1;
    paging.watched = watched;
    // The upper bound is at least 1 because std::clamp is undefined when its high end is below its
    // low end.
    return std::clamp(page, 1, std::max(1, pageCount));
}

// Takes a trailing favourite mark off so that prices can be compared by value: "5/2f" and "5/2jf"
// both become "5/2". hadMark may be null when the caller doesn't need to know.
std::string boardPriceWithoutMark(const char* price, bool* hadMark) {
    std::string copy = cut(price);
    bool mark = false;
    // The two-letter mark has to be tested first; the test for a single f would turn "5/2jf" into
    // "5/2j".
    if (copy.size() >= 2 && copy.compare(copy.size() - 2, 2, "jf") == 0) {
        copy.resize(copy.size() - 2);
        mark = true;
    } else if (!copy.empty() && copy.back() == 'f') {
        copy.pop_back();
        mark = true;
    }
    if (hadMark) *hadMark = mark;
    return copy;
}

// leaderProgress is a percentage of the whole distance: at 25, 1000 metres leave (100000 - 25000)
// / 100 = "750m". Once stage has passed stageCount, a fixed zero text is answered whatever the
// progress says.
std::string distanceToGoText(const TvRaceView& view, float distanceFurlongs) {
    const bool metric = g_generalSettings.getByte(flowsettings::kMetresByte) != 0;
    if (view.stage > view.stageCount) return metric ? "0m" : " 0.0f";
    char text[32];
    if (metric) {
        const int metres = GameFacade::furlongsToMetres(distanceFurlongs);
        std::snprintf(text, sizeof text, "%im",
                      static_cast<int>((static_cast<float>(metres) * 100 - static_cast<float>(metres) * view.leaderProgress) / 100));
        return text;
    }
    // Adding 0.99 before the cut rounds a part furlong up: 8 furlongs at 45 per cent leave 4.4,
    // then 5.39, shown as "5f". The floor of the distance caps it, so an 8.5 furlong race starts
    // at "8f" and not "9f". At 100 per cent 0.99 is cut to 0 and "-f" is shown.
    const float left = (100 - view.leaderProgress) / 100 * distanceFurlongs + 0.99f;
    const int furlongs = static_cast<int>(std::min(std::floor(distanceFurlongs), left));
    if (furlongs == 0) return "-f";
    std::snprintf(text, sizeof text, "%if", furlongs);
    return text;
}

int drawTvClockText(int x, int y, KTrueText* f) {
    if (!f || !GameFacade::gameRunning()) return 0;
    const char* text = GameFacade::playClockText();
    f->drawStringFromLeft(text, x, y);
    return static_cast<int>(f->getStringWidth(text));
}

// Draws one page of the runners and their prices. With page 0 the pages turn by themselves through
// stepBoardPage; another number asks for that page, held to the last one, and leaves the timing
// alone. With reset set it puts the paging back and returns without drawing.
void drawTvBoard(Sprite& target, int phase, const RaceDayRace& race, int page, bool reset) {
    RetroModeAssets& a = g_retroAssets;
    if (reset) {
        g_boardPaging = BoardPaging{};
        // The present percentage is taken as already seen; otherwise the first draw after a reset
        // could count it as a change and turn the page.
        g_boardPaging.watched = race.bookPercent;
        a.boardPage = 1;
        return;
    }
    const int mx = mainMarginX(), my = mainMarginY(), w = a.mainTvW, h = a.mainTvH, f = a.fontSize;
    const int runners = std::clamp(race.runners, 0, kMaxBoardRunners - 1);
    const int perPage = boardRowsPerPage(h, my, f);
    // A new race's board opens on its last page until the first turn.
    if (a.boardPageCount == 0) {
        a.boardPageCount = boardPageCountFor(runners, perPage);
        a.boardPage = a.boardPageCount;
    }
    // Paging is stepped before the target is opened, so it keeps time even when the picture can't
    // be drawn.
    a.boardPage = page == 0 ? stepBoardPage(g_boardPaging, a.boardPage, a.boardPageCount, runners, g_tvRaceView, race.bookPercent)
                            : std::min(page, a.boardPageCount);
    if (!beginTarget(target)) return;
    drawMainFrame(true);
    drawText(kFontWhite, a.boardHeader, mx + 5, my + 2);
    // The status word is left out in phase 0, so a phase that alternates makes it flash.
    if (phase != 0)
        if (const char* word = boardStatusWord(g_tvRaceView); word && font(kFontWhite))
            font(kFontWhite)->drawStringFromRight(word, w - mx - 5, my + 2);

    const int rowHeight = static_cast<int>(static_cast<float>(f) * 1.2f);
    const int firstY = static_cast<int>(static_cast<float>(f) * 0.25f + static_cast<float>(my)) + rowHeight;
    // The rows of the page as places in the board order, counted from 1: with 12 rows, page 2
    // starts at 13 and ends at 24 or at the last runner.
    const int first = (std::max(1, a.boardPage) - 1) * perPage + 1;
    const int last = std::min(first + perPage - 1, runners);
    // Place on the board to runner number. An order entry of 0 or less falls back to the place
    // itself, so a board without an order lists the runners by number.
    auto runnerAt = [&](int n) { return a.runnerOrder[n] > 0 ? a.runnerOrder[n] : n; };
    const int numberWidth = textWidth(kFontYellow, "XX");
    // The first runner on the board sets the silks width for the whole column, so the names line
    // up on all pages. If those silks are not loaded the column has no width.
    const Sprite* firstSilks = runners > 0 ? g_tvRaceView.silks[static_cast<std::size_t>(runnerAt(1))][0] : nullptr;
    const int silksWidth = firstSilks && firstSilks->isLoaded() ? firstSilks->scaledWidth() : 0;
    const int nameX = mx + 5 + numberWidth + 2 + silksWidth + 4;

    int widest = 0;
    // First pass: numbers, silks, names and status words, while the widest name is measured. The
    // prices need that width before any of them can be placed, hence the second pass over the same
    // rows.
    for (int n = first, y = firstY; n <= last; ++n, y += rowHeight) {
        const int runner = std::clamp(runnerAt(n), 1, kBlockRunnerEntries - 1);
        char number[8];
        std::snprintf(number, sizeof number, "%i", runnerCardNumber(race, runner));
        drawText(kFontYellow, number, mx + 5, y);
        int sx = mx + 5 + numberWidth + 2;
        // The runner's silks sprites are drawn over one another at the same spot; sx is not moved
        // on.
        for (Sprite* silks : g_tvRaceView.silks[static_cast<std::size_t>(runner)])
            if (silks && silks->isLoaded()) silks->blitScaled(sx, y);
        int width = drawText(kFontYellow, GameFacade::horseName(static_cast<std::uint32_t>(race.horseId[runner])), nameX, y);
        if (const char* status = runnerStatus(g_tvRaceView, runner)) width += 10 + drawText(kFontGreen, status, nameX + width + 10, y);
        widest = std::max(widest, width);
    }
    // Works out to nameX + 25 + widest, so the prices begin 25 pixels after the longest name and
    // status on this page, and may start elsewhere on the next.
    const int pricesX = mx + 30 + silksWidth + 4 + widest + numberWidth + 2;
    for (int n = first, y = firstY; n <= last; ++n, y += rowHeight) {
        const int runner = std::clamp(runnerAt(n), 1, kBlockRunnerEntries - 1);
        bool currentMarked = false;
        // Prices are compared without their marks, but the current one is drawn with its mark, so
        // becoming favourite at an unchanged price doesn't count as a move.
        const std::string current = boardPriceWithoutMark(race.priceText[runner], &currentMarked);
        const std::string earlier = boardPriceWithoutMark(race.openingPriceText[runner], nullptr);
        const std::string later = boardPriceWithoutMark(race.previousPriceText[runner], nullptr);
        const std::string currentShown = cut(race.priceText[runner]);
        int x = pricesX;
        if (!earlier.empty()) x += drawText(kFontWhite, earlier.c_str(), x, y) + 10;
        // The middle price is dropped when it adds nothing. Opening 5/1, previous 4/1 and current
        // 7/2f show three prices; with the previous at 5/1 or 7/2 just the opening and the current
        // one are drawn.
        if (later.empty() || sameIgnoringCase(later, earlier) || sameIgnoringCase(later, current)) {
            drawText(kFontYellow, currentShown.c_str(), x, y);
            continue;
        }
        x += drawText(kFontYellow, later.c_str(), x, y) + 10;
        // With three prices on the row, a current price carrying a favourite mark is hidden in
        // phase 0 and so flashes. The two-price rows above don't flash.
        if (!(phase == 0 && currentMarked)) drawText(kFontYellow, currentShown.c_str(), x, y);
    }
    if (a.boardPageCount > 1 && font(kFontWhite)) {
        char text[24];
        std::snprintf(text, sizeof text, "%i/%i", a.boardPage, a.boardPageCount);
        font(kFontWhite)->drawStringFromRight(text, w - mx - 5, h - my - 25);
    }
    endTarget();
}

void drawNextRaceChannel(Sprite& target, int phase, int tv) {
    // The set's number is tested before the target is opened, both to keep the array index in
    // range and so that this return has nothing to close.
    if (tv < 0 || tv >= kMiniTvCount || !beginTarget(target)) return;
    drawMiniFrame(tv, "NEXT RACE", {0.4f, 0.4f, 1}, {0, 0, 1});
    const int mx = miniMarginX(), my = miniMarginY();
    int meetingIndex = 0, raceIndex = 0;
    const RaceDayMeeting* meeting = currentMeeting(meetingIndex, raceIndex);
    int y = my + 40;
    // During a replay the off time and course are left out, and the lines below move up by 20
    // because y stays where it was.
    if (!g_tvRaceView.replay && meeting) {
        const int width = drawText(kFontGreenSmall, GameFacade::offTimeText(meetingIndex, raceIndex, meeting->timeSlotKind), mx + 4, y);
        drawText(kFontGreenSmall, GameFacade::courseName(meeting->courseId), mx + 4 + width + 10, y);
        y += 20;
    }
    if (meeting) {
        const RaceDayRace& race = meeting->races[raceIndex];
        const int width = drawText(kFontYellowSmall, GameFacade::distanceText(race.distance), mx + 4, y);
        // placeName gets an address, not a number. drawLatestResultChannel passes it a
        // four-integer record that begins with the runners, so treat the order of RaceDayRace's
        // fields from runners on as part of this call.
        drawText(kFontYellowSmall, GameFacade::placeName(&race.runners), mx + 4 + width, y);
        char text[24];
        std::snprintf(text, sizeof text, "%i run.", race.runners);
        drawText(kFontYellowSmall, text, mx + 4, y + 20);
        if (g_tvRaceView.raceState == kRacing) {
            if (phase != 0) drawText(kFontWhiteSmall, "OFF", mx + 59, y + 20);
            if (g_tvRaceView.stage >= 1 && g_tvRaceView.stage <= g_tvRaceView.stageCount)
                drawText(kFontWhiteSmall, ("To run: " + distanceToGoText(g_tvRaceView, race.distance)).c_str(), mx + 4, y + 40);
        }
    }
    // No hint is given once the race was fast-forwarded, nor while it is racing with inRunning not
    // set.
    if (!g_tvRaceView.fastForwarded) {
        const char* hint = nullptr;
        if (g_tvRaceView.raceState == kRacing && g_tvRaceView.inRunning) hint = "Press <SPACE> or <SKIP> to 2f out.";
        else if (g_tvRaceView.raceState != kRacing) hint = "<SKIP FORWARD> advance time/to race.";
        if (hint) drawText(kFontWhiteSmall, hint, mx + 4, my + 160);
    }
    endTarget();
}

// Lists today's races a page at a time. It stores linesPerPage and page in g_racesTodayPaging,
// which racesTodaySlotAt needs to turn a height in the picture into a race, so the two must agree
// on first line, pitch and order.
void drawRacesTodayChannel(Sprite& target, int phase, int tv) {
    if (tv < 0 || tv >= kMiniTvCount || !beginTarget(target)) return;
    RetroModeAssets& a = g_retroAssets;
    drawMiniFrame(tv, "Races today", {0, 0, 0.5f}, {0, 0, 0.5f});
    const int mx = miniMarginX(), my = miniMarginY(), h = a.miniTvH[tv];
    if (!GameFacade::gameRunning() || GameFacade::isRacingDayOver()) {
        if (phase != 0 && font(kFontYellowSmall)) font(kFontYellowSmall)->drawStringCentered("RACING OVER", 0, a.miniTvW[tv], my + 87);
        endTarget();
        return;
    }
    const RaceDayData& day = todayRaceDay();
    const int lineHeight = font(kFontYellowSmall) ? static_cast<int>(font(kFontYellowSmall)->getHeightPix()) : 19;
    const std::vector<RaceSlot> slots = racesTodayInTimeOrder(day);
    RacesTodayPaging& paging = g_racesTodayPaging;
    paging.linesPerPage = racesTodayLinesPerPage(h, my, lineHeight);
    // Rounds up, with at least one page for an empty list: 13 races at 6 lines give (13 + 5) / 6 =
    // 3 pages.
    paging.pageCount = std::max(1, (static_cast<int>(slots.size()) + paging.linesPerPage - 1) / paging.linesPerPage);
    const std::uint32_t now = KMiscTools::getMilliseconds();
    if (paging.page > paging.pageCount) paging.page = 1;
    // A pageStart of 0 means the timing hasn't begun, so a clock reading of exactly 0 is stored as
    // 1.
    if (paging.pageStart == 0) paging.pageStart = now != 0 ? now : 1;
    if (paging.pageCount > 1 && now - paging.pageStart > kRacesTodayPageMilliseconds) {
        paging.page = paging.page >= paging.pageCount ? 1 : paging.page + 1;
        paging.pageStart = now != 0 ? now : 1;
    }
    if (paging.pageCount > 1 && font(kFontWhiteSmall)) {
        char pageText[16];
        std::snprintf(pageText, sizeof pageText, "%i/%i", paging.page, paging.pageCount);
        font(kFontWhiteSmall)->drawStringFromRight(pageText, static_cast<float>(a.miniTvW[tv] - mx - 4), static_cast<float>(my + 2));
    }
    const std::size_t first = static_cast<std::size_t>((paging.page - 1) * paging.linesPerPage);
    int y = my + kRacesTodayFirstLine;
    for (std::size_t n = first; n < slots.size() && n < first + static_cast<std::size_t>(paging.linesPerPage); ++n) {
        const RaceSlot& slot = slots[n];
        const int m = slot.meeting, raceIndex = slot.race;
        const RaceDayMeeting& meeting = day.meetings[m];
        // Meetings are told apart by colour: even numbers yellow, odd ones green.
        const RetroFont colour = m % 2 == 0 ? kFontYellowSmall : kFontGreenSmall;
        const RaceDayRace& race = meeting.races[raceIndex];
        int x = mx + 6;
        x += drawText(colour, GameFacade::offTimeText(m, raceIndex, meeting.timeSlotKind), x, y) + 5;
        x += drawText(colour, GameFacade::courseShortName(meeting.courseId), x, y);
        x += drawText(colour, ".", x, y) + 10;
        x += drawText(colour, GameFacade::distanceText(race.distance), x, y) + 4;
        drawText(colour, GameFacade::placeName(&race.runners), x, y);
        y += kRacesTodayLinePitch;
    }
    endTarget();
}

RacesTodayPaging g_racesTodayPaging;

int racesTodayLinesPerPage(int pictureHeight, int marginY, int lineHeight) {
    // A line starts while it stands clear of the bottom margin by its own height.
    const int room = pictureHeight - 2 * marginY - lineHeight - kRacesTodayFirstLine;
    return std::max(1, (room + kRacesTodayLinePitch - 1) / kRacesTodayLinePitch);
}

// Finds the race drawn at a height in the picture, or a default RaceSlot when no line is there. It
// relies on the state of the last draw and sorts the list again, so the day must not have changed
// in between if the answer is to match the screen.
RaceSlot racesTodaySlotAt(const RaceDayData& day, int pictureY, int marginY) {
    const int offset = pictureY - (marginY + kRacesTodayFirstLine);
    if (offset < 0) return {};
    const int line = offset / kRacesTodayLinePitch;
    const RacesTodayPaging& paging = g_racesTodayPaging;
    // The space below the last line belongs to no race; without this test it would answer the
    // first race of the next page.
    if (line >= paging.linesPerPage) return {};
    const std::vector<RaceSlot> slots = racesTodayInTimeOrder(day);
    const std::size_t n = static_cast<std::size_t>((paging.page - 1) * paging.linesPerPage + line);
    return n < slots.size() ? slots[n] : RaceSlot{};
}

std::vector<RaceSlot> racesTodayInTimeOrder(const RaceDayData& day) {
    std::vector<RaceSlot> slots;
    for (int raceIndex = 1; raceIndex < kBlockRaceEntries; ++raceIndex)
        for (int m = 1; m <= std::min(day.meetingCount, kBlockMeetingEntries - 1); ++m)
            if (raceIndex <= day.meetings[m].raceCount) slots.push_back({m, raceIndex});
    // The meetings' first races go off at :30, :35 and :15 by their numbers: a list read as the
    // day's timetable goes by the off times (races off together keep their race, meeting order).
    const auto offMinute = [&day](const RaceSlot& s) {
        int minute = 0;
        const int hour = GameFacade::raceHourMinute(s.meeting, s.race, day.meetings[s.meeting].timeSlotKind, minute);
        // Minutes since midnight, so 14:05 sorts as 845.
        return hour * 60 + minute;
    };
    // The sort has to be stable: the loops above set the order of ties, and std::sort wouldn't
    // promise to keep it.
    std::stable_sort(slots.begin(), slots.end(),
                     [&](const RaceSlot& a, const RaceSlot& b) { return offMinute(a) < offMinute(b); });
    return slots;
}

void drawGoingChannel(Sprite& target, int phase, int tv) {
    (void)phase;
    if (tv < 0 || tv >= kMiniTvCount || !beginTarget(target)) return;
    drawMiniFrame(tv, "GOING", {0, 0.4f, 0}, {0.1f, 0.4f, 0.1f});
    const int mx = miniMarginX(), my = miniMarginY();
    int meetingIndex = 0, raceIndex = 0;
    if (!g_tvRaceView.replay && currentMeeting(meetingIndex, raceIndex)) {
        const RaceDayData& day = todayRaceDay();
        for (int m = 1, y = my + 30; m <= std::min(day.meetingCount, kBlockMeetingEntries - 1); ++m, y += 20) {
            const RaceDayMeeting& meeting = day.meetings[m];
            // The going shown for a meeting is that of the layout its next race uses, so it can
            // change as the meeting goes on. Both indices are clamped because they come from the
            // race block.
            const int next = std::clamp(meeting.nextRace, 1, kBlockRaceEntries - 1);
            const int layout = std::clamp(meeting.races[next].layout, 0, kBlockLayoutEntries - 1);
            char text[160];
            std::snprintf(text, sizeof text, "%s    (%s)", GameFacade::courseName(meeting.courseId),
                          meeting.goingName[layout] ? meeting.goingName[layout] : "");
            drawText(kFontWhiteSmall, text, mx + 4, y);
        }
    }
    endTarget();
}

// 16 runners or more list four places, smaller fields three, but never more than ran: 2 runners
// list 2, and a negative count lists none.
int resultPlacesListed(int runners) { return runners >= 16 ? 4 : std::min(std::max(runners, 0), 3); }

namespace {

constexpr int kFinished = 5;

// The race card's first places in the racing-over list of the main TV.
void drawLatestPlaces(const gc::RaceCardView& card, int mx, int f) {
    const int places = resultPlacesListed(card.runners);
    for (int k = 1, y = f + 55 + 2 * f; k <= places && k < gc::RaceCardView::kEntries; ++k, y += 2 * f) {
        // finishOrder is indexed by place from 1 and holds runner numbers. horseName is indexed by
        // that number but priceText by one less, so runner 1 reads horseName[1] and priceText[0].
        // An invalid number ends the list.
        const int runner = card.finishOrder[static_cast<std::size_t>(k)];
        if (runner < 1 || runner > gc::RaceCardView::kRunners) break;
        char text[24];
        std::snprintf(text, sizeof text, "%i (%i)", runner, k);
        drawText(kFontYellow, text, mx + 34, y);
        drawText(kFontWhite, card.horseName[static_cast<std::size_t>(runner)].c_str(), mx + 150, y);
        drawText(kFontGreen, card.priceText[static_cast<std::size_t>(runner - 1)].c_str(), mx + 500, y);
    }
}

}  // namespace

// Shows the latest form card once racing is over, and otherwise the previous race of the block
// with the finishing order from g_tvRaceView. With final set it also adds the heading and moves
// the race view on to its finished state.
void drawTvResult(Sprite& target, bool final) {
    RetroModeAssets& a = g_retroAssets;
    if (!beginTarget(target)) return;
    const int mx = mainMarginX(), f = a.fontSize;
    drawMainFrame(false);
    if (final && font(kFontWhite)) font(kFontWhite)->drawStringCentered("RESULT", 0, a.mainTvW, mainMarginY() + 2);
    if (a.racingOver) {
        gc::RaceCardView card;
        a.latestResultShown = GameFacade::getLatestFormCard(&card) ? 1 : 0;
        if (a.latestResultShown) {
            drawLatestPlaces(card, mx, f);
            char text[24];
            std::snprintf(text, sizeof text, "%i ran.", card.runners);
            drawText(kFontWhite, text, mx, miniMarginY() + 260);
        }
    } else {
        int meetingIndex = 0, raceIndex = 0;
        GameFacade::previousRaceIndices(meetingIndex, raceIndex);
        // The range is checked before the block is read. Outside it race stays null and places
        // becomes 0, so the loop that dereferences race never runs.
        const RaceDayRace* race = meetingIndex >= 1 && meetingIndex < kBlockMeetingEntries && raceIndex >= 1 && raceIndex < kBlockRaceEntries
                                      ? &todayRaceDay().meetings[meetingIndex].races[raceIndex]
                                      : nullptr;
        const int places = race ? std::min(g_tvRaceView.placesWanted, race->runners) : 0;
        for (int k = 1, y = f + 55 + 2 * f; k <= places; ++k, y += 2 * f) {
            const int runner = g_tvRaceView.finishOrder[static_cast<std::size_t>(k)];
            // A runner that did not complete ends the list.
            if (runner < 1 || runner >= kBlockRunnerEntries || g_tvRaceView.outOfRace[static_cast<std::size_t>(runner)]) break;
            char text[24];
            // The runner by its saddle cloth, as the television's race card shows it.
            std::snprintf(text, sizeof text, "%i (%i)", k, runnerCardNumber(*race, runner));
            drawText(kFontWhite, text, mx + 34, y);
            if (Sprite* silks = g_tvRaceView.silks[static_cast<std::size_t>(runner)][0]; silks && silks->isLoaded()) silks->blitScaled(mx + 100, y);
            drawText(kFontWhite, GameFacade::horseName(static_cast<std::uint32_t>(race->horseId[runner])), mx + 150, y);
            drawText(kFontWhite, cut(race->priceText[runner]).c_str(), mx + 460, y);
        }
    }
    // Ends the racing state, after which the board shows no OFF and no runner status. It is
    // reached only when the target could be opened; an early return leaves raceState as it was.
    if (final) g_tvRaceView.raceState = kFinished;
    endTarget();
}

void drawLatestResultChannel(Sprite& target, int phase, int tv, const gc::RaceCardView& card) {
    (void)phase;
    if (tv < 0 || tv >= kMiniTvCount || !beginTarget(target)) return;
    RetroModeAssets& a = g_retroAssets;
    const int mx = miniMarginX(), my = miniMarginY(), w = a.miniTvW[tv];
    if (a.miniTvFrame[tv].isLoaded()) a.miniTvFrame[tv].blit(0, 0);
    rect(mx, my, w - 2 * mx, 22, kMainBar, true);
    char text[160];
    std::snprintf(text, sizeof text, "%s %s result", GameFacade::cardOffTimeText(card),
                  GameFacade::courseName(card.courseNumber));
    if (font(kFontWhiteSmall)) font(kFontWhiteSmall)->drawStringCentered(text, 0, w, my + 2);
    const char* title = GameFacade::formCardTitleText(card, true);
    // The race's title is used only if it is narrower than 321 pixels; a null or wider one is
    // replaced by distance and place name.
    if (title && textWidth(kFontYellowSmall, title) < 321) {
        drawText(kFontYellowSmall, title, mx, 75);
    } else {
        // Puts the card's values into the record placeName reads: runners first, then a zero, the
        // race type and the feature reference.
        const std::int32_t record[4] = {card.runners, 0, card.raceType, card.featureRef};
        const std::string line = std::string(GameFacade::distanceText(card.distance)) + " " + GameFacade::placeName(record);
        drawText(kFontYellowSmall, line.c_str(), mx, 75);
    }
    const int places = resultPlacesListed(card.runners);
    for (int k = 1, y = 102; k <= places && k < gc::RaceCardView::kEntries; ++k, y += 22) {
        const int runner = card.finishOrder[static_cast<std::size_t>(k)];
        if (runner < 1 || runner > gc::RaceCardView::kRunners) break;
        std::snprintf(text, sizeof text, "%i", k);
        drawText(kFontGreenSmall, text, mx + 34, y);
        drawText(kFontGreenSmall, card.horseName[static_cast<std::size_t>(runner)].c_str(), mx + 90, y);
        drawText(kFontGreenSmall, card.priceText[static_cast<std::size_t>(runner - 1)].c_str(), mx + 260, y);
    }
    std::snprintf(text, sizeof text, "%i ran.", card.runners);
    drawText(kFontWhiteSmall, text, mx, my + 180);
    endTarget();
}

namespace {

constexpr std::uint32_t kBigRacesPageMilliseconds = 6000;
constexpr int kBigRaceDays = 7;

struct BigRacesPaging {
    int page = 1, pageCount = 1;
    std::uint32_t pageStart = 0;
};
BigRacesPaging g_bigRacesPaging;

// Adds the day's feature races, going through the first races of all meetings, then the second
// ones, and so on. Races with featureRace of 0 or less, or without an entry to be found, are left
// out.
void appendBigRaces(std::vector<GameFacade::BigRaceEntry>& list, const RaceDayData& day) {
    for (int raceIndex = 1; raceIndex < kBlockRaceEntries; ++raceIndex)
        for (int m = 1; m <= std::min(day.meetingCount, kBlockMeetingEntries - 1); ++m) {
            if (raceIndex > day.meetings[m].raceCount) continue;
            GameFacade::BigRaceEntry entry;
            if (day.meetings[m].races[raceIndex].featureRace > 0 &&
                GameFacade::getBigRaceEntry(&entry, day.meetings[m].races[raceIndex].featureRace))
                list.push_back(entry);
        }
}

}  // namespace

// Collects today's big races and those of the programme's days 2 up to dayLimit; 0 sets no limit
// and 1 gives today alone. The reference is to one static list that the next call clears and fills
// again, so copy it if it must outlast that call.
const std::vector<GameFacade::BigRaceEntry>& collectBigRaces(int dayLimit) {
    static std::vector<GameFacade::BigRaceEntry> list;
    list.clear();
    if (!GameFacade::gameRunning()) return list;
    appendBigRaces(list, todayRaceDay());
    // The programme's later days are read into a block of their own, meeting by meeting.
    static RaceDayData later{};
    const int days = GameFacade::programmeDayCount();
    for (int day = 2; day <= days && (dayLimit == 0 || day <= dayLimit); ++day) {
        // Emptied for each day so that nothing of the day read before remains in the block.
        later = RaceDayData{};
        if (!GameFacade::getProgrammeDay(day, &later)) continue;
        for (int m = 1; m <= std::min(later.meetingCount, kBlockMeetingEntries - 1); ++m)
            for (int r = 1; r <= std::min(later.meetings[m].raceCount, kBlockRaceEntries - 1); ++r) {
                GameFacade::BigRaceEntry entry;
                if (later.meetings[m].races[r].featureRace > 0 && GameFacade::getBigRaceEntry(&entry, later.meetings[m].races[r].featureRace))
                    list.push_back(entry);
            }
    }
    return list;
}

// Page 0 turns the pages by time; another number shows that page and stops the turning for this
// call. The answer is the number of races in the list, not of pages, and it is given even when the
// target can't be opened.
int drawBigRacesChannel(Sprite& target, int phase, int page, Sprite* background) {
    (void)phase;
    RetroModeAssets& a = g_retroAssets;
    BigRacesPaging& paging = g_bigRacesPaging;
    const std::uint32_t now = KMiscTools::getMilliseconds();
    // The page count comes from the draw before, since it is known only once the lines are laid
    // out. The unsigned difference stays right when the millisecond clock wraps: from 4294967000
    // to 5705 it is 6001, and the page turns.
    if (page == 0 && paging.pageCount > 1 && now - paging.pageStart > kBigRacesPageMilliseconds) {
        paging.page = paging.page >= paging.pageCount ? 1 : paging.page + 1;
        paging.pageStart = now;
    }
    const int shown = page == 0 ? paging.page : page;
    const std::vector<GameFacade::BigRaceEntry>& list = collectBigRaces(kBigRaceDays);
    if (!beginTarget(target)) return static_cast<int>(list.size());
    const int mx = mainMarginX(), my = mainMarginY(), f = a.fontSize;
    const int w = target.width(), h = target.height();
    if (background && background->isLoaded()) background->stretchTo(0, 0, w, h);
    else if (a.mainTvFrame.isLoaded()) a.mainTvFrame.blit(0, 0);
    rect(mx, my, w - 2 * mx, static_cast<int>(static_cast<float>(f) * 1.35f), kMainBar, true);
    drawText(kFontWhite, "This weeks big races", mx + 5, my + 2);
    outlines(mx - 1, my - 1, w - 2 * mx + 2, h - 2 * my + 2, kBoardOutline);

    const int lineHeight = static_cast<int>(static_cast<float>(f) * 1.1f);
    const int firstY = lineHeight - 4 + static_cast<int>(static_cast<float>(f) * 0.25f + static_cast<float>(my));
    const int limit = h - (2 * my + 20);
    int pageOfLine = 1, y = firstY;
    // Each line is laid out on its page; only the page shown is drawn.
    auto line = [&](RetroFont colour, const char* text, int x) {
        // The break is made before a line is placed. Height 400, margin 38 and font 20 give a
        // first line at 61, steps of 22 and a limit of 304: twelve lines fit, the last at 303, and
        // the thirteenth opens page 2. Headings count as lines too.
        if (y >= limit) {
            ++pageOfLine;
            y = firstY;
        }
        if (pageOfLine == shown) drawText(colour, text, x, y);
        y += lineHeight;
    };
    int lastCourse = -1, lastDay = -1;
    char text[256];
    for (const GameFacade::BigRaceEntry& entry : list) {
        // A heading is written when the course or the day differs from the entry before, so the
        // order of collectBigRaces decides how many there are: courses A, B, A on one day give
        // three headings.
        if (entry.courseId != lastCourse || entry.day != lastDay) {
            std::snprintf(text, sizeof text, "%s, %s", GameFacade::courseName(entry.courseId),
                          GameFacade::dateText(entry.day, GameFacade::currentYear(), 0));
            line(kFontYellow, text, mx + 5);
            lastCourse = entry.courseId;
            lastDay = entry.day;
        }
        const char* name = GameFacade::meetingCourseName(entry.reference);
        // The prize is cut to whole thousands: 45500 shows as 45k.
        std::snprintf(text, sizeof text, "%s  %s (%s%ik)", GameFacade::distanceText(static_cast<float>(entry.furlongs)),
                      name ? name : "", GameFacade::currencySymbol(), entry.prize / 1000);
        line(kFontGreen, text, mx + 15);
    }
    // Every line has been counted by now, even those on pages not drawn, so this is the full
    // count. A page beyond it goes back to 1 for the next draw, as shown was fixed above.
    paging.pageCount = pageOfLine;
    if (paging.page > paging.pageCount) paging.page = 1;
    if (pageOfLine > 1 && font(kFontWhite)) {
        std::snprintf(text, sizeof text, "%i/%i", shown, pageOfLine);
        font(kFontWhite)->drawStringFromRight(text, w - mx - 5, h - my - 25);
    }
    endTarget();
    return static_cast<int>(list.size());
}
