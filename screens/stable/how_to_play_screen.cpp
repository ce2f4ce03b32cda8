// Screen 55: a static introduction page, with the button that opens the game's forums.
#include "screens/stable/how_to_play_screen.h"

#include <cstdlib>

#include "app/game_flow.h"
#include "app/gui/gui_manager.h"
#include "app/gui/render_target_state.h"
#include "app/gui/screen_metrics.h"
#include "framework/core/KMiscTools.h"
#include "screens/common/screen_header.h"

using namespace howtoplay;

// Paints a fixed help page and opens a web page when its single button is pressed. Setup draws
// between beginOffscreen and endIfActive: the background first, then the title, the sections of
// the table below and some closing lines placed by hand. The handler works from the frame's input
// alone and calls through this pointer, which can be replaced by another opener or set to null to
// switch opening off.
void (*g_openWebPage)(const char* url) = [](const char* url) { KMiscTools::openUrl(url, true); };

namespace {

constexpr std::int32_t kTitleFont = 34, kTextFont = 2;
constexpr std::int32_t kLeft = 50;

struct Section {
    std::int32_t y;
    const char* heading;
    const char* text;
};
// The y values are absolute and spaced by hand to fit the text lengths: 100, 265 and 375 here,
// then 495 and 535 in the setup. A longer text needs the later positions moved down too.
constexpr Section kSections[] = {
    {100, "OVERVIEW",
     "An open-ended horse racing management game with several game modes. Play goes on season after season for as "
     "long as your stable stays in credit. Aim for the trainers' championship, the big races and the landed gamble. "
     "Horses can be sold, bet on or bred from, and the best of them stay in the hall of fame from game to game. Old "
     "horses leave and new two-year-olds arrive every season. The full instructions tell you everything in detail."},
    {265, "STRUCTURE",
     "Two menus are the key to the game: the HOME/STABLE menu, where you train, place advance bets, look at the coming "
     "races and make your entries; and, after the GO RACING button, the RACE menu with the next race's field and form, "
     "your bets and the race itself."},
    {375, "BEGINNING THE GAME",
     "You start with a few horses and limited funds. Raise cash by betting and winning. Stable and horse fees are paid "
     "every week, so sell unpromising starters at the auction. A moderate horse placed well wins races, and sells "
     "better after a win. The forums are full of players' advice."},
};

}  // namespace

std::string forumsUrl() {
    const char* url = std::getenv("CORVANEL_FORUMS_URL");
    // An empty variable counts as unset. Returning a std::string copies the text, so the caller
    // does not depend on the environment's own storage.
    return url && *url ? url : kDefaultForumsUrl;
}

void howToPlayScreenSetup() {
    if (!g_gui) return;
    addBackButtons(topOffset());
    g_gui->beginOffscreen();
    g_gui->drawImageFit("gfx//misc//helpback.png", 20, 80, g_gameWidth - 40, g_gameHeight - 110, 200);
    g_gui->setFont(kTitleFont);
    g_gui->drawTextCentred("How to play / Introduction", 0.0f, static_cast<float>(g_gameWidth), 12.0f);
    g_gui->setFont(kTextFont);
    const std::int32_t right = g_gameWidth - kLeft, bottom = g_gameHeight - 70;
    for (const Section& s : kSections) {
        g_gui->drawTextAt(s.heading, kLeft, s.y);
        // The text starts 20 below its heading, so the section at 265 has its text at 285. The
        // lower limit is the page's, not the next heading's.
        g_gui->drawTextBox(s.text, kLeft, s.y + 20, right, bottom);
    }
    g_gui->drawTextBox("Most screens will have a HELP icon at the top-left. Click this icon to view help relating to "
                       "the current screen.", kLeft, 495, right, bottom);
    g_gui->drawTextAt("TECHNICAL ISSUES", kLeft, 535);
    g_gui->drawTextBox("Stuttering or crashes during the races often go away with newer video card drivers: your card "
                       "maker's web site has them, with how to install them. The forums help with anything else.",
                       kLeft, 555, right, bottom);
    g_gui->drawTextAt("Click to visit the games forums:", 400, 665);
    g_gui->addImageButton(kForumsButton, 620, 643, 4, false, 0);
    g_renderTarget.endIfActive();
}

ScreenId howToPlayScreenHandle() {
    // The temporary string lives until the call returns, so a replacement opener that wants the
    // address later must copy it.
    if (g_frameInput.button == kForumsButton && g_openWebPage) g_openWebPage(forumsUrl().c_str());
    return kResultStay;
}
