// The worlds the model test fixtures build on. The hand-made one: the game state and rule
// settings that the tests change, saved at the start and put back at the end; an empty world
// with numbered regions; horses in world slots; and the records a test owns and lists in the
// world, freed when the test ends. The shipped one: a new world loaded from the data folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/core/random.h"
#include "model/core/user_folder.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/rules/loc_text.h"
#include "model/stable/map_location.h"
#include "model/world/world.h"
#include "model/world/world_loading.h"
#include "tests/support/temp_dir.h"

namespace testsupport {

// The data folder beside the test programs (the target corvanel_data builds it).
inline const std::filesystem::path kShippedDataFolder = CORVANEL_BIN_DIR;

inline bool shippedDataBuilt() { return std::filesystem::exists(kShippedDataFolder / "db" / "localities.db"); }

// Loads a new world of both codes from the data folder, in the management mode with home region
// 1, with its per-user folder in user; the data folder becomes the working folder.
inline void loadShippedWorld(const TempDir& user) {
    std::filesystem::create_directories(user.path() / "saves");
    std::filesystem::current_path(kShippedDataFolder);
    LIB::setUserFolder(user.prefix());
    gProgramFolder = kShippedDataFolder.string();
    gSiteSettings = gc::siteSettings{};
    gGame.gameMode = 1;
    gGame.homeRegion = 1;
    gGame.racingCode = gc::kFlatAndJumps;
    initWorld(0, nullptr, 0);
}

class TestWorld : public ::testing::Test {
protected:
    // Saves what the tests change and starts from an empty world.
    void SetUp() override {
        saved_ = {gGame.gameMode,    gGame.homeRegion,     gGame.racingCode, gGame.today,
                  gGame.yearNumber,  gGame.seasonCount,    gGame.playerCount, gGame.colourCount,
                  gGame.worldBuilt,  gGame.currentMeeting, gGame.currentDay};
        savedHorseRules_ = gHorseRuleSettings;
        savedSite_ = gSiteSettings;
        gWorld.clear();
    }

    // Frees the world's horse slots and the records the test owns (the world's lists only point
    // at them) and puts the saved state back.
    void TearDown() override {
        for (gc::horseSlot* s : gWorld.horseSlots) delete s;
        gWorld.horseSlots.clear();
        gWorld.clear();
        owned_.clear();
        if (numberedTexts_) clearModelTexts();
        numberedTexts_ = false;
        gHorseRuleSettings = savedHorseRules_;
        gSiteSettings = savedSite_;
        gGame.gameMode = saved_.gameMode;
        gGame.homeRegion = saved_.homeRegion;
        gGame.racingCode = saved_.racingCode;
        gGame.today = saved_.today;
        gGame.yearNumber = saved_.yearNumber;
        gGame.seasonCount = saved_.seasonCount;
        gGame.playerCount = saved_.playerCount;
        gGame.colourCount = saved_.colourCount;
        gGame.worldBuilt = saved_.worldBuilt;
        gGame.currentMeeting = saved_.currentMeeting;
        gGame.currentDay = saved_.currentDay;
    }

    // Regions "One", "Two", ... with their tables.
    static void addRegions(int count) {
        static const char* const kNames[] = {"One", "Two", "Three", "Four", "Five", "Six"};
        for (int r = 0; r < count; ++r) gWorld.addRegion(kNames[r], kNames[r], kNames[r]);
        gWorld.sizeRegionTables(count);
    }
    // Regions "Region one" (short name "ONE", file name "one"), "Region two", ...
    static void addLongNamedRegions(int count) {
        static const char* const kNames[] = {"one", "two", "three", "four", "five", "six"};
        for (int r = 0; r < count; ++r) {
            std::string upper = kNames[r];
            for (char& c : upper) c = static_cast<char>(c - 'a' + 'A');
            gWorld.addRegion(("Region " + std::string(kNames[r])).c_str(), upper.c_str(), kNames[r]);
        }
        gWorld.sizeRegionTables(count);
    }

    // The usual day of a test: the management game's home region 1 on the flat, today day 100
    // of the given year, with a flat season of days 60..300 in region 1.
    static void startFlatSeason(int year) {
        gGame.gameMode = 0;
        gGame.homeRegion = 1;
        gGame.racingCode = gc::kFlatOnly;
        gGame.yearNumber = year;
        gGame.today = 100;
        gWorld.setSeason(1, gc::kFlatOnly, 60, 300);
    }

    // Model texts that read "[n]", so that a test sees which text was picked.
    void useNumberedModelTexts() {
        clearModelTexts();
        for (int n = 0; n < gc::kModelTextSlots; ++n) addModelText(("[" + std::to_string(n) + "]").c_str());
        numberedTexts_ = true;
    }

    // A blank horse of that age in the home region: a colt of tier 2 of ability 60 within 40..90,
    // every other field at its start value.
    static gc::horse blankHorse(int age) {
        gc::horse h{gc::horse::blankTag{}};
        h.region = static_cast<std::uint8_t>(gGame.homeRegion);
        h.setAge(age);
        h.tail.sex = gc::kSexColt;
        gc::horseAttributes& a = h.attributes;
        a.tier = 2;
        a.abilityFloor = 40;
        a.abilityCeiling = 90;
        a.ability = 60;
        a.constitution = 5;
        a.fencePeakAge = 8;
        a.improvementMature = 400;
        a.growthDays = 400;
        return h;
    }

    // Puts the horse into a new world slot of that state; the horse's id is the slot's id.
    static gc::horse* addToNewSlot(std::unique_ptr<gc::horse> h, int state = gc::kSlotRacing) {
        auto slot = new gc::horseSlot;
        gWorld.horseSlots.push_back(slot);
        h->id = static_cast<int>(gWorld.horseSlots.size());
        gc::horse* raw = h.get();
        slot->setHorse(std::move(h), state);
        return raw;
    }
    static gc::horseSlot* slotOf(const gc::horse* h) {
        return gWorld.horseSlots[static_cast<std::size_t>(h->id) - 1];
    }

    // Keeps the record until the test ends, after the world has let go of it.
    template <class T>
    T* own(std::unique_ptr<T> record) {
        T* raw = record.get();
        owned_.push_back(std::shared_ptr<T>(std::move(record)));
        return raw;
    }

private:
    struct Saved {
        int gameMode, homeRegion, racingCode, today, yearNumber, seasonCount, playerCount, colourCount;
        std::uint8_t worldBuilt;
        std::int16_t currentMeeting;
        gc::day* currentDay;
    } saved_{};
    gc::horseRuleSettings savedHorseRules_{};
    gc::siteSettings savedSite_{};
    std::vector<std::shared_ptr<void>> owned_;
    bool numberedTexts_ = false;
};

// Little-endian pieces of a hand-built record.
struct Bytes {
    std::string b;
    Bytes& u8(std::uint8_t v) { b.push_back(static_cast<char>(v)); return *this; }
    Bytes& i16(std::int16_t v) {
        return u8(static_cast<std::uint8_t>(v)).u8(static_cast<std::uint8_t>(static_cast<std::uint16_t>(v) >> 8));
    }
    Bytes& u32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) u8(static_cast<std::uint8_t>(v >> (8 * i)));
        return *this;
    }
    Bytes& i32(std::int32_t v) { return u32(static_cast<std::uint32_t>(v)); }
    Bytes& f32(float v) {
        std::uint32_t u = 0;
        std::memcpy(&u, &v, 4);
        return u32(u);
    }
    Bytes& zeros(std::size_t n) { b.append(n, '\0'); return *this; }
    Bytes& raw(const std::string& s) { b += s; return *this; }
    Bytes& text(const char* s) {
        if (s == nullptr) return i32(0);
        i32(static_cast<std::int32_t>(std::strlen(s) + 1));
        b.append(s, std::strlen(s) + 1);
        return *this;
    }
};

}  // namespace testsupport
