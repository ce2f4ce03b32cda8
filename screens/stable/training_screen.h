// The training and gallops screen: the yard's horses with their training regimes, the choice of
// horses and a lead horse for a home gallop, its distance and surface, and one horse's training
// data.
#pragma once

#include <array>
#include <cstdint>

#include "app/screen_flow.h"

struct RaceDayData;

constexpr std::int32_t kMaxYardPlaces = 512;
constexpr std::int32_t kMaxGallopHorses = 40;

extern std::int32_t g_trainScrollRow;
extern std::int32_t g_trainHorse;   // horse id shown in the training data panel, 0 none
// One flag per yard place 1..512: the horse is chosen for the gallop.
extern std::array<std::uint8_t, kMaxYardPlaces + 1> g_trainGallopSelected;
extern std::int32_t g_trainGallopCount;
extern std::int32_t g_trainLeadHorse;   // horse id, 0 none
extern std::int32_t g_trainGallopDistanceItem;
extern std::uint8_t g_trainUseAllWeather, g_trainUseHurdles, g_trainUseFences;
extern std::int32_t g_trainAgeFilterItem;
extern std::int32_t g_trainBestDistRange;
extern std::int32_t g_trainRowCount;
extern std::uint8_t g_trainSelectAllNext;

void trainingScreenSetup();
ScreenId trainingScreenHandle();
// The menu bar's way in and every day's start.
void resetTrainingView();
// Items 1 to 4 of the age list stand for themselves, later items for the item + 3.
std::int32_t ageItemToTrainingFilter(std::int32_t item);
// The gallop's distance in furlongs for the distance item: 2 x item + 14 over hurdles or fences,
// item + 4 on the flat.
std::int32_t gallopDistance(std::int32_t item, bool obstacles);
// With countOnly, the number of chosen horses; otherwise sets the gallop up (its refusals are
// shown as messages) and answers whether it was.
std::int32_t startGallops(bool countOnly);
// The block the last gallop was set up in, with its result once it has run.
const RaceDayData& gallopsDayBlock();
// The race view's frame hook: a home gallop runs unseen and the training screen comes back;
// anything else goes to the betting shop's race view.
bool gallopsOrRetroRaceViewFrame(bool entered);
