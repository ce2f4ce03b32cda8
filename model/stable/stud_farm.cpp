// gc::studFarm: names, map position, the horses standing at a stud farm, and its saved record.
#include "model/stable/stud_farm.h"

#include "model/core/binary_stream.h"
#include "model/people/trainer.h"
#include "model/world/world.h"

namespace gc {

// Keeps a stud farm's name, fee and place, and finds the horses that stand there by searching the
// trainers' stud lists. The ids found go into one list shared by all stud farms, so each search
// replaces the last one's result. studFarmHorse reads that list, so collectHorses has to run first
// for the stud farm in question.
std::vector<int> studFarm::collectedHorses;

studFarm::studFarm() : location(std::make_unique<mapLocation>()) { location->region = 1; }

studFarm::~studFarm() = default;

// Null removes the name, while an empty text is kept as a name that is present.
bool studFarm::setName(const char* text) {
    if (text == nullptr) name.reset();
    else name = text;
    return true;
}

void studFarm::setMapPosition(int x, int y) {
    if (!location) return;
    location->mapX = x;
    location->mapY = y;
}

void studFarm::mapPosition(int& x, int& y) const {
    x = location ? location->mapX : 0;
    y = location ? location->mapY : 0;
}

int studFarm::region() const { return location ? location->region : 0; }

// Without a location the region is 0, which is compared like any other number.
bool studFarm::isAbroad() const { return region() != gWorld.currentRegion; }

bool studFarm::setRegion(int r) {
    if (r < 1 || r > gWorld.regionCount() || !location) return false;
    location->region = r;
    return true;
}

int studFarm::collectHorses() const {
    collectedHorses.clear();
    for (int r = 1; r <= gWorld.regionCount(); ++r) {
        const regionRecord* tables = gWorld.regionTables(r);
        if (tables == nullptr) continue;
        for (const gc::trainer* t : tables->trainers) {
            if (t == nullptr) continue;
            // Stud lists count from 1, and entries are matched by the stud farm's address, not its
            // id.
            for (int n = 1; n <= t->studListSize(); ++n)
                if (t->studRecordOf(n) == this) collectedHorses.push_back(t->studHorseId(n));
        }
    }
    return static_cast<int>(collectedHorses.size());
}

void studFarm::write(binaryWriter& out) const {
    out.i32(id);
    out.i32(name ? 1 : 0);
    out.i32(fee);
    out.i32(location ? 1 : 0);
    out.text(name);
    if (location) location->write(out);
}

bool studFarm::read(binaryReader& in) {
    const int32_t newId = in.i32();
    in.i32();   // name slot: the length says whether a name follows
    const int32_t newFee = in.i32();
    const int32_t locationSlot = in.i32();
    std::optional<std::string> newName = in.text(kMaxStoredName, "bad stud name length");
    std::unique_ptr<mapLocation> newLocation;
    if (locationSlot != 0 && in.ok()) {
        newLocation = std::make_unique<mapLocation>();
        newLocation->read(in);
    }
    if (!in.ok()) return false;
    id = newId;
    fee = newFee;
    name = std::move(newName);
    // A record without a location keeps the present one, so the location from construction
    // survives.
    if (newLocation) location = std::move(newLocation);
    // The list is shared, so this also drops ids collected for another stud farm.
    collectedHorses.clear();
    return true;
}

}  // namespace gc

gc::horse* studFarmHorse(int n) {
    const std::vector<int>& ids = gc::studFarm::collectedHorses;
    // With three ids, n = 3 reads index 2 and n = 4 gives null.
    if (n <= 0 || static_cast<std::size_t>(n) > ids.size()) return nullptr;
    return gWorld.horse(ids[static_cast<std::size_t>(n - 1)]);
}
