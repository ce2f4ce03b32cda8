// gc::studFarm: a stud farm of a region's stud file, where stallions stand, and the list of the
// horses standing at the stud farm last asked.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/stable/map_location.h"

namespace gc {

class binaryReader;
class binaryWriter;
class horse;

class studFarm {
public:
    // Longest name a saved record may hold.
    static constexpr int kMaxStoredName = 255;
    static constexpr int kRecordHeadBytes = 20;

    // No name and a new location in region 1.
    studFarm();
    ~studFarm();
    studFarm(const studFarm&) = delete;
    studFarm& operator=(const studFarm&) = delete;

    bool setName(const char* text);
    const char* nameOrNull() const { return name ? name->c_str() : nullptr; }
    void setMapPosition(int x, int y);
    void mapPosition(int& x, int& y) const;
    int region() const;
    bool isAbroad() const;
    bool setRegion(int r);

    // Fills the process-wide list with the id of every horse whose stud list entry points to
    // this stud farm, region by region, trainer by trainer; answers the number of ids.
    int collectHorses() const;

    void write(binaryWriter& out) const;
    // False on a short or bad record; the stud farm and the list are then unchanged.
    bool read(binaryReader& in);

    int32_t id = 0;                          // world id, region-qualified
    std::optional<std::string> name;
    int32_t fee = 0;                         // the stud fee value of the stud file
    std::unique_ptr<mapLocation> location;

    // The ids that collectHorses found, in order.
    static std::vector<int> collectedHorses;
};

}  // namespace gc

// The horse of the n-th (1-based) id that the last collectHorses found; null outside the list.
gc::horse* studFarmHorse(int n);
