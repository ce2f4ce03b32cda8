// The football pictures of the shop's small televisions.
#include "screens/retro/tv_football.h"

#include <algorithm>
#include <string>
#include <cstdio>

#include "app/gui/gui_manager.h"
#include "app/gui/render_target_state.h"
#include "app/gui/sprite.h"
#include "facade/door/side_activities.h"
#include "facade/door/texts.h"
#include "framework/core/KMiscTools.h"
#include "framework/text/KTrueText.h"
#include "screens/retro/retro_assets.h"

// Works out which division and page two football channels show, and draws each into a small
// television's render target. A draw call begins the target, settles the division, draws the
// title, sets the page count, steps the paging, prints one page of rows and ends the target. The
// two channels keep separate paging and text globals, so they move through the divisions
// independently. Paging runs on real milliseconds, not the play clock, and the page count has to
// be set before the step because the step compares the page with it.
FootballPaging g_footballScoresPaging, g_footballTablePaging;
FootballChannelText g_footballScoresText, g_footballTableText;

namespace {

constexpr int kMiniMargin = 24;
constexpr int kLineStep = 18;
constexpr float kChannelBlue = 0.9f;
// Match minute 45 is only read during the break: play resumes at 46.
constexpr int kHalfTimeMinute = 45;

// The margin is read at each draw, because the shop sets it per television just before drawing; 0
// or less falls back to 24.
int marginX() { return g_retroAssets.miniMarginX > 0 ? g_retroAssets.miniMarginX : kMiniMargin; }
int marginY() { return g_retroAssets.miniMarginY > 0 ? g_retroAssets.miniMarginY : kMiniMargin; }

// A missing font or a null text measures 0, so the layout code can add widths without checking
// first.
int widthOf(RetroFont which, const char* text) {
    KTrueText* f = g_retroAssets.font[which];
    return f && text ? static_cast<int>(f->getStringWidth(text)) : 0;
}

// The text as it fits the room: letters give way at its end to "..." where it is wider.
std::string fitted(RetroFont which, const char* text, int room) {
    std::string s = text ? text : "";
    if (widthOf(which, s.c_str()) <= room) return s;
    while (!s.empty() && widthOf(which, (s + "...").c_str()) > room) s.pop_back();
    // With no room even for the dots the loop runs out of letters, and "..." comes back alone.
    return s + "...";
}

// Draws the text and answers its width.
int put(RetroFont which, const char* text, int x, int y) {
    KTrueText* f = g_retroAssets.font[which];
    if (!f || !text) return 0;
    f->drawStringFromLeft(text, x, y);
    // The width lets callers line up the next column; it is 0 when nothing could be drawn.
    return static_cast<int>(f->getStringWidth(text));
}

void box(int x, int y, int w, int h, bool filled) {
    if (g_gui) g_gui->drawRect(static_cast<float>(x), static_cast<float>(y), w, h, 0, 0, kChannelBlue, 1, filled, false);
}

// The small-TV frame in the football blue, with the logo at the bar's right end and no clock.
void drawFootballFrame(int tv, const char* title) {
    RetroModeAssets& a = g_retroAssets;
    const int mx = marginX(), my = marginY(), w = a.miniTvW[tv], h = a.miniTvH[tv];
    if (a.miniTvFrame[tv].isLoaded()) a.miniTvFrame[tv].blit(0, 0);
    // A left margin grown past the shop's button column leaves the right one as it was.
    const int inner = w - mx - kMiniMargin;
    // Three nested outlines: each step moves the corner out by one pixel and adds two to the width
    // and height, which keeps them concentric.
    for (int n = 0; n < 3; ++n) box(mx - n, my - 1 - n, inner + 2 + 2 * n, h - 2 * my + 2 + 2 * n, false);
    KTrueText* small = a.font[kFontWhiteSmall];
    const int barHeight = small ? static_cast<int>(1.35f * static_cast<float>(small->getHeightPix())) : 0;
    box(mx, my, inner + 1, barHeight, true);
    if (a.footballLogo.isLoaded())
        a.footballLogo.blit(w - kMiniMargin - a.footballLogo.width() + 1, my);
    put(kFontWhiteSmall, title, mx + 10, my);
}

// After false nothing was begun, so the caller just returns. After true each way out of the caller
// has to end the render target, the early ones included.
bool begin(Sprite& target, int tv) {
    if (tv < 0 || tv >= kMiniTvCount || !g_gui || !target.graphic()) return false;
    g_gui->beginRenderTarget(target.graphic());
    return true;
}

// The paging's division within the league's divisions (1 without any).
int shownDivision(FootballPaging& paging) {
    const int divisions = std::max(1, GameFacade::divisionCount());
    // A division outside the league, such as 5 of 4, starts over at 1.
    if (paging.division < 1 || paging.division > divisions) paging.division = 1;
    return paging.division;
}

// Pages the channel for this frame with the page count of its division, then keeps the page
// within it.
void pageFor(FootballPaging& paging, int pages) {
    paging.pageCount = std::max(1, pages);
    // The division being drawn was read before this step, so a change of division shows from the
    // next draw.
    stepFootballPaging(paging, KMiscTools::getMilliseconds(), GameFacade::divisionCount());
    // The count can have shrunk since the page was chosen, for instance after a change of round.
    paging.page = std::clamp(paging.page, 1, paging.pageCount);
}

}  // namespace

int footballLinesPerPage(int pictureHeight, int marginY) {
    // The first line stands 20 below the top margin. A picture 240 high with a margin of 24 leaves
    // 172, which holds 172 / 18 = 9 lines.
    return std::max(1, (pictureHeight - (2 * marginY + 20)) / kLineStep);
}

int footballTableRowsPerPage(int pictureHeight, int marginY) {
    // Rows start 40 below the top margin, under the column headings. A picture 240 high with a
    // margin of 24 gives 135 / 18 + 1 = 8 rows, the last starting at y 190.
    return std::max(1, (pictureHeight - 2 * marginY - 57) / kLineStep + 1);
}

int footballPageCount(int items, int perPage) {
    // An empty list still counts as one page, so a page number from 1 stays valid.
    if (items <= 0 || perPage <= 0) return 1;
    return (items - 1) / perPage + 1;
}

void nextFootballDivision(FootballPaging& paging, std::uint32_t now, int divisions) {
    paging.page = 1;
    // No divisions at all counts as one, so the number wraps back to 1.
    if (++paging.division > std::max(1, divisions)) paging.division = 1;
    paging.pageStart = now;
}

void stepFootballPaging(FootballPaging& paging, std::uint32_t now, int divisions) {
    // The unsigned difference stays right when the millisecond counter wraps round to 0.
    if (now - paging.pageStart <= kFootballPageMilliseconds) return;
    // Without the division count a channel whose divisions fit one page would never leave the first.
    if (paging.pageCount <= 1 && divisions <= 1) return;
    // From page 2 of 2 in division 1 of 4 this goes to page 1 of division 2; the call restarts the
    // page's time itself, hence the return.
    if (++paging.page > paging.pageCount) {
        nextFootballDivision(paging, now, divisions);
        return;
    }
    paging.pageStart = now;
}

bool footballResultsMode(int division) {
    // A round day of 0 or less rules the results out, even if it equals today.
    const int roundDay = GameFacade::footballRoundDay();
    const int today = GameFacade::currentDay();
    // Round - 1 of the next to kick off: the one played last.
    return GameFacade::fixtureCountNextRound(division) != 0 && roundDay > 0 &&
           (today == roundDay || today == roundDay + 1);
}

int footballChannelRoundState() {
    // The round state is asked first: the match minute decides the half only while a round is in
    // play.
    if (GameFacade::footballRoundState() == 0) return 0;
    const int minute = GameFacade::matchMinute();
    if (minute == kHalfTimeMinute) return 2;
    return minute < kHalfTimeMinute ? 1 : 3;
}

void drawFootballScoresChannel(Sprite& target, int phase, int tv) {
    (void)phase;
    if (!begin(target, tv)) return;
    RetroModeAssets& a = g_retroAssets;
    FootballPaging& paging = g_footballScoresPaging;
    FootballChannelText& shown = g_footballScoresText;
    // Read once, so the title, the counts and the rows of this draw belong to one division even if
    // the paging moves on meanwhile.
    const int d = shownDivision(paging);
    const int state = footballChannelRoundState();
    const bool results = state == 0 && footballResultsMode(d);
    // Exactly one kind of page applies: live scores while a round is in play, otherwise results or
    // fixtures.
    const bool fixtures = state == 0 && !results;
    char title[96];
    if (state == 1 || state == 3)
        std::snprintf(title, sizeof title, "DIV %i LATEST (%i mins)", d, std::max(0, GameFacade::matchMinute()));
    else if (state == 2)
        std::snprintf(title, sizeof title, "DIV %i HALF-TIME SCORES", d);
    else if (results)
        std::snprintf(title, sizeof title, "LATEST DIV %i RESULTS", d);
    else
        std::snprintf(title, sizeof title, "DIV %i FIXTURES (Ko Sat %s)", d, GameFacade::offTimeText(1, 2, 1));
    shown.title = title;
    shown.lines.clear();
    drawFootballFrame(tv, title);

    // Results mode already requires its count to be nonzero, so the empty case below concerns
    // fixtures only.
    const int n = results ? GameFacade::fixtureCountNextRound(d) : GameFacade::fixtureCountThisRound(d);
    if (fixtures && n == 0) {
        // A division without fixtures gives way at once instead of holding its page for six
        // seconds. A sole division stays, as there is nowhere to go.
        if (GameFacade::divisionCount() > 1) nextFootballDivision(paging, KMiscTools::getMilliseconds(), GameFacade::divisionCount());
        g_renderTarget.endIfActive();
        return;
    }
    const int mx = marginX(), my = marginY();
    const int perPage = footballLinesPerPage(a.miniTvH[tv], my);
    pageFor(paging, footballPageCount(n, perPage));
    // With 12 matches and 9 lines a page, page 2 runs from 10 to 12.
    const int first = (paging.page - 1) * perPage + 1, last = std::min(n, paging.page * perPage);
    // Results are read from the round played last; fixtures and live scores from the current one.
    const int round = results ? GameFacade::footballRoundValue() - 1 : 0;
    // Two passes are needed: the second column starts after the widest home name, which is known
    // only once the page's home names are drawn.
    std::vector<GameFacade::FixtureView> views;
    int widest = 0;
    for (int line = first, y = my + 20; line <= last; ++line, y += kLineStep) {
        GameFacade::FixtureView view;
        // A match that can't be read ends the page there; the lines already read are still shown.
        if (!GameFacade::getFixtureView(&view, d, round, line)) break;
        widest = std::max(widest, put(kFontYellowSmall, view.homeName, mx + 5, y));
        views.push_back(view);
    }
    const int x = mx + 15 + widest;
    // The away side ends inside the set's right margin, shortened where it would run past it.
    const int right = a.miniTvW[tv] - kMiniMargin;
    int y = my + 20;
    for (const GameFacade::FixtureView& view : views) {
        std::string line = view.homeName;
        if (fixtures) {
            put(kFontYellowSmall, "v", x, y);
            put(kFontYellowSmall, fitted(kFontYellowSmall, view.awayName, right - (x + 14)).c_str(), x + 14, y);
            line += std::string(" v ") + view.awayName;
        } else {
            char score[24];
            std::snprintf(score, sizeof score, "%i-%i", view.homeGoals, view.awayGoals);
            // The away name starts after the measured score, so a wide one such as 10-0 pushes it
            // right and leaves it less room.
            const int width = put(kFontGreenSmall, score, x, y);
            put(kFontYellowSmall, fitted(kFontYellowSmall, view.awayName, right - (x + width + 10)).c_str(), x + width + 10, y);
            // The recorded line keeps the full away name, even where the screen shows it
            // shortened.
            line += std::string(" ") + score + " " + view.awayName;
        }
        shown.lines.push_back(line);
        y += kLineStep;
    }
    g_renderTarget.endIfActive();
}

void drawFootballTableChannel(Sprite& target, int phase, int tv) {
    (void)phase;
    if (!begin(target, tv)) return;
    RetroModeAssets& a = g_retroAssets;
    FootballPaging& paging = g_footballTablePaging;
    FootballChannelText& shown = g_footballTableText;
    const int d = shownDivision(paging);
    char title[64];
    if (GameFacade::fixtureCountThisRound(d) == 0)
        std::snprintf(title, sizeof title, "DIV %i FINAL STANDINGS", d);
    else
        std::snprintf(title, sizeof title, "DIVISION %i LEAGUE TABLE", d);
    shown.title = title;
    shown.lines.clear();
    drawFootballFrame(tv, title);

    const int mx = marginX(), my = marginY();
    const int teams = GameFacade::footballTeamCount(d);
    const int perPage = footballTableRowsPerPage(a.miniTvH[tv], my);
    pageFor(paging, footballPageCount(teams, perPage));
    const int first = (paging.page - 1) * perPage + 1, last = std::min(teams, first + perPage - 1);
    std::vector<GameFacade::TableRowView> rows;
    int widest = 0;
    for (int row = first, y = my + 40; row <= last; ++row, y += kLineStep) {
        GameFacade::TableRowView view;
        if (!GameFacade::getTableRowView(&view, d, row)) break;
        char number[16];
        std::snprintf(number, sizeof number, "%i", row);
        put(kFontYellowSmall, number, mx + 5, y);
        // The widest name on this page places the number columns, so they can shift from one page
        // to the next.
        widest = std::max(widest, put(kFontYellowSmall, view.teamName, mx + 24, y));
        rows.push_back(view);
    }
    const int c = widthOf(kFontGreenSmall, "000") - 1, w = widthOf(kFontGreenSmall, "0000") - 2;
    const int e = mx + 30 + widest;
    // The first five columns are c apart and the last two w apart, leaving more room for goals and
    // points. With mx 24, widest 60, c 20 and w 27, e is 114 and the columns fall at 119, 139,
    // 159, 179, 199, 226 and 253.
    const int columns[7] = {e + c - 15, e + 2 * c - 15, e + 3 * c - 15, e + 4 * c - 15,
                            e + 5 * c - 15, e + 5 * c - 15 + w, e + 5 * c - 15 + 2 * w};
    const char* headings[7] = {"P", "W", "D", "L", "F", "A", "Pts"};
    for (int k = 0; k < 7; ++k) put(kFontWhiteSmall, headings[k], columns[k], my + 23);
    int y = my + 40;
    for (const GameFacade::TableRowView& view : rows) {
        const int values[7] = {view.played, view.won, view.drawn, view.lost, view.goalsFor, view.goalsAgainst, view.points};
        std::string line = std::to_string(view.position) + " " + view.teamName;
        for (int k = 0; k < 7; ++k) {
            const std::string value = std::to_string(values[k]);
            put(kFontGreenSmall, value.c_str(), columns[k], y);
            line += " " + value;
        }
        shown.lines.push_back(line);
        y += kLineStep;
    }
    g_renderTarget.endIfActive();
}
