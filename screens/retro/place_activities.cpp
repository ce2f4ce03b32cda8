// The place activities of the hub: each is drawn every frame over the visit's veil and answers
// true on the frame the player leaves. Their effects on the player go through GameFacade.
#include "screens/retro/place_activities.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/app_settings.h"
#include "app/game_flow.h"
#include "app/gui/gui_manager.h"
#include "app/gui/screen_metrics.h"
#include "app/gui/sound_bank.h"
#include "app/gui/sprite.h"
#include "app/screen_flow.h"
#include "facade/door/betting_shop.h"
#include "facade/door/game.h"
#include "facade/door/side_activities.h"
#include "facade/door/stable.h"
#include "facade/door/texts.h"
#include "facade/new_game.h"
#include "framework/core/KMiscTools.h"
#include "framework/input/KInput.h"
#include "screens/retro/fruit_machine.h"
#include "screens/retro/life_panels.h"
#include "screens/retro/retro_clock.h"
#include "screens/retro/retro_effects.h"
#include "screens/retro/retro_pages.h"

namespace {

constexpr int kPlayer = 1;
constexpr int kTitleFont = 56, kRowFont = 55, kHeaderFont = 57;
constexpr int kCardFont = 38, kCardLargeFont = 92, kReturnHoverFont = 48;
constexpr int kGameOverFont = 31, kGameOverTextFont = 30, kGameOverScoreFont = 29;
constexpr int kClickSound = 1, kGoodCardSound = 7, kBadCardSound = 9, kMenuSound = 10, kPubAmbience = 23;
constexpr int kEatChannel = 6, kBedChannel = 1;
constexpr int kPanelRestX = 50, kPanelStartX = -550;
// Frame marks for CardReveal::counter. It starts at 1 once the text is out, the card is applied on
// the frame it reaches 100, and at 101 it stops and the effects and the way home appear. Apply has
// to stay between 1 and done, or runCardReveal would skip applying the card.
constexpr int kCounterApply = 100, kCounterDone = 101;
constexpr std::uint32_t kTypingMilliseconds = 100;
constexpr std::size_t kLongBeachCard = 420, kPubTextBytes = 1024;
constexpr int kRowWidth = 600, kRowHeight = 32;
constexpr int kCannotAffordText = 321;
constexpr std::uint32_t kRefusalMilliseconds = 3000;

// Milliseconds with 0 moved to 1, because g_refusedAt uses 0 for "no refusal to show". A refusal
// stamped exactly at 0 would otherwise go unseen.
std::uint32_t nowMs() {
    const std::uint32_t now = KMiscTools::getMilliseconds();
    return now != 0 ? now : 1;
}

float mouseX() { return g_gui->mouseX(); }
float mouseY() { return g_gui->mouseY(); }
// The right and bottom edges are outside, so boxes that share an edge cannot both hold the
// pointer.
bool mouseIn(float x1, float y1, float x2, float y2) {
    return mouseX() >= x1 && mouseX() < x2 && mouseY() >= y1 && mouseY() < y2;
}
bool backPressed() { return g_frameInput.key == kKeyBack; }

void whiteBox(int x, int y, int w, int h, float alpha) { g_gui->drawRect(x, y, w, h, 1, 1, 1, alpha, true, false); }
void text(const char* s, int x, int y) { g_gui->drawText(s, static_cast<float>(x), static_cast<float>(y)); }
void centred(const char* s, int y) { g_gui->drawTextCentred(s, 0, static_cast<float>(g_gameWidth), static_cast<float>(y)); }

// Both values are 0 when no game is running, which callers cannot tell from midnight.
void playClock(int& hour, int& minute) {
    int second = 0;
    hour = minute = 0;
    if (GameFacade::gameRunning()) GameFacade::getPlayClock(&hour, &minute, &second);
}

// The two card pictures' sizes (the pictures themselves are drawn through the GUI's cache).
struct CardPictures {
    Sprite pack, face;
    // Set before the pictures load, so a load that fails is not tried again on each frame.
    bool tried = false;
    void load() {
        if (tried) return;
        tried = true;
        pack.load("gfx/oldschool/cardsx4.png", 255);
        face.load("gfx/oldschool/cardsx4b.png", 255);
    }
};
CardPictures g_cards;
// When the kebab house last refused an item the player could not afford (0: not shown).
std::uint32_t g_refusedAt = 0;

void drawPicture(const char* file, int x, int y) { g_gui->drawImage(file, 255, x, y, 0, 255, 255, 255, nullptr, false); }

// The deal of the beach's or pub's card, its text typed out, the card applied and its effects
// shown, and the way home; true on the frame the player leaves.
struct RevealStyle {
    const char* title;
    bool beach;
};

// Draws on the lit half of the blink. Each non-zero change takes one row, stacked upwards from 75
// pixels above the card's foot in steps of 30, so unchanged stats leave no gap. Health has no icon
// file in the table and goes through drawHealthIcon instead. A gain also sets the stat's blink
// flag; a loss does not.
void drawCardEffects(const LifeCardFacts& card, int x, int bottom, bool blink) {
    if (!blink) return;
    struct Effect {
        int change;
        ActivityState::Stat stat;
        const char* gainIcon;
        const char* lossIcon;
    };
    const Effect effects[] = {
        {card.drink, ActivityState::kDrink, "gfx/oldschool/stats/thirst1.png", "gfx/oldschool/stats/thirst1.png"},
        {card.food, ActivityState::kFood, "gfx/oldschool/stats/hunger1.png", "gfx/oldschool/stats/hunger1.png"},
        {card.cash, ActivityState::kMoney, "gfx/oldschool/stats/pound.png", "gfx/oldschool/stats/pound.png"},
        {card.mood, ActivityState::kMood, "gfx/oldschool/stats/mood2.png", "gfx/oldschool/stats/mood1.png"},
        {card.health, ActivityState::kHealth, nullptr, nullptr},
    };
    int y = bottom - 75;
    for (const Effect& e : effects) {
        if (e.change == 0) continue;
        drawPicture(e.change > 0 ? "gfx/oldschool/stats/plus.png" : "gfx/oldschool/stats/minus.png", x + 20, y);
        if (e.gainIcon) drawPicture(e.change > 0 ? e.gainIcon : e.lossIcon, x + 50, y);
        else drawHealthIcon(x + 50, y, blink);
        if (e.change > 0) g_activity.statBlink[e.stat] = true;
        y -= 30;
    }
}

// "< RETURN TO FLAT >" centred between left and right with its top at y; true when it is clicked
// or the back key is pressed. On the card it is the card's dark text, standing out on a black box
// in the larger font under the mouse or with the back key; under a menu it is a row of the menu,
// lit as the rows are.
enum class WayHome { kOnCard, kUnderMenu };

bool returnToFlat(int left, int right, int y, WayHome style) {
    const char* back = "< RETURN TO FLAT >";
    const bool card = style == WayHome::kOnCard;
    g_gui->setFont(card ? kCardFont : kRowFont);
    // The width is measured in the resting font before the hover font is chosen, so the clickable
    // box keeps its size when the card's text grows under the pointer.
    const int w = g_gui->textWidth(back);
    const int textX = left + (right - left - w) / 2;
    const int h = card ? 20 : std::max(20, g_gui->textHeight("Ag"));
    const bool over = mouseIn(static_cast<float>(textX - 20), static_cast<float>(y), static_cast<float>(textX + w + 20),
                              static_cast<float>(y + h));
    if (over || backPressed()) {
        if (card) {
            g_gui->drawRect(textX - 20, y - 4, w + 40, 28, 0, 0, 0, 1, true, false);
            g_gui->setFont(kReturnHoverFont);
        } else {
            whiteBox(textX - 20, y - 2, w + 40, h + 4, 0.5f);
        }
    }
    g_gui->drawTextCentred(back, static_cast<float>(left), static_cast<float>(right), static_cast<float>(y));
    // The click is asked for last and only with the pointer on the text, so a press elsewhere is
    // left for the rest of the screen. The back key needs no pointer.
    return backPressed() || (over && takeRetroClick());
}

// Runs one frame of the card, shared by beach and pub: the pack slides in, the card slides out of
// it, the text is typed, the counter runs, the card is applied, and the way home is offered.
// Progress lives in r and g_flat.cardPanelX, so both must be reset before a new visit. mayCount
// holds the counter at 0 while the caller still has something to finish. Answers true on the
// leaving frame.
bool runCardReveal(CardReveal& r, const std::string& story, const gc::lifestyleCard* card, const RevealStyle& style,
                   bool blink, bool mayCount) {
    g_cards.load();
    std::int32_t& panelX = g_flat.cardPanelX;
    const int top = g_gameHeight / 6;
    const int faceW = g_cards.face.width(), faceH = g_cards.face.height();
    const int slideEnd = style.beach ? (g_gameWidth - faceW) / 2 : pubCardRestX(faceW, g_gameWidth, g_gameHeight);
    // One position serves both slides. From -550 the pack moves 5 pixels a frame and reaches its
    // rest at 50 after 120 frames; from then on the pack is drawn at 50 and panelX belongs to the
    // card, moving 10 a frame up to slideEnd. Until then the reveal is kept at its first letter.
    if (panelX < kPanelRestX) {
        r.slideDone = false;
        r.revealedLength = 1;
        drawPicture("gfx/oldschool/cardsx4.png", panelX, top);
        panelX += 5;
        r.revealTime = nowMs();
        return false;
    }
    r.slideDone = true;
    drawPicture("gfx/oldschool/cardsx4.png", kPanelRestX, top);
    drawPicture("gfx/oldschool/cardsx4b.png", panelX, top);
    const bool slid = panelX >= slideEnd;
    if (!slid) panelX = std::min(slideEnd, panelX + 10);
    // A window too narrow for the beach's card to pass the pack still shows it once it stops.
    if (panelX <= g_cards.pack.width() + kPanelRestX && !slid) return false;

    const int x = panelX, bottom = top + faceH;
    g_gui->setFont(kCardFont);
    g_gui->drawTextCentred(style.title, static_cast<float>(x), static_cast<float>(x + faceW), static_cast<float>(top + 20));
    const int length = static_cast<int>(story.size());
    if (!story.empty()) {
        const std::uint32_t now = nowMs();
        // At most one word is added per 100 milliseconds, each with a click. The length shown is
        // kept in r, so the pace follows the clock and not the frame rate.
        if (r.revealedLength < length && now - r.revealTime >= kTypingMilliseconds) {
            r.revealedLength = nextRevealLength(story, r.revealedLength);
            r.revealTime = now;
            g_gui->playSound(kClickSound);
        }
        g_gui->setFont(style.beach ? beachCardFont(story.size()) : kCardFont);
        const std::string shown = story.substr(0, static_cast<std::size_t>(std::clamp(r.revealedLength, 0, length)));
        g_gui->drawTextBox(shown.c_str(), x + 10, top + 50, x + faceW - 20, bottom + 10);
    }
    // An empty story has length 0, which the starting length of 1 already passes, so the counter
    // starts at once.
    if (r.revealedLength >= length && r.counter == 0 && mayCount) r.counter = 1;
    if (r.counter >= 1 && r.counter < kCounterDone) {
        ++r.counter;
        // Equality, not a threshold: the counter passes 100 once per reveal, so the card's changes
        // and its hours are applied once however long the player then stays on the card.
        if (r.counter == kCounterApply) {
            LifeCardFacts facts;
            // Whether the card is good is read before it is applied, and the sound is picked from
            // that. A null card plays no sound.
            const bool good = GameFacade::lifeCardFacts(card, &facts) && facts.good;
            const int hours = GameFacade::applyLifeCard(card);
            if (hours > 0) passRetroTime(hours * 60);
            if (card) g_gui->playSoundAtVolume(good ? kGoodCardSound : kBadCardSound, false, 100);
            restartStatChanges();
        }
    }
    // At 101 the counter stands still, so each later frame falls through to here and redraws the
    // effects until the player leaves.
    if (r.counter < kCounterDone) return false;

    LifeCardFacts facts;
    GameFacade::lifeCardFacts(card, &facts);
    drawCardEffects(facts, x, bottom, blink);
    if (!returnToFlat(x, x + faceW, bottom - 30, WayHome::kOnCard)) return false;
    setPlaceState(kVisitReturning);
    panelX = kPanelStartX;
    return true;
}

// Taking randInt(n) to answer 0 to n - 1 evenly, four purchases in five play a file and the fifth
// the menu sound. Within the files, an item that shopItemIsSmall accepts gets the drinking sound;
// for the others eating comes up two times in three and the two burps share the rest.
void playMenuSound(int item) {
    const bool drink = GameFacade::shopItemIsSmall(item);
    if (GameFacade::randInt(5) < 4) {
        const char* file = "audio/drink1.wav";
        if (!drink && GameFacade::randInt(3) < 2) file = "audio/eat1.wav";
        else if (!drink) file = GameFacade::randInt(2) == 0 ? "audio/burp1.wav" : "audio/burp2.wav";
        g_gui->playSoundFile(file, false, kEatChannel, 80);
    } else {
        g_gui->playSound(kMenuSound);
    }
}

// Both rest paths end in the same place: returning home, unless the year ended on the way.
bool endRest(bool& periodChanged) {
    char snore[32];
    std::snprintf(snore, sizeof snore, "audio/snore%i.wav", 1 + GameFacade::randInt(4));
    g_gui->playSoundFile(snore, false, kBedChannel, 100);
    // restUntilMidday has already moved the player to the year's end panel. Setting the returning
    // state here would make drawYearSurvived stop before its text, so the place is left alone and
    // periodChanged is not touched.
    if (g_flat.place == kPlaceYearSurvived) return false;
    periodChanged = lightingPeriodChanged(false);
    setPlaceState(kVisitReturning);
    return true;
}

bool returning() { return g_flat.placeState == kVisitReturning; }

}  // namespace

// ---- the rules ------------------------------------------------------------------------------

int pubHoursLeft(int hour) { return 25 - hour; }

// Puts the card 10 pixels left of the fruit machine, but no further right than just past the pack
// and no further left than the pack's own place. With a 300-pixel card, a machine at 700 gives
// 390, held to 355; a machine at 500 gives 190; one at 300 gives -10, raised to 50.
int pubCardRestX(int faceWidth, int windowWidth, int windowHeight) {
    constexpr int kBesidePack = 55, kMachineGap = 10;
    const int machineX = FruitLayout::forSize(windowWidth, windowHeight).bodyX;
    return std::clamp(machineX - kMachineGap - faceWidth, kPanelRestX, faceWidth + kBesidePack);
}

// Clock minutes passed per frame, larger for a long evening so that it does not drag. Arriving at
// 15:00 (10 hours left) the 540 minutes to midnight take 180 frames at 3; arriving at 20:00 (5
// left) the 240 minutes take 120 frames at 2.
int pubMinutesPerStep(int hoursLeft) {
    if (hoursLeft >= 10) return 3;
    if (hoursLeft >= 5) return 2;
    return 1;
}

// Each sentence ends in a space because the card's own text is joined straight onto it. The
// strings in kHours are used as formats with a single number, so each must keep exactly one %i. A
// variant outside 0 to 2 is brought to the nearest one.
std::string pubIntroSentence(int variant, int hoursLeft) {
    static const char* const kOneHour[3] = {
        "You visit the pub for an hour or so untill closing time. ",
        "You go to the pub for an hour until chucking out time. ",
        "You walk to the pub and spend an hour or so before closing time. ",
    };
    static const char* const kHours[3] = {
        "You stay in the pub untill closing time (aprox %i hours). ",
        "You go to the pub for %i hours untill chucking out time. ",
        "You walk to the pub and spend %i hours before leaving at closing time. ",
    };
    const int v = std::clamp(variant, 0, 2);
    if (hoursLeft == 1) return kOneHour[v];
    char sentence[128];
    std::snprintf(sentence, sizeof sentence, kHours[v], hoursLeft);
    return sentence;
}

// With no hours to add, only the walk is named. Equal bounds give one figure, with the singular
// for 1; bounds of 2 and 5 give ", then 2 to 5 hours pass there."
std::string beachTimeText(int leastHours, int mostHours) {
    std::string text = "A walk on the beach takes 30 minutes";
    if (mostHours <= 0) return text + ".";
    char tail[96];
    if (leastHours == mostHours)
        std::snprintf(tail, sizeof tail, mostHours == 1 ? ", then %i hour passes there." : ", then %i hours pass there.",
                      mostHours);
    else
        std::snprintf(tail, sizeof tail, ", then %i to %i hours pass there.", leastHours, mostHours);
    return text + tail;
}

// Uses the fixed first variant, so the wording does not change from one call to the next, and
// drops the space meant for the card's text. At 20 it tells of 5 hours.
std::string pubTimeText(int hour) {
    std::string sentence = pubIntroSentence(0, pubHoursLeft(hour));
    while (!sentence.empty() && sentence.back() == ' ') sentence.pop_back();
    return sentence;
}

// The target is 11:58, minute 718. At 0:30 it is still ahead on the same night, 718 - 30 = 688
// minutes away; at 22:00 it is 1440 - 1320 + 718 = 838. From 1:00 on the answer is the following
// day's, so 10:00 gives 1558, not 118.
int minutesToNextMidday(int hour, int minute) {
    constexpr int kWake = 11 * 60 + 58, kDay = 24 * 60;
    const int now = hour * 60 + minute;
    // The game's day closes at one in the morning: before that the mid day ahead is tonight's.
    return hour < 1 ? kWake - now : kDay - now + kWake;
}

// Option is the row of drawBedOptions, 1 to 4; anything below 1 is read as 1. The hours of the
// last row are rounded to the nearest: 838 minutes from 22:00 reads as 14. The other rows wrap
// past midnight: 8 hours from 23:30 is 1890 minutes, less 1440 leaves 450, shown as 7:30.
std::string bedWakeText(int option, int hour, int minute) {
    char text[96];
    if (option >= 4) {
        const int hours = (minutesToNextMidday(hour, minute) + 30) / 60;
        std::snprintf(text, sizeof text, "You sleep until 11:58 of the next day (about %i hours).", hours);
        return text;
    }
    static constexpr int kHours[4] = {0, 1, 4, 8};
    const int wake = (hour * 60 + minute + kHours[std::max(option, 1)] * 60) % (24 * 60);
    std::snprintf(text, sizeof text, "You wake at %i:%02i.", wake / 60, wake % 60);
    return text;
}

// Steps to the next space, comma or full stop, leaving that mark for the following step. "You
// visit" goes from 1 to 3 and then to 9. It moves on by at least one character until the end, so a
// run of marks cannot stall the typing, and past the end it answers the story's length.
int nextRevealLength(const std::string& story, int length) {
    const int n = static_cast<int>(story.size());
    int k = std::max(length, 0) + 1;
    while (k < n && story[static_cast<std::size_t>(k)] != ' ' && story[static_cast<std::size_t>(k)] != ',' &&
           story[static_cast<std::size_t>(k)] != '.')
        ++k;
    return std::min(k, n);
}

// Tries the normal spacing first, then squeezes the rows, and raises the whole menu only when rows
// at line height still run over. For 12 items in a 480-pixel window the last row would end at 528
// against a limit of 470, so the step becomes 294 / 11 = 26; with a line height of 28 the step
// stays 28 and the top moves from 80 to 66. lineHeight must not exceed 32, the upper bound of the
// clamp.
MenuLayout menuLayout(int items, int windowHeight, int lineHeight) {
    constexpr int kRowsBelowTitle = 96, kBottomMargin = 10;
    MenuLayout m{windowHeight / 6, kRowHeight};
    const auto lastRowBottom = [&] { return m.top + kRowsBelowTitle + (items - 1) * m.step; };
    if (items <= 1 || lastRowBottom() <= windowHeight - kBottomMargin) return m;
    m.step = std::clamp((windowHeight - kBottomMargin - m.top - kRowsBelowTitle) / (items - 1), lineHeight, kRowHeight);
    if (lastRowBottom() > windowHeight - kBottomMargin)
        m.top = std::max(0, windowHeight - kBottomMargin - kRowsBelowTitle - (items - 1) * m.step);
    return m;
}

// The two extra rows are the way home and, below it, the refusal notice, so both stay on the
// screen when the menu is squeezed.
MenuLayout foodMenuLayout(int items, int windowHeight, int lineHeight) {
    return menuLayout(items + 2, windowHeight, lineHeight);
}

// Answers the top of the text in the row after the last item. Rows are placed by their bottom
// line, hence the line height taken off; the 96 has to match kRowsBelowTitle and the row offset in
// drawFoodMenu.
int foodMenuReturnY(int items, int windowHeight, int lineHeight) {
    const MenuLayout m = foodMenuLayout(items, windowHeight, lineHeight);
    return m.top + 96 + items * m.step - lineHeight;
}

std::string foodMenuNotice() {
    // The unsigned difference stays right when the millisecond counter wraps round.
    if (g_refusedAt == 0 || nowMs() - g_refusedAt >= kRefusalMilliseconds) return {};
    return guiTextOr(kCannotAffordText, "You cannot afford this!");
}

// Below the wake time that a hovered option shows at 220.
int bedReturnY(int windowHeight) { return windowHeight / 6 + 270; }

int beachCardFont(std::size_t textLength) { return textLength <= kLongBeachCard ? kCardLargeFont : kCardFont; }

// Below one unit the price is given in pence without the currency symbol, 0.29 as "29p"; from
// there on it has the symbol and two decimals, so 1.5 ends in "1.50".
std::string menuPriceText(float price) {
    char s[32];
    // Rounded, not cut: 0.29 is stored as 0.2899999.
    if (price < 1.0f) {
        std::snprintf(s, sizeof s, "%lip", std::lround(static_cast<double>(price) * 100.0));
        return s;
    }
    std::snprintf(s, sizeof s, "%.2f", static_cast<double>(price));
    return GameFacade::currencySymbol() + std::string(s);
}

// ---- the hub's entry points -----------------------------------------------------------------

bool placePanelMoving(int place) {
    const ActivityState& a = g_activity;
    switch (place) {
    case kPlaceBeach: return a.beach.counter < kCounterDone;
    case kPlacePub: return a.pub.counter < kCounterDone || a.closingMinute != 0 || a.hoursLeft == 0;
    default: return false;
    }
}

// Keeps the list's length, which drawFoodMenu compares with the number of shop items.
void clearEatenItems() { g_activity.eatenItems.assign(g_activity.eatenItems.size(), false); }

// Clearing hoursLeft is what makes the next drawPubVisit deal a new evening. skint has to be
// cleared too, since the deal sets it only when more than 3 hours are left and a short evening
// would otherwise inherit the last answer.
void resetPubVisit() {
    ActivityState& a = g_activity;
    g_flat.cardPanelX = kPanelStartX;
    a.pub = CardReveal{};
    a.hoursLeft = 0;
    a.skint = false;
}

void resetBeachVisit() {
    g_flat.cardPanelX = kPanelStartX;
    g_activity.beach = CardReveal{};
}

// ---- the places -----------------------------------------------------------------------------

bool drawFoodMenu(bool blink) {
    if (!g_gui) return false;
    drawPlacePanels(blink);
    if (returning()) return false;
    ActivityState& a = g_activity;
    const int count = GameFacade::shopItemCount();
    const int x0 = g_gameWidth / 2 - 270;
    g_gui->setFont(kRowFont);
    const int rowTextOffset = g_gui->textHeight("Ag");
    const MenuLayout layout = foodMenuLayout(count, g_gameHeight, rowTextOffset);
    const int y = layout.top, step = layout.step;
    g_gui->setFont(kTitleFont);
    centred(GameFacade::shopText(), y);
    // The headers stand on their line as the rows do.
    g_gui->setFont(kHeaderFont);
    const int headerY = y + 64 - g_gui->textHeight("Ag");
    text("ITEM", x0, headerY);
    text("Calories", g_gameWidth / 2 + 30, headerY);
    text("COST", g_gameWidth / 2 + 180, headerY);
    // A change in the number of items starts the record afresh, which also keeps the index used
    // after a purchase within the list.
    if (static_cast<int>(a.eatenItems.size()) != count)
        a.eatenItems.assign(static_cast<std::size_t>(std::max(count, 0)), false);

    g_gui->setFont(kRowFont);
    // The lit box shrinks with the step, so that in a squeezed menu neighbouring rows do not
    // overlap and one press can choose only one item.
    const int hoverHeight = std::min(30, step);
    int chosen = 0;
    for (int k = 1; k <= count; ++k) {
        int calories = 0;
        float price = 0;
        const char* name = GameFacade::shopItem(k, &calories, &price);
        if (name == nullptr || name[0] == '\0') continue;
        // A row's y is its bottom line: the text stands on it.
        const int rowY = y + 96 + (k - 1) * step, textY = rowY - rowTextOffset;
        if (mouseIn(static_cast<float>(x0), static_cast<float>(rowY - hoverHeight), static_cast<float>(x0 + kRowWidth),
                    static_cast<float>(rowY))) {
            whiteBox(x0 - 6, rowY - hoverHeight, kRowWidth + 12, hoverHeight, 0.5f);
            // Each press buys once, at once: the eating sound of the last one does not hold it up.
            if (takeRetroClick()) chosen = k;
        }
        text(name, x0, textY);
        if (calories != 0) {
            char c[16];
            std::snprintf(c, sizeof c, "%i", calories);
            text(c, g_gameWidth / 2 + 30, textY);
        }
        if (price != 0) text(menuPriceText(price).c_str(), g_gameWidth / 2 + 180, textY);
    }
    const int backY = foodMenuReturnY(count, g_gameHeight, rowTextOffset);
    const std::string notice = foodMenuNotice();
    if (!notice.empty()) {
        g_gui->setFont(kRowFont);
        centred(notice.c_str(), backY + step);
    }
    if (chosen == 0) {
        if (!returnToFlat(0, g_gameWidth, backY, WayHome::kUnderMenu)) return false;
        g_refusedAt = 0;
        setPlaceState(kVisitReturning);
        return true;
    }
    // Drawn so that the row does not flicker on the frame of a purchase; its answer is dropped, so
    // the purchase wins over leaving.
    returnToFlat(0, g_gameWidth, backY, WayHome::kUnderMenu);
    g_refusedAt = 0;
    if (!GameFacade::buyShopItem(kPlayer, chosen)) {
        // Shown under the menu, over the veil the panel stands on.
        g_refusedAt = nowMs();
    } else {
        a.eatenItems[static_cast<std::size_t>(chosen - 1)] = true;
        // The last item of the shop is not needed for the achievement. With a single item that
        // range is empty, so the first purchase earns it.
        const bool allButLast = std::all_of(a.eatenItems.begin(), a.eatenItems.end() - 1, [](bool b) { return b; });
        if (count == 1 || allButLast) {
            GameFacade::setShopAchievement(kPlayer);
            g_gui->playSoundFile("audio/pig1.wav", false, kEatChannel, 100);
        }
    }
    playMenuSound(chosen);
    return false;
}

// The card's text is fetched again on each frame, while the progress stays in g_activity.beach. No
// clock runs alongside, so the counter may start as soon as the text is out.
bool drawBeachVisit(bool blink) {
    if (!g_gui) return false;
    const RevealStyle style{"THE BEACH", true};
    LifeCardFacts facts;
    GameFacade::lifeCardFacts(g_activity.beachCard, &facts);
    if (!runCardReveal(g_activity.beach, facts.text, g_activity.beachCard, style, blink, true)) return false;
    resetBeachVisit();
    return true;
}

bool drawPubVisit(bool blink) {
    if (!g_gui) return false;
    ActivityState& a = g_activity;
    // The veil hides the hub's panels: the money the drinks and the machine spend stays in sight.
    drawPlacePanels(blink);
    // Runs on the first frame of a visit. The card is drawn once here and kept, because the text
    // being typed and the card applied at the end must be the same one.
    if (a.hoursLeft == 0) {
        int hour = 0, minute = 0;
        playClock(hour, minute);
        a.hoursLeft = pubHoursLeft(hour);
        a.lastPubHour = hour;
        a.pubMinutes = 0;
        a.minutesPerStep = pubMinutesPerStep(a.hoursLeft);
        // Doubles as the flag that the evening still runs: it is at least 1 here and is set to 0
        // at closing, which lets the card's counter start.
        a.closingMinute = 1 + GameFacade::randInt(45);
        // Compares the cash with the drinks still to come, one at each new hour before midnight.
        // Arriving at 20 leaves 5 hours and drinks at 21, 22 and 23, which is 5 - 2 = 3. The
        // factor 100 brings the price to the unit of the cash.
        if (a.hoursLeft > 3)
            a.skint = GameFacade::price092() * 100.0f * static_cast<float>(a.hoursLeft - 2) >
                      static_cast<float>(GameFacade::playerCash(kPlayer));
        a.pubCard = GameFacade::drawPubCard(a.skint);
        LifeCardFacts facts;
        GameFacade::lifeCardFacts(a.pubCard, &facts);
        const std::string intro = pubIntroSentence(GameFacade::randInt(3), a.hoursLeft);
        a.pubIntroLength = intro.size();
        a.pubText = intro + facts.text;
        if (a.pubText.size() >= kPubTextBytes) a.pubText.resize(kPubTextBytes - 1);
    }
    // The evening's hours pass once the card has said how many there are.
    const bool told = a.pub.slideDone && a.pub.revealedLength >= static_cast<int>(std::min(a.pubIntroLength, a.pubText.size()));
    if (told && a.closingMinute != 0) {
        passRetroTime(a.minutesPerStep);
        a.pubMinutes += a.minutesPerStep;
        int hour = 0, minute = 0;
        playClock(hour, minute);
        // Closing is looked for only in the hour after midnight, so an evening that starts with a
        // late minute, such as 20:50, does not end at once.
        if (hour == 0 && minute >= a.closingMinute) a.closingMinute = 0;
        // One drink is tried at each new hour. At midnight the hour falls from 23 to 0, so none is
        // bought then. A purchase that fails leaves the stats unmarked and is not tried again
        // until the next hour.
        if (hour > a.lastPubHour && GameFacade::buyPubDrink(kPlayer)) {
            g_gui->playSoundFile("audio/drink1.wav", false, kEatChannel, 100);
            markStatsChanged({ActivityState::kMoney, ActivityState::kFood, ActivityState::kDrink});
        }
        a.lastPubHour = hour;
    }
    const RevealStyle style{"THE PUB", false};
    if (!runCardReveal(a.pub, a.pubText, a.pubCard, style, blink, a.closingMinute == 0)) return false;
    g_gui->stopSound(kPubAmbience);
    g_gui->stopChannel(kBedChannel);
    lightingPeriodChanged(true);
    resetPubVisit();
    return true;
}

// The clock is moved first and read afterwards, so passLifeTime gets the day and hour of waking,
// not of going to bed.
void restForHours(int hours) {
    passRetroTime(hours * 60);
    int hour = 0, minute = 0;
    playClock(hour, minute);
    GameFacade::passLifeTime(GameFacade::currentDay(), hour, true);
}

void restUntilMidday() {
    // When finishRacingDay answers false there is nothing more to do here, and endRest sends the
    // player home; otherwise the year's end panel takes over.
    if (!finishRacingDay()) return;
    g_flat.place = kPlaceYearSurvived;
    setPlaceState(kVisitAtPlace);
}

bool drawBedOptions(bool blink, bool& periodChanged) {
    if (!g_gui) return false;
    drawPlacePanels(blink);
    if (returning()) return false;
    const int b = g_gameHeight / 6, x = g_gameWidth / 2 - 270;
    g_gui->setFont(kTitleFont);
    centred("SLEEP OPTIONS", b);
    g_gui->setFont(kRowFont);
    const char* const options[4] = {"1 Hour", "4 Hours", "8 Hours", "Next mid day"};
    int row = 0;
    if (mouseIn(static_cast<float>(x), static_cast<float>(b + 40), static_cast<float>(g_gameWidth / 2 + 330),
                static_cast<float>(b + 200))) {
        // Rows are 40 pixels apart and the box starts one row below the title, so the division
        // gives 1 to 4: a pointer 50 pixels below b is row 1, one at 199 is row 4. Row 0 means no
        // option is under the pointer.
        row = (static_cast<int>(mouseY()) - b) / 40;
        whiteBox(x, b + row * 40, kRowWidth, 24, 0.5f);
    }
    for (int k = 0; k < 4; ++k) text(options[k], x, b + 40 * (k + 1));
    if (row >= 1) {
        int hour = 0, minute = 0;
        playClock(hour, minute);
        text(bedWakeText(row, hour, minute).c_str(), x, b + 220);
    }
    // Staying up is a choice too: home without sleeping.
    if (returnToFlat(0, g_gameWidth, bedReturnY(g_gameHeight), WayHome::kUnderMenu)) {
        periodChanged = lightingPeriodChanged(false);
        setPlaceState(kVisitReturning);
        return true;
    }
    // Checked after the way home, so a press on that text has already been dealt with before an
    // option can be taken.
    if (row == 0 || !takeRetroClick()) return false;
    setPlaceState(kVisitAtPlace);
    g_flat.walkerStanding = true;
    g_flat.walkerX = g_gameWidth / 2;
    switch (row) {
    case 1: restForHours(1); break;
    case 2: restForHours(4); break;
    case 3: restForHours(8); break;
    default: restUntilMidday(); break;
    }
    return endRest(periodChanged);
}

// The panel is redrawn with the current score until QUIT is clicked; that click is what stores the
// score, uploads it and answers true.
bool drawGameOver(bool blink) {
    if (!g_gui) return false;
    const int y0 = g_gameHeight / 4;
    const int score = GameFacade::lifeSimScore(kPlayer);
    g_gui->setFont(kGameOverFont);
    centred("GAME OVER", y0);
    g_gui->setFont(kGameOverTextFont);
    centred("Your life is over. You starved to death.", y0 + 90);
    char line[48];
    std::snprintf(line, sizeof line, "Score: %i", score);
    g_gui->setFont(kGameOverScoreFont);
    centred(line, y0 + 150);
    if (blink && GameFacade::highScoreRank(score) != 0) centred("**** HIGH SCORE ***", y0 + 195);
    g_gui->setFont(kGameOverTextFont);
    const int w = g_gui->textWidth("QUIT"), qx = (g_gameWidth - w) / 2;
    const bool over = mouseIn(static_cast<float>(qx - 10), static_cast<float>(y0 + 250), static_cast<float>(qx + w + 10),
                              static_cast<float>(y0 + 290));
    if (over) whiteBox(qx - 10, y0 + 250, w + 20, 40, 0.5f);
    centred("QUIT", y0 + 260);
    if (!over || !takeRetroClick()) return false;
    const std::string path = dataFolder() + "saves/highs.dat";
    g_gui->playSound(kClickSound);
    GameFacade::storeHighScore(score, "", path.c_str());
    // The leaderboard gets the score the life ended with, the one shown here.
    uploadLifeScore(score);
    return true;
}

bool drawYearSurvived(bool blink, bool& periodChanged) {
    if (!g_gui) return false;
    drawPlacePanels(blink);
    if (returning()) return false;
    const int y0 = g_gameHeight / 5;
    g_gui->setFont(kTitleFont);
    centred("WELL DONE! YOU SURVIVED ANOTHER YEAR.", y0);
    g_gui->setFont(kRowFont);
    centred("You sleep and mooch about until racing starts in March.", y0 + 40);
    g_gui->setFont(kHeaderFont);
    const int w = g_gui->textWidth("CONTINUE"), h = g_gui->textHeight("CONTINUE"), cx = (g_gameWidth - w) / 2;
    const bool over = mouseIn(static_cast<float>(cx - 20), static_cast<float>(y0 + 160 - 20), static_cast<float>(cx + w + 20),
                              static_cast<float>(y0 + 160 + h + 20));
    if (over) whiteBox(cx - 20, y0 + 140, w + 40, h + 40, 0.4f);
    centred("CONTINUE", y0 + 160);
    // The latch is updated before it is tested, so a press that is still latched from an earlier
    // panel does not count as CONTINUE. Accepting sets it again, so this same press is not passed
    // on to what is shown next.
    releaseClickLatch();
    if (!over || g_clickLatch || !leftPressDown()) return false;
    setPlaceState(kVisitReturning);
    g_clickLatch = 1;
    periodChanged = lightingPeriodChanged(false);
    return true;
}
