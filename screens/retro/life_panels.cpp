// The hub's information panels: the clock radio, the life stats with their bars, the money and
// score line and the giro with its arrival animation.
#include "screens/retro/life_panels.h"

#include <algorithm>
#include <cstdio>

#include "app/gui/gui_manager.h"
#include "app/gui/screen_metrics.h"
#include "facade/door/betting_shop.h"
#include "facade/door/game.h"
#include "facade/door/side_activities.h"
#include "facade/door/texts.h"
#include "facade/new_game.h"
#include "framework/core/KMiscTools.h"

// Draws the clock, life stats, money line and giro from GameFacade's values, placing the stats and
// money against the window's right edge and the clock and giro from the left. The stats and money
// panels are drawn in two passes, picture or writing, picked by flags. Stamps and flags in
// g_activity link events to drawing: markStatsChanged sets them, and statHidden reads them frame
// by frame to blink a bar or the cash figure. The giro's arrival runs on a stamp of its own in the
// same state.
ActivityState g_activity;

namespace {

constexpr int kPlayer = 1;
constexpr int kClockFont = 43, kDateFont = 48, kGiroFont = 65;
constexpr int kWideWindow = 1920;
constexpr int kGiroSound = 10;

std::uint32_t nowMs() {
    const std::uint32_t now = KMiscTools::getMilliseconds();
    return now != 0 ? now : 1;   // 0 stands for "no stamp"
}

void image(const char* file, int x, int y, int alpha = 255) {
    g_gui->drawImage(file, alpha, x, y, 0, 255, 255, 255, nullptr, false);
}

void blackBox(int x, int y, int w, int h, float alpha) { g_gui->drawRect(x, y, w, h, 0, 0, 0, alpha, true, false); }

// Scales a stat against lifeConstant, so half of that constant gives 50. The clamp keeps a value
// below zero or above the constant inside the bar.
float percentOfMax(int value) {
    return std::clamp(100.0f * static_cast<float>(value) / static_cast<float>(GameFacade::lifeConstant()), 0.0f, 100.0f);
}

}  // namespace

// With a window 1920 wide the icons start at 1815, the labels at 1840 and the money line at 1626.
LifePanelPlaces lifePanelPlaces() {
    // The pictures are drawn at their own size in every layout, so what is written on them keeps
    // the same offsets from the right edge (scaled offsets ran off the pictures in wide layouts).
    return {g_gameWidth - 105, g_gameWidth - 80, g_gameWidth - 294};
}

// Asking also tidies up: once the window has passed, the stamp goes back to 0, so a later wrap of
// the millisecond counter cannot make an old change look new. The unsigned subtraction still gives
// the right age when the counter wraps between stamp and test.
bool statChangeRecent() {
    ActivityState& a = g_activity;
    if (a.statChangeTime != 0 && KMiscTools::getMilliseconds() - a.statChangeTime < kStatBlinkMilliseconds) return true;
    a.statChangeTime = 0;
    return false;
}

// Flags set by an earlier event stay set, so those stats blink again with the new stamp until
// restartStatChanges clears them.
void markStatsChanged(std::initializer_list<ActivityState::Stat> raised) {
    for (ActivityState::Stat s : raised) g_activity.statBlink[s] = true;
    g_activity.statChangeTime = nowMs();
}

// After this the window is open but no flag is set, so nothing blinks until a stat is flagged.
void restartStatChanges() {
    g_activity.statBlink.fill(false);
    g_activity.statChangeTime = nowMs();
}

bool statHidden(ActivityState::Stat stat, bool blink) {
    return !blink && statChangeRecent() && g_activity.statBlink[stat];
}

// The bounds belong to the lower band: 25 already blinks and 5 already takes the critical picture.
// Callers have to handle nullptr, as drawHealthIcon does by drawing nothing.
const char* healthIconFile(int health, bool blink) {
    if (health > 25 || (health > 5 && blink)) return "gfx/oldschool/stats/health1.png";
    if (health <= 5 && blink) return "gfx/oldschool/stats/health2.png";
    return nullptr;
}

// A mood of 80 gives mood3, 81 to 179 give mood1, and 180 upwards gives mood2.
const char* moodIconFile(int mood) {
    if (mood <= 80) return "gfx/oldschool/stats/mood3.png";
    if (mood < 180) return "gfx/oldschool/stats/mood1.png";
    return "gfx/oldschool/stats/mood2.png";
}

void drawHealthIcon(int x, int y, bool blink) {
    if (const char* file = healthIconFile(GameFacade::lifeValue3(), blink)) image(file, x, y);
}

void drawClockPanel(bool withImage, bool withText) {
    if (!g_gui) return;
    if (withImage) image("gfx/oldschool/clockradio200.png", 5, 2);
    if (withText && GameFacade::gameRunning()) {
        g_gui->setFont(kClockFont);
        g_gui->drawText(GameFacade::playClockText(), 17.0f, 24.0f);
    }
}

void drawStatsPanel(bool blink, bool withImage, bool stats, bool box) {
    if (!g_gui) return;
    // The picture pass returns before any writing, so a screen that wants both calls twice,
    // picture first.
    if (withImage) {
        image("gfx/oldschool/statspan.png", g_gameWidth - kStatsPanelWidth, kStatsPanelTop);
        return;
    }
    if (!stats) return;
    const LifePanelPlaces at = lifePanelPlaces();
    const int iconX = at.iconX, labelX = at.labelX;
    // Drawn before the rows so that it lies under them. At a width of 1920 it runs from 1805 for
    // 113 pixels, ending 2 short of the edge.
    if (box) blackBox(iconX - 10, 28, g_gameWidth - (iconX - 10) - 2, 196, 0.25f);
    struct Row {
        ActivityState::Stat stat;
        const char* label;
        int value, iconY, style;
    };
    const Row rows[] = {
        {ActivityState::kMood, "Mood", GameFacade::lifeValue2(), 39, 2},
        {ActivityState::kHealth, "Health", GameFacade::lifeValue3(), 75, 1},
        {ActivityState::kFood, "Food", GameFacade::lifeValue1(), 111, 3},
        {ActivityState::kDrink, "Drink", GameFacade::lifeValue0(), 147, 4},
    };
    for (const Row& r : rows) {
        const int y = r.iconY;
        switch (r.stat) {
        case ActivityState::kMood: image(moodIconFile(r.value), iconX, y); break;
        case ActivityState::kHealth: drawHealthIcon(iconX, y, blink); break;
        case ActivityState::kFood: image("gfx/oldschool/stats/hunger1.png", iconX, y); break;
        default: image("gfx/oldschool/stats/thirst1.png", iconX, y); break;
        }
        g_gui->setFont(kDateFont);
        g_gui->drawText(r.label, static_cast<float>(labelX), static_cast<float>(r.iconY + 1));
        // Just the bar drops out in the off phase; the label stays, so the row keeps its place
        // while it blinks.
        if (!statHidden(r.stat, blink))
            g_gui->drawProgressBar(labelX, r.iconY + 19, kStatBarWidth, percentOfMax(r.value), r.style, 255);
    }
}

void drawMoneyScorePanel(bool blink, bool withImage, bool box) {
    if (!g_gui) return;
    if (withImage) {
        image("gfx/oldschool/stats.png", g_gameWidth - kMoneyPanelWidth, 0);
        image("gfx/oldschool/score.png", g_gameWidth - kMoneyPanelWidth, 30);
        return;
    }
    const int x = lifePanelPlaces().moneyX, y = 4;
    g_gui->setFont(kDateFont);
    const int lineHeight = g_gui->textHeight("Ag") + 4;
    // The width works out to end exactly at the window's right edge, whatever x is.
    if (box) blackBox(x - 4, y - 2, g_gameWidth - x + 4, lineHeight, 0.2f);
    char line[96];
    std::snprintf(line, sizeof line, "%s %s", GameFacade::weekdayName(), GameFacade::todayDateText());
    g_gui->drawText(line, static_cast<float>(x), static_cast<float>(y));
    if (!statHidden(ActivityState::kMoney, blink)) {
        const char* money = GameFacade::playerCashText(kPlayer);
        // Set from its measured width, so the figure ends 15 pixels from the edge however many
        // digits it has.
        g_gui->drawText(money, static_cast<float>(g_gameWidth - 15 - g_gui->textWidth(money)), static_cast<float>(y));
    }
    std::snprintf(line, sizeof line, "Score: %i", GameFacade::lifeSimScore(kPlayer));
    if (box) blackBox(x - 4, 33, g_gui->textWidth(line) + 8, lineHeight, 0.2f);
    g_gui->drawText(line, static_cast<float>(x), 35.0f);
}

void drawGiroPanel(bool start) {
    if (!g_gui) return;
    ActivityState& a = g_activity;
    // The narrow layout moves the whole giro group 50 pixels left, so the paired numbers below
    // have to change together.
    const bool narrow = g_gameWidth < kWideWindow;
    const int giroX = narrow ? 220 : 270;
    // Pass true for one frame only: each true call restarts the animation and plays the sound
    // again.
    if (start) {
        a.giroAnimStart = nowMs();
        g_gui->playSound(kGiroSound);
    }
    if (a.giroAnimStart != 0) {
        const std::uint32_t t = KMiscTools::getMilliseconds() - a.giroAnimStart;
        // The post office picture is drawn at alpha 255 - fade: 1 during the first second, 255 at
        // 1000 ms, then one less every 20 ms, so 155 at 3000 ms. The test on t comes first because
        // t - 1000 is unsigned and would wrap.
        const int fade = t < 1000 ? 254 : static_cast<int>(std::min<std::uint32_t>((t - 1000) / 20, 254));
        // The giro stays solid for three seconds and then loses one step every 10 ms: 155 at 4000
        // ms, 1 from 5540 ms on.
        int giroAlpha = t < 3000 ? 255 : 255 - static_cast<int>(std::min<std::uint32_t>((t - 3000) / 10, 254));
        // Clearing the stamp ends the animation, and the next frame falls through to the countdown
        // below.
        if (t >= 7000) {
            giroAlpha = 0;
            a.giroAnimStart = 0;
        }
        image("gfx/oldschool/giro.png", giroX, 5, giroAlpha);
        image("gfx/oldschool/postoffice.png", narrow ? 205 : 255, 65, 255 - fade);
        return;
    }
    const int days = GameFacade::daysUntilGiro();
    if (days == 0) return;
    image("gfx/oldschool/giro.png", giroX, 5);
    g_gui->setFont(kGiroFont);
    const int boxX = narrow ? 224 : 274;
    // Measured from a fixed two-digit text, so the backing keeps its width when the count drops
    // from 10 to 9.
    g_gui->drawRect(boxX, 50, g_gui->textWidth("GIRO ETA: 99 day(s)") + 10, 10, 1, 1, 1, 1, true, false);
    char text[48];
    std::snprintf(text, sizeof text, "GIRO ETA: %i day(s)", days);
    g_gui->drawText(text, static_cast<float>(narrow ? 225 : 275), 49.0f);
}

void drawPlacePanels(bool blink) {
    drawClockPanel(false, true);
    drawMoneyScorePanel(blink, false, true);
    drawStatsPanel(blink, false, true, true);
}
