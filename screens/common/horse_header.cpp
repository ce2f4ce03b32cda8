// The horse header panel: a framed panel with the horse's portrait, name, age, sex and colour.
#include "screens/common/horse_header.h"

#include <cstdio>
#include <string>

#include "app/gui/gui_manager.h"
#include "facade/door/game.h"
#include "facade/door/views.h"
#include "facade/new_game.h"
#include "facade/views/horse_view.h"
#include "screens/common/portraits.h"

namespace {

constexpr std::int32_t kPanelHeight = 110;
// Dark: the framed panel behind the name is paper-coloured.
constexpr std::int32_t kNameFont = 36;
constexpr std::int32_t kLineFont = 17;
constexpr float kPortraitScale = 0.5f;

}  // namespace

// Answers false before anything is drawn or changed, so after a failed lookup g_shownHorseNumber
// still names the horse shown before.
bool drawHorseHeaderPanel(std::int32_t horseId, std::int32_t x, std::int32_t y, std::int32_t width) {
    if (!g_gui || !GameFacade::gameRunning() || horseId == 0) return false;
    HorseView view{};
    if (!GameFacade::getHorseView(view, horseId)) return false;
    g_shownHorseNumber = horseId;
    g_gui->beginOffscreen();
    g_gui->drawFramedPanel(2, x, y, width, kPanelHeight, nullptr, 255, false);
    g_gui->drawImageScaled(horsePortraitPath(view.colour).c_str(), 0, 255, x + 10, y + 8, kPortraitScale, 0, 255, 255, 255);
    g_gui->setFont(kNameFont);
    // Text starts 120 to the right of the panel's edge, clear of the portrait, which begins at 10.
    g_gui->drawTextAt(view.name ? view.name : "", x + 120, y + 10);
    char line[160];
    // Gives for example "4-y-o bay gelding". Missing texts become empty strings, as a null must
    // not reach %s, and a line too long for the buffer is cut off.
    std::snprintf(line, sizeof line, "%i-y-o %s %s", view.age, view.colourText ? view.colourText : "",
                  view.sexText ? view.sexText : "");
    g_gui->setFont(kLineFont);
    g_gui->drawTextAt(line, x + 120, y + 44);
    // Placed from the right edge with a margin of 10: in a panel 500 wide the button runs from 350
    // to 490.
    g_gui->addTextButton(kButtonHorseRaceTable, x + width - 150, y + 10, 140, "Race table");
    return true;
}
