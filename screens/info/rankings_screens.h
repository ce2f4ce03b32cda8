// Screens 38, 39 and 44: the trainers, jockeys and owners of one region ranked for the viewed
// racing code, with the previous champions.
#pragma once

#include "app/screen_flow.h"

void resetTrainerRankingsView();
void trainerRankingsScreenSetup();
ScreenId trainerRankingsScreenHandle();

void resetJockeyRankingsView();
void jockeyRankingsScreenSetup();
ScreenId jockeyRankingsScreenHandle();

void resetOwnerRankingsView();
void ownerRankingsScreenSetup();
ScreenId ownerRankingsScreenHandle();
