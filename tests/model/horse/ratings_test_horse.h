// A small four-region world and blank horses for the horse behaviour tests: regions 1 and 4 race
// over jumps, the game state and the horse rule settings are put back when a test ends.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/world/world.h"

namespace ratingstest {

class HorseRulesWorld : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = {gGame.gameMode, gGame.homeRegion, gGame.racingCode, gGame.today,
                  gGame.yearNumber, gGame.worldBuilt};
        savedSettings_ = gHorseRuleSettings;
        gHorseRuleSettings = gc::horseRuleSettings{};
        gWorld.clear();
        gWorld.addRegion("Region one", "ONE", "one");
        gWorld.addRegion("Region two", "TWO", "two");
        gWorld.addRegion("Region three", "THREE", "three");
        gWorld.addRegion("Region four", "FOUR", "four");
        gWorld.sizeRegionTables(4);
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
    void TearDown() override {
        gWorld.clear();
        gHorseRuleSettings = savedSettings_;
        gGame.gameMode = saved_.gameMode;
        gGame.homeRegion = saved_.homeRegion;
        gGame.racingCode = saved_.racingCode;
        gGame.today = saved_.today;
        gGame.yearNumber = saved_.yearNumber;
        gGame.worldBuilt = saved_.worldBuilt;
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
    static gc::horse blank(int age = 4) {
        gc::horse h{gc::horse::blankTag{}};
        h.region = static_cast<uint8_t>(gGame.homeRegion);
        h.setAge(age);
        h.tail.sex = gc::kSexColt;
        h.attributes.tier = 2;
        h.attributes.abilityFloor = 40;
        h.attributes.abilityCeiling = 90;
        h.attributes.ability = 60;
        h.attributes.constitution = 5;
        h.attributes.fencePeakAge = 8;
        h.attributes.improvementMature = 400;
        h.attributes.growthDays = 400;
        return h;
    }

    static void setForm(gc::horse& h, const char* figures, bool jumps = false) {
        char* s = jumps ? h.career.jumpsForm : h.career.flatForm;
        std::strncpy(s, figures, 8);
        s[8] = '\0';
    }

private:
    struct Saved {
        int gameMode, homeRegion, racingCode, today, yearNumber;
        std::uint8_t worldBuilt;
    } saved_{};
    gc::horseRuleSettings savedSettings_{};
};

}  // namespace ratingstest
