// The betting shop's counter slips: race bets and football coupons drawn as paper slips.
#include "screens/retro/counter_slips.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/game_flow.h"
#include "app/gui/loc_text_table.h"
#include "app/gui/sprite.h"
#include "facade/door/betting_shop.h"
#include "facade/door/side_activities.h"
#include "facade/door/texts.h"
#include "facade/race_day_block.h"
#include "framework/core/KMiscTools.h"
#include "framework/text/KTrueText.h"
#include "model/news/football_round.h"
#include "screens/retro/retro_assets.h"
#include "screens/retro/shop_slip_screen.h"

// Draws the player's race bets and football coupons as overlapping paper slips and works out where
// on the shop's backdrop they fit. Race slips come either live from the game or from a captured
// copy, which drawBettingSlip takes when returns are to be shown for a race it has not yet
// captured, and drops after a set time. Settled coupons take precedence over open ones and are
// cleared from the game once their own display time is up. Both timers are kept in globals as
// millisecond readings in which 0 means not running. The step, text and angle helpers hold the
// layout arithmetic, and counterPlaces yields widths that suit the step functions.
SlipCapture g_slipCapture;
// Clock reading at which the settled coupons were first drawn; 0 while none are on show.
std::uint32_t g_settledCouponsShownSince = 0;
std::uint8_t g_slipResultsShown = 0;

namespace {

constexpr int kPlayer = 1;
constexpr int kToday = 1;   // the entries window's day of today
constexpr int kFirstBetTypeText = 239;

// Each drawing function keeps its own pair of pictures, loaded on first use; a missing one
// simply does not draw.
struct SlipPictures {
    Sprite slip, cross;
    // Set before loading, so a picture that fails to load is not tried again on each frame.
    bool tried = false;
    void load() {
        if (tried) return;
        tried = true;
        slip.load("gfx/oldschool/bettingslip_small.png", 255);
        cross.load("gfx/oldschool/cross.png", 255);
    }
};

SlipPictures& raceSlipPictures() {
    // Shared by drawBettingSlip and the two size functions, so the size a caller lays out with is
    // that of the picture drawn.
    static SlipPictures pictures;
    pictures.load();
    return pictures;
}

// The backdrop's board of today's shows and its pay sign, in backdrop pixels.
constexpr int kBoardRight = 500, kBoardBottom = 806;
constexpr int kSignLeft = 1600, kSignBottom = 720;
constexpr int kEdge = 20;

KTrueText* slipFont(RetroFont f) { return g_retroAssets.font[f]; }

void text(RetroFont f, const char* s, int x, int y) {
    // A font that is not loaded drops the text and leaves the rest of the slip as it is.
    if (KTrueText* font = slipFont(f)) font->drawStringFromLeft(s, static_cast<float>(x), static_cast<float>(y));
}

const char* betTypeLabel(int type) {
    // Types 1 to 6 map to the consecutive texts 239 to 244; any other type, 0 included, gives an
    // empty label.
    if (type < 1 || type > 6) return "";
    return g_guiLocText.item(kFirstBetTypeText + type - 1);
}

void drawCross(Sprite& cross, int x, int y, int k) {
    if (cross.isLoaded()) cross.blitZoomed(static_cast<float>(x), static_cast<float>(y), 1.0f, static_cast<float>(slipCrossAngle(k)));
}

bool readBet(int meeting, int race, int n, CapturedBet* out) {
    int stake = 0, type = 0, runner = 0, horse = 0, second = 0;
    float returned = 0;
    // Bets are numbered from 1 within a race. A false result marks the end of the sequence, and
    // the callers' loops stop on it.
    if (!GameFacade::findPlayerBetDetail(kPlayer, kToday, meeting, race, n, &stake, &returned, &type, &runner, &horse, &second))
        return false;
    // The slip names the runner by its race-card number, as the card it was taken from.
    const bool inBlock = meeting >= 1 && meeting < kBlockMeetingEntries && race >= 1 && race < kBlockRaceEntries;
    // Outside the block's bounds there is no race to look the card number up in, so the runner
    // number itself is printed.
    const int number = inBlock ? runnerCardNumber(dayView().meetings[meeting].races[race], runner) : runner;
    *out = CapturedBet{horse, second, type, stake, number, 0, returned};
    return true;
}

int countBets(int meeting, int race) {
    CapturedBet b;
    int n = 0;
    while (readBet(meeting, race, n + 1, &b)) ++n;
    return n;
}

std::string selectionText(int runner) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "No. %i", runner);
    return buf;
}

}  // namespace

// Packs the three numbers into decimal digits: day 12, meeting 3, race 5 gives (3 + 120) * 100 + 5
// = 12305. Keys stay distinct as long as the meeting is below 10 and the race below 100.
int slipRaceKey(int day, int meeting, int race) { return (meeting + day * 10) * 100 + race; }

int raceSlipStep(int slipWidth, int width, int n) {
    // Slips normally overlap by 20 pixels and are pushed closer when they need more than the
    // width. With a slip of 200, a width of 500 and 4 slips, 4 * 180 = 720 is too much, so the
    // step becomes 125.
    int step = slipWidth - 20;
    if (n > 0 && step * n > width) step = width / n;
    return step;
}

int couponSlipStep(int slipWidth, int width, int n) {
    int step = slipWidth - 5;
    // Only 70 % of the width is used for the steps. With a slip of 200, a width of 500 and 3
    // coupons, 3 * 195 = 585 exceeds 350, so the step becomes 116.
    const double room = 0.7 * width;
    if (n > 0 && n * step > room) step = static_cast<int>(room / n);
    return step;
}

std::string slipReturnsText(double amount) {
    // Cut to whole pence first; the small nudge keeps 5.67 from reading as 5.66999.
    const double pence = std::floor(amount * 100.0 + 1e-6);
    char buf[64];
    std::snprintf(buf, sizeof buf, "Returns: %s%.2f", GameFacade::currencySymbol(), pence / 100.0);
    return buf;
}

namespace {

// The text in one line where it fits the room, else broken after its first word (the next slip
// lies over the right of this one).
std::vector<std::string> linesWithin(RetroFont f, const std::string& whole, int room) {
    KTrueText* font = slipFont(f);
    const std::size_t space = whole.find(' ');
    // The result holds one or two strings, never none, which the caller's size() - 1 relies on.
    // Without a font nothing can be measured, and the text stays whole.
    if (!font || space == std::string::npos || font->getStringWidth(whole.c_str()) <= static_cast<float>(room)) return {whole};
    // Skips the whole run of blanks, so a double space after the stake does not indent the second
    // line.
    const std::size_t rest = whole.find_first_not_of(' ', space);
    return {whole.substr(0, space), rest == std::string::npos ? std::string() : whole.substr(rest)};
}

}  // namespace

std::vector<std::string> slipReturnsLines(double amount, int room) {
    return linesWithin(kFontSlipRed, slipReturnsText(amount), room);
}

const char* couponPickLabel(int pick) {
    switch (pick) {
    case gc::kPickHomeWin: return "(HW)";
    case gc::kPickAwayWin: return "(AW)";
    default: return "(D)";
    }
}

// Gives neighbouring crosses different tilts without random numbers, so a cross does not jump
// between frames: slips 1 to 5 get 10, 60, 60, 160 and 110 degrees. k must be at least 1, as 0
// would divide by zero.
int slipCrossAngle(int k) { return 360 % (50 * k); }

int captureRaceSlips(int meeting, int race) {
    SlipCapture& cap = g_slipCapture;
    // Replaces the former copy entirely, reading bets from 1 until the first missing one. An empty
    // list is a valid result and is still stamped with the race key and time.
    cap.bets.clear();
    CapturedBet b;
    for (int k = 1; readBet(meeting, race, k, &b); ++k) cap.bets.push_back(b);
    cap.raceKey = slipRaceKey(GameFacade::currentDay(), meeting, race);
    const std::uint32_t now = KMiscTools::getMilliseconds();
    // A time of 0 means that nothing is captured, so a clock reading of exactly 0 is stored as 1.
    cap.time = now != 0 ? now : 1;
    return static_cast<int>(cap.bets.size());
}

void drawBettingSlip(int x, int y, int width, bool showReturns, bool captureOnly) {
    SlipPictures& pictures = raceSlipPictures();
    SlipCapture& cap = g_slipCapture;
    const std::uint32_t now = KMiscTools::getMilliseconds();
    // The copy is dropped when its display time has run out or when a fresh capture is asked for.
    // On expiry this call draws nothing; with captureOnly it goes on to take the new copy. The
    // unsigned subtraction gives the right age even when the millisecond counter wraps between the
    // two readings.
    if ((cap.time != 0 && now - cap.time > kSlipReturnsMs) || captureOnly) {
        const bool expired = !captureOnly;
        cap = SlipCapture{};
        if (expired) return;
    }
    int meeting = 0, race = 0;
    GameFacade::currentRaceIndices(meeting, race);
    // A captured copy decides the number of slips; only when it is empty are the live bets
    // counted.
    int n = static_cast<int>(cap.bets.size());
    if (n == 0) n = countBets(meeting, race);

    if (showReturns || captureOnly) {
        g_slipResultsShown = 1;
        const int key = slipRaceKey(GameFacade::currentDay(), meeting, race);
        // The copy is taken once per race: later frames find the same key and keep drawing from
        // it, which also leaves its start time untouched so that it can expire.
        if (key != cap.raceKey || captureOnly) n = captureRaceSlips(meeting, race);
        if (captureOnly) return;
    }
    if (n == 0) return;

    const int slipW = pictures.slip.width(), slipH = pictures.slip.height();
    const int step = raceSlipStep(slipW, width, n);
    // y is the bottom edge the slips stand on, with a gap of 5 pixels; counterPlaces assumes the
    // same gap when it tests for overlap.
    const int top = y - slipH - 5;
    for (int k = 1; k <= n; ++k) {
        CapturedBet b;
        // The same source has to serve the whole row of slips: the copy when it holds bets,
        // otherwise the game's live list.
        if (!cap.bets.empty()) {
            if (k > static_cast<int>(cap.bets.size())) break;
            b = cap.bets[k - 1];
        } else if (!readBet(meeting, race, k, &b)) {
            break;
        }
        // sx is the text margin, 10 pixels inside the slip's left edge, which is why the picture
        // is drawn at sx - 10.
        const int sx = x + 10 + (k - 1) * step;
        if (pictures.slip.isLoaded()) pictures.slip.blit(sx - 10, top);
        // line is the running text position. A first horse moves it from top + 55 to top + 100 and
        // a second one adds 45, so the stake follows directly under whatever was printed.
        int line = top + 55;
        if (b.firstHorse != 0) {
            text(kFontSlipHand, GameFacade::horseName(static_cast<std::uint32_t>(b.firstHorse)), sx, top + 55);
            text(kFontSlipHand, selectionText(b.firstSelection).c_str(), sx + 20, top + 73);
            line = top + 100;
        }
        if (b.secondHorse != 0) {
            text(kFontSlipHand, GameFacade::horseName(static_cast<std::uint32_t>(b.secondHorse)), sx, line);
            text(kFontSlipHand, selectionText(b.secondSelection).c_str(), sx + 20, line + 18);
            line += 45;
        }
        // What of this slip shows: up to where the next one begins, or its whole width.
        const int room = k < n ? step - 10 : slipW - 20;
        char buf[96];
        std::snprintf(buf, sizeof buf, "%s%i  %s", GameFacade::currencySymbol(), b.stake, betTypeLabel(b.type));
        // The stake is printed 15 pixels further in than the other text, so it has that much less
        // room.
        const std::vector<std::string> stakeLines = linesWithin(kFontSlipDark, buf, room - 15);
        for (std::size_t i = 0; i < stakeLines.size(); ++i)
            text(kFontSlipDark, stakeLines[i].c_str(), sx + 15, line + 20 * static_cast<int>(i));
        // Moves down by 20 only when the stake was broken into two lines, keeping the returns
        // clear of the second one.
        line += 20 * static_cast<int>(stakeLines.size() - 1);
        if (showReturns) {
            // Zero returns mark a losing slip with a cross; anything else prints the amount in red
            // under the stake.
            if (b.returns == 0)
                drawCross(pictures.cross, sx + 10, top + 60, k);
            else {
                int ly = line + 25;
                for (const std::string& part : slipReturnsLines(b.returns, room)) {
                    text(kFontSlipRed, part.c_str(), sx, ly);
                    ly += 20;
                }
            }
        }
        if (b.type != 0 && b.stake != 0) {
            // The slip's total is what was taken: twice the stake each way.
            std::snprintf(buf, sizeof buf, "%i", betSlipOutlay(b.stake, b.type));
            text(kFontSlipDark, buf, sx + 60, top + slipH - 28);
        }
    }
}

int footballCouponsOnShow() {
    int firstStake = 0;
    // Settled coupons hide the open ones: the open count is used only when none is settled, the
    // same precedence as in drawFootballCoupons.
    const int settled = GameFacade::settledCouponCount(&firstStake);
    return settled > 0 ? settled : GameFacade::openCouponCount();
}

void drawFootballCoupons(int right, int bottom, int width) {
    static SlipPictures pictures;
    pictures.load();
    int firstStake = 0;
    const int settled = GameFacade::settledCouponCount(&firstStake);
    int n = footballCouponsOnShow();
    if (settled > 0) {
        const std::uint32_t now = KMiscTools::getMilliseconds();
        // The timer starts with the first frame that draws settled coupons, not when they were
        // settled, so they get their full time on screen.
        if (g_settledCouponsShownSince == 0) g_settledCouponsShownSince = now != 0 ? now : 1;
        if (now - g_settledCouponsShownSince > kSettledCouponsMs) {
            // Drawing has a lasting effect here: once the time is up the settled coupons are
            // removed from the game. This frame stays empty, and the next one can show the open
            // coupons.
            GameFacade::footballClearSettled();
            g_settledCouponsShownSince = 0;
            return;
        }
    } else {
        // Stops the timer, so the next settled batch starts its time afresh.
        g_settledCouponsShownSince = 0;
    }
    if (n == 0) return;

    const int slipW = pictures.slip.width(), slipH = pictures.slip.height();
    const int step = couponSlipStep(slipW, width, n);
    const int top = bottom - slipH;
    for (int k = 1; k <= n; ++k) {
        std::vector<gc::couponSelection> lines;
        int stake = 0, returns = 0;
        const bool ok = settled > 0 ? GameFacade::footballSettledCoupon(&lines, &stake, &returns, k)
                                    : GameFacade::footballOpenCoupon(&lines, &stake, k);
        // A coupon that cannot be read leaves its place empty; the others keep their positions
        // because left depends on k alone.
        if (!ok) continue;
        // Coupons are laid from right to left: the first has its right edge at right, and each
        // later one is drawn over it one step further left.
        const int left = right - slipW - (k - 1) * step;
        if (pictures.slip.isLoaded()) pictures.slip.blit(left, top - 5);
        const int count = static_cast<int>(lines.size());
        char buf[128];
        // Up to three selections are spelled out, each taking two text lines and 42 pixels; a
        // longer coupon shows only its number of lines.
        if (count <= 3) {
            // A settled coupon's fixtures are those of the round just played.
            const int round = settled > 0 ? GameFacade::footballRoundsPlayed() : 0;
            int ly = top + 50;
            for (const gc::couponSelection& s : lines) {
                GameFacade::FixtureView f;
                GameFacade::getFixtureView(&f, s.division, round, s.fixture);
                std::snprintf(buf, sizeof buf, "%s v", f.homeName);
                text(kFontSlipHand, buf, left + 10, ly);
                std::snprintf(buf, sizeof buf, " %s  %s", f.awayName, couponPickLabel(s.pick));
                text(kFontSlipHand, buf, left + 10, ly + 20);
                ly += 42;
            }
        } else {
            std::snprintf(buf, sizeof buf, "%i lines multi bet.", count);
            text(kFontSlipHand, buf, left + 15, top + 70);
        }
        if (settled > 0) {
            if (returns == 0)
                drawCross(pictures.cross, left + 20, top + 55, k);
            else
                text(kFontSlipRed, slipReturnsText(returns / 100.0).c_str(), left + 10,
                     count <= 3 ? top + 60 + 42 * count : top + 95);
        }
        if (stake != 0) {
            std::snprintf(buf, sizeof buf, "%i", stake);
            text(kFontSlipDark, buf, left + 70, top + slipH - 33);
        }
    }
}

// Asking for the size loads the pictures if need be, so it may be called before the first slip is
// drawn.
int raceSlipWidth() { return raceSlipPictures().slip.width(); }
int raceSlipHeight() { return raceSlipPictures().slip.height(); }

CounterPlaces counterPlaces(int windowWidth, int windowHeight, float scaleX, float scaleY, int slipWidth, int slipHeight,
                            bool couponsShown) {
    // The slips' pictures stand 5 pixels above the window's bottom edge.
    const int slipTop = windowHeight - slipHeight - 5;
    const auto below = [slipTop](float bottom) { return static_cast<int>(bottom) <= slipTop; };
    const int middle = windowWidth / 2;
    CounterPlaces p;
    p.slipsX = below(static_cast<float>(kBoardBottom) * scaleY) ? kEdge
                                                                : static_cast<int>(static_cast<float>(kBoardRight) * scaleX) + kEdge;
    p.couponsRight = below(static_cast<float>(kSignBottom) * scaleY)
                         ? windowWidth - kEdge
                         : static_cast<int>(static_cast<float>(kSignLeft) * scaleX) - kEdge / 2;
    // However many slips overlap, the last one's right edge stays short of the middle, or of the
    // coupons' right edge when no coupon lies there: its left edge lies within the width given.
    const int slipsEnd = couponsShown ? middle - kEdge / 2 : p.couponsRight;
    // For a window 1000 wide, slips 200 wide, slipsX 20 and coupons shown, this gives 490 - 10 -
    // 200 = 280. In a narrow window it is held at 0, where raceSlipStep yields 0 and the slips lie
    // on top of each other.
    p.slipsWidth = std::max(0, slipsEnd - (p.slipsX - 10) - slipWidth);
    // The coupons spread over 70 % of their width, leftwards from their right edge.
    p.couponsWidth = std::max(0, static_cast<int>(static_cast<float>(p.couponsRight - slipWidth - middle - kEdge / 2) / 0.7f));
    return p;
}
