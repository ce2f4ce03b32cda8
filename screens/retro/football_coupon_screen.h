// The football page (screen 84): league tables, next week's fixtures with their prices and the
// betting coupon, or the read-only pages the newspaper opens; screen 85 keeps only the clock going.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/screen_flow.h"
#include "model/news/football_round.h"

// Bullet ids of a fixture's three outcomes: home win division x 100 + fixture, away win that
// + 1000, draw that + 2000.
constexpr std::int32_t kAwayBulletOffset = 1000;
constexpr std::int32_t kDrawBulletOffset = 2000;
std::int32_t couponBulletId(int division, int fixture, int pick);

// The open coupon: at most one selection a match.
const std::vector<gc::couponSelection>& couponSelections();
// Picks the outcome the bullet names for its match, adding the match when it is not on the coupon.
void addCouponSelection(std::int32_t bulletId);
// Takes the bullet's match off the coupon and clears its bullets; the last one gone clears the stake.
void removeCouponSelection(std::int32_t bulletId);
// The selection of the match, or null.
gc::couponSelection* findCouponSelection(int division, int fixture);
// The match's three bullets cleared and the chosen one selected.
void selectCouponBullets(const gc::couponSelection& selection);
void selectAllCouponBullets();
// 0 for a new coupon, else the placed coupon shown (1-based).
int shownCoupon();

// What the last setup pass put on the page.
struct FootballPageShown {
    bool banner = false;    // the page's own banner (tables or latest results)
    bool tables = false;
    bool betting = false;   // the betting section below the fixtures
    bool slip = false;
};
const FootballPageShown& footballPageShown();
// The lines the coupon slip writes for the open coupon: "%i lines." past three selections, else
// each match in two lines with its pick.
std::vector<std::string> couponSlipText();
// A line of the coupon slip shortened to the width: a club's later words go to their initials or
// go, so that no word is cut and the pick at the end stays whole.
std::string fitSlipLine(const std::string& line, int maxWidth);

// Writers of the page: each moves (x, y) down and into new columns as it writes.
void drawFootballTables(int& x, int& y);
void drawFootballResults(int& x, int& y);
void drawCouponSlip(int x, int y);
int drawPaperBanner(const char* text, int x, int y);

// Screens 84 and 85 as the shell runs them; Back on 84 goes to the race view with the play clock
// running again.
ScreenPair footballCouponScreen();
ScreenPair footballTablesScreen();
