// The information page's three text pages with NEXT and PREV, and the leaderboard page.
#include "screens/frontend/info_pages.h"

#include <algorithm>

#include "app/gui/gui_manager.h"
#include "framework/input/KInput.h"
#include "screens/frontend/menu_page.h"
#include "screens/frontend/menu_pages.h"

namespace {

// drawMenuBottomControl swaps this pair as the pointer enters or leaves a control.
constexpr std::int32_t kBottomFont = 93, kBottomHoverFont = 92;
constexpr std::int32_t kTextFont = 48, kCreditLabelFont = 89;
constexpr std::int32_t kHeadingFont = 43, kPlayerNameFont = 45;
constexpr std::int32_t kBarWidth = 100, kBarHeight = 20;
constexpr int kSoundClick = 1, kSoundPageTurn = 8;

// Indexed by page number minus one, so there must be kInfoPageCount entries. Adjacent literals
// join into one page and only the comma ends it: a dropped comma would merge two pages and leave a
// null pointer in the last slot.
constexpr const char* kInfoTexts[kInfoPageCount] = {
    "You are a 20 something living in a grotty town center bedsit circa late 1980s Britain. Your unemployemnt benefit "
    "arrives once every two weeks. Fortunatly you live right outside a betting shop, kebab house and a pub so have all "
    "you need. Start a new game and get straight down the betting shop. Be carefull though. If you lose your shirt you "
    "may starve before your next giro cheque arrives! Corvanel!",
    "The game begins in your bedsit having just cashed in your fortnightly benefits cheque. Any objects in the bedsit "
    "that highlight can be selected. In addition to the betting shop you also have options of visiting the pub (care as "
    "you can never resist staying until closing time so it will cost you!) or taking a relaxing walk on the beach. When "
    "you are hungry head to the Kebab shop.",
    "Radio operation. You may add your own 80's music (recommended) by browsing the game files and copying music files "
    "(ogg format only) to the SFX MYMUSIC game folder.",
};
constexpr const char* kHowToWin =
    "HOW TO WIN: You cannot win. You play until you die (or the game breaks). Your high scores are recorded.";
constexpr const char* kCreditedName = "The Corvanel team";

// The value drawMenuText returns serves as the label's width, so the name follows labels of
// differing length: a width of 120 puts it at x 145.
void drawCredit(const char* label, std::int32_t y) {
    const std::int32_t width = drawMenuText(kCreditLabelFont, label, 10, y);
    drawMenuText(kTextFont, kCreditedName, 10 + width + 15, y);
}

// NEXT or PREV: one page per press; the latch goes only with the button up over either control.
void drawInfoNavControl(const char* text, std::int32_t x, std::int32_t xTo, std::int32_t step, std::int32_t mx,
                        std::int32_t my) {
    if (!drawMenuBottomControl(text, x, x, xTo, x, mx, my)) return;
    if (!leftPressDown()) {
        // Re-arms both controls, as NEXT and PREV share this latch.
        g_infoNavLatch = 0;
        return;
    }
    // Without this a held button would turn a page every frame.
    if (g_infoNavLatch) return;
    g_infoPageNumber = std::clamp(g_infoPageNumber + step, 1, kInfoPageCount);
    if (g_gui) g_gui->playSound(kSoundPageTurn);
    g_infoNavLatch = 1;
}

}  // namespace

// The hit area is the bottom 28 rows of the canvas, with both x limits included: at height 400, y
// 372 to 399. The bar goes down before the text so that it can't cover it. Only hovering is
// reported; callers test the button and keep their own latch.
bool drawMenuBottomControl(const char* text, std::int32_t textX, std::int32_t xFrom, std::int32_t xTo, std::int32_t barX,
                           std::int32_t mx, std::int32_t my) {
    const std::int32_t h = menuCanvasHeight();
    const bool hovered = my >= h - 28 && my < h && mx >= xFrom && mx <= xTo;
    if (hovered) drawMenuHoverBar(static_cast<float>(barX), static_cast<float>(h - 25), kBarWidth, kBarHeight);
    drawMenuText(hovered ? kBottomHoverFont : kBottomFont, text, textX, h - 25);
    return hovered;
}

void drawMenuBackControl(std::int32_t mx, std::int32_t my) {
    // Only a press that starts on it: the press that took the screen modes' BACK, held into the
    // next frame over the same place, left the options page at once.
    if (!drawMenuBottomControl("< BACK >", 20, 10, 100, 10, mx, my) || g_mouseClickLatch || !leftPressDown()) return;
    if (g_gui) g_gui->playSound(kSoundClick);
    // Marks this press as used; nothing in this function clears the latch again.
    g_mouseClickLatch = 1;
    g_menuPage = kMenuAttract;
}

// Builds the list afresh on each call. It is empty without a GUI or when the entry count is zero;
// entries are numbered from 1.
std::vector<HighScoreRow> highScoreRows() {
    std::vector<HighScoreRow> rows;
    if (!g_gui) return rows;
    const std::int32_t n = std::min(g_gui->leaderboardEntryCount(), kHighScoreRowsShown);
    const std::string player = g_gui->steamPersonaName();
    for (std::int32_t i = 1; i <= n; ++i) {
        HighScoreRow row;
        row.name = g_gui->leaderboardEntry(i, row.score, row.rank);
        // The player is recognised by name alone, so equal names are all marked. The empty test
        // keeps an unknown player name from matching a nameless entry.
        row.player = !player.empty() && row.name == player;
        rows.push_back(row);
    }
    return rows;
}

void drawInformationPage(std::int32_t x0, std::int32_t y0, int) {
    if (!beginMenuCanvas()) return;
    const std::int32_t w = menuCanvasWidth(), h = menuCanvasHeight();
    std::int32_t mx = 0, my = 0;
    menuPointer(x0, y0, mx, my);
    drawMenuPageFrame("P101", "Information");
    // A copy taken before the controls run: a press on NEXT changes g_infoPageNumber, but this
    // frame finishes with the old page and its controls. The clamp also keeps the array index
    // below in range.
    const std::int32_t page = std::clamp(g_infoPageNumber, 1, kInfoPageCount);
    g_gui->setFont(kTextFont);
    // The returned height places the closing text under the last page's own: 200 gives y 280.
    const std::int32_t textHeight = g_gui->drawTextBox(kInfoTexts[page - 1], 10, 70, w - 20, h - 20);
    if (page == kInfoPageCount) {
        g_gui->setFont(kTextFont);
        g_gui->drawTextBox(kHowToWin, 10, 70 + textHeight + 10, w - 20, h - 20);
        // Credits are measured from the bottom edge, 16 apart, to stay above the controls' strip.
        drawCredit("Design & coding etc.:", h - 68);
        drawCredit("Bedsit/betting shop GFX:", h - 52);
    }
    drawMenuBackControl(mx, my);
    if (page < kInfoPageCount) drawInfoNavControl("< NEXT >", 250, 350, 1, mx, my);
    if (page > 1) drawInfoNavControl("< PREV >", 140, 200, -1, mx, my);
    endMenuCanvas();
}

void drawHighScoresPage(std::int32_t x0, std::int32_t y0, int) {
    if (!beginMenuCanvas()) return;
    std::int32_t mx = 0, my = 0;
    menuPointer(x0, y0, mx, my);
    drawMenuPageFrame("P116", "LEADERBOARD");
    drawMenuText(kHeadingFont, "RANK", 20, 70);
    drawMenuText(kHeadingFont, "SCORE", 70, 70);
    drawMenuText(kHeadingFont, "PLAYER", 135, 70);
    const std::vector<HighScoreRow> rows = highScoreRows();
    // Takes the first row's place, since the loop below then draws nothing.
    if (rows.empty()) drawMenuText(kTextFont, "No high scores.", 20, 96);
    std::int32_t y = 96;
    for (const HighScoreRow& row : rows) {
        drawMenuText(kTextFont, std::to_string(row.rank).c_str(), 20, y);
        drawMenuText(kTextFont, std::to_string(row.score).c_str(), 70, y);
        drawMenuText(row.player ? kPlayerNameFont : kTextFont, row.name.c_str(), 135, y);
        y += 24;
    }
    drawMenuBackControl(mx, my);
    endMenuCanvas();
}
