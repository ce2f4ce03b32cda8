// A small four-region world and blank horses for the horse behaviour tests: regions 1 and 4 race
// over jumps, the game state and the horse rule settings are put back when a test ends.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/world/world.h"
#include "tests/support/test_world.h"

namespace ratingstest {

class HorseRulesWorld : public testsupport::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        gHorseRuleSettings = gc::horseRuleSettings{};
        addLongNamedRegions(4);
        gWorld.descriptor(1)->jumpsFeatures = true;
        gWorld.descriptor(4)->jumpsFeatures = true;
        gGame.homeRegion = 1;
        gGame.racingCode = gc::kFlatAndJumps;
        gGame.yearNumber = 10;
        gGame.worldBuilt = 0;
        setSeasons(60, 300, 280, 120);
        gGame.today = 100;
        seedRandom(12345);
    }

    // Flat and jumps seasons of every region; the combined season runs the whole year from the
    // jumps start.
    static void setSeasons(int flatStart, int flatEnd, int jumpsStart, int jumpsEnd) {
        for (int region = 1; region <= 4; ++region) {
            gWorld.setSeason(region, gc::kFlatCode, flatStart, flatEnd);
            gWorld.setSeason(region, gc::kJumpsCode, jumpsStart, jumpsEnd);
            gWorld.setSeason(region, gc::kBothCodes, jumpsStart, jumpsStart - 1);
        }
    }

    // A horse with every field at its start value, of the given age, in the home region.
    static gc::horse blank(int age = 4) { return blankHorse(age); }

    static void setForm(gc::horse& h, const char* figures, bool jumps = false) {
        char* s = jumps ? h.career.jumpsForm : h.career.flatForm;
        std::strncpy(s, figures, 8);
        s[8] = '\0';
    }
};

}  // namespace ratingstest
