// A small world for the stable, stud farm, transport and racecourse tests: four regions with the
// home region 1 (money scale 1), a year and a day, model texts that read "[n]", and the site
// settings, all put back when the test ends.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/people/owner.h"
#include "model/people/trainer.h"
#include "model/rules/loc_text.h"
#include "model/stable/map_location.h"
#include "model/world/world.h"
#include "tests/support/test_world.h"

namespace stabletest {

class SiteWorld : public testsupport::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        addRegions(4);
        gWorld.currentRegion = 1;
        gGame.gameMode = 0;
        gGame.homeRegion = 1;
        gGame.today = 100;
        gGame.yearNumber = 3;
        gSiteSettings = gc::siteSettings{};
        useNumberedModelTexts();
        seedRandom(4242u);
    }

    // Little-endian pieces of a hand-built record.
    static void putU32(std::string& b, uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
    static void putI32(std::string& b, int32_t v) { putU32(b, static_cast<uint32_t>(v)); }
    static void putU16(std::string& b, uint16_t v) {
        b.push_back(static_cast<char>(v & 0xFF));
        b.push_back(static_cast<char>(v >> 8));
    }
    static void putU8(std::string& b, uint8_t v) { b.push_back(static_cast<char>(v)); }
    static void putZeros(std::string& b, std::size_t n) { b.append(n, '\0'); }
    // A text field of fixed size: the text, then NULs.
    static void putField(std::string& b, const std::string& text, std::size_t size) {
        b += text;
        b.append(size - text.size(), '\0');
    }
    // An owned text: length with its NUL, the text, the NUL.
    static void putText(std::string& b, const std::string& text) {
        putI32(b, static_cast<int32_t>(text.size() + 1));
        b += text;
        b.push_back('\0');
    }
    // A saved map location (1.0 is 0x3F800000).
    static void putLocation(std::string& b, int region, int x, int y, const char* place, uint32_t scaleBits = 0x3F800000u,
                            int extra = 0) {
        putI32(b, region);
        putI32(b, x);
        putI32(b, y);
        putI32(b, place != nullptr ? 1 : 0);
        putU32(b, scaleBits);
        putI32(b, extra);
        if (place != nullptr) putText(b, place);
        else putI32(b, 0);
    }
};

// The site world with trainers, owners and horses that the test owns: the world's lists point
// at them and are emptied before they go.
class YardWorld : public SiteWorld {
protected:
    // An AI trainer appended to region r's list.
    gc::trainer* addTrainer(int region) {
        gc::trainer* t = own(std::make_unique<gc::trainer>(1));
        gWorld.regionTables(region)->trainers.push_back(t);
        return t;
    }
    gc::owner* addOwner(int region) {
        gc::owner* o = own(std::make_unique<gc::owner>(1));
        gWorld.regionTables(region)->owners.push_back(o);
        return o;
    }
    // A horse in a new racing slot of the world; its id is its slot id.
    gc::horse* addHorse(int seed) {
        return addToNewSlot(std::make_unique<gc::horse>(seed, 0, 1, 0));
    }
    // Puts n new horses in the trainer's yard, the first `ailing` of them ailing.
    void fillYard(gc::trainer& t, int n, int ailing = 0) {
        for (int i = 0; i < n; ++i) {
            gc::yardEntry e;
            e.horse = addHorse(100 + i);
            e.horse->attributes.ailmentDays = i < ailing ? 5 : 0;
            t.yard.push_back(e);
        }
    }
    void fillStud(gc::trainer& t, int n, gc::studFarm* stud = nullptr) {
        for (int i = 0; i < n; ++i) t.studList.push_back({addHorse(500 + i), stud});
    }
};

}  // namespace stabletest
