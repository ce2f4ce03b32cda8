// What the player does at the hub's places: the kebab house's menu, the card reveal of the beach
// and the pub, the bed's sleep options, game over and the year's end. The rules that decide the
// figures are here as plain functions so that the screens and their tests share them.
#pragma once

#include <string>

// The pub's evening from the play-clock hour it starts at: hours until closing after midnight,
// and the minutes a frame lets pass.
int pubHoursLeft(int hour);
int pubMinutesPerStep(int hoursLeft);
// One of the three intro sentences (variant 0..2), the one-hour form when a single hour is left.
std::string pubIntroSentence(int variant, int hoursLeft);
// Where the pub's card comes to rest: beside the pack, or short of the fruit machine where the
// window is too narrow for both (then over the pack).
int pubCardRestX(int faceWidth, int windowWidth, int windowHeight);
// What a visit costs in time, told before the clock moves: the beach's walk and the hours its
// cards may take, the pub until closing (its own intro sentence), and the bed's wake time for
// sleep option 1..4 from the clock's hour and minute ("Next mid day" is 11:58 of the next day).
std::string beachTimeText(int leastHours, int mostHours);
std::string pubTimeText(int hour);
int minutesToNextMidday(int hour, int minute);
std::string bedWakeText(int option, int hour, int minute);
// The typing step: the length after the next space, comma, full stop or the text's end.
int nextRevealLength(const std::string& text, int length);
// The beach types long cards in a smaller font.
int beachCardFont(std::size_t textLength);
// Where the menu's title stands and how far apart its rows are: 32 pixels from a sixth down the
// window, a menu too long for it closing its rows up to the font's line height and then starting
// higher, so that no row is cut off at the bottom.
struct MenuLayout {
    int top, step;
};
MenuLayout menuLayout(int items, int windowHeight, int lineHeight);
// The kebab house's way home and its refusal stand on rows of their own under the menu: the
// layout of a menu of the given items with those two rows, and the top of the way home's text.
MenuLayout foodMenuLayout(int items, int windowHeight, int lineHeight);
int foodMenuReturnY(int items, int windowHeight, int lineHeight);
// What the kebab house says of the last item chosen, while it says it (empty when nothing).
std::string foodMenuNotice();
// The top of the way home's text under the sleep options.
int bedReturnY(int windowHeight);
// A menu price: whole pence below a pound ("92p"), else the currency sign and two decimals.
std::string menuPriceText(float price);

// Whether the place's panel moves by itself from frame to frame: the beach's or the pub's card
// being dealt, typed or counted in, or the pub's evening passing.
bool placePanelMoving(int place);
