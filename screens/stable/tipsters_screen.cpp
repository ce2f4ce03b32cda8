// Screen 48: the five newspaper tipsters, each with portrait, column, record, level-stakes
// money and today's tip.
#include <cstdio>

#include "app/game_flow.h"
#include "app/gui/gui_manager.h"
#include "app/gui/render_target_state.h"
#include "facade/door/game.h"
#include "facade/door/texts.h"
#include "facade/door/views.h"
#include "facade/views/small_views.h"
#include "screens/common/screen_header.h"
#include "screens/stable/tipsters_awards_screens.h"

namespace {

// The table number goes to both addTable and drawTable, so the two calls must keep using the same
// one.
constexpr std::int32_t kTipsTable = 1;
constexpr std::int32_t kTipsters = 5;
// Five blocks of 110 fill the table's height of 550: tipster 1 starts at y 140 and tipster 5 at
// 580. A change to the count or the step needs the table height changed too.
constexpr std::int32_t kBlockStep = 110;
constexpr std::int32_t kNameFont = 17, kLabelFont = 13, kTipFont = 14;

// The table supplies the frame and caption; no cells are filled. Pictures and texts are placed
// over it at fixed positions, offset from the top of the tipster's block.
void drawTipsterTips() {
    g_gui->addTable(kTipsTable, 2, 1, 50, 140, 904, 550, 2, 2, 20, 0, false, 0, 0, 255, 0, 0, false, 0);
    g_gui->setTableCaption("Tips for this race", 0, false);
    g_gui->drawTable(kTipsTable);
    g_gui->beginOffscreen();
    for (std::int32_t i = 1; i <= kTipsters; ++i) {
        const std::int32_t y = 140 + kBlockStep * (i - 1);
        char portrait[64];
        // Portrait files are numbered like the tipsters, from 1 to 5.
        std::snprintf(portrait, sizeof portrait, "gfx//portraits//tipsters//%i.bmp", i);
        g_gui->drawImage(portrait, 190, 60, y + 4, 0, 255, 255, 255, nullptr, false);
        g_gui->drawImage("gfx//portraits//pframe.png", 255, 60, y + 4, 0, 255, 255, 255, nullptr, false);
        TipsterView t{};
        // A failed read leaves out the texts, but the portrait and its frame are already drawn by
        // then, and the loop goes on with the next tipster.
        if (!GameFacade::getTipsterView(t, i)) continue;
        g_gui->setFont(kNameFont);
        g_gui->drawTextAt(t.name ? t.name : "", 150, y + 4);
        g_gui->drawTextAt(t.textBlock ? t.textBlock : "", 170, y + 20);
        g_gui->setFont(kLabelFont);
        g_gui->drawTextAt(guiTextOr(648, "Tips/winners:"), 170, y + 40);
        char record[64];
        std::snprintf(record, sizeof record, "%i/%i (%s)", t.figures[0], t.figures[1],
                      GameFacade::percentText(t.figures[0], t.figures[1]));
        g_gui->setFont(kNameFont);
        g_gui->drawTextAt(record, 286, y + 40);
        g_gui->setFont(kLabelFont);
        g_gui->drawTextAt(guiTextOr(649, "Level stakes profit/loss:"), 170, y + 60);
        char money[48];
        // The symbol comes before the number's own sign, so a loss of 12 shows the currency symbol
        // followed by -12.
        std::snprintf(money, sizeof money, "%s%i", GameFacade::currencySymbol(), t.figures[2]);
        g_gui->setFont(kNameFont);
        g_gui->drawTextAt(money, 485, y + 60);
        g_gui->setFont(kLabelFont);
        g_gui->drawTextAt(guiTextOr(650, "Today's tip:"), 570, y + 60);
        g_gui->setFont(kTipFont);
        g_gui->drawTextAt(t.napText ? t.napText : "", 665, y + 60);
    }
}

}  // namespace

void tipstersScreenSetup() {
    if (!g_gui || !GameFacade::gameRunning()) return;
    drawScreenHeader(true, false, false, 0);
    drawTitleWithSubtitle("", "Tipsters");
    addHelpButton();
    drawTipsterTips();
    addBackButtons(topOffset());
    g_renderTarget.endIfActive();
}

// Nothing on this page reacts to clicks of its own, so no rebuild or screen change is requested
// here.
ScreenId tipstersScreenHandle() { return kResultStay; }
