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

namespace stabletest {

class SiteWorld : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = {gGame.gameMode, gGame.homeRegion, gGame.today, gGame.yearNumber};
        savedSettings_ = gSiteSettings;
        gWorld.clear();
        for (const char* n : {"One", "Two", "Three", "Four"}) gWorld.addRegion(n, n, n);
        gWorld.sizeRegionTables(4);
        gWorld.currentRegion = 1;
        gGame.gameMode = 0;
        gGame.homeRegion = 1;
        gGame.today = 100;
        gGame.yearNumber = 3;
        gSiteSettings = gc::siteSettings{};
        clearModelTexts();
        for (int n = 0; n < gc::kModelTextSlots; ++n) addModelText(("[" + std::to_string(n) + "]").c_str());
        seedRandom(4242u);
    }

    void TearDown() override {
        for (gc::regionRecord& r : gWorld.regions) {
            r.trainers.clear();   // the tests own what they put in the lists
            r.owners.clear();
        }
        gWorld.clear();
        clearModelTexts();
        gSiteSettings = savedSettings_;
        gGame.gameMode = saved_.gameMode;
        gGame.homeRegion = saved_.homeRegion;
        gGame.today = saved_.today;
        gGame.yearNumber = saved_.yearNumber;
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

private:
    struct Saved {
        int gameMode, homeRegion, today, yearNumber;
    } saved_{};
    gc::siteSettings savedSettings_{};
};

// The site world with trainers, owners and horses that the test owns: the world's lists point
// at them and are emptied before they go.
class YardWorld : public SiteWorld {
protected:
    void TearDown() override {
        for (gc::horseSlot* slot : gWorld.horseSlots) delete slot;
        gWorld.horseSlots.clear();
        SiteWorld::TearDown();
        trainers_.clear();
        owners_.clear();
    }

    // An AI trainer appended to region r's list.
    gc::trainer* addTrainer(int region) {
        trainers_.push_back(std::make_unique<gc::trainer>(1));
        gWorld.regionTables(region)->trainers.push_back(trainers_.back().get());
        return trainers_.back().get();
    }
    gc::owner* addOwner(int region) {
        owners_.push_back(std::make_unique<gc::owner>(1));
        gWorld.regionTables(region)->owners.push_back(owners_.back().get());
        return owners_.back().get();
    }
    // A horse in a new racing slot of the world; its id is its slot id.
    gc::horse* addHorse(int seed) {
        auto slot = new gc::horseSlot;
        auto h = std::make_unique<gc::horse>(seed, 0, 1, 0);
        gWorld.horseSlots.push_back(slot);
        h->id = static_cast<int>(gWorld.horseSlots.size());
        gc::horse* raw = h.get();
        slot->setHorse(std::move(h), gc::kSlotRacing);
        return raw;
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

private:
    std::vector<std::unique_ptr<gc::trainer>> trainers_;
    std::vector<std::unique_ptr<gc::owner>> owners_;
};

}  // namespace stabletest
