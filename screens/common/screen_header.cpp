// The screens' shared top drawing: header, information bars, titles and the standard buttons.
#include "screens/common/screen_header.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/gui/gui_manager.h"
#include "app/gui/immediate_draw.h"
#include "app/gui/screen_metrics.h"
#include "app/screen_flow.h"
#include "facade/door/game.h"
#include "facade/door/identity.h"
#include "facade/door/racing_facts.h"
#include "facade/door/texts.h"
#include "facade/door/views.h"
#include "facade/views/race_views.h"
#include "facade/new_game.h"
#include "facade/views/people_views.h"
#include "screens/common/portraits.h"
#include "screens/common/screen_state.h"

// Draws the top of the screens and adds the buttons that belong there. The drawing functions do
// nothing without g_gui and switch to the canvas before they draw; names, money and records are
// fetched from GameFacade by id on each call, and id 0 stands for the current player.
// drawStableInfoBar leaves the medal row's rectangle in g_medalRow, which achievementsTooltip
// later compares with the mouse. The header height set by drawScreenHeader moves the code toggle
// and the stable panel, so draw the header before them.
MedalRow g_medalRow;

namespace {

constexpr std::int32_t kNameFont = 34;
constexpr std::int32_t kDateFont = 33;
constexpr std::int32_t kStableLineFont = 2;
constexpr std::int32_t kTitleFont = 36;
constexpr std::int32_t kSubtitleFont = 35;
constexpr std::int32_t kManyPlayersFont = 49;
constexpr std::int32_t kPlayersFont = 10;
constexpr float kInfoBarCentre = 384;
constexpr std::int32_t kTipBack = 100;
constexpr std::int32_t kTipToStart = 335;
constexpr std::int32_t kTipFlag = 441;
constexpr std::int32_t kTipSmallFlag = 442;
constexpr std::int32_t kTipFlatCode = 308;
constexpr std::int32_t kTipJumpsCode = 309;
constexpr std::int32_t kTipOwnTrainer = 34;
constexpr std::int32_t kMaxStackImages = 4;
constexpr std::int32_t kJockeyMode = 5;
constexpr std::int32_t kPictureButtonKind = 10;

void toCanvas() {
    if (g_gui) g_gui->beginOffscreen();
}

const char* todayLong() { return GameFacade::longDateText(GameFacade::currentDay(), GameFacade::currentYear()); }

// The trainer view of the given trainer, or of the current player's; false without a game.
bool trainerViewOf(std::int32_t trainerId, TrainerView& view) {
    if (!GameFacade::gameRunning()) return false;
    std::int32_t id = trainerId;
    // A player without a trainer also has id 0, so it is tested again after the lookup; the view
    // is not filled then.
    if (id == 0) {
        id = GameFacade::playerTrainerId(currentPlayer());
        if (id == 0) return false;
    }
    return GameFacade::getTrainerView(view, id);
}

// The text is cut at 159 characters. The cast makes the amount match %lld whatever type
// std::int64_t is.
std::string nameWithMoney(const char* name, std::int64_t cash) {
    char text[160];
    std::snprintf(text, sizeof text, "%s  (%s%lld)", name ? name : "", GameFacade::currencySymbol(),
                  static_cast<long long>(cash));
    return text;
}

// Both ends are included: (2, 4) accepts modes 2, 3 and 4.
bool gameModeIn(std::int32_t low, std::int32_t high) {
    const std::int32_t mode = g_generalSettings.gameMode();
    return mode >= low && mode <= high;
}

}  // namespace

std::int32_t topOffset() { return g_menuBarHeight; }

void drawScreenHeader(bool infoBar, bool showMode, bool showMedals, std::int32_t trainerId) {
    if (!g_gui) return;
    toCanvas();
    g_gui->drawTopMenuBar(true);
    // topOffset() answers this value from here on, so later calls such as addCodeToggle and
    // drawStableScreenPanel pick their lower positions.
    g_menuBarHeight = kTopOffsetHeader;
    if (infoBar) drawStableInfoBar(false, showMode, showMedals, trainerId);
}

// Unlike drawScreenHeader, this leaves g_menuBarHeight as it was.
void drawHeaderWithPlayers() {
    if (!g_gui) return;
    toCanvas();
    g_gui->drawTopMenuBar(true);
    const std::int32_t count = playerCount();
    g_gui->setFont(count > 3 ? kManyPlayersFont : kPlayersFont);
    std::string line;
    for (std::int32_t p = 1; p <= count; ++p) {
        const std::int32_t id = GameFacade::playerTrainerId(p);
        TrainerView view{};
        // A player without a trainer or a readable view is skipped, and the others close up in the
        // line. The view is zeroed anew for each player, so nothing carries over.
        if (id == 0 || !GameFacade::gameRunning() || !GameFacade::getTrainerView(view, id)) continue;
        char part[160];
        std::snprintf(part, sizeof part, "%s (%s%lld)   ", view.name ? view.name : "", GameFacade::currencySymbol(),
                      static_cast<long long>(view.cash));
        line += part;
    }
    g_gui->drawTextAt(line.c_str(), 110, 13);
    if (count <= 2) {
        char date[200];
        std::snprintf(date, sizeof date, "%s %s", guiTextOr(712, "Today:"), todayLong());
        g_gui->drawTextAt(date, g_gameWidth - 130, 36);
    }
}

// Answers 0 when nothing could be drawn, so a caller placing things beside the name must expect
// that.
std::int32_t drawStableInfoBar(bool showStableLine, bool showMode, bool showMedals, std::int32_t trainerId) {
    if (!g_gui) return 0;
    toCanvas();
    TrainerView view{};
    if (!trainerViewOf(trainerId, view)) return 0;
    // Tests the argument, not the trainer found: passing the current player's own trainer id
    // explicitly counts as another trainer, without the money and the own-trainer button.
    const bool ownPlayer = trainerId == 0;
    g_gui->setFont(kNameFont);
    const std::string name = ownPlayer ? nameWithMoney(view.name, view.cash) : std::string(view.name ? view.name : "");
    // The width depends on the font set just before. The name is centred on x 384 whatever the
    // screen width: one 100 pixels wide starts at 334.
    const std::int32_t nameWidth = g_gui->textWidth(name.c_str());
    const std::int32_t nameX = static_cast<std::int32_t>(kInfoBarCentre) - nameWidth / 2;
    g_gui->drawTextAt(name.c_str(), nameX, 0);
    if (showMedals && view.milestoneCount > 0) {
        constexpr std::int32_t kMedalGap = 10;
        const std::int32_t rowX = nameX + nameWidth + 6;
        for (std::int32_t i = 0; i < view.milestoneCount; ++i) {
            // Gained medals come first: with 3 of 5 achieved, three are drawn at 255 and two empty
            // ones at 70.
            const bool gained = i < view.milestonesAchieved;
            g_gui->drawImage(gained ? "gfx//icons//medal.png" : "gfx//icons//medal0.png", gained ? 255 : 70,
                             rowX + i * kMedalGap, 8, 0, 255, 255, 255, nullptr, false);
        }
        // Written only when a row is drawn; otherwise the last rectangle stays. Five medals give a
        // width of 50.
        g_medalRow = MedalRow{rowX, view.milestoneCount * kMedalGap, 4, 16};
    }
    // Silks show in mode 2 here, while the owner bar shows them in modes 3 and 4.
    if (g_generalSettings.gameMode() == 2) drawSilks(view.silksPattern[0], view.silksColours[0], nameX - 46, 0, 1.0f);
    if (ownPlayer && gameModeIn(2, 4) && g_screenId != kScreenAuction && g_screenId != kScreenHorseStatsHelp) {
        g_gui->addButton(kButtonOwnTrainer, kPictureButtonKind, nameX - 24, 5, nullptr, kTipOwnTrainer, 4, false, 2, 255,
                         0, 0, 0, 0, false);
        g_gui->setLastButtonValues(8, 0);
    }
    // Set before the date is measured, since textWidth answers for the current font.
    g_gui->setFont(kDateFont);
    if (g_screenId != kScreenAuction) {
        // A long date ends clear of the Back button, which screens without tabs put in this corner.
        constexpr std::int32_t kDateRightMargin = 48;
        const char* date = todayLong();
        // The further left of two positions wins. At 1280 pixels a date up to 137 wide starts at
        // 1095; one of 160 starts at 1072, so that it ends 48 from the edge.
        const std::int32_t x = std::min(g_gameWidth - 185, g_gameWidth - kDateRightMargin - g_gui->textWidth(date));
        // Below 1280 pixels the menu bar's tabs reach this corner: the date goes on the line below.
        constexpr std::int32_t kFullBarWidth = 1280, kLowerDateY = 36;
        g_gui->drawTextAt(date, x, g_gameWidth < kFullBarWidth ? kLowerDateY : 5);
    }
    drawSmallTrainerPortrait(view);
    if (showMode) {
        g_gui->setFont(kDateFont);
        // Punter mode is tested first, so it hides the training text when both are set.
        if (g_generalSettings.getByte(GeneralSettings::kPunterMode))
            g_gui->drawTextAt("Mode: Punter-m", g_gameWidth - 290, 13);
        else if (g_generalSettings.getByte(flowsettings::kTrainingOption))
            g_gui->drawTextAt("Mode: Simple-trn", g_gameWidth - 290, 13);
    }
    if (showStableLine) {
        g_gui->setFont(kStableLineFont);
        const char* stable = GameFacade::stableName(view.stableId);
        // The counts are passed as text even where the template says %i, because fillTemplate
        // takes strings. Another trainer's line shows the trainer's name instead of the stable's
        // and leaves out the number in training.
        const std::string line = ownPlayer
            ? fillTemplate(guiTextOr(50, "%s  (%i horses, %i in training)"), {stable ? stable : "", std::to_string(view.yardCount),
                                         std::to_string(view.inTrainingCount)})
            : fillTemplate("%s (%i horses)", {view.name ? view.name : "", std::to_string(view.yardCount)});
        g_gui->drawTextAt(line.c_str(), 40, 35);
        // The record of the toggle's code: the career first, then the season's (wins/runs, prize).
        const std::int32_t c = g_codeToggle == 1 ? 1 : 0;
        // The counters lie in pairs, flat before jumps: career prize at 0, season prize at 2,
        // season wins at 4, season runs at 6, career wins at 8 and career runs at 10. For jumps
        // the career record is therefore k[9]/k[11] with prize k[1].
        const std::int32_t* k = view.perCodeCounters;
        char record[256];
        std::snprintf(record, sizeof record, "%s: %i/%i %s%i     %s: %i/%i %s%i", guiTextOr(230, "Total"), k[8 + c],
                      k[10 + c], GameFacade::currencySymbol(), k[0 + c], "Ssn", k[4 + c], k[6 + c],
                      GameFacade::currencySymbol(), k[2 + c]);
        // Measured first so that the record ends 20 pixels from the right edge.
        g_gui->drawTextAt(record, g_gameWidth - 20 - g_gui->textWidth(record), 35);
    }
    return nameX;
}

std::int32_t drawOwnerInfoBar(std::int32_t ownerId) {
    constexpr std::int32_t kOwnerBarWidth = 370;
    if (!g_gui || !GameFacade::gameRunning()) return kOwnerBarWidth;
    toCanvas();
    g_gui->setFont(kNameFont);
    std::string name;
    OwnerView owner{};
    TrainerView trainer{};
    const bool own = ownerId == 0;
    // For the player's own owner, name and money come from the trainer view. For another id that
    // is not found, the name stays empty and the date is still drawn.
    if (own) {
        if (!trainerViewOf(0, trainer)) return kOwnerBarWidth;
        name = nameWithMoney(trainer.name, trainer.cash);
    } else if (GameFacade::getOwnerView(owner, ownerId)) {
        name = owner.name ? owner.name : "";
    }
    const std::int32_t width = g_gui->textWidth(name.c_str());
    const std::int32_t x = static_cast<std::int32_t>(kInfoBarCentre) - width / 2;
    g_gui->drawTextAt(name.c_str(), x, 2);
    if (gameModeIn(3, 4)) {
        // The owner views carry no silks: only the player's own owner shows them.
        if (own) drawSilks(trainer.silksPattern[0], trainer.silksColours[0], x - 35, 1, 0.8f);
    }
    g_gui->setFont(kDateFont);
    g_gui->drawTextAt(todayLong(), g_gameWidth - 250, 6);
    return kOwnerBarWidth;
}

void drawScreenTitle(const char* text) {
    if (!g_gui || !text) return;
    toCanvas();
    g_gui->setFont(kNameFont);
    g_gui->drawText(text, 0, -1, 1);
}

void drawTitleWithSubtitle(const char* second, const char* mainText) {
    // Set before the checks, so the title counts as shown even when nothing is drawn.
    g_titleShown = 1;
    if (!g_gui || !mainText) return;
    toCanvas();
    g_gui->setFont(kTitleFont);
    if (!second || !*second) {
        g_gui->drawText(mainText, 0, 30, 1);
        return;
    }
    // Each part is measured in its own font; the total includes a gap of 10.
    const std::int32_t mainWidth = g_gui->textWidth(mainText);
    g_gui->setFont(kSubtitleFont);
    const std::int32_t total = mainWidth + g_gui->textWidth(second) + 10;
    // Three layouts by width. On a screen 1024 wide, a total of 400 is centred and starts at 312,
    // one of 600 starts at the left edge on one line, and one above 924 is split over two lines.
    if (total < g_gameWidth / 2) {
        const std::int32_t x = g_gameWidth / 2 - total / 2;
        g_gui->setFont(kTitleFont);
        g_gui->drawTextAt(mainText, x, 30);
        g_gui->setFont(kSubtitleFont);
        g_gui->drawTextAt(second, x + mainWidth + 10, 40);
    } else if (total <= g_gameWidth - 100) {
        g_gui->setFont(kTitleFont);
        g_gui->drawTextAt(mainText, 5, 30);
        g_gui->setFont(kSubtitleFont);
        g_gui->drawTextAt(second, 5 + mainWidth + 15, 40);
    } else {
        // The subtitle font is still set from measuring, so both lines are drawn in it.
        g_gui->drawTextAt(mainText, 5, 30);
        g_gui->drawTextAt(second, 5, 40);
    }
}

void addBackButtons(std::int32_t y) {
    if (!g_gui) return;
    g_gui->addImageButton(kButtonBack, g_gameWidth - 28, y + 2, 4, false, kTipBack);
    const std::int32_t entries = g_gui->history().count();
    if (entries > 1) {
        // One image for each history entry beyond the first, up to four: three entries give two
        // images.
        const std::int32_t count = std::min(entries - 1, kMaxStackImages);
        toCanvas();
        // Stacked upwards, 8 pixels apart, the lowest just under the Back button.
        const std::int32_t lowest = y + 8 * (count + 1) - 6;
        // Drawn from the lowest upwards. With y 0 and two images they land at 18 and 10; the
        // topmost is at y + 10 for any count.
        for (std::int32_t i = 0; i < count; ++i)
            g_gui->drawImage("gfx//buttons//stackrepeat.png", 120, g_gameWidth - 28, lowest - 8 * i, 0, 255, 255, 255, nullptr,
                             false);
    }
    if (entries >= 3) g_gui->addImageButton(kButtonToStart, g_gameWidth - 64, y + 2, 4, false, kTipToStart);
}

void addHelpButton() {
    if (!g_gui || g_generalSettings.gameMode() == kJockeyMode) return;
    g_gui->addImageButton(kButtonHelp, 1, 1, 4, false, 0);
}

void addFlagButton(std::int32_t country, std::int32_t secondCountry, std::int32_t x, std::int32_t y, bool skip,
                   bool smallFlag) {
    if (!g_gui) return;
    // A lone second country moves into first place, so the tests below need to look at country
    // alone for "none given".
    if (country == 0) {
        country = secondCountry;
        secondCountry = 0;
    }
    const std::int32_t home = GameFacade::homeRegion();
    if (!skip && country == 0) return;
    // With skip, the flag is left out only when both countries are the home region; a home country
    // given alone still gets its flag.
    if (skip && secondCountry == home && country == home) return;
    // Jockey mode gets a faint picture at a fixed place instead of a button, ignoring x, y and
    // smallFlag. clickedCountry answers 0 in this mode to match.
    if (g_generalSettings.gameMode() == kJockeyMode) {
        toCanvas();
        char name[64];
        std::snprintf(name, sizeof name, "gfx//buttons//%i.png", kCountryButtonBase + country);
        g_gui->drawImage(name, 100, g_gameWidth - 64, 45, 0, 255, 255, 255, nullptr, false);
        return;
    }
    // The id carries the country: country 3 becomes button 272, and clickedCountry subtracts the
    // same base.
    g_gui->addButton(kCountryButtonBase + country, kPictureButtonKind, x, y, nullptr, smallFlag ? kTipSmallFlag : kTipFlag,
                     smallFlag ? 5 : 4, false, 2, 255, 0, 0, 0, 0, false);
}

void addCodeToggle(std::int32_t x, std::int32_t y, bool always) {
    if (!g_gui) return;
    if (!always && !(GameFacade::hasFlatRacing() && GameFacade::hasJumpsRacing())) return;
    if (x == 0) x = 56;
    // Zero asks for the default place: y is 4 under the 30 pixel bar and 30 under the 60 pixel
    // header.
    if (y == 0) y = topOffset() < 50 ? 4 : 30;
    // Both buttons share one spot, so one of them has to be put in state 1 below.
    g_gui->addImageButton(kButtonFlatCode, x, y, 4, false, kTipFlatCode);
    g_gui->addImageButton(kButtonJumpsCode, x, y, 4, false, kTipJumpsCode);
    // Only the button that switches to the other code shows.
    g_gui->setButtonState(g_codeToggle == 1 ? kButtonJumpsCode : kButtonFlatCode, 1);
}

// A click swaps the two button states and the toggle together. The list filter is not touched: a
// screen that filters must call setCodeFilter or applyCodeFilter afterwards.
bool selectCodeToggle() {
    if (!g_gui) return false;
    const std::int32_t button = g_frameInput.button;
    if (button == kButtonFlatCode) {
        g_gui->setButtonState(kButtonFlatCode, 1);
        g_gui->setButtonState(kButtonJumpsCode, 4);
        g_codeToggle = 0;
        return true;
    }
    if (button == kButtonJumpsCode) {
        g_gui->setButtonState(kButtonFlatCode, 4);
        g_gui->setButtonState(kButtonJumpsCode, 1);
        g_codeToggle = 1;
        return true;
    }
    return false;
}

std::int32_t clickedCountry(std::int32_t button) {
    if (g_generalSettings.gameMode() == kJockeyMode) return 0;
    // Buttons 270 to 280 give countries 1 to 11; 269 and 281 give 0.
    return button >= kFirstCountryButton && button <= kLastCountryButton ? button - kCountryButtonBase : 0;
}

void drawStableScreenPanel() {
    if (!g_gui) return;
    toCanvas();
    // The panel ends 20 pixels above the bottom in both cases: on a screen 768 high with the
    // header it runs from 130 to 748.
    const std::int32_t top = topOffset() > 50 ? 130 : 100;
    g_gui->drawFramedPanel(2, 10, top, g_gameWidth - 20, g_gameHeight - 20 - top, nullptr, 255, false);
}

bool achievementsTooltip(std::int32_t trainerId, std::int32_t mouseX, std::int32_t mouseY) {
    if (!g_gui) return false;
    TrainerView view{};
    // The medal count is checked again here because g_medalRow may still hold the row of an
    // earlier bar.
    if (!trainerViewOf(trainerId, view) || view.milestoneCount <= 0) return false;
    const MedalRow& r = g_medalRow;
    // The right and lower edges are excluded: a row at 450 with width 50 covers 450 to 499. Before
    // a first row is drawn the width is 0 and nothing matches.
    if (mouseX < r.x || mouseX >= r.x + r.width || mouseY < r.y || mouseY >= r.y + r.height) return false;
    // Static, so the pointer given to setTooltip stays valid after this returns; the next call
    // overwrites the text.
    static char tip[96];
    std::snprintf(tip, sizeof tip, "Achievements (%i/%i). Click to view.", view.milestonesAchieved, view.milestoneCount);
    g_gui->setTooltip(tip);
    return true;
}
