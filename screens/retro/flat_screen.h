// The hub flat (screen 63) of the betting-shop mode: its objects as GUI buttons over the
// backdrop of the time of day, and the rules that show them. The screen's entry points are
// declared in retro_pages.h; this header holds what the tests and the benchmark look at.
#pragma once

#include <cstdint>
#include <string>

#include "app/registered_screen.h"

class FruitMachine;

// The room's objects by button id.
enum FlatButton : std::int32_t {
    kFlatShopDay = 930,
    kFlatKebabDay = 931,
    kFlatPubDay = 932,
    kFlatBed = 933,
    kFlatRadio = 934,
    kFlatTv = 935,
    kFlatComputer = 936,
    kFlatBeachEvening = 937,
    kFlatBeachDay = 938,
    kFlatShopShut = 939,
    kFlatPubShut = 940,
    kFlatNewspaper = 941,
    kFlatShopEvening = 942,
    kFlatKebabEvening = 943,
    kFlatPubEvening = 944,
    kFlatSaveQuit = 240,
};

// The operations of screen 63, for its entry in the registry.
ScreenPair flatScreen();

// The game over's QUIT: the game closes to the main menu and its save slot is deleted.
void quitLostLife();

// What the beach or the pub under the pointer takes in time, told before the walk; empty
// elsewhere (or at a beach already visited today).
std::string flatPlaceTimeText();

// The lighting period of a play-clock hour: 1 day (8 to 16), 2 evening (17 to 21), 3 closed.
int lightingPeriodForHour(int hour);
constexpr int kClosedPeriod = 3;
// How long the pub may wait between two frames for the fruit machine's sake.
std::uint32_t pubFrameInterval(const FruitMachine& m);

// Whether a place button shows in the lighting period with the shop and the pub open or shut;
// the room's own objects always show.
bool flatButtonShown(std::int32_t id, int lightingPeriod, bool shopOpen, bool pubOpen);

// One entry of the room's button table: the id and its place in the 1920 x 1080 layout.
struct FlatButtonPlace {
    std::int32_t id, x, y;
};
extern const FlatButtonPlace kFlatButtons[15];
