// One entry of the player's owned-horses list, as the player horses screen shows it.
#pragma once

#include <cstdint>

#include "facade/views/horse_view.h"

constexpr int kOwnedEntryFirstText = 16;
constexpr int kOwnedEntrySecondText = 32;

struct OwnedHorseEntryView {
    HorseView horse;
    char firstText[kOwnedEntryFirstText];    // the horse's form for the code
    int32_t calendarYear;                    // the year the horse was foaled
    char secondText[kOwnedEntrySecondText];  // the owner's name
    uint8_t hasStatus;
    uint8_t status;                          // 0 while hasStatus is clear
    int32_t runHistoryKey;                   // for GameFacade::getHorseRunView
};
