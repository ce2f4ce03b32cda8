// The tellytext pages of the hub flat's TV set.
#include "screens/retro/tellytext.h"

#include <algorithm>
#include <cstdio>

#include "app/gui/gui_manager.h"
#include "facade/door/racing_facts.h"
#include "facade/door/side_activities.h"
#include "facade/door/texts.h"
#include "facade/door/world.h"
#include "model/rules/entry_checks.h"
#include "screens/frontend/menu_page.h"
#include "screens/retro/retro_effects.h"
#include "screens/retro/retro_pages.h"
#include "screens/retro/tv_football.h"
#include "screens/retro/tv_racing_pictures.h"

// Draws the TV set's text pages on the menu canvas, one page per frame, and handles the clicks on
// them in the same pass. renderTellytext picks the page from g_tvPage; the page writes its title,
// then its rows, then its footer, and answers the page to turn to, or 0 to stay. The subpage and
// division of the paged lists live in g_tellytext between frames, so a click changes what the next
// frame draws. titleBar has to come first on a page, because it empties g_tellytextText, to which
// the rows and footer then add what they write.
TellytextPagings g_tellytext;
// The current page's words as plain text: the title, one string per row with its columns joined by
// spaces, and the footer labels on offer. Rows on other subpages are left out.
TellytextText g_tellytextText;

namespace {

constexpr std::int32_t kTitleFont = 88;
constexpr std::int32_t kHeadingFont = 89;
constexpr std::int32_t kRowFont = 90;
constexpr std::int32_t kTextFont = 91;
constexpr std::int32_t kHoverFont = 92;
constexpr std::int32_t kFooterFont = 93;
constexpr std::int32_t kLabelFont = 94;
constexpr int kPageSound = 8;
constexpr int kIndexSound = 2;
constexpr int kBigRaceDays = 30;
constexpr std::int32_t kListLineStep = 20;
constexpr std::int32_t kListBottomMargin = 60;

// The pointer in canvas pixels for this frame's page.
struct Pointer {
    // The start at -1 lies outside the hit ranges of the footer and the index, which begin at x
    // 10.
    std::int32_t x = -1, y = -1;
};

Pointer pointerFor(std::int32_t cornerX, std::int32_t cornerY) {
    Pointer p;
    menuPointer(cornerX, cornerY, p.x, p.y);
    return p;
}

std::int32_t canvasW() { return menuCanvasWidth(); }
std::int32_t canvasH() { return menuCanvasHeight(); }

// Draws the text and answers its width.
std::int32_t put(std::int32_t font, const char* text, std::int32_t x, std::int32_t y) {
    // A null text draws nothing and counts as width 0, so callers may add the answer to a position
    // or compare it with a widest width without a check.
    return text ? drawMenuText(font, text, x, y) : 0;
}

std::int32_t put(std::int32_t font, const std::string& text, std::int32_t x, std::int32_t y) {
    return put(font, text.c_str(), x, y);
}

void playEffect(int effect) {
    if (g_gui) g_gui->playSoundAtVolume(effect, false, 100);
}

// The blue title bar with the title centred on the canvas (or from x when given).
void titleBar(const char* title, std::int32_t y, std::int32_t x = -1) {
    // Cleared before the g_gui check, so the title and an empty record are in place even when
    // there is no GUI to draw on.
    g_tellytextText = TellytextText{};
    g_tellytextText.title = title;
    if (!g_gui) return;
    g_gui->drawRect(10, 2, canvasW() - 20, 40, 0, 0, 0.9f, 1, true, false);
    if (x >= 0) {
        put(kTitleFont, title, x, y);
        return;
    }
    g_gui->setFont(kTitleFont);
    g_gui->drawTextCentred(title, 0, static_cast<float>(canvasW()), static_cast<float>(y));
}

enum FooterPick { kPickNone, kPickMenu, kPickNext, kPickPrev };

// The footer's controls; answers the one clicked this frame. A click takes the latch.
FooterPick footer(const Pointer& p, bool next, bool prev) {
    // The hit band is a little taller than the label: on a canvas 400 high the label is written at
    // y 375 and the pointer counts from 372 to 399.
    const std::int32_t h = canvasH(), y = h - 25;
    struct Control {
        const char* label;
        std::int32_t x, from, to;
        bool shown;
        FooterPick pick;
    };
    const Control controls[] = {{"< MENU >", 20, 10, 100, true, kPickMenu},
                                {"< NEXT >", 140, 140, 200, next, kPickNext},
                                {"< PREV >", 250, 250, 350, prev, kPickPrev}};
    const bool inBand = p.y >= h - 28 && p.y <= h - 1;
    FooterPick clicked = kPickNone;
    for (const Control& c : controls) {
        // A control that is not offered is neither recorded nor tested for the pointer, so the
        // callers' arithmetic on the subpage relies on the next and prev flags they pass.
        if (!c.shown) continue;
        g_tellytextText.footer.emplace_back(c.label);
        put(kFooterFont, c.label, c.x, y);
        if (!inBand || p.x < c.from || p.x > c.to) continue;
        drawMenuHoverBar(static_cast<float>(c.from), static_cast<float>(y), 100, 20);
        put(kHoverFont, c.label, c.x, y);
        // The click is asked for once the pointer is known to be on the label, so a click
        // elsewhere is not taken here. The x ranges do not overlap, so at most one control can
        // answer.
        if (takeRetroClick()) clicked = c.pick;
    }
    return clicked;
}

// "%i/%i" at the bottom right when there are several subpages.
void subpageMark(const TellytextPaging& paging) {
    if (paging.subpages <= 1) return;
    char text[32];
    std::snprintf(text, sizeof text, "%i/%i", paging.subpage, paging.subpages);
    // Placed by its measured width, so the mark ends 15 pixels from the right edge however many
    // digits it has.
    put(kTextFont, text, canvasW() - menuTextWidth(kTextFont, text) - 15, canvasH() - 25);
}

// The footer of the big races and racing results: NEXT before the last subpage, PREV from the
// second; answers the next page.
std::int32_t listFooter(TellytextPaging& paging, const Pointer& p) {
    subpageMark(paging);
    const bool next = paging.subpages > 1 && paging.subpage < paging.subpages;
    switch (footer(p, next, paging.subpage > 1)) {
    case kPickMenu: return kPageIndex;
    case kPickNext:
        ++paging.subpage;
        playEffect(kPageSound);
        break;
    case kPickPrev:
        --paging.subpage;
        playEffect(kPageSound);
        break;
    case kPickNone: break;
    }
    return 0;
}

// Lays a list's lines out on subpages from y 56 (or the start given), drawing only the current one.
class ListLayout {
public:
    ListLayout(const TellytextPaging& paging, std::int32_t firstY, bool newPageAtLimit)
        : shown_(paging.subpage), firstY_(firstY), y_(firstY), atLimit_(newPageAtLimit) {}
    void line(std::int32_t font, const std::string& text, std::int32_t x) {
        const std::int32_t limit = canvasH() - kListBottomMargin;
        // The two tests differ when a line falls exactly on the limit. On a canvas 416 high the
        // limit is 356; a list from y 56 in steps of 20 reaches 356 with its 16th line, which
        // starts a new subpage with newPageAtLimit and is still drawn on the old one without it.
        if (atLimit_ ? y_ >= limit : y_ > limit) {
            ++subpage_;
            y_ = firstY_;
        }
        if (subpage_ == shown_) {
            put(font, text, x, y_);
            g_tellytextText.lines.push_back(text);
        }
        // Advanced for hidden lines too, otherwise the later subpages would never be reached.
        y_ += kListLineStep;
    }
    // Two parts of one line: the second part at x2 of the same row.
    void lineWith(std::int32_t font, const std::string& text, std::int32_t x, const std::string& second, std::int32_t x2) {
        line(font, text, x);
        // Tested after line(), which may just have moved on to another subpage. When the row is
        // shown, line() has pushed it last and stepped y_ past it, hence lines.back() and the step
        // taken back for the second part.
        if (subpage_ != shown_) return;
        put(font, second, x2, y_ - kListLineStep);
        g_tellytextText.lines.back() += " " + second;
    }
    // The total is right only after the last line has been laid out; an empty list gives 1.
    std::int32_t subpages() const { return subpage_; }

private:
    std::int32_t shown_, firstY_, y_;
    bool atLimit_;
    std::int32_t subpage_ = 1;
};

// The count is raised to at least 1 before the clamp, which needs its upper bound not to be below
// the lower. When a list shrinks from three subpages to two, a reader on subpage 3 is moved to 2.
void keepSubpageIn(TellytextPaging& paging, std::int32_t subpages) {
    paging.subpages = std::max(1, subpages);
    paging.subpage = std::clamp(paging.subpage, 1, paging.subpages);
}

std::int32_t divisions() { return std::max(1, GameFacade::divisionCount()); }

void keepDivisionIn(TellytextPaging& paging) {
    // Divisions count from 1. One out of range goes back to the first rather than to the nearest.
    if (paging.division < 1 || paging.division > divisions()) paging.division = 1;
}

// The footer of the division-paged pages: NEXT and PREV while there is another subpage or
// division to go to.
std::int32_t divisionFooter(TellytextPaging& paging, const Pointer& p, DivisionSubpages subpagesOf) {
    const bool paged = paging.subpages > 1 || divisions() > 1;
    switch (footer(p, paged, paged)) {
    case kPickMenu: return kPageIndex;
    case kPickNext:
        nextDivisionSubpage(paging, divisions(), subpagesOf);
        playEffect(kPageSound);
        break;
    case kPickPrev:
        previousDivisionSubpage(paging, divisions(), subpagesOf);
        playEffect(kPageSound);
        break;
    case kPickNone: break;
    }
    return 0;
}

std::int32_t tableSubpages(std::int32_t division) {
    return tellytextSubpageCount(GameFacade::footballTeamCount(division), leagueTableRowsPerSubpage(canvasH()));
}

std::int32_t fixtureSubpages(std::int32_t division) {
    return tellytextSubpageCount(GameFacade::fixtureCountThisRound(division), tellytextRowsPerSubpage(canvasH()));
}

// The latest results page lists this week's fixtures while they are played, else last week's.
bool latestShowsThisWeek() { return footballChannelRoundState() != 0; }

// The count has to belong to the same round that drawLatestResultsPage reads. Both choose by
// whether footballChannelRoundState is 0, so a change to one choice needs the same change in the
// other.
std::int32_t latestCount(std::int32_t division) {
    return latestShowsThisWeek() ? GameFacade::fixtureCountThisRound(division) : GameFacade::fixtureCountNextRound(division);
}

std::int32_t latestSubpages(std::int32_t division) {
    return tellytextSubpageCount(latestCount(division), tellytextRowsPerSubpage(canvasH()));
}

// The fixture rows of a subpage from y 52: the home clubs, then the scores or "v" and the away
// clubs after the widest home club.
void fixtureRows(const TellytextPaging& paging, std::int32_t round, std::int32_t count, bool scores) {
    const std::int32_t perPage = tellytextRowsPerSubpage(canvasH());
    // Fixtures are numbered from 1. With 10 rows per subpage and 12 fixtures, subpage 2 runs from
    // 11 to 12; with no fixtures last is 0 and the loop does not run.
    const std::int32_t first = (paging.subpage - 1) * perPage + 1, last = std::min(count, paging.subpage * perPage);
    std::vector<GameFacade::FixtureView> views;
    std::int32_t widest = 0;
    for (std::int32_t n = first, y = 52; n <= last; ++n, y += kTellytextRowStep) {
        // The first pass writes the home clubs and measures them; the scores and away clubs wait
        // for the second, since their x depends on the widest home name. Both passes must start at
        // the same y and use the same step to stay on one row. A fixture that cannot be read ends
        // the list, and those before it are still completed.
        GameFacade::FixtureView view;
        if (!GameFacade::getFixtureView(&view, paging.division, round, n)) break;
        widest = std::max(widest, put(kRowFont, view.homeName, 10, y));
        views.push_back(view);
    }
    const std::int32_t a = widest;
    std::int32_t y = 52;
    for (const GameFacade::FixtureView& view : views) {
        std::string line = view.homeName;
        if (scores) {
            char score[24];
            std::snprintf(score, sizeof score, "%i-%i", view.homeGoals, view.awayGoals);
            // The away club follows its own score's width, so it is not a fixed column: with the
            // widest home club at 100 and a score 30 wide, the score starts at 120 and the away
            // club at 160.
            const std::int32_t width = put(kRowFont, score, a + 20, y);
            put(kRowFont, view.awayName, a + 20 + width + 10, y);
            line += std::string(" ") + score + " " + view.awayName;
        } else {
            put(kLabelFont, "v", a + 20, y);
            put(kRowFont, view.awayName, a + 38, y);
            line += std::string(" v ") + view.awayName;
        }
        g_tellytextText.lines.push_back(line);
        y += kTellytextRowStep;
    }
}

}  // namespace

// The 1 added is the row at the top, with the division counting the steps below it. As the rows
// start at y 52, the last one begins no lower than the canvas height less 48, above the footer. A
// canvas too low for this still gets one row, so the paging never divides by zero.
std::int32_t tellytextRowsPerSubpage(std::int32_t canvasHeight) { return std::max(1, (canvasHeight - 100) / kTellytextRowStep + 1); }

std::int32_t leagueTableRowsPerSubpage(std::int32_t canvasHeight) {
    // Allows 20 pixels less than the fixture pages, because the table's rows start at y 70 under a
    // line of column headings.
    return std::max(1, (canvasHeight - 120) / kTellytextRowStep + 1);
}

std::int32_t tellytextSubpageCount(std::int32_t items, std::int32_t perPage) {
    if (items <= 0 || perPage <= 0) return 1;
    // Rounds up: with 10 to a subpage, 20 items give 19 / 10 + 1 = 2 and 21 give 3. An empty list
    // still counts as one subpage, so that there is a page to show.
    return (items - 1) / perPage + 1;
}

void nextDivisionSubpage(TellytextPaging& paging, std::int32_t divisionCount, DivisionSubpages subpagesOf) {
    // Counted afresh before the step, as the division's list may have changed since it was stored.
    // From the last subpage the step goes to subpage 1 of the next division, and from the last
    // division to the first; the count is then taken again for the division arrived at.
    paging.subpages = std::max(1, subpagesOf(paging.division));
    if (++paging.subpage <= paging.subpages) return;
    paging.subpage = 1;
    if (++paging.division > std::max(1, divisionCount)) paging.division = 1;
    paging.subpages = std::max(1, subpagesOf(paging.division));
}

void previousDivisionSubpage(TellytextPaging& paging, std::int32_t divisionCount, DivisionSubpages subpagesOf) {
    // Going back from a division's first subpage lands on the last subpage of the one before. With
    // four divisions, division 1 subpage 1 goes to division 4, whose subpages must be counted
    // before the last can be chosen.
    if (--paging.subpage >= 1) return;
    if (--paging.division < 1) paging.division = std::max(1, divisionCount);
    paging.subpages = std::max(1, subpagesOf(paging.division));
    paging.subpage = paging.subpages;
}

std::int32_t drawTellytextIndex(std::int32_t cornerX, std::int32_t cornerY) {
    titleBar("TELLYTEXT SPORTS", 8);
    const Pointer p = pointerFor(cornerX, cornerY);
    struct Entry {
        const char* text;
        std::int32_t font, page;
    };
    static constexpr Entry kEntries[] = {{"1. This months big races.", kTextFont, kPageBigRaces},
                                         {"2. Horse racing results.", kTextFont, kPageRacingResults},
                                         {"3. Football latest results.", kHeadingFont, kPageLatestResults},
                                         {"4. Football league tables.", kHeadingFont, kPageLeagueTable},
                                         {"5. Football fixtures (Sat).", kHeadingFont, kPageFixtures}};
    std::int32_t next = 0;
    std::int32_t y = 70;
    for (const Entry& e : kEntries) {
        put(e.font, e.text, 20, y);
        g_tellytextText.lines.emplace_back(e.text);
        // The entries are 28 apart and each takes the pointer over 23 pixels, 67 to 89 for the
        // first and 95 to 117 for the second, so two can never be hit together.
        if (p.x >= 10 && p.x <= canvasW() - 40 && p.y >= y - 3 && p.y <= y + 19) {
            drawMenuHoverBar(15, static_cast<float>(y - 1), static_cast<float>(canvasW() - 30), 18);
            put(kHoverFont, e.text, 20, y);
            if (takeRetroClick()) {
                playEffect(kIndexSound);
                next = e.page;
            }
        }
        y += 28;
    }
    return next;
}

std::int32_t drawBigRacesPage(std::int32_t cornerX, std::int32_t cornerY) {
    titleBar("THIS MONTH'S BIG RACES", 9);
    const Pointer p = pointerFor(cornerX, cornerY);
    TellytextPaging& paging = g_tellytext.bigRaces;
    ListLayout layout(paging, 56, true);
    std::int32_t lastCourse = -1, lastDay = -1;
    char text[256];
    for (const GameFacade::BigRaceEntry& entry : collectBigRaces(kBigRaceDays)) {
        // A heading is written when the course or day differs from the previous race's. Races of
        // one meeting therefore share a heading only if collectBigRaces gives them one after
        // another.
        if (entry.courseId != lastCourse || entry.day != lastDay) {
            std::snprintf(text, sizeof text, "%s, %s", GameFacade::courseName(entry.courseId),
                          GameFacade::dateText(entry.day, GameFacade::currentYear(), 0));
            layout.line(kHeadingFont, text, 10);
            lastCourse = entry.courseId;
            lastDay = entry.day;
        }
        const char* name = GameFacade::meetingCourseName(entry.reference);
        // The prize is cut down to whole thousands: 12500 is written as 12k.
        std::snprintf(text, sizeof text, "%s  %s (%s%ik)", GameFacade::distanceText(static_cast<float>(entry.furlongs)),
                      name ? name : "", GameFacade::currencySymbol(), entry.prize / 1000);
        layout.line(kTextFont, text, 20);
    }
    // The length of the list is known only now, so a subpage beyond its end is corrected after
    // drawing: that frame shows no rows and the next one shows the last subpage.
    keepSubpageIn(paging, layout.subpages());
    return listFooter(paging, p);
}

std::int32_t drawRacingResultsPage(std::int32_t cornerX, std::int32_t cornerY) {
    titleBar("RACING RESULTS", 9);
    const Pointer p = pointerFor(cornerX, cornerY);
    TellytextPaging& paging = g_tellytext.racingResults;
    const std::int32_t cards = GameFacade::formCardCount();
    if (cards == 0) {
        keepSubpageIn(paging, 1);
        return listFooter(paging, p);
    }
    ListLayout layout(paging, 60, false);
    gc::RaceCardView card;
    std::int32_t day = -1, year = -1;
    char text[256];
    // The day's races, newest first.
    for (std::int32_t n = cards; n >= 1; --n) {
        if (!GameFacade::getFormCard(n, &card, false)) break;
        // The first card read, the one with the highest number, sets the day. The loop ends at the
        // first card of another day or year, so older cards are not looked at beyond that one.
        if (day < 0) {
            day = card.dayOfYear;
            year = card.year;
        } else if (card.dayOfYear != day || card.year != year) {
            break;
        }
        const std::int32_t record[4] = {card.runners, 0, card.raceType, card.featureRef};
        const char* place = GameFacade::placeName(record);
        std::snprintf(text, sizeof text, "%s %s. %s%s.", GameFacade::cardOffTimeText(card),
                      GameFacade::courseShortName(card.courseNumber), GameFacade::distanceText(card.distance), place ? place : "");
        layout.line(kLabelFont, text, 10);
        // How many finishers are listed grows with the field: two for up to 7 runners, three for 8
        // to 15, four from 16.
        const int places = card.runners < 8 ? 2 : card.runners < 16 ? 3 : 4;
        for (int k = 1; k <= places && k < gc::RaceCardView::kEntries; ++k) {
            const int runner = card.finishOrder[static_cast<std::size_t>(k)];
            // A place without a valid runner number ends the list for this race, and keeps the
            // number from being used as an index below.
            if (runner < 1 || runner > gc::RaceCardView::kRunners) break;
            // Mind the indexes: names and margins are stored under the runner's number, prices
            // under the number less one. Runner 1 has horseName[1] and priceText[0].
            std::snprintf(text, sizeof text, "%i  %s (%s)", k, card.horseName[static_cast<std::size_t>(runner)].c_str(),
                          card.priceText[static_cast<std::size_t>(runner - 1)].c_str());
            if (k == 1) {
                layout.line(kRowFont, text, 30);
            } else {
                const std::string behind = "+" + card.marginText[static_cast<std::size_t>(runner)];
                layout.lineWith(kRowFont, text, 30, behind, 290);
            }
        }
        std::snprintf(text, sizeof text, "(%i ran)", card.runners);
        layout.line(kRowFont, text, 10);
    }
    keepSubpageIn(paging, layout.subpages());
    return listFooter(paging, p);
}

std::int32_t drawLeagueTablePage(std::int32_t cornerX, std::int32_t cornerY) {
    TellytextPaging& paging = g_tellytext.leagueTable;
    // Done before the title, which prints the division's number.
    keepDivisionIn(paging);
    char title[64];
    std::snprintf(title, sizeof title, "DIVISION %i LEAGUE TABLE", paging.division);
    // Centred by the first division's title, so that the title stays put as the number changes.
    titleBar(title, 9, (canvasW() - menuTextWidth(kTitleFont, "DIVISION 1 LEAGUE TABLE")) / 2);
    const Pointer p = pointerFor(cornerX, cornerY);
    const std::int32_t teams = GameFacade::footballTeamCount(paging.division);
    const std::int32_t perPage = leagueTableRowsPerSubpage(canvasH());
    // The number of teams is known beforehand, so unlike the race lists the subpage is put right
    // before any row is drawn.
    keepSubpageIn(paging, tellytextSubpageCount(teams, perPage));
    const std::int32_t first = (paging.subpage - 1) * perPage + 1, last = std::min(teams, paging.subpage * perPage);
    std::vector<GameFacade::TableRowView> rows;
    std::int32_t widest = 0;
    for (std::int32_t row = first, y = 70; row <= last; ++row, y += kTellytextRowStep) {
        GameFacade::TableRowView view;
        if (!GameFacade::getTableRowView(&view, paging.division, row)) break;
        put(kRowFont, std::to_string(view.position), 10, y);
        widest = std::max(widest, put(kRowFont, view.teamName, 32, y));
        rows.push_back(view);
    }
    const std::int32_t w3 = menuTextWidth(kRowFont, "000"), w4 = menuTextWidth(kRowFont, "0000") - 2;
    // The columns are set from the widest team name on this subpage and the width of sample
    // digits. With widest 100, w3 30 and w4 38, P stands at 169, W, D and L follow at 198, 227 and
    // 256, then F at 285, A at 323 and Pts at 361. The headings and figures have to wait for the
    // first pass for this reason.
    const std::int32_t n = widest + 20;
    const std::int32_t p0 = n + w3 + 19, f = p0 + 4 * (w3 - 1);
    const std::int32_t columns[7] = {p0, p0 + (w3 - 1), p0 + 2 * (w3 - 1), p0 + 3 * (w3 - 1), f, f + w4, f + 2 * w4};
    static constexpr const char* kHeadings[7] = {"P", "W", "D", "L", "F", "A", "Pts"};
    for (int k = 0; k < 7; ++k) put(kLabelFont, kHeadings[k], columns[k], 50);
    std::int32_t y = 70;
    for (const GameFacade::TableRowView& view : rows) {
        const std::int32_t values[7] = {view.played, view.won, view.drawn, view.lost, view.goalsFor, view.goalsAgainst, view.points};
        std::string line = std::to_string(view.position) + " " + view.teamName;
        for (int k = 0; k < 7; ++k) {
            const std::string value = std::to_string(values[k]);
            put(kRowFont, value, columns[k], y);
            line += " " + value;
        }
        g_tellytextText.lines.push_back(line);
        y += kTellytextRowStep;
    }
    return divisionFooter(paging, p, tableSubpages);
}

std::int32_t drawFixturesPage(std::int32_t cornerX, std::int32_t cornerY) {
    TellytextPaging& paging = g_tellytext.fixtures;
    keepDivisionIn(paging);
    char title[64];
    std::snprintf(title, sizeof title, "DIVISION %i FIXTURES", paging.division);
    titleBar(title, 9);
    const Pointer p = pointerFor(cornerX, cornerY);
    keepSubpageIn(paging, fixtureSubpages(paging.division));
    // Scores replace the "v" as soon as the round has started, on the same list of fixtures.
    fixtureRows(paging, 0, GameFacade::fixtureCountThisRound(paging.division), footballChannelRoundState() != 0);
    return divisionFooter(paging, p, fixtureSubpages);
}

// On the early return nothing has been drawn and titleBar has not run, so the canvas stays without
// a page for that frame; renderTellytext then sets the index for the next one.
std::int32_t drawLatestResultsPage(std::int32_t cornerX, std::int32_t cornerY) {
    TellytextPaging& paging = g_tellytext.latestResults;
    keepDivisionIn(paging);
    const std::int32_t d = paging.division;
    const int state = footballChannelRoundState();
    // Outside match time a division without last week's results has nothing to show.
    if (state == 0 && GameFacade::fixtureCountNextRound(d) == 0) return kPageIndex;
    char title[64];
    // Half-time is tested first because it is also a nonzero state and would otherwise get the
    // title with the minutes.
    if (state == 2)
        std::snprintf(title, sizeof title, "DIV %i HALF-TIME SCORES", d);
    else if (state != 0)
        std::snprintf(title, sizeof title, "DIV %i LATEST (%i mins)", d, std::max(0, GameFacade::matchMinute()));
    else
        std::snprintf(title, sizeof title, "LATEST DIV %i RESULTS", d);
    titleBar(title, 9);
    const Pointer p = pointerFor(cornerX, cornerY);
    keepSubpageIn(paging, latestSubpages(d));
    // Live scores come from this week's round, results from the round played last.
    const std::int32_t round = state != 0 ? 0 : GameFacade::footballRoundValue() - 1;
    fixtureRows(paging, round, latestCount(d), true);
    return divisionFooter(paging, p, latestSubpages);
}

void renderTellytext(std::int32_t cornerX, std::int32_t cornerY, bool blink) {
    (void)blink;
    // Without a canvas nothing is drawn, no click is taken and the page stays as it was;
    // endMenuCanvas is left out too.
    if (!beginMenuCanvas()) return;
    std::int32_t next = 0;
    switch (g_tvPage) {
    case kPageBigRaces: next = drawBigRacesPage(cornerX, cornerY); break;
    case kPageRacingResults: next = drawRacingResultsPage(cornerX, cornerY); break;
    case kPageLeagueTable: next = drawLeagueTablePage(cornerX, cornerY); break;
    case kPageFixtures: next = drawFixturesPage(cornerX, cornerY); break;
    case kPageLatestResults: next = drawLatestResultsPage(cornerX, cornerY); break;
    default:
        // A page number without a case of its own is replaced by the index, so g_tvPage holds a
        // real page afterwards.
        g_tvPage = kPageIndex;
        next = drawTellytextIndex(cornerX, cornerY);
        break;
    }
    endMenuCanvas();
    // The page turns after the canvas is closed, so one call never draws two pages. 0 means stay,
    // which is why a page to be turned to cannot have the number 0.
    if (next != 0) g_tvPage = next;
}
