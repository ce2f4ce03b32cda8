// The season's race programme gSchedule: feature races and the races of every racing day.
#pragma once

#include <array>
#include <cstdint>

#include "model/core/binary_stream.h"

namespace gc {

class horse;

// The conditions of a race reference as the programme fills them for a query.
struct raceInfo {
    int ageCode = 0;
    std::array<std::uint8_t, 5> sexFlags{};   // colts, geldings, horses, fillies, mares
    int prize = 0;                            // in home-region money
    int courseId = 0;
    float distance = 0.0f;                    // furlongs
    int going = 0;
};

class schedule {
public:
    schedule() = default;
    schedule(const schedule&) = delete;
    schedule& operator=(const schedule&) = delete;

    // Empties the programme.
    void reset() {}

    // The programme's two saved-game sections, in their order. An empty programme writes
    // nothing and reads nothing.
    void save(binaryWriter& out) const {}
    bool load(binaryReader& in) { return true; }

    // Lookups of a race reference. An empty programme knows no race: 0 and no name.
    // The programme's key and value of a race reference (0 for 0).
    int raceKey(int reference) const { return 0; }
    int raceValue(int reference) const { return 0; }
    // The course id of a race reference, 0 when missing.
    int raceCourseRef(int raceRef) const { return 0; }
    // The name of a programme race, null when there is none.
    const char* raceName(int race, int region) const { return nullptr; }
    // The prize of a race key in home-region money; 0 for a key of 0 or less.
    int racePrize(int raceKey, int region) const { return 0; }
    // Fills the conditions of a race reference; answers its day of the year, 0 when the
    // programme holds no such race (the info then admits no horse).
    int fillRaceInfo(int raceRef, raceInfo& out, int flag) const {
        out = raceInfo{};
        return 0;
    }

    // What world loading hands the programme and asks of it. An empty programme takes the
    // feature races and places no race on a day.
    // The feature races of region follow.
    void startRegion(int region) {}
    // Appends a feature race to the region's list; false when it is refused.
    bool addFeatureRace(int region, const char* name, int raceType, float distance, int age,
                        bool colts, bool geldings, bool horses, bool fillies, bool mares,
                        int prize, int forceField, int ratingLimit, int extFieldSpec,
                        int courseId, int layoutType, int conditions, bool isFlat, int month) {
        return true;
    }
    // The feature race of that name at that course (home region first), as region x 100000 +
    // index; 0 when none. floodlit is set for a floodlit layout.
    int findFeatureRace(int homeRegion, const char* raceName, const char* courseName,
                        bool& floodlit, int& raceRegion, int& courseRegion) const {
        floodlit = false;
        raceRegion = 0;
        courseRegion = 0;
        return 0;
    }
    // Places a feature race on a day; false when the placement is refused. meetingOut is the
    // meeting it joined.
    bool addScheduledRace(int reference, const int* prepList, int day, int timeCode, int time,
                          int region, int& meetingOut) {
        meetingOut = 0;
        return false;
    }
    // Gives programme race raceNumber its prep races (prepList: a count, then race numbers).
    bool setPreps(int raceNumber, const int* prepList) { return true; }
    // The number of programme races placed (raceName gives their names).
    int raceCount() const { return 0; }
    // Completes the programme's tables after loading.
    void finish() {}
    // The region's programme races at a distance (0: at every distance), the horses wanted
    // for a distance out of total, and a random distance with races (0 when none).
    int racesAtDistance(int region, int furlongs) const { return 0; }
    int distanceNeed(int region, int furlongs, int total) const { return 0; }
    int randomDistance(int region) const { return 0; }
    // The region's share of the foreign horses of a new world.
    int regionShare(int region) const { return 0; }
    // The legends read from the legends database, and the slots of those that entered.
    int legendCount() const { return 0; }
    gc::horse* legendHorse(int n) const { return nullptr; }
    void addEnteredLegend(int slot) {}
    // Resolves the targets of a legend horse to programme races.
    void resolveLegendTargets(gc::horse& h) const {}
};

}  // namespace gc
