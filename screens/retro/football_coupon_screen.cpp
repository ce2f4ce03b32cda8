// The football page: tables, fixtures with prices and outcome bullets, the coupon slip and the
// betting section, in 550-pixel columns paged sideways; the league and its coupons are the model's.
#include "screens/retro/football_coupon_screen.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/gui/gui_manager.h"
#include "app/gui/screen_metrics.h"
#include "app/screen_flow.h"
#include "facade/door/side_activities.h"
#include "facade/door/texts.h"
#include "screens/common/screen_header.h"
#include "screens/retro/counter_slips.h"
#include "screens/retro/retro_pages.h"
#include "screens/retro/retro_shared.h"

// Lays the whole page out afresh at each setup as one run of columns, sharing one x and y writer,
// and puts on the canvas just those columns that fit the screen whole. The setup first reloads a
// placed coupon if one is shown, then writes tables, fixtures, betting section and slip while
// counting columns. The handler turns pages within those counts. A click on a bullet changes
// g_coupon and asks for a rebuild, which writes the slip anew. Read-only mode leaves out bullets,
// betting section and slip; the results flag puts results and news in place of tables and
// fixtures.
bool g_couponReadOnly = false, g_couponFixturesOnly = false, g_couponResults = false;

namespace {

constexpr int kPlayer = 1;
constexpr int kColumnWidth = 550;
// Divides the screen width to give the columns moved per turn. Being wider than kColumnWidth, it
// never gives more columns than fit whole, so a turn skips none: 1700 pixels show three columns
// (1650) but turn by two (1140).
constexpr int kColumnTurn = 570;   // layout pixels a page turn moves by one column
constexpr int kColumnTop = 20;
constexpr int kRowStep = 16;
constexpr std::int32_t kStakeField = 1;
constexpr std::int32_t kStakeDigits = 6;
constexpr std::int32_t kNoFieldPicture = 0;
constexpr std::int32_t kCouponList = 4;
constexpr std::int32_t kListPicture = 1;
constexpr std::int32_t kButtonSubmit = 372;
constexpr std::int32_t kButtonShown = 4;   // the picture buttons' active state
constexpr std::int32_t kButtonNextPage = 364;
constexpr std::int32_t kButtonPreviousPage = 365;
constexpr std::int32_t kKeyLeft = 0;
constexpr std::int32_t kKeyRight = 3;
constexpr std::int32_t kCheckStyle = 1;   // a second click unticks the bullet
constexpr std::int32_t kBulletShown = 4;
constexpr std::int32_t kHomeBullet = 2, kAwayBullet = 3, kDrawBullet = 4;
constexpr int kPageSound = 1;
constexpr int kPlacedSound = 10;
// Fonts of the page.
constexpr int kFontBody = 2, kFontFigure = 6, kFontHint = 9, kFontPrice = 15, kFontClub = 16, kFontHead = 18,
              kFontSlip = 58, kFontSlipStake = 59, kFontSlipLine = 59, kFontHeadline = 73, kFontBanner = 75;
// Rows of the tables' zones are coloured while this few weeks remain.
constexpr int kZoneWeeks = 11;
constexpr int kFewWeeks = 5;
constexpr int kRelegatingDivisions = 3;
constexpr int kDrawBulletX = 450;
constexpr int kBulletSize = 18;
constexpr int kHomeNameWidth = 170;
constexpr int kSlipTextWidth = 220;   // the slip's writing width

constexpr const char* kStakeRefused =
    "Stake not valid. Hover over the stake field and either use the mouse wheel to set the stake or click and "
    "enter a value via the keyboard.";
constexpr const char* kNewBet = "NEW BET";

// The bet being put together while g_shownCoupon is 0, otherwise the lines of that placed coupon,
// read again at each setup.
std::vector<gc::couponSelection> g_coupon;
// 0 for the new bet, else the number of a placed coupon counted from 1, as in the list box.
int g_shownCoupon = 0;
int g_couponStake = 0;
// The first column of the last setup, kept so that resetFootballCoupon(false) can go back to it.
int g_rememberedColumn = 1;
// Counts the columns laid out from the first on, also those off the screen to the left or right.
// It is the furthest column turnPage can make the first.
int g_columnsDrawn = 1;
// Set during layout when content runs past the last whole column or the slip takes a column of its
// own. Without it neither the button nor the key turns forward.
bool g_pageOverflow = false;
FootballPageShown g_shown;

// Columns sit on multiples of their width, so a point's column is x / kColumnWidth. Only
// columns that fit the screen whole are drawn: a cut column would lose its last figures under
// the screen's edge and the back button; the page turns to the rest.
bool inWholeColumn(int x) { return x >= 0 && (x / kColumnWidth + 1) * kColumnWidth <= g_gameWidth; }

// The page's text and rectangles go into the GUI canvas under the widgets.
void text(int font, const char* s, int x, int y) {
    // Text off the whole columns is dropped here, not by the callers, so they can write and move
    // on the same way whichever columns are in view.
    if (!inWholeColumn(x)) return;
    g_gui->beginOffscreen();
    g_gui->setFont(font);
    g_gui->drawTextAt(s, x, y);
}
// Leaves this font set on the GUI; code that measures through g_gui directly afterwards must set
// its own.
int width(int font, const char* s) {
    g_gui->setFont(font);
    return g_gui->textWidth(s);
}
void band(int x, int y, int w, int h, float r, float g, float b, float alpha) {
    if (!inWholeColumn(x)) return;
    g_gui->beginOffscreen();
    g_gui->drawRect(static_cast<float>(x), static_cast<float>(y), w, h, r, g, b, alpha, true, false);
}
void darkRedBand(int x, int y, int w) { band(x + 5, y, w, 20, 0.4f, 0.0f, 0.0f, 0.075f); }

// The text cut from its end until it fits the width.
std::string cutToWidth(int font, const char* s, int maxWidth) {
    // Null counts as empty. The loop also ends on an empty string, so a zero or negative maxWidth,
    // which a crowded fixture row can produce, gives no text.
    std::string t = s ? s : "";
    g_gui->setFont(font);
    while (!t.empty() && g_gui->textWidth(t.c_str()) > maxWidth) t.pop_back();
    return t;
}

}  // namespace

std::string fitSlipLine(const std::string& line, int maxWidth) {
    // Set once for all the measuring below: fits uses whatever font is current.
    g_gui->setFont(kFontSlipLine);
    const auto fits = [maxWidth](const std::string& t) { return g_gui->textWidth(t.c_str()) <= maxWidth; };
    if (fits(line)) return line;
    // The tail that stays: " v" of a home line, "  (HW)" and the like of an away line.
    std::size_t end = line.rfind("  (");
    // A line with neither ending has no tail, so all of it may be shortened.
    if (end == std::string::npos) end = line.size() >= 2 && line.compare(line.size() - 2, 2, " v") == 0 ? line.size() - 2 : line.size();
    const std::string tail = line.substr(end);
    std::vector<std::string> words;
    std::size_t at = 0;
    const std::string name = line.substr(0, end);
    while (at < name.size()) {
        const std::size_t next = name.find(' ', at);
        const std::size_t stop = next == std::string::npos ? name.size() : next;
        // A leading or doubled space gives an empty piece, which is skipped. The leading space of
        // an away line comes back through lead.
        if (stop > at) words.push_back(name.substr(at, stop - at));
        at = stop + 1;
    }
    const std::string lead = !name.empty() && name.front() == ' ' ? " " : "";
    // Keeps the first words whole, cuts the next ones to a letter and a stop, and drops the rest:
    // join(1, 2) on "North Park Rovers v" gives "North P. R. v".
    const auto join = [&](std::size_t whole, std::size_t initials) {
        std::string t = lead;
        for (std::size_t k = 0; k < whole + initials && k < words.size(); ++k) {
            if (k > 0) t += ' ';
            t += k < whole ? words[k] : words[k].substr(0, 1) + ".";
        }
        return t + tail;
    };
    // Whole words count for more than initials, and initials for more than dropped words. "North
    // Park Rovers v" is tried as "North Park R. v", "North Park v", "North P. R. v" and "North v".
    // The full line failed above, so the count starts one lower; a name of one word skips the
    // loop.
    for (std::size_t whole = words.size(); whole-- > 1;) {
        if (const std::string t = join(whole, words.size() - whole); fits(t)) return t;
        if (const std::string t = join(whole, 0); fits(t)) return t;
    }
    // One word too long even alone: it is shortened with a stop, the tail still whole.
    std::string first = words.empty() ? std::string() : words.front();
    while (first.size() > 1 && !fits(lead + first + "." + tail)) first.pop_back();
    // Shortening stops at one letter, so the result can still be wider than maxWidth if the tail
    // itself takes the room.
    return lead + first + (words.empty() ? "" : ".") + tail;
}

namespace {

// Moves the writer down; a line that would reach the foot of the page starts the next column.
void nextCouponLine(int& x, int& y, int n) {
    if (y + n >= g_gameHeight - 50) {
        // The step n is not carried over; the new column starts at its top. On a 768-pixel screen
        // the limit is 718, so a step of 18 from y 700 changes column and one from 699 does not.
        x += kColumnWidth;
        y = kColumnTop;
        ++g_columnCount;
        ++g_columnsDrawn;
        return;
    }
    y += n;
}
// A step of the full screen height passes the foot test from any y of 0 or more, so the column
// always changes.
void newColumn(int& x, int& y) { nextCouponLine(x, y, g_gameHeight); }

// The offsets split the ids into home, away and draw ranges in that order, so kAwayBulletOffset
// must stay below kDrawBulletOffset.
int pickOfBullet(std::int32_t id) { return id < kAwayBulletOffset ? gc::kPickHomeWin : id < kDrawBulletOffset ? gc::kPickAwayWin : gc::kPickDraw; }
// Takes the outcome off a bullet id, leaving division * 100 + fixture. This holds while that
// number is below kAwayBulletOffset and kDrawBulletOffset is a multiple of it.
int matchOfBullet(std::int32_t id) { return id % kAwayBulletOffset; }

const char* teamAt(int division, int position) {
    GameFacade::TableRowView row;
    return GameFacade::getTableRowView(&row, division, position) ? row.teamName : "";
}

void drawTableRows(int d, int& x, int& y) {
    const int weeksLeft = GameFacade::footballRoundsLeft(d);
    const int teams = GameFacade::footballTeamCount(d);
    for (int p = 1; p <= teams; ++p) {
        GameFacade::TableRowView row;
        if (!GameFacade::getTableRowView(&row, d, p)) break;
        // Rows move y themselves instead of calling nextCouponLine, so the foot is tested before
        // each row is drawn. The heads are not repeated in the new column.
        if (y + kRowStep > g_gameHeight - 70) newColumn(x, y);
        const bool promoted = p <= (d == 1 ? 1 : 3);
        // With 20 teams, p > 17 marks places 18 to 20.
        const bool relegated = d <= kRelegatingDivisions && p > teams - 3;
        // A zone colour takes the place of the row's stripe. Outside the last weeks, and for rows
        // in no zone, odd places get the grey stripe.
        if (weeksLeft < kZoneWeeks && promoted) band(x + 5, y, 530, kRowStep, 0.2f, 0.2f, 1.0f, 0.075f);
        else if (weeksLeft < kZoneWeeks && relegated) band(x + 5, y, 530, kRowStep, 1.0f, 0.2f, 0.2f, 0.075f);
        else if (p % 2 == 1) band(x + 5, y, 530, kRowStep, 0, 0, 0, 0.075f);
        char buf[16];
        std::snprintf(buf, sizeof buf, "%i", row.position);
        text(kFontClub, buf, x + 10, y);
        text(kFontClub, row.teamName, x + 30, y);
        const int figures[] = {row.played, row.won, row.drawn, row.lost, row.goalsFor, row.goalsAgainst};
        const int at[] = {280, 310, 340, 370, 400, 440};
        for (int k = 0; k < 6; ++k) {
            std::snprintf(buf, sizeof buf, "%i", figures[k]);
            text(kFontClub, buf, x + at[k], y);
        }
        std::snprintf(buf, sizeof buf, "%i", row.points);
        text(kFontPrice, buf, x + 480, y);
        y += kRowStep;
    }
}

void drawTables(int& x, int& y) {
    g_shown.tables = true;
    for (int d = 1; d <= GameFacade::divisionCount(); ++d) {
        const int weeks = GameFacade::footballRoundsLeft(d);
        char title[64];
        int bandWidth = 100;
        // Tested before the weeks, so a division without fixtures this round is headed as final
        // whatever number of rounds is reported as left.
        if (GameFacade::fixtureCountThisRound(d) == 0) {
            std::snprintf(title, sizeof title, "Division %i final standings", d);
            bandWidth = 190;
        } else if (weeks > kFewWeeks) {
            std::snprintf(title, sizeof title, "Division %i", d);
        } else {
            std::snprintf(title, sizeof title, weeks == 1 ? "Division %i (%i week remaining)" : "Division %i (%i weeks remaining)",
                          d, weeks);
            bandWidth = 250;
        }
        darkRedBand(x, y, bandWidth);
        text(kFontBody, title, x + 10, y + 2);
        nextCouponLine(x, y, 24);
        const char* heads[] = {"Rank", "P", "W", "D", "L", "F", "A", "Pts."};
        const int at[] = {10, 280, 310, 340, 370, 400, 440, 480};
        for (int k = 0; k < 8; ++k) text(kFontHead, heads[k], x + at[k], y);
        nextCouponLine(x, y, 20);
        drawTableRows(d, x, y);
        nextCouponLine(x, y, 14);
        // Past the right edge nothing more would show, so the divisions after this one are not
        // laid out in this pass. The flag lets the page turn on towards them.
        if (x > g_gameWidth) {
            g_pageOverflow = true;
            break;
        }
    }
}

void addOutcomeBullet(int picture, std::int32_t id, int x, int y) {
    // Bullets are widgets and do not pass through text or band, so they need the column test of
    // their own.
    if (g_couponReadOnly || !inWholeColumn(x)) return;
    g_gui->addBullet(picture, id, 0, 255, x, y - 1, kBulletShown, false, nullptr, kCheckStyle, 0, 0, 0, 0, 0, 0, 0);
}

void drawFixtureRows(int d, int& x, int& y) {
    const int n = GameFacade::fixtureCountThisRound(d);
    struct Row {
        std::string home, away;
        const char* prices[3];
    };
    std::vector<Row> rows;
    for (int f = 1; f <= n; ++f) {
        GameFacade::FixtureView v;
        if (!GameFacade::getFixtureView(&v, d, 0, f)) continue;
        // Just the home name is cut here; the room for the away name is known once the "v" has its
        // place.
        Row r{cutToWidth(kFontClub, v.homeName, kHomeNameWidth), v.awayName, {}};
        for (int pick : {gc::kPickHomeWin, gc::kPickAwayWin, gc::kPickDraw}) {
            const char* price = GameFacade::footballPriceText(d, f, pick);
            // The pick constants index the three prices directly, so they must be 0, 1 and 2. A
            // null price becomes empty text before it is measured or drawn.
            r.prices[pick] = price ? price : "";
        }
        rows.push_back(r);
    }
    // The home side with its price and bullet, then "v" past the widest of them.
    int widest = 0;
    // Measured over all rows before any is drawn, so that the "v" stands at one x down the whole
    // division. The 24 covers the 4-pixel gap and the 18-pixel bullet.
    for (const Row& r : rows)
        widest = std::max(widest, width(kFontClub, r.home.c_str()) + 6 + width(kFontPrice, r.prices[0]) + 24);
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const Row& r = rows[k];
        const int f = static_cast<int>(k + 1);
        if (y + kRowStep > g_gameHeight - 70) newColumn(x, y);
        if (f % 2 == 1) band(x + 5, y, 530, kRowStep, 0, 0, 0, 0.075f);
        int at = x + 10;
        text(kFontClub, r.home.c_str(), at, y);
        at += width(kFontClub, r.home.c_str()) + 6;
        text(kFontPrice, r.prices[gc::kPickHomeWin], at, y);
        at += width(kFontPrice, r.prices[gc::kPickHomeWin]) + 4;
        addOutcomeBullet(kHomeBullet, couponBulletId(d, f, gc::kPickHomeWin), at, y);
        at = x + 10 + widest + 20;
        text(kFontClub, "v", at, y);
        at += 20;
        // A long away side gives way before its price and bullet reach the draw's.
        const int room = x + kDrawBulletX - 4 - at - 6 - width(kFontPrice, r.prices[gc::kPickAwayWin]) - 4 - kBulletSize;
        // With x 0, at 210 and a price 30 wide, the room is 450 - 4 - 210 - 6 - 30 - 4 - 18 = 178.
        // Name, price and bullet then end at 446, four pixels short of the draw bullet.
        const std::string away = cutToWidth(kFontClub, r.away.c_str(), room);
        text(kFontClub, away.c_str(), at, y);
        at += width(kFontClub, away.c_str()) + 6;
        text(kFontPrice, r.prices[gc::kPickAwayWin], at, y);
        at += width(kFontPrice, r.prices[gc::kPickAwayWin]) + 4;
        addOutcomeBullet(kAwayBullet, couponBulletId(d, f, gc::kPickAwayWin), at, y);
        addOutcomeBullet(kDrawBullet, couponBulletId(d, f, gc::kPickDraw), x + kDrawBulletX, y);
        text(kFontPrice, r.prices[gc::kPickDraw], x + kDrawBulletX + 20, y);
        y += kRowStep;
    }
}

void drawDivisionSummary(int d, int& x, int& y) {
    const int teams = GameFacade::footballTeamCount(d);
    char buf[256];
    text(kFontBody, "Champions:", x + 10, y);
    text(kFontBody, teamAt(d, 1), x + 120, y);
    nextCouponLine(x, y, 18);
    // The same split as the coloured zones: division 1 has no promoted line, and divisions beyond
    // kRelegatingDivisions have no relegated one.
    if (d >= 2) {
        std::snprintf(buf, sizeof buf, "%s, %s and %s.", teamAt(d, 1), teamAt(d, 2), teamAt(d, 3));
        text(kFontBody, "Promoted:", x + 10, y);
        text(kFontBody, buf, x + 120, y);
        nextCouponLine(x, y, 18);
    }
    if (d <= kRelegatingDivisions) {
        // Counted up from the foot of the table, so of 20 teams the 20th is named first, then the
        // 19th and 18th.
        std::snprintf(buf, sizeof buf, "%s, %s and %s.", teamAt(d, teams), teamAt(d, teams - 1), teamAt(d, teams - 2));
        text(kFontBody, "Relegated:", x + 10, y);
        text(kFontBody, buf, x + 120, y);
        nextCouponLine(x, y, 18);
    }
}

void drawFixtures(int& x, int& y) {
    const int seasonWeeks = GameFacade::footballRoundCount(0);
    const int week = GameFacade::footballRoundValue();
    char buf[96];
    // The week runs past the season's length once all is played: week 47 of 46 reads as complete.
    if (seasonWeeks < week) std::snprintf(buf, sizeof buf, "Fixtures complete.");
    else std::snprintf(buf, sizeof buf, "Next week's Fixtures (Sat). Wk %i/%i.", week, seasonWeeks);
    nextCouponLine(x, y, drawPaperBanner(buf, x, y) + 10);
    for (int d = 1; d <= GameFacade::divisionCount(); ++d) {
        // Asked for each division by itself, so one that has finished shows its summary beside
        // others still playing.
        const bool fixtures = GameFacade::fixtureCountThisRound(d) > 0;
        std::snprintf(buf, sizeof buf, fixtures ? "Division %i fixtures" : "Division %i summary", d);
        darkRedBand(x, y, 160);
        text(kFontBody, buf, x + 10, y + 2);
        nextCouponLine(x, y, 24);
        if (fixtures) drawFixtureRows(d, x, y);
        else drawDivisionSummary(d, x, y);
        nextCouponLine(x, y, 14);
    }
}

void drawBettingSection(int& x, int& y) {
    // The banner is drawn even while no bets are taken; the betting flag in g_shown is set after
    // that test and so tells the two cases apart.
    nextCouponLine(x, y, drawPaperBanner("Betting", x, y) + 10);
    // While the week's matches are being played no bets are taken.
    if (GameFacade::footballRoundState() != 0) return;
    g_shown.betting = true;
    const int placed = GameFacade::openCouponCount();
    char buf[128];
    // A started bet or a placed coupon brings up the working section; the instructions appear when
    // there is neither.
    if (!g_coupon.empty() || placed > 0) {
        const char* cash = "CASH AVAILABLE TO BET:  ";
        text(kFontBody, cash, x + 10, y);
        text(kFontFigure, GameFacade::playerCashText(kPlayer), x + 10 + width(kFontBody, cash), y - 2);
        nextCouponLine(x, y, 25);
        if (placed > 0) {
            const char* already = "Bet's allready placed:  ";
            std::snprintf(buf, sizeof buf, "%i", placed);
            text(kFontBody, already, x + 10, y);
            text(kFontFigure, buf, x + 10 + width(kFontBody, already), y - 2);
            g_gui->addListBox(kListPicture, kCouponList, 0, 255, x + 300, y - 4, 0, kNewBet, 0, 0, 40, 0, false);
            for (int k = 1; k <= placed; ++k) {
                std::vector<gc::couponSelection> lines;
                int stake = 0;
                // Read into locals, so filling the list leaves the coupon on the page untouched.
                GameFacade::footballOpenCoupon(&lines, &stake, k);
                std::snprintf(buf, sizeof buf, "%i lines. Stake %s%i", static_cast<int>(lines.size()),
                              GameFacade::currencySymbol(), stake);
                g_gui->addListBoxItem(k, buf, 0);
            }
            // The new bet takes the number after the last placed coupon, and listChosen counts the
            // same way. With two coupons placed, items 1 and 2 are theirs and 3 is the new bet.
            g_gui->addListBoxItem(placed + 1, kNewBet, 0);
            g_gui->selectListBoxItem(kCouponList, g_shownCoupon != 0 ? g_shownCoupon : placed + 1);
            nextCouponLine(x, y, 25);
        }
        const char* included = "Matches included in this bet:  ";
        std::snprintf(buf, sizeof buf, "%i", static_cast<int>(g_coupon.size()));
        text(kFontBody, included, x + 10, y);
        text(kFontFigure, buf, x + 10 + width(kFontBody, included), y - 2);
        nextCouponLine(x, y, 25);
        text(kFontHint, g_shownCoupon != 0 ? "To place a new bet select CURRENT BET from the list box above."
                                           : "When ready select the unit stake and hit SUBMIT BET.",
             x + 10, y);
        nextCouponLine(x, y, 25);
        return;
    }
    text(kFontFigure, "To place football bets select a single match or multiple matches. ", x + 10, y);
    nextCouponLine(x, y, 22);
    const char* lines[] = {"To select a match bet choose either HOME WIN, AWAY WIN or DRAW by",
                           "clicking on the relevant icon by the fixture.",
                           "You may include as many matches in your bet as you wish but",
                           "winnings are carried forward after each bet so a single loss will",
                           "nullify the bet.",
                           "After selecting your bets enter the ammount and select PLACE BET."};
    for (const char* line : lines) {
        text(kFontBody, line, x + 10, y);
        nextCouponLine(x, y, 18);
    }
}

// The newspaper opens the page to be read and gets it back; the shop's coupon goes back to the shop.
bool backFromFootball() {
    // popScreen is called in read-only mode alone; if it returns false, the shop is the way out.
    if (g_couponReadOnly && popScreen()) return true;
    returnToShop();
    return true;
}

ScreenId turnPage(int direction) {
    if (direction < 0) {
        // From column 3 a step of 2 goes to 1 with the page sound. From column 2 it gives 0, which
        // is set to 1 in silence.
        g_firstColumn -= g_columnStep;
        if (g_firstColumn <= 0) g_firstColumn = 1;
        else g_gui->playSound(kPageSound);
    } else {
        g_firstColumn += g_columnStep;
        // Held at the last column laid out. With 4 columns and a step of 2, column 2 goes to 4
        // with a sound, and 3 would go to 5 and is set to 4 without one.
        if (g_firstColumn > g_columnsDrawn) g_firstColumn = g_columnsDrawn;
        else g_gui->playSound(kPageSound);
    }
    return kResultRebuild;
}

ScreenId submitCoupon() {
    // A refusal leaves selections and stake as they are, so the player can correct the stake and
    // submit again.
    if (!GameFacade::placeFootballCoupon(g_coupon, g_couponStake, kPlayer)) {
        g_gui->playSoundFile("audio/negative1.wav", false, 1, 50);
        retroSay(kStakeRefused);
        return 0;
    }
    // The coupon with the highest number becomes the shown one, so the next setup reads it back
    // and draws its stake as plain text, with no field or submit button.
    g_shownCoupon = GameFacade::openCouponCount();
    g_gui->playSound(kPlacedSound);
    return kResultRebuild;
}

ScreenId listChosen(int item) {
    const int placed = GameFacade::openCouponCount();
    if (item == placed + 1) {
        // Choosing the new bet while already on it must not clear the selections made so far.
        if (g_shownCoupon == 0) return 0;
        g_coupon.clear();
        g_couponStake = 0;
        g_shownCoupon = 0;
        return kResultRebuild;
    }
    if (item >= 1 && item <= placed && item != g_shownCoupon) {
        // The next setup reads this coupon's lines and stake over g_coupon and g_couponStake, so a
        // bet still being put together is not kept.
        g_shownCoupon = item;
        return kResultRebuild;
    }
    return 0;
}

}  // namespace

std::int32_t couponBulletId(int division, int fixture, int pick) {
    // Division 2, fixture 7 gives 207, split again by / 100 and % 100. A fixture number must
    // therefore stay below 100.
    const std::int32_t base = division * 100 + fixture;
    return pick == gc::kPickAwayWin ? base + kAwayBulletOffset : pick == gc::kPickDraw ? base + kDrawBulletOffset : base;
}

const std::vector<gc::couponSelection>& couponSelections() { return g_coupon; }
const FootballPageShown& footballPageShown() { return g_shown; }
int shownCoupon() { return g_shownCoupon; }

// The pointer leads into g_coupon and holds until an entry is next added or removed. Null means
// the match is not on the coupon.
gc::couponSelection* findCouponSelection(int division, int fixture) {
    for (gc::couponSelection& s : g_coupon)
        if (s.division == division && s.fixture == fixture) return &s;
    return nullptr;
}

void addCouponSelection(std::int32_t bulletId) {
    const int match = matchOfBullet(bulletId);
    gc::couponSelection* s = findCouponSelection(match / 100, match % 100);
    if (s == nullptr) {
        g_coupon.push_back(gc::couponSelection{match / 100, match % 100, gc::kPickHomeWin});
        // Taken after the push, which may move the entries. The home win just pushed is a filler
        // that the pick below replaces.
        s = &g_coupon.back();
    }
    // A match already on the coupon gets the new pick in place, so clicking AWAY WIN after HOME
    // WIN changes the line and does not add a second one.
    s->pick = static_cast<std::uint8_t>(pickOfBullet(bulletId));
}

void removeCouponSelection(std::int32_t bulletId) {
    const int match = matchOfBullet(bulletId);
    const int division = match / 100, fixture = match % 100;
    // The pick part of the id is ignored: a bullet of any outcome takes the whole match off.
    std::erase_if(g_coupon, [&](const gc::couponSelection& s) { return s.division == division && s.fixture == fixture; });
    for (int pick : {gc::kPickHomeWin, gc::kPickAwayWin, gc::kPickDraw})
        g_gui->setBulletSelected(couponBulletId(division, fixture, pick), false);
    // The stake goes with the last match, so the next bet starts from an empty field.
    if (g_coupon.empty()) g_couponStake = 0;
}

// Sets all three bullets of the match, so the tick of an earlier pick goes out when the new one
// comes on.
void selectCouponBullets(const gc::couponSelection& selection) {
    for (int pick : {gc::kPickHomeWin, gc::kPickAwayWin, gc::kPickDraw})
        g_gui->setBulletSelected(couponBulletId(selection.division, selection.fixture, pick), selection.pick == pick);
}

void selectAllCouponBullets() {
    for (const gc::couponSelection& s : g_coupon) selectCouponBullets(s);
}

// With clear set, forgets the bet, the shown coupon and the remembered column. Without it, nothing
// is forgotten and the page may go back to the remembered column, provided it is past the first,
// the page is not read-only and a coupon is placed.
void resetFootballCoupon(bool clear) {
    if (clear) {
        g_shownCoupon = 0;
        g_rememberedColumn = 1;
        g_coupon.clear();
        g_couponStake = 0;
        return;
    }
    if (g_couponReadOnly || g_rememberedColumn < 2) return;
    if (GameFacade::openCouponCount() > 0) g_firstColumn = g_rememberedColumn;
}

// Stake and shown coupon stay as they are; while a placed coupon is shown, the next setup fills
// the lines in again.
void clearCouponSelections() { g_coupon.clear(); }

int drawPaperBanner(const char* bannerText, int x, int y) {
    band(x + 5, y, 540, 40, 0, 0, 0, 0.7f);
    // The height is returned even when nothing is drawn, so the layout below does not depend on
    // the columns in view.
    if (!inWholeColumn(x)) return 40;
    g_gui->beginOffscreen();
    g_gui->drawImage("gfx/oldschool/football.png", 255, x + 510, y + 5, 0, 255, 255, 255, nullptr, false);
    text(kFontBanner, bannerText, x + 35, y + 7);
    return 40;
}

void drawFootballTables(int& x, int& y) {
    if (!(g_couponReadOnly && g_couponFixturesOnly)) drawTables(x, y);
    drawFixtures(x, y);
    if (y > g_gameHeight - 150) newColumn(x, y);
    // Must follow drawFixtures, which adds the bullets that are ticked here.
    selectAllCouponBullets();
    if (!g_couponReadOnly) drawBettingSection(x, y);
    // Tests the column the writer ended in. On a 1280-pixel screen an x of 550 ends at 1100 and
    // fits, while 1100 would end at 1650 and sets the flag.
    if (x + kColumnWidth > g_gameWidth) g_pageOverflow = true;
}

void drawFootballResults(int& x, int& y) {
    const int lastRound = GameFacade::footballRoundValue() - 1;
    char buf[96];
    for (int d = 1; d <= GameFacade::divisionCount(); ++d) {
        const int n = GameFacade::fixtureCountNextRound(d);
        // In week 1 the last round is 0, the value drawFixtureRows passes for the coming fixtures,
        // so it must not be asked for as a result.
        if (n == 0 || lastRound < 1) continue;
        darkRedBand(x, y, 220);
        std::snprintf(buf, sizeof buf, "Division %i results", d);
        text(kFontBody, buf, x + 10, y + 2);
        nextCouponLine(x, y, 24);
        for (int f = 1; f <= n; ++f) {
            GameFacade::FixtureView v;
            if (!GameFacade::getFixtureView(&v, d, lastRound, f)) continue;
            text(kFontBody, v.homeName, x + 10, y);
            std::snprintf(buf, sizeof buf, "%i-%i", v.homeGoals, v.awayGoals);
            text(kFontFigure, buf, x + 255, y - 2);
            text(kFontBody, v.awayName, x + 305, y);
            nextCouponLine(x, y, 20);
        }
        nextCouponLine(x, y, 10);
    }
    for (int n = 1; n <= GameFacade::newsBCount(); ++n) {
        const char* headline = GameFacade::newsBHeadline(n, nullptr, false);
        const char* story = GameFacade::newsBItem(n, nullptr, nullptr, false);
        if (!inWholeColumn(x)) {
            // Measured only, so the columns after it fall where they would.
            g_gui->setFont(kFontHeadline);
            nextCouponLine(x, y, g_gui->textBoxHeight(headline ? headline : "", x + 5, x + kColumnWidth) + 10);
            g_gui->setFont(kFontBody);
            nextCouponLine(x, y, g_gui->textBoxHeight(story ? story : "", x + 5, x + kColumnWidth) + 20);
            continue;
        }
        g_gui->beginOffscreen();
        g_gui->setFont(kFontHeadline);
        // The gaps of 10 and 20 match those of the measuring branch above; if they differed, later
        // columns would shift as the page is turned.
        nextCouponLine(x, y, g_gui->drawTextBox(headline ? headline : "", x + 5, y, x + kColumnWidth, g_gameHeight) + 10);
        g_gui->beginOffscreen();
        g_gui->setFont(kFontBody);
        nextCouponLine(x, y, g_gui->drawTextBox(story ? story : "", x + 5, y, x + kColumnWidth, g_gameHeight) + 20);
    }
}

std::vector<std::string> couponSlipText() {
    std::vector<std::string> lines;
    char buf[160];
    // Up to three matches take two lines each; a longer coupon is summed up in one line, and
    // drawCouponSlip makes the same test to place it.
    if (g_coupon.size() > 3) {
        std::snprintf(buf, sizeof buf, "%i lines.", static_cast<int>(g_coupon.size()));
        lines.emplace_back(buf);
        return lines;
    }
    for (const gc::couponSelection& s : g_coupon) {
        GameFacade::FixtureView v;
        GameFacade::getFixtureView(&v, s.division, 0, s.fixture);
        std::snprintf(buf, sizeof buf, "%s v", v.homeName);
        lines.emplace_back(buf);
        // fitSlipLine finds the outcome by the two spaces before its bracket, and the leading
        // space marks an away line, so the spacing here must be kept.
        std::snprintf(buf, sizeof buf, " %s  %s", v.awayName, couponPickLabel(s.pick));
        lines.emplace_back(buf);
    }
    return lines;
}

void drawCouponSlip(int x, int y) {
    g_shown.slip = true;
    g_gui->beginOffscreen();
    // The coupon's own pad: the bet slip's printed boxes stood where the matches are written.
    g_gui->drawImage("gfx/oldschool/couponslip.png", 255, x + 20, y, 0, 255, 255, 255, nullptr, false);
    // An empty coupon shows the bare pad, with no stake field or submit button.
    if (g_coupon.empty()) return;
    char buf[160];
    int wx = x + 30, wy = y + 80;
    const std::vector<std::string> lines = couponSlipText();
    if (g_coupon.size() > 3) {
        text(kFontSlip, lines.front().c_str(), x + 45, y + 100);
        wx = x + 35;
        wy = y + 125;
    } else {
        for (std::size_t k = 0; k + 1 < lines.size(); k += 2) {
            text(kFontSlipLine, fitSlipLine(lines[k], kSlipTextWidth).c_str(), wx, wy);
            text(kFontSlipLine, fitSlipLine(lines[k + 1], kSlipTextWidth).c_str(), wx, wy + 20);
            // Starting at y + 80, three matches bring the pen to y + 206, and the 10 added below
            // puts the stake field at y + 216.
            wy += 42;
        }
        wy += 10;
    }
    // A placed coupon can't be changed: its stake is text and the method ends before the field and
    // button. With no field, the handler leaves g_couponStake alone.
    if (g_shownCoupon != 0) {
        std::snprintf(buf, sizeof buf, "%s%i", GameFacade::currencySymbol(), g_couponStake);
        text(kFontSlipStake, buf, x + 170, y + 298);
        return;
    }
    g_gui->addInputField(kNoFieldPicture, kStakeField, 0, wx + 30, wy, 1, GameFacade::currencySymbol(), kStakeDigits, true,
                         false, false, -1, 0, kFontSlip, true);
    if (g_couponStake != 0) g_gui->setInputFieldNumber(kStakeField, g_couponStake);
    g_gui->addImageButton(kButtonSubmit, wx - 2, y + 302, kButtonShown, false, 0);
}

void footballCouponScreenSetup() {
    // Runs on each rebuild, so a bullet clicked while a placed coupon is shown alters g_coupon
    // just until its own lines are read back. If the coupon can't be read, the page falls back to
    // an empty new bet.
    if (g_shownCoupon != 0 && !GameFacade::footballOpenCoupon(&g_coupon, &g_couponStake, g_shownCoupon)) {
        g_shownCoupon = 0;
        g_coupon.clear();
        g_couponStake = 0;
    }
    g_rememberedColumn = g_firstColumn;
    // At least 1, as a step of 0 on a narrow screen would leave the page unable to turn.
    g_columnStep = std::max(1, g_gameWidth / kColumnTurn);
    // Layout starts at the first column even when it lies left of the screen: with g_firstColumn
    // 3, x starts at -1100 and the third column lands at 0. That keeps the column numbers the same
    // on each page.
    int x = kColumnWidth - kColumnWidth * g_firstColumn;
    addBackButtons(0);
    g_shown = FootballPageShown{};
    g_shown.banner = g_couponResults || !(g_couponReadOnly && g_couponFixturesOnly);
    if (g_shown.banner) drawPaperBanner(g_couponResults ? "LATEST RESULTS." : "FOOTBALL tables.", x, 10);
    int y = 60;
    // The counters and the flag must be reset before the layout adds to them, or they would grow
    // with each rebuild.
    g_columnsDrawn = 1;
    g_columnCount = 1;
    g_pageOverflow = false;
    if (g_couponResults) drawFootballResults(x, y);
    else drawFootballTables(x, y);
    // The slip stays in this column if y is at most the screen height less 500. On a 768-pixel
    // screen that is 268; anything lower on the page moves it to the next column.
    if (!g_couponReadOnly && y + 50 > g_gameHeight - 450) {
        // The slip goes to the head of a column of its own.
        x += kColumnWidth;
        y = kColumnTop;
        ++g_columnCount;
        ++g_columnsDrawn;   // a page turn must be able to bring it on whole
        g_pageOverflow = true;
    }
    // drawCouponSlip adds widgets without a column test of its own, so it is called just when its
    // column fits whole.
    if (!g_couponReadOnly && inWholeColumn(x)) drawCouponSlip(x, y);
    if (g_firstColumn > 1) g_gui->addImageButton(kButtonPreviousPage, 5, g_gameHeight - 50, kButtonShown, false, 0);
    // Only while a turn can move the page on.
    if (g_firstColumn < g_columnCount && g_pageOverflow && g_firstColumn < g_columnsDrawn)
        g_gui->addImageButton(kButtonNextPage, g_gameWidth - 60, g_gameHeight - 50, kButtonShown, false, 0);
}

ScreenPair footballCouponScreen() { return {footballCouponScreenSetup, footballCouponScreenHandle, backFromFootball}; }
ScreenPair footballTablesScreen() { return {footballTablesScreenSetup, footballTablesScreenHandle}; }

ScreenId footballCouponScreenHandle() {
    retroClockStep();
    // Read before any of the returns below, so a stake being typed survives the rebuild that a
    // bullet or page turn asks for. The setup writes it back into the new field.
    if (g_gui->findInputField(kStakeField) != nullptr) g_couponStake = g_gui->inputFieldNumber(kStakeField);
    const FrameInput& in = g_frameInput;
    if (in.button == kButtonBack || in.key == kKeyBack) {
        backFromFootball();
        return 0;
    }
    if ((in.button == kButtonPreviousPage || in.key == kKeyLeft) && g_firstColumn >= 2) return turnPage(-1);
    // The keys are held to the same limits as the button, so they can't turn the page when no
    // further column was laid out.
    if ((in.button == kButtonNextPage || in.key == kKeyRight) && g_pageOverflow && g_firstColumn < g_columnsDrawn)
        return turnPage(1);
    if (in.listBox == kCouponList) return listChosen(in.listItem);
    if (in.button == kButtonSubmit) return submitCoupon();
    if (in.bullet != 0) {
        addCouponSelection(in.bullet);
        const int match = matchOfBullet(in.bullet);
        // Looked up again after the change, so the bullets follow the pick now stored for the
        // match.
        if (const gc::couponSelection* s = findCouponSelection(match / 100, match % 100)) selectCouponBullets(*s);
        return kResultRebuild;
    }
    if (in.bulletAgain != 0) {
        removeCouponSelection(in.bulletAgain);
        return kResultRebuild;
    }
    return 0;
}

// Puts nothing on the screen; its handler just steps the clock and stays on the page.
void footballTablesScreenSetup() {}

ScreenId footballTablesScreenHandle() {
    retroClockStep();
    return 0;
}
